/*
 * Passes ticks and pointer input to a window's components and then to its own On hooks, while key
 * events go to the focused component alone. Pointer searches walk the list from the back, where
 * the topmost component lies, and drawing walks it from the front. Handlers may change the list or
 * close the window midway, so they raise flags instead of unwinding the dispatch. halt and
 * hookHalt stay up until DoTick clears them, so they also affect later events before that tick.
 * destruct is acted on by FinishEvent, the last step of a dispatch.
 */
#include "ui/Window.h"

#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Engine.h"

#include <algorithm>

namespace ui
{
namespace
{
// Takes window coordinates. The right and bottom edges are outside: at X 10 with width 20, columns
// 10 to 29 count.
bool Contains(const Component* c, int wx, int wy)
{
	return c->Position.X <= wx && wx < c->Position.X + c->Size.X && c->Position.Y <= wy && wy < c->Position.Y + c->Size.Y;
}

bool Reachable(const Component* c)
{
	return !c->Locked && c->Visible;
}

bool InsideLocal(const Component* c, int lx, int ly)
{
	return lx >= 0 && lx < c->Size.X && ly >= 0 && ly < c->Size.Y;
}
}

Window::Window(Point position, Point size) : Position(position), Size(size)
{
}

Window::~Window()
{
	for (Component* c : Components)
		delete c;
	Components.clear();
}

// May free the window, so a caller must not touch a member afterwards.
void Window::FinishEvent()
{
	if (destruct)
		delete this;
}

void Window::AddComponent(Component* c)
{
	// A component that already has a parent is refused, which keeps two windows from owning and
	// deleting it.
	if (c->GetParentWindow())
		return;
	c->SetParentWindow(this);
	Components.push_back(c);
	const Engine& engine = Engine::Ref();
	const int mx = engine.GetMouseX(), my = engine.GetMouseY();
	const int left = Position.X + c->Position.X, top = Position.Y + c->Position.Y;
	// A component created under a resting pointer gets its enter event now, since no movement
	// would report it.
	if (left < mx && mx < left + c->Size.X && top < my && my < top + c->Size.Y)
		c->OnMouseEnter(mx - left, my - top);
}

void Window::RemoveComponent(Component* c)
{
	auto it = std::find(Components.begin(), Components.end(), c);
	if (it == Components.end())
		return;
	// Stops a loop that may be walking the list right now, whose index and component pointer could
	// be stale after the erase.
	halt = true;
	if (focusedComponent == c)
		focusedComponent = nullptr;
	Components.erase(it);
}

void Window::RemoveComponent(unsigned index)
{
	if (index >= Components.size())
		return;
	halt = true;
	Component* c = Components[index];
	if (focusedComponent == c)
		focusedComponent = nullptr;
	Components.erase(Components.begin() + index);
	delete c;
}

Component* Window::GetComponent(unsigned index) const
{
	return index < Components.size() ? Components[index] : nullptr;
}

void Window::SelfDestruct()
{
	// Only flags are set, so the handler that called this can still return through a living
	// window.
	destruct = true;
	halt = true;
	hookHalt = true;
}

void Window::Halt()
{
	halt = true;
	hookHalt = true;
}

void Window::DeleteNow()
{
	// Immediate, so not for use inside a handler: the running dispatch would go on reading members
	// of the freed window.
	delete this;
}

void Window::OnTryExit(int exitMethod)
{
	// A press outside the window arrives as method 0 and leaves it open by default.
	if (cancelButton && exitMethod != 0)
		cancelButton->DoAction();
}

void Window::OnTryOkay(int okayMethod)
{
	if (okayButton)
		okayButton->DoAction();
}

void Window::DoInitialized()
{
	OnInitialized();
}

void Window::DoExit()
{
	OnExit();
}

void Window::DoFocus()
{
	OnFocus();
}

void Window::DoBlur()
{
	OnBlur();
}

// Handlers may add or remove components, so every loop reads the list again after
// each call and stops when a handler set halt.

void Window::DoTick(float dt)
{
	const Engine& engine = Engine::Ref();
	const int wx = engine.GetMouseX() - Position.X, wy = engine.GetMouseY() - Position.Y;
	if (!Components.empty() && !halt)
	{
		for (int i = int(Components.size()) - 1; i >= 0; --i)
		{
			Component* c = Components[i];
			// Visible is not tested here, so an invisible component can take the hover.
			if (!c->Locked && Contains(c, wx, wy))
			{
				c->OnMouseHover(wx - c->Position.X, wy - c->Position.Y);
				break;
			}
		}
	}
	if (!Components.empty() && !halt)
	{
		for (size_t i = 0; i < Components.size(); ++i)
		{
			Components[i]->Tick(dt);
			if (halt)
				break;
		}
	}
	// Cleared before OnTick, so that hook runs even after Halt. A halt raised inside OnTick lasts
	// through the following events and makes the next tick skip the components.
	halt = false;
	hookHalt = false;
	OnTick(dt);
	FinishEvent();
}

void Window::DoDraw()
{
	// The window's own drawing comes first and so lies beneath the components.
	OnDraw();
	for (size_t i = 0; i < Components.size(); ++i)
	{
		Component* c = Components[i];
		if (c->Visible)
			c->Draw(Position + c->Position);
	}
}

void Window::DoMouseMove(int x, int y, int dx, int dy)
{
	if (!Components.empty() && !halt)
	{
		for (int i = int(Components.size()) - 1; i >= 0 && i < int(Components.size()); --i)
		{
			Component* c = Components[i];
			if (!Reachable(c))
				continue;
			const int lx = x - Position.X - c->Position.X, ly = y - Position.Y - c->Position.Y;
			// The pointer's place before this move, which tells entering from leaving. With the
			// window at x 100, a component at 10 and the pointer moving by 5 to 112, lx is 2 and
			// px is -3: it has just entered, if y is inside too.
			const int px = lx - dx, py = ly - dy;
			// Measured before the calls: a handler that sets halt may have deleted c.
			const bool inside = InsideLocal(c, lx, ly), wasInside = InsideLocal(c, px, py);
			c->OnMouseMoved(lx, ly, dx, dy);
			if (inside)
			{
				if (!halt)
				{
					c->OnMouseMovedInside(lx, ly, dx, dy);
					if (!wasInside && !halt)
						c->OnMouseEnter(lx, ly);
				}
			}
			else if (!halt && wasInside)
				c->OnMouseLeave(lx, ly);
			if (halt)
				break;
		}
	}
	if (!hookHalt)
		OnMouseMove(x, y, dx, dy);
	FinishEvent();
}

void Window::DoMouseDown(int x, int y, unsigned button)
{
	const int wx = x - Position.X, wy = y - Position.Y;
	if (Components.empty() || halt)
		focusedComponent = nullptr;
	else
	{
		Component* hit = nullptr;
		for (int i = int(Components.size()) - 1; i >= 0; --i)
		{
			Component* c = Components[i];
			if (Reachable(c) && Contains(c, wx, wy))
			{
				hit = c;
				break;
			}
		}
		// Set before the click, so the click handler can still move the focus. A press on empty
		// space leaves nothing focused.
		focusedComponent = hit;
		if (hit)
			hit->OnMouseClick(wx - hit->Position.X, wy - hit->Position.Y, button);
	}
	// Tested again because the click may have removed components. This second pass reaches
	// reachable components wherever the pointer is, with window coordinates, unlike the local ones
	// OnMouseClick gets.
	if (!Components.empty() && !halt)
	{
		for (int i = int(Components.size()) - 1; i >= 0 && i < int(Components.size()); --i)
		{
			Component* c = Components[i];
			if (Reachable(c))
				c->OnMouseDown(wx, wy, button);
			if (halt)
				break;
		}
	}
	if (!hookHalt)
		OnMouseDown(x, y, button);
	// The right and bottom edge lines still count as inside.
	if (x < Position.X || y < Position.Y || x > Position.X + Size.X || y > Position.Y + Size.Y)
		OnTryExit(0);
	FinishEvent();
}

void Window::DoMouseUp(int x, int y, unsigned button)
{
	const int wx = x - Position.X, wy = y - Position.Y;
	if (!Components.empty() && !halt)
	{
		for (int i = int(Components.size()) - 1; i >= 0; --i)
		{
			Component* c = Components[i];
			if (Reachable(c) && Contains(c, wx, wy))
			{
				// Goes to whatever lies under the pointer at release, which need not be the
				// component that was pressed.
				c->OnMouseUnclick(wx - c->Position.X, wy - c->Position.Y, button);
				break;
			}
		}
		if (!Components.empty() && !halt)
		{
			for (int i = int(Components.size()) - 1; i >= 0 && i < int(Components.size()); --i)
			{
				Component* c = Components[i];
				if (Reachable(c))
					c->OnMouseUp(wx, wy, button);
				if (halt)
					break;
			}
		}
	}
	if (!hookHalt)
		OnMouseUp(x, y, button);
	FinishEvent();
}

void Window::DoMouseWheel(int x, int y, int d)
{
	const int wx = x - Position.X, wy = y - Position.Y;
	if (!Components.empty() && !halt)
	{
		// The component under the pointer, whatever its switches; a locked or
		// invisible one there hides those below it.
		for (int i = int(Components.size()) - 1; i >= 0; --i)
		{
			Component* c = Components[i];
			if (Contains(c, wx, wy))
			{
				if (Reachable(c))
					c->OnMouseWheelInside(wx - c->Position.X, wy - c->Position.Y, d);
				break;
			}
		}
		if (!Components.empty() && !halt)
		{
			for (int i = int(Components.size()) - 1; i >= 0 && i < int(Components.size()); --i)
			{
				Component* c = Components[i];
				// Local coordinates here too, so they can be negative or beyond the size for a
				// component away from the pointer.
				if (Reachable(c))
					c->OnMouseWheel(wx - c->Position.X, wy - c->Position.Y, d);
				if (halt)
					break;
			}
		}
	}
	if (!hookHalt)
		OnMouseWheel(x, y, d);
	FinishEvent();
}

void Window::DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	// halt is not consulted for keys; losing focus, being locked or being hidden is what silences
	// a component.
	if (focusedComponent && Reachable(focusedComponent))
		focusedComponent->OnKeyPress(key, character, shift, ctrl, alt);
	if (!hookHalt)
		OnKeyPress(key, character, shift, ctrl, alt);
	// Runs even when hookHalt is set. The window still exists here after SelfDestruct, because the
	// deletion waits for FinishEvent.
	if (key == 27)
		OnTryExit(1);
	else if (key == 13 || key == 271)
		OnTryOkay(0);
	FinishEvent();
}

void Window::DoKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (focusedComponent && Reachable(focusedComponent))
		focusedComponent->OnKeyRelease(key, character, shift, ctrl, alt);
	if (!hookHalt)
		OnKeyRelease(key, character, shift, ctrl, alt);
	FinishEvent();
}
}
