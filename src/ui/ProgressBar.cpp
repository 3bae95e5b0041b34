/*
 * Two widgets that show work in progress: a bar with a status text and a turning ring of spokes.
 * Tick advances the numbers behind the animation, the block position or the rotation, and Draw
 * turns them into pixels on the shared Graphics. The caller supplies the bar's percentage through
 * the constructor or SetProgress, and -1 switches Draw to the sliding block.
 */
#include "ui/ProgressBar.h"

#include "graphics/Graphics.h"
#include "ui/Engine.h"
#include "ui/StyleColours.h"

#include <cmath>
#include <utility>

namespace ui
{
ProgressBar::ProgressBar(Point position, Point size, int startProgress, std::string statusText)
	: Component(position, size), progress(startProgress > 100 ? 100 : startProgress), status(std::move(statusText))
{
}

void ProgressBar::SetProgress(int value)
{
	// Values above 100 are capped; lower ones pass as they are, so -1 keeps its meaning.
	progress = value > 100 ? 100 : value;
}

void ProgressBar::SetStatus(std::string text)
{
	status = std::move(text);
}

void ProgressBar::Tick(float dt)
{
	// A step past 100 restarts at 0 and drops the excess: 99.5 plus 1 gives 0, not 0.5.
	if (intermediatePos + dt > 100.0f)
		intermediatePos = 0;
	else
		intermediatePos += dt;
}

void ProgressBar::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const int X = screenPos.X, Y = screenPos.Y, W = Size.X, H = Size.Y;
	g->DrawRect(X, Y, W, H, 255, 255, 255, 255);
	const Colour fill = StyleColours::WarningTitle;
	const float S = float(W - 4);
	if (progress == -1)
	{
		const float p = float(intermediatePos * S * 0.01);
		int width = 40, rest = 0;
		// With S = 100 and p = 70 the right end gets 31 pixels and the left the other 9.
		if (p + 39.0f > S)
		{
			// The block runs off the right end and comes back in at the left.
			width = int((S + 1.0f) - p);
			rest = 40 - width;
		}
		g->FillRect(int(float(X + 2) + p), Y + 2, width, H - 4, fill.Red, fill.Green, fill.Blue, 255);
		if (rest != 0)
			g->FillRect(X + 2, Y + 2, rest, H - 4, fill.Red, fill.Green, fill.Blue, 255);
	}
	else if (progress > 0)
	{
		float f = float(progress * 0.01); // 49 % fills 49 of 100 pixels
		if (progress > 100)
		{
			progress = 100;
			f = 1.0f;
		}
		float w = f * S;
		if (w < 0)
			w = 0;
		if (w > S)
			w = S;
		g->FillRect(X + 2, Y + 2, int(w), H - 4, fill.Red, fill.Green, fill.Blue, 255);
	}
	// From 50 on the fill reaches the middle of the bar, under the centred text, so black replaces
	// white.
	const int c = progress >= 50 ? 0 : 255;
	g->DrawText((W - Graphics::TextWidth(status)) / 2 + X, (H - 8) / 2 + Y, status, c, c, c, 255);
}

Spinner::Spinner(Point position, Point size) : Component(position, size)
{
}

void Spinner::Tick(float)
{
	if (++tickCount == 4)
	{
		tickCount = 0;
		// The spokes are 0.25 radians apart too, so a turn moves the greys on by one spoke.
		rotation += 0.25f;
	}
}

void Spinner::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const int half = Size.X / 2;
	const double cx = screenPos.X + half, cy = screenPos.Y + Size.Y / 2;
	const double inner = half, outer = half + 3;
	for (int i = 0; i < 24; ++i)
	{
		const float t = 0.25f * float(i);
		const int grey = int(42.5f * t);
		const double angle = double(t + rotation);
		g->DrawLine(int(std::sin(angle) * inner + cx), int(std::cos(angle) * inner + cy),
			int(std::sin(angle) * outer + cx), int(std::cos(angle) * outer + cy), grey, grey, grey, 255);
	}
}
}
