/*
 * Holds what widgets share: where they are on the screen, which container lists them, and where
 * their text and icon go. Subclasses call TextPosition when their text changes and add the stored
 * offsets to the screen position while drawing.
 */
#include "ui/Component.h"

#include "graphics/Graphics.h"
#include "ui/ContextMenu.h"
#include "ui/Panel.h"
#include "ui/Window.h"

namespace ui
{
Component::Component(Window* window) : parentWindow(window)
{
}

Component::Component(Point position, Point size) : Position(position), Size(size)
{
}

Component::~Component()
{
	delete menu;
}

Point Component::GetScreenPos() const
{
	Point pos = Position;
	if (parentWindow)
		pos += parentWindow->Position;
	// Only the immediate panel: nested panels draw into their parent's buffer.
	if (parent)
		pos += parent->Position + parent->ViewportPosition;
	return pos;
}

void Component::SetParent(Panel* panel)
{
	if (parentWindow)
		parentWindow->RemoveComponent(this);
	// Taken out of the window's list first, so the window and the panel do not both list it. The
	// panel must not be null.
	panel->children.push_back(this);
	parent = panel;
}

bool Component::IsFocused() const
{
	return parentWindow && parentWindow->IsFocused(this);
}

void Component::Draw(const Point& screenPos)
{
	drawn = true;
}

void Component::TextPosition(std::string text)
{
	textPosition = Point(0, 0);
	int w = 0, h = 0;
	Graphics::TextSize(text, &w, &h);
	textSize = Point(w, h);

	// Size 98 by 16, margins 1, 4, 1, 4, text 41 by 13, all centred: y = 1 + (14 - 10) / 2 = 3 and
	// x = 4 + (90 - 40) / 2 = 29. With an icon wUsed is 53, so the icon goes to x 22 and the text
	// to 37.
	const int W = Size.X, H = Size.Y;
	const auto& m = Appearance.Margin;
	const bool hasIcon = Appearance.icon != 0;
	const int wUsed = hasIcon ? w + 12 : w - 1;
	// h - 3 is the glyph body above the descent, so middle centres what is visible.
	int y = 0;
	switch (Appearance.VerticalAlign)
	{
	case 0: y = m.Top + 2; break;
	case 1: y = m.Top + (H - m.Top - m.Bottom - (h - 3)) / 2; break;
	case 2: y = H - m.Bottom - (h - 3); break;
	default: break;
	}
	int x = 0;
	switch (Appearance.HorizontalAlign)
	{
	case 0: x = m.Left; break;
	case 1: x = m.Left + (W - m.Right - m.Left - wUsed) / 2; break;
	case 2: x = W - wUsed - m.Right; break;
	default: break;
	}
	if (hasIcon)
	{
		iconPosition = Point(x, y - 1);
		x += 15;
	}
	textPosition = Point(x, y);
}
}
