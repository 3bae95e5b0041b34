/*
 * Exercises the legacy reaction rules, mostly by calling Element::legacyUpdate on particles
 * written by hand into the array and the map. Place sets a particle up, and Legacy runs one call
 * at the pixel given by the particle's own position, so position and map entry must agree. Chance
 * rules are measured by restoring the types before each call and counting the outcomes. The last
 * two tests run a full frame instead, to check what the loop does in legacy mode.
 */
#include <cmath>

#include "LoopWorld.h"

namespace
{
// A particle written straight into the array and map, so the legacy rules can be called
// on any pixel, row 0 included.
int Place(Simulation& sim, int type, int x, int y)
{
	int const i = sim.CreatePart(-3, x, y, type);
	sim.parts[i].type = type;
	sim.partMap[y][x] = PMAP(i, type);
	return i;
}

int Legacy(Simulation& sim, int i)
{
	Particle& p = sim.parts[i];
	return Element::legacyUpdate(&sim, i, PixelOf(p.x), PixelOf(p.y), 0, 0, sim.parts, sim.partMap);
}
}

TEST(Legacy, PressureRulesHaveStrictThresholds)
{
	struct Row
	{
		int type;
		float pressure;
		int expected;
	};
	// Most rows pair up around a limit: WTRV stays at 4.0 and changes at 4.01. DUST at 100 is the
	// control.
	Row const rows[] = {
		{PT_WTRV, 4.0f, PT_WTRV}, {PT_WTRV, 4.01f, PT_DSTW}, {PT_OIL, -6.0f, PT_OIL},  {PT_OIL, -6.01f, PT_GAS},
		{PT_GAS, 6.0f, PT_GAS},   {PT_GAS, 6.01f, PT_OIL},   {PT_DESL, 12.0f, PT_DESL}, {PT_DESL, 12.01f, PT_FIRE},
		{PT_DUST, 100.0f, PT_DUST},
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		int const i = Place(*w.sim, row.type, 100, 100);
		w.pressureAt(100, 100) = row.pressure;
		EXPECT_EQ(Legacy(*w.sim, i), 0);
		EXPECT_EQ(w.part(i).type, row.expected) << row.type << " at " << row.pressure;
		if (row.expected == PT_FIRE)
		{
			EXPECT_GE(w.part(i).life, 120);
			EXPECT_LE(w.part(i).life, 169);
		}
	}
}

TEST(Legacy, NeighbourRulesByChance)
{
	// Each row: the particle, one neighbour two pixels to the right, and how often (per
	// 10000 calls) the particle and the neighbour end up changed.
	struct Row
	{
		int type, neighbour;
		int becomes, neighbourBecomes;
		// A rate is a fraction of the calls: 0.1 means 2000 of 20000.
		double particleRate, neighbourRate; // expected share of the calls
	};
	Row const rows[] = {
		{PT_WATR, PT_FIRE, PT_WTRV, PT_FIRE, 0.1, 0},
		{PT_DSTW, PT_LAVA, PT_WTRV, PT_LAVA, 0.1, 0},
		{PT_ICEI, PT_WATR, PT_ICEI, PT_ICEI, 0, 0.001},
		{PT_WTRV, PT_WATR, PT_WATR, PT_WATR, 0.001, 0.001},
		{PT_WTRV, PT_ICEI, PT_WATR, PT_WATR, 0.001, 0.000001},
		{PT_SNOW, PT_DSTW, PT_WATR, PT_ICEI, 0.015, 0.001},
		{PT_WATR, PT_DUST, PT_WTRV, PT_DUST, 0, 0},
	};
	int const calls = 20000;
	for (Row const& row : rows)
	{
		LoopWorld w;
		Simulation& sim = *w.sim;
		int const i = Place(sim, row.type, 100, 100);
		int const j = Place(sim, row.neighbour, 102, 100);
		int changed = 0, neighbourChanged = 0;
		for (int k = 0; k < calls; k++)
		{
			// Without this reset, a particle changed by one call would meet the rules of its new
			// type in the next.
			sim.parts[i].type = row.type;
			sim.partMap[100][100] = PMAP(i, row.type);
			sim.parts[j].type = row.neighbour;
			sim.partMap[100][102] = PMAP(j, row.neighbour);
			Legacy(sim, i);
			changed += sim.parts[i].type == row.becomes && row.becomes != row.type;
			neighbourChanged += sim.parts[j].type == row.neighbourBecomes && row.neighbourBecomes != row.neighbour;
		}
		double const tolerance = 5.0; // standard deviations
		auto near = [&](int count, double rate) {
			// Binomial mean and deviation; the added 1 keeps the band open when the rate is 0. For
			// 0.1 the mean is 2000 and sd 42.4 + 1, so counts within 217 pass; for 0, counts up to
			// 5 pass.
			double const mean = calls * rate, sd = std::sqrt(calls * rate * (1 - rate)) + 1;
			return std::abs(count - mean) <= tolerance * sd;
		};
		EXPECT_TRUE(near(changed, row.particleRate)) << row.type << " next to " << row.neighbour << ": " << changed;
		EXPECT_TRUE(near(neighbourChanged, row.neighbourRate))
			<< row.type << " next to " << row.neighbour << ": " << neighbourChanged;
	}
}

TEST(Legacy, SaltWaterBoilsIntoSaltOnceInFour)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	int const i = Place(sim, PT_SLTW, 100, 100);
	Place(sim, PT_FIRE, 101, 101);
	int salt = 0, vapour = 0;
	for (int k = 0; k < 20000; k++)
	{
		sim.parts[i].type = PT_SLTW;
		sim.partMap[100][100] = PMAP(i, PT_SLTW);
		Legacy(sim, i);
		salt += sim.parts[i].type == PT_SALT;
		vapour += sim.parts[i].type == PT_WTRV;
	}
	// One call in ten boils the water, so 2000 of 20000 are expected.
	EXPECT_NEAR(salt + vapour, 2000, 250);
	EXPECT_NEAR(double(salt) / (salt + vapour), 0.25, 0.05);
}

TEST(Legacy, TheScanSkipsPixelRowZero)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	int const i = Place(sim, PT_WATR, 100, 2);
	// Fire two pixels away is within reach, as the neighbour table shows, so only its row keeps
	// the water unchanged.
	Place(sim, PT_FIRE, 100, 0);
	for (int k = 0; k < 1000; k++)
		Legacy(sim, i);
	EXPECT_EQ(sim.parts[i].type, PT_WATR);
	Place(sim, PT_FIRE, 101, 1);
	// Stops at the first change, because further calls would run the vapour's rules.
	for (int k = 0; k < 1000 && sim.parts[i].type == PT_WATR; k++)
		Legacy(sim, i);
	EXPECT_EQ(sim.parts[i].type, PT_WTRV);
}

TEST(Legacy, RunsInTheLoopOnlyInLegacyMode)
{
	for (int legacy : {0, 1})
	{
		LoopWorld w;
		w.sim->gravityMode = 1;
		w.sim->legacyEnable = legacy;
		int const i = w.put(PT_WTRV, 100, 100);
		// Without motion the vapour stays in the cell whose pressure is set to 4.5, above the
		// limit of 4.
		w.part(i).vx = w.part(i).vy = 0.0f;
		w.sim->elements[PT_WTRV].Diffusion = 0.0f;
		w.pressureAt(100, 100) = 4.5f;
		w.step();
		EXPECT_EQ(w.part(i).type, legacy ? PT_DSTW : PT_WTRV) << legacy;
	}
}

TEST(Legacy, LegacyModeExchangesNoHeat)
{
	LoopWorld w;
	w.sim->legacyEnable = 1;
	// still() sets HeatConduct to 255, so outside legacy mode this touching pair would average to
	// 600.
	int const a = w.still(PT_DMND, 100, 100, 300.0f);
	int const b = w.still(PT_DMND, 101, 100, 900.0f);
	w.step();
	EXPECT_FLOAT_EQ(w.part(a).temp, 300.0f);
	EXPECT_FLOAT_EQ(w.part(b).temp, 900.0f);
}
