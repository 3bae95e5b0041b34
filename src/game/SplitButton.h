#pragma once

#include <string>

#include "ui/Button.h"

class SplitButton;

// What a split button's two parts do.
class SplitButtonAction
{
public:
	virtual void ActionCallbackLeft(SplitButton* button) {}
	virtual void ActionCallbackRight(SplitButton* button) {}
	virtual ~SplitButtonAction() = default;
};

// A button cut by a vertical line into two parts with their own tool tips and callbacks.
class SplitButton : public ui::Button
{
	bool rightDown = false;  // the last press was at or right of the split
	bool leftDown = false;   // the last press was left of the split
	bool showSplit = true;   // draw the line and use two tool tips
	int splitPosition;       // x of the split from the button's left edge
	std::string toolTip2;    // the right part's tool tip; the inherited one is the left part's
	SplitButtonAction* splitActionCallback = nullptr; // owned

	void ReportToolTip(int x, int y);

public:
	SplitButton(ui::Point position, ui::Point size, std::string buttonText, std::string toolTip,
		std::string toolTip2, int split);
	~SplitButton() override;

	void SetSplitActionCallback(SplitButtonAction* action); // owned; a previous one is deleted
	SplitButtonAction* GetSplitActionCallback() const { return splitActionCallback; }
	void SetShowSplit(bool show) { showSplit = show; }
	bool GetShowSplit() const { return showSplit; }
	void DoLeftAction();
	void DoRightAction();

	void Draw(const ui::Point& screenPos) override;
	void OnMouseMovedInside(int x, int y, int dx, int dy) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;
	void LayoutText() override;
};
