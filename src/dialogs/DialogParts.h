#pragma once

#include "ui/Colour.h"
#include "ui/Point.h"

#include <string>

namespace ui
{
class Button;
class ButtonAction;
class Label;
class Window;
}

// Pieces every message dialog and prompt is built from (dialogs only).
namespace dialog_parts
{
// A title: one line, left-aligned and vertically centred, in a colour.
ui::Label* Title(ui::Point position, ui::Point size, const std::string& text, ui::Colour colour);
// A message word-wrapped into the width, 12 pixels a line, top-left aligned.
ui::Label* WrappedMessage(ui::Point position, int width, const std::string& text);
// A dialog button, text at the left (or right) edge and vertically centred,
// owning its action.
ui::Button* Button(ui::Point position, ui::Point size, const std::string& text, ui::ButtonAction* action, int horizontalAlign = 0);
// The black background and grey outline of a dialog window.
void DrawFrame(const ui::Window& window);
// Black background and an outline in a colour; the task window draws it white.
void DrawFrame(const ui::Window& window, ui::Colour outline);
// Closes the window when it is the engine's current one; otherwise nothing.
void CloseIfCurrent(const ui::Window* window);
}
