/*
 * Shows the selected option and, on a click, opens a popup with one button per option. A chosen
 * button closes the popup, stores the option in the drop-down and then tells the listener. Only
 * this path reports a change: setting an option from code stays silent. The popup is made anew for
 * each click and ends itself, whether an option was chosen or not.
 */
#include "ui/DropDown.h"

#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Engine.h"

namespace ui
{
void DropDownWindow::ItemSelectedAction::ActionCallback(Button* sender)
{
	// Closed before the option is set, so a window opened by the listener is not the one taken
	// down.
	Engine::Ref().CloseWindow();
	window->SetOption(option);
	// Deleted, with its buttons and this action, when the current event ends.
	window->SelfDestruct();
}

DropDownWindow::DropDownWindow(DropDown* owner)
	: Window(Point(0, 0), Point(0, 0)), appearance(owner->Appearance), dropDown(owner)
{
	appearance.SetTexture(nullptr);
	// Over the drop-down as placed in its window; a panel's offset is not added.
	Point windowPos(0, 0);
	if (Window* w = owner->GetParentWindow())
		windowPos = w->Position;
	// The popup works from the options as they are now; ones added while it is open get no button.
	const auto options = owner->GetOptions();
	const int W = owner->Size.X;
	Position = Point(owner->Position.X + windowPos.X - 5, owner->Position.Y + windowPos.Y - 3);
	// For a drop-down 80 wide with three options this is 90 by 49: the last button starts at 1 +
	// 32 = 33 and its 16 rows end at the bottom edge.
	Size = Point(W + 10, 16 * int(options.size()) + 1);
	for (size_t i = 0; i < options.size(); ++i)
	{
		auto* item = new Button(Point(1, 1 + 16 * int(i)), Point(W + 8, 16), options[i].first, "");
		item->Appearance = appearance;
		// Neighbours share one line.
		if (i > 0)
			item->Appearance.Border = Border(0, 1, 1, 1);
		item->SetActionCallback(new ItemSelectedAction(this, options[i].first));
		AddComponent(item);
	}
}

void DropDownWindow::OnDraw()
{
	if (Graphics* g = Engine::Ref().g)
		g->ClearRect(Position.X, Position.Y, Size.X, Size.Y);
}

// Leaves the selection as it was and tells the listener nothing, whatever the exit method.
void DropDownWindow::OnTryExit(int exitMethod)
{
	Engine::Ref().CloseWindow();
	SelfDestruct();
}

void DropDownWindow::SetOption(const std::string& option)
{
	// Stored before the listener runs, so GetOption already gives the new choice there.
	dropDown->SetOption(option);
	DropDownAction* action = dropDown->GetActionCallback();
	if (!action)
		return;
	// Found by text, so of two options with one text the first is reported.
	for (const auto& o : dropDown->GetOptions())
		if (o.first == option)
		{
			action->OptionChangedCallback(dropDown, o);
			// Leaves the loop at once, so a listener that changes the options does not disturb the
			// iteration.
			return;
		}
}

DropDown::DropDown(Point position, Point size) : Component(position, size)
{
}

DropDown::~DropDown()
{
	delete actionCallback;
}

void DropDown::AddOption(std::pair<std::string, int> option)
{
	// A duplicate has both the same text and the same number; the same text with another number is
	// added.
	for (const auto& o : options)
		if (o == option)
			return;
	options.push_back(std::move(option));
}

void DropDown::RemoveOption(const std::string& text)
{
	for (size_t i = 0; i < options.size();)
	{
		if (options[i].first != text)
		{
			// Advances only when nothing was erased, because an erase moves the next option into
			// position i.
			++i;
			continue;
		}
		if (int(i) == selectedIndex)
			selectedIndex = -1;
		// The index is not renumbered; a selection past the end reads as none.
		options.erase(options.begin() + long(i));
	}
}

void DropDown::SetOption(const std::string& text)
{
	// The first match wins, and a text that is not found keeps the current selection.
	for (size_t i = 0; i < options.size(); ++i)
		if (options[i].first == text)
		{
			selectedIndex = int(i);
			// The place depends on the text's width, so it is worked out again for each new
			// selection.
			TextPosition(options[i].first);
			return;
		}
}

void DropDown::SetOption(int value)
{
	for (size_t i = 0; i < options.size(); ++i)
		if (options[i].second == value)
		{
			selectedIndex = int(i);
			TextPosition(options[i].first);
			return;
		}
}

std::pair<std::string, int> DropDown::GetOption() const
{
	if (HasSelection())
		return options[size_t(selectedIndex)];
	// Callers that must tell this from a real option numbered -1 should ask HasSelection.
	return {"", -1};
}

void DropDown::OnMouseEnter(int x, int y)
{
	isMouseOver = true;
}

void DropDown::OnMouseLeave(int x, int y)
{
	isMouseOver = false;
}

void DropDown::OnMouseClick(int x, int y, unsigned button)
{
	// The popup ends itself; nothing here keeps it.
	Engine::Ref().ShowWindow(new DropDownWindow(this));
}

void DropDown::Draw(const Point& screenPos)
{
	if (!drawn)
	{
		// Repeats the placing for Appearance changes made since the option was set.
		if (HasSelection())
			TextPosition(options[size_t(selectedIndex)].first);
		drawn = true;
	}
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const Colour& bg = isMouseOver ? Appearance.BackgroundHover : Appearance.BackgroundInactive;
	const Colour& fg = isMouseOver ? Appearance.TextHover : Appearance.TextInactive;
	const Colour& line = isMouseOver ? Appearance.BorderHover : Appearance.BorderInactive;
	const int x = screenPos.X, y = screenPos.Y;
	g->FillRect(x - 1, y - 1, Size.X + 2, Size.Y + 2, bg.Red, bg.Green, bg.Blue, bg.Alpha);
	g->DrawRect(x, y, Size.X, Size.Y, line.Red, line.Green, line.Blue, line.Alpha);
	if (HasSelection())
		g->DrawText(x + textPosition.X, y + textPosition.Y, options[size_t(selectedIndex)].first, fg.Red, fg.Green,
			fg.Blue, fg.Alpha);
}
}
