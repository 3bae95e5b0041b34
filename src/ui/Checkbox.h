#pragma once

#include "ui/Component.h"

#include <string>

namespace ui
{
class CheckboxAction;

// On/off switch: a small box followed by a caption, or an icon in its place.
// Any mouse button toggles it and then tells the action.
class Checkbox : public Component
{
	std::string text;    // the caption, drawn at a fixed place
	std::string toolTip; // empty: none
	bool checked = false;
	bool isMouseOver = false;
	CheckboxAction* actionCallback = nullptr; // owned

public:
	Checkbox(Point position, Point size, std::string text = "", std::string toolTip = "");
	~Checkbox() override;

	void Draw(const Point& screenPos) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseUp(int x, int y, unsigned button) override {}
	void OnMouseClick(int x, int y, unsigned button) override;

	bool GetChecked() const { return checked; }
	// Runs no action.
	void SetChecked(bool value) { checked = value; }
	std::string GetText() const { return text; }
	void SetText(std::string caption) { text = std::move(caption); }
	void SetIcon(int icon);
	// Deletes the action held before.
	void SetActionCallback(CheckboxAction* action);
	CheckboxAction* GetActionCallback() const { return actionCallback; }
};
}
