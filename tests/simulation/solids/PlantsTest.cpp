/*
 * Checks how plant, vine, wood and sponge particles behave in small worlds built pixel by pixel. A
 * test places particles through SolidsWorld, keeps the slot index that put returns, and sets
 * fields such as life or temp directly. It then runs one particle through update or the whole
 * world through step, and reads the result by slot, pixel or count. Where chance decides, it
 * repeats up to a cap or compares a tally with the expected rate. fill leaves occupied pixels
 * alone, so the particle under test goes in before whatever boxes it in. Colour tests pass a
 * particle to Draw.
 */
#include "SolidsWorld.h"

// Plants, vines, sponges and wood.

TEST(Plant, DrinksWaterIntoNewPlantInTheWatersSlot)
{
	SolidsWorld w;
	int const plant = w.put(PT_PLNT, 100, 100);
	w.fill(PT_WATR, 98, 98, 102, 102); // all 24 positions of its square
	// Long enough to average out chance: 5000 * 24 / 250 = 480 new plants are expected, with a
	// margin of 96 either way.
	int const frames = 5000;
	int grown = 0;
	for (int k = 0; k < frames; k++)
	{
		w.update(plant);
		for (int x = 98; x <= 102; x++)
			for (int y = 98; y <= 102; y++)
			{
				// The drinking plant itself must be skipped, or it would be counted every frame
				// and then turned into water.
				if (x == 100 && y == 100)
					continue;
				int const i = w.indexAt(x, y);
				if (w.part(i).type == PT_PLNT)
				{
					grown++;
					EXPECT_EQ(w.part(i).life, 0);
					w.sim->CreatePart(i, x, y, PT_WATR); // the same slot becomes water again
				}
			}
	}
	// 24 chances of 1 in 250 a frame: one new plant every 10 frames or so.
	EXPECT_NEAR(grown, frames * 24 / 250, frames * 24 / 250 / 5);
}

TEST(Plant, BreathesSmokeInAndOxygenOut)
{
	SolidsWorld w;
	int const plant = w.put(PT_PLNT, 100, 100);
	int const smoke = w.put(PT_SMKE, 102, 100);
	// The loop ends on the very frame that takes the smoke, so the timer below is read before
	// another update can change it.
	for (int k = 0; k < 20000 && w.part(smoke).type == PT_SMKE; k++)
		w.update(plant);
	ASSERT_EQ(w.part(smoke).type, 0);
	EXPECT_GE(w.part(plant).life, 60);
	EXPECT_LE(w.part(plant).life, 119);

	// At life 2 every free neighbour gets oxygen and the timer goes back to idle.
	w.part(plant).life = 2;
	// Diamond blocks one of the eight neighbours, which leaves seven for oxygen.
	w.put(PT_DMND, 99, 99);
	w.update(plant);
	EXPECT_EQ(w.part(plant).life, 0);
	EXPECT_EQ(w.count(PT_O2), 7);
}

TEST(Plant, BreathingOutWithoutRoomStillEndsTheBreath)
{
	SolidsWorld w;
	int const plant = w.put(PT_PLNT, 100, 100);
	w.fill(PT_DMND, 99, 99, 101, 101);
	w.part(plant).life = 2;
	w.update(plant);
	EXPECT_EQ(w.part(plant).life, 0);
	EXPECT_EQ(w.count(PT_O2), 0);
}

TEST(Plant, CatchesFireFromLava)
{
	SolidsWorld w;
	int const plant = w.put(PT_PLNT, 100, 100);
	w.put(PT_LAVA, 101, 100);
	// Stopping at the change of type means the new fire's life is read before the fire has had an
	// update of its own.
	for (int k = 0; k < 20000 && w.part(plant).type == PT_PLNT; k++)
		w.update(plant);
	EXPECT_EQ(w.part(plant).type, PT_FIRE);
	EXPECT_EQ(w.part(plant).life, 4);
}

TEST(Plant, BurnsWhenHot)
{
	for (int type : {PT_PLNT, PT_VINE, PT_WOOD, PT_SPNG})
	{
		SolidsWorld w;
		// Taken from the element table, so each type is held one degree above its own limit.
		float const limit = w.sim->elements[type].HighTemperature;
		int const i = w.put(type, 100, 100, limit + 1.0f);
		for (int k = 0; k < 1000 && w.part(i).type != PT_FIRE; k++)
		{
			w.part(i).temp = limit + 1.0f; // a vine that turned into plant burns as plant
			w.step();
		}
		EXPECT_EQ(w.part(i).type, PT_FIRE) << type;
	}
}

TEST(Wood, BurnsAwayNextToFire)
{
	SolidsWorld w;
	// 100 pieces of wood, touched along the top row by two rows of fire; losing a single piece is
	// enough to pass.
	w.fill(PT_WOOD, 100, 100, 109, 109);
	w.fill(PT_FIRE, 100, 98, 109, 99);
	w.step(300);
	EXPECT_LT(w.count(PT_WOOD), 100);
}

// Vines climb along wood only from plant that a vine left behind (tmp 1), only when the
// offset's coordinates add up to at most 2 in size, and only while the plant has free space.
TEST(Plant, GrowsVinesAlongWood)
{
	struct Row
	{
		// The signed offsets are added before the size is taken: (2, -2) gives 0 and grows, while
		// (2, 1) gives 3 and does not, although it is nearer.
		int tmp, dx, dy;
		// This row's offset (1, 0) would pass and its tmp is 1, so the lack of free space is the
		// one thing that stops growth.
		bool boxedIn;
		bool grows;
	} const rows[] = {
		{1, 2, -2, false, true}, {1, 1, 1, false, true}, {0, 1, 1, false, false},
		{1, 2, 1, false, false}, {1, 2, 2, false, false}, {1, 1, 0, true, false},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const plant = w.put(PT_PLNT, 100, 100);
		w.part(plant).tmp = row.tmp;
		w.put(PT_WOOD, 100 + row.dx, 100 + row.dy);
		if (row.boxedIn)
			w.fill(PT_DMND, 99, 99, 101, 101);
		for (int k = 0; k < 3000; k++)
			w.update(plant);
		EXPECT_EQ(w.count(PT_VINE) > 0, row.grows) << row.tmp << " wood at " << row.dx << "," << row.dy;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_VINE)
			{
				// The vine appears beside the wood, not necessarily beside the plant: with wood at
				// (102, 98) it may be two or three pixels away.
				EXPECT_LE(std::abs(PixelOf(w.part(i).x) - (100 + row.dx)), 1);
				EXPECT_LE(std::abs(PixelOf(w.part(i).y) - (100 + row.dy)), 1);
				EXPECT_EQ(w.part(i).temp, w.part(plant).temp);
			}
	}
}

TEST(Plant, RemembersItsHottestTemperatureAndShowsIt)
{
	SolidsWorld w;
	// The fraction shows that tmp2 keeps whole degrees: 500.7 is stored as 500.
	int const plant = w.put(PT_PLNT, 100, 100, 500.7f);
	w.update(plant);
	EXPECT_EQ(w.part(plant).tmp2, 500);
	w.part(plant).temp = 450.0f;
	w.update(plant);
	EXPECT_EQ(w.part(plant).tmp2, 500);
	// Cool again, and no update follows, so the colour shift below can only come from the 500 held
	// in tmp2.
	w.part(plant).temp = 295.15f;
	Look d = Draw(*w.sim, w.part(plant));
	EXPECT_EQ(d.result, 0);
	EXPECT_EQ(d.colR, 0x0C + 40);
	EXPECT_EQ(d.colG, 0xAC - 100);
	EXPECT_EQ(d.colB, 0x00 + 40);

	Particle frozen = Drawable(PT_PLNT);
	frozen.temp = 200.0f;
	d = Draw(*w.sim, frozen);
	EXPECT_EQ(d.colR, 0x0C);
	EXPECT_EQ(d.colG, 0xAC + 18);
	EXPECT_EQ(d.colB, 48);

	// Neither cold nor remembered heat applies here, which gives the unshifted colour the other
	// two cases are measured from.
	Particle mild = Drawable(PT_PLNT);
	mild.temp = 290.0f;
	d = Draw(*w.sim, mild);
	EXPECT_EQ(d.colR, 0x0C);
	EXPECT_EQ(d.colG, 0xAC);
	EXPECT_EQ(d.colB, 0x00);
}

TEST(Vine, StepsOnLeavingPlantThatLetsVinesClimb)
{
	SolidsWorld w;
	int const vine = w.put(PT_VINE, 100, 100, 310.0f);
	for (int k = 0; k < 1000 && w.part(vine).type == PT_VINE; k++)
		w.update(vine);
	ASSERT_EQ(w.part(vine).type, PT_PLNT);
	// The old slot turns into plant whether or not the vine grew, so a remaining vine is what
	// tells the two outcomes apart.
	if (w.count(PT_VINE) == 1)
	{
		// It grew: the new tip is next to it, as warm as it was.
		EXPECT_EQ(w.part(vine).tmp, 1);
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_VINE)
			{
				EXPECT_LE(std::abs(PixelOf(w.part(i).x) - 100), 1);
				EXPECT_LE(std::abs(PixelOf(w.part(i).y) - 100), 1);
				EXPECT_EQ(w.part(i).temp, 310.0f);
			}
	}
	else
	{
		// With tmp 0 this plant does not let vines climb wood.
		EXPECT_EQ(w.part(vine).tmp, 0);
	}
}

TEST(Vine, GrowsATrailOfPlantAndStops)
{
	// A fixed seed makes the run repeatable.
	SolidsWorld w(7);
	w.put(PT_VINE, 300, 200);
	// The whole world has to step, because each new tip lives in another slot and updating one
	// index would not follow it.
	w.step(600);
	EXPECT_EQ(w.count(PT_VINE), 0);
	int tips = 0, trail = 0;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_PLNT)
			(w.part(i).tmp == 1 ? trail : tips)++;
	EXPECT_EQ(tips, 1); // the tip that stopped keeps the tmp it was made with
	EXPECT_GT(trail, 0);
}

TEST(Vine, InAClosedCavityEndsAsPlainPlant)
{
	SolidsWorld w;
	int const vine = w.put(PT_VINE, 100, 100);
	w.fill(PT_DMND, 99, 99, 101, 101);
	int frames = 0;
	while (w.part(vine).type == PT_VINE && frames < 2000)
	{
		w.update(vine);
		frames++;
	}
	EXPECT_EQ(w.part(vine).type, PT_PLNT);
	EXPECT_EQ(w.part(vine).tmp, 0);
	EXPECT_EQ(w.count(PT_VINE), 0);
}

TEST(Sponge, SoaksWaterAtARateThatFallsAsItFills)
{
	struct Row
	{
		// Filling stops at 50: a sponge holding 49 still takes water now and then, one holding 50
		// takes none.
		int water; // held before
		int neighbour;
		double chance;
	} const rows[] = {
		{0, PT_WATR, 1.0},         {0, PT_DSTW, 1.0}, {0, PT_FRZW, 1.0}, {49, PT_WATR, 500.0 / 10300.0},
		{50, PT_WATR, 0.0},        {0, PT_SLTW, 0.1}, {0, PT_CBNW, 0.2}, {0, PT_PSTE, 0.04},
		{0, PT_OIL, 0.0},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const sponge = w.put(PT_SPNG, 100, 100);
		w.fill(PT_DMND, 99, 99, 101, 101);
		// Opens exactly one neighbour for the liquid. While that pixel is occupied the sponge has
		// nowhere to put water back, so life can only show what it took in.
		w.sim->KillPart(w.indexAt(101, 100));
		int const trials = 4000;
		int taken = 0;
		for (int k = 0; k < trials; k++)
		{
			int const n = w.put(row.neighbour, 101, 100);
			// Reset for each trial, since the chance depends on how much the sponge already holds.
			w.part(sponge).life = row.water;
			w.update(sponge);
			if (w.part(sponge).life > row.water)
				taken++;
			int const after = w.part(n).type;
			if (w.part(sponge).life > row.water)
			{
				// What the sponge leaves of what it took in.
				if (row.neighbour == PT_SLTW)
					EXPECT_TRUE(after == 0 || after == PT_SALT);
				else if (row.neighbour == PT_CBNW)
					EXPECT_EQ(after, PT_CO2);
				else if (row.neighbour == PT_PSTE)
					EXPECT_EQ(after, PT_CLST);
				else
					EXPECT_EQ(after, 0);
			}
			// Leftovers such as salt or untouched liquid must go, so that the next trial finds the
			// pixel free.
			if (w.part(n).type)
				w.sim->KillPart(n);
		}
		// For the sponge holding 49 this expects about 194 of 4000, give or take 82.
		EXPECT_NEAR(taken, trials * row.chance, trials * 0.02 + 2) << row.neighbour << " at " << row.water;
	}
}

TEST(Sponge, GivesWaterBackWhenFullSqueezedOrHot)
{
	struct Row
	{
		const char* name;
		int water;
		// Either sign of pressure squeezes: 3.5 and -3.5 both force water out, while exactly 3.0
		// does not.
		float pressure, temp;
		// No water is lost: the three add up to the water held before, as in 42 + 8 + 0 = 50. One
		// update releases at most one unit into each of the eight neighbours.
		int lifeAfter, waterMade, steamMade;
	} const rows[] = {
		{"full", 50, 0.0f, 295.15f, 42, 8, 0},
		{"squeezed with little left", 3, 3.5f, 295.15f, 0, 3, 0},
		{"little left, unsqueezed: it soaks instead", 3, 0.0f, 295.15f, 3, 0, 0},
		{"squeezed", 10, 3.5f, 295.15f, 2, 8, 0},
		{"pulled", 10, -3.5f, 295.15f, 2, 8, 0},
		{"just at the squeeze limit", 10, 3.0f, 295.15f, 10, 0, 0},
		{"hot: water fills the space, so no steam", 10, 0.0f, 400.0f, 2, 8, 0},
		{"at 374 K it soaks, then boils off", 10, 0.0f, 374.0f, 2, 0, 8},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const sponge = w.put(PT_SPNG, 100, 100, row.temp);
		w.part(sponge).life = row.water;
		w.pressure(100, 100) = row.pressure;
		w.update(sponge);
		EXPECT_EQ(w.part(sponge).life, row.lifeAfter) << row.name;
		EXPECT_EQ(w.count(PT_WATR), row.waterMade) << row.name;
		EXPECT_EQ(w.count(PT_WTRV), row.steamMade) << row.name;
	}
}

TEST(Sponge, SteamComesOut20KCoolerEachTime)
{
	SolidsWorld w;
	int const sponge = w.put(PT_SPNG, 100, 100, 374.0f);
	w.part(sponge).life = 10;
	w.update(sponge);
	// The first free neighbours in scan order: (99, 99), then (99, 100).
	EXPECT_EQ(w.typeAt(99, 99), PT_WTRV);
	// The steam takes the sponge's temperature from before the 20 K is taken off.
	EXPECT_FLOAT_EQ(w.part(w.indexAt(99, 99)).temp, 374.0f);
	EXPECT_FLOAT_EQ(w.part(w.indexAt(99, 100)).temp, 354.0f);
	// Eight units cost 160 K, leaving 214 K. Steam keeps coming out after the sponge has dropped
	// below 374 K, so the limit is not tested again for each unit.
	EXPECT_FLOAT_EQ(w.part(sponge).temp, 374.0f - 8 * 20.0f);
}

TEST(Sponge, FireBoilsItsWaterOff)
{
	struct Row
	{
		bool room;
		// With room, the two fires leave six free neighbours for steam, and ten more units vanish
		// without making any: 30 - 6 - 10 = 14. Boxed in, 11 units go and no steam appears.
		int lifeAfter, steam;
	} const rows[] = {{true, 14, 6}, {false, 19, 0}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const sponge = w.put(PT_SPNG, 100, 100);
		w.part(sponge).life = 30;
		int const f1 = w.put(PT_FIRE, 99, 99);
		int const f2 = w.put(PT_FIRE, 101, 101);
		w.part(f1).life = 120;
		w.part(f2).life = 120;
		if (!row.room)
			w.fill(PT_DMND, 99, 99, 101, 101);
		w.update(sponge);
		EXPECT_EQ(w.part(f1).life, 118);
		EXPECT_EQ(w.part(f2).life, 118);
		EXPECT_EQ(w.part(sponge).life, row.lifeAfter);
		EXPECT_EQ(w.count(PT_WTRV), row.steam);
	}

	SolidsWorld w;
	int const sponge = w.put(PT_SPNG, 100, 100);
	w.part(sponge).life = 10;
	int const f = w.put(PT_FIRE, 99, 99);
	// A fire with 30 left loses one life, where those with 120 lost two.
	w.part(f).life = 30;
	w.fill(PT_DMND, 99, 99, 101, 101);
	w.update(sponge);
	EXPECT_EQ(w.part(f).life, 29);
	EXPECT_EQ(w.part(sponge).life, 10 - 3 - 1);
}

TEST(Sponge, SharesWaterWithADrierSponge)
{
	SolidsWorld w;
	int const wet = w.put(PT_SPNG, 100, 100);
	int const dry = w.put(PT_SPNG, 101, 100);
	w.fill(PT_DMND, 98, 98, 103, 102);
	// Sharing is left to chance, so it gets up to 100 tries, each starting from 40 and 10. The
	// total of 50 is then split evenly into 25 and 25.
	for (int k = 0; k < 100; k++)
	{
		w.part(wet).life = 40;
		w.part(dry).life = 10;
		w.update(wet);
		if (w.part(dry).life != 10)
			break;
	}
	EXPECT_EQ(w.part(wet).life, 25);
	EXPECT_EQ(w.part(dry).life, 25);
}

TEST(Sponge, DarkerTheWetter)
{
	struct Row
	{
		// Each unit of water takes 15 off every channel down to a floor. At life 3 red is 255 - 45
		// = 210, but blue would be 48 - 45 = 3 and stays at 20; at life 20 red and green rest at
		// 50.
		int life, r, g, b;
	} const rows[] = {{0, 0xFF, 0xBE, 0x30}, {1, 0xF0, 0xAF, 0x21}, {3, 210, 145, 20}, {20, 50, 50, 20}};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		Particle p = Drawable(PT_SPNG);
		p.life = row.life;
		Look const d = Draw(*w.sim, p);
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, row.r) << row.life;
		EXPECT_EQ(d.colG, row.g) << row.life;
		EXPECT_EQ(d.colB, row.b) << row.life;
	}
}

// Wood drawn above 550 K keeps that temperature in tmp and looks charred after it cools.
TEST(Wood, ColourRemembersTheHeatItWasDrawnAt)
{
	struct Row
	{
		float drawnAt;
		// The 500 K and 200 K rows tint the wood only while it is at that temperature: tmp stays 0
		// and the plain colour returns.
		int tmpAfter;
		int r, g, b;       // when drawn hot
		int cr, cg, cb;    // drawn again at room temperature
	} const rows[] = {
		{700.0f, 700, 0xC0 - 100, 0xA0 - 75, 0x40 - 15, 0xC0 - 100, 0xA0 - 75, 0x40 - 15},
		{500.0f, 0, 0xC0 - 33, 0xA0 - 25, 0x40 - 5, 0xC0, 0xA0, 0x40},
		{200.0f, 0, 0xC0 - 14, 0xA0 + 18, 0x40 + 48, 0xC0, 0xA0, 0x40},
		{2000.0f, 2000, 0xC0 - 172, 0xA0 - 140, 0x40 - 44, 0xC0 - 172, 0xA0 - 140, 0x40 - 44},
	};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		// The same particle is drawn twice, because the first Draw writes the tmp that the second
		// one reads.
		Particle p = Drawable(PT_WOOD);
		p.temp = row.drawnAt;
		Look d = Draw(*w.sim, p);
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(p.tmp, row.tmpAfter) << row.drawnAt;
		EXPECT_EQ(d.colR, row.r) << row.drawnAt;
		EXPECT_EQ(d.colG, row.g) << row.drawnAt;
		EXPECT_EQ(d.colB, row.b) << row.drawnAt;
		// Only temp changes between the draws, so any charring still visible comes from tmp.
		p.temp = 295.15f;
		d = Draw(*w.sim, p);
		EXPECT_EQ(d.colR, row.cr) << row.drawnAt;
		EXPECT_EQ(d.colG, row.cg) << row.drawnAt;
		EXPECT_EQ(d.colB, row.cb) << row.drawnAt;
	}
}
