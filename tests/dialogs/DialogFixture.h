#pragma once

#include "ui/Button.h"
#include "ui/UiFixture.h"

#include <deque>
#include <functional>

// A stand-in for the shell's frame loop: each pass runs the next scripted step
// (a key, a click), then ticks and draws, until the break flag ends it.
struct ScriptedLoop
{
	static inline std::deque<std::function<void()>> steps;
	static inline int passes = 0;

	static void Run()
	{
		ui::Engine& engine = ui::Engine::Ref();
		while (engine.Running())
		{
			if (engine.Broken())
			{
				engine.UnBreak();
				return;
			}
			if (steps.empty())
			{
				ADD_FAILURE() << "the blocking dialog is still waiting";
				return;
			}
			auto step = steps.front();
			steps.pop_front();
			step();
			++passes;
			engine.Tick();
			engine.Draw();
		}
	}
};

struct DialogTest : UiTest
{
	void SetUp() override
	{
		UiTest::SetUp();
		ScriptedLoop::steps.clear();
		ScriptedLoop::passes = 0;
		engine.SetFrameLoop(ScriptedLoop::Run);
	}
	void TearDown() override
	{
		// Dialogs delete themselves; whatever is still shown goes here.
		while (ui::Window* w = engine.GetWindow())
		{
			engine.CloseWindow();
			if (!IsOwned(w))
				delete w;
		}
		UiTest::TearDown();
	}
	bool IsOwned(const ui::Window* w) const
	{
		for (const auto& o : owned)
			if (o.get() == w)
				return true;
		return false;
	}

	void Key(int key) { engine.HandleKeyPress(key, 0, false, false, false); }
	// A left click in the middle of a component of the current window.
	void Click(ui::Window* w, unsigned index)
	{
		const ui::Component* c = w->GetComponent(index);
		const int x = w->Position.X + c->Position.X + c->Size.X / 2, y = w->Position.Y + c->Position.Y + c->Size.Y / 2;
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
		engine.HandleMouseUp(x, y, 1);
	}
	// Answers a dialog the way the user would: "return", "enter", "escape", or a
	// click on its "cancel" or "okay" button (components cancelIndex, cancelIndex + 1).
	void Answer(ui::Window* w, const std::string& how, unsigned cancelIndex)
	{
		if (how == "return")
			Key(13);
		else if (how == "enter")
			Key(271);
		else if (how == "escape")
			Key(27);
		else
			Click(w, how == "cancel" ? cancelIndex : cancelIndex + 1);
	}
	static ui::Point Pos(ui::Window* w, unsigned index) { return w->GetComponent(index)->Position; }
	static ui::Point Size(ui::Window* w, unsigned index) { return w->GetComponent(index)->Size; }
	static std::string ButtonText(ui::Window* w, unsigned index)
	{
		return static_cast<ui::Button*>(w->GetComponent(index))->GetText();
	}
};

// Records what its dialog told it, and its own deletion (which the dialog does).
struct Outcome
{
	std::vector<std::string> calls;
	bool deleted = false;
};
