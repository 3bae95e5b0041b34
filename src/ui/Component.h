#pragma once

#include "ui/Appearance.h"
#include "ui/Point.h"

#include <cstdint>
#include <string>

namespace ui
{
class Window;
class Panel;
class ContextMenu;

// Base of every widget: place and size in its window (or panel), the switches,
// the look and the text layout. Every event operation does nothing here.
class Component
{
protected:
	Window* parentWindow = nullptr; // not owned; set when added to a window or a panel
	Panel* parent = nullptr;        // the holding panel, if any; not owned
	bool drawn = false;             // lazily laid-out widgets lay out on a draw while false
	Point textPosition = Point(0, 0); // relative to the component's corner
	Point textSize = Point(0, 0);
	Point iconPosition = Point(0, 0);
	ContextMenu* menu = nullptr; // owned

public:
	Point Position = Point(0, 0); // relative to the window, or to the panel's scrolled content
	Point Size = Point(0, 0);
	bool Locked = false;  // no pointer or key events (still ticks and draws)
	bool Visible = true;  // not drawn and no events from the window (still ticks)
	ui::Appearance Appearance;

	Component() = default;
	explicit Component(Window* parentWindow);
	Component(Point position, Point size);
	Component(const Component&) = delete;
	Component& operator=(const Component&) = delete;

	virtual ~Component();
	virtual void TextPosition(std::string text);
	virtual void OnContextMenuAction(int itemId) {}
	virtual void Tick(float dt) {}
	virtual void Draw(const Point& screenPos);
	virtual void OnMouseHover(int x, int y) {}
	virtual void OnMouseMoved(int x, int y, int dx, int dy) {}
	virtual void OnMouseMovedInside(int x, int y, int dx, int dy) {}
	virtual void OnMouseEnter(int x, int y) {}
	virtual void OnMouseLeave(int x, int y) {}
	// Down and up get window coordinates; the other pointer operations local ones.
	virtual void OnMouseDown(int x, int y, unsigned button) {}
	virtual void OnMouseUp(int x, int y, unsigned button) {}
	virtual void OnMouseClick(int x, int y, unsigned button) {}
	virtual void OnMouseUnclick(int x, int y, unsigned button) {}
	virtual void OnMouseWheel(int x, int y, int d) {}
	virtual void OnMouseWheelInside(int x, int y, int d) {}
	virtual void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) {}
	virtual void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) {}

	Point GetScreenPos() const;
	void SetParentWindow(Window* window) { parentWindow = window; }
	Window* GetParentWindow() const { return parentWindow; }
	Panel* GetParent() const { return parent; }
	// Leaves the window's list (without deletion) and joins the panel's children.
	void SetParent(Panel* panel);
	bool IsFocused() const;
	void ResetLayout() { drawn = false; }

	Point GetTextPosition() const { return textPosition; }
	Point GetTextSize() const { return textSize; }
	Point GetIconPosition() const { return iconPosition; }
	ContextMenu* GetContextMenu() const { return menu; }
};
}
