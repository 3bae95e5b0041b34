/*
 * Draws a tool tile and turns a click into a tool slot. A press with any button arms the tile; the
 * release maps the button to a slot, recolours the border and then runs the button's action. The
 * slot is kept in currentSelection, which also decides whether hovering changes the border.
 */
#include "game/ToolButton.h"

#include <utility>

#include "graphics/Graphics.h"
#include "ui/Engine.h"

namespace
{
// Tiles at least this bright get black text.
constexpr int DARK_TEXT_BRIGHTNESS = 544;

ui::Colour SlotColour(int state)
{
	switch (state)
	{
	case 0:
		return ui::Colour(255, 0, 0, 255);
	case 1:
		return ui::Colour(0, 0, 255, 255);
	case 2:
		return ui::Colour(0, 255, 0, 255);
	default:
		// Covers -1 too, so a tile whose slot is cleared returns to the constructor's black
		// border.
		return ui::Colour(0, 0, 0, 255);
	}
}

// The slot of a mouse button: 1 left, 3 right, 2 middle; -1 for any other.
int SlotOfButton(unsigned button)
{
	switch (button)
	{
	case 1:
		return 0;
	case 3:
		return 1;
	case 2:
		return 2;
	default:
		return -1;
	}
}
}

ToolButton::ToolButton(ui::Point position, ui::Point size, std::string text, std::string toolTip) :
	ui::Button(position, size, std::move(text), std::move(toolTip))
{
	Appearance.BorderInactive = ui::Colour(0, 0, 0, 255);
	Appearance.BorderActive = ui::Colour(255, 0, 0, 255);
}

void ToolButton::SetSelectionState(int state)
{
	currentSelection = state;
	Appearance.BorderInactive = SlotColour(state);
}

void ToolButton::OnMouseClick(int, int, unsigned)
{
	pressed = true;
}

void ToolButton::OnMouseUnclick(int, int, unsigned button)
{
	if (pressed)
	{
		// The slot is set before the action so that the action can read which button was used. A
		// button without a slot keeps the old selection but still runs the action.
		int const slot = SlotOfButton(button);
		if (slot >= 0)
			SetSelectionState(slot);
		DoAction();
	}
	pressed = false;
}

void ToolButton::Draw(const ui::Point& screenPos)
{
	if (!drawn)
	{
		LayoutText();
		drawn = true;
	}
	Graphics* g = ui::Engine::Ref().g;
	if (!g)
		return;
	ui::Colour const bg = Appearance.BackgroundInactive;
	// Green weighs most: pure green gives 765 and black text, pure red gives 510 and white text.
	int const brightness = 2 * bg.Red + 3 * bg.Green + bg.Blue;
	int const x = screenPos.X, y = screenPos.Y;
	if (PixelBuffer const* icon = Appearance.GetTexture())
		g->DrawImage(icon, x + 2, y + 2, 255);
	else
		g->FillRect(x + 2, y + 2, Size.X - 4, Size.Y - 4, bg.Red, bg.Green, bg.Blue, bg.Alpha);
	// Hovering shows only on a tile without a slot; otherwise its red would hide the slot colour.
	ui::Colour const border =
		isMouseOver && currentSelection == -1 ? Appearance.BorderActive : Appearance.BorderInactive;
	g->DrawRect(x, y, Size.X, Size.Y, border.Red, border.Green, border.Blue, border.Alpha);
	int const shade = brightness < DARK_TEXT_BRIGHTNESS ? 255 : 0;
	g->DrawText(x + textPosition.X, y + textPosition.Y, displayText, shade, shade, shade, 255);
}
