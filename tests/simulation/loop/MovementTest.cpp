#include <cmath>
#include <limits>
#include <map>

#include "LoopWorld.h"

TEST(Movement, SandSpreadAcrossTheWorldComesToRestOnTheFloor)
{
	LoopWorld w(true);
	int placed = 0;
	for (int k = 0; placed < 1000; k++)
		if (w.put(PT_SAND, 4 + Rand() % 604, 4 + Rand() % 300) >= 0)
			placed++;
	w.step(800);

	ASSERT_EQ(w.count(PT_SAND), 1000);
	EXPECT_EQ(w.pixels(PT_SAND).size(), 1000u) << "grains share a pixel";
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
	// Every grain lies on the floor or on another grain, and nothing moves any more.
	auto before = w.pixels(PT_SAND);
	for (auto [x, y] : before)
		EXPECT_TRUE(y == YRES - CELL - 1 || before.count({x, y + 1})) << x << "," << y << " floats";
	w.step(50);
	EXPECT_EQ(w.pixels(PT_SAND), before);
}

TEST(Movement, WaterColumnSpreadsIntoAFlatLayer)
{
	LoopWorld w(true);
	// 20 wide, 100 high: 2000 particles, about 3.3 rows over the 604-pixel floor.
	for (int x = 300; x < 320; x++)
		for (int y = 200; y < 300; y++)
			w.put(PT_WATR, x, y);
	w.step(1500);

	ASSERT_EQ(w.count(PT_WATR), 2000);
	auto const pixels = w.pixels(PT_WATR);
	EXPECT_EQ(pixels.size(), 2000u);
	std::map<int, int> height; // per column, the number of water pixels
	for (auto [x, y] : pixels)
		height[x]++;
	int lowest = 1000, highest = 0;
	for (int x = CELL; x < XRES - CELL; x++)
	{
		lowest = std::min(lowest, height[x]);
		highest = std::max(highest, height[x]);
	}
	EXPECT_LE(highest - lowest, 1) << "the surface is not flat";
	for (auto [x, y] : pixels)
		EXPECT_GE(y, YRES - CELL - highest) << "water above the layer at " << x;
}

TEST(Movement, ZeroVelocityKeepsTheStagnantFlag)
{
	LoopWorld w;
	w.sim->gravityMode = 1;
	int const i = w.put(PT_WATR, 100, 100);
	w.part(i).flags = FLAG_STAGNANT;
	w.step();
	EXPECT_EQ(w.part(i).flags & FLAG_STAGNANT, FLAG_STAGNANT);
	EXPECT_EQ(PixelOf(w.part(i).y), 100);
}

TEST(Movement, FastGrainStopsAtTheLastClearStepAboveAFloor)
{
	LoopWorld w;
	w.sim->gravityMode = 1;
	for (int x = 95; x <= 105; x++)
		for (int y = 103; y <= 110; y++)
			w.put(PT_DMND, x, y); // floor whose top row is y + 3
	int const i = w.put(PT_SAND, 100, 100);
	w.part(i).vy = 5.0f;
	w.step();
	// Steps reach y + 2 (free) and y + 4 (floor): the direct, one-axis and diagonal
	// attempts fail and the grain settles on the clear point.
	Element const& sand = w.sim->elements[PT_SAND];
	EXPECT_EQ(PixelOf(w.part(i).x), 100);
	EXPECT_EQ(PixelOf(w.part(i).y), 102);
	float const drag = 5.0f * sand.AirDrag; // the grain's own push on the still air
	EXPECT_FLOAT_EQ(w.part(i).vy, (drag * sand.Advection + 5.0f * sand.Loss) * sand.Collision);
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(Movement, ParticlesOutsideTheInnerAreaAreRemoved)
{
	struct Row
	{
		float x, y;
	};
	float const nan = std::numeric_limits<float>::quiet_NaN();
	float const inf = std::numeric_limits<float>::infinity();
	Row const rows[] = {{3, 100}, {608, 100}, {100, 380}, {100, 3}, {nan, 100}, {100, inf}, {-inf, 5}, {1e30f, 1e30f}};
	for (Row const& row : rows)
	{
		LoopWorld w;
		int const i = w.put(PT_DUST, 100, 100);
		w.part(i).x = row.x;
		w.part(i).y = row.y;
		w.step();
		EXPECT_EQ(w.part(i).type, 0) << row.x << "," << row.y;
	}
}

TEST(Movement, WildVelocitiesNeverLeaveTheGrids)
{
	float const nan = std::numeric_limits<float>::quiet_NaN();
	float const inf = std::numeric_limits<float>::infinity();
	float const speeds[][2] = {{nan, 0}, {0, nan}, {inf, 0}, {-inf, inf}, {1e30f, -1e30f}, {3e38f, 1}, {-700, 2}};
	int const elements[] = {PT_DUST, PT_WATR, PT_GAS, PT_DMND, PT_PHOT, PT_NEUT, PT_STKM};
	for (int type : elements)
		for (auto const& v : speeds)
		{
			LoopWorld w(true);
			for (int x = 20; x < 40; x++)
				w.put(PT_WATR, x, 370); // something to run into
			int const i = w.put(type, 30, 300);
			ASSERT_GE(i, 0);
			w.part(i).vx = v[0];
			w.part(i).vy = v[1];
			w.step(3);
			EXPECT_TRUE(MapsMatchParticles(*w.sim)) << type;
		}
}

TEST(Movement, StickmanInsideAWallIsKeptAndOtherParticlesAreNot)
{
	LoopWorld w;
	w.sim->gravityMode = 1;
	w.sim->wallMap[25][25] = WL_WALL;
	int const stickman = w.put(PT_STKM, 101, 101);
	int const dust = w.sim->CreatePart(-3, 102, 102, PT_DUST);
	w.step();
	EXPECT_EQ(w.part(stickman).type, PT_STKM);
	EXPECT_EQ(w.part(dust).type, 0);
}

TEST(Movement, WallGateByWallAndElement)
{
	struct Row
	{
		uint8_t wall;
		int type;
		bool survives;
	};
	Row const rows[] = {
		{WL_LIQUID_WALL, PT_DUST, false}, {WL_LIQUID_WALL, PT_WATR, true}, {WL_POWDER_WALL, PT_DUST, true},
		{WL_POWDER_WALL, PT_WATR, false}, {WL_GAS_WALL, PT_GAS, true}, {WL_GAS_WALL, PT_WATR, false},
		{WL_ENERGY_WALL, PT_NEUT, true}, {WL_ENERGY_WALL, PT_DUST, false}, {WL_EWALL, PT_DUST, false},
		{WL_DETECTOR, PT_SPRK, false}, {WL_DETECTOR, PT_DUST, true}, {WL_ABSORB_WALL, PT_DUST, false},
		{WL_STREAMLINE, PT_DUST, true}, {WL_FAN, PT_DUST, true}, {WL_GRAVITY_WALL, PT_DUST, true},
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		w.sim->gravityMode = 1;
		w.sim->wallMap[25][25] = row.wall;
		int const i = w.sim->CreatePart(-3, 102, 102, row.type == PT_SPRK ? PT_DUST : row.type);
		w.part(i).type = row.type;
		w.part(i).vx = w.part(i).vy = 0.0f;
		w.part(i).life = 100;
		w.step();
		EXPECT_EQ(w.part(i).type != 0, row.survives) << int(row.wall) << " " << row.type;
	}
}

TEST(Movement, LiquidFlowsSidewaysOnlyUnderVerticalGravity)
{
	// A single drop on a flat floor: it spreads under gravity mode 0, and without gravity
	// it does not move at all.
	for (int mode : {0, 1})
	{
		LoopWorld w(true);
		w.sim->gravityMode = mode;
		int const i = w.put(PT_WATR, 300, 379);
		w.put(PT_WATR, 300, 378);
		w.step(20);
		auto const px = w.pixels(PT_WATR);
		EXPECT_EQ(px.size(), 2u);
		if (mode == 1)
		{
			EXPECT_EQ(PixelOf(w.part(i).x), 300);
			EXPECT_TRUE(px.count({300, 378}));
		}
		else
			for (auto [x, y] : px)
				EXPECT_EQ(y, 379) << "the drop did not spread";
	}
}

TEST(Movement, WaterEqualisationMovesASurfaceParticleDownIntoTheOtherArm)
{
	// A U-tube of DMND: the left arm full to y 200, the right arm empty down to y 300.
	LoopWorld w(true);
	Simulation& sim = *w.sim;
	sim.gravityMode = 1; // only the equalisation moves water
	for (int y = 150; y <= 320; y++)
	{
		w.put(PT_DMND, 99, y);
		w.put(PT_DMND, 103, y);
		w.put(PT_DMND, 107, y);
	}
	for (int x = 99; x <= 107; x++)
		w.put(PT_DMND, x, 321);
	for (int y = 200; y <= 320; y++)
		for (int x = 100; x <= 102; x++)
			w.put(PT_WATR, x, y);
	for (int y = 300; y <= 320; y++)
		for (int x = 104; x <= 106; x++)
			w.put(PT_WATR, x, y);
	// The walk joins the arms below the dividing wall.
	for (int x = 100; x <= 106; x++)
	{
		sim.DeletePartAt(x, 321);
		w.put(PT_WATR, x, 321);
	}
	for (int x = 99; x <= 107; x++)
		w.put(PT_DMND, x, 322);
	w.step(); // build the maps

	int const i = ID(sim.partMap[200][101]);
	ASSERT_EQ(sim.parts[i].type, PT_WATR);
	EXPECT_EQ(sim.EqualiseWater(101, 200, i, 200, sim.parts[i].tmp2), 0);
	EXPECT_EQ(PixelOf(sim.parts[i].x), 104);
	EXPECT_EQ(PixelOf(sim.parts[i].y), 299);
	EXPECT_EQ(sim.partMap[299][104], PMAP(i, PT_WATR));
	EXPECT_EQ(sim.partMap[200][101], 0u);
}

TEST(Movement, WaterEqualisationWalksAWorldFullOfWaterWithoutOverflow)
{
	LoopWorld w(true);
	Simulation& sim = *w.sim;
	for (int y = CELL; y < YRES - CELL; y++)
		for (int x = CELL; x < XRES - CELL; x++)
			if ((x + y) % 97) // a few holes, so the walk has runs to join
				w.put(PT_WATR, x, y);
	w.sim->paused = 1;
	w.step();
	int const i = ID(sim.partMap[CELL][CELL + 1]);
	// Every pixel of the body is liquid but level is the top row: the walk visits all of it.
	EXPECT_EQ(sim.EqualiseWater(CELL + 1, CELL, i, YRES, sim.parts[i].tmp2), 1);
}
