#pragma once

#include "common/Singleton.h"

#include <cstdint>
#include <stack>
#include <utility>

class Graphics;

namespace ui
{
class Window;

// Runs the user interface: the current window and the stack of windows under
// it, each covered window with a picture of the screen from when it was covered.
// Only the current window is ticked, drawn and given input. The shell's frame
// loop feeds it events and calls Tick and Draw once per frame.
class Engine : public Singleton<Engine>
{
	friend class Singleton<Engine>;
	Engine() = default;

public:
	// The shell's frame loop, which lives above the toolkit.
	using FrameLoop = void (*)();

	float FpsLimit = 60;     // frame-rate limit of the frame loop
	Graphics* g = nullptr;   // frame buffer, set by the program entry; not owned
	int32_t Scale = 1;       // display scale, 1 or 2
	bool Fullscreen = false;

private:
	float dt = 0;  // time step for the current window; 1.0 at the frame-rate limit
	float fps = 0; // last measured frame rate
	// Picture of the screen taken when the current window was shown over another;
	// always the frame buffer's size.
	uint32_t* lastBuffer = nullptr;
	std::stack<uint32_t*> prevBuffers;                 // older pictures, owned
	std::stack<Window*> windows;                       // covered windows, not owned
	std::stack<std::pair<int32_t, int32_t>> mousePositions; // pointer when each was covered
	Window* currentWindow = nullptr;
	float fade = 0; // darkening of lastBuffer: 0 on show, +0.05 per tick below 1
	bool running = false;
	bool breakLoop = false;

public:
	bool FastQuit = true; // a platform quit ends the program at once

private:
	int32_t lastTick = 0;     // clock reading at the last Tick
	int32_t mouseButtons = 0; // button numbers ORed in (not one bit per button)
	int32_t mouseX = 0, mouseY = 0;
	int32_t mouseXPrev = 0, mouseYPrev = 0;
	int32_t width = 0, height = 0;
	int32_t maxWidth = 0, maxHeight = 0;
	FrameLoop frameLoop = nullptr;

public:
	~Engine() override;

	static Engine& Ref() { return Instance(); }

	void ShowWindow(Window* window);
	// 1 when no window was under the closed one (no current window then), else 0.
	int CloseWindow();
	void Tick();
	void Draw();
	void Begin(int w, int h);
	void Exit() { running = false; }
	void Break() { breakLoop = true; }
	void UnBreak() { breakLoop = false; }
	void SetFps(float measured);
	void SetMaxSize(int w, int h) { maxWidth = w; maxHeight = h; }
	void SetSize(int w, int h) { width = w; height = h; }
	void ExitCurrentWindow();

	void HandleKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt);
	void HandleKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt);
	void HandleMouseMove(int x, int y);
	void HandleMouseDown(int x, int y, unsigned button);
	void HandleMouseUp(int x, int y, unsigned button);
	void HandleMouseWheel(int x, int y, int delta);

	Window* GetWindow() const { return currentWindow; }
	int GetWidth() const { return width; }
	int GetHeight() const { return height; }
	int GetMaxWidth() const { return maxWidth; }
	int GetMaxHeight() const { return maxHeight; }
	int GetMouseX() const { return mouseX; }
	int GetMouseY() const { return mouseY; }
	int GetMouseButton() const { return mouseButtons; }
	float GetFps() const { return fps; }
	float GetDt() const { return dt; }
	int GetScale() const { return Scale; }
	void SetScale(int scale) { Scale = scale; }
	bool GetFullscreen() const { return Fullscreen; }
	void SetFullscreen(bool fullscreen) { Fullscreen = fullscreen; }
	bool GetFastQuit() const { return FastQuit; }
	void SetFastQuit(bool fastQuit) { FastQuit = fastQuit; }
	bool Running() const { return running; }
	bool Broken() const { return breakLoop; }
	int32_t GetLastTick() const { return lastTick; }
	// Blocking dialogs run the loop nested and leave it through Break; without
	// one set, nothing runs.
	void SetFrameLoop(FrameLoop loop) { frameLoop = loop; }
	void RunFrameLoop()
	{
		if (frameLoop)
			frameLoop();
	}
	void SetLastTick(int32_t tick) { lastTick = tick; }
	// The frozen picture under the current window, or null.
	const uint32_t* GetSavedScreen() const { return lastBuffer; }
};
}
