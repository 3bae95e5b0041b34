/*
 * Runs the update loop, mostly for a single frame, on a few prepared particles and checks type
 * changes by temperature, pressure, gravity force and electric power, then heat exchange, gas
 * pressure and radial gravity. Most tests place particles with still(), which turns gravity off,
 * stops the particle and sets its element's HeatConduct to 255. Values that still() would
 * overwrite must therefore be set after it. Each table row gets a fresh world with the same seed,
 * so the rows do not affect one another.
 */
#include <algorithm>

#include "LoopWorld.h"

TEST(Transitions, WaterBoilsAtItsTemperatureOnlyWithoutPressure)
{
	{
		LoopWorld w;
		int const i = w.still(PT_WATR, 100, 100, 380.0f);
		w.pressureAt(100, 100) = 0.0f;
		w.step();
		EXPECT_EQ(w.part(i).type, PT_WTRV);
		EXPECT_EQ(w.part(i).life, 0);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), 0.5f); // a new gas raises its cell
		EXPECT_FLOAT_EQ(w.part(i).temp, 380.0f);
	}
	{
		// 380 - 2 x 5 is not above 373.
		LoopWorld w;
		int const i = w.still(PT_WATR, 100, 100, 380.0f);
		w.pressureAt(100, 100) = 5.0f;
		w.step(20);
		EXPECT_EQ(w.part(i).type, PT_WATR);
		// 380 - 2 x 3 = 374 is above 373, so the same particle now boils.
		w.pressureAt(100, 100) = 3.0f;
		w.step();
		EXPECT_EQ(w.part(i).type, PT_WTRV);
	}
}

TEST(Transitions, LavaSolidifiesByWhatItMeltedFrom)
{
	struct Row
	{
		int ctype;
		float temp;
		int type, newCtype; // expected after one frame
	};
	// Rows sit on either side of a freezing point, which belongs to the ctype and not to the lava:
	// METL freezes at 1272 and stays molten at 1274. On freezing, the ctype becomes the type and
	// is cleared, except in the row with ctype LAVA, which turns to STNE and keeps it.
	Row const rows[] = {
		{PT_STNE, 982.0f, PT_STNE, 0},   // below its own melting point
		{PT_STNE, 984.0f, PT_LAVA, PT_STNE},
		{0, 972.0f, PT_STNE, 0},          // no ctype: freezes below 973
		{0, 973.0f, PT_LAVA, 0},
		{PT_LAVA, 972.0f, PT_STNE, PT_LAVA},
		{PT_METL, 1272.0f, PT_METL, 0},
		{PT_METL, 1274.0f, PT_LAVA, PT_METL},
		{PT_THRM, 1300.0f, PT_LAVA, PT_THRM}, // molten thermite keeps burning
		{PT_THRM, 1000.0f, PT_LAVA, PT_THRM},
		{PT_THRM, 900.0f, PT_BMTL, 0},
		{PT_PLUT, 900.0f, PT_LAVA, PT_LAVA},  // burnt out into lava of lava
		{PT_VIBR, 300.0f, PT_LAVA, PT_VIBR},
		{PT_VIBR, 200.0f, PT_VIBR, 0},
		{PT_LAVA, 2600.0f, PT_LAVA, PT_LAVA}, // above lava's own freezing point nothing is tested
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		int const i = w.still(PT_LAVA, 100, 100, row.temp);
		w.part(i).ctype = row.ctype;
		w.part(i).tmp = 5;
		w.step();
		EXPECT_EQ(w.part(i).type, row.type) << row.ctype << " at " << row.temp;
		EXPECT_EQ(w.part(i).ctype, row.newCtype) << row.ctype << " at " << row.temp;
		if (row.type == PT_LAVA && row.ctype != PT_THRM && row.ctype != PT_PLUT)
		{
			// Life follows temperature, cut to a whole number: 984 gives 284 / 7 = 40. Below 700
			// it is held at 0, as for VIBR at 300, and from 3500 up it would be 400.
			int const life = std::clamp(int((row.temp - 700.0f) / 7.0f), 0, 400);
			EXPECT_EQ(w.part(i).life, life) << row.ctype << " at " << row.temp;
		}
	}
}

TEST(Transitions, LavaWithThermiteOrPlutoniumBurnsItsFuel)
{
	for (int fuel : {PT_THRM, PT_PLUT})
	{
		LoopWorld w;
		int const i = w.still(PT_LAVA, 100, 100, 2000.0f);
		w.part(i).ctype = fuel;
		w.part(i).tmp = 2;
		w.step();
		// One unit of tmp is burnt per frame, and the temperature is set to a fixed value for the
		// fuel.
		EXPECT_EQ(w.part(i).tmp, 1);
		EXPECT_FLOAT_EQ(w.part(i).temp, fuel == PT_THRM ? 3500.0f : 9999.0f);
		EXPECT_EQ(w.part(i).life, int((2000.0f - 700.0f) / 7.0f)); // from the temperature before the burn
	}
}

TEST(Transitions, SandBecomesLavaOfGlass)
{
	LoopWorld w;
	int const i = w.still(PT_SAND, 100, 100, 2000.0f);
	w.step();
	EXPECT_EQ(w.part(i).type, PT_LAVA);
	// The lava remembers GLAS, not SAND, and ctype decides what lava solidifies into.
	EXPECT_EQ(w.part(i).ctype, PT_GLAS);
	EXPECT_EQ(w.part(i).life, int((2000.0f - 700.0f) / 7.0f));
}

TEST(Transitions, IceMeltsIntoItsCtypeAboveThatElementsFreezingPoint)
{
	struct Row
	{
		int ctype;
		float temp;
		int type, newCtype;
	};
	// A ctype of 0, ICEI, -7 or 1000 is replaced by WATR even while the ice stays frozen. After
	// melting, ctype is back at 0.
	Row const rows[] = {
		{0, 273.0f, PT_ICEI, PT_WATR},   // ctype 0 means water, which freezes back below 273.15
		{0, 273.2f, PT_WATR, 0},
		{PT_ICEI, 260.0f, PT_ICEI, PT_WATR},
		{-7, 260.0f, PT_ICEI, PT_WATR},
		{1000, 260.0f, PT_ICEI, PT_WATR},
		{PT_DMND, 260.0f, PT_DMND, 0},   // any other element melts as soon as ice does
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		int const i = w.still(PT_ICEI, 100, 100, row.temp);
		w.part(i).ctype = row.ctype;
		w.step();
		EXPECT_EQ(w.part(i).type, row.type) << row.ctype << " at " << row.temp;
		EXPECT_EQ(w.part(i).ctype, row.newCtype) << row.ctype << " at " << row.temp;
	}
}

TEST(Transitions, SaltWaterBoilsIntoSaltAboutOnceInFour)
{
	LoopWorld w;
	w.sim->gravityMode = 1;
	w.sim->elements[PT_SLTW].HeatConduct = 255;
	for (int k = 0; k < 800; k++)
	{
		// A grid of 40 by 20 drops, three pixels apart, so none touches another.
		int const i = w.put(PT_SLTW, 10 + (k % 40) * 3, 10 + (k / 40) * 3);
		w.part(i).temp = 390.0f;
	}
	w.step();
	int const salt = w.count(PT_SALT), vapour = w.count(PT_WTRV);
	EXPECT_EQ(salt + vapour, 800);
	// The deviation for 800 drops at one in four is about 12, so 50 leaves room for roughly four
	// deviations.
	EXPECT_NEAR(salt, 200, 50);
}

TEST(Transitions, PressureAndGravityForceBreakMetal)
{
	struct Row
	{
		int tmp;
		float pressure, gravity;
		int type;
	};
	// With tmp 1 the metal breaks earlier: pressure 1.5 is enough, while tmp 0 holds at 1.5 and
	// breaks at 2.6. Gravity acts alike: 0.3 breaks it with tmp 1, but with tmp 0 it holds at 0.5
	// and breaks at 0.7.
	Row const rows[] = {
		{1, 1.5f, 0, PT_BRMT}, {0, 1.5f, 0, PT_BMTL}, {0, 2.6f, 0, PT_BRMT},
		{0, 0, 0.7f, PT_BRMT}, {0, 0, 0.5f, PT_BMTL}, {1, 0, 0.3f, PT_BRMT},
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		int const i = w.still(PT_BMTL, 100, 100, 295.15f);
		w.part(i).tmp = row.tmp;
		w.pressureAt(100, 100) = row.pressure;
		// The gravity array is flat and indexed by cell, row first; pixel 100 is in cell 100 / 4 =
		// 25. pressureAt takes pixels instead.
		w.sim->gravityY[25 * XCELLS + 25] = row.gravity;
		w.step();
		EXPECT_EQ(w.part(i).type, row.type) << row.tmp << " " << row.pressure << " " << row.gravity;
	}
}

TEST(Transitions, PressureIgnitesExplosives)
{
	LoopWorld w;
	int const i = w.still(PT_NITR, 100, 100, 295.15f);
	w.pressureAt(100, 100) = 3.0f;
	w.step();
	EXPECT_EQ(w.part(i).type, PT_FIRE);
	// Any life from 180 to 259 is accepted.
	EXPECT_GE(w.part(i).life, 180);
	EXPECT_LT(w.part(i).life, 260);
	EXPECT_FLOAT_EQ(w.part(i).temp,
		float(w.sim->elements[PT_NITR].Flammable / 2) + w.sim->elements[PT_FIRE].Temperature);
}

TEST(Transitions, ConductorTouchingAPoweredCellBecomesASpark)
{
	struct Row
	{
		int x, y; // pixel of the METL
		int cellX, cellY; // the cell whose timer is 12 during the update
		bool sparks;
	};
	// A pixel on the edge of its cell looks at the cell beyond that edge: 103 % 4 = 3 in both
	// directions leads from cell 25 to 26. Pixel 101 is not on an edge, so power in cell 24 does
	// not reach it.
	Row const rows[] = {
		{100, 101, 24, 25, true},  // x % 4 = 0: the cell to the left
		{101, 101, 24, 25, false},
		{101, 101, 25, 25, true},  // middle of its cell: its own cell
		{103, 103, 26, 26, true},  // lower right corner: the diagonal cell
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		int const i = w.still(PT_METL, row.x, row.y, 295.15f);
		w.sim->electricMap[row.cellY][row.cellX] = 13; // the frame step counts it down first
		w.step();
		EXPECT_EQ(w.part(i).type, row.sparks ? PT_SPRK : PT_METL) << row.x << "," << row.y;
		if (row.sparks)
		{
			// The spark keeps the conductor's type in ctype.
			EXPECT_EQ(w.part(i).ctype, PT_METL);
			EXPECT_EQ(w.part(i).life, 4);
		}
	}
}

TEST(Heat, NeighboursShareOneAverageTemperature)
{
	LoopWorld w;
	// The expected result depends on slot order, since each particle in turn averages with its
	// neighbours and writes the result back to them.
	int const a = w.still(PT_DMND, 100, 100, 300.0f);
	int const b = w.still(PT_DMND, 101, 100, 600.0f);
	int const c = w.still(PT_DMND, 102, 100, 900.0f); // not a neighbour of a
	w.step();
	// a averages with b (450 each); b then with a and c: (450 + 900 + 450) / 3.
	EXPECT_FLOAT_EQ(w.part(a).temp, 600.0f);
	EXPECT_FLOAT_EQ(w.part(b).temp, 600.0f);
	EXPECT_FLOAT_EQ(w.part(c).temp, 600.0f);
}

TEST(Heat, SwitchedOffHeatSwitchTakesNoPart)
{
	for (int life : {0, 10})
	{
		LoopWorld w;
		int const a = w.still(PT_DMND, 100, 100, 300.0f);
		int const s = w.still(PT_HSWC, 101, 100, 900.0f);
		// At life 10 the switch shares heat, (300 + 900) / 2 = 600; at 0 the diamond keeps its
		// 300.
		w.part(s).life = life;
		w.step();
		EXPECT_FLOAT_EQ(w.part(a).temp, life == 10 ? 600.0f : 300.0f) << life;
	}
}

TEST(Heat, WarmLiquidRisesThroughItsOwnKind)
{
	LoopWorld w;
	int const low = w.still(PT_WATR, 100, 102, 350.0f);
	int const high = w.still(PT_WATR, 100, 100, 290.0f);
	// Has to follow both still() calls, which set it to 255. The drops are two pixels apart; their
	// temperatures are exchanged whole, not averaged.
	w.sim->elements[PT_WATR].HeatConduct = 0; // convection alone
	w.step();
	EXPECT_FLOAT_EQ(w.part(high).temp, 350.0f);
	EXPECT_FLOAT_EQ(w.part(low).temp, 290.0f);
}

TEST(Physics, GasPressurisesItsCellsOnlyUpTo3AndAHalf)
{
	LoopWorld w;
	w.sim->gravityMode = 1;
	int const i = w.put(PT_GAS, 101, 101);
	w.part(i).vx = w.part(i).vy = 0.0f;
	w.sim->elements[PT_GAS].Diffusion = 0.0f;
	float const hot = w.sim->elements[PT_GAS].HotAir;
	w.pressureAt(101, 101) = 1.0f;
	w.pressureAt(105, 101) = 4.0f;
	w.step();
	// Each cell moves towards 3.5 by the share HotAir: from 1.0 the gap is 2.5, from 0 it is 3.5.
	// The cell at 4.0 is already above and is not pulled down.
	EXPECT_FLOAT_EQ(w.pressureAt(101, 101), 1.0f + 2.5f * hot);
	EXPECT_FLOAT_EQ(w.pressureAt(101, 105), 3.5f * hot);
	EXPECT_FLOAT_EQ(w.pressureAt(105, 101), 4.0f);
}

TEST(Physics, RadialGravityPullsTowardsTheCentre)
{
	LoopWorld w;
	w.sim->gravityMode = 2;
	// The centre is (306, 192). This grain is straight above it, so it gets no sideways pull at
	// all; the other is level with it on the left.
	int const above = w.put(PT_DUST, 306, 100);
	int const left = w.put(PT_DUST, 100, 192);
	w.step();
	EXPECT_GT(w.part(above).vy, 0.0f);
	EXPECT_GT(w.part(left).vx, 0.0f);
	EXPECT_FLOAT_EQ(w.part(above).vx, 0.0f);
}
