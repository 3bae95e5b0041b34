/*
 * Opens the render options bar over a real renderer, drives it with simulated clicks, keys and
 * pointer moves, and compares the renderer's modes with the boxes that are checked. SetUp gives
 * the renderer a known pair of render modes, and Open then builds the controller and shows its
 * view, so a test that needs another starting state sets it before calling Open. The controller
 * stays with the fixture until TearDown, even after the screen has ended.
 */
#include "GameDialogFixture.h"

#include "dialogs/RenderController.h"
#include "dialogs/RenderView.h"
#include "graphics/Renderer.h"

#include <algorithm>

namespace
{
struct RenderOptionsTest : GameDialogTest
{
	int exits = 0;
	Renderer* ren = nullptr;
	std::unique_ptr<RenderController> controller;
	RenderView* view = nullptr;

	void Open()
	{
		controller = std::make_unique<RenderController>(ren, new ExitCount(&exits));
		view = controller->GetView();
		engine.ShowWindow(view);
	}
	void SetUp() override
	{
		GameDialogTest::SetUp();
		ren = model->GetRenderer();
		// These two modes are why "Fire" and "Point" appear in the expected lists of tests that
		// change only the colour.
		ren->SetRenderModes({RENDER_BASC, RENDER_FIRE});
	}
	void TearDown() override
	{
		// The controller goes before the base fixture is torn down, since it was built on that
		// fixture's renderer.
		controller.reset();
		GameDialogTest::TearDown();
	}
	ui::Checkbox* Box(const std::string& text) { return Find<ui::Checkbox>(view, text); }
	// The boxes checked now, by caption, in bar order.
	std::vector<std::string> Checked()
	{
		std::vector<std::string> out;
		// Components that are not checkboxes fail the cast and are skipped. The result keeps
		// component order, so expected lists must be in that order too.
		for (unsigned i = 0; i < view->GetComponentCount(); i++)
			if (auto* c = dynamic_cast<ui::Checkbox*>(view->GetComponent(i)); c && c->GetChecked())
				out.push_back(c->GetText());
		return out;
	}
	// The key code doubles as the character, so Shift with '1' still arrives as '1' plus the shift
	// flag.
	void Press(int key, bool shift = false) { engine.HandleKeyPress(key, uint16_t(key), shift, false, false); }
};

using Names = std::vector<std::string>;

TEST_F(RenderOptionsTest, OpensShowingTheRenderersModes)
{
	model->GetRenderer()->AddDisplayMode(DISPLAY_AIRP);
	model->GetRenderer()->SetColourMode(COLOUR_LIFE);
	Open();
	EXPECT_EQ(view->Position, ui::Point(0, 0));
	EXPECT_EQ(view->Size, ui::Point(612, 424));
	EXPECT_EQ(Checked(), (Names{"Fire", "Point", "Pressure", "Life"}));
}

TEST_F(RenderOptionsTest, ColourBoxesAreExclusiveAndUncheckingGivesTheDefault)
{
	Open();
	ClickOn(Box("Life"));
	ClickOn(Box("Heat"));
	EXPECT_EQ(ren->GetColourMode(), COLOUR_HEAT);
	EXPECT_EQ(Checked(), (Names{"Fire", "Point", "Heat"}));
	// A click on the box that is already checked clears it, and the colour falls back to the
	// default instead of to "Life".
	ClickOn(Box("Heat"));
	EXPECT_EQ(ren->GetColourMode(), COLOUR_DEFAULT);
	EXPECT_EQ(Checked(), (Names{"Fire", "Point"}));
}

TEST_F(RenderOptionsTest, UncheckingARenderModeRemovesOnlyItsSet)
{
	Open();
	Press('7'); // fire, glow, blur, effects, basic
	EXPECT_EQ(Checked(), (Names{"Effects", "Fire", "Glow", "Blur", "Point", "Warp"}));
	ClickOn(Box("Fire"));
	const std::vector<uint32_t> left = ren->GetRenderModes();
	EXPECT_EQ(std::count(left.begin(), left.end(), RENDER_FIRE), 0);
	// Key 7 set five render modes; taking fire away leaves four.
	EXPECT_EQ(left.size(), 4u);
	EXPECT_EQ(Checked(), (Names{"Effects", "Glow", "Blur", "Point", "Warp"}));
	ClickOn(Box("Persistent"));
	EXPECT_NE(ren->displayMode & DISPLAY_PERS, 0u);
}

TEST_F(RenderOptionsTest, DigitKeysAndButtonsLoadPresets)
{
	struct Case
	{
		int key;
		bool shift;
		int preset;
	};
	const Case cases[] = {{'5', false, 5}, {'1', true, 10}, {'1', false, 1}, {'0', false, 0}, {'6', true, 6}};
	Open();
	for (const auto& c : cases)
	{
		// Every case starts from the same plain state, so what is compared afterwards comes from
		// the key and not from the preset before it.
		ren->SetRenderModes({RENDER_BASC});
		ren->SetDisplayModes({});
		ren->SetColourMode(COLOUR_DEFAULT);
		Press(c.key, c.shift);
		const RenderPreset& p = ren->presets[c.preset];
		EXPECT_EQ(ren->GetRenderModes(), p.RenderModes) << c.key << c.shift;
		EXPECT_EQ(ren->GetDisplayModes(), p.DisplayModes) << c.key << c.shift;
		EXPECT_EQ(ren->GetColourMode(), p.ColourMode) << c.key << c.shift;
	}
	// The heat preset's button (third row from the right, bottom).
	ClickAt(497 + 15, 408 + 6);
	EXPECT_EQ(ren->GetColourMode(), COLOUR_HEAT);
	EXPECT_EQ(Checked(), (Names{"Point", "Air-heat", "Heat"}));
}

TEST_F(RenderOptionsTest, APressOnTheSimulationEndsTheScreenButNotOneInTheBar)
{
	Open();
	ClickAt(100, 400);
	EXPECT_FALSE(controller->HasExited);
	EXPECT_EQ(engine.GetWindow(), view);
	ClickAt(100, 100);
	// The fixture still owns the controller, so its flag can be read after the screen has closed.
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(exits, 1);
	EXPECT_EQ(engine.GetWindow(), nullptr);
}

TEST_F(RenderOptionsTest, ToolTipShowsOpaqueThenFadesOverFiveHundredTicks)
{
	Open();
	const ui::Point p = Box("Glow")->GetScreenPos();
	engine.HandleMouseMove(p.X + 8, p.Y + 8);
	EXPECT_EQ(view->GetToolTip(), "Glow effect on some elements");
	EXPECT_EQ(view->GetToolTipPresence(), 500);
	// Redraws on a cleared screen and returns the highest blue value in the tip's strip. Taking
	// the maximum keeps the check independent of letter shapes; 0 means no text was drawn.
	auto brightest = [&] {
		g.Clear();
		view->OnDraw();
		uint32_t top = 0;
		for (int y = 372; y < 384; y++)
			for (int x = 6; x < 200; x++)
				top = std::max(top, Pixel(x, y) & 0xFF);
		return top;
	};
	// 500 - 449 = 51, and 5 x 51 = 255, so this is the last presence at which the text is fully
	// opaque.
	for (int i = 0; i < 449; i++)
		view->OnTick(1.0f);
	EXPECT_EQ(view->GetToolTipPresence(), 51);
	EXPECT_EQ(brightest(), 255u);
	for (int i = 0; i < 41; i++)
		view->OnTick(1.0f);
	EXPECT_EQ(view->GetToolTipPresence(), 10);
	EXPECT_NEAR(double(brightest()), 50.0, 1.0); // alpha 5 x presence over black
	view->OnTick(0.2f);          // at least 1 a tick
	EXPECT_EQ(view->GetToolTipPresence(), 9);
	// Only 9 is left for 20 ticks, so the presence must stop at 0 and not go negative.
	for (int i = 0; i < 20; i++)
		view->OnTick(1.0f);
	EXPECT_EQ(view->GetToolTipPresence(), 0);
	EXPECT_EQ(brightest(), 0u);
	// Another box restarts it with its own text.
	const ui::Point q = Box("Blur")->GetScreenPos();
	engine.HandleMouseMove(q.X + 8, q.Y + 8);
	EXPECT_EQ(view->GetToolTip(), "Blur effect for liquids");
	EXPECT_EQ(view->GetToolTipPresence(), 500);
}
}
