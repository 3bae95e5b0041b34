/*
 * Exercises the explosive materials in two ways. Whole frames are stepped where a trigger depends
 * on heat, air pressure, falling particles or the order of updates across a body. Elsewhere a
 * single particle is updated directly, so that the temperature, life, tmp and pressure it leaves
 * can be compared with exact numbers. Outcomes that depend on chance are repeated many times, and
 * their counts are compared with the expected share within a tolerance of about three standard
 * deviations or more.
 */
#include <set>

#include "simulation/materials/ReactionWorld.h"

namespace
{
constexpr int X = 200, Y = 200;

// 2.4 and 2.6 lie on either side of the pressure at which nitro and plastic explosive ignite. 10
// is far above it and serves for the elements that should ignore pressure.
enum class Trigger
{
	None,
	Flame,     // a fire kept burning on the pixel above
	Pressure,  // 2.6 in the particle's cell
	LowPressure, // 2.4
	HighPressure, // 10
	Heat,      // 700 K
};

struct TriggerCase
{
	int element;
	Trigger trigger;
	bool goesOff; // the particle is no longer of its element
};
}

// --- triggers in the running world ---

TEST(Explosives, EachGoesOffUnderItsTriggerOnly)
{
	TriggerCase const cases[] = {
		{PT_GUNP, Trigger::Flame, true},
		{PT_GUNP, Trigger::Heat, true},
		{PT_GUNP, Trigger::HighPressure, false}, // Explosive 1: pressure alone does nothing
		{PT_GUNP, Trigger::None, false},
		{PT_NITR, Trigger::Pressure, true},
		{PT_NITR, Trigger::LowPressure, false},
		{PT_NITR, Trigger::Flame, true},
		{PT_NITR, Trigger::Heat, true},
		{PT_NITR, Trigger::None, false},
		{PT_PLEX, Trigger::Pressure, true},
		{PT_PLEX, Trigger::LowPressure, false},
		{PT_PLEX, Trigger::Flame, true},
		{PT_PLEX, Trigger::Heat, true},
		{PT_PLEX, Trigger::None, false},
		{PT_RBDM, Trigger::Flame, true},
		{PT_RBDM, Trigger::HighPressure, false},
		{PT_RBDM, Trigger::None, false},
		{PT_LRBD, Trigger::Flame, true},
		{PT_LRBD, Trigger::HighPressure, false},
		{PT_C5, Trigger::Flame, false}, // a cold explosive: heat and flame leave it alone
		{PT_C5, Trigger::Heat, false},
		{PT_C5, Trigger::HighPressure, false},
		{PT_BANG, Trigger::Flame, true},
		{PT_BANG, Trigger::Heat, true},
		{PT_BANG, Trigger::HighPressure, false},
		{PT_BANG, Trigger::None, false},
		{PT_THRM, Trigger::Flame, true},
		{PT_THRM, Trigger::Heat, false},
		{PT_THRM, Trigger::HighPressure, false},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w(13);
		w.sim->edgeMode = 1;
		w.sim->Clear();
		w.holdAir();
		// Nothing to lose heat to: powders and liquids fall to the wall at the bottom.
		int const i = w.put(c.element, X, Y);
		if (c.element == PT_LRBD)
			w.part(i).temp = 340.0f; // kept liquid without ambient heat
		switch (c.trigger)
		{
		case Trigger::Heat: w.part(i).temp = 700.0f; break;
		case Trigger::Pressure: w.pressure(X, Y) = 2.6f; break;
		case Trigger::LowPressure: w.pressure(X, Y) = 2.4f; break;
		case Trigger::HighPressure: w.pressure(X, Y) = 10.0f; break;
		default: break;
		}
		// The loop ends at the first change of type. The rows that must stay quiet run all 300
		// frames.
		int frames = 0;
		while (frames < 300 && w.part(i).type == c.element)
		{
			// Powders and liquids fall, so the position is read again each frame and the flame
			// follows the particle. It is only added when the pixel above is empty.
			int const px = PixelOf(w.part(i).x), py = PixelOf(w.part(i).y);
			if (c.trigger == Trigger::Flame && !w.map(px, py - 1))
			{
				int const f = w.put(PT_FIRE, px, py - 1);
				if (f >= 0)
					w.part(f).temp = 400.0f; // a flame, not a heater
			}
			w.step();
			frames++;
		}
		SCOPED_TRACE(c.element);
		EXPECT_EQ(w.part(i).type != c.element, c.goesOff) << "trigger " << int(c.trigger);
	}
}

TEST(Explosives, PressureIgnitesNitroInTheSameFrame)
{
	for (int element : {PT_NITR, PT_PLEX})
	{
		ReactionWorld w;
		w.holdAir();
		int const i = w.put(element, X, Y);
		w.pressure(X, Y) = 2.6f;
		w.step();
		EXPECT_EQ(w.part(i).type, PT_FIRE) << element;
		// The ignition adds 0.25 to the pressure of the cell: 2.6 + 0.25 = 2.85.
		EXPECT_FLOAT_EQ(w.pressure(X, Y), 2.85f);
		// The fire's life starts at 180 or more, and this same frame may already have taken one
		// from it.
		EXPECT_GE(w.part(i).life, 180 - 1);
	}
}

// --- C-5 ---

struct ColdCase
{
	int neighbour;
	float temp;
	// Given to the neighbour. It decides only the heat switch rows, where 0 means unpowered.
	int life;
	bool detonates;
};

TEST(Explosives, ColdExplosiveGoesOffOnlyFromCold)
{
	ColdCase const cases[] = {
		{PT_ICEI, 50.0f, 0, true},
		{PT_ICEI, 150.0f, 0, false},
		{PT_ICEI, 100.0f, 0, false}, // below 100 K, not at it
		{PT_HSWC, 50.0f, 0, false},  // an unpowered heat switch does not count
		{PT_HSWC, 50.0f, 10, true},
		{PT_HFLM, 2000.0f, 0, true}, // cold flame, whatever its temperature
		{PT_C5, 0.0f, 0, false},
		{PT_GLAS, 50.0f, 0, true},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const i = w.put(PT_C5, X, Y);
		int const n = w.put(c.neighbour, X + 2, Y - 1, c.temp);
		w.part(n).life = c.life;
		// A cold neighbour sets the explosive off with a chance of 1 in 6 per update. All 300
		// updates failing has a probability of (5/6)^300, so a quiet run shows that the neighbour
		// does not count.
		int runs = 0;
		while (runs < 300 && w.part(i).type == PT_C5)
		{
			// The update returns 0 even when it has turned the particle into cold flame, so the
			// type has to be checked separately.
			EXPECT_EQ(w.update(i), 0);
			runs++;
		}
		SCOPED_TRACE(c.neighbour);
		EXPECT_EQ(w.part(i).type, c.detonates ? PT_HFLM : PT_C5) << "at " << c.temp;
		if (c.detonates)
		{
			EXPECT_EQ(w.part(i).temp, 0.0f);
			// The neighbour is chilled as well, even the cold flame that began at 2000 K.
			EXPECT_EQ(w.part(n).temp, 0.0f);
			EXPECT_GE(w.part(i).life, 50);
			EXPECT_LT(w.part(i).life, 200);
			// The loop stops at the change of type, so this is the pressure of a single
			// detonation.
			EXPECT_FLOAT_EQ(w.pressure(X, Y), 1.5f);
		}
	}
}

TEST(Explosives, ColdExplosiveDetonatesOnceInSixUpdatesPerColdNeighbour)
{
	ReactionWorld w(17);
	int fired = 0;
	// 500 detonations are expected with a standard deviation near 20, so a tolerance of 70 is more
	// than three deviations.
	int const trials = 3000;
	for (int k = 0; k < trials; k++)
	{
		int const i = w.put(PT_C5, X, Y);
		int const n = w.put(PT_ICEI, X, Y + 1, 50.0f);
		w.update(i);
		fired += w.part(i).type == PT_HFLM;
		// Both are removed whatever happened, because a detonation changes the type of one and the
		// temperature of both, and the next trial needs free pixels.
		w.sim->KillPart(i);
		w.sim->KillPart(n);
	}
	EXPECT_NEAR(fired, trials / 6, 70);
}

// --- TNT ---

struct BangCase
{
	// 0 is idle, 1 triggered, and from 2 the value rises by one per update. A negative value is
	// left alone by both heat and flame.
	int tmp;
	float temp;
	int neighbour;
	int tmpAfter;
};

TEST(Explosives, TntTriggers)
{
	// The first two rows enclose the ignition temperature: 673 K triggers and 672.9 K does not.
	BangCase const cases[] = {
		{0, 673.0f, 0, 1},
		{0, 672.9f, 0, 0},
		{0, 295.15f, PT_FIRE, 1},
		{0, 295.15f, PT_PLSM, 1},
		{0, 295.15f, PT_LIGH, 1},
		{0, 295.15f, PT_STNE, 0},
		{0, 295.15f, PT_EMBR, 0},
		{-1, 2000.0f, PT_FIRE, -1}, // negative: inert
		{2, 295.15f, 0, 3},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const i = w.put(PT_BANG, X, Y, c.temp);
		w.part(i).tmp = c.tmp;
		if (c.neighbour)
			w.put(c.neighbour, X + 1, Y + 1);
		EXPECT_EQ(w.update(i), 0);
		EXPECT_EQ(w.part(i).type, PT_BANG);
		EXPECT_EQ(w.part(i).tmp, c.tmpAfter) << "neighbour " << c.neighbour << " at " << c.temp;
	}
}

TEST(Explosives, TntTriggeredByASpark)
{
	ReactionWorld w;
	int const i = w.put(PT_BANG, X, Y);
	w.put(PT_METL, X - 1, Y);
	ASSERT_GE(w.sim->CreatePart(-1, X - 1, Y, PT_SPRK), 0);
	w.update(i);
	EXPECT_EQ(w.part(i).tmp, 1);
}

TEST(Explosives, TriggeredTntStartsTheCountdownOfItsWholeBody)
{
	ReactionWorld w;
	for (int dx = 0; dx < 4; dx++)
		for (int dy = 0; dy < 3; dy++)
			w.put(PT_BANG, X + dx, Y + dy);
	int const apart = w.put(PT_BANG, X + 6, Y); // not connected
	int const hidden = w.sim->CreatePart(-3, X + 6, Y, PT_BANG); // the map holds this one
	// The stone touches the body, which shows that the spread stays within the element.
	int const stone = w.put(PT_STNE, X + 4, Y);
	int const first = ID(w.map(X, Y));
	w.part(first).tmp = 1;
	// The trigger's tmp of 1 makes it flood the connected particles, and all of them, itself
	// included, end at 2.
	EXPECT_EQ(w.update(first), 0);
	for (int dx = 0; dx < 4; dx++)
		for (int dy = 0; dy < 3; dy++)
		{
			EXPECT_EQ(w.partAt(X + dx, Y + dy).tmp, 2);
		}
	EXPECT_EQ(w.part(apart).tmp, 0);
	EXPECT_EQ(w.part(stone).tmp, 0);

	// A particle under another one at its pixel starts only its own countdown.
	ASSERT_EQ(ID(w.map(X + 6, Y)), hidden);
	w.part(apart).tmp = 1;
	// A flood starting from that pixel would reach this neighbour, so its tmp staying 0 shows that
	// none was started.
	w.put(PT_BANG, X + 7, Y);
	w.update(apart);
	EXPECT_EQ(w.part(apart).tmp, 2);
	EXPECT_EQ(w.part(hidden).tmp, 0);
	EXPECT_EQ(w.partAt(X + 7, Y).tmp, 0);
}

TEST(Explosives, TntExplodesAtTheUpdateAfterItsCountdown)
{
	// A tmp of 3 is the first that explodes, and a larger one such as 7 does so too.
	for (int tmp : {3, 7})
	{
		ReactionWorld w;
		int const i = w.put(PT_BANG, X, Y, 400.0f);
		w.part(i).tmp = tmp;
		EXPECT_EQ(w.update(i), 1);
		EXPECT_NE(w.part(i).type, PT_BANG);
		EXPECT_FLOAT_EQ(w.pressure(X, Y), 0.5f);
		// The remains are chosen by chance, so each outcome is checked for itself. The temperature
		// carries over what the TNT had above 275.13: 400 adds 124.87, which makes 2623.87 K for
		// smoke and fire and 3457.87 K for embers.
		int const t = w.part(i).type;
		if (t == PT_SMKE || t == PT_FIRE)
		{
			EXPECT_FLOAT_EQ(w.part(i).temp, 2499.0f + (400.0f - 275.13f));
		}
		else if (t == PT_EMBR)
		{
			EXPECT_FLOAT_EQ(w.part(i).temp, 3333.0f + (400.0f - 275.13f));
			EXPECT_EQ(w.part(i).life, 50);
		}
		else
			EXPECT_EQ(t, 0);
	}
}

TEST(Explosives, ExplodingTntLeavesSmokeFireAFewEmbersAndMostlyNothing)
{
	ReactionWorld w(21);
	int counts[PT_NUM] = {};
	int const trials = 3000;
	for (int k = 0; k < trials; k++)
	{
		int const i = w.put(PT_BANG, X, Y);
		w.part(i).tmp = 4;
		w.update(i);
		// A particle that leaves nothing has type 0 and is counted there, so the four counts add
		// up to all trials. About 1867 of the 3000 should end this way.
		counts[w.part(i).type]++;
		// With type 0 the slot is already free, and only actual remains have to be cleared from
		// the pixel.
		if (w.part(i).type)
			w.sim->KillPart(i);
	}
	EXPECT_EQ(counts[PT_BANG], 0);
	// 1/3 smoke or fire, half and half; of the rest 1/15 embers.
	EXPECT_NEAR(counts[PT_SMKE], 500, 70);
	EXPECT_NEAR(counts[PT_FIRE], 500, 70);
	EXPECT_NEAR(counts[PT_EMBR], 133, 40);
	EXPECT_EQ(counts[PT_SMKE] + counts[PT_FIRE] + counts[PT_EMBR] + counts[0], trials);
}

TEST(Explosives, ATntBodyGoesOffWithinThreeFramesOfItsTrigger)
{
	ReactionWorld w;
	w.holdAir();
	// Slot numbers are kept because particles are updated in slot order, and the frame in which
	// each explodes depends on its place relative to the trigger.
	std::set<int> body;
	for (int dx = 0; dx < 10; dx++)
		for (int dy = 0; dy < 10; dy++)
			body.insert(w.put(PT_BANG, X + dx, Y + dy));
	int const trigger = ID(w.map(X + 5, Y + 5));
	w.part(trigger).tmp = 1;

	// Frame 1 floods the body; those updated after the trigger count down at once and go off
	// in frame 2, the trigger and those before it in frame 3.
	w.step(2);
	for (int i : body)
	{
		// In frame 1 the flood sets all to 2, and slots after the trigger go on to 3 in the same
		// pass. In frame 2 those explode, while the trigger and the slots before it only go from 2
		// to 3.
		EXPECT_EQ(w.part(i).type == PT_BANG, i <= trigger) << i;
	}
	w.step();
	EXPECT_EQ(w.count(PT_BANG), 0);
	float total = 0;
	// The sum takes in one cell beyond the body on each side.
	for (int cy = Y / CELL - 1; cy <= (Y + 10) / CELL + 1; cy++)
		for (int cx = X / CELL - 1; cx <= (X + 10) / CELL + 1; cx++)
			total += w.sim->airPressure[cy * XCELLS + cx];
	EXPECT_NEAR(total, 100 * 0.5f, 5.0f); // 0.5 from every exploding particle, give or take other effects
}

// --- thermite ---

TEST(Explosives, ThermiteMeltsNextToFlameLavaOrPlasma)
{
	for (int flame : {PT_FIRE, PT_LAVA, PT_PLSM, PT_STNE})
	{
		ReactionWorld w;
		int const t = w.put(PT_THRM, X, Y);
		w.put(flame, X - 2, Y + 2);
		// Melting also returns 0, although the particle is lava afterwards.
		EXPECT_EQ(w.update(t), 0);
		SCOPED_TRACE(flame);
		if (flame == PT_STNE)
		{
			EXPECT_EQ(w.part(t).type, PT_THRM);
			continue;
		}
		ASSERT_EQ(w.part(t).type, PT_LAVA);
		EXPECT_EQ(w.part(t).temp, 3500.0f);
		// A melt has two outcomes: the usual one without pressure, and a rare blast that adds 50
		// and leaves another ctype. Both are accepted, so the test does not depend on chance.
		if (w.part(t).ctype == PT_THRM)
		{
			EXPECT_EQ(w.part(t).life, 400);
			EXPECT_EQ(w.part(t).tmp, 20);
			EXPECT_EQ(w.pressure(X, Y), 0.0f);
		}
		else
		{
			EXPECT_EQ(w.part(t).ctype, PT_BMTL);
			EXPECT_EQ(w.pressure(X, Y), 50.0f);
		}
	}
}

TEST(Explosives, ThermiteSometimesBlastsIntoMoltenMetal)
{
	ReactionWorld w(23);
	int blasts = 0;
	int const trials = 20000;
	int const t = w.put(PT_THRM, X, Y);
	w.put(PT_FIRE, X, Y + 1);
	for (int k = 0; k < trials; k++)
	{
		// The previous trial left lava, so it is made thermite again. The ctype needs no reset,
		// because each melt writes one of two values to it.
		w.sim->ChangePartType(t, X, Y, PT_THRM);
		w.pressure(X, Y) = 0.0f;
		w.update(t);
		blasts += w.part(t).ctype == PT_BMTL;
	}
	// 1 in 500: 40 expected.
	EXPECT_NEAR(blasts, 40, 18);
}

TEST(Explosives, EveryFlameAppliesTheThermiteRuleAgain)
{
	ReactionWorld w(29);
	int const t = w.put(PT_THRM, X, Y);
	w.put(PT_FIRE, X - 1, Y);
	w.put(PT_FIRE, X, Y - 1);
	w.put(PT_FIRE, X + 1, Y);
	int lastBlasts = 0;
	for (int k = 0; k < 3000; k++)
	{
		w.sim->ChangePartType(t, X, Y, PT_THRM);
		// Cleared so that the value read below comes from this update. The pressure is zeroed for
		// the same reason, since it is used to count the blasts.
		w.part(t).ctype = 0;
		w.pressure(X, Y) = 0.0f;
		w.update(t);
		ASSERT_EQ(w.part(t).type, PT_LAVA);
		// Up to three blasts of 50 in one update; fields are those of the last application.
		int const blasts = int(w.pressure(X, Y) / 50.0f + 0.5f);
		EXPECT_LE(blasts, 3);
		EXPECT_FLOAT_EQ(w.pressure(X, Y), 50.0f * blasts);
		// This holds in one direction only: an earlier flame may have blasted while the last one
		// wrote the ordinary melt, which leaves pressure behind but a ctype of thermite.
		if (w.part(t).ctype == PT_BMTL)
		{
			EXPECT_GE(blasts, 1);
		}
		lastBlasts += blasts;
	}
	// With three flames and a chance of 1 in 500 each, about 18 blasts are expected over 3000
	// trials, so none at all would be next to impossible.
	EXPECT_GT(lastBlasts, 0);
}

TEST(Explosives, ThermiteBurnsInTheRunningWorld)
{
	ReactionWorld w;
	w.sim->edgeMode = 1;
	w.sim->Clear();
	for (int dx = -3; dx <= 3; dx++)
		w.put(PT_STNE, X + dx, Y + 1);
	int const t = w.put(PT_THRM, X, Y);
	w.put(PT_PLSM, X + 1, Y);
	for (int k = 0; k < 20 && w.part(t).type == PT_THRM; k++)
		w.step();
	// A fatal check, because the ctype below has the meaning tested here only if the particle has
	// become lava.
	ASSERT_EQ(w.part(t).type, PT_LAVA);
	EXPECT_TRUE(w.part(t).ctype == PT_THRM || w.part(t).ctype == PT_BMTL);
}
