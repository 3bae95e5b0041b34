#include "ui/Slider.h"

#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Engine.h"

#include <cstdlib>

namespace ui
{
Slider::Slider(Point position, Point size, int stepCount) : Component(position, size), steps(stepCount)
{
}

Slider::~Slider()
{
	std::free(gradient);
}

void Slider::SetValue(int v)
{
	value = v < 0 ? 0 : (v > steps ? steps : v);
}

void Slider::SetSteps(int n)
{
	if (n < 0)
		n = 0;
	if (value > n)
		value = n;
	steps = n;
}

void Slider::SetColour(Colour left, Colour right)
{
	std::free(gradient);
	gradient = nullptr;
	leftColour = left;
	rightColour = right;
	const int entries = Size.X - 7;
	if (entries <= 0)
		return; // too narrow for a track
	uint32_t colours[2] = {uint32_t(left.Red) << 16 | uint32_t(left.Green) << 8 | left.Blue,
		uint32_t(right.Red) << 16 | uint32_t(right.Green) << 8 | right.Blue};
	float positions[2] = {0.0f, 1.0f};
	gradient = Graphics::GenerateGradient(colours, positions, 2, entries);
}

void Slider::ValueFromX(int x)
{
	const int W = Size.X;
	if (x < 3)
		x = 3;
	else if (x >= W - 2)
		x = W - 3;
	// A track of no width has only the value 0.
	int v = 0;
	if (W - 6 > 0)
	{
		// A script may set any step count; near INT_MAX the float product rounds
		// above it, and converting that would overflow.
		const float f = float(x - 3) / float(W - 6) * float(steps);
		v = f >= float(steps) ? steps : int(f);
	}
	if (v < 0)
		v = 0;
	if (v == value)
		return;
	value = v;
	if (actionCallback)
		actionCallback->ValueChangedCallback(this);
}

void Slider::OnMouseClick(int x, int y, unsigned button)
{
	isMouseDown = true;
	ValueFromX(x);
}

void Slider::OnMouseMoved(int x, int y, int dx, int dy)
{
	// Every move in the window reaches here, so the drag goes on outside the slider.
	if (isMouseDown)
		ValueFromX(x);
}

void Slider::OnMouseUp(int x, int y, unsigned button)
{
	isMouseDown = false;
}

void Slider::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const int sx = screenPos.X, sy = screenPos.Y, W = Size.X, H = Size.Y;
	if (gradient && H > 10 && W > 10)
	{
		for (int i = 3; i <= H - 8; ++i)
			for (int j = 3; j <= W - 8; ++j)
			{
				const uint8_t* c = gradient + 3 * (j - 3);
				g->BlendPixel(sx + j + 2, sy + i + 2, c[0], c[1], c[2], 255);
			}
	}
	g->DrawRect(sx + 3, sy + 3, W - 6, H - 6, 255, 255, 255, 255);
	// With no steps the value is 0 and the handle rests at the left end.
	int p = 3;
	if (steps > 0)
		p = int(float(W - 6) / float(steps) * float(value)) + 3;
	g->FillRect(sx + p - 2, sy + 1, 4, H - 2, 20, 20, 20, 255);
	g->DrawRect(sx + p - 2, sy + 1, 4, H - 2, 200, 200, 200, 255);
}
}
