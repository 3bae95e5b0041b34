/*
 * Runs a tool through a brush stamp, a line of stamps and a filled box, checking which pixels are
 * reached, in what order, and how the fields and temperatures change. A recording tool appended to
 * the simulation's own tool list writes its calls into vectors held by the world fixture, so
 * visiting order can be compared as plain lists. The heat, air and gravity tests instead use the
 * built-in tools and read particles or cells afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/brush/Brush.h"
#include "game/brush/EllipseBrush.h"
#include "simulation/edit/EditWorld.h"
#include "simulation/tools/SimTool.h"

namespace
{
// Records where it was applied and to which particle.
struct RecordingTool : SimTool
{
	// Borrowed from ToolWorld, whose members are destroyed before its base class; a destructor
	// added to this tool must therefore not touch the vectors.
	std::vector<Pixel>* pixels;
	std::vector<Particle*>* targets;
	RecordingTool(std::vector<Pixel>* p, std::vector<Particle*>* t) : pixels(p), targets(t) {}
	int Perform(Simulation* sim, Particle* part, int x, int y, float strength) override
	{
		pixels->push_back({x, y});
		targets->push_back(part);
		return 1;
	}
};

struct ToolWorld : EditWorld
{
	std::vector<Pixel> pixels;
	std::vector<Particle*> targets;
	int recorder;
	ToolWorld()
	{
		// Read before the push, the size equals the index the new tool is about to get, which also
		// makes it the last valid index.
		recorder = int(sim->tools.size());
		sim->tools.push_back(new RecordingTool(&pixels, &targets)); // the simulation deletes it
	}
	float pressure(int cx, int cy) const { return sim->airPressure[cy * XCELLS + cx]; }
	float mass(int cx, int cy) const { return sim->gravityMass[cy * XCELLS + cx]; }
};
}

TEST(ApplyToolBrush, HeatActsOnParticlesOnly)
{
	ToolWorld w;
	Brush brush(ui::Point(2, 2));
	int const hot = w.put(PT_DUST, 100, 100);
	// Close enough to the upper limit that 20 more degrees would give 10010, so the expected 9999
	// shows the clamp, while the other particle simply goes from 300 to 320.
	w.part(hot).temp = 9990.0f;
	int const warm = w.put(PT_DUST, 101, 101);
	w.part(warm).temp = 300.0f;
	EXPECT_EQ(w.sim->ApplyToolBrush(100, 100, TOOL_HEAT, &brush, 20.0f), 0);
	EXPECT_EQ(w.part(hot).temp, 9999.0f);
	EXPECT_EQ(w.part(warm).temp, 320.0f);
	EXPECT_EQ(w.live(), 2); // empty pixels got nothing
	// A null brush covers no pixels, so the temperature stays at the 320 left by the first stamp.
	EXPECT_EQ(w.sim->ApplyToolBrush(100, 100, TOOL_HEAT, nullptr, 20.0f), 0);
	EXPECT_EQ(w.part(warm).temp, 320.0f);
}

TEST(ApplyToolBrush, TheOrdinaryParticleComesBeforeTheEnergyParticle)
{
	ToolWorld w;
	Brush dot(ui::Point(0, 0));
	int const water = w.put(PT_WATR, 100, 100);
	int const photon = w.put(PT_PHOT, 100, 100);
	int const lone = w.put(PT_PHOT, 110, 100);
	// The photon must really share the water's pixel, or the test would say nothing about which of
	// the two is chosen.
	ASSERT_GE(photon, 0);
	float const photonTemp = w.part(photon).temp, waterTemp = w.part(water).temp;
	w.sim->ApplyToolBrush(100, 100, TOOL_HEAT, &dot, 50.0f);
	EXPECT_EQ(w.part(water).temp, waterTemp + 50.0f);
	EXPECT_EQ(w.part(photon).temp, photonTemp);
	float const loneTemp = w.part(lone).temp;
	w.sim->ApplyToolBrush(110, 100, TOOL_HEAT, &dot, 50.0f);
	EXPECT_EQ(w.part(lone).temp, std::min(loneTemp + 50.0f, 9999.0f));
}

TEST(ApplyToolBrush, VisitsTheSetBitmapPixelsInsideTheWorldRowByRow)
{
	ToolWorld w;
	// Centred on (1, 1), the 5 by 5 bitmap starts at (-1, -1), so bitmap cell (i, j) lands on
	// pixel (i - 1, j - 1). Its first row and column fall outside, leaving at most 16 pixels
	// before the round shape removes more.
	EllipseBrush round(ui::Point(2, 2));
	w.sim->ApplyToolBrush(1, 1, w.recorder, &round, 1.0f);
	std::vector<Pixel> expected;
	unsigned char const* bitmap = round.Bitmap();
	for (int j = 0; j < 5; j++)
		for (int i = 0; i < 5; i++)
			if (bitmap[j * 5 + i] && i - 1 >= 0 && j - 1 >= 0)
				expected.push_back({i - 1, j - 1});
	EXPECT_EQ(w.pixels, expected);
	EXPECT_LT(expected.size(), 16u); // the round shape and the border both cut pixels
}

TEST(ApplyToolBrush, AirOverOneCellAddsUp)
{
	ToolWorld w;
	Brush brush(ui::Point(1, 1));
	w.sim->ApplyToolBrush(5, 5, TOOL_AIR, &brush, 1.0f); // pixels 4..6: all in cell (1, 1)
	// Nine pixels add 0.5 each to the same cell, giving 4.5.
	EXPECT_FLOAT_EQ(w.pressure(1, 1), 4.5f);
	EXPECT_EQ(w.pressure(0, 0), 0.0f);
	EXPECT_EQ(w.pressure(2, 1), 0.0f);
}

TEST(ApplyToolBrush, ToolIndicesOutsideTheListDoNothing)
{
	ToolWorld w;
	Brush brush(ui::Point(3, 3));
	int const i = w.put(PT_DUST, 100, 100);
	float const t = w.part(i).temp;
	// The size is the first index past the end. Because the recorder sits just before it, an index
	// wrongly clamped to the last tool would show up in the recorded pixels.
	for (int index : {-1, int(w.sim->tools.size()), 1000})
	{
		w.sim->ApplyToolBrush(100, 100, index, &brush, 10.0f);
		w.sim->ApplyToolLine(90, 100, 110, 100, index, &brush, 10.0f);
		w.sim->ApplyToolBox(90, 90, 110, 110, index, 10.0f);
	}
	EXPECT_EQ(w.part(i).temp, t);
	EXPECT_TRUE(w.pixels.empty());
}

TEST(ApplyToolLine, ClosesDiagonalStepsOnlyForASinglePixelBrush)
{
	struct Case
	{
		int radius;
		std::vector<Pixel> centres;
	} const cases[] = {
		// The extra stamp at the same x after each step of y, but never past the end.
		{0, {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}}},
		{1, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.radius);
		ToolWorld w;
		Brush brush(ui::Point(c.radius, c.radius));
		w.sim->ApplyToolLine(10, 10, 13, 12, w.recorder, &brush, 1.0f);
		int const per = (2 * c.radius + 1) * (2 * c.radius + 1);
		ASSERT_EQ(w.pixels.size(), c.centres.size() * per);
		for (size_t k = 0; k < c.centres.size(); k++)
		{
			// The centre of each stamp is the middle of its square of pixels.
			Pixel const centre = w.pixels[k * per + per / 2];
			// Pixels arrive row by row, so for radius 1 entry 4 of each group of nine is the
			// centre; for radius 0 it is entry 0.
			EXPECT_EQ(centre, c.centres[k]) << k;
		}
	}
	ToolWorld w;
	w.sim->ApplyToolLine(10, 10, 13, 12, w.recorder, nullptr, 1.0f);
	EXPECT_TRUE(w.pixels.empty());
}

TEST(ApplyToolLine, AFortyFiveDegreeLineStampsTwicePerStep)
{
	ToolWorld w;
	Brush dot(ui::Point(0, 0));
	// Four diagonal steps give two stamps each, plus the starting one: nine in total.
	w.sim->ApplyToolLine(200, 100, 204, 104, w.recorder, &dot, 1.0f);
	std::vector<Pixel> const expected = {{200, 100}, {200, 101}, {201, 101}, {201, 102}, {202, 102}, {202, 103},
		{203, 103}, {203, 104}, {204, 104}};
	EXPECT_EQ(w.pixels, expected);
}

TEST(ApplyToolBox, CoversTheBoxRowByRowWithCornersInAnyOrder)
{
	ToolWorld w;
	w.sim->ApplyToolBox(12, 21, 10, 20, w.recorder, 1.0f);
	std::vector<Pixel> const expected = {{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}};
	EXPECT_EQ(w.pixels, expected);
}

TEST(ApplyToolBox, CornersOutsideTheWorldAreClamped)
{
	ToolWorld w;
	// Clamping leaves columns 0 to 2 and rows 0 to 1, hence six pixels.
	w.sim->ApplyToolBox(-50, -50, 2, 1, w.recorder, 1.0f);
	EXPECT_EQ(w.pixels.size(), 3u * 2u);
	EXPECT_EQ(w.pixels.front(), Pixel(0, 0));
	w.pixels.clear();
	w.sim->ApplyToolBox(610, 382, 5000, 5000, w.recorder, 1.0f);
	EXPECT_EQ(w.pixels, (std::vector<Pixel>{{610, 382}, {611, 382}, {610, 383}, {611, 383}}));
}

TEST(ApplyToolBox, FieldToolsByTheirAmounts)
{
	struct Case
	{
		int tool;
		float strength;
		// Pixels 100 to 103 divided by the cell size of 4 all give cell 25, so the amounts pile up
		// there: 16 times 0.03 is 0.48 of mass.
		float pressure, mass; // of cell (25, 25) after a box over its 16 pixels
	} const cases[] = {
		{TOOL_AIR, 1.0f, 16 * 0.5f, 0.0f},
		{TOOL_VAC, 2.0f, -16 * 0.06f, 0.0f},
		{TOOL_GRAV, 1.0f, 0.0f, 16 * 0.03f},
		{TOOL_NGRV, 1.0f, 0.0f, -16 * 0.03f},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.tool);
		ToolWorld w;
		w.sim->ApplyToolBox(100, 100, 103, 103, c.tool, c.strength);
		EXPECT_NEAR(w.pressure(25, 25), c.pressure, 1e-5f);
		EXPECT_NEAR(w.mass(25, 25), c.mass, 1e-5f);
		EXPECT_EQ(w.pressure(24, 25), 0.0f);
		EXPECT_EQ(w.mass(26, 25), 0.0f);
	}
	ToolWorld w;
	// Starts one unit above the lower pressure limit, so the box runs into it and must stop at
	// exactly -256.
	w.sim->airPressure[25 * XCELLS + 25] = -255.0f;
	w.sim->ApplyToolBox(100, 100, 103, 103, TOOL_VAC, 10.0f);
	EXPECT_EQ(w.pressure(25, 25), -256.0f);
}
