/*
 * Drives the painting tools against a simulated world, calling Draw, DrawLine, DrawRect, DrawFill
 * and Click directly and then reading particles, walls, air or pressure back. Tests that touch the
 * simulation build a fresh ToolWorld, so nothing in it carries over between them. Much of what is
 * checked is which gestures a tool answers and which it ignores. The sign and property tools hand
 * over to the object set through SetToolEditors, shared state that the test must clear again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/brush/Brush.h"
#include "game/brush/EllipseBrush.h"
#include "game/tool/DecorationTool.h"
#include "game/tool/ElementTools.h"
#include "game/tool/InterfaceTools.h"
#include "game/tool/WallTool.h"
#include "graphics/PixelBuffer.h"
#include "simulation/World.h"
#include "simulation/tools/SimTool.h"

namespace
{
// Records every type the simulation is asked to paint, through the particles it creates.
struct ToolWorld : World
{
	Brush square = Brush(ui::Point(0, 0));

	void SetUp(ui::Point radius) { square.SetRadius(radius); }
	// Air is stored per cell, row by row: with 4-pixel cells, pixel (101, 101) falls in row 25,
	// column 25, at index 25 x XCELLS + 25.
	float airX(int x, int y) const { return sim->airVelocityX[(y / CELL) * XCELLS + x / CELL]; }
	float airY(int x, int y) const { return sim->airVelocityY[(y / CELL) * XCELLS + x / CELL]; }
};

int CountAll(const Simulation& sim)
{
	int n = 0;
	for (int i = 0; i <= sim.lastActiveIndex; i++)
		n += sim.parts[i].type != 0;
	return n;
}
}

TEST(LightningTool, BoltSizeAndPauseFollowTheBrush)
{
	struct Case
	{
		ui::Point radius;
		int life;
		float temp;
		int delay;
	};
	// The rows fit life = X + Y up to 55, temperature = 150 x life and a pause of life / 4 rounded
	// down: 20 + 8 = 28 gives 4200 and 7, and 55 / 4 gives 13.
	const Case cases[] = {
		{{30, 30}, 55, 8250.0f, 13}, // over 55: capped
		{{20, 8}, 28, 4200.0f, 7},
		{{0, 0}, 0, 0.0f, 0},
	};
	for (const Case& c : cases)
	{
		ToolWorld w;
		Brush brush(c.radius);
		Element_LIGH_Tool tool(PT_LIGH, "LIGH", "", 255, 255, 160, "DEFAULT_PT_LIGH");
		w.sim->currentTick = 100;
		tool.Draw(w.sim.get(), &brush, ui::Point(300, 200));
		ASSERT_EQ(w.typeAt(300, 200), PT_LIGH) << c.radius.X;
		Particle const& p = w.partAt(300, 200);
		EXPECT_EQ(p.life, c.life);
		EXPECT_FLOAT_EQ(p.temp, c.temp);
		// Refused until the delay has passed, fired again once it has.
		int const before = CountAll(*w.sim);
		// With no pause there is no refused tick to test; the second bolt must then go through on
		// tick 100 itself.
		if (c.delay > 0)
		{
			// The last tick of the pause, 112 for a pause of 13; the bolt must go through at 113.
			w.sim->currentTick = 100 + c.delay - 1;
			tool.Draw(w.sim.get(), &brush, ui::Point(100, 100));
			EXPECT_EQ(CountAll(*w.sim), before);
		}
		w.sim->currentTick = 100 + c.delay;
		tool.Draw(w.sim.get(), &brush, ui::Point(100, 100));
		EXPECT_EQ(CountAll(*w.sim), before + 1);
	}
}

TEST(LightningTool, PauseBetweenBoltsStandsStillWhilePaused)
{
	ToolWorld w;
	Brush brush(ui::Point(30, 30));
	Element_LIGH_Tool tool(PT_LIGH, "LIGH", "", 0, 0, 0, "DEFAULT_PT_LIGH");
	tool.Draw(w.sim.get(), &brush, ui::Point(300, 200));
	w.sim->paused = 1;
	// Twenty steps outlast the 13-tick pause of this brush, so a refusal afterwards shows that
	// paused steps do not count towards it.
	w.step(20);
	int const before = CountAll(*w.sim);
	tool.Draw(w.sim.get(), &brush, ui::Point(100, 100));
	EXPECT_EQ(CountAll(*w.sim), before);
	EXPECT_EQ(w.typeAt(100, 100), 0);
}

TEST(ElementTools, TypesCarryToolData)
{
	// The simulation keeps the data above the low 8 bits as the particle's own setting.
	ToolWorld w;
	Brush brush(ui::Point(4, 4));
	Element_TESC_Tool tesc(PT_TESC, "TESC", "", 0, 0, 0, "DEFAULT_PT_TESC");
	tesc.DrawRect(w.sim.get(), &brush, ui::Point(10, 10), ui::Point(10, 10));
	ASSERT_EQ(w.typeAt(10, 10), PT_TESC);
	EXPECT_EQ(w.partAt(10, 10).tmp, 39); // (4 + 4) x 4 + 7

	GolTool gol(3, "2x2", "", 0, 0, 0, "DEFAULT_PT_LIFE_2x2");
	gol.DrawRect(w.sim.get(), &brush, ui::Point(50, 50), ui::Point(50, 50));
	ASSERT_EQ(w.typeAt(50, 50), PT_LIFE);
	EXPECT_EQ(w.partAt(50, 50).ctype, 3); // the value was 3 x 256 + 78 = 846
}

TEST(ElementTools, PaintEraseAndFill)
{
	ToolWorld w;
	Brush brush(ui::Point(1, 1));
	ElementTool dust(PT_DUST, "DUST", "", 0, 0, 0, "DEFAULT_PT_DUST");
	ElementTool none(0, "NONE", "", 0, 0, 0, "DEFAULT_PT_NONE");
	dust.Draw(w.sim.get(), &brush, ui::Point(100, 100));
	EXPECT_EQ(w.count(PT_DUST), 9);
	none.Draw(w.sim.get(), &brush, ui::Point(100, 100));
	EXPECT_EQ(w.count(PT_DUST), 0);
	dust.DrawLine(w.sim.get(), &brush, ui::Point(100, 100), ui::Point(110, 100), false);
	// Radius 1 widens the line by a pixel on each side: x 99 to 111 is 13 columns, over 3 rows.
	EXPECT_EQ(w.count(PT_DUST), 3 * 13);
	dust.DrawRect(w.sim.get(), &brush, ui::Point(200, 200), ui::Point(203, 201));
	// A rectangle ignores the brush size: 4 columns by 2 rows add 8.
	EXPECT_EQ(w.count(PT_DUST), 3 * 13 + 8);
	// Filling with NONE erases the connected body of the start's element only.
	none.DrawFill(w.sim.get(), &brush, ui::Point(105, 100));
	EXPECT_EQ(w.count(PT_DUST), 8);
}

TEST(PlopTool, PlacesOneParticleAtTheReleasePoint)
{
	ToolWorld w;
	Brush brush(ui::Point(4, 4));
	PlopTool tool(PT_FIGH, "FIGH", "", 0, 0, 0, "DEFAULT_PT_FIGH");
	// These four calls must leave the world empty, and Click alone places a particle; the brush
	// radius of 4 does not multiply it.
	tool.Draw(w.sim.get(), &brush, ui::Point(100, 100));
	tool.DrawLine(w.sim.get(), &brush, ui::Point(100, 100), ui::Point(200, 100), true);
	tool.DrawRect(w.sim.get(), &brush, ui::Point(100, 100), ui::Point(200, 150));
	tool.DrawFill(w.sim.get(), &brush, ui::Point(100, 100));
	EXPECT_EQ(CountAll(*w.sim), 0);
	tool.Click(w.sim.get(), &brush, ui::Point(200, 100));
	EXPECT_EQ(w.count(PT_FIGH), 1);
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_FIGH)
		{
			EXPECT_EQ(int(w.part(i).x), 200);
			EXPECT_EQ(int(w.part(i).y), 100);
		}
}

TEST(WallTool, FanLineAimsTheFanStartedOnAndPaintsElsewhere)
{
	ToolWorld w;
	Brush brush(ui::Point(0, 0));
	WallTool fan(WL_FAN, "", "", 0, 0, 0, "DEFAULT_WL_5");
	EXPECT_EQ(fan.GetResolution(), 4);
	// Two separate fans: a 3 x 2 block and a single cell far away.
	fan.DrawRect(w.sim.get(), &brush, ui::Point(40, 40), ui::Point(51, 47));
	fan.DrawRect(w.sim.get(), &brush, ui::Point(400, 300), ui::Point(400, 300));
	// Pixels 40 to 51 by 40 to 47, divided by 4, are columns 10 to 12 and rows 10 to 11; the map
	// is indexed row first.
	ASSERT_EQ(w.sim->wallMap[10][10], WL_FAN);
	fan.SetStrength(2.0f);
	fan.DrawLine(w.sim.get(), &brush, ui::Point(41, 41), ui::Point(51, 36), false);
	for (int cy = 10; cy <= 11; cy++)
		for (int cx = 10; cx <= 12; cx++)
		{
			EXPECT_EQ(w.sim->wallMap[cy][cx], WL_FAN);
			// The line runs from (41, 41) to (51, 36), so its offset is 10 and -5, and at strength
			// 2 each pixel is worth 0.01. All six joined cells take it, not just the one the line
			// starts on.
			EXPECT_FLOAT_EQ(w.sim->fanVelocityX[cy][cx], 10 * 0.01f);
			EXPECT_FLOAT_EQ(w.sim->fanVelocityY[cy][cx], -5 * 0.01f);
		}
	// Column 400 / 4 = 100, row 300 / 4 = 75: the lone fan is not connected and keeps 0.
	EXPECT_EQ(w.sim->fanVelocityX[75][100], 0.0f);
	EXPECT_EQ(w.sim->wallMap[9][12], 0); // the line's end was not painted

	// Freehand from the fan, or a line started off it, paints fan walls.
	fan.DrawLine(w.sim.get(), &brush, ui::Point(41, 41), ui::Point(41, 21), true);
	EXPECT_EQ(w.sim->wallMap[5][10], WL_FAN);
	fan.DrawLine(w.sim.get(), &brush, ui::Point(200, 100), ui::Point(220, 100), false);
	EXPECT_EQ(w.sim->wallMap[25][52], WL_FAN);
	// Off the world the start is no fan.
	fan.DrawLine(w.sim.get(), &brush, ui::Point(-10, -10), ui::Point(0, 0), false);
}

TEST(WindTool, LineAddsVelocityPerBrushPixel)
{
	struct Case
	{
		bool dragging;
		float perPixel;
	};
	// Both lines below are 10 pixels long, so a pixel of length is worth 0.002 for a straight line
	// and 0.01 for a freehand one.
	for (Case c : {Case{false, 0.02f}, Case{true, 0.1f}})
	{
		ToolWorld w;
		Brush brush(ui::Point(1, 1)); // 3 x 3, inside cell (25, 25) at (101, 101)
		WindTool wind(0, "WIND", "Create air movement", 64, 64, 64, "DEFAULT_UI_WIND");
		wind.DrawLine(w.sim.get(), &brush, ui::Point(101, 101), ui::Point(111, 101), c.dragging);
		EXPECT_NEAR(w.airX(101, 101), 9 * c.perPixel, 1e-5f);
		EXPECT_FLOAT_EQ(w.airY(101, 101), 0.0f);
		EXPECT_FLOAT_EQ(w.airX(111, 101), 0.0f);
		// Only the start's brush; pixels outside the world are skipped.
		wind.DrawLine(w.sim.get(), &brush, ui::Point(0, 0), ui::Point(0, 10), c.dragging);
		// At the corner 4 of the 9 brush pixels are inside the world, and the line points down, so
		// the push shows in airY.
		EXPECT_NEAR(w.airY(0, 0), 4 * c.perPixel, 1e-5f);
	}
}

TEST(SimToolWrapper, AppliesTheSimulationToolOfItsId)
{
	ToolWorld w;
	Brush brush(ui::Point(1, 1));
	Tool air(TOOL_AIR, "AIR", "", 255, 255, 255, "DEFAULT_TOOL_AIR");
	air.Draw(w.sim.get(), &brush, ui::Point(101, 101));
	// The values fit 0.5 per pixel at the starting strength: 9 pixels give 4.5 here, and one pixel
	// at strength 2 gives 1.0 below.
	EXPECT_FLOAT_EQ(w.pressureAt(101, 101), 4.5f);
	air.SetStrength(2.0f);
	air.DrawRect(w.sim.get(), &brush, ui::Point(200, 200), ui::Point(200, 200));
	EXPECT_FLOAT_EQ(w.pressureAt(200, 200), 1.0f);
	air.Click(w.sim.get(), &brush, ui::Point(300, 300));
	air.DrawFill(w.sim.get(), &brush, ui::Point(300, 300));
	EXPECT_FLOAT_EQ(w.pressureAt(300, 300), 0.0f);
}

TEST(DecorationTool, PaintsItsColourInItsMode)
{
	ToolWorld w;
	Brush brush(ui::Point(0, 0));
	w.at(PT_DUST, 50, 50);
	w.at(PT_DUST, 60, 50);
	DecorationTool set(DECO_DRAW, "SET", "", 0, 0, 0, "DEFAULT_DECOR_SET");
	EXPECT_EQ(set.GetToolID(), 0);
	EXPECT_EQ(set.Alpha, 0);
	set.Red = 10, set.Green = 20, set.Blue = 30, set.Alpha = 255;
	set.Draw(w.sim.get(), &brush, ui::Point(50, 50));
	// Packed as alpha, red, green, blue: 255, 10, 20, 30 is FF 0A 14 1E.
	EXPECT_EQ(w.partAt(50, 50).dcolour, 0xFF0A141Eu);
	// Filling does nothing for this tool, so the second particle keeps colour 0.
	set.DrawFill(w.sim.get(), &brush, ui::Point(60, 50));
	EXPECT_EQ(w.partAt(60, 50).dcolour, 0u);
	DecorationTool clear(DECO_CLEAR, "CLR", "", 0, 0, 0, "DEFAULT_DECOR_CLR");
	clear.DrawRect(w.sim.get(), &brush, ui::Point(40, 40), ui::Point(70, 60));
	EXPECT_EQ(w.partAt(50, 50).dcolour, 0u);
}

namespace
{
// Notes which editor a tool asks for without opening a window; index -1 in signs stands for a
// click that hit no sign.
struct RecordingEditors : ToolEditors
{
	std::vector<int> signs;
	int properties = 0;
	void OpenSignEditor(SignTool*, Simulation*, int index, ui::Point) override { signs.push_back(index); }
	void OpenPropertyEditor(PropertyTool*, Simulation*, ui::Point) override { properties++; }
};
}

TEST(SignTool, EditsAHitSignAndCreatesUpToSixteen)
{
	// Every text measures as empty here; TextBounds still gives each sign a box.
	ToolWorld w;
	Brush brush(ui::Point(0, 0));
	RecordingEditors editors;
	SetToolEditors(&editors);
	SignTool tool;
	// The list is filled to the limit first: a click on sign 3 still opens it, while one on empty
	// ground is refused until pop_back frees a place, and then gives -1.
	for (int i = 0; i < SignTool::MAX_SIGNS; i++)
		w.sim->signs.emplace_back("sign", 20 + i * 30, 100, 0);
	int left, top, width, height;
	w.sim->signs[3].TextBounds(left, top, width, height);
	ASSERT_GT(width, 1);
	ASSERT_GT(height, 1);
	tool.Click(w.sim.get(), &brush, ui::Point(left + 1, top + 1));
	tool.Click(w.sim.get(), &brush, ui::Point(left, top + 1)); // on the edge: not inside
	tool.Click(w.sim.get(), &brush, ui::Point(300, 300));
	w.sim->signs.pop_back();
	tool.Click(w.sim.get(), &brush, ui::Point(300, 300));
	EXPECT_EQ(editors.signs, (std::vector<int>{3, -1}));

	PropertyTool prop;
	prop.Click(w.sim.get(), &brush, ui::Point(1, 1));
	prop.Draw(w.sim.get(), &brush, ui::Point(1, 1));
	EXPECT_EQ(editors.properties, 1);
	// The editors object is a local, so the shared setting is cleared before it goes; with null
	// set, a click opens nothing.
	SetToolEditors(nullptr);
	prop.Click(w.sim.get(), &brush, ui::Point(1, 1));
	EXPECT_EQ(editors.properties, 1);
}

TEST(ToolTextures, GeneratorsAndTheirAbsence)
{
	ElementTool plain(PT_DUST, "DUST", "", 0, 0, 0, "DEFAULT_PT_DUST");
	EXPECT_EQ(plain.GetTexture(26, 14), nullptr);
	SignTool sign;
	std::unique_ptr<PixelBuffer> icon(sign.GetTexture(26, 14));
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Width, 26);
	EXPECT_EQ(icon->Height, 14);
	// Grey frame, black inside.
	EXPECT_EQ(icon->Buffer[0], 0x9F9F9Fu);
	EXPECT_EQ(icon->Buffer[13 * 26 + 25], 0x9F9F9Fu);
	EXPECT_EQ(icon->Buffer[1 * 26 + 1], 0u);
	std::unique_ptr<PixelBuffer> sample(SampleTool::GenerateIcon(0, 26, 14));
	EXPECT_NE(sample->Buffer[0], 0u);
}
