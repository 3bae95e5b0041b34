#pragma once

#include "DialogFixture.h"
#include "client/Client.h"
#include "client/TempFolder.h"
#include "game/GameModel.h"
#include "game/Notification.h"
#include "simulation/Simulation.h"
#include "ui/Checkbox.h"
#include "ui/DropDown.h"
#include "ui/Label.h"

#include <memory>
#include <string>

// Counts the ends of a secondary screen.
struct ExitCount : ControllerCallback
{
	int* count;
	explicit ExitCount(int* count) : count(count) {}
	void ControllerExit() override { ++*count; }
};

// A working folder of its own for the Client the game model stores into.
struct ScratchFolder : TempFolder
{
	void TestBody() override {}
	void Enter() { SetUp(); }
	void Leave() { TearDown(); }
};

// Dialogs of the game screen over a real game model on the fixture's frame buffer.
struct GameDialogTest : DialogTest
{
	ScratchFolder folder;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameModel> model;
	Simulation* sim = nullptr;

	void SetUp() override
	{
		DialogTest::SetUp();
		folder.Enter();
		client = std::make_unique<Client>();
		model = std::make_unique<GameModel>(*client);
		sim = model->GetSimulation();
	}
	void TearDown() override
	{
		DialogTest::TearDown();
		model.reset();
		client.reset();
		folder.Leave();
	}

	// Types each character into the focused component, a frame apart as a user would.
	void Type(const std::string& text)
	{
		for (char c : text)
		{
			engine.HandleKeyPress(static_cast<unsigned char>(c), static_cast<unsigned char>(c), false, false, false);
			engine.Tick();
		}
	}
	void ClickAt(int x, int y, unsigned button = 1)
	{
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, button);
		engine.HandleMouseUp(x, y, button);
	}
	// A click in the middle of a component of the current window, with any mouse button.
	void ClickOn(const ui::Component* c, unsigned button = 1)
	{
		const ui::Point p = c->GetScreenPos() + ui::Point(c->Size.X / 2, c->Size.Y / 2);
		ClickAt(p.X, p.Y, button);
	}

	// The first component of the current window of type C whose text starts with prefix.
	template<typename C>
	C* Find(ui::Window* w, const std::string& prefix)
	{
		for (unsigned i = 0; i < w->GetComponentCount(); i++)
			if (auto* c = dynamic_cast<C*>(w->GetComponent(i)))
				if (Text(c).rfind(prefix, 0) == 0)
					return c;
		ADD_FAILURE() << "no component " << prefix;
		return nullptr;
	}
	static std::string Text(ui::Checkbox* c) { return c->GetText(); }
	static std::string Text(ui::Button* c) { return c->GetText(); }
	static std::string Text(ui::DropDown* c) { return c->GetOption().first; }
	static std::string Text(ui::Component*) { return ""; }

	// Pixels that are not black outside the window's frame (its outline and the cleared
	// margin) after drawing it on a black screen.
	int DrawnOutside(const ui::Window* w)
	{
		g.Clear();
		engine.Draw();
		int count = 0;
		for (int y = 0; y < Graphics::HEIGHT; y++)
			for (int x = 0; x < Graphics::WIDTH; x++)
			{
				const bool inside = x >= w->Position.X - 1 && x < w->Position.X + w->Size.X + 1 &&
					y >= w->Position.Y - 1 && y < w->Position.Y + w->Size.Y + 1;
				count += !inside && (Pixel(x, y) & 0xFFFFFF) != 0;
			}
		return count;
	}

	// Opens the drop-down with a click and picks the option with that text from its popup.
	void Choose(ui::DropDown* list, const std::string& option)
	{
		ClickOn(list);
		ui::Window* popup = engine.GetWindow();
		ASSERT_NE(dynamic_cast<ui::DropDownWindow*>(popup), nullptr);
		for (unsigned i = 0; i < popup->GetComponentCount(); i++)
			if (auto* b = dynamic_cast<ui::Button*>(popup->GetComponent(i)); b && b->GetText() == option)
			{
				ClickOn(b);
				return;
			}
		ADD_FAILURE() << "no option " << option;
	}
};
