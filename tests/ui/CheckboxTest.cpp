/*
 * Drives a ui::Checkbox with engine mouse events and checks its toggling, tooltip, action
 * ownership and drawing. The fixture places it at (100, 100) in a window that records tooltips,
 * and its action appends the state it sees to a vector kept in the fixture, so both the number and
 * the order of calls can be compared.
 */
#include "UiFixture.h"

#include "ui/Actions.h"
#include "ui/Checkbox.h"

namespace
{
struct RecordingCheck : ui::CheckboxAction
{
	std::vector<bool>* seen;
	bool* alive;
	RecordingCheck(std::vector<bool>* seen, bool* alive) : seen(seen), alive(alive) { *alive = true; }
	~RecordingCheck() override { *alive = false; }
	// Asks the sender during the callback, so the recorded value is right only if the box changes
	// its state before it runs the action.
	void ActionCallback(ui::Checkbox* sender) override { seen->push_back(sender->GetChecked()); }
};

struct TipWindow : LogWindow
{
	std::vector<std::string> tips;
	TipWindow() : LogWindow(ui::Point(0, 0), ui::Point(629, 424)) {}
	void ToolTip(ui::Component*, ui::Point p, std::string text) override
	{
		// Text and position go into one string, so a single comparison checks both.
		tips.push_back(text + "@" + std::to_string(p.X) + "," + std::to_string(p.Y));
	}
};

struct UiCheckbox : UiTest
{
	TipWindow* w = nullptr;
	ui::Checkbox* c = nullptr;
	std::vector<bool> seen;
	bool alive = false;

	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<TipWindow>();
		engine.ShowWindow(w);
		c = new ui::Checkbox(ui::Point(100, 100), ui::Point(80, 16), "Caption", "tip");
		c->SetActionCallback(new RecordingCheck(&seen, &alive));
		w->AddComponent(c);
	}
	void Click(unsigned button)
	{
		engine.HandleMouseDown(105, 105, button);
		engine.HandleMouseUp(105, 105, button);
	}
	void Frame()
	{
		// Cleared first, because a pixel left from an earlier frame would hide that a mark or
		// caption is no longer drawn.
		g.Clear();
		engine.Draw();
	}
};

TEST_F(UiCheckbox, EveryButtonTogglesAndTheActionSeesTheNewState)
{
	// Three clicks starting from unchecked give true, false, true, and so leave the box checked.
	for (unsigned button : {1u, 3u, 2u})
		Click(button);
	EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
	EXPECT_TRUE(c->GetChecked());
}

TEST_F(UiCheckbox, SetCheckedRunsNoAction)
{
	c->SetChecked(true);
	c->SetChecked(false);
	EXPECT_TRUE(seen.empty());
}

TEST_F(UiCheckbox, TooltipIsReportedOnlyWhenSet)
{
	engine.HandleMouseMove(103, 104);
	ASSERT_EQ(w->tips.size(), 1u);
	// The position is relative to the checkbox: (103, 104) less its corner (100, 100).
	EXPECT_EQ(w->tips[0], "tip@3,4");
	// Moves off first, so that the count below can grow only through the second checkbox, whose
	// tooltip is empty.
	engine.HandleMouseMove(300, 300);
	auto* quiet = new ui::Checkbox(ui::Point(200, 200), ui::Point(80, 16), "Quiet", "");
	w->AddComponent(quiet);
	engine.HandleMouseMove(205, 205);
	EXPECT_EQ(w->tips.size(), 1u);
}

TEST_F(UiCheckbox, ReplacingTheActionDeletesTheOldOne)
{
	bool secondAlive = false;
	std::vector<bool> other;
	c->SetActionCallback(new RecordingCheck(&other, &secondAlive));
	EXPECT_FALSE(alive);
	EXPECT_TRUE(secondAlive);
	// Removing the checkbox deletes it together with the action it holds.
	w->RemoveComponent(0u);
	EXPECT_FALSE(secondAlive);
}

TEST_F(UiCheckbox, DrawsBoxMarkAndCaptionBrighterUnderThePointer)
{
	// Box outline at (102,102), inner mark at (105..110).
	Frame();
	const uint32_t dimOutline = Pixel(102, 102);
	EXPECT_NE(dimOutline, 0u);
	EXPECT_EQ(Pixel(107, 107), 0u); // unchecked: no mark
	c->SetChecked(true);
	Frame();
	// The mask drops the top byte, so only the colour channels are compared.
	EXPECT_EQ(Pixel(107, 107) & 0xFFFFFF, 0xFFFFFFu);
	engine.HandleMouseMove(103, 103);
	Frame();
	// The outline is dim without the pointer and full white under it; the dim value was saved from
	// the first frame.
	EXPECT_EQ(Pixel(102, 102) & 0xFFFFFF, 0xFFFFFFu);
	EXPECT_NE(Pixel(102, 102) & 0xFFFFFF, dimOutline & 0xFFFFFF);
	// Unchecked but hovered: the half-bright mark.
	c->SetChecked(false);
	Frame();
	// One channel is enough to show a level strictly between no mark and the full one.
	const uint32_t half = Pixel(107, 107) & 0xFF;
	EXPECT_GT(half, 0u);
	EXPECT_LT(half, 255u);
}

TEST_F(UiCheckbox, IconReplacesTheCaption)
{
	// Counts lit pixels in the caption's area. The first count must be above zero, or an empty
	// area later would prove nothing.
	auto captionPixels = [&] {
		int n = 0;
		for (int y = 104; y < 114; ++y)
			for (int x = 118; x < 160; ++x)
				n += (Pixel(x, y) & 0xFFFFFF) != 0;
		return n;
	};
	Frame();
	const int withCaption = captionPixels();
	EXPECT_GT(withCaption, 0);
	c->SetIcon(1);
	EXPECT_EQ(c->GetIconPosition(), ui::Point(16, 3));
	Frame();
	// The icon sits at (116,103); nothing of the caption is drawn past it.
	int beyondIcon = 0;
	// Starts at x = 140 to leave room for the icon itself, whose pixels would otherwise be counted
	// as caption.
	for (int y = 104; y < 114; ++y)
		for (int x = 140; x < 180; ++x)
			beyondIcon += (Pixel(x, y) & 0xFFFFFF) != 0;
	EXPECT_EQ(beyondIcon, 0);
}
}
