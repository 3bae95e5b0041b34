/*
 * Checks how the slider turns pointer positions into values, when it reports a change, and where
 * it draws its handle and gradient. Each test starts with one slider in a window at the origin and
 * feeds it mouse events or setter calls. The callback collects every reported value in order, so
 * both missing and repeated reports show. Changes made by the pointer are reported, while those
 * made through the setters are not.
 */
#include "UiFixture.h"

#include "ui/Actions.h"
#include "ui/Slider.h"

namespace
{
struct Changes : ui::SliderAction
{
	std::vector<int> values;
	// Reads the value back from the slider, which must already hold the new one when it calls.
	void ValueChangedCallback(ui::Slider* s) override { values.push_back(s->GetValue()); }
};

struct UiSlider : UiTest
{
	LogWindow* w = nullptr;
	ui::Slider* s = nullptr;
	Changes changes;

	// W 106 with 10 steps, at window (0, 0), so local x is screen x.
	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
		s = new ui::Slider(ui::Point(0, 0), ui::Point(106, 16), 10);
		s->SetActionCallback(&changes);
		w->AddComponent(s);
	}
	void TearDown() override
	{
		// The action is a member of the fixture, so it is unhooked before the window and the
		// slider are taken down.
		s->SetActionCallback(nullptr);
		UiTest::TearDown();
	}
};

TEST_F(UiSlider, PressMapsThePointerToAValue)
{
	struct Case
	{
		int x, value;
	};
	// (x - 3) / 100 * 10, x held to 3..103.
	const Case cases[] = {{53, 5}, {0, 0}, {3, 0}, {12, 0}, {13, 1}, {102, 9}, {103, 10}, {104, 10}, {105, 10}, {62, 5}};
	for (const auto& c : cases)
	{
		s->SetValue(c.value == 0 ? 1 : 0); // start elsewhere so the press changes it
		changes.values.clear();
		engine.HandleMouseDown(c.x, 8, 1);
		engine.HandleMouseUp(c.x, 8, 1);
		EXPECT_EQ(s->GetValue(), c.value) << c.x;
		EXPECT_EQ(changes.values, std::vector<int>{c.value}) << c.x;
	}
}

TEST_F(UiSlider, DragCallsOncePerChangeAndFollowsOutside)
{
	engine.HandleMouseDown(53, 8, 1);
	for (int x = 54; x <= 62; ++x) // all still value 5
		engine.HandleMouseMove(x, 8);
	engine.HandleMouseMove(63, 8);
	EXPECT_EQ(changes.values, (std::vector<int>{5, 6}));
	engine.HandleMouseMove(400, 300); // far right, off the slider
	// The value is already 10, so this move must not add a second report.
	engine.HandleMouseMove(500, 300);
	EXPECT_EQ(s->GetValue(), 10);
	EXPECT_EQ(changes.values, (std::vector<int>{5, 6, 10}));
	// A release anywhere ends the drag.
	engine.HandleMouseUp(500, 300, 3);
	engine.HandleMouseMove(10, 8);
	EXPECT_EQ(s->GetValue(), 10);
}

TEST_F(UiSlider, CodeChangesClampWithoutCallbacks)
{
	struct Case
	{
		int setValue, setSteps;
		int value, steps;
	};
	// Lowering the steps pulls the value down with them, so 7 becomes 4 with 4 steps. A negative
	// step count is held to 0.
	const Case cases[] = {{-5, 10, 0, 10}, {99, 10, 10, 10}, {7, 4, 4, 4}, {7, -3, 0, 0}};
	for (const auto& c : cases)
	{
		s->SetSteps(10);
		s->SetValue(c.setValue);
		s->SetSteps(c.setSteps);
		EXPECT_EQ(s->GetValue(), c.value) << c.setValue << " " << c.setSteps;
		EXPECT_EQ(s->GetSteps(), c.steps);
	}
	EXPECT_TRUE(changes.values.empty());
}

TEST_F(UiSlider, HugeStepCountsStayInRange)
{
	s->SetSteps(2147483647);
	engine.HandleMouseDown(105, 8, 1);
	// In single precision 2147483647 becomes 2147483648, which no longer fits an int, so the end
	// of the track has to give the exact maximum.
	EXPECT_EQ(s->GetValue(), 2147483647);
	engine.HandleMouseMove(3, 8);
	EXPECT_EQ(s->GetValue(), 0);
	engine.Draw();
}

TEST_F(UiSlider, HandleSitsAtTheValue)
{
	s->SetValue(5);
	engine.Draw();
	// p = 100 / 10 * 5 + 3 = 53: filled from 51 to 54 with its outline.
	EXPECT_EQ(Pixel(50, 8), 0u);
	EXPECT_EQ(Pixel(51, 8), 0xC8C8C8u);
	EXPECT_EQ(Pixel(52, 8), 0x141414u);
	EXPECT_EQ(Pixel(53, 8), 0x141414u);
	EXPECT_EQ(Pixel(54, 8), 0xC8C8C8u);
	EXPECT_EQ(Pixel(55, 8), 0u);
	EXPECT_EQ(Pixel(3, 3), 0xFFFFFFu); // track outline
	EXPECT_EQ(Pixel(102, 12), 0xFFFFFFu);
}

TEST_F(UiSlider, NoStepsOrNoTrackStaysAtZero)
{
	s->SetSteps(0);
	engine.HandleMouseDown(80, 8, 1);
	EXPECT_EQ(s->GetValue(), 0);
	engine.Draw(); // handle at the left end
	// With value 0 the handle centre is p = 3 and its fill covers p - 1 and p, just as 52 and 53
	// are filled for p = 53.
	EXPECT_EQ(Pixel(2, 8), 0x141414u);

	// The margins of 3 on each side use up all 6 pixels. With a track length of 0 the pointer
	// formula would divide by zero, so the value must stay 0 and no gradient is made.
	auto* tiny = new ui::Slider(ui::Point(200, 0), ui::Point(6, 16), 5);
	w->AddComponent(tiny);
	tiny->SetColour(ui::Colour(255, 0, 0), ui::Colour(0, 0, 255));
	EXPECT_EQ(tiny->GetGradient(), nullptr);
	engine.Tick();
	engine.HandleMouseDown(203, 8, 1);
	EXPECT_EQ(tiny->GetValue(), 0);
	engine.Draw();
}

TEST_F(UiSlider, GradientRunsFromLeftToRight)
{
	// Set before the colours, so that SetColour already sees the final size.
	s->Size = ui::Point(106, 20);
	s->SetColour(ui::Colour(255, 0, 0), ui::Colour(0, 0, 255));
	ASSERT_NE(s->GetGradient(), nullptr);
	engine.Draw();
	const uint32_t left = Pixel(5, 8), right = Pixel(100, 8);
	EXPECT_GT((left >> 16) & 0xFF, 200u);
	EXPECT_GT(right & 0xFF, 200u);
}
}
