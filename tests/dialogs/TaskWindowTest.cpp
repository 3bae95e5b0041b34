#include "DialogFixture.h"
#include "Polling.h"
#include "TaskTestUtil.h"

#include "dialogs/Activity.h"
#include "dialogs/ErrorMessage.h"
#include "dialogs/TaskWindow.h"
#include "ui/Label.h"

#include <chrono>
#include <thread>

namespace
{
struct TaskWindowTest : DialogTest
{
	ui::Window* under = nullptr;

	void SetUp() override
	{
		DialogTest::SetUp();
		under = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(under);
	}

	// Ticks the engine (which polls the task of the window on top) until done says so.
	template<typename F>
	void TickUntil(F done)
	{
		PollUntil(done, [&] { engine.Tick(); });
		ASSERT_TRUE(done());
	}

	// Pixels of the bar's top row, which the text never reaches, that carry the bar colour.
	int BarPixels(const TaskWindow* w, int from, int to)
	{
		int n = 0;
		const int y = w->Position.Y + w->Size.Y - 15;
		for (int x = w->Position.X + from; x < w->Position.X + to; ++x)
			n += Pixel(x, y) == 0xFFD820u;
		return n;
	}
	// Whether any pure white pixel lies in the bar's text rows.
	bool WhiteText(const TaskWindow* w)
	{
		for (int y = w->Position.Y + w->Size.Y - 13; y < w->Position.Y + w->Size.Y - 2; ++y)
			for (int x = w->Position.X + 2; x < w->Position.X + w->Size.X - 2; ++x)
				if (Pixel(x, y) == 0xFFFFFFu)
					return true;
		return false;
	}
};

TEST_F(TaskWindowTest, FreshWindowShowsTitleEmptyStatusAndZeroPercent)
{
	Gate finish;
	auto* task = new ScriptTask([&](ScriptTask&) {
		finish.Wait();
		return true;
	});
	auto* w = new TaskWindow("Saving", task);
	EXPECT_EQ(engine.GetWindow(), w);
	EXPECT_EQ(w->Size, ui::Point(240, 60));
	EXPECT_EQ(w->Position, ui::Point((629 - 240) / 2, (424 - 60) / 2));
	EXPECT_EQ(static_cast<ui::Label*>(w->GetComponent(0))->GetText(), "Saving");
	EXPECT_EQ(w->GetStatusLabel()->GetText(), "");
	EXPECT_EQ(w->GetProgressStatus(), "0%");
	engine.Draw();
	EXPECT_EQ(BarPixels(w, 2, 238), 0);
	EXPECT_TRUE(WhiteText(w));
	Key(27); // no buttons: keys and clicks do nothing
	engine.HandleMouseDown(1, 1, 1);
	EXPECT_EQ(engine.GetWindow(), w);
	finish.Open();
	TickUntil([&] { return engine.GetWindow() == under; }); // closed and deleted itself
}

TEST_F(TaskWindowTest, BarWidthAndTextFollowTheProgress)
{
	struct Case
	{
		int progress;
		float position;
		std::string text;
		int barFrom, barTo, bar; // bar pixels expected within [from, to) of the window
		bool whiteText;
		int stored;
	};
	const Case cases[] = {
		{50, 0, "50%", 2, 238, 118, false, 50},
		{49, 0, "49%", 2, 238, 115, true, 49},
		{150, 0, "150%", 2, 238, 236, false, 100},
		{-1, 90, "Please wait...", 214, 238, 24, true, -1}, // wraps: 24 at the right...
		{-1, 90, "Please wait...", 2, 18, 16, true, -1},    // ...and 16 at the left
		{-1, 10, "Please wait...", 2, 238, 40, true, -1},
		{-5, 0, "Please wait...", 2, 238, 0, true, -5},
	};
	for (const auto& c : cases)
	{
		const int progress = c.progress;
		auto* task = new ScriptTask([progress](ScriptTask& t) {
			t.Progress(progress);
			return true;
		});
		auto* w = new TaskWindow("Work", task, false);
		TickUntil([&] { return task->GetDone(); });
		EXPECT_EQ(w->GetProgressStatus(), c.text) << c.progress;
		w->SetIntermediatePos(c.position);
		engine.Draw();
		EXPECT_EQ(BarPixels(w, c.barFrom, c.barTo), c.bar) << c.progress << " at " << c.position;
		EXPECT_EQ(WhiteText(w), c.whiteText) << c.progress;
		EXPECT_EQ(w->GetProgress(), c.stored) << c.progress;
		engine.CloseWindow();
		delete w;
	}
}

TEST_F(TaskWindowTest, SlidingBlockCrossesInOneHundredTimeUnits)
{
	Gate finish;
	auto* task = new ScriptTask([&](ScriptTask& t) {
		t.Progress(-1);
		finish.Wait();
		return true;
	});
	auto* w = new TaskWindow("Work", task);
	engine.SetFps(60); // a time step of 1
	for (int i = 0; i < 100; ++i)
		engine.Tick();
	EXPECT_FLOAT_EQ(w->GetIntermediatePos(), 100);
	engine.Tick();
	EXPECT_FLOAT_EQ(w->GetIntermediatePos(), 0);
	finish.Open();
	TickUntil([&] { return engine.GetWindow() == under; });
}

TEST_F(TaskWindowTest, ErrorIsShownAndTheWindowClosesOnceUncovered)
{
	bool destroyed = false;
	auto* task = new ScriptTask([](ScriptTask& t) {
		t.Status("Uploading");
		t.Error("Server said no");
		return false;
	});
	task->destroyed = &destroyed;
	auto* w = new TaskWindow("Upload", task);
	task->Join(); // the error and the end arrive in one poll
	TickUntil([&] { return engine.GetWindow() != w; });
	auto* message = dynamic_cast<ErrorMessage*>(engine.GetWindow());
	ASSERT_NE(message, nullptr);
	EXPECT_EQ(static_cast<ui::Label*>(message->GetComponent(0))->GetText(), "Error");
	EXPECT_EQ(static_cast<ui::Label*>(message->GetComponent(1))->GetText(), "Server said no");
	EXPECT_EQ(w->GetStatusLabel()->GetText(), "Uploading");
	EXPECT_TRUE(task->GetDone()); // ended in the same poll, under the message
	EXPECT_FALSE(destroyed);
	Key(13);
	EXPECT_EQ(engine.GetWindow(), w);
	engine.Tick();
	EXPECT_EQ(engine.GetWindow(), under);
	EXPECT_TRUE(destroyed);
}

TEST_F(TaskWindowTest, WindowActivityShowsHidesAndExits)
{
	struct Probe : WindowActivity
	{
		bool* deleted;
		Probe(bool* deleted) : WindowActivity(ui::Point(-1, -1), ui::Point(100, 50)), deleted(deleted) {}
		~Probe() override { *deleted = true; }
	};
	bool deleted = false;
	auto* a = new Probe(&deleted);
	EXPECT_EQ(engine.GetWindow(), a);
	EXPECT_EQ(a->Position, ui::Point(264, 187));
	a->Show(); // already on top: not pushed twice
	a->Hide();
	EXPECT_EQ(engine.GetWindow(), under);
	a->Hide(); // not on top: nothing
	EXPECT_EQ(engine.GetWindow(), under);
	Activity* asActivity = a;
	asActivity->Show();
	EXPECT_EQ(engine.GetWindow(), a);
	asActivity->Exit();
	EXPECT_EQ(engine.GetWindow(), under);
	EXPECT_FALSE(deleted);
	a->DoTick(1); // deleted at the end of the tick
	EXPECT_TRUE(deleted);
}
}
