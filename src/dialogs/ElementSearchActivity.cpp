/*
 * Filters a list of tools by name and shows the matches as a grid of buttons. Each text change
 * runs SearchTools, which discards the old buttons, builds new ones and remembers the first match.
 * A click on a result goes through ToolAction to SetActiveTool, which stores the tool in the game
 * model and exits. "OK" and Return use the remembered first match with slot 0.
 */
#include "dialogs/ElementSearchActivity.h"

#include "dialogs/DialogParts.h"
#include "game/GameModel.h"
#include "game/ToolButton.h"
#include "game/tool/Tool.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "ui/Actions.h"
#include "ui/Engine.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

#include <cctype>
#include <memory>

namespace
{
constexpr int KeyReturn = 13;
constexpr int KeyEscape = 27;
constexpr int KeyEnter = 271;

std::string Lower(std::string text)
{
	// The cast matters because tolower is undefined for negative values, which a plain char can
	// hold for bytes above 127.
	for (char& c : text)
		c = char(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

class SearchAction : public ui::TextboxAction
{
	ElementSearchActivity* window;

public:
	explicit SearchAction(ElementSearchActivity* window) : window(window) {}
	void TextChangedCallback(ui::Textbox* sender) override { window->SearchTools(sender->GetText()); }
};

// The slot is the mouse button the result was clicked with.
class ToolAction : public ui::ButtonAction
{
	ElementSearchActivity* window;
	Tool* tool;

public:
	ToolAction(ElementSearchActivity* window, Tool* tool) : window(window), tool(tool) {}
	void ActionCallback(ui::Button* sender) override
	{
		// The cast holds because SearchTools attaches this action to ToolButton objects only. A
		// selection state outside 0..2 is ignored and leaves the window open.
		const int slot = static_cast<ToolButton*>(sender)->GetSelectionState();
		if (slot >= 0 && slot <= 2)
			window->SetActiveTool(slot, tool);
	}
};

class OKAction : public ui::ButtonAction
{
	ElementSearchActivity* window;

public:
	explicit OKAction(ElementSearchActivity* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		// Without a match the button does nothing and the window stays open, unlike Return, which
		// exits in either case.
		if (Tool* first = window->GetFirstResult())
			window->SetActiveTool(0, first);
	}
};

class CloseAction : public ui::ButtonAction
{
	ElementSearchActivity* window;

public:
	explicit CloseAction(ElementSearchActivity* window) : window(window) {}
	void ActionCallback(ui::Button*) override { window->Exit(); }
};
}

ElementSearchActivity::ElementSearchActivity(GameModel* gameModel, std::vector<Tool*> tools) :
	WindowActivity(ui::Point(-1, -1), ui::Point(236, 302)), gameModel(gameModel), tools(std::move(tools))
{
	const int W = Size.X, H = Size.Y;
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(W - 8, 15), "Element Search", ui::StyleColours::InfoTitle));

	searchField = new ui::Textbox(ui::Point(8, 23), ui::Point(W - 16, 17), "");
	searchField->Appearance.HorizontalAlign = 0;
	searchField->SetActionCallback(new SearchAction(this));
	AddComponent(searchField);
	FocusComponent(searchField);

	auto* ok = new ui::Button(ui::Point(W / 2, H - 15), ui::Point(W / 2, 15), "OK");
	ok->SetActionCallback(new OKAction(this));
	AddComponent(ok);
	// Added after "OK", so it takes a press on the column the two share.
	auto* close = new ui::Button(ui::Point(0, H - 15), ui::Point(W / 2 + 1, 15), "Close");
	close->SetActionCallback(new CloseAction(this));
	AddComponent(close);

	// The first search comes last because it places the results relative to searchField, which
	// must exist by then.
	SearchTools("");
}

void ElementSearchActivity::SearchTools(const std::string& query)
{
	// Cleared first, so a query without matches leaves null and not the previous query's tool.
	firstResult = nullptr;
	for (ToolButton* button : toolButtons)
	{
		// Each button leaves the window before it is deleted, so the window keeps no pointer to a
		// freed component.
		RemoveComponent(button);
		delete button;
	}
	toolButtons.clear();

	const std::string wanted = Lower(query);
	// With the field at (8, 23) and 17 high, the grid starts at (10, 50).
	const ui::Point origin(searchField->Position.X + 2, searchField->Position.Y + searchField->Size.Y + 10);
	ui::Point offset(0, 0);
	for (Tool* tool : tools)
	{
		if (Lower(tool->GetName()).find(wanted) == std::string::npos)
			continue;
		if (!firstResult)
			firstResult = tool;
		std::unique_ptr<PixelBuffer> icon(tool->GetTexture(26, 14));
		// The name is the fallback text for a tool that has no icon.
		auto* button = new ToolButton(origin + offset, ui::Point(30, 18), icon ? "" : tool->GetName(), tool->GetDescription());
		button->Appearance.SetTexture(icon.get());
		button->Appearance.BackgroundInactive = ui::Colour(uint8_t(tool->colRed), uint8_t(tool->colGreen), uint8_t(tool->colBlue), 255);
		button->SetActionCallback(new ToolAction(this, tool));
		// A tool that sits in several slots is marked with the lowest one, as the loop stops at
		// the first hit.
		for (int slot = 0; slot < 3; slot++)
			if (gameModel->GetActiveTool(slot) == tool)
			{
				button->SetSelectionState(slot);
				break;
			}
		toolButtons.push_back(button);
		AddComponent(button);

		// The field is 220 wide, so a step right is taken up to offset 155 (155 + 60 = 215) and
		// the row ends at 186, its seventh button. After twelve rows offset.Y is 228, and 50 + 228
		// + 17 = 295 passes the limit of 302 - 23 = 279, which ends the grid at 84 results.
		if (offset.X + 60 < searchField->Size.X)
			offset.X += 31;
		else
		{
			offset.X = 0;
			offset.Y += 19;
		}
		// The next row would reach the button bar.
		if (Size.Y - 23 <= origin.Y + offset.Y + 17)
			break;
	}
}

void ElementSearchActivity::SetActiveTool(int selectionState, Tool* tool)
{
	gameModel->SetActiveTool(selectionState, tool);
	Exit();
}

void ElementSearchActivity::OnDraw()
{
	dialog_parts::DrawFrame(*this, ui::StyleColours::White);
	if (Graphics* g = ui::Engine::Ref().g)
	{
		const int bottom = searchField->Position.Y + searchField->Size.Y;
		// The box around the results starts 8 pixels below the field, at 48, and is 302 - 40 - 31
		// = 231 high, so it ends at 279, the same limit SearchTools uses for its rows.
		g->DrawRect(Position.X + searchField->Position.X, Position.Y + bottom + 8, searchField->Size.X, Size.Y - bottom - 31,
			255, 255, 255, 180);
	}
}

void ElementSearchActivity::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (key == KeyReturn || key == KeyEnter)
	{
		// The model is set directly here because the Exit below serves both cases, match or none.
		if (firstResult)
			gameModel->SetActiveTool(0, firstResult);
		Exit();
	}
	else if (key == KeyEscape)
		Exit();
}
