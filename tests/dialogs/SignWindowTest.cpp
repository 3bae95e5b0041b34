/*
 * Exercises the sign editor from both entrances: a click with the sign tool, which reaches the
 * editor through the registered ToolEditors, and a SignWindow built directly. A new window puts
 * itself on top of the engine, so keys typed afterwards go to it and Current can find it. Index -1
 * stands for a new sign, while any other index edits that entry of sim->signs. The outcome is read
 * from the simulation's signs or from drawn pixels.
 */
#include "GameDialogFixture.h"

#include "dialogs/SignWindow.h"
#include "game/tool/InterfaceTools.h"
#include "ui/Textbox.h"

namespace
{
// Opens the real sign editor, as the game controller does.
struct SignEditors : ToolEditors
{
	// Counts the requests for an editor, which shows whether a click on a full simulation still
	// asks for one.
	int opened = 0;
	void OpenSignEditor(SignTool* tool, Simulation* sim, int signIndex, ui::Point position) override
	{
		++opened;
		new SignWindow(tool, sim, signIndex, position);
	}
	void OpenPropertyEditor(PropertyTool*, Simulation*, ui::Point) override {}
};

struct SignWindowTest : GameDialogTest
{
	SignEditors editors;
	SignTool tool;

	void SetUp() override
	{
		GameDialogTest::SetUp();
		SetToolEditors(&editors);
	}
	void TearDown() override
	{
		// The registered pointer leads to a member of this fixture, so it is withdrawn before the
		// fixture goes away.
		SetToolEditors(nullptr);
		GameDialogTest::TearDown();
	}
	// Null when no window is open or the top one is of another type.
	SignWindow* Current() { return dynamic_cast<SignWindow*>(engine.GetWindow()); }
	void ClickSign(ui::Point p) { tool.Click(sim, nullptr, p); }
	// Every pixel of the colour inside the rectangle.
	int CountColour(int x0, int y0, int w, int h, uint32_t rgb)
	{
		int n = 0;
		// The mask drops the top byte, so only the red, green and blue parts are compared.
		for (int y = y0; y < y0 + h; y++)
			for (int x = x0; x < x0 + w; x++)
				n += (Pixel(x, y) & 0xFFFFFF) == rgb;
		return n;
	}
};

TEST_F(SignWindowTest, NewSignsAreAddedWithTheirTextUpToSixteen)
{
	ClickSign({100, 200});
	ASSERT_NE(Current(), nullptr);
	EXPECT_EQ(Current()->GetJustification()->GetOption().second, 1);
	Key(13); // empty: nothing added
	EXPECT_TRUE(sim->signs.empty());

	// Twenty tries overshoot the limit of sixteen on purpose. The grid keeps the signs apart, 15
	// to a row: try 14 lands at (430, 30) and try 15 at (10, 70). A click on an existing sign
	// would edit it instead of adding one.
	for (int i = 0; i < 20; i++)
	{
		ClickSign({10 + 30 * (i % 15), 30 + 40 * (i / 15)});
		if (!Current())
			break;
		Type("s" + std::to_string(i));
		Key(13);
	}
	EXPECT_EQ(sim->signs.size(), 16u);
	EXPECT_EQ(editors.opened, 17); // the empty one and sixteen; none once full
	EXPECT_EQ(sim->signs[0].text, "s0");
	EXPECT_EQ(sim->signs[0].x, 10);
	EXPECT_EQ(sim->signs[0].justification, 1);

	// The window itself does not add a seventeenth.
	new SignWindow(&tool, sim, -1, {300, 300});
	Type("extra");
	Key(13);
	EXPECT_EQ(sim->signs.size(), 16u);
}

TEST_F(SignWindowTest, EditingShowsAtOnceAndEscapeKeepsWhatWasTyped)
{
	sim->signs.emplace_back("old", 200, 200, 0);
	int left, top, w, h;
	sim->signs[0].TextBounds(left, top, w, h);
	// Two pixels inside the text bounds, so the click hits the sign and opens it for editing.
	ClickSign({left + 2, top + 2});
	ASSERT_NE(Current(), nullptr);
	EXPECT_EQ(Current()->GetTextField()->GetText(), "old");
	EXPECT_EQ(Current()->GetJustification()->GetOption().second, 0);
	Type("er");
	EXPECT_EQ(sim->signs[0].text, "older");
	Key(27);
	EXPECT_EQ(engine.GetWindow(), nullptr);
	EXPECT_EQ(sim->signs[0].text, "older");

	// Cleared and escaped: the sign stays, empty.
	new SignWindow(&tool, sim, 0, {0, 0});
	// One backspace for each letter of "older".
	for (int i = 0; i < 5; i++)
		Key(8);
	Key(27);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, "");
}

TEST_F(SignWindowTest, MoveDragsTheSignAndTheEndingPressIsUsedUp)
{
	sim->signs.emplace_back("a", 50, 50, 1);
	auto* w = new SignWindow(&tool, sim, 0, {0, 0});
	ClickOn(Find<ui::Button>(w, "Move"));
	EXPECT_TRUE(w->IsMoving());
	engine.HandleMouseMove(300, 200);
	EXPECT_EQ(sim->signs[0].x, 300);
	EXPECT_EQ(sim->signs[0].y, 200);
	engine.HandleMouseMove(620, 100); // beyond the simulation: ignored
	EXPECT_EQ(sim->signs[0].x, 300);
	Key(27); // keys do nothing while moving
	EXPECT_EQ(engine.GetWindow(), w);
	// The press that ends the move lands on "OK" and does not press it.
	const ui::Point ok = Find<ui::Button>(w, "OK")->GetScreenPos() + ui::Point(10, 8);
	engine.HandleMouseMove(ok.X, ok.Y);
	// Both the press and the release go over the button, which would normally close the window; it
	// must stay open after the pair.
	engine.HandleMouseDown(ok.X, ok.Y, 1);
	engine.HandleMouseUp(ok.X, ok.Y, 1);
	EXPECT_FALSE(w->IsMoving());
	EXPECT_EQ(engine.GetWindow(), w);
	// The sign followed the pointer there and stays after Escape.
	Key(27);
	EXPECT_EQ(engine.GetWindow(), nullptr);
	EXPECT_EQ(sim->signs[0].x, ok.X);
	EXPECT_EQ(sim->signs[0].y, ok.Y);
}

TEST_F(SignWindowTest, DeleteRemovesOnlyThatSign)
{
	// All three share one position, so the right one can only be found by its index.
	for (const char* t : {"one", "two", "three"})
		sim->signs.emplace_back(t, 100, 100, 0);
	auto* w = new SignWindow(&tool, sim, 0, {0, 0});
	EXPECT_EQ(Find<ui::Button>(w, "Move")->Position, ui::Point(105, 48));
	EXPECT_EQ(Find<ui::Button>(w, "Move")->Size, ui::Point(41, 16));
	EXPECT_EQ(Find<ui::Button>(w, "Delete")->Position, ui::Point(149, 48));
	EXPECT_EQ(Find<ui::Button>(w, "Delete")->Size, ui::Point(42, 16));
	ClickOn(Find<ui::Button>(w, "Delete"));
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[0].text, "two");
	EXPECT_EQ(sim->signs[1].text, "three");
}

TEST_F(SignWindowTest, SignsAreDrawnWithLinkLabelsInBlue)
{
	struct Case
	{
		const char* text;
		uint32_t colour; // of the letters
	};
	const Case cases[] = {
		{"{c:123|Read this}", 0x00BFFF},
		{"{x:1|y}", 0xFFFFFF},
		{"{t}", 0xFFFFFF},
	};
	for (const auto& c : cases)
	{
		sim->signs.clear();
		sim->signs.emplace_back(c.text, 100, 100, 0);
		// Opened as a new sign so that it leaves the sign under test alone, and placed away from
		// it so that the window does not cover the text.
		auto* w = new SignWindow(&tool, sim, -1, {300, 300});
		g.Clear();
		engine.Draw();
		int left, top, width, height;
		sim->signs[0].TextBounds(left, top, width, height);
		// The outermost pixels of the bounds are left out, so only the inside of the sign is
		// counted.
		EXPECT_GT(CountColour(left + 1, top + 1, width - 2, height - 2, c.colour), 0) << c.text;
		// The opposite colour must be absent, which rules out a label drawn partly in each.
		const uint32_t other = c.colour == 0xFFFFFF ? 0x00BFFF : 0xFFFFFF;
		EXPECT_EQ(CountColour(left + 1, top + 1, width - 2, height - 2, other), 0) << c.text;
		Key(27);
		(void)w;
	}
}
}
