/*
 * Exercises four burning materials: embers, ignition cord, fuse and coal with its broken form.
 * Most tests place a particle at one fixed pixel, set its fields and surroundings by hand, and
 * call its update directly, so that the effect of a single update can be read from its fields.
 * Where the rest of the frame matters, as when life runs out or heat changes a type, the test
 * steps the world instead. Events that happen by chance are either repeated up to a cap or counted
 * over many trials. The drawing tests set the fields and compare the resulting colours and modes
 * with tables.
 */
#include <cmath>

#include "simulation/materials/ReactionWorld.h"

namespace
{
constexpr int X = 200, Y = 200;
}

// --- embers ---

TEST(Embers, PutOutByPowdersLiquidsAndSolidsOnly)
{
	struct
	{
		int neighbour; // 0: a wall cell, no particle
		bool survives;
	} const cases[] = {
		{PT_WATR, false}, {PT_SAND, false}, {PT_METL, false}, {PT_EMBR, true},
		{PT_IGNT, true},  {PT_GAS, true},   {PT_PHOT, true},  {0, true},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const e = w.put(PT_EMBR, X, Y);
		if (c.neighbour)
			w.put(c.neighbour, X + 1, Y + 1);
		else
			w.sim->wallMap[(Y + 1) / CELL][(X + 4) / CELL] = WL_WALL;
		// The result 1 goes together with the particle being gone: an ember that is put out has
		// type 0 afterwards, while a surviving one returns 0.
		int const result = w.update(e);
		EXPECT_EQ(result, c.survives ? 0 : 1) << c.neighbour;
		EXPECT_EQ(w.part(e).type, c.survives ? PT_EMBR : 0) << c.neighbour;
	}
}

TEST(Embers, FadeWithTheirLife)
{
	ReactionWorld w;
	w.sim->edgeMode = 1;
	w.sim->Clear();
	int const e = w.put(PT_EMBR, X, Y);
	w.part(e).life = 20;
	// The two checks stand on either side of the life of 20: after 18 frames the ember must still
	// be there, after 22 it must be gone. The exact frame of its end is left open.
	w.step(18);
	EXPECT_EQ(w.part(e).type, PT_EMBR);
	w.step(4);
	EXPECT_EQ(w.count(PT_EMBR), 0);
}

struct EmberLookCase
{
	// tmp selects one of three looks, each with its own pixel mode. ctype holds the colour as
	// 0xRRGGBB.
	int ctype, tmp, life;
	uint32_t dcolour;
	// With 0 the dcolour is ignored: the last two rows carry the same dcolour and differ only
	// here.
	int decorations;
	// r, g and b are expected for both the pixel and the fire colour; the two alphas are separate.
	int pixelMode, colA, r, g, b, fireA;
};

TEST(Embers, Look)
{
	// For tmp 0, colA is four times the life, capped at 255: life 10 gives 40, 63 gives 252 and
	// 100 gives 255. Brightening scales the channels together and so keeps the hue: 16, 32, 48
	// times 60/48 is 20, 40, 60. A ctype of 0 with tmp 0 falls back to 0xFFF288.
	EmberLookCase const cases[] = {
		// A dark colour is brightened to 60 in its largest channel.
		{0x000010, 0, 100, 0, 1, PMODE_SPARK | PMODE_ADD, 255, 0, 0, 60, 0},
		{0x102030, 0, 10, 0, 1, PMODE_SPARK | PMODE_ADD, 40, 20, 40, 60, 0},
		{0x804020, 0, 63, 0, 1, PMODE_SPARK | PMODE_ADD, 252, 0x80, 0x40, 0x20, 0},
		{0, 1, 30, 0, 1, FIRE_ADD | PMODE_BLEND | PMODE_GLOW, 180, 255, 255, 255, 60},
		{0, 2, 30, 0, 1, FIRE_ADD | PMODE_FLAT, 255, 255, 255, 255, 255},
		{0, 0, 100, 0, 1, PMODE_SPARK | PMODE_ADD, 255, 0xFF, 0xF2, 0x88, 0},
		// Black decoration at alpha 0x80: (0 x 128 + c x 127) >> 8.
		{0, 0, 100, 0x80000000, 1, PMODE_SPARK | PMODE_ADD, 255, 126, 120, 67, 0},
		{0, 0, 100, 0x80000000, 0, PMODE_SPARK | PMODE_ADD, 255, 0xFF, 0xF2, 0x88, 0},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		Particle& p = w.part(w.put(PT_EMBR, X, Y));
		p.ctype = c.ctype;
		p.tmp = c.tmp;
		p.life = c.life;
		p.dcolour = c.dcolour;
		Drawn const d(w.sim.get(), p, c.decorations);
		SCOPED_TRACE(c.ctype);
		EXPECT_EQ(d.kept, 0);
		EXPECT_EQ(d.pixelMode, c.pixelMode);
		EXPECT_EQ(d.colA, c.colA);
		EXPECT_EQ(d.colR, c.r);
		EXPECT_EQ(d.colG, c.g);
		EXPECT_EQ(d.colB, c.b);
		EXPECT_EQ(d.fireR, c.r);
		EXPECT_EQ(d.fireG, c.g);
		EXPECT_EQ(d.fireB, c.b);
		EXPECT_EQ(d.fireA, c.fireA);
	}
}

// --- ignition cord ---

TEST(Embers, IntactCordCatchesFrom)
{
	struct
	{
		// This life is given to the neighbour, not to the cord under test. It matters for the two
		// burning-cord rows, where 1 ignites and 2 does not.
		int neighbour, life;
		bool catches;
	} const cases[] = {
		{PT_FIRE, 0, true}, {PT_PLSM, 0, true}, {PT_LIGH, 0, true},
		{PT_IGNT, 1, true}, // a burning cord in its last frame
		{PT_IGNT, 2, false}, {PT_STNE, 0, false}, {PT_EMBR, 0, false},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const i = w.put(PT_IGNT, X, Y);
		int const n = w.put(c.neighbour, X - 1, Y - 1);
		w.part(n).life = c.life;
		w.update(i);
		EXPECT_EQ(w.part(i).tmp, c.catches ? 1 : 0) << c.neighbour << " life " << c.life;
		// Catching sets tmp only. The life is still 3 after this update, so the burning down
		// starts with a later one.
		EXPECT_EQ(w.part(i).life, 3);
	}
}

TEST(Embers, CordCatchesFromASpark)
{
	ReactionWorld w;
	int const i = w.put(PT_IGNT, X, Y);
	w.put(PT_METL, X + 1, Y);
	// The metal goes in first because the spark is created on its pixel.
	ASSERT_GE(w.sim->CreatePart(-1, X + 1, Y, PT_SPRK), 0);
	w.update(i);
	EXPECT_EQ(w.part(i).tmp, 1);
}

TEST(Embers, BurningCordThrowsEmbersAndFireForItsLife)
{
	ReactionWorld w(4);
	int const i = w.put(PT_IGNT, X, Y, 500.0f);
	w.part(i).tmp = 1;
	// Each update of a burning cord takes one from its life of 3 and tries at most one creation,
	// which gives the upper bound of 3 below.
	for (int k = 0; k < 3; k++)
		w.update(i);
	EXPECT_EQ(w.part(i).life, 0);
	int const made = w.count(PT_EMBR) + w.count(PT_FIRE);
	EXPECT_GE(made, 1); // a creation on the cord's own pixel fails
	EXPECT_LE(made, 3);
	for (int j = 0; j <= w.sim->lastActiveIndex; j++)
		if (w.part(j).type == PT_EMBR)
		{
			EXPECT_EQ(w.part(j).life, 30);
			// An ember starts from the cord's own temperature: 500 + 400 - 273.15 = 626.85 K.
			EXPECT_NEAR(w.part(j).temp, 500.0f + 400.0f - 273.15f, 1e-3f);
			EXPECT_LT(std::abs(w.part(j).vx), 11.0f);
			EXPECT_LT(std::abs(w.part(j).vy), 11.0f);
		}
	// Life 0: nothing more, and the update loop removes the cord.
	int const before = w.count(PT_EMBR) + w.count(PT_FIRE);
	w.update(i);
	EXPECT_EQ(w.count(PT_EMBR) + w.count(PT_FIRE), before);
	EXPECT_EQ(w.part(i).life, 0);
	w.step();
	EXPECT_EQ(w.part(i).type, 0);
}

TEST(Embers, CordTurnsIntoFireWhenHot)
{
	ReactionWorld w;
	w.sim->edgeMode = 1;
	w.sim->Clear();
	int const i = w.put(PT_IGNT, X, Y, 700.0f);
	// The cap on frames makes a cord that fails to ignite end in a failed check instead of an
	// endless loop.
	for (int k = 0; k < 300 && w.part(i).type == PT_IGNT; k++)
		w.step();
	EXPECT_EQ(w.part(i).type, PT_FIRE);
}

// --- fuse ---

TEST(Embers, FuseLightsFromASparkOnlyWhenIntact)
{
	for (int life : {41, 40, 39})
	{
		ReactionWorld w;
		int const f = w.put(PT_FUSE, X, Y);
		w.part(f).life = life;
		w.put(PT_METL, X + 2, Y - 2);
		ASSERT_GE(w.sim->CreatePart(-1, X + 2, Y - 2, PT_SPRK), 0);
		w.update(f);
		// Above 40 the fuse is intact, and the spark sets it to 39. Below 40 it is already burning
		// and just counts down, so 39 becomes 38. Exactly 40 is neither, and stays.
		int const expected = life > 40 ? 39 : life == 40 ? 40 : life - 1;
		EXPECT_EQ(w.part(f).life, expected) << "life " << life;
	}
}

TEST(Embers, HotFuseLightsOnlyWithNeighbours)
{
	ReactionWorld alone;
	int const a = alone.put(PT_FUSE, X, Y, 1000.0f);
	for (int k = 0; k < 2000; k++)
		alone.update(a);
	EXPECT_EQ(alone.part(a).life, 50);

	ReactionWorld w;
	int const f = w.put(PT_FUSE, X, Y, 1000.0f);
	w.put(PT_STNE, X - 1, Y);
	w.put(PT_STNE, X + 1, Y);
	w.put(PT_STNE, X, Y + 2);
	int lit = 0;
	// About 429 of 3000 trials should light it, with a standard deviation near 19, so the
	// tolerance of 70 is more than three and a half deviations.
	int const trials = 3000;
	for (int k = 0; k < trials; k++)
	{
		// The life is restored each time because a fuse that was lit in the previous trial would
		// otherwise burn down instead of taking the chance again.
		w.part(f).life = 50;
		w.update(f);
		lit += w.part(f).life == 39;
	}
	// Three 1-in-20 chances: 1 - (19/20)^3 = 14.3 %.
	EXPECT_NEAR(lit, 429, 70);

	// If 973 K counted as hot, 2000 updates beside stone would light the fuse almost surely, so an
	// unchanged life shows that the limit lies higher.
	ReactionWorld cool;
	int const c = cool.put(PT_FUSE, X, Y, 973.0f);
	cool.surround(PT_STNE, X, Y);
	for (int k = 0; k < 2000; k++)
		cool.update(c);
	EXPECT_EQ(cool.part(c).life, 50);
}

TEST(Embers, LitFuseBurnsDownIntoPlasma)
{
	ReactionWorld w(2);
	int const f = w.put(PT_FUSE, X, Y);
	w.part(f).life = 39;
	// Life 39 takes 39 updates to reach 0, and at 0 it is still a fuse. Only the 40th update turns
	// it into plasma and returns 1.
	for (int k = 0; k < 39; k++)
	{
		EXPECT_EQ(w.update(f), 0);
	}
	EXPECT_EQ(w.part(f).type, PT_FUSE);
	EXPECT_EQ(w.part(f).life, 0);
	EXPECT_EQ(w.update(f), 1);
	EXPECT_EQ(w.part(f).type, PT_PLSM);
	EXPECT_EQ(w.part(f).life, 50);
	EXPECT_EQ(w.typeAt(X, Y), PT_PLSM);
	// Thrown plasma on the way (1 in 100 per frame) carries life 50 too.
	for (int j = 0; j <= w.sim->lastActiveIndex; j++)
		if (w.part(j).type == PT_PLSM)
		{
			EXPECT_EQ(w.part(j).life, 50);
		}
}

struct BreakCase
{
	int element;
	float pressure;
	int product;
};

TEST(Embers, BreaksFortyFramesAfterPressurePassesItsThreshold)
{
	BreakCase const cases[] = {
		{PT_FUSE, 2.8f, PT_FSEP},
		{PT_COAL, 4.4f, PT_BCOL},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const i = w.put(c.element, X, Y);
		// The first update leaves tmp at 39, the next 39 bring it to 0, and one more changes the
		// type. The break therefore comes at the 41st update, forty after the first.
		w.pressure(X, Y) = c.pressure;
		EXPECT_EQ(w.update(i), 0);
		EXPECT_EQ(w.part(i).tmp, 39);
		// The countdown goes on even though the pressure is gone.
		w.pressure(X, Y) = 0.0f;
		for (int k = 1; k <= 39; k++)
		{
			EXPECT_EQ(w.update(i), 0);
			EXPECT_EQ(w.part(i).tmp, 39 - k);
		}
		EXPECT_EQ(w.part(i).type, c.element);
		EXPECT_EQ(w.update(i), 1);
		EXPECT_EQ(w.part(i).type, c.product);
	}
}

TEST(Embers, PressureAtOrBelowTheThresholdBreaksNothing)
{
	struct
	{
		int element;
		float pressure;
		// 50 is the idle value, from which pressure above the threshold starts the countdown.
		int tmp;
	} const cases[] = {
		{PT_FUSE, 2.7f, 50},
		{PT_COAL, 4.3f, 50},
		{PT_COAL, 10.0f, 40}, // 40 neither starts nor counts down
		{PT_BCOL, 10.0f, 0},  // broken coal ignores pressure and tmp
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const i = w.put(c.element, X, Y);
		w.part(i).tmp = c.tmp;
		w.pressure(X, Y) = c.pressure;
		// A break needs 41 updates, so 100 are enough for a countdown started by mistake to show
		// in both tmp and type.
		for (int k = 0; k < 100; k++)
		{
			EXPECT_EQ(w.update(i), 0);
		}
		EXPECT_EQ(w.part(i).type, c.element);
		EXPECT_EQ(w.part(i).tmp, c.tmp);
	}
}

TEST(Embers, CoalBreaksUnderPressureInTheRunningWorld)
{
	ReactionWorld w;
	w.sim->edgeMode = 1;
	w.sim->Clear();
	w.holdAir();
	int const c = w.put(PT_COAL, X, Y);
	w.pressure(X, Y) = 5.0f;
	// One frame under pressure starts the countdown. The 39 and 1 frames that follow match the
	// count of direct updates, which shows that a frame updates the coal once.
	w.step();
	w.pressure(X, Y) = 0.0f;
	w.step(39);
	EXPECT_EQ(w.part(c).type, PT_COAL);
	w.step();
	EXPECT_EQ(w.part(c).type, PT_BCOL);
}

// --- coal ---

TEST(Embers, CoalCatchesFromFireAndPlasma)
{
	for (int flame : {PT_FIRE, PT_PLSM, PT_LAVA})
	{
		ReactionWorld w;
		int const c = w.put(PT_COAL, X, Y);
		w.put(flame, X + 2, Y + 2);
		int runs = 0;
		// Unlit coal stays at 110. Catching takes it to 99 within one update, which ends the loop;
		// next to lava the loop runs to its cap, as lava does not light coal.
		while (w.part(c).life > 100 && runs < 20000)
		{
			w.update(c);
			runs++;
		}
		EXPECT_EQ(w.part(c).life, flame == PT_LAVA ? 110 : 99) << flame;
	}
}

TEST(Embers, BurningCoalMakesFireEveryFrameThenBecomesFire)
{
	for (int element : {PT_COAL, PT_BCOL})
	{
		ReactionWorld w(6);
		int const c = w.put(element, X, Y);
		w.part(c).life = 3;
		// 50 is the idle value of the pressure countdown, so only the burning changes this
		// particle.
		w.part(c).tmp = 50;
		w.update(c); // 3 is below 100 already
		EXPECT_EQ(w.part(c).life, 2);
		w.update(c);
		w.update(c);
		EXPECT_EQ(w.part(c).life, 0);
		// One fire near each frame, unless it landed on the coal itself.
		EXPECT_GE(w.count(PT_FIRE), 1);
		EXPECT_LE(w.count(PT_FIRE), 3);
		// The three updates above used up the life. The coal stays coal at life 0 until this
		// fourth one.
		EXPECT_EQ(w.update(c), 1);
		EXPECT_EQ(w.part(c).type, PT_FIRE);
	}
}

TEST(Embers, CoalTurnsMoltenIronIntoSteel)
{
	for (int lavaCtype : {int(PT_IRON), int(PT_STNE), 0})
	{
		ReactionWorld w;
		int const c = w.put(PT_COAL, X, Y);
		int const l = w.put(PT_LAVA, X - 2, Y);
		w.part(l).ctype = lavaCtype;
		// The reaction happens by chance, hence the cap. It consumes the coal, and the lava stays
		// lava with its ctype changed from iron to metal.
		for (int k = 0; k < 20000 && w.part(c).type == PT_COAL; k++)
			if (w.update(c))
				break;
		SCOPED_TRACE(lavaCtype);
		if (lavaCtype == PT_IRON)
		{
			EXPECT_EQ(w.part(c).type, 0);
			EXPECT_EQ(w.part(l).ctype, PT_METL);
		}
		else
		{
			EXPECT_EQ(w.part(c).type, PT_COAL);
			EXPECT_EQ(w.part(l).ctype, lavaCtype);
		}
	}
}

TEST(Embers, CoalRemembersItsHottestTemperature)
{
	for (int element : {PT_COAL, PT_BCOL})
	{
		ReactionWorld w;
		int const c = w.put(element, X, Y, 500.7f);
		w.update(c);
		// tmp2 keeps whole kelvins, so 500.7 is stored as 500. The later 300 K does not lower it.
		EXPECT_EQ(w.part(c).tmp2, 500);
		w.part(c).temp = 300.0f;
		w.update(c);
		EXPECT_EQ(w.part(c).tmp2, 500);
	}
}

struct CoalLookCase
{
	int tmp2;
	float temp;
	int r, g, b;
};

TEST(Embers, CoalLook)
{
	// The grey comes from tmp2 and the glow from the present temperature, and the two add up. At
	// its limit the glow is +214, +18, -23: over the capped grey of 170 that gives 384, 188, 147,
	// and over the plain 34 it gives 248, 52, 11.
	CoalLookCase const cases[] = {
		{0, 295.15f, 34, 34, 34}, // never darker than the element's grey
		{295, 295.15f, 34, 34, 34},
		{400, 295.15f, 68, 68, 68},    // 34 + 104.85 / 3
		{900, 295.15f, 170, 170, 170}, // capped
		{0, 395.15f, 34, 34, 34},      // the glow starts above 395.15 K
		// Hotter than 595.15 K the glow stays at its k = 200 value; channels are not clamped.
		{900, 700.0f, 384, 188, 147},
		{0, 9000.0f, 248, 52, 11},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		Particle& p = w.part(w.put(PT_COAL, X, Y, c.temp));
		p.tmp2 = c.tmp2;
		Drawn const d(w.sim.get(), p);
		SCOPED_TRACE(c.tmp2);
		EXPECT_EQ(d.colR, c.r);
		EXPECT_EQ(d.colG, c.g);
		EXPECT_EQ(d.colB, c.b);
		EXPECT_EQ(d.colA, 255);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT);
		EXPECT_EQ(d.fireA, 0);
		EXPECT_EQ(d.kept, 0);
	}
}

TEST(Embers, BrokenCoalIsDrawnByTheSameRuleFromItsOwnGrey)
{
	struct
	{
		// Only the starting grey differs from coal: 51 + 104.85 / 3 is 85 after truncation, and
		// the cap is the same 170.
		int tmp2, grey;
	} const cases[] = {{0, 51}, {400, 85}, {900, 170}};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		Particle& p = w.part(w.put(PT_BCOL, X, Y));
		p.tmp2 = c.tmp2;
		Drawn const d(w.sim.get(), p);
		EXPECT_EQ(d.colR, c.grey);
		EXPECT_EQ(d.colG, c.grey);
		EXPECT_EQ(d.colB, c.grey);
	}
}

TEST(Embers, CoalGlowRisesWithTemperature)
{
	ReactionWorld w;
	Particle& p = w.part(w.put(PT_COAL, X, Y));
	// A tmp2 of 295 leaves the grey at 34, so a rise in red can only come from the glow.
	p.tmp2 = 295;
	int lastRed = 0;
	for (float temp : {400.0f, 450.0f, 500.0f, 550.0f, 595.0f})
	{
		p.temp = temp;
		Drawn const d(w.sim.get(), p);
		EXPECT_GT(d.colR, lastRed) << temp;
		lastRed = d.colR;
	}
	// k = 100: 226 sin(0.6283) is a red of 132.8 over the grey.
	p.temp = 495.15f;
	Drawn const mid(w.sim.get(), p);
	EXPECT_EQ(mid.colR, 34 + 132);
}
