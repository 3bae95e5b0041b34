/*
 * Checks how vibranium, exotic matter and warp react and how they are drawn. A typical case puts a
 * few particles into a fresh EnergyWorld, sets their fields by hand, calls update on one particle
 * and compares the result with a table row. Rare branches are reached by calling SeedWhere between
 * placement and update, so that the first draw decides the outcome, or by repeating update until
 * the effect shows. Direct calls to update leave the life countdown where it was; tests that need
 * it to run use step. Graphics cases pass a hand-made particle to Look instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnergyWorld.h"

TEST(Vibranium, AtRestStoresHeatColdAndPressure)
{
	struct Case
	{
		float temp, pressure;
		int tmp;
		int expectedTmp;
		// The neutral point is 273.15 K: at 278.0 the particle is 4.85 K too warm, so it gives up
		// 3 K, ends at 275.0 and gains one unit. Pressure likewise moves one step towards zero per
		// update, from 3.0 to 2.0 or from -3.0 to -2.0.
		float expectedTemp, expectedPressure;
		int expectedLife;
	} const cases[] = {
		{273.15f, 0.0f, 50, 50, 273.15f, 0.0f, 0},   // nothing to soak up
		{278.0f, 0.0f, 50, 51, 275.0f, 0.0f, 0},     // warm: one unit for three kelvin
		{268.0f, 0.0f, 50, 49, 271.0f, 0.0f, 0},     // cold costs a unit
		{273.15f, 3.0f, 50, 57, 273.15f, 2.0f, 0},   // pressure: seven units for one
		{273.15f, -3.0f, 50, 48, 273.15f, -2.0f, 0}, // suction costs two
		{273.15f, -3.0f, 1, 0, 273.15f, -2.0f, 0},   // never below 0
		{273.15f, 0.0f, 1001, 1001, 273.15f, 0.0f, 750}, // overloaded: the countdown starts
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.temp << " " << c.pressure << " " << c.tmp);
		EnergyWorld w;
		int const i = w.put(PT_VIBR, 100, 100);
		w.part(i).temp = c.temp;
		w.part(i).tmp = c.tmp;
		w.pressureAt(100, 100) = c.pressure;
		// Soaking up energy and starting the countdown both report 0; the explosion further down
		// reports 1.
		EXPECT_EQ(w.update(i), 0);
		EXPECT_EQ(w.part(i).tmp, c.expectedTmp);
		EXPECT_FLOAT_EQ(w.part(i).temp, c.expectedTemp);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), c.expectedPressure);
		EXPECT_EQ(w.part(i).life, c.expectedLife);
	}
}

TEST(Vibranium, CountdownSparksConductorsButNotElectrodes)
{
	for (int conductor : {PT_METL, PT_BREC})
	{
		SCOPED_TRACE(conductor);
		EnergyWorld w;
		int const i = w.put(PT_VIBR, 100, 100);
		w.fill(conductor, 99, 99, 101, 101);
		// The sparking window opens just below 300: 299 is inside it and the 300 used at the end
		// is outside. Since update does not lower life, the thirty calls all see the same
		// countdown value.
		w.part(i).life = 299;
		int sparked = 0;
		for (int k = 0; k < 30; k++)
			w.update(i);
		// lastActiveIndex is itself a usable slot, hence the inclusive bound.
		for (int j = 0; j <= w.sim->lastActiveIndex; j++)
			if (w.part(j).type == PT_SPRK)
			{
				sparked++;
				// The spark has to remember the conductor it replaced, or that pixel could not
				// turn back into metal.
				EXPECT_EQ(w.part(j).ctype, conductor);
				EXPECT_EQ(w.part(j).life, 4);
			}
		if (conductor == PT_METL)
		{
			EXPECT_GT(sparked, 0);
		}
		else
		{
			EXPECT_EQ(sparked, 0);
		}
	}

	// Not before its last 300 frames.
	EnergyWorld w;
	int const i = w.put(PT_VIBR, 100, 100);
	w.fill(PT_METL, 99, 99, 101, 101);
	w.part(i).life = 300;
	for (int k = 0; k < 30; k++)
		w.update(i);
	EXPECT_EQ(w.count(PT_SPRK), 0);
}

TEST(Vibranium, CountdownDumpsItsEnergyAsHeat)
{
	struct Case
	{
		int neighbour;
		int neighbourLife;
		bool heated;
	} const cases[] = {{PT_METL, 0, true}, {PT_HSWC, 10, true}, {PT_HSWC, 0, false}, {PT_DMND, 0, true}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.neighbour << " " << c.neighbourLife);
		EnergyWorld w;
		int const i = w.put(PT_VIBR, 100, 100);
		// Two pixels across and one down, so the case also proves that the search reaches beyond
		// the directly touching pixels.
		int const o = w.put(c.neighbour, 102, 101);
		w.part(i).life = 450;
		w.part(i).tmp = 100;
		// Set after placement so that it overrides whatever life the new particle got. It decides
		// the two PT_HSWC rows: with life 10 the neighbour accepts the heat, with life 0 it does
		// not.
		w.part(o).life = c.neighbourLife;
		float const before = w.part(o).temp;
		// A life of 450 survives up to 2000 calls because the countdown stands still here. The row
		// that may not be heated runs through all of them and must still hold its 100 units; the
		// others stop once the store is empty, having paid out 3 K a unit, 300 K in total.
		for (int k = 0; k < 2000 && w.part(i).tmp; k++)
			w.update(i);
		EXPECT_EQ(w.part(i).tmp == 0, c.heated);
		EXPECT_FLOAT_EQ(w.part(o).temp, c.heated ? before + 300.0f : before);
	}
}

TEST(Vibranium, ExplodesIntoExoticMatterAndRadiation)
{
	EnergyWorld w;
	int const i = w.put(PT_VIBR, 100, 100);
	w.part(i).life = 1;
	w.part(i).tmp = 5;
	EXPECT_EQ(w.update(i), 1);
	EXPECT_EQ(w.part(i).type, PT_EXOT);
	EXPECT_EQ(w.part(i).temp, 9000.0f);
	// The new charge is random, so it is held to the range 0 to 999 instead of one value.
	EXPECT_GE(w.part(i).tmp2, 0);
	EXPECT_LT(w.part(i).tmp2, 1000);
	EXPECT_FLOAT_EQ(w.pressureAt(100, 100), 50.0f);
	EXPECT_EQ(w.count(PT_ELEC), 1);
	EXPECT_EQ(w.count(PT_PHOT), 1);
	EXPECT_LE(w.count(PT_BREC), 1);
	for (int j = 0; j <= w.sim->lastActiveIndex; j++)
	{
		Particle const& p = w.part(j);
		if (p.type == PT_ELEC || p.type == PT_PHOT || p.type == PT_BREC)
		{
			EXPECT_EQ(p.temp, 7000.0f);
			// Accepts coordinates from 99.0 to 102.0, which keeps the products on or right beside
			// the exploding pixel.
			EXPECT_LE(std::fabs(p.x - 100.5f), 1.5f);
			EXPECT_LE(std::fabs(p.y - 100.5f), 1.5f);
		}
	}

	// Counted down by the update loop, it blows at life 1.
	EnergyWorld s;
	int const v = s.put(PT_VIBR, 200, 200);
	s.part(v).life = 5;
	// The loop lowers life before it calls the element: three steps take 5 down to 2 and nothing
	// happens, the fourth reaches 1 and sets it off.
	s.step(3);
	EXPECT_EQ(s.part(v).type, PT_VIBR);
	s.step();
	EXPECT_EQ(s.part(v).type, PT_EXOT);
	EXPECT_GE(s.part(v).temp, 7000.0f); // 9000, shared since with the 7000 K radiation beside it
}

TEST(Vibranium, AbsorbsEnergyBreaksOnAntiAirAndCharges)
{
	{
		// Energy particles are soaked up.
		EnergyWorld w;
		int const i = w.put(PT_VIBR, 100, 100);
		int const phot = w.put(PT_PHOT, 102, 98);
		int const neut = w.put(PT_NEUT, 98, 101);
		w.update(i);
		EXPECT_EQ(w.part(phot).type, 0);
		EXPECT_EQ(w.part(neut).type, 0);
		// The two absorbed particles are worth 40 units together.
		EXPECT_EQ(w.part(i).tmp, 40);
	}
	{
		// Touching anti-air breaks it.
		EnergyWorld w;
		int const i = w.put(PT_VIBR, 100, 100);
		w.put(PT_ANAR, 101, 102);
		w.update(i);
		EXPECT_EQ(w.part(i).type, PT_BVBR);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), -1.0f);
	}
	{
		// A running countdown charges resting vibranium next to it.
		EnergyWorld w;
		int const i = w.put(PT_VIBR, 100, 100);
		int const o = w.put(PT_VIBR, 101, 100);
		int const broken = w.put(PT_BVBR, 99, 100);
		// A life of 600 is a running countdown that is still well above the sparking window, so
		// the charging is seen by itself.
		w.part(i).life = 600;
		w.update(i);
		EXPECT_EQ(w.part(o).tmp, 10);
		EXPECT_EQ(w.part(broken).tmp, 10);
	}
	{
		// Exotic matter melts it, one time in 250.
		EnergyWorld w;
		int const i = w.put(PT_VIBR, 100, 100);
		w.put(PT_EXOT, 101, 100);
		// Must come after both put calls and directly before update: it leaves the generator at
		// the start of the chosen sequence, and a draw taken in between would shift the one that
		// decides the melting.
		SeedWhere([] { return Rand() % 250 == 0; });
		w.update(i);
		EXPECT_EQ(w.part(i).type, PT_EXOT);
	}
}

TEST(Vibranium, SharesEnergyWithNeighboursThatHoldLess)
{
	EnergyWorld w;
	int const i = w.put(PT_VIBR, 100, 100);
	int const o = w.put(PT_BVBR, 102, 99);
	w.part(i).tmp = 101;
	// Stops at the first transfer, half of the 101 units rounded down, so 50 move and 51 stay.
	// Going on could pass one more unit from 51 to 50 and spoil the exact figures.
	for (int k = 0; k < 500 && !w.part(o).tmp; k++)
		w.update(i);
	EXPECT_EQ(w.part(o).tmp, 50);
	EXPECT_EQ(w.part(i).tmp, 51);

	// A difference of one moves one unit.
	w.part(i).tmp = 8;
	w.part(o).tmp = 7;
	for (int k = 0; k < 500 && w.part(o).tmp == 7; k++)
		w.update(i);
	// Half of a difference of 1 rounds down to 0, yet one unit still moves, so the two amounts
	// simply change places.
	EXPECT_EQ(w.part(o).tmp, 8);
	EXPECT_EQ(w.part(i).tmp, 7);
}

TEST(Vibranium, BrokenPiecesReform)
{
	struct Case
	{
		float pressure;
		int tmp;
		bool reforms;
	} const cases[] = {{0.0f, 0, true}, {-3.0f, 0, false}, {-3.0f, 5, true}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.pressure << " " << c.tmp);
		EnergyWorld w;
		int const i = w.put(PT_BVBR, 100, 100);
		// The mark that is cleared on re-forming. A piece that stays broken has to keep it, as the
		// second row checks.
		w.part(i).ctype = 1;
		w.part(i).tmp = c.tmp;
		w.pressureAt(100, 100) = c.pressure;
		// Calls the vibranium function by name on a broken piece, so it is certain which function
		// handles PT_BVBR here. Suction blocks the re-forming when the piece is empty, but not
		// when it holds 5 units.
		Element_VIBR::update(w.sim.get(), i, 100, 100, 0, 0, w.sim->parts, w.sim->partMap);
		EXPECT_EQ(w.part(i).type, c.reforms ? PT_VIBR : PT_BVBR);
		EXPECT_EQ(w.part(i).ctype, c.reforms ? 0 : 1);
	}
}

TEST(Vibranium, GraphicsGlowWithStoredEnergy)
{
	struct Case
	{
		// Below 1000 the colours grow with tmp: 500 adds 100 to each channel and gives a fireA of
		// 30, while at 990 the green gain stops at 175 so that 0x50 + 175 is exactly 255. From
		// 1000, or with a countdown running, the pulse takes over. It follows exp((750 - life) /
		// 170): life 750 gives exp(0) = 1, so red is int(sin(1) * 200) = 168.
		int tmp, life;
		int pixelMode;
		int r, g, b, fireA;
	} const cases[] = {
		{0, 0, PMODE_FLAT | FIRE_BLEND, 0x00, 0x50, 0x00, 0},
		{500, 0, PMODE_FLAT | FIRE_BLEND, 100, 0x50 + 100, 100, 30},
		{990, 0, PMODE_FLAT | FIRE_BLEND, 198, 0x50 + 175, 198, 59},
		{1000, 0, FIRE_BLEND, int(std::fabs(std::sin(std::exp(750 * 0.005882353))) * 200), 255,
			int(std::fabs(std::sin(std::exp(750 * 0.005882353))) * 200), 90},
		{0, 750, FIRE_BLEND, int(std::sin(1.0) * 200), 255, int(std::sin(1.0) * 200), 90}, // the countdown's start
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.tmp << " " << c.life);
		EnergyWorld w;
		Particle p{};
		p.type = PT_VIBR;
		p.tmp = c.tmp;
		p.life = c.life;
		// The particle is never added to the world, which serves only to supply the element table.
		Look const look(*w.sim, p);
		EXPECT_EQ(look.pixelMode, c.pixelMode);
		EXPECT_EQ(look.colR, c.r);
		EXPECT_EQ(look.colG, c.g);
		EXPECT_EQ(look.colB, c.b);
		EXPECT_EQ(look.fireA, c.fireA);
		// FIRE_BLEND without the flat bit marks the pulsing form, whose glow has the full colour;
		// the calm form glows at half strength.
		if (c.pixelMode == FIRE_BLEND)
		{
			EXPECT_EQ(look.fireR, look.colR);
			EXPECT_EQ(look.fireG, 255);
		}
		else
		{
			EXPECT_EQ(look.fireR, look.colR / 2);
			EXPECT_EQ(look.fireG, look.colG / 2);
		}
		// The colours depend on tmp and life, so one result cannot be reused for other particles
		// of the type.
		EXPECT_EQ(look.cacheable, 0);
	}
}

TEST(ExoticMatter, ChargeTurnsItIntoWarpUnlessTriggered)
{
	struct Case
	{
		int tmp2, life;
		// One unit is lost before the charge is tested against 6000. So 6002 becomes 6001 and
		// jumps to 10000, while 6001 becomes 6000 and stays just short of it.
		int expectedType, expectedTmp2;
		float expectedPressure;
	} const cases[] = {
		{6002, 1000, PT_WARP, 10000, 0.0f},
		{6002, 1500, PT_EXOT, 10000, 0.0f},              // triggered: it only holds the charge
		{6001, 1000, PT_EXOT, 6000, 6000 * 6.25e-06f},  // builds pressure instead
		{6001, 1500, PT_EXOT, 6000, 0.0f},
		{0, 1000, PT_EXOT, 1, 0.0f},                     // never below 1
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.tmp2 << " " << c.life);
		EnergyWorld w;
		int const i = w.put(PT_EXOT, 100, 100);
		w.part(i).tmp2 = c.tmp2;
		w.part(i).life = c.life;
		EXPECT_EQ(w.update(i), 0);
		EXPECT_EQ(w.part(i).type, c.expectedType);
		EXPECT_EQ(w.part(i).tmp2, c.expectedTmp2);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), c.expectedPressure);
	}

	// Hot and under pressure, a charged one collapses into warp.
	EnergyWorld w;
	int const i = w.put(PT_EXOT, 100, 100);
	// Far below the 6000 limit, so the collapse here comes from heat and pressure, not from the
	// charge. It also leaves a different charge behind, 6000 instead of 10000.
	w.part(i).tmp2 = 300;
	w.part(i).temp = 9500.0f;
	w.pressureAt(100, 100) = 201.0f;
	w.update(i);
	EXPECT_EQ(w.part(i).type, PT_WARP);
	EXPECT_EQ(w.part(i).tmp2, 6000);
}

TEST(ExoticMatter, PhaseCyclesAndColdStopsIt)
{
	struct Case
	{
		// The phase runs down from 250 to 1 and starts over, so 1 goes to 250. Values outside that
		// range, such as 0 and 300, are brought back to 250 as well. Cold takes a second unit in
		// the same update: 244 becomes 242.
		int tmp;
		float temp;
		int expectedTmp;
	} const cases[] = {{250, 293.15f, 249}, {2, 293.15f, 1}, {1, 293.15f, 250}, {0, 293.15f, 250},
		{300, 293.15f, 250}, {244, 200.0f, 242}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.tmp << " " << c.temp);
		EnergyWorld w;
		int const i = w.put(PT_EXOT, 100, 100);
		w.part(i).tmp = c.tmp;
		w.part(i).temp = c.temp;
		// Given a speed so that a stop by cold can be told from a particle that was never moving.
		w.part(i).vx = 1.0f;
		w.update(i);
		EXPECT_EQ(w.part(i).tmp, c.expectedTmp);
		bool const cold = c.temp < 273.15f;
		EXPECT_EQ(w.part(i).vx, cold ? 0.0f : 1.0f);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), cold ? -0.01f : 0.0f);
	}
}

TEST(ExoticMatter, TriggeredItMimicsWhatItTouches)
{
	struct Case
	{
		int neighbour;
		// Rows change one condition at a time. Phase 246 is the lowest that still mimics and 245
		// is already too low, and the same phase does nothing while life is 1000 instead of 1500.
		int tmp;
		int life;
		int becomes;
	} const cases[] = {
		{PT_DUST, 246, 1500, PT_DUST}, {PT_DUST, 245, 1500, PT_EXOT}, {PT_DUST, 246, 1000, PT_EXOT},
		{PT_DMND, 246, 1500, PT_EXOT}, {PT_CLNE, 246, 1500, PT_EXOT}, {PT_WATR, 246, 1500, PT_WATR},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.neighbour << " " << c.tmp << " " << c.life);
		EnergyWorld w;
		int const i = w.put(PT_EXOT, 100, 100);
		w.put(c.neighbour, 101, 102);
		w.part(i).tmp = c.tmp;
		w.part(i).life = c.life;
		w.update(i);
		EXPECT_EQ(w.part(i).type, c.becomes);
	}
}

TEST(ExoticMatter, ReactsWithWarpTriggersAndTitaniumLava)
{
	{
		EnergyWorld w;
		int const i = w.put(PT_EXOT, 100, 100);
		int const warp = w.put(PT_WARP, 102, 100);
		// A charged warp hands over 100 units on a draw of one in 100: 500 + 100 - 1 = 599.
		w.part(warp).tmp2 = 2500;
		w.part(i).tmp2 = 500;
		SeedWhere([] { return Rand() % 100 == 0; });
		w.update(i);
		EXPECT_EQ(w.part(i).tmp2, 599); // charged by the warp, then the frame's loss
	}
	{
		EnergyWorld w;
		int const i = w.put(PT_EXOT, 100, 100);
		int const other = w.put(PT_EXOT, 98, 99);
		w.part(other).life = 1500;
		// Being triggered spreads from one exotic particle to another on a draw of one in 1000,
		// and the receiver takes on the same life.
		SeedWhere([] { return Rand() % 1000 == 0; });
		w.update(i);
		EXPECT_EQ(w.part(i).life, 1500);
	}
	{
		EnergyWorld w;
		int const i = w.put(PT_EXOT, 100, 100);
		int const lava = w.put(PT_LAVA, 100, 101);
		// The ctype of lava names what it will set to. The exotic particle is used up in turning
		// titanium into vibranium, hence the return value of 1 and the empty slot.
		w.part(lava).ctype = PT_TTAN;
		SeedWhere([] { return Rand() % 10 == 0; });
		EXPECT_EQ(w.update(i), 1);
		EXPECT_EQ(w.part(i).type, 0);
		EXPECT_EQ(w.part(lava).ctype, PT_VIBR);
	}
}

TEST(ExoticMatter, SharesItsChargeWithLessChargedNeighbours)
{
	EnergyWorld w;
	int const i = w.put(PT_EXOT, 100, 100);
	int const o = w.put(PT_EXOT, 101, 98);
	for (int k = 0; k < 500; k++)
	{
		// Both charges are set again before every call, since each update costs a unit. Otherwise
		// the final split would depend on how many calls the random transfer took.
		w.part(i).tmp2 = 1001;
		w.part(o).tmp2 = 0;
		w.update(i);
		if (w.part(o).tmp2 != 0)
			break;
	}
	EXPECT_EQ(w.part(o).tmp2, 500); // half of the 1000 left after the frame's loss
	EXPECT_EQ(w.part(i).tmp2, 500);
}

TEST(ExoticMatter, GraphicsFlashWithChargeAndGreyWhenTriggered)
{
	EnergyWorld w;
	Particle p{};
	p.type = PT_EXOT;
	p.temp = 293.15f;
	// The phase feeds the calm and grey colours below, while the flash takes its colour from the
	// charge.
	p.tmp = 120;

	p.life = 1000;
	p.tmp2 = 10000; // charged: always a flash
	Look const flash(*w.sim, p);
	EXPECT_EQ(flash.pixelMode, PMODE_FLAT | PMODE_FLARE);
	EXPECT_EQ(flash.fireA, 100);
	// ORing the three channels checks in one go that the flash leaves the glow black.
	EXPECT_EQ(flash.fireR | flash.fireG | flash.fireB, 0);
	EXPECT_EQ(flash.colR, int(std::sin(4 + 10000 * 0.04045) * 127 + 150));
	EXPECT_EQ(flash.cacheable, 0);

	p.tmp2 = 1; // never a flash
	Look const calm(*w.sim, p);
	EXPECT_EQ(calm.pixelMode, PMODE_FLAT | PMODE_BLUR | FIRE_ADD);
	EXPECT_EQ(calm.colA, 20);
	EXPECT_EQ(calm.fireA, 20);
	// The temperature is cut to a whole 293 before it enters the sine. The phase adds about 70.6
	// to a sine term of about -106.2, so the expected red is -35: the function hands the value on
	// without clamping it.
	EXPECT_EQ(calm.colR, int(std::sin(4 + 293 * 4.5e-4) * 127 + 120 * 0.5882352941176471));
	EXPECT_EQ(calm.fireG, calm.colG);

	p.life = 1500;
	Look const grey(*w.sim, p);
	EXPECT_EQ(grey.colR, grey.colG);
	EXPECT_EQ(grey.colG, grey.colB);
	EXPECT_EQ(grey.colR, int(120 * 0.3448275862068966 + 80 + std::sin(293 * 0.013 + 6) * 127));
	EXPECT_EQ(grey.colA, 20);
	EXPECT_EQ(grey.pixelMode, PMODE_FLAT | PMODE_BLUR | FIRE_ADD);
}

TEST(Warp, SwapsPlacesWithItsNeighbours)
{
	EnergyWorld w;
	int const i = w.put(PT_WARP, 100, 100);
	// With all eight neighbours filled, whichever offset is drawn finds something to swap with, so
	// one update is enough.
	w.fill(PT_DUST, 99, 99, 101, 101);
	int const life = w.part(i).life;
	w.update(i);
	int const nx = PixelOf(w.part(i).x), ny = PixelOf(w.part(i).y);
	ASSERT_TRUE(nx != 100 || ny != 100);
	EXPECT_LE(std::abs(nx - 100), 1);
	EXPECT_LE(std::abs(ny - 100), 1);
	EXPECT_EQ(w.part(i).life, life + 4);
	// A swap has to rewrite both map entries along with both positions. If either were left stale,
	// later lookups would find the wrong particle on that pixel.
	EXPECT_EQ(w.map(nx, ny), PMAP(i, PT_WARP));
	uint32_t const r = w.map(100, 100);
	ASSERT_EQ(TYP(r), PT_DUST);
	Particle const& dust = w.part(ID(r));
	EXPECT_EQ(dust.x, 100.0f);
	EXPECT_EQ(dust.y, 100.0f);
	// The kick is one of four equally spaced values, -1.5 to 1.5 across and -2 to 1 down, so the
	// value is tested against the set.
	EXPECT_TRUE(dust.vx == -1.5f || dust.vx == -0.5f || dust.vx == 0.5f || dust.vx == 1.5f) << dust.vx;
	EXPECT_TRUE(dust.vy >= -2.0f && dust.vy <= 1.0f && dust.vy == std::floor(dust.vy)) << dust.vy;

	// The update loop follows it to its new place.
	EnergyWorld s;
	// The diamond slab is a floor under the dust, so the dust stays around the first warp for the
	// twenty steps.
	s.fill(PT_DMND, 80, 140, 140, 144);
	int const warp = s.put(PT_WARP, 101, 130);
	ASSERT_GE(warp, 0);
	s.fill(PT_DUST, 95, 120, 110, 139);
	s.put(PT_WARP, 120, 130);
	s.step(20);
	EXPECT_TRUE(MapsMatchParticles(*s.sim));
}

TEST(Warp, NeverSwapsWithClonesDiamondStickmenOrWarp)
{
	for (int anchored : {PT_CLNE, PT_DMND, PT_PCLN, PT_BCLN, PT_WARP, PT_STKM, PT_STKM2})
	{
		SCOPED_TRACE(anchored);
		EnergyWorld w;
		int const i = w.put(PT_WARP, 100, 100);
		int const o = w.put(anchored, 100, 99);
		ASSERT_GE(o, 0);
		// Points all eight neighbouring map entries at the one anchored particle, so every offset
		// the warp may draw meets it. The maps no longer match the positions after this, which is
		// why update is called directly and step is not.
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
				if (dx || dy)
					w.sim->partMap[100 + dy][100 + dx] = PMAP(o, anchored);
		for (int k = 0; k < 100; k++)
			w.update(i);
		EXPECT_EQ(w.part(i).x, 100.0f);
		EXPECT_EQ(w.part(i).y, 100.0f);
		EXPECT_EQ(w.part(o).x, 100.0f);
		EXPECT_EQ(w.part(o).y, 99.0f);
	}
}

TEST(Warp, ChargedWarpIsSearingAndShedsElectrons)
{
	struct Case
	{
		int tmp2;
		// The pressure gain fits tmp2 / 5000 in whole numbers: 3000 gives 0, 6000 gives 1 and
		// 12000 gives 2. The row with 2000 sits on the limit for heating and stays cool.
		float pressure;
	} const cases[] = {{2000, 0.0f}, {3000, 0.0f}, {6000, 1.0f}, {12000, 2.0f}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.tmp2);
		EnergyWorld w;
		int const i = w.put(PT_WARP, 100, 100);
		w.part(i).tmp2 = c.tmp2;
		w.update(i);
		EXPECT_EQ(w.part(i).temp, c.tmp2 > 2000 ? 10000.0f : 295.15f);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), c.pressure);
	}

	EnergyWorld w;
	int const i = w.put(PT_WARP, 100, 100);
	w.part(i).tmp2 = 3000;
	// Two draws in 100 release an electron. The table above leaves the draw open and so does not
	// count electrons.
	SeedWhere([] { return Rand() % 100 <= 1; });
	w.update(i);
	EXPECT_EQ(w.count(PT_ELEC), 1);
}
