#include <array>
#include <map>
#include <set>
#include <vector>

#include "LoopWorld.h"

namespace
{
// n particles on one pixel, created without the placement test.
void Stack(World& w, int type, int x, int y, int n)
{
	for (int k = 0; k < n; k++)
		ASSERT_GE(w.sim->CreatePart(-3, x, y, type), 0);
}

std::set<std::pair<int, int>> LiveLife(const LoopWorld& w)
{
	return w.pixels(PT_LIFE);
}
}

TEST(WorldPasses, OverloadedPixelBecomesOneBlackHoleHoldingTheCount)
{
	struct Row
	{
		int stacked, held;
	};
	Row const rows[] = {{3000, 3000}, {60000, 51200}};
	for (Row const& row : rows)
	{
		LoopWorld w;
		w.sim->gravityMode = 1;
		Stack(w, PT_DMND, 200, 200, row.stacked);
		w.sim->forceStackingCheck = 1;
		w.step();
		EXPECT_EQ(w.count(PT_DMND), 0);
		ASSERT_EQ(w.count(PT_NBHL), 1);
		EXPECT_EQ(w.part(0).type, PT_NBHL); // the lowest slot
		EXPECT_EQ(w.part(0).tmp, row.held);
		EXPECT_FLOAT_EQ(w.part(0).temp, 9999.0f);
		EXPECT_EQ(w.sim->forceStackingCheck, 0);
	}
}

TEST(WorldPasses, EholeOverloadsOnlyAbove1500)
{
	for (int n : {1500, 1501})
	{
		LoopWorld w;
		w.sim->gravityMode = 1;
		w.sim->wallMap[50][50] = WL_EHOLE;
		Stack(w, PT_DMND, 201, 201, n);
		w.sim->forceStackingCheck = 1;
		w.step();
		EXPECT_EQ(w.count(PT_NBHL), n > 1500 ? 1 : 0) << n;
	}
}

TEST(WorldPasses, SmallStacksOverloadByChance)
{
	// Six on a pixel: (6 + 100 + 1) in 1600 per check; five never.
	LoopWorld w;
	w.sim->gravityMode = 1;
	for (int k = 0; k < 300; k++)
		Stack(w, PT_DMND, 10 + (k % 30) * 20, 10 + (k / 30) * 20, 6);
	for (int k = 0; k < 100; k++)
		Stack(w, PT_DMND, 15 + (k % 25) * 20, 15 + (k / 25) * 20, 5);
	w.sim->forceStackingCheck = 1;
	w.step();
	EXPECT_NEAR(w.count(PT_NBHL), 300 * 107 / 1600, 12);
	for (int k = 0; k < 100; k++)
		EXPECT_NE(TYP(w.sim->partMap[15 + (k / 25) * 20][15 + (k % 25) * 20]), PT_NBHL);
}

TEST(WorldPasses, LovePatternGrowsAtItsBlockCorner)
{
	static const uint8_t heart[9][9] = {
		{0, 0, 1, 1, 0, 1, 1, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1},
		{1, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0, 0, 1, 0},
		{0, 0, 1, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0},
	};
	LoopWorld w;
	w.sim->gravityMode = 1;
	w.put(PT_LOVE, 20, 20);
	w.put(PT_LOVE, 8, 100);
	w.step(); // maps
	w.sim->lovePresent = 1;
	w.step();
	// The one at x = 8 has no room and dies; the seed at offset (2, 2) of the heart dies
	// too (their slots are reused by the heart, so only pixels tell).
	std::set<std::pair<int, int>> expected;
	for (int k = 0; k < 9; k++)
		for (int j = 0; j < 9; j++)
			if (heart[k][j])
				expected.insert({18 + j, 18 + k});
	EXPECT_EQ(w.pixels(PT_LOVE), expected);
	// The pass consumed the flag; the hearts' own update raised it again for the next frame.
	EXPECT_EQ(w.sim->lovePresent, 1);
}

TEST(WorldPasses, GliderMovesAndWrapsAroundTheWorld)
{
	// Conway's rule, type 0: .X. / ..X / XXX, moving one pixel right and down every 4 steps.
	int const shape[5][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
	auto wrapX = [](int x) { return (x - 4 + 604) % 604 + 4; };
	struct Row
	{
		int x0, y0, generations;
	};
	Row const rows[] = {{100, 100, 8}, {605, 100, 16}};
	for (Row const& row : rows)
	{
		LoopWorld w;
		for (auto [dx, dy] : shape)
			ASSERT_GE(w.put(PT_LIFE, row.x0 + dx, row.y0 + dy), 0);
		w.step(row.generations);
		std::set<std::pair<int, int>> expected;
		int const d = row.generations / 4;
		for (auto [dx, dy] : shape)
			expected.insert({wrapX(row.x0 + dx + d), row.y0 + dy + d});
		EXPECT_EQ(LiveLife(w), expected) << row.x0;
	}
}

TEST(WorldPasses, LoneLifeCellDiesAndABadTypeVanishes)
{
	LoopWorld w;
	int const lone = w.put(PT_LIFE, 100, 100);
	int const bad = w.put(PT_LIFE, 200, 200);
	w.part(bad).ctype = 30;
	w.step();
	EXPECT_EQ(w.part(lone).type, 0);
	EXPECT_EQ(w.part(bad).type, 0);
	w.step();
	EXPECT_EQ(w.sim->partMap[100][100], 0u);
}

TEST(WorldPasses, BlockOfLifeIsStill)
{
	LoopWorld w;
	for (int x = 100; x < 102; x++)
		for (int y = 100; y < 102; y++)
			w.put(PT_LIFE, x, y);
	auto const before = LiveLife(w);
	w.step(10);
	EXPECT_EQ(LiveLife(w), before);
}

TEST(WorldPasses, LightningCounterSettlesIntoOneAndZero)
{
	LoopWorld w;
	w.sim->lightningCounter = 0;
	w.step();
	EXPECT_EQ(w.sim->lightningCounter, 1);
	w.step();
	EXPECT_EQ(w.sim->lightningCounter, 0);
	w.sim->lightningCounter = 40;
	w.step();
	EXPECT_EQ(w.sim->lightningCounter, 21);
}

TEST(WorldPasses, ActiveLightningHoldsTheCounter)
{
	LoopWorld w;
	int const bolt = w.sim->CreatePart(-3, 300, 200, PT_LIGH);
	ASSERT_GE(bolt, 0);
	w.part(bolt).tmp2 = 3;
	w.part(bolt).life = 100;
	w.sim->lightningCounter = 5;
	w.step(); // the counter is checked before the bolt's own update
	EXPECT_EQ(w.sim->lightningCounter, 5);
}

TEST(WorldPasses, WirelessChannelsShiftWhilePending)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	sim.wireless[7][1] = 1;
	sim.wirelessPending = 2;
	w.step();
	EXPECT_EQ(sim.wireless[7][0], 1);
	EXPECT_EQ(sim.wireless[7][1], 0);
	EXPECT_EQ(sim.wirelessPending, 1);
	w.step();
	EXPECT_EQ(sim.wireless[7][0], 0);
	EXPECT_EQ(sim.wirelessPending, 0);
	sim.wireless[7][1] = 1;
	w.step();
	EXPECT_EQ(sim.wireless[7][0], 0); // nothing pending: no shift
	EXPECT_EQ(sim.wireless[7][1], 1);
}

TEST(WorldPasses, PresenceCountersResetEvery180Frames)
{
	LoopWorld w;
	w.sim->gravityMode = 1;
	for (int k = 0; k < 10; k++)
		w.put(PT_DMND, 100 + k, 100);
	w.sim->currentTick = 179;
	w.step();
	EXPECT_EQ(w.sim->typeCounts[PT_DMND], 10);
	w.step();
	EXPECT_EQ(w.sim->typeCounts[PT_DMND], 20);
}

TEST(WorldPasses, WireCopiesItsStateAndPipeTriggersBecomeRequests)
{
	LoopWorld w;
	int const wire = w.put(PT_WIRE, 100, 100);
	w.part(wire).ctype = 5;
	int const pipe = w.put(PT_PPIP, 120, 100);
	w.part(pipe).tmp = int32_t(0xE0000005u);
	// The pipe's own update acts on the requests in the same frame; watch the world pass alone.
	w.sim->elements[PT_PPIP].Update = nullptr;
	Simulation::ppipTriggered = true;
	w.step();
	EXPECT_EQ(w.part(wire).tmp, 5);
	EXPECT_EQ(uint32_t(w.part(pipe).tmp) & ~0xFFu, 0x1C000000u);
	EXPECT_FALSE(Simulation::ppipTriggered);
}

TEST(WorldPasses, LifeAndKillPass)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	sim.gravityMode = 1;
	int const disabled = w.put(PT_DMND, 100, 100);
	sim.parts[disabled].type = 200; // a slot no element fills
	int const spark = w.put(PT_DMND, 110, 100);
	sim.parts[spark].type = PT_PHOT; // LIFE_DEC | LIFE_KILL_DEC
	sim.parts[spark].life = 1;
	sim.parts[spark].vx = sim.parts[spark].vy = 0.0f;
	int const counting = w.put(PT_DUST, 120, 100);
	sim.parts[counting].life = 5;
	w.step();
	EXPECT_EQ(sim.parts[disabled].type, 0);
	EXPECT_EQ(sim.parts[spark].type, 0);
	EXPECT_EQ(sim.parts[counting].life, 4);
}

namespace
{
// The Game-of-Life generation read straight from the rules, on a plain grid of cells, to
// check the pass against: every type, dying states, births only on empty pixels.
struct Cell
{
	bool live = false;   // a LIFE particle is here
	bool entry = false;  // the map has an entry here (a cell removed this generation keeps it)
	int ctype = 0, tmp = 0;
};
using Grid = std::vector<Cell>;

int At(int x, int y)
{
	return (y - 4) * 604 + (x - 4);
}

void Generation(const Simulation& sim, Grid& grid)
{
	std::vector<std::array<int, 25>> counts(grid.size(), std::array<int, 25>{});
	std::vector<int> golMap(grid.size(), 0);
	for (Cell& c : grid)
		c.entry = c.live;
	for (int y = 4; y < 380; y++)
		for (int x = 4; x < 608; x++)
		{
			Cell& c = grid[At(x, y)];
			if (!c.live)
				continue;
			if (c.ctype < 0 || c.ctype >= 24)
			{
				c.live = false;
				continue;
			}
			int const g = c.ctype + 1;
			if (c.tmp == sim.golRules[g][9] - 1)
			{
				golMap[At(x, y)] = g;
				for (int dx = -1; dx <= 1; dx++)
					for (int dy = -1; dy <= 1; dy++)
					{
						int const k = At((x + dx - 4 + 604) % 604 + 4, (y + dy - 4 + 376) % 376 + 4);
						counts[k][0]++;
						counts[k][g]++;
					}
			}
			else if (--c.tmp < 1)
				c.live = false;
		}
	for (int y = 4; y < 380; y++)
		for (int x = 4; x < 608; x++)
		{
			int const k = At(x, y);
			int const n = counts[k][0];
			if (!n)
				continue;
			Cell& c = grid[k];
			bool const occupied = c.entry;
			for (int g = 1; g <= 24; g++)
			{
				int const* rule = sim.golRules[g];
				if (golMap[k] == 0 && rule[n] >= 2 && counts[k][g] >= (n & 1) + (n >> 1))
				{
					if (!c.entry)
					{
						c = Cell{true, true, g - 1, rule[9] - 1};
					}
				}
				else if (occupied && golMap[k] == g && (rule[n - 1] & ~2) == 0 && c.tmp == rule[9] - 1)
					c.tmp = rule[9] - 2;
				if (occupied && c.live && c.tmp <= 0)
					c.live = false;
			}
		}
}
}

TEST(WorldPasses, GameOfLifeOfEveryTypeFollowsTheRules)
{
	LoopWorld w;
	Grid grid(604 * 376);
	for (int y = 150; y < 230; y++)
		for (int x = 250; x < 350; x++)
			if (Rand() % 3 == 0)
			{
				int const type = (x / 20 + y / 16) % 24; // patches of every type side by side
				int const i = w.put((type << 8) | PT_LIFE, x, y);
				ASSERT_GE(i, 0);
				grid[At(x, y)] = Cell{true, true, type, w.part(i).tmp};
			}
	for (int generation = 0; generation < 6; generation++)
	{
		w.step();
		Generation(*w.sim, grid);
		std::map<std::pair<int, int>, std::pair<int, int>> expected, actual;
		for (int y = 4; y < 380; y++)
			for (int x = 4; x < 608; x++)
				if (grid[At(x, y)].live)
					expected[{x, y}] = {grid[At(x, y)].ctype, grid[At(x, y)].tmp};
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_LIFE)
				actual[{PixelOf(w.part(i).x), PixelOf(w.part(i).y)}] = {w.part(i).ctype, w.part(i).tmp};
		ASSERT_EQ(actual, expected) << "generation " << generation;
	}
}
