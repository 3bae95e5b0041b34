#pragma once

#include "ui/Component.h"

#include <cstdint>
#include <vector>

namespace ui
{
// A component holding components: children draw into a private picture that is
// cut to the panel's rectangle, and pointer events reach them shifted by
// ViewportPosition. Children have the panel's window as their parent window.
class Panel : public Component
{
	friend class Component; // SetParent appends to the child list

protected:
	uint32_t* buffer; // frame-buffer-sized picture of the children, owned
public:
	Point InnerSize;                     // size of the content
	Point ViewportPosition = Point(0, 0); // offset added to every child's position
protected:
	std::vector<Component*> children; // owned, in the order added
	bool mouseInside = false;

public:
	Panel(Point position, Point size);
	~Panel() override;

	// Add the panel to its window first, or the child gets no window.
	void AddChild(Component* c);
	void RemoveChild(Component* c);
	void RemoveChild(unsigned index, bool freeMem);
	unsigned GetChildCount() const { return unsigned(children.size()); }
	Component* GetChild(unsigned index) const { return index < children.size() ? children[index] : nullptr; }

	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseHover(int x, int y) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseMovedInside(int x, int y, int dx, int dy) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnMouseWheelInside(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// The panel's own reactions; the forwarding to children stays with the panel.
	virtual void PanelTick(float dt) {}
	virtual void PanelDraw(const Point& screenPos) {}
	virtual void PanelMouseHover(int x, int y) {}
	virtual void PanelMouseMoved(int x, int y, int dx, int dy) {}
	virtual void PanelMouseMovedInside(int x, int y, int dx, int dy) {}
	virtual void PanelMouseEnter(int x, int y) {}
	virtual void PanelMouseLeave(int x, int y) {}
	virtual void PanelMouseDown(int x, int y, unsigned button) {}
	virtual void PanelMouseUp(int x, int y, unsigned button) {}
	virtual void PanelMouseClick(int x, int y, unsigned button) {}
	virtual void PanelMouseUnclick(int x, int y, unsigned button) {}
	virtual void PanelMouseWheel(int x, int y, int d) {}
	virtual void PanelMouseWheelInside(int x, int y, int d) {}
	virtual void PanelKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) {}
	virtual void PanelKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) {}

private:
	bool ChildContains(const Component* c, int x, int y) const;
	Component* ChildAt(int x, int y) const; // topmost unlocked child under (x, y)
};

// A panel scrolled vertically by the wheel, with inertia and a thin scroll bar
// that slides in while the pointer is over it.
class ScrollPanel : public Panel
{
protected:
	int32_t scrollBarWidth = 0; // 0..6 pixels
	int32_t maxOffsetY = 0;     // InnerSize.Y - Size.Y, at least 0; recomputed every tick
	float offsetY = 0;          // scroll distance, 0..maxOffsetY
	float yScrollVel = 0;       // pixels per tick; positive scrolls down

public:
	ScrollPanel(Point position, Point size);

	// 1 at the bottom (or nothing to scroll), -1 at the top, else 0.
	int GetScrollLimit() const;
	float GetOffsetY() const { return offsetY; }
	float GetScrollVelocity() const { return yScrollVel; }
	int GetScrollBarWidth() const { return scrollBarWidth; }
	// Jumps to a distance; the next tick clamps it.
	void SetOffsetY(float offset) { offsetY = offset; }

	void Draw(const Point& screenPos) override;
	void PanelTick(float dt) override;
	void PanelMouseWheelInside(int x, int y, int d) override;
};
}
