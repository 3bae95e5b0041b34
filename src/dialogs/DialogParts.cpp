/*
 * Creates the labels and buttons that dialogs share, with their alignment and colours already set,
 * and paints the window frame. The factories return new objects that are not yet in any window, so
 * the caller has to add them.
 */
#include "dialogs/DialogParts.h"

#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Window.h"

namespace dialog_parts
{
ui::Label* Title(ui::Point position, ui::Point size, const std::string& text, ui::Colour colour)
{
	auto* label = new ui::Label(position, size, text);
	label->SetTextColour(colour);
	label->Appearance.HorizontalAlign = 0;
	label->Appearance.VerticalAlign = 1;
	return label;
}

ui::Label* WrappedMessage(ui::Point position, int width, const std::string& text)
{
	auto* label = new ui::Label(position, ui::Point(width, -1), text);
	label->Appearance.HorizontalAlign = 0;
	label->Appearance.VerticalAlign = 0;
	// Wrapping is turned on before the label is returned, because prompts add its height to their
	// own.
	label->SetMultiline(true);
	return label;
}

ui::Button* Button(ui::Point position, ui::Point size, const std::string& text, ui::ButtonAction* action, int horizontalAlign)
{
	auto* button = new ui::Button(position, size, text);
	button->Appearance.HorizontalAlign = horizontalAlign;
	button->Appearance.VerticalAlign = 1;
	button->Appearance.BorderInactive = ui::Colour(200, 200, 200, 255);
	button->SetActionCallback(action);
	return button;
}

void DrawFrame(const ui::Window& window)
{
	DrawFrame(window, ui::Colour(200, 200, 200, 255));
}

void DrawFrame(const ui::Window& window, ui::Colour outline)
{
	Graphics* g = ui::Engine::Ref().g;
	if (!g)
		return;
	const ui::Point p = window.Position, s = window.Size;
	// The cleared area reaches past the outline: for a width of 250 it runs from 2 pixels left of
	// the window to 1 pixel beyond its right edge.
	g->ClearRect(p.X - 2, p.Y - 2, s.X + 3, s.Y + 3);
	g->DrawRect(p.X, p.Y, s.X, s.Y, outline.Red, outline.Green, outline.Blue, outline.Alpha);
}

void CloseIfCurrent(const ui::Window* window)
{
	// CloseWindow takes no window and acts on the current one, so without this test another dialog
	// could be closed instead.
	if (ui::Engine::Ref().GetWindow() == window)
		ui::Engine::Ref().CloseWindow();
}
}
