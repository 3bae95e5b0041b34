/*
 * Divides one button at an x offset into two click areas. The press fixes the side, and the
 * release runs that side's callback even if the pointer has crossed the split in between. Tool
 * tips instead follow the pointer's current position. Hiding the split changes the drawing and the
 * tips, while clicks are still divided.
 */
#include "game/SplitButton.h"

#include <utility>

#include "graphics/Graphics.h"
#include "ui/Engine.h"
#include "ui/Window.h"

SplitButton::SplitButton(ui::Point position, ui::Point size, std::string buttonText, std::string toolTip,
	std::string toolTip2, int split) :
	ui::Button(position, size, std::move(buttonText), std::move(toolTip)),
	splitPosition(split),
	toolTip2(std::move(toolTip2))
{
	// The base constructor laid out the text before this class existed.
	SplitButton::LayoutText();
}

SplitButton::~SplitButton()
{
	delete splitActionCallback;
}

void SplitButton::SetSplitActionCallback(SplitButtonAction* action)
{
	// Passing the current callback again must not delete it, or the button would keep a dangling
	// pointer.
	if (action != splitActionCallback)
		delete splitActionCallback;
	splitActionCallback = action;
}

void SplitButton::DoLeftAction()
{
	if (Enabled && splitActionCallback)
		splitActionCallback->ActionCallbackLeft(this);
}

void SplitButton::DoRightAction()
{
	if (Enabled && splitActionCallback)
		splitActionCallback->ActionCallbackRight(this);
}

void SplitButton::ReportToolTip(int x, int y)
{
	// With the split hidden, toolTip2 serves the whole width.
	std::string const& text = x < splitPosition && showSplit ? toolTip : toolTip2;
	if (!text.empty() && parentWindow)
		parentWindow->ToolTip(this, ui::Point(x, y), text);
}

void SplitButton::OnMouseEnter(int x, int y)
{
	isMouseOver = true;
	if (Enabled)
		ReportToolTip(x, y);
}

void SplitButton::OnMouseMovedInside(int x, int y, int, int)
{
	ReportToolTip(x, y);
}

void SplitButton::OnMouseClick(int x, int y, unsigned button)
{
	ui::Button::OnMouseClick(x, y, button);
	// With a split at 19, x = 18 is left and x = 19 is right.
	leftDown = x < splitPosition;
	rightDown = !leftDown;
}

void SplitButton::OnMouseUnclick(int x, int y, unsigned button)
{
	// Tested before the base handler receives the release and can change the pressed state.
	if (pressed)
	{
		if (leftDown)
			DoLeftAction();
		else if (rightDown)
			DoRightAction();
	}
	ui::Button::OnMouseUnclick(x, y, button);
}

void SplitButton::LayoutText()
{
	ui::Button::LayoutText();
	textPosition.X += 3;
}

void SplitButton::Draw(const ui::Point& screenPos)
{
	ui::Button::Draw(screenPos);
	Graphics* g = ui::Engine::Ref().g;
	if (!g || !showSplit)
		return;
	int const x = screenPos.X + splitPosition;
	// The end points stay off the border rows: a height of 16 gives rows 1 to 14.
	g->DrawLine(x, screenPos.Y + 1, x, screenPos.Y + Size.Y - 2, 180, 180, 180, 255);
}
