/*
 * Adds or edits one sign of the simulation's list and draws the signs while it is open. The
 * constructor settles whether the index names an existing sign, fills the controls and shows the
 * window; the buttons come back through SignButtonAction to Confirm, DeleteSign or StartMoving.
 * For an existing sign, typing and moving write into the list at once, while the justification
 * waits for Confirm. The flag signMoving diverts the input handlers during a move. Each way of
 * closing calls CloseWindow first and SelfDestruct last.
 */
#include "dialogs/SignWindow.h"

#include "dialogs/DialogParts.h"
#include "game/tool/InterfaceTools.h"
#include "graphics/Graphics.h"
#include "simulation/Simulation.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/DropDown.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

#include <cstdio>
#include <string>

namespace
{
constexpr size_t MAX_LABEL = 255; // longer link labels are cut

bool OnArea(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// What a sign shows: the pressure or temperature under it, a link's label (coloured), or its text.
std::string ShownText(const Simulation& sim, const Sign& sign, bool& link)
{
	char buffer[64];
	link = false;
	if (sign.text == "{p}")
	{
		// Pressure is kept per cell, row by row, so both pixel coordinates are divided by CELL
		// before indexing; a sign off the area reads as 0.
		const float p = OnArea(sign.x, sign.y) ? sim.airPressure[(sign.y / CELL) * XCELLS + sign.x / CELL] : 0.0f;
		std::snprintf(buffer, sizeof buffer, "Pressure: %3.2f", double(p));
		return buffer;
	}
	if (sign.text == "{t}")
	{
		// Zero means no particle here, and a sign off the area is treated the same way.
		const uint32_t entry = OnArea(sign.x, sign.y) ? sim.partMap[sign.y][sign.x] : 0;
		if (!entry)
			return "Temp: 0.00";
		// Kelvin to Celsius: 295.15 shows as "Temp: 22.00".
		std::snprintf(buffer, sizeof buffer, "Temp: %4.2f", double(sim.parts[ID(entry)].temp - 273.15f));
		return buffer;
	}
	if (Sign::IsLink(sign.text))
	{
		link = true;
		// Only the drawn label is cut; the sign keeps its full text.
		return Sign::LinkLabel(sign.text).substr(0, MAX_LABEL);
	}
	return sign.text;
}

// Ties a button to a member function of the window, so one class serves OK, Move and Delete.
class SignButtonAction : public ui::ButtonAction
{
	SignWindow* window;
	void (SignWindow::*operation)();

public:
	SignButtonAction(SignWindow* window, void (SignWindow::*operation)()) : window(window), operation(operation) {}
	void ActionCallback(ui::Button*) override { (window->*operation)(); }
};

// Every change of an existing sign's text shows on it at once.
class SignTextAction : public ui::TextboxAction
{
	Simulation* sim;
	int signID;

public:
	SignTextAction(Simulation* sim, int signID) : sim(sim), signID(signID) {}
	void TextChangedCallback(ui::Textbox* sender) override
	{
		// A new sign has index -1, so typing changes nothing in the list until Confirm. The index
		// is checked on each change because the list can shrink after the window was built.
		if (signID >= 0 && size_t(signID) < sim->signs.size())
			sim->signs[size_t(signID)].text = sender->GetText();
	}
};

// The pointer leads into the list's own storage, so look it up again after signs are added or
// erased instead of keeping it.
Sign* SignAt(Simulation* sim, int id)
{
	return id >= 0 && size_t(id) < sim->signs.size() ? &sim->signs[size_t(id)] : nullptr;
}
}

SignWindow::SignWindow(SignTool* tool, Simulation* sim, int signID, ui::Point position) :
	ui::Window(ui::Point(-1, -1), ui::Point(200, 87)), tool(tool), sim(sim), signID(signID), signPosition(position)
{
	// An index outside the list becomes -1, so later lookups agree that this is a new sign. An
	// existing sign's own position wins over the one passed in.
	const Sign* existing = SignAt(sim, signID);
	if (!existing)
		this->signID = -1;
	else
		signPosition = ui::Point(existing->x, existing->y);
	const int W = Size.X, H = Size.Y;

	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(W - 8, 15), existing ? "Edit sign" : "New sign",
		ui::StyleColours::InfoTitle));

	textField = new ui::Textbox(ui::Point(8, 25), ui::Point(W - 16, 17), existing ? existing->text : "", "[message]");
	textField->Appearance.HorizontalAlign = 0;
	textField->Appearance.VerticalAlign = 1;
	// The member is meant here, not the parameter that hides it: only the member has been reset to
	// -1 for a bad index.
	textField->SetActionCallback(new SignTextAction(sim, this->signID));
	AddComponent(textField);
	FocusComponent(textField);

	AddComponent(dialog_parts::Title(ui::Point(8, 48), ui::Point(40, 15), "Justify:", ui::StyleColours::White));

	justification = new ui::DropDown(ui::Point(52, 48), ui::Point(50, 16));
	justification->Appearance.HorizontalAlign = 0;
	justification->AddOption({"\x9D Left", 0});
	justification->AddOption({"\x9E Centre", 1});
	justification->AddOption({"\x9F Right", 2});
	// The second value of each option is what a sign stores; a new sign starts centred.
	justification->SetOption(existing ? existing->justification : 1);
	AddComponent(justification);

	if (existing)
	{
		const int listRight = 52 + 50;
		// With W = 200 the move button is 87 / 2 - 2 = 41 wide, from 105 to 146; Delete starts at
		// 149 and is 42 wide.
		const int moveWidth = (W - 105 - 8) / 2 - 2;
		auto* move = new ui::Button(ui::Point(listRight + 3, 48), ui::Point(moveWidth, 16), "Move");
		move->SetActionCallback(new SignButtonAction(this, &SignWindow::StartMoving));
		AddComponent(move);
		const int deleteX = listRight + moveWidth + 6;
		auto* remove = new ui::Button(ui::Point(deleteX, 48), ui::Point(W - deleteX - 9, 16), "Delete");
		remove->SetActionCallback(new SignButtonAction(this, &SignWindow::DeleteSign));
		AddComponent(remove);
	}

	ui::Button* ok = dialog_parts::Button(ui::Point(0, H - 16), ui::Point(W, 16), "OK",
		new SignButtonAction(this, &SignWindow::Confirm));
	AddComponent(ok);
	SetOkayButton(ok);

	ui::Engine::Ref().ShowWindow(this);
}

void SignWindow::Confirm()
{
	ui::Engine::Ref().CloseWindow();
	const std::string text = textField->GetText();
	if (!text.empty())
	{
		const Sign sign(text, signPosition.X, signPosition.Y, justification->GetOption().second);
		// The limit holds back only appending, so an existing sign can still be replaced when the
		// list is full. A new sign beyond the limit is dropped and the dialog closes all the same.
		if (Sign* existing = SignAt(sim, signID))
			*existing = sign;
		else if (sim->signs.size() < size_t(SignTool::MAX_SIGNS))
			sim->signs.push_back(sign);
	}
	SelfDestruct();
}

void SignWindow::DeleteSign()
{
	ui::Engine::Ref().CloseWindow();
	// Erasing moves each later sign down by one index.
	if (SignAt(sim, signID))
		sim->signs.erase(sim->signs.begin() + signID);
	SelfDestruct();
}

void SignWindow::StartMoving()
{
	// A new sign is not in the list yet, so there is nothing to drag and the dialog stays as it
	// is.
	if (SignAt(sim, signID))
		signMoving = true;
}

void SignWindow::DoDraw()
{
	// The signs come first so that the dialog lies over them; during a move the dialog is left out
	// and does not hide the target.
	if (Graphics* g = ui::Engine::Ref().g)
		for (const Sign& sign : sim->signs)
		{
			int left, top, width, height;
			sign.TextBounds(left, top, width, height);
			g->ClearRect(left, top, width, height);
			g->DrawRect(left, top, width, height, 192, 192, 192, 255);
			bool link;
			const std::string shown = ShownText(*sim, sign, link);
			if (link)
				g->DrawText(left + 3, top + 3, shown, 0, 191, 255, 255);
			else
				g->DrawText(left + 3, top + 3, shown, 255, 255, 255, 255);
		}
	if (!signMoving)
		ui::Window::DoDraw();
}

void SignWindow::DoMouseMove(int x, int y, int dx, int dy)
{
	if (!signMoving)
	{
		ui::Window::DoMouseMove(x, y, dx, dy);
		return;
	}
	Sign* sign = SignAt(sim, signID);
	// Past the right or bottom edge the sign stays at its last accepted spot. signPosition must
	// follow, since Confirm builds the stored sign from it and would otherwise put the sign back.
	if (sign && x < XRES && y < YRES)
	{
		sign->x = x;
		sign->y = y;
		signPosition = ui::Point(x, y);
	}
}

void SignWindow::DoMouseDown(int x, int y, unsigned button)
{
	// The press that ends a move is used up: it reaches no button.
	if (signMoving)
		signMoving = false;
	else
		ui::Window::DoMouseDown(x, y, button);
}

void SignWindow::DoMouseUp(int x, int y, unsigned button)
{
	// The press that ends a move has already cleared the flag, so its release does reach the
	// window.
	if (!signMoving)
		ui::Window::DoMouseUp(x, y, button);
}

void SignWindow::DoMouseWheel(int x, int y, int d)
{
	if (!signMoving)
		ui::Window::DoMouseWheel(x, y, d);
}

void SignWindow::DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	// Keys are held back during a move, so the focused text box cannot change unseen.
	if (!signMoving)
		ui::Window::DoKeyPress(key, character, shift, ctrl, alt);
}

void SignWindow::DoKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!signMoving)
		ui::Window::DoKeyRelease(key, character, shift, ctrl, alt);
}

void SignWindow::OnDraw()
{
	dialog_parts::DrawFrame(*this);
}

void SignWindow::OnTryExit(int)
{
	// Leaves without storing the justification or a new sign; text and position already written to
	// an existing sign remain.
	ui::Engine::Ref().CloseWindow();
	SelfDestruct();
}
