#include "SolidsWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

// Shields grow around sparks and change level; spawn points bring stickmen back.

namespace
{
// A spark in place of a fresh conductor; its update is the spark element's business.
int Spark(SolidsWorld& w, int x, int y)
{
	int const i = w.put(PT_METL, x, y);
	w.sim->ChangePartType(i, x, y, PT_SPRK);
	w.part(i).ctype = PT_METL;
	w.part(i).life = 4;
	return i;
}

// The SHLD particles created around (x, y), with their lives.
std::vector<int> ShellLives(SolidsWorld& w, int x, int y)
{
	std::vector<int> lives;
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			if (w.typeAt(x + dx, y + dy) == PT_SHLD1)
				lives.push_back(w.part(w.indexAt(x + dx, y + dy)).life);
	return lives;
}
}

// A resting shield of any level grows SHLD into every free pixel around a spark next to it.
TEST(Shield, GrowsAShellAroundASpark)
{
	struct Row
	{
		int level;
		int shellLife;
		std::vector<int> mayBecome;
	} const rows[] = {
		{PT_SHLD1, 0, {PT_SHLD1, PT_SHLD2}},
		{PT_SHLD2, 7, {PT_SHLD2, PT_SHLD3}},
		{PT_SHLD3, 7, {PT_SHLD3, PT_SHLD4}},
		{PT_SHLD4, 7, {PT_SHLD4}},
	};
	for (Row const& row : rows)
		for (uint64_t seed = 1; seed <= 20; seed++)
		{
			SolidsWorld w(seed);
			int const s = w.put(row.level, 100, 100);
			Spark(w, 101, 100);
			w.fill(PT_DMND, 99, 99, 101, 101); // the shield has no free space of its own
			w.update(s);
			// What is free of the spark's block: the column x = 102.
			for (int y = 99; y <= 101; y++)
			{
				ASSERT_EQ(w.typeAt(102, y), PT_SHLD1) << row.level << " seed " << seed;
				EXPECT_EQ(w.part(w.indexAt(102, y)).life, row.shellLife) << row.level;
			}
			int const now = w.part(s).type;
			EXPECT_NE(std::find(row.mayBecome.begin(), row.mayBecome.end(), now), row.mayBecome.end());
			if (now != row.level)
			{
				EXPECT_EQ(w.part(s).life, 7);
			}
		}
}

TEST(Shield, OnlyARestingShieldReactsToASpark)
{
	SolidsWorld w;
	int const s = w.put(PT_SHLD1, 100, 100);
	w.part(s).life = 5;
	Spark(w, 101, 100);
	w.update(s);
	EXPECT_EQ(w.count(PT_SHLD1), 1);
	EXPECT_EQ(w.part(s).type, PT_SHLD1);
}

TEST(Shield, ARaisedShieldIgnoresASecondSpark)
{
	bool rose = false;
	for (uint64_t seed = 1; seed <= 200 && !rose; seed++)
	{
		// Nothing is drawn before the first spark, so the first draw decides its rise.
		fenmoss::SeedRandom(seed);
		if (Rand() % 200 >= 55)
			continue;
		SolidsWorld w(seed);
		int const s = w.put(PT_SHLD1, 100, 100);
		Spark(w, 99, 99);    // first in the scan
		Spark(w, 101, 101);  // last
		w.update(s);
		ASSERT_EQ(w.part(s).type, PT_SHLD2);
		rose = true;
		EXPECT_EQ(w.part(s).life, 7);
		EXPECT_EQ(ShellLives(w, 99, 99).size(), 7u); // the first spark's block, less shield and spark
		std::vector<std::pair<int, int>> const secondShell{
			{100, 101}, {100, 102}, {101, 100}, {101, 102}, {102, 100}, {102, 101}, {102, 102}};
		for (auto const& [x, y] : secondShell)
			EXPECT_EQ(w.typeAt(x, y), 0) << x << "," << y;
	}
	EXPECT_TRUE(rose);
}

TEST(Shield, ARaisedLevelTwoFillsFreeSpace)
{
	struct Row
	{
		int life, created;
	} const rows[] = {{1, 8}, {7, 8}, {0, 0}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const s = w.put(PT_SHLD2, 100, 100);
		w.part(s).life = row.life;
		w.update(s);
		std::vector<int> const lives = ShellLives(w, 100, 100);
		EXPECT_EQ(int(lives.size()), row.created) << row.life;
		for (int life : lives)
			EXPECT_EQ(life, 0);
	}
}

TEST(Shield, StrongShieldsRaiseWeakerNeighboursWhileActive)
{
	struct Row
	{
		int level, life, neighbour, becomes;
	} const rows[] = {
		{PT_SHLD3, 3, PT_SHLD1, PT_SHLD1}, {PT_SHLD3, 4, PT_SHLD1, PT_SHLD2},
		{PT_SHLD4, 3, PT_SHLD2, PT_SHLD2}, {PT_SHLD4, 4, PT_SHLD2, PT_SHLD3},
		{PT_SHLD4, 7, PT_SHLD1, PT_SHLD1},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const s = w.put(row.level, 100, 100);
		w.part(s).life = row.life;
		int const n = w.put(row.neighbour, 101, 100);
		w.fill(PT_DMND, 99, 99, 101, 101); // no free space: no decay draws
		w.update(s);
		EXPECT_EQ(w.part(n).type, row.becomes) << row.level << " life " << row.life;
		if (row.becomes != row.neighbour)
		{
			EXPECT_EQ(w.part(n).life, 7);
		}
		EXPECT_EQ(w.part(s).type, row.level);
	}
}

TEST(Shield, WeakShieldsRiseNextToStrongerOnes)
{
	struct Row
	{
		int level, next, becomes;
	} const rows[] = {{PT_SHLD1, PT_SHLD3, PT_SHLD2}, {PT_SHLD2, PT_SHLD4, PT_SHLD3}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const s = w.put(row.level, 100, 100);
		int const strong = w.put(row.next, 101, 100);
		w.fill(PT_DMND, 99, 99, 101, 101);
		int const trials = 5000;
		int rose = 0;
		for (int k = 0; k < trials; k++)
		{
			w.update(s);
			if (w.part(s).type == row.becomes)
			{
				rose++;
				EXPECT_EQ(w.part(s).life, 7);
				w.sim->ChangePartType(s, 100, 100, row.level);
				w.part(s).life = 0;
			}
		}
		EXPECT_NEAR(rose, trials * 0.4, trials * 0.04) << row.level;
		EXPECT_EQ(w.part(strong).type, row.next);
	}
}

// The top levels fall back to SHD2, never to SHD3, leaving a fresh shield in free space.
TEST(Shield, TopLevelsDecayToLevelTwo)
{
	for (int level : {PT_SHLD3, PT_SHLD4})
	{
		SolidsWorld w;
		int const s = w.put(level, 100, 100);
		w.part(s).life = 2;
		int frames = 0;
		while (w.part(s).type == level && frames < 100000)
		{
			w.update(s);
			frames++;
		}
		EXPECT_EQ(w.part(s).type, PT_SHLD2) << level;
		EXPECT_EQ(w.part(s).life, 2);
		EXPECT_GT(frames, 20);
		std::vector<int> const lives = ShellLives(w, 100, 100);
		ASSERT_EQ(lives.size(), 1u);
		EXPECT_EQ(lives[0], 7);
	}
}

TEST(Shield, VanishesAbovePressureItCannotStand)
{
	struct Row
	{
		int level;
		float limit;
	} const rows[] = {{PT_SHLD1, 7.0f}, {PT_SHLD2, 15.0f}, {PT_SHLD3, 25.0f}, {PT_SHLD4, 40.0f}};
	for (Row const& row : rows)
		for (float dp : {-0.5f, 0.5f})
		{
			SolidsWorld w;
			int const s = w.put(row.level, 100, 100);
			w.fill(PT_DMND, 99, 99, 101, 101);
			w.pressure(100, 100) = row.limit + dp;
			w.step();
			EXPECT_EQ(w.part(s).type, dp > 0 ? 0 : row.level) << row.level << " at " << row.limit + dp;
		}
}

TEST(SpawnPoint, BringsItsStickmanBackTheFrameAfterItDies)
{
	struct Row
	{
		int stickman, spawn;
		StickmanState Simulation::*player;
	} const rows[] = {{PT_STKM, PT_SPAWN, &Simulation::player1}, {PT_STKM2, PT_SPAWN2, &Simulation::player2}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const man = w.put(row.stickman, 100, 100);
		int const spawn = w.indexAt(100, 100);
		ASSERT_EQ(w.part(spawn).type, row.spawn);
		w.step();
		EXPECT_EQ(w.count(row.stickman), 1); // alive: the spawn point does nothing

		w.sim->KillPart(man);
		EXPECT_EQ(((*w.sim).*row.player).spawned, 0);
		w.step();
		EXPECT_EQ(((*w.sim).*row.player).spawned, 1);
		EXPECT_EQ(w.count(row.stickman), 1);
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == row.stickman)
			{
				EXPECT_EQ(PixelOf(w.part(i).x), 100);
				EXPECT_EQ(PixelOf(w.part(i).y), 100);
			}
		EXPECT_EQ(w.count(row.spawn), 1); // the new stickman makes no second spawn point
		EXPECT_EQ(w.sim->CreatePart(-1, 200, 100, row.spawn), -1);
	}
}
