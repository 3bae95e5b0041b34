/*
 * Drives a ui::Button through the engine's mouse and key events and checks its callbacks, its
 * shortened text and its drawn pixels. The fixture puts one button in a shown window and gives it
 * a Counting action, whose counters and alive flag live in the fixture so that they can still be
 * read after the button has deleted the action.
 */
#include "UiFixture.h"

#include "ui/Actions.h"
#include "ui/Button.h"

namespace
{
// Reports through pointers because the button owns the action: the flag turned false by the
// destructor is the only way to see the deletion without touching freed memory.
struct Counting : ui::ButtonAction
{
	int* actions;
	int* enters;
	bool* alive;
	Counting(int* actions, int* enters, bool* alive) : actions(actions), enters(enters), alive(alive) { *alive = true; }
	~Counting() override { *alive = false; }
	void ActionCallback(ui::Button*) override { ++*actions; }
	void MouseEnterCallback(ui::Button*) override { ++*enters; }
};

struct UiButton : UiTest
{
	LogWindow* w = nullptr;
	ui::Button* b = nullptr;
	int actions = 0, enters = 0;
	bool alive = false;

	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
		// Covers x 10..69 and y 10..25, so the pointer position (20, 15) used below lies inside.
		b = new ui::Button(ui::Point(10, 10), ui::Point(60, 16), "Go", "tip");
		b->SetActionCallback(new Counting(&actions, &enters, &alive));
		w->AddComponent(b);
	}
	// Starts outside the button, so that the second move crosses its edge and counts as entering.
	void Enter() { engine.HandleMouseMove(5, 5), engine.HandleMouseMove(20, 15); }
	void Press() { engine.HandleMouseDown(20, 15, 1); }
	void Release(int x = 20) { engine.HandleMouseUp(x, 15, 1); }
};

TEST_F(UiButton, PressAndReleaseOnItRunsTheAction)
{
	Enter();
	EXPECT_EQ(enters, 1);
	Press();
	Release();
	EXPECT_EQ(actions, 1);
	Release(); // a release without a press runs nothing
	EXPECT_EQ(actions, 1);
	// Leaving with the button held cancels the press.
	Press();
	// Leaving drops the press for good: neither the release outside nor the one after coming back
	// may run the action.
	engine.HandleMouseMove(200, 15);
	Release(200);
	engine.HandleMouseMove(20, 15);
	Release();
	EXPECT_EQ(actions, 1);
	// Other mouse buttons do nothing.
	engine.HandleMouseDown(20, 15, 3);
	engine.HandleMouseUp(20, 15, 3);
	EXPECT_EQ(actions, 1);
}

TEST_F(UiButton, DisabledButtonRunsNoCallbacksButStillToggles)
{
	b->Enabled = false;
	b->SetTogglable(true);
	Enter();
	Press();
	Release();
	EXPECT_EQ(enters, 0);
	EXPECT_EQ(actions, 0);
	EXPECT_TRUE(b->GetToggleState());
	// Sent once with no okay button set and once with the disabled one in that role; neither may
	// run the action.
	engine.HandleKeyPress(13, 0, false, false, false);
	w->SetOkayButton(b);
	engine.HandleKeyPress(13, 0, false, false, false);
	EXPECT_EQ(actions, 0);
}

TEST_F(UiButton, ReplacingTheActionDeletesTheOldOne)
{
	bool secondAlive = false;
	int a2 = 0, e2 = 0;
	b->SetActionCallback(new Counting(&a2, &e2, &secondAlive));
	EXPECT_FALSE(alive);
	EXPECT_TRUE(secondAlive);
	// Removing the button from its window deletes it, and the action goes with it.
	w->RemoveComponent(0u);
	EXPECT_FALSE(secondAlive);
}

// Without an icon the text fits up to the full width, 20 for "Copy"; with one it needs 22 more, so
// 42 fits and 41 does not.
TEST_F(UiButton, LongTextIsCutWithAnEllipsis)
{
	struct Case
	{
		std::string text;
		int width;
		int icon;
		bool cut;
	};
	const int copyWidth = Graphics::TextWidth("Copy"); // 20
	const Case cases[] = {
		{"", 10, 0, false},
		{"Copy", copyWidth, 0, false},
		{"Copy", copyWidth - 1, 0, true},
		{"Copy", copyWidth + 22, 1, false},
		{"Copy", copyWidth + 21, 1, true},
	};
	for (const auto& c : cases)
	{
		ui::Button button(ui::Point(0, 0), ui::Point(c.width, 16), c.text);
		button.SetIcon(c.icon);
		const std::string& shown = button.GetDisplayText();
		if (c.cut)
		{
			const int limit = c.icon ? c.width - 38 : c.width - 22;
			// At width 19 the limit is 19 - 22 = -3, so the index is held at 0 before the cast to
			// size_t, where a negative value would become huge. GetText() keeps the full text in
			// every case.
			EXPECT_EQ(shown, c.text.substr(0, size_t(std::max(0, Graphics::CharIndexAtX(c.text, limit)))) + "...") << c.width;
		}
		else
			EXPECT_EQ(shown, c.text) << c.width;
		EXPECT_EQ(button.GetText(), c.text);
	}
}

TEST_F(UiButton, ColourSetFollowsState)
{
	b->Appearance.BackgroundInactive = ui::Colour(1, 2, 3);
	b->Appearance.BackgroundHover = ui::Colour(4, 5, 6);
	b->Appearance.BackgroundActive = ui::Colour(7, 8, 9);
	b->Appearance.BackgroundDisabled = ui::Colour(10, 11, 12);
	// Draws a fresh frame on each call, then reads a pixel inside the border, where only the
	// background shows.
	auto inside = [&] {
		engine.Draw();
		return Pixel(12, 12);
	};
	EXPECT_EQ(inside(), 0x010203u);
	Enter();
	EXPECT_EQ(inside(), 0x040506u);
	Press();
	EXPECT_EQ(inside(), 0x070809u);
	Release();
	b->SetTogglable(true);
	b->SetToggleState(true);
	engine.HandleMouseMove(300, 300);
	EXPECT_EQ(inside(), 0x070809u); // on: drawn held down wherever the pointer is
	EXPECT_EQ(actions, 1);
	// The button is still toggled on here, so this shows that the disabled colour wins over the
	// active one.
	b->Enabled = false;
	EXPECT_EQ(inside(), 0x0A0B0Cu);
}

TEST_F(UiButton, BorderWidthsOtherThanAllOnesDrawSideLines)
{
	// The zero is the top width. The sampled lines are the button's outermost pixels: 10 + 16 - 1
	// = 25 at the bottom and 10 + 60 - 1 = 69 at the right.
	b->Appearance.Border = ui::Border(0, 1, 1, 1);
	engine.Draw();
	EXPECT_EQ(Pixel(30, 10), 0u);        // no top line
	EXPECT_EQ(Pixel(30, 25), 0xC8C8C8u); // bottom
	EXPECT_EQ(Pixel(10, 18), 0xC8C8C8u); // left
	EXPECT_EQ(Pixel(69, 18), 0xC8C8C8u); // right
}
}
