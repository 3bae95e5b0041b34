/*
 * Drives run_frame_loop on a fake clock, with no real time or input. The fixture points the loop's
 * services at FakeLoop's static functions, so a frame lasts the window's workMs plus the sleep the
 * loop asks for. A test queues events, calls Show and gives the window an onFrame script that ends
 * the loop, then reads the sleeps, the client ticks and the window's log. FakeLoop's state and the
 * engine outlive a single test, so SetUp has to reset both before a run.
 */
#pragma once

#include "app/Display.h"
#include "app/FrameLoop.h"
#include "graphics/Graphics.h"
#include "ui/Engine.h"
#include "ui/Window.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A scripted world for the frame loop: a clock that moves only when told, a
// sleep that records and advances it, an event queue and a client-tick log.
struct FakeLoop
{
	static inline uint32_t now = 0;
	static inline std::vector<uint32_t> sleeps;
	static inline std::deque<SDL_Event> events;
	static inline std::vector<uint32_t> clientTicks; // frame starts of the frames that ticked the client

	static uint32_t Ticks() { return now; }
	static void Delay(uint32_t ms)
	{
		sleeps.push_back(ms);
		now += ms;
	}
	static int Poll(SDL_Event* e)
	{
		if (events.empty())
			return 0;
		*e = events.front();
		events.pop_front();
		return 1;
	}
	// Logs the time the loop has stored in Shell() by the time of this call, not the clock.
	static void ClientTick() { clientTicks.push_back(Shell().lastClientTick); }
};

inline SDL_Event KeyEvent(uint8_t type, SDLKey key, uint16_t mod, uint16_t unicode = 0)
{
	SDL_Event e{};
	e.type = type;
	e.key.keysym.sym = key;
	e.key.keysym.mod = SDLMod(mod);
	e.key.keysym.unicode = unicode;
	return e;
}

// Takes window pixels before scaling: with an inverseScale of 0.5, (101, 51) reaches the window as
// (50, 25). SDL 1.2 reports the wheel as buttons too, so wheel events are also built here.
inline SDL_Event ButtonEvent(uint8_t type, uint8_t button, uint16_t x, uint16_t y)
{
	SDL_Event e{};
	e.type = type;
	e.button.button = button;
	e.button.x = x;
	e.button.y = y;
	return e;
}

inline SDL_Event MotionEvent(uint16_t x, uint16_t y)
{
	SDL_Event e{};
	e.type = SDL_MOUSEMOTION;
	e.motion.x = x;
	e.motion.y = y;
	return e;
}

inline SDL_Event QuitEvent()
{
	SDL_Event e{};
	e.type = SDL_QUIT;
	return e;
}

// A window that spends workMs of the fake clock per tick, runs an optional
// per-frame script and logs what reaches it.
struct ScriptedWindow : ui::Window
{
	uint32_t workMs = 5;
	int frames = 0;
	std::function<void(ScriptedWindow&)> onFrame;
	std::vector<std::string> log;

	ScriptedWindow() : ui::Window(ui::Point(0, 0), ui::Point(Graphics::WIDTH, Graphics::HEIGHT)) {}
	void OnTick(float) override
	{
		// The work is spent before the script runs, so onFrame sees the clock after it and counts
		// frames from 1.
		FakeLoop::now += workMs;
		++frames;
		if (onFrame)
			onFrame(*this);
	}
	void OnKeyPress(int key, uint16_t ch, bool shift, bool ctrl, bool alt) override
	{
		// The three digits are shift, ctrl and alt in that order: "key 97 65 111" is key 97,
		// character 65 with all three held.
		log.push_back("key " + std::to_string(key) + " " + std::to_string(ch) + " " + std::to_string(shift) +
		              std::to_string(ctrl) + std::to_string(alt));
	}
	void OnKeyRelease(int key, uint16_t, bool shift, bool ctrl, bool alt) override
	{
		log.push_back("release " + std::to_string(key) + " " + std::to_string(shift) + std::to_string(ctrl) + std::to_string(alt));
	}
	void OnMouseMove(int x, int y, int, int) override { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
	void OnMouseDown(int x, int y, unsigned b) override { log.push_back("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(b)); }
	void OnMouseUp(int x, int y, unsigned b) override { log.push_back("up " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(b)); }
	void OnMouseWheel(int x, int y, int d) override { log.push_back("wheel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(d)); }
};

struct LoopTest : testing::Test
{
	Graphics g;
	ui::Engine& engine = ui::Engine::Ref();
	std::vector<ScriptedWindow*> windows; // owned here, never left on the engine's stack

	void SetUp() override
	{
		FakeLoop::now = 1000;
		FakeLoop::sleeps.clear();
		FakeLoop::events.clear();
		FakeLoop::clientTicks.clear();
		LoopServices() = {FakeLoop::Ticks, FakeLoop::Delay, FakeLoop::Poll, FakeLoop::ClientTick};
		Shell() = ShellState();
		engine.g = &g;
		engine.FpsLimit = 60;
		engine.FastQuit = true;
		engine.Scale = 1;
		engine.Fullscreen = false;
		// A break left pending would end the next loop before its first frame.
		engine.UnBreak();
		engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		engine.SetFrameLoop(run_frame_loop);
	}

	void TearDown() override
	{
		// Windows leave the engine's stack before they are deleted, so it holds no pointer to a
		// dead one.
		while (engine.GetWindow())
			engine.CloseWindow();
		for (auto* w : windows)
			delete w;
		// Tests that loop over cases call TearDown themselves and gtest calls it once more;
		// without the clear that call would delete the same windows again.
		windows.clear();
		engine.g = nullptr;
		UseSdlLoopServices();
		LoopServices().clientTick = nullptr;
	}

	// Puts a new window on top. The pointer stays valid after the window is closed, until
	// TearDown, so a test can still read its log.
	ScriptedWindow* Show()
	{
		auto* w = new ScriptedWindow();
		windows.push_back(w);
		engine.ShowWindow(w);
		return w;
	}
};
