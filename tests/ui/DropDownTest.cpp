/*
 * Drives a drop-down through the engine's mouse and key events and checks its options, selection,
 * popup and pixels. SetUp puts the control in a window at (100, 50), so its box starts at screen
 * (110, 70) and most fixed coordinates below follow from that corner. Open clicks the box and
 * returns the engine's top window; Choose then clicks a row of that window, so a popup must be
 * open first. A choice made there runs Recording, which appends to seen, while SetOption leaves
 * seen alone. Pixel checks need a Frame call first.
 */
#include "UiFixture.h"

#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/DropDown.h"

namespace
{
using Option = std::pair<std::string, int>;

struct Recording : ui::DropDownAction
{
	// Not owned: points at the fixture's vector, which has to outlive the last callback.
	std::vector<Option>* seen;
	explicit Recording(std::vector<Option>* seen) : seen(seen) {}
	void OptionChangedCallback(ui::DropDown* sender, Option option) override
	{
		// The selection is made before the action hears of it.
		EXPECT_EQ(sender->GetOption(), option);
		seen->push_back(option);
	}
};

struct UiDropDown : UiTest
{
	LogWindow* w = nullptr;
	ui::DropDown* d = nullptr;
	std::vector<Option> seen;

	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<LogWindow>(ui::Point(100, 50), ui::Point(400, 300));
		engine.ShowWindow(w);
		d = new ui::DropDown(ui::Point(10, 20), ui::Point(80, 16));
		d->SetActionCallback(new Recording(&seen));
		w->AddComponent(d);
	}
	// Returns whatever window is on top after the click. If no popup opened that is w, so callers
	// compare the result with w, not with null.
	ui::Window* Open(unsigned button = 1)
	{
		engine.HandleMouseMove(115, 75);
		engine.HandleMouseDown(115, 75, button);
		engine.HandleMouseUp(115, 75, button);
		return engine.GetWindow();
	}
	// Clicks item i of the open popup.
	void Choose(int i)
	{
		ui::Window* p = engine.GetWindow();
		// Aims at the middle of a 16-pixel row, below the popup's 1-pixel top edge. With the popup
		// at y 67, item 1 gives 67 + 1 + 16 + 8 = 92.
		const int x = p->Position.X + 20, y = p->Position.Y + 1 + 16 * i + 8;
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
		engine.HandleMouseUp(x, y, 1);
	}
	void Frame()
	{
		g.Clear();
		engine.Draw();
	}
	// Counts non-black pixels, with x1 and y1 excluded: (111, 71) to (189, 85) is the inside of
	// the 80 x 16 box without its border.
	int Lit(int x0, int y0, int x1, int y1) const
	{
		int n = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
				n += (Pixel(x, y) & 0xFFFFFF) != 0;
		return n;
	}
};

TEST_F(UiDropDown, NewDropDownHasNoOptionAndShowsNoText)
{
	EXPECT_EQ(d->GetOption(), Option("", -1));
	Frame();
	// Only the border: nothing lit inside it.
	EXPECT_NE(Pixel(110, 70) & 0xFFFFFF, 0u);
	EXPECT_EQ(Lit(111, 71, 189, 85), 0);
}

TEST_F(UiDropDown, OptionsAreUniquePairsAndChoicesGoByText)
{
	d->AddOption({"A", 1});
	d->AddOption({"A", 1});
	d->AddOption({"A", 2});
	EXPECT_EQ(d->GetOptions(), (std::vector<Option>{{"A", 1}, {"A", 2}}));
	ASSERT_NE(Open(), w);
	// Row 1 holds {"A", 2}, yet {"A", 1} is reported and selected: the choice is matched by text,
	// and the first "A" wins.
	Choose(1);
	EXPECT_EQ(engine.GetWindow(), w);
	EXPECT_EQ(seen, (std::vector<Option>{{"A", 1}}));
	EXPECT_EQ(d->GetOption(), Option("A", 1));
	// The selected option chosen again is reported again.
	Open();
	Choose(0);
	EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiDropDown, SetOptionByTextOrValueRunsNoAction)
{
	d->AddOption({"Low", 1});
	d->AddOption({"High", 2});
	// The cases share one control and run in order, so a text or value without a match has to keep
	// the option set by the case before it.
	struct Case
	{
		const char* text; // null: by value
		int value;
		Option expected;
	} cases[] = {
		{"High", 0, {"High", 2}},
		{"Missing", 0, {"High", 2}},
		{nullptr, 1, {"Low", 1}},
		{nullptr, 9, {"Low", 1}},
	};
	for (const auto& c : cases)
	{
		if (c.text)
			d->SetOption(std::string(c.text));
		else
			d->SetOption(c.value);
		EXPECT_EQ(d->GetOption(), c.expected);
	}
	EXPECT_TRUE(seen.empty());
}

TEST_F(UiDropDown, PopupSitsOverTheDropDown)
{
	for (const char* t : {"One", "Two", "Three"})
		d->AddOption({t, 0});
	ui::Window* p = Open();
	ASSERT_NE(p, w);
	// The popup starts 5 pixels left of and 3 above the box at (110, 70). It is 80 + 10 = 90 wide
	// and 1 + 3 * 16 = 49 high.
	EXPECT_EQ(p->Position, ui::Point(105, 67));
	EXPECT_EQ(p->Size, ui::Point(90, 49));
	ASSERT_EQ(p->GetComponentCount(), 3u);
	for (unsigned i = 0; i < 3; ++i)
	{
		auto* item = dynamic_cast<ui::Button*>(p->GetComponent(i));
		ASSERT_NE(item, nullptr);
		EXPECT_EQ(item->Position, ui::Point(1, 1 + 16 * int(i)));
		EXPECT_EQ(item->Size, ui::Point(88, 16));
		// Sides go top, right, bottom, left. Rows after the first have no top side, so neighbours
		// are parted by one line instead of two.
		EXPECT_EQ(item->Appearance.Border, i == 0 ? ui::Border(1) : ui::Border(0, 1, 1, 1));
	}
	EXPECT_EQ(dynamic_cast<ui::Button*>(p->GetComponent(2))->GetText(), "Three");
	engine.HandleKeyPress(27, 27, false, false, false); // Escape: no choice
	EXPECT_EQ(engine.GetWindow(), w);
	EXPECT_TRUE(seen.empty());
	EXPECT_EQ(d->GetOption(), Option("", -1));
}

TEST_F(UiDropDown, EmptyPopupIsOnePixelHighAndClosesOnAClickOutside)
{
	for (unsigned button : {1u, 2u, 3u})
	{
		ui::Window* p = Open(button);
		ASSERT_NE(p, w) << button;
		EXPECT_EQ(p->Size, ui::Point(90, 1));
		EXPECT_EQ(p->GetComponentCount(), 0u);
		// This point is inside w but clear of both popup and drop-down, so the click closes the
		// popup without choosing or reopening anything.
		engine.HandleMouseDown(400, 300, 1);
		engine.HandleMouseUp(400, 300, 1);
		EXPECT_EQ(engine.GetWindow(), w);
	}
	EXPECT_TRUE(seen.empty());
}

TEST_F(UiDropDown, PopupAtMinusOneIsCentred)
{
	w->Position = ui::Point(0, 0);
	// With the popup's offset of (-5, -3), a box at (4, 2) asks for (-1, -1), which ShowWindow
	// reads as "centre" on both axes.
	d->Position = ui::Point(4, 2);
	d->AddOption({"x", 1});
	engine.HandleMouseMove(10, 5);
	engine.HandleMouseDown(10, 5, 1);
	// The press alone has opened the popup; no release is sent in this test.
	ui::Window* p = engine.GetWindow();
	ASSERT_NE(p, w);
	EXPECT_EQ(p->Position, ui::Point((629 - 90) / 2, (424 - 17) / 2));
	engine.HandleKeyPress(27, 27, false, false, false);
	EXPECT_EQ(engine.GetWindow(), w);
}

TEST_F(UiDropDown, RemovingTheSelectedOrAnEarlierOptionDropsTheSelection)
{
	for (auto o : {Option{"A", 1}, Option{"B", 2}, Option{"A", 3}})
		d->AddOption(o);
	d->SetOption(std::string("A"));
	// Removal goes by text, so both {"A", 1} and {"A", 3} leave the list.
	d->RemoveOption("A");
	EXPECT_EQ(d->GetOptions(), (std::vector<Option>{{"B", 2}}));
	EXPECT_EQ(d->GetOption(), Option("", -1));

	d->AddOption({"C", 4});
	d->SetOption(4); // index 1
	d->RemoveOption("B");
	// The index is not renumbered: it now points past the end and reads as none.
	EXPECT_EQ(d->GetOption(), Option("", -1));
	Frame(); // and draws no text
}

TEST_F(UiDropDown, DrawsSelectionAndHoverLook)
{
	d->Appearance.HorizontalAlign = 0;
	d->AddOption({"WWW", 1});
	d->SetOption(1);
	Frame();
	EXPECT_GT(Lit(111, 71, 189, 85), 0);
	EXPECT_EQ(Pixel(110, 70) & 0xFFFFFF, 0xC8C8C8u); // inactive border
	engine.HandleMouseMove(115, 75);
	Frame();
	EXPECT_EQ(Pixel(110, 70) & 0xFFFFFF, 0xFFFFFFu);
	EXPECT_EQ(Pixel(109, 69) & 0xFFFFFF, 0x141414u); // hover background, a pixel beyond
}
}
