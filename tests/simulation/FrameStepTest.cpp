#include <gtest/gtest.h>

#include "World.h"
#include "simulation/AirField.h"

TEST(MapRebuild, LaterSlotsWinAPixelExceptFilterAndInvisible)
{
	World w;
	Simulation& sim = *w.sim;
	sim.paused = 1; // the rebuild alone: the update loop would move and remove these
	// Slots are written directly so several particles can share a pixel.
	auto place = [&](int i, int type, float x, float y) {
		sim.parts[i] = Particle{};
		sim.parts[i].type = type;
		sim.parts[i].x = x;
		sim.parts[i].y = y;
		if (i > sim.lastActiveIndex)
			sim.lastActiveIndex = i;
	};
	place(0, PT_DUST, 10, 10);
	place(1, PT_SAND, 10, 10);     // higher index wins
	place(2, PT_SAND, 20, 10);
	place(3, PT_FILT, 20, 10);     // never displaces the SAND before it
	place(4, PT_FILT, 30, 10);
	place(5, PT_SAND, 30.4f, 9.6f); // overwrites the FILT before it (same pixel by rounding)
	place(6, PT_PHOT, 10, 10);     // energy map, no stack count
	place(7, PT_PLSM, 10, 10);     // in the map, not stack-counted
	place(8, PT_DUST, 700, 10);    // outside: counted, no entry
	w.step();

	EXPECT_EQ(w.map(10, 10), PMAP(7, PT_PLSM));
	EXPECT_EQ(sim.stackCount[10][10], 2);
	EXPECT_EQ(w.energy(10, 10), PMAP(6, PT_PHOT));
	EXPECT_EQ(w.map(20, 10), PMAP(2, PT_SAND));
	EXPECT_EQ(sim.stackCount[10][20], 2); // the FILT still counts
	EXPECT_EQ(w.map(30, 10), PMAP(5, PT_SAND));
	EXPECT_EQ(sim.partCount, 9);
	EXPECT_EQ(sim.lastActiveIndex, 8);
	EXPECT_EQ(sim.freeIndex, 9);
}

TEST(MapRebuild, FreeChainIsRebuiltInSlotOrder)
{
	World w;
	Simulation& sim = *w.sim;
	for (int k = 0; k < 10; k++)
		w.put(PT_DUST, 100 + k, 100);
	sim.KillPart(6);
	sim.KillPart(2);
	sim.KillPart(9);
	EXPECT_EQ(sim.freeIndex, 9); // last killed, first reused until the rebuild
	w.step();
	EXPECT_EQ(sim.freeIndex, 2);
	EXPECT_EQ(sim.parts[2].life, 6);
	EXPECT_EQ(sim.parts[6].life, 9);
	EXPECT_EQ(sim.parts[9].life, 10); // the chain goes on past the last live slot
	EXPECT_EQ(sim.lastActiveIndex, 8);
	EXPECT_EQ(sim.partCount, 7);
	EXPECT_EQ(w.put(PT_WATR, 200, 200), 2);
	EXPECT_EQ(w.put(PT_WATR, 201, 200), 6);
	EXPECT_TRUE(MapsMatchParticles(sim));
}

TEST(MapRebuild, FullArrayEndsTheChain)
{
	World w;
	Simulation& sim = *w.sim;
	sim.paused = 1; // the rebuild alone: the update loop would remove the particles on the edges
	for (int i = 0; i < NPART; i++)
	{
		sim.parts[i].type = PT_DUST;
		sim.parts[i].x = float(i % XRES);
		sim.parts[i].y = float(i / XRES);
	}
	sim.lastActiveIndex = NPART - 1;
	w.step();
	EXPECT_EQ(sim.freeIndex, -1);
	EXPECT_EQ(sim.partCount, NPART);
	EXPECT_EQ(w.put(PT_PHOT, 5, 5), -1); // no slot left
	EXPECT_TRUE(MapsMatchParticles(sim));

	sim.parts[100].type = 0;
	sim.lastActiveIndex = 199;
	for (int i = 200; i < NPART; i++)
		sim.parts[i].type = 0;
	w.step();
	EXPECT_EQ(sim.freeIndex, 100);
	EXPECT_EQ(sim.parts[100].life, 200);
	EXPECT_EQ(sim.lastActiveIndex, 199);
}

TEST(FrameStep, EmpFlashDecays)
{
	struct Row
	{
		int before, after;
	};
	Row const rows[] = {{100, 94}, {50, 46}, {25, 22}, {3, 1}, {2, 0}, {1, 0}, {0, 0}, {-5, 0}};
	World w;
	for (Row const& row : rows)
	{
		w.sim->empFlash = row.before;
		w.step();
		EXPECT_EQ(w.sim->empFlash, row.after) << row.before;
	}
}

TEST(FrameStep, PausedStepRebuildsMapsButRunsNothingElse)
{
	World w;
	Simulation& sim = *w.sim;
	sim.paused = 1;
	sim.empFlash = 100;
	sim.electricMap[10][10] = 5;
	sim.wallMap[10][10] = WL_EWALL;
	int const i = w.put(PT_DUST, 50, 50);
	sim.parts[i].x = 60.0f; // moved while paused
	w.step();
	EXPECT_EQ(sim.empFlash, 100);
	EXPECT_EQ(sim.electricMap[10][10], 5);
	EXPECT_EQ(w.map(60, 50), PMAP(i, PT_DUST));
	EXPECT_EQ(w.map(50, 50), 0u);

	// A single frame runs once and is consumed.
	sim.frameStep = 1;
	w.step();
	EXPECT_EQ(sim.frameStep, 0);
	EXPECT_EQ(sim.empFlash, 94);
	EXPECT_EQ(sim.electricMap[10][10], 4);
	w.step();
	EXPECT_EQ(sim.empFlash, 94);
	EXPECT_EQ(sim.electricMap[10][10], 4);

	sim.paused = 0;
	w.step();
	EXPECT_EQ(sim.empFlash, 89); // 94 - 94 / 25 - 2
	EXPECT_EQ(sim.frameStep, 0);
}

TEST(FrameStep, WallsAndTimersGiveTheAirAndHeatMasks)
{
	World w;
	Simulation& sim = *w.sim;
	sim.wallMap[5][5] = WL_WALL;
	sim.wallMap[5][6] = WL_CONDUCTIVE_WALL;
	sim.wallMap[5][7] = WL_GRAVITY_WALL;
	sim.wallMap[5][8] = WL_EWALL;
	sim.electricMap[5][8] = 1; // runs out in this step, so it blocks already
	sim.wallMap[5][9] = WL_EWALL;
	sim.electricMap[5][9] = 3;
	sim.wallMap[5][10] = WL_FAN;
	w.step();
	uint8_t const air[] = {1, 1, 0, 1, 0, 0};
	uint8_t const heat[] = {1, 1, 1, 1, 0, 0};
	for (int k = 0; k < 6; k++)
	{
		EXPECT_EQ(sim.airField->blocksAir[5][5 + k], air[k]) << k;
		EXPECT_EQ(sim.airField->blocksHeat[5][5 + k], heat[k]) << k;
	}
	EXPECT_EQ(sim.electricMap[5][8], 0);
	EXPECT_EQ(sim.electricMap[5][9], 2);
}

TEST(FrameStep, SandColourFollowsASineOverTheCounter)
{
	World w;
	struct Row
	{
		int counter, colour;
	};
	Row const rows[] = {{0, 0}, {90, 20}, {180, 0}, {270, -20}, {30, 9}, {360, 0}};
	for (Row const& row : rows)
	{
		w.sim->sandColourCounter = row.counter;
		w.step();
		EXPECT_EQ(w.sim->sandColour, row.colour) << row.counter;
		EXPECT_EQ(w.sim->sandColourCounter, row.counter + 1);
	}
	// It advances while paused too.
	w.sim->paused = 1;
	w.sim->sandColourCounter = 90;
	w.step();
	EXPECT_EQ(w.sim->sandColour, 20);
}
