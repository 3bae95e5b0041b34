#pragma once

#include <string>

#include "ui/Button.h"

// A tool tile of the toolbar: any mouse button clicks it, and it remembers which one by its
// slot colour (red left, blue right, green middle).
class ToolButton : public ui::Button
{
	int currentSelection = -1; // -1 none, 0 left, 1 right, 2 middle

public:
	ToolButton(ui::Point position, ui::Point size, std::string text, std::string toolTip = "");

	void Draw(const ui::Point& screenPos) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;

	int GetSelectionState() const { return currentSelection; }
	// Also sets the border to the slot's colour (black for any other value).
	void SetSelectionState(int state);
};
