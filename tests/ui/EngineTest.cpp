/*
 * Exercises the engine's window stack, input routing, backdrop and timing on a 629 x 424 screen.
 * ShowWindow puts a window on top and keeps a copy of the screen as it was; CloseWindow takes the
 * top one off and wakes the window below. The log windows write each event they get as text, so
 * the tests can tell who was reached and with which coordinates. Logs are cleared just before the
 * step under test, because showing and covering windows write entries too.
 */
#include "UiFixture.h"

namespace
{
TEST_F(UiTest, ShowWindowCentresOnRequestedAxes)
{
	struct Case
	{
		ui::Point pos, size, want;
	};
	const Case cases[] = {
		{{-1, -1}, {200, 100}, {214, 162}},
		{{-1, 7}, {700, 100}, {-35, 7}},
		{{3, -1}, {10, 425}, {3, 0}}, // (424 - 425) / 2 truncates to 0
	};
	for (const auto& c : cases)
	{
		auto* w = Make<ui::Window>(c.pos, c.size);
		engine.ShowWindow(w);
		EXPECT_EQ(w->Position, c.want);
	}
}

TEST_F(UiTest, WindowStackRestoresInOrderAndFreesScreenCopies)
{
	auto* a = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
	auto* b = Make<LogWindow>(ui::Point(10, 10), ui::Point(100, 100));
	auto* c = Make<LogWindow>(ui::Point(20, 20), ui::Point(100, 100));
	engine.ShowWindow(a);
	EXPECT_EQ(engine.GetSavedScreen(), nullptr); // nothing under the first window
	engine.ShowWindow(b);
	const uint32_t* copyUnderB = engine.GetSavedScreen();
	ASSERT_NE(copyUnderB, nullptr);
	engine.ShowWindow(c);
	EXPECT_NE(engine.GetSavedScreen(), copyUnderB);
	EXPECT_TRUE(a->Has("W:blur 0,0"));
	EXPECT_TRUE(b->Has("W:blur 0,0"));

	// Returns 0 while a window remains underneath and 1 once the stack is empty.
	EXPECT_EQ(engine.CloseWindow(), 0);
	EXPECT_EQ(engine.GetWindow(), b);
	// Same address as before: the copy made when b was shown was kept while c covered it, not made
	// anew.
	EXPECT_EQ(engine.GetSavedScreen(), copyUnderB);
	EXPECT_TRUE(b->Has("W:focus 0,0"));
	EXPECT_EQ(engine.CloseWindow(), 0);
	EXPECT_EQ(engine.GetWindow(), a);
	EXPECT_EQ(engine.GetSavedScreen(), nullptr);
	EXPECT_EQ(engine.CloseWindow(), 1);
	EXPECT_EQ(engine.GetWindow(), nullptr);
	EXPECT_EQ(engine.CloseWindow(), 1); // nothing shown is not an error
	// Focus is reported to a window that gets uncovered. c was shown and closed on top, so it has
	// no such entry.
	EXPECT_TRUE(c->Only("W:focus").empty());
}

TEST_F(UiTest, OnlyTheTopWindowTicksDrawsAndGetsInput)
{
	auto* a = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
	auto* b = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
	// Both windows and their components cover the same area, so a's silence comes from its place
	// in the stack and not from where the pointer is.
	a->Add("CA", ui::Point(0, 0), ui::Point(629, 424));
	b->Add("CB", ui::Point(0, 0), ui::Point(629, 424));
	engine.ShowWindow(a);
	engine.ShowWindow(b);
	// Being covered by b has already logged a blur here.
	a->log.clear();
	engine.Tick();
	engine.Draw();
	engine.HandleMouseMove(5, 5);
	engine.HandleMouseDown(5, 5, 1);
	engine.HandleMouseUp(5, 5, 1);
	engine.HandleMouseWheel(5, 5, -1);
	engine.HandleKeyPress(97, 'a', false, false, false);
	engine.HandleKeyRelease(97, 'a', false, false, false);
	EXPECT_TRUE(a->log.empty());
	for (const char* e : {"W:tick 0,0", "W:draw 0,0", "CB:tick", "CB:draw 0,0", "CB:click 5,5", "CB:unclick 5,5", "CB:wheelinside 5,5", "CB:key 97,0", "W:key 97,0"})
		EXPECT_TRUE(b->Has(e)) << e;
}

TEST_F(UiTest, FrozenPictureDarkensOverTwentyTicks)
{
	auto* game = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
	auto* dialog = Make<ui::Window>(ui::Point(100, 100), ui::Point(50, 50));
	engine.ShowWindow(game);
	// Has to come before the dialog is shown, since that is when the screen is copied. Grey 200 is
	// 0xC8 in each channel.
	g.FillRect(0, 0, Graphics::WIDTH, Graphics::HEIGHT, 200, 200, 200, 255);
	engine.ShowWindow(dialog);
	engine.Draw();
	uint32_t last = Pixel(10, 10);
	EXPECT_EQ(last, 0xC8C8C8u); // the picture from before the dialog
	// Each of the first 20 ticks must darken the pixel; the 21st must leave it as it was. (10, 10)
	// lies outside the dialog, so it shows the backdrop.
	for (int tick = 1; tick <= 21; ++tick)
	{
		engine.Tick();
		engine.Draw();
		const uint32_t now = Pixel(10, 10);
		if (tick <= 20)
			EXPECT_LT(now & 0xFF, last & 0xFF) << "tick " << tick;
		else
			EXPECT_EQ(now, last) << "tick " << tick;
		last = now;
	}
}

TEST_F(UiTest, FullWidthWindowHidesThePictureEvenWhenShorter)
{
	auto* game = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
	auto* banner = Make<ui::Window>(ui::Point(0, 100), ui::Point(629, 50));
	engine.ShowWindow(game);
	g.FillRect(0, 0, Graphics::WIDTH, Graphics::HEIGHT, 200, 200, 200, 255);
	engine.ShowWindow(banner);
	engine.Draw();
	// The banner covers rows 100 to 149, so row 10 would still show grey 200 if the saved picture
	// were drawn.
	EXPECT_EQ(Pixel(10, 10), 0u);
}

TEST_F(UiTest, SetFpsDerivesTheTimeStep)
{
	struct Case
	{
		float limit, measured, dt;
	};
	// The step is limit / measured: 60 / 30 = 2, so slow frames take larger steps. Limits of 2 and
	// 1 give 1 instead; 2 / 30 would be about 0.07.
	const Case cases[] = {{60, 30, 2.0f}, {60, 60, 1.0f}, {60, 120, 0.5f}, {2, 30, 1.0f}, {1, 500, 1.0f}};
	for (const auto& c : cases)
	{
		engine.FpsLimit = c.limit;
		engine.SetFps(c.measured);
		EXPECT_FLOAT_EQ(engine.GetDt(), c.dt) << c.limit << " " << c.measured;
		EXPECT_FLOAT_EQ(engine.GetFps(), c.measured);
	}
}

TEST_F(UiTest, MouseButtonsAreOredAsNumbers)
{
	engine.HandleMouseDown(0, 0, 3);
	engine.HandleMouseDown(0, 0, 2);
	// 3 | 2 is 3, so the second press changes nothing, and releasing 3 leaves 0 although 2 was not
	// released.
	EXPECT_EQ(engine.GetMouseButton(), 3);
	engine.HandleMouseUp(0, 0, 3);
	EXPECT_EQ(engine.GetMouseButton(), 0);
	// No window: the pointer is still recorded.
	engine.HandleMouseMove(42, 17);
	EXPECT_EQ(engine.GetMouseX(), 42);
	EXPECT_EQ(engine.GetMouseY(), 17);
}

TEST_F(UiTest, UncoveredWindowLearnsWhereThePointerWent)
{
	auto* a = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
	auto* b = Make<LogWindow>(ui::Point(300, 300), ui::Point(50, 50));
	a->Add("Btn", ui::Point(100, 100), ui::Point(20, 20));
	engine.ShowWindow(a);
	engine.HandleMouseMove(10, 10);
	engine.ShowWindow(b);
	engine.HandleMouseMove(60, 80);
	engine.HandleMouseMove(110, 110);
	a->log.clear();
	engine.CloseWindow();
	// a last saw the pointer at (10, 10) and it is now at (110, 110), so closing b delivers both
	// hidden moves as one of (100, 100). The button at (100, 100) is entered at its local (10,
	// 10).
	EXPECT_TRUE(a->Has("W:move 100,100"));
	EXPECT_TRUE(a->Has("Btn:enter 10,10"));
	// Later moves measure from the restored position.
	engine.HandleMouseMove(111, 110);
	EXPECT_TRUE(a->Has("W:move 1,0"));
}

TEST_F(UiTest, BeginExitBreak)
{
	engine.Begin(629, 424);
	EXPECT_TRUE(engine.Running());
	EXPECT_EQ(engine.GetWidth(), 629);
	engine.Break();
	EXPECT_TRUE(engine.Broken());
	engine.UnBreak();
	EXPECT_FALSE(engine.Broken());
	engine.Exit();
	EXPECT_FALSE(engine.Running());
}
}
