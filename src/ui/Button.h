#pragma once

#include "ui/Component.h"

#include <string>

namespace ui
{
class ButtonAction;

// Push button: runs its action on a left press and release on it; optionally
// togglable, drawn held down while on.
class Button : public Component
{
public:
	bool Enabled = true; // a disabled button runs no action and reports no tooltip

protected:
	std::string toolTip;
	std::string displayText; // text cut to the width
	std::string text;
	bool pressed = false;     // left button went down here and was not released or taken out
	bool isMouseOver = false;
	bool togglable = false;
	bool toggleState = false;
	ButtonAction* actionCallback = nullptr; // owned

public:
	Button(Point position, Point size, std::string buttonText = "", std::string toolTip = "");
	~Button() override;

	void Draw(const Point& screenPos) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;
	virtual void LayoutText();
	virtual void DoAction();

	void SetText(std::string buttonText);
	std::string GetText() const { return text; }
	const std::string& GetDisplayText() const { return displayText; }
	void SetIcon(int icon);
	void SetTogglable(bool value);
	bool GetTogglable() const { return togglable; }
	bool GetToggleState() const { return toggleState; }
	void SetToggleState(bool state) { toggleState = state; }
	// Deletes the previous action.
	void SetActionCallback(ButtonAction* action);
	ButtonAction* GetActionCallback() const { return actionCallback; }

private:
	void Layout(); // the class's own layout, used by the constructor
};
}
