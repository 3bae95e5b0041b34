/*
 * Checks the brush tools that act on a particle or on a grid cell instead of creating anything.
 * The tests reach them through the simulation's tools list by TOOL_ index and call Perform
 * directly with one pixel, a particle or null, and a strength. Perform answers 1 when the tool had
 * something to act on and 0 otherwise, and the effect is then read from the particle or from the
 * pressure and gravity mass grids.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "simulation/paint/PaintWorld.h"
#include "simulation/tools/SimTool.h"

// The TOOL_ constants index this list in the tests below, so a changed order would silently run a
// different tool.
TEST(SimTools, TheSimulationOwnsTheSixInIndexOrder)
{
	World w;
	struct Row
	{
		const char *identifier, *name;
		int colour;
		const char* description;
	} const rows[] = {
		{"DEFAULT_TOOL_HEAT", "HEAT", 0xFFDD00, "Heats particles"},
		{"DEFAULT_TOOL_COOL", "COOL", 0x00DDFF, "Cools particles"},
		{"DEFAULT_TOOL_VAC", "VAC", 0x303030, "Removes air pressure"},
		{"DEFAULT_TOOL_AIR", "AIR", 0xFFFFFF, "Creates air pressure"},
		{"DEFAULT_TOOL_GRAV", "GRAV", 0xCCCCFF, "Creates a short-lasting gravity well"},
		{"DEFAULT_TOOL_NGRV", "NGRV", 0xAACCFF, "Creates a short-lasting negative gravity well"},
	};
	// Stops the test before the loop can index past a shorter list.
	ASSERT_EQ(w.sim->tools.size(), 6u);
	for (size_t k = 0; k < 6; k++)
	{
		SCOPED_TRACE(rows[k].name);
		SimTool const& t = *w.sim->tools[k];
		EXPECT_STREQ(t.Identifier, rows[k].identifier);
		EXPECT_STREQ(t.Name, rows[k].name);
		EXPECT_EQ(t.Colour, rows[k].colour);
		EXPECT_STREQ(t.Description, rows[k].description);
	}
}

TEST(SimTools, TheBaseToolDoesNothing)
{
	World w;
	SimTool base;
	EXPECT_STREQ(base.Identifier, "DEFAULT_TOOL_INVALID");
	EXPECT_STREQ(base.Name, "");
	EXPECT_EQ(base.Colour, 0xFFFFFF);
	EXPECT_STREQ(base.Description, "NULL Tool, does NOTHING");
	int const i = w.put(PT_DUST, 10, 10);
	// A copy of the whole particle, so that a change to any field shows up, not only to the
	// temperature.
	Particle before = w.part(i);
	EXPECT_EQ(base.Perform(w.sim.get(), &w.part(i), 10, 10, 5.0f), 0);
	EXPECT_EQ(base.Perform(w.sim.get(), nullptr, 10, 10, 5.0f), 0);
	EXPECT_EQ(std::memcmp(&before, &w.part(i), sizeof(Particle)), 0);
}

// Strength is added by HEAT and subtracted by COOL, then the result is held to 0..9999. A negative
// strength reverses the tool: cooling 9990 by -20 gives 10010, held at 9999.
TEST(SimTools, TemperatureToolsClampToTheKelvinRange)
{
	struct Case
	{
		int tool;
		float before, strength, after;
	} const cases[] = {
		{TOOL_HEAT, 300.0f, 1.0f, 301.0f},
		{TOOL_HEAT, 9995.0f, 10.0f, 9999.0f},
		{TOOL_HEAT, 9990.0f, 20.0f, 9999.0f},
		{TOOL_HEAT, 100.0f, -150.0f, 0.0f},
		{TOOL_COOL, 300.0f, 1.0f, 299.0f},
		{TOOL_COOL, 5.0f, 10.0f, 0.0f},
		{TOOL_COOL, 9990.0f, -20.0f, 9999.0f},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.tool << " " << c.before << " " << c.strength);
		World w;
		int const i = w.put(PT_DUST, 40, 40);
		w.part(i).temp = c.before;
		EXPECT_EQ(w.sim->tools[c.tool]->Perform(w.sim.get(), &w.part(i), 40, 40, c.strength), 1);
		EXPECT_FLOAT_EQ(w.part(i).temp, c.after);
		// Empty space: nothing to heat or cool.
		EXPECT_EQ(w.sim->tools[c.tool]->Perform(w.sim.get(), nullptr, 41, 40, c.strength), 0);
	}
}

// The change per unit of strength is 0.03 for VAC, GRAV and NGRV and 0.5 for AIR. VAC clamps after
// subtracting: -255.99 - 0.03 = -256.02 becomes -256.
TEST(SimTools, FieldToolsChangeTheCellOfThePixel)
{
	struct Case
	{
		const char* name;
		int tool;
		bool pressure; // else the gravity mass input
		float before, strength, after;
	} const cases[] = {
		{"vacuum", TOOL_VAC, true, 0.0f, 1.0f, -0.03f},
		{"vacuum clamps at -256", TOOL_VAC, true, -255.99f, 1.0f, -256.0f},
		{"vacuum clamps at +256", TOOL_VAC, true, 300.0f, 1.0f, 256.0f},
		{"air is not clamped", TOOL_AIR, true, 255.0f, 4.0f, 257.0f},
		{"air", TOOL_AIR, true, 0.0f, 1.0f, 0.5f},
		{"gravity well", TOOL_GRAV, false, 0.0f, 1.0f, 0.03f},
		{"gravity well adds up", TOOL_GRAV, false, 1.0f, 10.0f, 1.3f},
		{"negative well", TOOL_NGRV, false, 0.0f, 1.0f, -0.03f},
		{"negative well over a positive", TOOL_NGRV, false, 0.5f, 2.0f, 0.44f},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		World w;
		// Row 150 / 4 = 37, column 201 / 4 = 50. Pixel (202, 151) below falls into the same cell.
		int const cell = (150 / CELL) * XCELLS + 201 / CELL;
		float* grid = c.pressure ? w.sim->airPressure : w.sim->gravityMass;
		grid[cell] = c.before;
		// With or without a particle under it.
		EXPECT_EQ(w.sim->tools[c.tool]->Perform(w.sim.get(), nullptr, 201, 150, c.strength), 1);
		EXPECT_FLOAT_EQ(grid[cell], c.after);
		EXPECT_EQ(grid[cell + 1], 0.0f);
		int const i = w.put(PT_DUST, 202, 151);
		// Strength 0 keeps the expected value while the particle path is exercised.
		w.sim->tools[c.tool]->Perform(w.sim.get(), &w.part(i), 202, 151, 0.0f);
		EXPECT_FLOAT_EQ(grid[cell], c.after);
	}
}

TEST(SimTools, NineAirStampsInOneCellAddUp)
{
	// A 3 x 3 brush inside one cell applies the tool nine times.
	World w;
	// Pixels 4..6 all divide down to cell 1, so the sum is 9 * 0.5 = 4.5.
	for (int y = 4; y <= 6; y++)
		for (int x = 4; x <= 6; x++)
			w.sim->tools[TOOL_AIR]->Perform(w.sim.get(), nullptr, x, y, 1.0f);
	EXPECT_FLOAT_EQ(w.sim->airPressure[1 * XCELLS + 1], 4.5f);
}

TEST(SimTools, StrayPixelsOutsideTheWorldChangeNothing)
{
	World w;
	for (int tool : {TOOL_VAC, TOOL_AIR, TOOL_GRAV, TOOL_NGRV})
	{
		// The pixel itself has to be checked before the division: -1 / 4 truncates to 0 and would
		// change the first column. YRES would give row 96, one past the last.
		EXPECT_EQ(w.sim->tools[tool]->Perform(w.sim.get(), nullptr, -1, 10, 1.0f), 0);
		EXPECT_EQ(w.sim->tools[tool]->Perform(w.sim.get(), nullptr, 10, YRES, 1.0f), 0);
	}
	for (int k = 0; k < XCELLS * YCELLS; k++)
	{
		ASSERT_EQ(w.sim->airPressure[k], 0.0f);
		ASSERT_EQ(w.sim->gravityMass[k], 0.0f);
	}
}
