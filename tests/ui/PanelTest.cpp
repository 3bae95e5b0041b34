/*
 * Tests a scroll panel inside a window: gliding, the scroll bar, clipping, and how events reach
 * its children. Wheel steps add speed, and Tick turns that speed into an offset, so position
 * checks follow a run of ticks. The offset shows up negated in ViewportPosition, which shifts the
 * children both for drawing and for hit tests. Children log into the window's log, so one place
 * shows what arrived and in which coordinates.
 */
#include "UiFixture.h"

#include "ui/Panel.h"

namespace
{
// Fills its rectangle in one colour, so the tests can see where it was drawn.
struct Swatch : LogComponent
{
	using LogComponent::LogComponent;
	void Draw(const ui::Point& p) override
	{
		// Keeps the "draw" entry in the log, which the tests look for besides the pixels.
		LogComponent::Draw(p);
		ui::Engine::Ref().g->FillRect(p.X, p.Y, Size.X, Size.Y, 255, 0, 0, 255);
	}
};

struct UiPanel : UiTest
{
	LogWindow* w = nullptr;
	ui::ScrollPanel* panel = nullptr;

	// A window at (50, 50) with a 100 x 200 scroll panel at (10, 10) in it,
	// so the panel's corner is at screen (60, 60).
	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<LogWindow>(ui::Point(50, 50), ui::Point(300, 300));
		engine.ShowWindow(w);
		panel = new ui::ScrollPanel(ui::Point(10, 10), ui::Point(100, 200));
		w->AddComponent(panel);
	}

	// The new child logs under the given name, and pos counts from the corner of the panel's
	// content, not from the window.
	LogComponent* Child(const std::string& name, ui::Point pos, ui::Point size)
	{
		auto* c = new Swatch(&w->log, name, pos, size);
		panel->AddChild(c);
		return c;
	}

	void Ticks(int n)
	{
		for (int i = 0; i < n; ++i)
			engine.Tick();
	}

	// One wheel step over the panel; +1 up, -1 down.
	void Wheel(int d) { engine.HandleMouseWheel(100, 100, d); }
};

TEST_F(UiPanel, OneWheelStepGlidesAboutSeventyFivePixels)
{
	panel->InnerSize = ui::Point(100, 1000);
	for (int i = 0; i < 10; ++i)
		Wheel(-1); // speed 20 downwards
	Ticks(200);
	// The furthest offset is content less panel height: 1000 - 200 = 800. Ten steps are more than
	// enough to reach it, so the glide is cut off there.
	EXPECT_FLOAT_EQ(panel->GetOffsetY(), 800);
	EXPECT_EQ(panel->ViewportPosition.Y, -800);
	EXPECT_EQ(panel->GetScrollLimit(), 1); // at the bottom

	panel->SetOffsetY(200);
	Ticks(1);
	Wheel(1);
	Ticks(68);
	EXPECT_NE(panel->GetScrollVelocity(), 0.0f); // still gliding after 68 ticks
	// Looks at ticks 68 and 70 only, which leaves open on which of the last two the glide ends.
	Ticks(1);
	Ticks(1);
	EXPECT_EQ(panel->GetScrollVelocity(), 0.0f);
	EXPECT_NEAR(panel->GetOffsetY(), 124.8f, 0.1f);
	// The step covered 200 - 124.8 = 75.2 pixels. The fraction is dropped, not rounded, so 124.8
	// becomes -124.
	EXPECT_EQ(panel->ViewportPosition.Y, -124);
	EXPECT_EQ(panel->GetScrollLimit(), 0);
}

TEST_F(UiPanel, StepUpAtTheTopStopsAtOnce)
{
	panel->InnerSize = ui::Point(100, 400);
	Ticks(1);
	Wheel(1);
	Ticks(1);
	EXPECT_EQ(panel->GetOffsetY(), 0.0f);
	EXPECT_EQ(panel->GetScrollVelocity(), 0.0f);
	EXPECT_EQ(panel->ViewportPosition.Y, 0);
	// The limit reads -1 at the top, 0 in between and 1 at the bottom.
	EXPECT_EQ(panel->GetScrollLimit(), -1);
}

TEST_F(UiPanel, ShortContentNeverScrollsAndHasNoBar)
{
	panel->InnerSize = ui::Point(100, 150);
	engine.HandleMouseMove(100, 100);
	Wheel(-1);
	// With the pointer over the panel, ten ticks would be enough for a bar to slide in fully, so
	// the dark pixel at the right edge means there is none.
	Ticks(10);
	EXPECT_EQ(panel->ViewportPosition.Y, 0);
	EXPECT_EQ(panel->GetScrollLimit(), 1);
	engine.Draw();
	EXPECT_EQ(Pixel(60 + 99, 100), 0u);
}

TEST_F(UiPanel, ScrollBarSlidesInAndOutOverSixTicks)
{
	panel->InnerSize = ui::Point(100, 400);
	engine.HandleMouseMove(100, 100);
	// One pixel per tick; the repeated last value shows that the width stops at 6, and at 0 on the
	// way out.
	const int in[] = {1, 2, 3, 4, 5, 6, 6};
	for (int want : in)
	{
		Ticks(1);
		EXPECT_EQ(panel->GetScrollBarWidth(), want);
	}
	engine.Draw();
	EXPECT_EQ(Pixel(60 + 99, 61), 0xFFFFFFu); // the thumb at the top
	EXPECT_EQ(Pixel(60 + 94, 61), 0xFFFFFFu);
	// A width of 6 fills the panel's columns 94 to 99, so 93 is the first one left dark.
	EXPECT_EQ(Pixel(60 + 93, 61), 0u);
	engine.HandleMouseMove(5, 5);
	const int out[] = {5, 4, 3, 2, 1, 0, 0};
	for (int want : out)
	{
		Ticks(1);
		EXPECT_EQ(panel->GetScrollBarWidth(), want);
	}
}

TEST_F(UiPanel, ChildBelowTheFoldAppearsAndTakesClicksOnceScrolled)
{
	panel->InnerSize = ui::Point(100, 400);
	auto* low = Child("Low", ui::Point(0, 300), ui::Point(100, 100));
	engine.Draw();
	// Drawn into the panel's picture, but cut at the panel's bottom edge...
	EXPECT_EQ(Pixel(70, 60 + 199), 0u);
	EXPECT_EQ(Pixel(70, 60 + 200), 0u); // ...and nothing spills below it

	for (int i = 0; i < 10; ++i)
		Wheel(-1);
	Ticks(200);
	// 400 - 200 = 200 is the full scroll range, which moves the child from y 300 to 100 within the
	// panel.
	ASSERT_EQ(panel->ViewportPosition.Y, -200);
	engine.Draw();
	EXPECT_TRUE(w->Has("Low:draw 0,100"));
	EXPECT_EQ(Pixel(70, 60 + 150), 0xFF0000u);
	EXPECT_EQ(Pixel(70, 60 + 99), 0u);

	engine.HandleMouseDown(70, 60 + 150, 1);
	// Clicks arrive relative to the child: x is 70 - 60 = 10, y is 210 - 60 - 100 = 50.
	EXPECT_TRUE(w->Has("Low:click 10,50"));
	EXPECT_EQ(w->Focused(), low);
	EXPECT_TRUE(low->IsFocused());
}

TEST_F(UiPanel, ClickOutsideEveryChildFocusesThePanel)
{
	Child("A", ui::Point(0, 0), ui::Point(20, 20));
	// Panel point (50, 50) is beyond A's 20 x 20 area, so the panel takes the focus itself.
	engine.HandleMouseDown(60 + 50, 60 + 50, 1);
	EXPECT_EQ(w->Focused(), panel);
	EXPECT_TRUE(w->Only("A:click").empty());
}

TEST_F(UiPanel, InvisibleChildIsNotDrawnButHearsForwardedEvents)
{
	auto* hidden = Child("H", ui::Point(0, 0), ui::Point(50, 50));
	hidden->Visible = false;
	engine.Draw();
	EXPECT_EQ(Pixel(65, 65), 0u);
	engine.HandleMouseMove(65, 65);
	engine.HandleMouseDown(65, 65, 1);
	engine.HandleMouseWheel(65, 65, 1);
	// "down" carries window coordinates, 65 - 50 = 15, while the others are relative to the child,
	// 65 - 60 = 5.
	for (const char* e : {"H:moved 5,5", "H:down 15,15", "H:wheel 5,5", "H:wheelinside 5,5", "H:click 5,5"})
		EXPECT_TRUE(w->Has(e)) << e;
}

TEST_F(UiPanel, LeavingThePanelInOneMoveSkipsTheChildsLeave)
{
	Child("A", ui::Point(0, 0), ui::Point(50, 50));
	engine.HandleMouseMove(65, 65);
	EXPECT_TRUE(w->Has("A:enter 5,5"));
	engine.HandleMouseMove(5, 5); // out of the panel at once
	EXPECT_TRUE(w->Only("A:leave").empty());
	engine.HandleMouseMove(65, 65);
	// Unlike the jump to (5, 5), this move stays in the panel, so the child hears of it, at 130 -
	// 60 = 70.
	engine.HandleMouseMove(60 + 70, 65); // out of the child, still in the panel
	EXPECT_TRUE(w->Has("A:leave 70,5"));
}

TEST_F(UiPanel, RemoveChildByPointerKeepsItAndByIndexMayDelete)
{
	auto* a = Child("A", ui::Point(0, 0), ui::Point(5, 5));
	Child("B", ui::Point(0, 0), ui::Point(5, 5));
	panel->RemoveChild(a);
	EXPECT_EQ(panel->GetChildCount(), 1u);
	// Removal by pointer hands the child back to the caller, who has to delete it.
	delete a;
	// B has moved up to index 0 after A left; true asks the panel to delete it as well.
	panel->RemoveChild(0u, true);
	EXPECT_EQ(panel->GetChildCount(), 0u);
	panel->RemoveChild(3u, true); // out of range: nothing
}
}
