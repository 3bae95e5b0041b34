#pragma once

#include "ui/Point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui
{
class Component;
class Button;

// A rectangle on the screen holding components. The engine hands the current
// window every event through the Do operations; each visits the components and
// then the window's own On hook, which screens override.
class Window
{
protected:
	Button* okayButton = nullptr;   // pressed by the default OnTryOkay; one of the components
	Button* cancelButton = nullptr; // pressed by the default OnTryExit
	std::vector<Component*> Components; // owned; later ones lie on top
	Component* focusedComponent = nullptr; // receives key events
	bool halt = false;     // no further component gets the current event
	bool destruct = false; // delete the window when the current event ends
	bool hookHalt = false; // skip the pointer and key hooks until the next tick

public:
	Point Position; // screen coordinates; -1 asks the engine to centre on that axis
	Point Size;

	Window(Point position, Point size);
	Window(const Window&) = delete;
	Window& operator=(const Window&) = delete;

	virtual ~Window();
	// Widgets report their tooltip here on pointer entry (position local to sender).
	virtual void ToolTip(Component* sender, Point position, std::string text) {}
	virtual void DoInitialized();
	virtual void DoExit();
	virtual void DoTick(float dt);
	virtual void DoDraw();
	virtual void DoFocus();
	virtual void DoBlur();
	virtual void DoMouseMove(int x, int y, int dx, int dy);
	virtual void DoMouseDown(int x, int y, unsigned button);
	virtual void DoMouseUp(int x, int y, unsigned button);
	virtual void DoMouseWheel(int x, int y, int d);
	virtual void DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void DoKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt);

	virtual void OnInitialized() {}
	virtual void OnExit() {}
	virtual void OnTick(float dt) {}
	virtual void OnDraw() {}
	virtual void OnFocus() {}
	virtual void OnBlur() {}
	// exitMethod: 0 a press outside the window, 1 Escape.
	virtual void OnTryExit(int exitMethod);
	virtual void OnTryOkay(int okayMethod);
	virtual void OnMouseMove(int x, int y, int dx, int dy) {}
	virtual void OnMouseDown(int x, int y, unsigned button) {}
	virtual void OnMouseUp(int x, int y, unsigned button) {}
	virtual void OnMouseWheel(int x, int y, int d) {}
	virtual void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) {}
	virtual void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) {}

	void AddComponent(Component* c);
	// Hands the component back without deleting it.
	void RemoveComponent(Component* c);
	// Deletes the component at index.
	void RemoveComponent(unsigned index);
	Component* GetComponent(unsigned index) const;
	unsigned GetComponentCount() const { return unsigned(Components.size()); }
	void FocusComponent(Component* c) { focusedComponent = c; }
	bool IsFocused(const Component* c) const { return c == focusedComponent; }
	void SetOkayButton(Button* button) { okayButton = button; }
	void SetCancelButton(Button* button) { cancelButton = button; }

	// Deleted at the end of the event now being handled; call after closing.
	void SelfDestruct();
	// The rest of this event skips the components and the hooks until the next tick.
	void Halt();
	void DeleteNow();

private:
	// Runs last in every dispatch that may end the window.
	void FinishEvent();
};
}
