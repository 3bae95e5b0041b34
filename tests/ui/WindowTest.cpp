/*
 * Checks how a window passes mouse and key input to its components and its own hooks, and how
 * removal, halting and self-destruction change that. Apart from the self-destruct test, each shows
 * a logging window at 100,100, sends screen coordinates to the engine and examines the results,
 * mainly through the log. Halting lasts until engine.Tick(), so the order of ticks and events
 * matters.
 */
#include "UiFixture.h"

#include "ui/Actions.h"
#include "ui/Button.h"

namespace
{
struct UiWindow : UiTest
{
	LogWindow* w = nullptr;
	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<LogWindow>(ui::Point(100, 100), ui::Point(200, 100));
		engine.ShowWindow(w);
	}
};

TEST_F(UiWindow, PressClicksOnlyTheTopmostButEveryoneHearsDown)
{
	w->Add("A", ui::Point(10, 10), ui::Point(50, 20));
	auto* b = w->Add("B", ui::Point(30, 10), ui::Point(50, 20));
	// Screen 140,115 is 40,15 in the window, inside both components. B was added last and is on
	// top, so it alone gets the click, at 10,5 from its own corner, while down reports window
	// coordinates to both.
	engine.HandleMouseDown(140, 115, 1);
	EXPECT_EQ(w->Only("A:"), std::vector<std::string>{"A:down 40,15"});
	EXPECT_EQ(w->Only("B:"), (std::vector<std::string>{"B:click 10,5", "B:down 40,15"}));
	EXPECT_EQ(w->Focused(), b);
	// Nothing hit: focus is cleared.
	engine.HandleMouseDown(105, 195, 1);
	EXPECT_EQ(w->Focused(), nullptr);
}

TEST_F(UiWindow, EdgeLinesOfTheWindowCountAsInside)
{
	struct Case
	{
		int x, y;
		bool outside;
	};
	// The window is 200 by 100 from 100,100, so x 300 and y 200 are its far edge lines and still
	// inside; one pixel further asks the window to exit.
	const Case cases[] = {{300, 150, false}, {301, 150, true}, {100, 200, false}, {100, 201, true}, {99, 150, true}};
	for (const auto& c : cases)
	{
		w->log.clear();
		engine.HandleMouseDown(c.x, c.y, 1);
		EXPECT_EQ(w->Has("W:tryexit 0,0"), c.outside) << c.x << "," << c.y;
	}
}

struct CountAction : ui::ButtonAction
{
	int* count;
	explicit CountAction(int* count) : count(count) {}
	void ActionCallback(ui::Button*) override { ++*count; }
};

TEST_F(UiWindow, EscapeAndReturnPressCancelAndOkay)
{
	int cancels = 0, okays = 0;
	auto* cancel = new ui::Button(ui::Point(0, 0), ui::Point(10, 10), "C");
	cancel->SetActionCallback(new CountAction(&cancels));
	auto* okay = new ui::Button(ui::Point(20, 0), ui::Point(10, 10), "O");
	okay->SetActionCallback(new CountAction(&okays));
	w->AddComponent(cancel);
	w->AddComponent(okay);
	auto* field = w->Add("T", ui::Point(50, 50), ui::Point(20, 20));

	// Adding a button doesn't tie it to a key; that takes SetCancelButton or SetOkayButton.
	engine.HandleKeyPress(27, 0, false, false, false);
	EXPECT_EQ(cancels, 0); // no cancel button set yet
	w->SetCancelButton(cancel);
	w->SetOkayButton(okay);
	engine.HandleKeyPress(27, 0, false, false, false);
	EXPECT_EQ(cancels, 1);

	w->FocusComponent(field);
	w->log.clear();
	engine.HandleKeyPress(13, 0, false, false, false);
	engine.HandleKeyPress(271, 0, false, false, false);
	EXPECT_EQ(okays, 2);
	// The focused component got the key before the okay handling.
	EXPECT_EQ(w->log.front(), "T:key 13,0");
	// A press outside is exit method 0, which the default ignores.
	engine.HandleMouseDown(0, 0, 1);
	EXPECT_EQ(cancels, 1);
}

struct Remover : LogComponent
{
	ui::Window* window;
	ui::Component* victim;
	Remover(std::vector<std::string>* log, ui::Window* window, ui::Component* victim)
		: LogComponent(log, "R", ui::Point(0, 0), ui::Point(50, 50)), window(window), victim(victim)
	{
	}
	void OnMouseDown(int x, int y, unsigned b) override
	{
		LogComponent::OnMouseDown(x, y, b);
		if (victim)
		{
			// Removing by pointer only detaches the component, so it is deleted here; clearing
			// victim keeps a later press from deleting it twice.
			window->RemoveComponent(victim);
			delete victim;
			victim = nullptr;
		}
	}
};

TEST_F(UiWindow, RemovalHaltsTheEventForComponentsBelowUntilTheNextTick)
{
	auto* below = w->Add("Below", ui::Point(0, 0), ui::Point(50, 50));
	auto* victim = w->Add("V", ui::Point(60, 0), ui::Point(10, 10));
	w->AddComponent(new Remover(&w->log, w, victim));
	// The event runs from the top component down: the Remover, added last, handles it and removes
	// V, so Below is not reached.
	engine.HandleMouseDown(110, 110, 1);
	EXPECT_TRUE(w->Has("R:down 10,10"));
	EXPECT_TRUE(w->Only("Below:").empty());
	EXPECT_TRUE(w->Has("W:down 110,110")); // the hook still runs
	EXPECT_EQ(w->GetComponentCount(), 2u);

	// Same frame: components are skipped and no focus is given.
	w->log.clear();
	engine.HandleMouseDown(110, 110, 1);
	EXPECT_TRUE(w->Only("R:").empty());
	EXPECT_EQ(w->Focused(), nullptr);
	EXPECT_TRUE(w->Has("W:down 110,110"));

	// The tick ends the halt but also writes log entries, so the log is cleared after it.
	engine.Tick();
	w->log.clear();
	engine.HandleMouseDown(110, 110, 1);
	EXPECT_TRUE(w->Has("R:click 10,10"));
	EXPECT_TRUE(w->Has("Below:down 10,10"));
	(void)below;
}

TEST_F(UiWindow, HaltAlsoSkipsTheHooksUntilTheNextTick)
{
	w->Add("A", ui::Point(0, 0), ui::Point(10, 10));
	// Halting by hand is stricter than the halt after a removal: the window's own down and key
	// hooks are skipped too.
	w->Halt();
	engine.HandleMouseDown(105, 105, 1);
	engine.HandleKeyPress(97, 'a', false, false, false);
	EXPECT_TRUE(w->Only("W:down").empty());
	EXPECT_TRUE(w->Only("W:key").empty());
	EXPECT_TRUE(w->Only("A:").empty());
	engine.Tick();
	EXPECT_TRUE(w->Has("W:tick 0,0")); // the tick hook always runs
	engine.HandleMouseDown(105, 105, 1);
	EXPECT_TRUE(w->Has("W:down 105,105"));
}

struct EndAction : ui::ButtonAction
{
	ui::Window* window;
	explicit EndAction(ui::Window* w) : window(w) {}
	void ActionCallback(ui::Button*) override
	{
		// The callback runs inside the dialog's event handling, so freeing the dialog at once
		// would destroy the button still executing. SelfDestruct puts the delete off until the
		// event is done.
		ui::Engine::Ref().CloseWindow();
		window->SelfDestruct();
	}
};

TEST_F(UiTest, SelfDestructFromAButtonDeletesTheWindowAfterTheEvent)
{
	bool deleted = false;
	// Created with new, not Make, because SelfDestruct deletes it and the fixture would delete it
	// again.
	auto* dialog = new LogWindow(ui::Point(0, 0), ui::Point(100, 100));
	dialog->deleted = &deleted;
	auto* b = new ui::Button(ui::Point(10, 10), ui::Point(40, 16), "End");
	b->SetActionCallback(new EndAction(dialog));
	dialog->AddComponent(b);
	engine.ShowWindow(dialog);
	engine.HandleMouseDown(20, 15, 1);
	EXPECT_FALSE(deleted);
	engine.HandleMouseUp(20, 15, 1);
	EXPECT_TRUE(deleted);
	EXPECT_EQ(engine.GetWindow(), nullptr);
}

TEST_F(UiWindow, InvisibleComponentOnTopShieldsTheWheelButNotTheClick)
{
	w->Add("Vis", ui::Point(0, 0), ui::Point(50, 50));
	w->Add("Inv", ui::Point(0, 0), ui::Point(50, 50))->Visible = false;
	engine.HandleMouseDown(110, 110, 1);
	EXPECT_TRUE(w->Has("Vis:click 10,10"));
	w->log.clear();
	// Vis hears the plain wheel event but no wheelinside, because the invisible component covers
	// it, though that one gets no event itself.
	engine.HandleMouseWheel(110, 110, 1);
	EXPECT_EQ(w->Only("Vis:"), std::vector<std::string>{"Vis:wheel 10,10"});
	EXPECT_TRUE(w->Only("Inv:").empty());
}

TEST_F(UiWindow, ComponentAddedUnderThePointerIsEnteredUnlessOnItsEdge)
{
	engine.HandleMouseMove(115, 115);
	w->Add("In", ui::Point(10, 10), ui::Point(20, 20));
	EXPECT_TRUE(w->Has("In:enter 5,5"));
	// 110,115 is 10,15 in the window, exactly on the left edge of a component at 10,10, which
	// doesn't count as entering it.
	engine.HandleMouseMove(110, 115);
	w->Add("Edge", ui::Point(10, 10), ui::Point(20, 20));
	EXPECT_TRUE(w->Only("Edge:").empty());
}

TEST_F(UiWindow, HoverGoesToTheTopmostUnlockedComponentEvenIfInvisible)
{
	w->Add("Low", ui::Point(0, 0), ui::Point(50, 50));
	w->Add("Inv", ui::Point(0, 0), ui::Point(50, 50))->Visible = false;
	w->Add("Locked", ui::Point(0, 0), ui::Point(50, 50))->Locked = true;
	engine.HandleMouseMove(120, 130);
	w->log.clear();
	// The log was cleared after the move, so the hover entry comes from the tick. The locked
	// component on top is passed over for the invisible one below it.
	engine.Tick();
	EXPECT_TRUE(w->Has("Inv:hover 20,30"));
	EXPECT_TRUE(w->Only("Low:hover").empty());
	EXPECT_TRUE(w->Only("Locked:hover").empty());
}

TEST_F(UiWindow, MovesReportEnterAndLeaveInLocalCoordinates)
{
	w->Add("A", ui::Point(10, 10), ui::Point(20, 20));
	engine.HandleMouseMove(105, 105);
	w->log.clear();
	engine.HandleMouseMove(115, 115);
	EXPECT_EQ(w->Only("A:"), (std::vector<std::string>{"A:moved 5,5", "A:inside 5,5", "A:enter 5,5"}));
	w->log.clear();
	// 140 is 30 from A's left edge at 110, beyond its width of 20. A still gets moved, but leave
	// takes the place of inside.
	engine.HandleMouseMove(140, 115);
	EXPECT_EQ(w->Only("A:"), (std::vector<std::string>{"A:moved 30,5", "A:leave 30,5"}));
	EXPECT_TRUE(w->Has("W:move 25,0"));
}

TEST_F(UiWindow, ComponentRemovedByPointerIsNotReAddedWithoutClearingItsWindow)
{
	auto* c = w->Add("A", ui::Point(0, 0), ui::Point(10, 10));
	w->RemoveComponent(c);
	EXPECT_EQ(w->GetComponentCount(), 0u);
	w->AddComponent(c);
	EXPECT_EQ(w->GetComponentCount(), 0u);
	// Removing by pointer leaves the parent window set, and while it is set AddComponent does
	// nothing here.
	c->SetParentWindow(nullptr);
	w->AddComponent(c);
	EXPECT_EQ(w->GetComponentCount(), 1u);
	// The u suffix picks the overload taking an index; a plain 0 could also mean a null pointer.
	w->RemoveComponent(0u); // deletes
	EXPECT_EQ(w->GetComponentCount(), 0u);
	w->RemoveComponent(5u); // out of range: nothing
}
}
