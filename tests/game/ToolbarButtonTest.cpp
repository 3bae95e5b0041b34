/*
 * Checks the toolbar's buttons by sending mouse events through the engine and reading back
 * callbacks, tool tips, border colours and drawn pixels. The fixture shows one window that records
 * tips, and a test adds its button to that window so that the events reach it. Split buttons sort
 * a press or a move by its x inside the button.
 */
#include "ui/UiFixture.h"

#include "game/SplitButton.h"
#include "game/ToolButton.h"
#include "ui/Actions.h"

namespace
{
struct CountingAction : ui::ButtonAction
{
	std::vector<int>* selections;
	explicit CountingAction(std::vector<int>* s) : selections(s) {}
	void ActionCallback(ui::Button* sender) override
	{
		// The cast holds only because this action is given to ToolButtons alone. Reading the state
		// inside the callback also proves that it is set before the callback runs.
		selections->push_back(static_cast<ToolButton*>(sender)->GetSelectionState());
	}
};

struct Halves : SplitButtonAction
{
	std::vector<std::string>* log;
	explicit Halves(std::vector<std::string>* log) : log(log) {}
	void ActionCallbackLeft(SplitButton*) override { log->push_back("left"); }
	void ActionCallbackRight(SplitButton*) override { log->push_back("right"); }
};

struct TipWindow : LogWindow
{
	std::vector<std::string> tips;
	using LogWindow::LogWindow;
	void ToolTip(ui::Component*, ui::Point, std::string text) override { tips.push_back(text); }
};

// Packs a colour the way Pixel returns it, leaving alpha out.
uint32_t Rgb(ui::Colour c)
{
	return uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}
}

struct ToolbarButtons : UiTest
{
	TipWindow* w = nullptr;
	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<TipWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
	}
	void Click(int x, int y, unsigned button)
	{
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, button);
		engine.HandleMouseUp(x, y, button);
	}
};

TEST_F(ToolbarButtons, ToolButtonRemembersTheMouseButton)
{
	auto* b = new ToolButton(ui::Point(10, 10), ui::Point(30, 18), "DUST", "tip");
	std::vector<int> selections;
	b->SetActionCallback(new CountingAction(&selections));
	w->AddComponent(b);
	EXPECT_EQ(b->GetSelectionState(), -1);
	EXPECT_EQ(b->Appearance.BorderInactive, ui::Colour(0, 0, 0, 255));
	struct Case
	{
		unsigned button;
		int state;
		ui::Colour border;
	};
	// Mouse buttons 1, 2 and 3 give states 0, 2 and 1, so the last two change places; each state
	// has its own border colour.
	const Case cases[] = {
		{3, 1, ui::Colour(0, 0, 255, 255)},
		{2, 2, ui::Colour(0, 255, 0, 255)},
		{1, 0, ui::Colour(255, 0, 0, 255)},
	};
	for (const Case& c : cases)
	{
		Click(20, 15, c.button);
		EXPECT_EQ(b->GetSelectionState(), c.state);
		EXPECT_EQ(b->Appearance.BorderInactive, c.border);
	}
	EXPECT_EQ(selections, (std::vector<int>{1, 2, 0}));
	// A release without a press does nothing.
	engine.HandleMouseUp(20, 15, 1);
	EXPECT_EQ(selections.size(), 3u);
	b->SetSelectionState(7);
	EXPECT_EQ(b->Appearance.BorderInactive, ui::Colour(0, 0, 0, 255));
}

TEST_F(ToolbarButtons, ToolButtonTextAndBorderColours)
{
	struct Case
	{
		ui::Colour tile;
		uint32_t text;
	};
	// The sums fit 2 x red + 3 x green + blue, with black text from 544 up: 400 + 144 + 0 = 544 is
	// black, 400 + 141 + 2 = 543 is white.
	const Case cases[] = {
		{ui::Colour(255, 255, 255), 0x000000}, // 1530
		{ui::Colour(0, 0, 0), 0xFFFFFF},       // 0
		{ui::Colour(200, 48, 0), 0x000000},    // exactly 544
		{ui::Colour(200, 47, 2), 0xFFFFFF},    // 543
	};
	for (const Case& c : cases)
	{
		auto* b = new ToolButton(ui::Point(100, 100), ui::Point(30, 18), "W");
		b->Appearance.BackgroundInactive = c.tile;
		w->AddComponent(b);
		// Text from the last case would otherwise still be on the canvas and could satisfy the
		// search.
		g.Clear();
		b->Draw(ui::Point(100, 100));
		// Some pixel of the text box shows the text colour, none the other shade.
		bool found = false;
		// The button covers 30 by 18 pixels from (100, 100); the search stays 2 inside, so the
		// black border cannot count as text.
		for (int y = 102; y < 116; y++)
			for (int x = 102; x < 128; x++)
				found |= Pixel(x, y) == c.text;
		EXPECT_TRUE(found) << int(c.tile.Red) << "," << int(c.tile.Green) << "," << int(c.tile.Blue);
		EXPECT_EQ(Pixel(103, 103), Rgb(c.tile)); // background fill inset by 2
		EXPECT_EQ(Pixel(100, 100), 0u);          // unselected, not hovered: black border
		w->RemoveComponent(b);
		delete b;
	}
	// Hovered and unselected: the active (red) border; selected keeps its slot colour.
	auto* b = new ToolButton(ui::Point(100, 100), ui::Point(30, 18), "W");
	w->AddComponent(b);
	engine.Tick(); // removing components stopped the window's events until the next tick
	engine.HandleMouseMove(110, 105);
	b->Draw(ui::Point(100, 100));
	EXPECT_EQ(Pixel(100, 100), 0xFF0000u);
	b->SetSelectionState(1);
	b->Draw(ui::Point(100, 100));
	EXPECT_EQ(Pixel(100, 100), 0x0000FFu);
}

TEST_F(ToolbarButtons, SplitButtonReportsWhichHalfWasPressed)
{
	auto* b = new SplitButton(ui::Point(10, 10), ui::Point(100, 18), "Save", "left tip", "right tip", 20);
	std::vector<std::string> log;
	b->SetSplitActionCallback(new Halves(&log));
	w->AddComponent(b);
	// Clicks use window coordinates; the button starts at x 10, so window x 30 is 20 inside it,
	// which already belongs to the right half.
	Click(15, 15, 1);  // x 5: left
	Click(30, 15, 1);  // x 20 = the split: right
	Click(100, 15, 1); // right
	Click(15, 15, 3);  // other buttons press nothing
	EXPECT_EQ(log, (std::vector<std::string>{"left", "right", "right"}));
	b->Enabled = false;
	Click(15, 15, 1);
	Click(50, 15, 1);
	EXPECT_EQ(log.size(), 3u);
}

TEST_F(ToolbarButtons, SplitButtonToolTipsFollowTheHalf)
{
	auto* b = new SplitButton(ui::Point(10, 10), ui::Point(100, 18), "Save", "left tip", "right tip", 20);
	w->AddComponent(b);
	// Starting outside makes the next move an entry, which is why the left tip is reported twice:
	// once for entering and once for the move.
	engine.HandleMouseMove(0, 0);
	engine.HandleMouseMove(15, 15);
	engine.HandleMouseMove(50, 15);
	b->SetShowSplit(false); // without the split the whole button is the right part
	// This is x 2 inside the button, which would be the left half if the split were shown.
	engine.HandleMouseMove(12, 15);
	// Entering reports once, and so does every move inside.
	EXPECT_EQ(w->tips, (std::vector<std::string>{"left tip", "left tip", "right tip", "right tip"}));
}

TEST_F(ToolbarButtons, SplitButtonDrawsItsLineAndShiftsItsText)
{
	ui::Button plain(ui::Point(0, 0), ui::Point(100, 18), "Save");
	auto* b = new SplitButton(ui::Point(10, 10), ui::Point(100, 18), "Save", "", "", 20);
	w->AddComponent(b);
	EXPECT_EQ(b->GetTextPosition().X, plain.GetTextPosition().X + 3);
	g.Clear();
	b->Draw(ui::Point(10, 10));
	// The line stands at 10 + 20 = 30; its ends are checked at rows 11 and 26, one pixel inside
	// the button's rows 10 to 27.
	EXPECT_EQ(Pixel(30, 11), 0xB4B4B4u);
	EXPECT_EQ(Pixel(30, 26), 0xB4B4B4u);
	b->SetShowSplit(false);
	g.Clear();
	b->Draw(ui::Point(10, 10));
	EXPECT_NE(Pixel(30, 11), 0xB4B4B4u);
}
