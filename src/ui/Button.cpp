/*
 * Draws a push button and turns presses into actions. A left press only arms the button; the
 * action runs on the release, and leaving in between disarms it. Text and icon changes go through
 * one layout step, which shortens the caption to fit and lets the base class place it.
 */
#include "ui/Button.h"

#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Engine.h"
#include "ui/Window.h"

#include <utility>

namespace ui
{
Button::Button(Point position, Point size, std::string buttonText, std::string toolTipText)
	: Component(position, size), toolTip(std::move(toolTipText)), text(std::move(buttonText))
{
	// Not LayoutText: a virtual call made in a constructor does not reach a subclass's override.
	Layout();
}

Button::~Button()
{
	delete actionCallback;
}

void Button::Layout()
{
	displayText = text;
	if (!displayText.empty())
	{
		const bool hasIcon = Appearance.icon != 0;
		// An icon takes 22 pixels from the text. A button 98 wide accepts text up to 98 and cuts
		// longer text at 76; with an icon the two figures are 76 and 60.
		const int limit = hasIcon ? Size.X - 22 : Size.X;
		if (Graphics::TextWidth(displayText) > limit)
		{
			// Cut below the bound so the "..." fits.
			int n = Graphics::CharIndexAtX(displayText, hasIcon ? Size.X - 38 : Size.X - 22);
			// A negative count would become a huge size_t, and substr would then keep the whole
			// text.
			if (n < 0)
				n = 0;
			displayText = displayText.substr(0, size_t(n)) + "...";
		}
	}
	TextPosition(displayText);
}

void Button::LayoutText()
{
	Layout();
}

void Button::SetText(std::string buttonText)
{
	text = std::move(buttonText);
	LayoutText();
}

void Button::SetIcon(int icon)
{
	Appearance.icon = icon;
	LayoutText();
}

void Button::SetTogglable(bool value)
{
	// Cleared whichever value is given, so call SetToggleState after this and not before.
	toggleState = false;
	togglable = value;
}

void Button::SetActionCallback(ButtonAction* action)
{
	// Setting the action already held must not delete it.
	if (action != actionCallback)
		delete actionCallback;
	actionCallback = action;
}

void Button::DoAction()
{
	if (Enabled && actionCallback)
		actionCallback->ActionCallback(this);
}

void Button::Draw(const Point& screenPos)
{
	if (!drawn)
	{
		// Applies margins, alignment or an icon assigned straight to Appearance after
		// construction, as the popup menus do. Later changes of that kind need ResetLayout.
		LayoutText();
		drawn = true;
	}
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	// The first matching state wins: disabled hides pressed and toggled on, and these hide hover.
	const Colour *bg, *fg, *line;
	if (!Enabled)
		bg = &Appearance.BackgroundDisabled, fg = &Appearance.TextDisabled, line = &Appearance.BorderDisabled;
	else if (pressed || (togglable && toggleState))
		bg = &Appearance.BackgroundActive, fg = &Appearance.TextActive, line = &Appearance.BorderActive;
	else if (isMouseOver)
		bg = &Appearance.BackgroundHover, fg = &Appearance.TextHover, line = &Appearance.BorderHover;
	else
		bg = &Appearance.BackgroundInactive, fg = &Appearance.TextInactive, line = &Appearance.BorderInactive;

	const int x = screenPos.X, y = screenPos.Y, W = Size.X, H = Size.Y;
	g->FillRect(x + 1, y + 1, W - 2, H - 2, bg->Red, bg->Green, bg->Blue, bg->Alpha);
	const auto& b = Appearance.Border;
	if (b == 1)
		g->DrawRect(x, y, W, H, line->Red, line->Green, line->Blue, line->Alpha);
	else
	{
		if (b.Top)
			g->DrawLine(x, y, x + W - 1, y, line->Red, line->Green, line->Blue, line->Alpha);
		if (b.Bottom)
			g->DrawLine(x, y + H - 1, x + W - 1, y + H - 1, line->Red, line->Green, line->Blue, line->Alpha);
		if (b.Left)
			g->DrawLine(x, y, x, y + H - 1, line->Red, line->Green, line->Blue, line->Alpha);
		if (b.Right)
			g->DrawLine(x + W - 1, y, x + W - 1, y + H - 1, line->Red, line->Green, line->Blue, line->Alpha);
	}
	g->DrawText(x + textPosition.X, y + textPosition.Y, displayText, fg->Red, fg->Green, fg->Blue, fg->Alpha);
	if (Appearance.icon)
	{
		// A light background gets the dark form of the icon.
		const bool inverted = 2 * bg->Red + 3 * bg->Green + bg->Blue > 544;
		// White weighs 6 * 255 = 1530 and gets the dark form; the default hover grey weighs 6 * 20
		// = 120 and does not.
		g->DrawIcon(x + iconPosition.X, y + iconPosition.Y, Appearance.icon, Enabled ? 255 : 180, inverted);
	}
}

void Button::OnMouseEnter(int x, int y)
{
	// Recorded even while disabled, so a button enabled under the pointer shows its hover colours
	// at the next draw.
	isMouseOver = true;
	if (!Enabled)
		return;
	if (actionCallback)
		actionCallback->MouseEnterCallback(this);
	if (!toolTip.empty() && parentWindow)
		parentWindow->ToolTip(this, Point(x, y), toolTip);
}

void Button::OnMouseLeave(int x, int y)
{
	isMouseOver = false;
	pressed = false;
}

void Button::OnMouseClick(int x, int y, unsigned button)
{
	if (button != 1)
		return;
	// Flips on the press, so the action run by the release already reads the new state.
	if (togglable)
		toggleState = !toggleState;
	pressed = true;
}

void Button::OnMouseUnclick(int x, int y, unsigned button)
{
	if (button != 1 || !pressed)
		return;
	pressed = false;
	DoAction();
}
}
