/*
 * Passes ticks, drawing and pointer events on to child components and adds vertical scrolling on
 * top. Clicks, unclicks, hovering and the inside wheel go to the topmost unlocked child under the
 * pointer, while moves, presses, releases and the plain wheel go to every unlocked child. The
 * Panel... hooks let a subclass react without replacing this forwarding. ScrollPanel uses them to
 * change ViewportPosition, the offset that drawing and hit tests both add to a child's position,
 * so the two stay in step.
 */
#include "ui/Panel.h"

#include "graphics/Graphics.h"
#include "ui/Engine.h"
#include "ui/Window.h"

#include <algorithm>
#include <cstring>

namespace ui
{
namespace
{
constexpr size_t BufferPixels = size_t(Graphics::WIDTH) * Graphics::HEIGHT;
}

Panel::Panel(Point position, Point size)
	: Component(position, size), buffer(new uint32_t[BufferPixels]()), InnerSize(size)
{
}

Panel::~Panel()
{
	for (Component* c : children)
		delete c;
	children.clear();
	delete[] buffer;
}

void Panel::AddChild(Component* c)
{
	// SetParent is what puts the child into the list, and with that the panel becomes its owner.
	c->SetParent(this);
	c->SetParentWindow(parentWindow);
}

void Panel::RemoveChild(Component* c)
{
	// The child is not deleted, so it belongs to the caller again. A component that is not in the
	// list is ignored.
	auto it = std::find(children.begin(), children.end(), c);
	if (it != children.end())
		children.erase(it);
}

void Panel::RemoveChild(unsigned index, bool freeMem)
{
	if (index >= children.size())
		return;
	Component* c = children[index];
	// Taken out before the delete, so the list does not hold a dead pointer while the child's
	// destructor runs.
	children.erase(children.begin() + index);
	if (freeMem)
		delete c;
}

bool Panel::ChildContains(const Component* c, int x, int y) const
{
	// The right and bottom edges are exclusive: a child at Y 10 with height 20 and a viewport
	// offset of -5 covers rows 5 to 24.
	const int left = c->Position.X + ViewportPosition.X, top = c->Position.Y + ViewportPosition.Y;
	return left <= x && x < left + c->Size.X && top <= y && y < top + c->Size.Y;
}

Component* Panel::ChildAt(int x, int y) const
{
	// Searched from the back because later children are drawn over earlier ones.
	for (int i = int(children.size()) - 1; i >= 0; --i)
	{
		Component* c = children[i];
		if (!c->Locked && ChildContains(c, x, y))
			return c;
	}
	return nullptr;
}

// Forwarding skips locked children only: an invisible child still hears events.
// The child list is read again after every call.

void Panel::Tick(float dt)
{
	PanelTick(dt);
	for (size_t i = 0; i < children.size(); ++i)
		children[i]->Tick(dt);
}

void Panel::Draw(const Point& screenPos)
{
	PanelDraw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const Engine& engine = Engine::Ref();
	uint32_t* screen = g->vid;
	// Children draw into the buffer with the panel's corner as origin. A panel nested in this one
	// finds this buffer in g->vid and copies its own picture into it, so vid has to be put back
	// before the copy below.
	g->vid = buffer;
	std::memset(buffer, 0, BufferPixels * sizeof(uint32_t));
	for (size_t i = 0; i < children.size(); ++i)
	{
		Component* c = children[i];
		if (!c->Visible)
			continue;
		const int x = c->Position.X + ViewportPosition.X, y = c->Position.Y + ViewportPosition.Y;
		// Skips children wholly outside the engine's area. Those that merely stick out of the
		// panel are drawn and then cut off by the copy.
		if (x + c->Size.X >= 0 && y + c->Size.Y >= 0 && x < engine.GetWidth() && y < engine.GetHeight())
			c->Draw(Point(x, y));
	}
	g->vid = screen;

	// Copy the panel's rectangle of the picture, limited to both pictures.
	const int W = Graphics::WIDTH, H = Graphics::HEIGHT;
	const int w = std::min({Size.X, W, W - screenPos.X});
	const int h = std::min({Size.Y, H, H - screenPos.Y});
	// The part left of or above the screen is skipped in source and target alike: at X -10 with
	// width 100, 90 pixels go from buffer column 10 to screen column 0.
	const int skipX = screenPos.X < 0 ? -screenPos.X : 0;
	const int skipY = screenPos.Y < 0 ? -screenPos.Y : 0;
	// A negative width would turn into a huge size_t in memcpy. A negative height needs no test,
	// as the loop then does not run.
	if (w - skipX <= 0)
		return;
	for (int row = skipY; row < h; ++row)
		std::memcpy(screen + size_t(screenPos.Y + row) * W + screenPos.X + skipX, buffer + size_t(row) * W + skipX,
			size_t(w - skipX) * sizeof(uint32_t));
}

void Panel::OnMouseHover(int x, int y)
{
	if (Component* c = ChildAt(x, y))
		c->OnMouseHover(x - c->Position.X - ViewportPosition.X, y - c->Position.Y - ViewportPosition.Y);
	PanelMouseHover(x, y);
}

void Panel::OnMouseMoved(int x, int y, int dx, int dy)
{
	PanelMouseMoved(x, y, dx, dy);
	for (size_t i = 0; i < children.size(); ++i)
	{
		Component* c = children[i];
		if (!c->Locked)
			c->OnMouseMoved(x - c->Position.X - ViewportPosition.X, y - c->Position.Y - ViewportPosition.Y, dx, dy);
	}
}

void Panel::OnMouseMovedInside(int x, int y, int dx, int dy)
{
	for (size_t i = 0; i < children.size(); ++i)
	{
		Component* c = children[i];
		if (c->Locked)
			continue;
		const int lx = x - c->Position.X - ViewportPosition.X, ly = y - c->Position.Y - ViewportPosition.Y;
		// The previous position is worked out from the step, so no state is kept per child. For a
		// child at X 10, a move from 5 to 12 gives lx 2 and px -5, which is an enter.
		const int px = lx - dx, py = ly - dy;
		const bool inside = lx >= 0 && lx < c->Size.X && ly >= 0 && ly < c->Size.Y;
		const bool wasInside = px >= 0 && px < c->Size.X && py >= 0 && py < c->Size.Y;
		if (inside)
		{
			c->OnMouseMovedInside(lx, ly, dx, dy);
			if (!wasInside)
				c->OnMouseEnter(lx, ly);
		}
		else if (wasInside)
			c->OnMouseLeave(lx, ly);
	}
	PanelMouseMovedInside(x, y, dx, dy);
}

void Panel::OnMouseEnter(int x, int y)
{
	mouseInside = true;
	PanelMouseEnter(x, y);
}

void Panel::OnMouseLeave(int x, int y)
{
	mouseInside = false;
	PanelMouseLeave(x, y);
}

void Panel::OnMouseDown(int x, int y, unsigned button)
{
	PanelMouseDown(x, y, button);
	for (size_t i = 0; i < children.size(); ++i)
		if (!children[i]->Locked)
			children[i]->OnMouseDown(x, y, button);
}

void Panel::OnMouseUp(int x, int y, unsigned button)
{
	PanelMouseUp(x, y, button);
	for (size_t i = 0; i < children.size(); ++i)
		if (!children[i]->Locked)
			children[i]->OnMouseUp(x, y, button);
}

void Panel::OnMouseClick(int x, int y, unsigned button)
{
	if (Component* c = ChildAt(x, y))
	{
		// Focus is set before the click is passed on. If the child is itself a panel, its own
		// handler then moves the focus further down, so the innermost component hit ends up with
		// it.
		if (parentWindow)
			parentWindow->FocusComponent(c);
		c->OnMouseClick(x - c->Position.X - ViewportPosition.X, y - c->Position.Y - ViewportPosition.Y, button);
		return;
	}
	PanelMouseClick(x, y, button);
	if (parentWindow)
		parentWindow->FocusComponent(this);
}

void Panel::OnMouseUnclick(int x, int y, unsigned button)
{
	if (Component* c = ChildAt(x, y))
	{
		c->OnMouseUnclick(x - c->Position.X - ViewportPosition.X, y - c->Position.Y - ViewportPosition.Y, button);
		return;
	}
	PanelMouseUnclick(x, y, button);
}

void Panel::OnMouseWheel(int x, int y, int d)
{
	PanelMouseWheel(x, y, d);
	for (size_t i = 0; i < children.size(); ++i)
	{
		Component* c = children[i];
		if (!c->Locked)
			c->OnMouseWheel(x - c->Position.X - ViewportPosition.X, y - c->Position.Y - ViewportPosition.Y, d);
	}
}

void Panel::OnMouseWheelInside(int x, int y, int d)
{
	PanelMouseWheelInside(x, y, d);
	if (Component* c = ChildAt(x, y))
		c->OnMouseWheelInside(x - c->Position.X - ViewportPosition.X, y - c->Position.Y - ViewportPosition.Y, d);
}

void Panel::OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	// Keys stop at the panel's own hook and are not forwarded to the children.
	PanelKeyPress(key, character, shift, ctrl, alt);
}

void Panel::OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	PanelKeyRelease(key, character, shift, ctrl, alt);
}

ScrollPanel::ScrollPanel(Point position, Point size) : Panel(position, size)
{
}

int ScrollPanel::GetScrollLimit() const
{
	// The bottom is tested first, so a panel with nothing to scroll, where both values are 0,
	// returns 1 and not -1.
	if (ViewportPosition.Y + maxOffsetY == 0)
		return 1;
	if (ViewportPosition.Y == 0)
		return -1;
	return 0;
}

void ScrollPanel::PanelTick(float dt)
{
	// Damping by 0.98 alone would let the speed creep on for a long time, so anything under half a
	// pixel per tick counts as standing still.
	if (yScrollVel > -0.5f && yScrollVel < 0.5f)
		yScrollVel = 0;
	// Recomputed before the clamping below, since InnerSize is public and may have changed since
	// the last tick.
	maxOffsetY = std::max(InnerSize.Y - Size.Y, 0);
	const float old = offsetY;
	const float n = offsetY + yScrollVel;
	offsetY = n;
	yScrollVel *= 0.98f;
	// Movement within the same whole pixel leaves the viewport alone unless a limit is passed. The
	// conversion cuts toward zero, so going from 0 to -0.6 lands here too and needs its own clamp.
	if (int(n) == int(old))
	{
		if (n < 0)
		{
			offsetY = 0;
			yScrollVel = 0;
			ViewportPosition.Y = 0;
		}
		else if (n > maxOffsetY)
		{
			offsetY = float(maxOffsetY);
			ViewportPosition.Y = -maxOffsetY;
		}
	}
	else
	{
		if (n < 0)
		{
			offsetY = 0;
			yScrollVel = 0;
			ViewportPosition.Y = 0;
		}
		else if (n > maxOffsetY)
		{
			offsetY = float(maxOffsetY);
			yScrollVel = 0;
			ViewportPosition.Y = -maxOffsetY;
		}
		else
			ViewportPosition.Y = -int(n);
	}
	if (mouseInside)
		scrollBarWidth = std::min(scrollBarWidth + 1, 6);
	else
		scrollBarWidth = std::max(scrollBarWidth - 1, 0);
}

void ScrollPanel::PanelMouseWheelInside(int x, int y, int d)
{
	// Notches add up, so turning the wheel faster scrolls faster. A d of -1 adds 2 pixels per tick
	// downwards.
	if (d)
		yScrollVel -= 2.0f * float(d);
}

void ScrollPanel::Draw(const Point& screenPos)
{
	// The bar has to come after this call, because the copy in Panel::Draw replaces the pixels of
	// the panel's rectangle.
	Panel::Draw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g || maxOffsetY <= 0 || InnerSize.Y <= 0)
		return;
	// The thumb's share of the bar equals the visible share of the content. With height 100 and
	// content 400 it is 25 high, and at offset 150 of 300 it starts at 37, halfway along the 75
	// pixels left to it.
	const float h = float(Size.Y) / float(InnerSize.Y) * float(Size.Y);
	const float o = ViewportPosition.Y < 0 ? offsetY / float(maxOffsetY) * (float(Size.Y) - h) : 0.0f;
	const int x = screenPos.X + Size.X - scrollBarWidth;
	g->FillRect(x, screenPos.Y, scrollBarWidth, Size.Y, 125, 125, 125, 100);
	g->FillRect(x, screenPos.Y + int(o), scrollBarWidth, int(h), 255, 255, 255, 255);
}
}
