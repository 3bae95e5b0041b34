/*
 * Keeps a pile of windows in which only the top one is live. ShowWindow freezes the screen and
 * sets the current window aside, CloseWindow brings the last one back, and Tick, Draw and the
 * Handle calls go to whichever window is current. Covered windows and pointer positions are pushed
 * and popped in pairs, while the stack of pictures runs one behind because the newest picture
 * stays in lastBuffer.
 */
#include "ui/Engine.h"

#include "common/Clock.h"
#include "graphics/Graphics.h"
#include "ui/Window.h"

#include <cstdlib>
#include <cstring>

namespace ui
{
namespace
{
constexpr size_t ScreenPixels = size_t(Graphics::WIDTH) * Graphics::HEIGHT;
}

Engine::~Engine()
{
	delete currentWindow;
	while (!windows.empty())
	{
		delete windows.top();
		windows.pop();
	}
	std::free(lastBuffer);
	while (!prevBuffers.empty())
	{
		std::free(prevBuffers.top());
		prevBuffers.pop();
	}
}

void Engine::Begin(int w, int h)
{
	running = true;
	width = w;
	height = h;
}

void Engine::SetFps(float measured)
{
	fps = measured;
	// At a limit of 60 with 30 frames measured the step is 2; a limit of 2 or less gives a fixed
	// step of 1.
	dt = FpsLimit > 2 ? FpsLimit / measured : 1;
}

void Engine::ShowWindow(Window* window)
{
	fade = 0;
	// A coordinate of -1 asks for centring: a window 200 wide on a width of 600 gets X = 200.
	if (window->Position.X == -1)
		window->Position.X = (width - window->Size.X) / 2;
	if (window->Position.Y == -1)
		window->Position.Y = (height - window->Size.Y) / 2;
	if (currentWindow)
	{
		if (lastBuffer)
			prevBuffers.push(lastBuffer);
		// The copy has the frame buffer's size whatever width and height say, so
		// the darkening and the copy back never run past either picture.
		lastBuffer = static_cast<uint32_t*>(std::calloc(ScreenPixels, sizeof(uint32_t)));
		if (g && lastBuffer)
			std::memcpy(lastBuffer, g->vid, ScreenPixels * sizeof(uint32_t));
		windows.push(currentWindow);
		mousePositions.push({mouseX, mouseY});
		currentWindow->DoBlur();
	}
	currentWindow = window;
}

// The closed window is only dropped from the engine, not deleted, so whoever closes it still has
// to dispose of it.
int Engine::CloseWindow()
{
	if (windows.empty())
	{
		currentWindow = nullptr;
		return 1;
	}
	std::free(lastBuffer);
	lastBuffer = nullptr;
	if (!prevBuffers.empty())
	{
		lastBuffer = prevBuffers.top();
		prevBuffers.pop();
	}
	currentWindow = windows.top();
	windows.pop();
	if (currentWindow)
		currentWindow->DoFocus();

	// With the pointer at (10, 10) when the window was covered and at (50, 30) now, the window
	// gets one move of (40, 20).
	auto [sx, sy] = mousePositions.top();
	mousePositions.pop();
	if (currentWindow)
	{
		// Tell the uncovered window where the pointer went meanwhile.
		mouseXPrev = sx;
		mouseYPrev = sy;
		currentWindow->DoMouseMove(mouseX, mouseY, mouseX - sx, mouseY - sy);
		mouseXPrev = mouseX;
		mouseYPrev = mouseY;
	}
	return 0;
}

void Engine::Tick()
{
	if (currentWindow)
		currentWindow->DoTick(dt);
	lastTick = int32_t(fenmoss::Milliseconds());
	if (fade < 1)
	{
		if (lastBuffer && g)
		{
			// FillRect paints into whatever vid points at, so the saved picture stands in for the
			// screen during this call. Each pass adds a little more black, for about 20 ticks
			// after a window is shown.
			uint32_t* screen = g->vid;
			g->vid = lastBuffer;
			g->FillRect(0, 0, width, height, 0, 0, 0, 5);
			g->vid = screen;
		}
		fade += 0.05f;
	}
}

void Engine::Draw()
{
	if (!g)
		return;
	// Only the width is compared: a full-width window hides the picture even
	// when it is shorter than the screen.
	if (lastBuffer && (!currentWindow || currentWindow->Position.X != 0 || currentWindow->Size.X != width))
	{
		g->BeginDraw();
		g->Clear();
		std::memcpy(g->vid, lastBuffer, ScreenPixels * sizeof(uint32_t));
	}
	else
		g->Clear();
	if (currentWindow)
		currentWindow->DoDraw();
	g->FinishDraw();
	g->EndDraw();
}

void Engine::ExitCurrentWindow()
{
	if (currentWindow)
		currentWindow->DoExit();
}

void Engine::HandleKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (currentWindow)
		currentWindow->DoKeyPress(key, character, shift, ctrl, alt);
}

void Engine::HandleKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (currentWindow)
		currentWindow->DoKeyRelease(key, character, shift, ctrl, alt);
}

void Engine::HandleMouseMove(int x, int y)
{
	mouseX = x;
	mouseY = y;
	// The previous position is updated after the call, because the step is measured from it.
	if (currentWindow)
		currentWindow->DoMouseMove(x, y, x - mouseXPrev, y - mouseYPrev);
	mouseXPrev = x;
	mouseYPrev = y;
}

void Engine::HandleMouseDown(int x, int y, unsigned button)
{
	mouseButtons |= int32_t(button);
	if (currentWindow)
		currentWindow->DoMouseDown(x, y, button);
}

void Engine::HandleMouseUp(int x, int y, unsigned button)
{
	mouseButtons &= ~int32_t(button);
	if (currentWindow)
		currentWindow->DoMouseUp(x, y, button);
}

void Engine::HandleMouseWheel(int x, int y, int delta)
{
	if (currentWindow)
		currentWindow->DoMouseWheel(x, y, delta);
}
}
