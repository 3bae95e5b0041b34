/*
 * Drives the shared ui::Engine with made-up input and records what reaches a window and its
 * components as text, so tests can compare events, their order and their coordinates. The fixture
 * points the engine at its own frame buffer; a test then shows a window and calls the engine's
 * Handle functions or Tick. A logging window owns one list of strings and the components it
 * creates append to it, which keeps hooks and component events in a single sequence.
 */
#pragma once

#include "graphics/Graphics.h"
#include "ui/Component.h"
#include "ui/Engine.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A frame buffer handed to the engine, and windows the fixture owns, so the
// engine's stack is emptied before any of them is destroyed.
struct UiTest : testing::Test
{
	Graphics g;
	ui::Engine& engine = ui::Engine::Ref();
	std::vector<std::unique_ptr<ui::Window>> owned;

	void SetUp() override
	{
		engine.g = &g;
		engine.FpsLimit = 60;
		engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		// The engine outlives a single test, so the pointer position and pressed buttons could
		// carry over; ~0u has every button bit set and releases them all.
		engine.HandleMouseMove(0, 0);
		engine.HandleMouseUp(0, 0, ~0u);
	}

	void TearDown() override
	{
		// gtest calls TearDown before the fixture's members are destroyed, so the windows in owned
		// still exist while they are closed here.
		while (engine.GetWindow())
			engine.CloseWindow();
		engine.HandleMouseMove(0, 0);
		engine.g = nullptr;
	}

	// The fixture keeps ownership, and the returned pointer is valid until the test ends. A window
	// that deletes itself must be created with new instead, or it would be deleted twice.
	template<typename W, typename... A>
	W* Make(A&&... args)
	{
		auto w = std::make_unique<W>(std::forward<A>(args)...);
		W* raw = w.get();
		owned.push_back(std::move(w));
		return raw;
	}

	uint32_t Pixel(int x, int y) const { return g.vid[y * Graphics::WIDTH + x]; }
};

// Writes every event it gets into a shared log, as "name:event x,y".
struct LogComponent : ui::Component
{
	std::vector<std::string>* log;
	std::string name;

	LogComponent(std::vector<std::string>* log, std::string name, ui::Point pos, ui::Point size)
		: Component(pos, size), log(log), name(std::move(name))
	{
	}

	// A press at 40,15 on a component named A is stored as "A:down 40,15". Keys and menu actions
	// pass their code as x with y 0, as in "A:key 13,0".
	void Add(const char* what, int x, int y) { log->push_back(name + ":" + what + " " + std::to_string(x) + "," + std::to_string(y)); }
	void Add(const char* what) { log->push_back(name + ":" + what); }

	void Tick(float) override { Add("tick"); }
	void Draw(const ui::Point& p) override { Add("draw", p.X, p.Y); }
	void OnMouseHover(int x, int y) override { Add("hover", x, y); }
	void OnMouseMoved(int x, int y, int, int) override { Add("moved", x, y); }
	void OnMouseMovedInside(int x, int y, int, int) override { Add("inside", x, y); }
	void OnMouseEnter(int x, int y) override { Add("enter", x, y); }
	void OnMouseLeave(int x, int y) override { Add("leave", x, y); }
	void OnMouseDown(int x, int y, unsigned) override { Add("down", x, y); }
	void OnMouseUp(int x, int y, unsigned) override { Add("up", x, y); }
	void OnMouseClick(int x, int y, unsigned) override { Add("click", x, y); }
	void OnMouseUnclick(int x, int y, unsigned) override { Add("unclick", x, y); }
	void OnMouseWheel(int x, int y, int) override { Add("wheel", x, y); }
	void OnMouseWheelInside(int x, int y, int) override { Add("wheelinside", x, y); }
	void OnKeyPress(int key, uint16_t, bool, bool, bool) override { Add("key", key, 0); }
	void OnContextMenuAction(int id) override { Add("menu", id, 0); }
};

// Logs its hooks into the same kind of log.
struct LogWindow : ui::Window
{
	std::vector<std::string> log;
	// Optional flag of the caller, which must outlive the window.
	bool* deleted = nullptr;

	LogWindow(ui::Point pos, ui::Point size) : Window(pos, size) {}
	~LogWindow() override
	{
		if (deleted)
			*deleted = true;
	}

	LogComponent* Add(const std::string& name, ui::Point pos, ui::Point size)
	{
		auto* c = new LogComponent(&log, name, pos, size);
		AddComponent(c);
		return c;
	}
	void Hook(const char* what, int x = 0, int y = 0) { log.push_back(std::string("W:") + what + " " + std::to_string(x) + "," + std::to_string(y)); }

	void OnTick(float) override { Hook("tick"); }
	void OnDraw() override { Hook("draw"); }
	void OnFocus() override { Hook("focus"); }
	void OnBlur() override { Hook("blur"); }
	// Passes the request on to Window after logging it, so the default handling still takes place.
	void OnTryExit(int method) override
	{
		Hook("tryexit", method);
		Window::OnTryExit(method);
	}
	void OnTryOkay(int method) override
	{
		Hook("tryokay", method);
		Window::OnTryOkay(method);
	}
	// Logs the movement, not the position: going from 115,115 to 140,115 gives "W:move 25,0".
	void OnMouseMove(int x, int y, int dx, int dy) override { Hook("move", dx, dy); }
	void OnMouseDown(int x, int y, unsigned) override { Hook("down", x, y); }
	void OnMouseUp(int x, int y, unsigned) override { Hook("up", x, y); }
	void OnMouseWheel(int x, int y, int) override { Hook("wheel", x, y); }
	void OnKeyPress(int key, uint16_t, bool, bool, bool) override { Hook("key", key); }

	ui::Component* Focused() const { return focusedComponent; }
	bool Has(const std::string& entry) const
	{
		for (const auto& e : log)
			if (e == entry)
				return true;
		return false;
	}
	// Entries that start with prefix, in order.
	std::vector<std::string> Only(const std::string& prefix) const
	{
		// rfind with position 0 tests just the start of an entry. A colon in the prefix, as in
		// "A:", keeps out a name such as AB.
		std::vector<std::string> out;
		for (const auto& e : log)
			if (e.rfind(prefix, 0) == 0)
				out.push_back(e);
		return out;
	}
};
