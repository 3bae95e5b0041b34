/*
 * Checks who may enter an occupied pixel, from the rule table up to the actual move. InitMoveRules
 * fills moveRules from the element properties; 0 blocks, and 3 leaves the answer to TestMove,
 * which reads the occupant's state and also the wall of the cell. TryMove then carries out side
 * effects such as absorption or a colour change, and MoveToFloat updates positions and map
 * entries. A 0 from TryMove can mean blocked or absorbed, so the tests look at the particle's type
 * as well.
 */
#include <limits>

#include "LoopWorld.h"

TEST(MoveRules, BuiltInElementsGiveTheListedPairs)
{
	struct Row
	{
		int mover, occupant, rule;
	};
	// The pairs are directed, mover first: DUST enters WATR (1), but WATR does not enter DUST (0).
	Row const rows[] = {
		{PT_DUST, PT_WATR, 1},  {PT_WATR, PT_DUST, 0},  {PT_WATR, PT_NONE, 1}, {PT_SPRK, PT_NONE, 0},
		{PT_STKM, PT_WATR, 2},  {PT_STKM, PT_DUST, 0},  {PT_PHOT, PT_GLAS, 2}, {PT_PHOT, PT_DUST, 0},
		{PT_NEUT, PT_WATR, 1},  {PT_DUST, PT_GEL, 0},   {PT_NEUT, PT_GEL, 1},  {PT_STKM, PT_GEL, 2},
		{PT_DUST, PT_DUST, 0},  {PT_NONE, PT_NONE, 0},  {PT_DUST, PT_BHOL, 1}, {PT_DUST, PT_NBHL, 1},
		{PT_DUST, PT_CNCT, 0},  {PT_DUST, PT_VOID, 3},  {PT_DUST, PT_PVOD, 3}, {PT_DUST, PT_INVIS, 3},
		{PT_PHOT, PT_INVIS, 2}, {PT_PHOT, PT_LCRY, 3},  {PT_ELEC, PT_LCRY, 2}, {PT_ELEC, PT_DEUT, 1},
		{PT_PHOT, PT_NEUT, 2},  {PT_DEST, PT_DMND, 0},  {PT_GMMA, PT_IRON, 2}, {PT_BETA, PT_METL, 2},
		{PT_BIZR, PT_FILT, 2},  {PT_ANAR, PT_WHOL, 1},  {PT_THDR, PT_THDR, 2}, {PT_EMBR, PT_EMBR, 2},
		{PT_EMBR, PT_WATR, 0},  {PT_WATR, PT_EMBR, 0},  {PT_PHOT, PT_VIBR, 1}, {PT_FIGH, PT_STKM, 0},
	};
	LoopWorld w;
	for (Row const& row : rows)
		EXPECT_EQ(w.sim->moveRules[row.mover][row.occupant], row.rule) << row.mover << " into " << row.occupant;
}

TEST(MoveRules, RebuildFollowsAChangedWeight)
{
	LoopWorld w(true);
	Simulation& sim = *w.sim;
	sim.elements[PT_WATR].Weight = 100;
	// The table is not tied to Weight, so a changed weight has no effect on it until this rebuild.
	sim.InitMoveRules();
	EXPECT_EQ(sim.moveRules[PT_WATR][PT_DUST], 1);
	EXPECT_EQ(sim.moveRules[PT_DUST][PT_WATR], 0);

	// A layer of water on a layer of dust sinks through it.
	for (int x = 100; x < 120; x++)
	{
		for (int y = 360; y < 380; y++)
			w.put(PT_DUST, x, y);
		for (int y = 340; y < 360; y++)
			w.put(PT_WATR, x, y);
		// Side walls of the basin. x doubles as the row counter: x = 100 gives rows 340 and 360, x
		// = 119 gives 359 and 379, so columns 99 and 120 are closed from 340 to 379. Without them
		// the layers would spread sideways.
		w.put(PT_DMND, 99, 340 + (x - 100));
		w.put(PT_DMND, 120, 340 + (x - 100));
		w.put(PT_DMND, 99, 360 + (x - 100));
		w.put(PT_DMND, 120, 360 + (x - 100));
	}
	w.step(400);
	int waterLow = 0;
	for (int x = 100; x < 120; x++)
		for (int y = 360; y < 380; y++)
			waterLow += TYP(sim.partMap[y][x]) == PT_WATR;
	// The lower half holds 20 x 20 = 400 pixels, so more than three quarters must now be water.
	EXPECT_GT(waterLow, 300);
}

TEST(MoveRules, TestMoveDecidesDeferredCasesAndWalls)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	struct Row
	{
		int occupant;
		int life, ctype, tmp; // of the occupant
		float pressure;
		int mover, expected;
	};
	// PVOD takes particles only with life 10 here, not 0. A ctype admits just that element, and
	// tmp 1 inverts the filter: with WATR set, water is refused and dust enters. VOID filters by
	// ctype without needing life. INVIS opens at strong pressure of either sign. ELEC passes LCRY
	// by its table rule 2, while PHOT has rule 3 there and is stopped at life 5.
	Row const rows[] = {
		{PT_PVOD, 10, 0, 0, 0, PT_DUST, 1},       {PT_PVOD, 0, 0, 0, 0, PT_DUST, 0},
		{PT_PVOD, 10, PT_WATR, 0, 0, PT_WATR, 1}, {PT_PVOD, 10, PT_WATR, 0, 0, PT_DUST, 0},
		{PT_PVOD, 10, PT_WATR, 1, 0, PT_WATR, 0}, {PT_PVOD, 10, PT_WATR, 1, 0, PT_DUST, 1},
		{PT_VOID, 0, 0, 0, 0, PT_DUST, 1},        {PT_VOID, 0, PT_WATR, 0, 0, PT_DUST, 0},
		{PT_INVIS, 0, 0, 0, 5, PT_DUST, 2},       {PT_INVIS, 0, 0, 0, 0, PT_DUST, 0},
		{PT_INVIS, 0, 0, 0, -4.5f, PT_DUST, 2},   {PT_LCRY, 6, 0, 0, 0, PT_ELEC, 2},
		{PT_LCRY, 5, 0, 0, 0, PT_PHOT, 0},
	};
	for (Row const& row : rows)
	{
		sim.Clear();
		int const j = sim.CreatePart(-3, 200, 200, row.occupant);
		ASSERT_GE(j, 0);
		sim.parts[j].life = row.life;
		sim.parts[j].ctype = row.ctype;
		sim.parts[j].tmp = row.tmp;
		w.pressureAt(200, 200) = row.pressure;
		uint32_t entry = 0;
		EXPECT_EQ(sim.TestMove(row.mover, 200, 200, &entry), row.expected) << row.occupant << " " << row.mover;
		// The occupant's map entry is handed back even when the move is refused.
		EXPECT_EQ(entry, PMAP(j, row.occupant));
	}
	sim.Clear();
	// Columns -1 and 612 are the first ones outside the world on each side.
	EXPECT_EQ(sim.TestMove(PT_DUST, -1, 5, nullptr), 0);
	EXPECT_EQ(sim.TestMove(PT_DUST, 612, 5, nullptr), 0);
	EXPECT_EQ(sim.TestMove(300, 5, 5, nullptr), 0);

	struct WallRow
	{
		uint8_t wall;
		int timer, mover, expected;
	};
	// A running timer changes the answer: EWALL stops DUST at 0 and admits it at 3, and EHOLE
	// gives DUST 2 without power but 1 with it.
	WallRow const walls[] = {
		{WL_WALL, 0, PT_NEUT, 0},      {WL_EWALL, 0, PT_DUST, 0},     {WL_EWALL, 3, PT_DUST, 1},
		{WL_LIQUID_WALL, 0, PT_WATR, 1}, {WL_LIQUID_WALL, 0, PT_DUST, 0}, {WL_POWDER_WALL, 0, PT_DUST, 1},
		{WL_GAS_WALL, 0, PT_GAS, 1},   {WL_GAS_WALL, 0, PT_WATR, 0},  {WL_ENERGY_WALL, 0, PT_PHOT, 1},
		{WL_EHOLE, 0, PT_DUST, 2},     {WL_EHOLE, 0, PT_DMND, 1},     {WL_EHOLE, 1, PT_DUST, 1},
		{WL_STREAMLINE, 0, PT_DUST, 1},
	};
	for (WallRow const& row : walls)
	{
		// Pixel 81 lies in cell 81 / 4 = 20. Each row overwrites both the wall and the timer, so
		// nothing carries over from the row before.
		sim.wallMap[20][20] = row.wall;
		sim.electricMap[20][20] = uint8_t(row.timer);
		EXPECT_EQ(sim.TestMove(row.mover, 81, 81, nullptr), row.expected) << int(row.wall) << " " << row.mover;
	}
}

TEST(TryMove, HeavierParticleSwapsWithTheOneItDisplaces)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	int const dust = w.put(PT_DUST, 100, 100);
	int const water = w.put(PT_WATR, 100, 101);
	EXPECT_EQ(sim.MoveToFloat(dust, 100, 100, 100.0f, 101.0f), 1);
	// A swap has to update both map entries and the displaced particle's position, or map and
	// array would disagree.
	EXPECT_EQ(sim.partMap[101][100], PMAP(dust, PT_DUST));
	EXPECT_EQ(sim.partMap[100][100], PMAP(water, PT_WATR));
	EXPECT_FLOAT_EQ(sim.parts[water].y, 100.0f);
	// Water cannot push dust back.
	EXPECT_EQ(sim.MoveToFloat(water, 100, 100, 100.0f, 101.0f), 0);
}

TEST(TryMove, IntoAnEmptyPixelOnlyAnUnpoweredElectronHoleHoldsBack)
{
	struct Row
	{
		int mover;
		uint8_t fromWall, fromTimer, toWall;
		int expected;
	};
	// The hole holds a particle back only when its timer is 0 and the target cell is not a hole
	// too: WATR stays at timer 0 and leaves at 4, while DUST passes from hole to hole without
	// power.
	Row const rows[] = {
		{PT_DUST, 0, 0, 0, 1},         {PT_WATR, WL_EHOLE, 0, 0, 0},        {PT_WATR, WL_EHOLE, 4, 0, 1},
		{PT_DUST, WL_EHOLE, 0, WL_EHOLE, 1}, {PT_DUST, WL_STREAMLINE, 0, 0, 1}, {PT_DMND, WL_EHOLE, 0, 0, 0},
		{PT_CNCT, 0, 0, 0, 1},         {PT_GBMB, 0, 0, 0, 1},               {PT_ELEC, WL_EHOLE, 0, 0, 0},
		{PT_DUST, 0, 0, WL_WALL, 0},
	};
	for (Row const& row : rows)
	{
		// Start and target in cells side by side.
		LoopWorld w;
		Simulation& sim = *w.sim;
		int const i = w.put(row.mover, 83, 100);
		ASSERT_GE(i, 0) << row.mover;
		// Pixel 83 is the last of cell 20 and 84 the first of cell 21, so one step crosses the
		// cell border. The walls are set after the particle is created, so creation does not meet
		// them.
		sim.wallMap[100 / CELL][83 / CELL] = row.fromWall;
		sim.electricMap[100 / CELL][83 / CELL] = row.fromTimer;
		sim.wallMap[100 / CELL][84 / CELL] = row.toWall;
		EXPECT_EQ(sim.TryMove(i, 83, 100, 84, 100), row.expected)
			<< row.mover << " from wall " << int(row.fromWall) << " to wall " << int(row.toWall);
	}
}

TEST(TryMove, AbsorbersTakeWhatEntersThem)
{
	struct Row
	{
		int occupant, mover;
		float moverTemp, occupantTemp, expectedOccupantTemp;
	};
	// BHOL ends at 300 + 1000 / 2 = 800. NBHL would reach 9990 + 50 = 10040 and stops at 9999.
	// VOID adds nothing, or it would end at 450.
	Row const rows[] = {
		{PT_BHOL, PT_DUST, 1000, 300, 800},    // takes half the mover's heat
		{PT_NBHL, PT_WATR, 100, 9990, 9999},   // clamped
		{PT_WHOL, PT_ANAR, 9000, 1000, 500.5f}, // anti-matter cools it
		{PT_VOID, PT_DUST, 300, 300, 300},
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		Simulation& sim = *w.sim;
		int const j = w.put(row.occupant, 100, 101);
		int const i = w.put(row.mover, 100, 100);
		sim.parts[i].temp = row.moverTemp;
		sim.parts[j].temp = row.occupantTemp;
		// The answer is 0 although the mover is gone: its slot and start pixel are already
		// cleared, so a caller must not go on using it.
		EXPECT_EQ(sim.TryMove(i, 100, 100, 100, 101), 0);
		EXPECT_EQ(sim.parts[i].type, 0) << row.occupant;
		EXPECT_EQ(sim.partMap[100][100], 0u);
		EXPECT_FLOAT_EQ(sim.parts[j].temp, row.expectedOccupantTemp) << row.occupant;
	}
}

TEST(TryMove, ElectronFeedsDeuteriumUpTo6000)
{
	for (int life : {10, 6000})
	{
		LoopWorld w;
		Simulation& sim = *w.sim;
		int const d = w.put(PT_DEUT, 100, 101);
		sim.parts[d].life = life;
		int const e = w.put(PT_ELEC, 100, 100);
		EXPECT_EQ(sim.TryMove(e, 100, 100, 100, 101), 0);
		EXPECT_EQ(sim.parts[e].type, 0);
		// Life grows by one per electron, 10 to 11, and stays at 6000; the electron is consumed in
		// both cases.
		EXPECT_EQ(sim.parts[d].life, life == 6000 ? 6000 : 11);
		EXPECT_EQ(sim.parts[d].temp, 0.0f);
	}
}

TEST(TryMove, PortalStoresAnEnergyParticleByChannelAndSide)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	int const portal = w.put(PT_PRTI, 100, 101);
	sim.parts[portal].temp = 295.15f; // (295.15 - 73.15) x 0.01 + 1 = 3.22: channel 3
	int const n = w.put(PT_NEUT, 100, 100);
	EXPECT_EQ(sim.TryMove(n, 100, 100, 100, 101), 0);
	// The portal keeps its channel in tmp, and the stored copy is found by channel, side and
	// place, here the first place.
	EXPECT_EQ(sim.parts[portal].tmp, 3);
	EXPECT_EQ(sim.parts[n].type, 0);
	// Came from above: direction (0, -1) is slot 1.
	EXPECT_EQ(sim.portalParticles[3][1][0].type, PT_NEUT);
}

TEST(TryMove, TargetsOutsideTheWorldAreMovableAndMoveToFloatKills)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	int const i = w.put(PT_DUST, 5, 100);
	// TestMove refuses this same column, but TryMove answers 1. MoveToFloat removes a particle
	// whose target lies in the border, such as x = 2, and reports -1.
	EXPECT_EQ(sim.TryMove(i, 5, 100, -1, 100), 1);
	EXPECT_EQ(sim.MoveToFloat(i, 5, 100, 2.0f, 100.0f), -1);
	EXPECT_EQ(sim.parts[i].type, 0);
	EXPECT_EQ(sim.partMap[100][5], 0u);
}

TEST(TryMove, PhotonIntoInvisibleBecomesANeutronOnlyAtLowPressure)
{
	for (float pressure : {0.0f, 5.0f})
	{
		LoopWorld w;
		Simulation& sim = *w.sim;
		w.put(PT_INVIS, 100, 101);
		int const p = w.put(PT_PHOT, 100, 100);
		w.pressureAt(100, 101) = pressure;
		// The move succeeds at both pressures; only the type differs.
		EXPECT_EQ(sim.TryMove(p, 100, 100, 100, 101), 1);
		EXPECT_EQ(sim.parts[p].type, pressure == 0.0f ? PT_NEUT : PT_PHOT);
		if (pressure == 0.0f)
		{
			EXPECT_EQ(sim.parts[p].ctype, 0);
		}
	}
}

TEST(TryMove, FilterSetsAndMasksThePhotonColour)
{
	struct Row
	{
		int mode;
		float filterTemp;
		int before, after;
	};
	// The filter's colour is five bits wide and shifts with temperature: by 0 at 273, by 10 at
	// 673, and by 25 at 9999, where it fills the top of the 30 bits. Mode 0 replaces the photon's
	// colour, 1 keeps the common bits (8-13 and 10-14 leave 10-13), 2 adds bits (0x100 becomes
	// 0x11F), 3 removes them (0xFF becomes 0xE0), and 7 changes nothing.
	Row const rows[] = {
		{0, 273.0f, 0x3FFFFFFF, 0x1F},          {0, 673.0f, 0x3FFFFFFF, 0x1F << 10},
		{1, 673.0f, 0x3F << 8, 0xF << 10},      {2, 273.0f, 0x100, 0x11F},
		{3, 273.0f, 0xFF, 0xE0},                {7, 273.0f, 0x1234, 0x1234},
		{0, 9999.0f, 0, 0x1F << 25},
	};
	for (Row const& row : rows)
	{
		LoopWorld w;
		Simulation& sim = *w.sim;
		int const f = w.put(PT_FILT, 100, 101);
		sim.parts[f].tmp = row.mode;
		sim.parts[f].temp = row.filterTemp;
		int const p = w.put(PT_PHOT, 100, 100);
		sim.parts[p].ctype = row.before;
		EXPECT_EQ(sim.TryMove(p, 100, 100, 100, 101), 1);
		EXPECT_EQ(sim.parts[p].ctype, row.after) << row.mode << " " << row.filterTemp;
	}
}

TEST(TypeBetween, FindsWhatLiesMidwayBetweenTwoParticles)
{
	LoopWorld w;
	Simulation& sim = *w.sim;
	int const a = w.put(PT_DMND, 100, 100);
	int const b = w.put(PT_DMND, 104, 100);
	// The midpoint is pixel (102, 100), still empty here.
	EXPECT_EQ(sim.TypeBetween(a, b, PT_INSL), 0);
	w.put(PT_METL, 102, 100);
	EXPECT_EQ(sim.TypeBetween(a, b, PT_INSL), PT_METL); // INSL asks what is there
	EXPECT_EQ(sim.TypeBetween(a, b, PT_METL), PT_METL);
	EXPECT_EQ(sim.TypeBetween(a, b, PT_WATR), 0);
	// A NaN position has no midpoint pixel, so the answer must be 0 without a map lookup;
	// converting NaN to an integer is undefined in C++.
	sim.parts[b].x = std::numeric_limits<float>::quiet_NaN();
	EXPECT_EQ(sim.TypeBetween(a, b, PT_INSL), 0);
	EXPECT_EQ(sim.TypeBetween(a, b, PT_METL), 0);
}
