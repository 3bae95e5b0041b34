/*
 * Checks what ui::Component gives its subclasses: text and icon placement, screen positions, and
 * ticking and drawing inside windows and panels. Layout is a bare subclass used for the geometry;
 * the logging components write their events to the window's log, from which the tests read which
 * calls took place.
 */
#include "UiFixture.h"

#include "ui/Panel.h"

namespace
{
struct Layout : ui::Component
{
	using Component::Component;
};

struct TextPositionCase
{
	const char* what;
	int width;
	int vAlign, hAlign, icon;
	ui::Point text, iconAt;
};

// "Test" measures 20 pixels as a line (TextSize), one line high (10).
TEST(UiComponent, TextPositionFollowsAlignmentAndIcon)
{
	// The expected x follows from the free space, width - 20 - 7. At width 100 this is 73, so
	// centred text starts at 4 + 73 / 2 = 40 and right-aligned text at 4 + 73 = 77. With an icon,
	// the centred text moves 9 to the right and the icon goes 15 to its left. Alignments outside
	// 0..2 give a position of zero.
	const TextPositionCase cases[] = {
		{"centred", 100, 1, 1, 0, {40, 4}, {0, 0}},
		{"centred with icon", 100, 1, 1, 3, {49, 4}, {34, 3}},
		// Negative free space truncates toward zero: 4 + (-17) / 2 = -4.
		{"wider than the component", 10, 1, 1, 0, {-4, 4}, {0, 0}},
		{"left, top", 100, 0, 0, 0, {4, 3}, {0, 0}},
		{"right, bottom", 100, 2, 2, 0, {77, 8}, {0, 0}},
		{"unknown alignments", 100, 7, -1, 0, {0, 0}, {0, 0}},
	};
	for (const auto& c : cases)
	{
		Layout l(ui::Point(0, 0), ui::Point(c.width, 16));
		l.Appearance.VerticalAlign = c.vAlign;
		l.Appearance.HorizontalAlign = c.hAlign;
		l.Appearance.icon = c.icon;
		l.TextPosition("Test");
		EXPECT_EQ(l.GetTextPosition(), c.text) << c.what;
		EXPECT_EQ(l.GetIconPosition(), c.iconAt) << c.what;
		EXPECT_EQ(l.GetTextSize(), ui::Point(20, 10)) << c.what;
	}
}

// The window is never shown, so positions follow from the parent links alone and do not need the
// engine.
TEST_F(UiTest, ScreenPositionAddsWindowAndImmediatePanel)
{
	auto* lone = new Layout(ui::Point(5, 6), ui::Point(1, 1));
	EXPECT_EQ(lone->GetScreenPos(), ui::Point(5, 6));
	EXPECT_FALSE(lone->IsFocused());
	// Never added to a window or panel, so the test still owns it and has to delete it.
	delete lone;

	auto* w = Make<ui::Window>(ui::Point(100, 50), ui::Point(300, 300));
	auto* inWindow = new Layout(ui::Point(10, 20), ui::Point(5, 5));
	w->AddComponent(inWindow);
	EXPECT_EQ(inWindow->GetScreenPos(), ui::Point(110, 70));

	auto* panel = new ui::Panel(ui::Point(30, 40), ui::Point(100, 100));
	w->AddComponent(panel);
	// The scroll offset counts towards a child's screen position: y is 50 + 40 + 3 - 15 = 78.
	panel->ViewportPosition = ui::Point(0, -15);
	auto* child = new Layout(ui::Point(2, 3), ui::Point(5, 5));
	panel->AddChild(child);
	EXPECT_EQ(child->GetParent(), panel);
	EXPECT_EQ(child->GetParentWindow(), w);
	EXPECT_EQ(child->GetScreenPos(), ui::Point(100 + 2 + 30, 50 + 3 + 40 - 15));

	// Focus is held by the window and reaches a component nested in a panel too; at most one of
	// the two can have it.
	w->FocusComponent(child);
	EXPECT_TRUE(child->IsFocused());
	EXPECT_FALSE(inWindow->IsFocused());
}

// Visible only governs drawing and Locked stops neither call, so hiding a component does not pause
// its per-frame work.
TEST_F(UiTest, LockedAndInvisibleComponentsStillTick)
{
	auto* w = Make<LogWindow>(ui::Point(0, 0), ui::Point(100, 100));
	w->Add("L", ui::Point(0, 0), ui::Point(10, 10))->Locked = true;
	w->Add("I", ui::Point(20, 0), ui::Point(10, 10))->Visible = false;
	engine.ShowWindow(w);
	engine.Tick();
	engine.Draw();
	EXPECT_TRUE(w->Has("L:tick"));
	EXPECT_TRUE(w->Has("I:tick"));
	EXPECT_TRUE(w->Has("L:draw 0,0")); // locked ones are drawn
	EXPECT_TRUE(w->Only("I:draw").empty());
}
}

namespace
{
TEST_F(UiTest, AddChildMovesAComponentOutOfItsWindowIntoThePanel)
{
	auto* w = Make<LogWindow>(ui::Point(0, 0), ui::Point(200, 200));
	auto* panel = new ui::Panel(ui::Point(0, 0), ui::Point(100, 100));
	w->AddComponent(panel);
	auto* c = w->Add("C", ui::Point(0, 0), ui::Point(10, 10));
	ASSERT_EQ(w->GetComponentCount(), 2u);
	// The component leaves the window's list as it enters the panel's, so it belongs to just one
	// of them, while its parent window stays the same.
	panel->AddChild(c);
	EXPECT_EQ(w->GetComponentCount(), 1u);
	EXPECT_EQ(panel->GetChildCount(), 1u);
	EXPECT_EQ(c->GetParentWindow(), w);
	EXPECT_EQ(c->GetParent(), panel);
}

// A tick that removes a component stops the other ticks of that frame.
TEST_F(UiTest, TickThatHaltsStopsTheRestOfTheTicks)
{
	// Logs its tick before halting, so the log proves that it ran and that the halt came from it.
	struct Halter : LogComponent
	{
		ui::Window* window;
		Halter(std::vector<std::string>* log, ui::Window* w) : LogComponent(log, "H", ui::Point(0, 0), ui::Point(1, 1)), window(w) {}
		void Tick(float dt) override
		{
			LogComponent::Tick(dt);
			window->Halt();
		}
	};
	auto* w = Make<LogWindow>(ui::Point(0, 0), ui::Point(200, 200));
	engine.ShowWindow(w);
	// Has to be added before "After": the halt can only hold back components whose turn comes
	// later.
	w->AddComponent(new Halter(&w->log, w));
	w->Add("After", ui::Point(50, 50), ui::Point(1, 1));
	engine.Tick();
	EXPECT_TRUE(w->Has("H:tick"));
	EXPECT_FALSE(w->Has("After:tick"));
	// The halt covers only the components; the window's own tick is still logged.
	EXPECT_TRUE(w->Has("W:tick 0,0"));
}
}
