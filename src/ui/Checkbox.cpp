/*
 * Draws an on/off box and flips it on a click. One flag holds the state and each draw reads it
 * afresh, so there is no layout to renew after a change. The caption or icon sits at a fixed
 * offset and is not cut to the component's width.
 */
#include "ui/Checkbox.h"

#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Engine.h"
#include "ui/Window.h"

#include <utility>

namespace ui
{
Checkbox::Checkbox(Point position, Point size, std::string caption, std::string tip)
	: Component(position, size), text(std::move(caption)), toolTip(std::move(tip))
{
}

Checkbox::~Checkbox()
{
	delete actionCallback;
}

void Checkbox::SetIcon(int icon)
{
	Appearance.icon = icon;
	// Just right of the box, which covers x 2 to 13; TextPosition plays no part here.
	iconPosition = Point(16, 3);
}

void Checkbox::SetActionCallback(CheckboxAction* action)
{
	if (action != actionCallback)
		delete actionCallback;
	actionCallback = action;
}

void Checkbox::OnMouseClick(int x, int y, unsigned button)
{
	checked = !checked;
	// After the flip, so the action reads the new state.
	if (actionCallback)
		actionCallback->ActionCallback(this);
}

void Checkbox::OnMouseEnter(int x, int y)
{
	isMouseOver = true;
	if (!toolTip.empty() && parentWindow)
		parentWindow->ToolTip(this, Point(x, y), toolTip);
}

void Checkbox::OnMouseLeave(int x, int y)
{
	isMouseOver = false;
}

void Checkbox::Draw(const Point& screenPos)
{
	drawn = true;
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const int sx = screenPos.X, sy = screenPos.Y;
	if (checked)
		g->FillRect(sx + 5, sy + 5, 6, 6, 255, 255, 255, 255);
	const int alpha = isMouseOver ? 255 : 200;
	g->DrawRect(sx + 2, sy + 2, 12, 12, 255, 255, 255, alpha);
	// Previews the mark: an empty box gets a dimmer fill, while a checked one is already solid
	// white and looks the same.
	if (isMouseOver)
		g->FillRect(sx + 5, sy + 5, 6, 6, 255, 255, 255, 170);
	if (Appearance.icon)
		g->DrawIcon(sx + iconPosition.X, sy + iconPosition.Y, Appearance.icon, uint8_t(alpha), false);
	else
		g->DrawText(sx + 18, sy + 4, text, 255, 255, 255, alpha);
}
}
