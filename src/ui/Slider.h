#pragma once

#include "ui/Colour.h"
#include "ui/Component.h"

#include <cstdint>

namespace ui
{
class SliderAction;

// Horizontal track with a handle picking an integer 0..steps; the value follows
// the pointer's x while a press on it is dragged.
class Slider : public Component
{
	int32_t steps;              // largest value
	int32_t value = 0;
	bool isMouseDown = false;   // a press on the slider is being dragged
	uint8_t* gradient = nullptr; // Size.X - 7 RGB triples, one per column; owned (free)
	SliderAction* actionCallback = nullptr; // not owned: the creator deletes it
	Colour leftColour = Colour(0, 0, 0, 0);
	Colour rightColour = Colour(0, 0, 0, 0);

public:
	Slider(Point position, Point size, int steps);
	~Slider() override;

	void Draw(const Point& screenPos) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;

	int GetValue() const { return value; }
	int GetSteps() const { return steps; }
	// Code changes run no callback.
	void SetValue(int v);
	void SetSteps(int n);
	void SetActionCallback(SliderAction* action) { actionCallback = action; }
	void SetColour(Colour left, Colour right);
	const uint8_t* GetGradient() const { return gradient; }

private:
	void ValueFromX(int x);
};
}
