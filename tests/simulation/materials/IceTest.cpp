#include "simulation/materials/ReactionWorld.h"

namespace
{
constexpr int X = 200, Y = 200;

// Steps a world with one particle until it changes type or the frames run out.
int StepUntilChanged(ReactionWorld& w, int i, int frames)
{
	int const type = w.part(i).type;
	int k = 0;
	while (k < frames && w.part(i).type == type)
	{
		w.step();
		k++;
	}
	return w.part(i).type;
}
}

// --- melting by ctype (the update loop's transition, with ice's ctype) ---

struct MeltCase
{
	int element;
	int ctype;
	float temp;
	int becomes;
};

TEST(Ice, MeltsIntoItsCtype)
{
	MeltCase const cases[] = {
		{PT_ICEI, PT_WATR, 260.0f, PT_ICEI}, // above ice's own point but water freezes below 273.15
		{PT_ICEI, PT_WATR, 280.0f, PT_WATR},
		{PT_ICEI, 0, 280.0f, PT_WATR},       // no ctype: water
		{PT_ICEI, PT_OIL, 260.0f, PT_OIL},   // oil does not freeze into ice, so it melts at once
		{PT_ICEI, PT_DSTW, 280.0f, PT_DSTW},
		{PT_SNOW, PT_WATR, 280.0f, PT_WATR},
		{PT_SNOW, PT_WATR, 272.0f, PT_SNOW},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		w.sim->edgeMode = 1;
		w.sim->Clear();
		int const i = w.put(c.element, X, Y, c.temp);
		w.part(i).ctype = c.ctype;
		// Transitions run only in frames whose heat draw passes; 300 frames make that sure.
		EXPECT_EQ(StepUntilChanged(w, i, 300), c.becomes) << c.element << " of ctype " << c.ctype << " at " << c.temp;
	}
}

// --- salt ---

struct SaltCase
{
	int element;
	float temp;
	int salt;
	bool melts;
};

TEST(Ice, MeltsEarlierNextToSalt)
{
	SaltCase const cases[] = {
		{PT_ICEI, 250.0f, PT_SALT, false}, // below salt water's freezing point
		{PT_ICEI, 252.0f, PT_SLTW, false},
		{PT_ICEI, 253.0f, PT_SALT, true},
		{PT_ICEI, 253.0f, PT_SLTW, true},
		{PT_SNOW, 100.0f, PT_SALT, true},  // snow melts next to salt at any temperature
		{PT_ICEI, 253.0f, PT_SAND, false},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const i = w.put(c.element, X, Y, c.temp);
		w.part(i).ctype = PT_WATR;
		int const s = w.put(c.salt, X + 2, Y + 2);
		// 1 in 1000 per salt neighbour and update.
		w.updateWhile(i, c.element, 20000);
		SCOPED_TRACE(c.element);
		EXPECT_EQ(w.part(i).type, c.melts ? PT_SLTW : c.element) << "at " << c.temp;
		EXPECT_EQ(w.part(s).type, c.melts ? PT_SLTW : c.salt);
	}
}

TEST(Ice, SaltMeltsIceOnceInAThousandUpdates)
{
	ReactionWorld w(3);
	int melted = 0;
	int const trials = 20000;
	int const i = w.put(PT_ICEI, X, Y, 260.0f);
	int const s = w.put(PT_SALT, X - 1, Y);
	for (int k = 0; k < trials; k++)
	{
		w.update(i);
		if (w.part(i).type != PT_ICEI)
		{
			melted++;
			w.sim->ChangePartType(i, X, Y, PT_ICEI);
			w.sim->ChangePartType(s, X - 1, Y, PT_SALT);
		}
	}
	EXPECT_GT(melted, 20 - 12);
	EXPECT_LT(melted, 20 + 14);
}

TEST(Ice, NeverSeesThePixelRowZero)
{
	ReactionWorld w;
	int const i = w.put(PT_ICEI, X, 2, 260.0f);
	w.put(PT_SALT, X, 0);
	w.put(PT_FRZZ, X + 1, 0);
	for (int k = 0; k < 5000; k++)
		w.update(i);
	EXPECT_EQ(w.part(i).type, PT_ICEI);
	EXPECT_EQ(w.part(i).ctype, PT_WATR);
}

// --- self-cooling ice ---

struct CoolingCase
{
	int element;
	int ctype;
	float temp, after;
};

TEST(Ice, IceFromFreezeWaterKeepsCooling)
{
	CoolingCase const cases[] = {
		{PT_ICEI, PT_FRZW, 5.0f, 4.0f},
		{PT_ICEI, PT_FRZW, 0.0f, 0.0f},
		{PT_ICEI, PT_FRZW, 0.5f, 0.0f},
		{PT_ICEI, PT_WATR, 5.0f, 5.0f},
		{PT_SNOW, PT_FRZW, 100.0f, 99.0f},
		{PT_SNOW, PT_WATR, 100.0f, 100.0f},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const i = w.put(c.element, X, Y, c.temp);
		w.part(i).ctype = c.ctype;
		EXPECT_EQ(w.update(i), 0);
		EXPECT_FLOAT_EQ(w.part(i).temp, c.after) << c.element << " of ctype " << c.ctype;
	}
}

TEST(Ice, TouchingFreezePowderMakesSelfCoolingIce)
{
	ReactionWorld w;
	int const i = w.put(PT_ICEI, X, Y);
	int const f = w.put(PT_FRZZ, X - 2, Y + 1);
	w.update(i);
	EXPECT_EQ(w.part(i).ctype, PT_FRZW); // at once, whether or not the powder froze
	for (int k = 0; k < 20000 && w.part(f).type == PT_FRZZ; k++)
		w.update(i);
	EXPECT_EQ(w.part(f).type, PT_ICEI);
	// Snow has no such rule.
	ReactionWorld s;
	int const snow = s.put(PT_SNOW, X, Y);
	s.part(snow).ctype = PT_WATR;
	int const g = s.put(PT_FRZZ, X + 1, Y);
	for (int k = 0; k < 5000; k++)
		s.update(snow);
	EXPECT_EQ(s.part(snow).ctype, PT_WATR);
	EXPECT_EQ(s.part(g).type, PT_FRZZ);
}

// --- freeze powder and freeze water ---

TEST(Ice, FreezePowderTurnsWaterIntoFreezeWaterAndIsUsedUp)
{
	ReactionWorld w(5);
	int converted = 0, usedUp = 0;
	int const trials = 400;
	for (int k = 0; k < trials; k++)
	{
		int const f = w.put(PT_FRZZ, X, Y);
		w.surround(PT_WATR, X, Y);
		int const result = w.update(f);
		int here = 0;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_FRZW)
			{
				EXPECT_EQ(w.part(i).life, 100);
				here++;
			}
		converted += here;
		// Removed exactly in the updates that converted something.
		EXPECT_EQ(result, here ? 1 : 0);
		EXPECT_EQ(w.part(f).type, here ? 0 : PT_FRZZ);
		usedUp += result;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type)
				w.sim->KillPart(i);
	}
	// 5 in 100 for each of the eight neighbours: 160 expected.
	EXPECT_GT(converted, 160 - 45);
	EXPECT_LT(converted, 160 + 45);
	EXPECT_LE(usedUp, converted);
}

TEST(Ice, FreezeWaterSpreadsThroughWaterKeepingItsLife)
{
	ReactionWorld w;
	int const f = w.put(PT_FRZW, X, Y);
	w.part(f).life = 1000; // never freezes by itself
	int const water = w.put(PT_WATR, X + 1, Y);
	w.part(water).life = 17;
	for (int k = 0; k < 1000 && w.part(water).type == PT_WATR; k++)
		w.update(f);
	EXPECT_EQ(w.part(water).type, PT_FRZW);
	EXPECT_EQ(w.part(water).life, 17);
	EXPECT_EQ(w.part(f).type, PT_FRZW);
}

struct FreezeOddsCase
{
	int life;
	int expectedPerMillion; // per update
	int slack;
};

TEST(Ice, FreezeWaterFreezesAtItsOdds)
{
	FreezeOddsCase const cases[] = {
		{0, 7183, 1000}, // 13/2500 plus, when that fails, 100/50000
		{40, 1200, 450},
		{100, 0, 0},
		{150, 0, 0},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w(9);
		int const trials = 60000;
		int frozen = 0;
		int const f = w.put(PT_FRZW, X, Y, 120.0f);
		for (int k = 0; k < trials; k++)
		{
			w.part(f).life = c.life;
			w.update(f);
			if (w.part(f).type == PT_ICEI)
			{
				frozen++;
				EXPECT_EQ(w.part(f).ctype, PT_FRZW);
				w.sim->ChangePartType(f, X, Y, PT_FRZW);
				w.part(f).temp = 120.0f;
			}
		}
		long const perMillion = long(frozen) * 1000000 / trials;
		EXPECT_NEAR(perMillion, c.expectedPerMillion, c.slack) << "life " << c.life;
	}
}

TEST(Ice, FrozenFreezeWaterIsColderIce)
{
	for (float temp : {120.0f, 150.0f})
	{
		ReactionWorld w;
		int const f = w.put(PT_FRZW, X, Y, temp);
		w.part(f).life = 0;
		w.updateWhile(f, PT_FRZW, 20000);
		ASSERT_EQ(w.part(f).type, PT_ICEI);
		EXPECT_EQ(w.part(f).ctype, PT_FRZW);
		EXPECT_FLOAT_EQ(w.part(f).temp, 0.0f); // 200 colder, not below 0 K
	}
}

// --- rime ---

TEST(Ice, RimeTurnsIntoFogWhenSparkedOrTouchedByChargedFog)
{
	struct
	{
		int fogLives[2]; // -1: no fog there
		bool spark;
		int becomes;
		int life; // the fog's life afterwards; -1: any of 60..109
	} const cases[] = {
		{{0, -1}, false, PT_RIME, 0},
		{{30, -1}, false, PT_FOG, 30},
		{{30, 12}, false, PT_FOG, 12}, // the later fog in scan order decides
		{{-1, -1}, true, PT_FOG, -1},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const r = w.put(PT_RIME, X, Y);
		w.part(r).vx = 1.5f;
		w.part(r).vy = -2.0f;
		// Left column comes first in the scan.
		if (c.fogLives[0] >= 0)
			w.part(w.put(PT_FOG, X - 1, Y)).life = c.fogLives[0];
		if (c.fogLives[1] >= 0)
			w.part(w.put(PT_FOG, X + 1, Y)).life = c.fogLives[1];
		if (c.spark)
		{
			w.put(PT_METL, X, Y + 1);
			ASSERT_GE(w.sim->CreatePart(-1, X, Y + 1, PT_SPRK), 0);
		}
		EXPECT_EQ(w.update(r), 0);
		EXPECT_EQ(w.part(r).vx, 0.0f);
		EXPECT_EQ(w.part(r).vy, 0.0f);
		EXPECT_EQ(w.part(r).type, c.becomes);
		if (c.life >= 0)
			EXPECT_EQ(w.part(r).life, c.life);
		else
		{
			EXPECT_GE(w.part(r).life, 60);
			EXPECT_LT(w.part(r).life, 110);
		}
	}
}

// --- cryogenic liquids (property rows only) ---

struct CryoCase
{
	int element;
	float temp;
	int becomes;
};

TEST(Ice, CryogenicLiquidsAndNitrogenIce)
{
	CryoCase const cases[] = {
		{PT_LNTG, 300.0f, PT_LNTG}, // liquid nitrogen never boils
		{PT_LNTG, 9000.0f, PT_LNTG},
		{PT_LNTG, 50.0f, PT_NICE},
		{PT_NICE, 70.0f, PT_LNTG},
		{PT_LO2, 100.0f, PT_O2},
		{PT_LO2, 80.0f, PT_LO2},
		{PT_FRZZ, 280.0f, PT_WATR},
		{PT_FRZZ, 40.0f, PT_ICEI},
		{PT_FRZW, 120.0f, PT_ICEI}, // warmer than 53 K: freezes by transition
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		w.sim->edgeMode = 1;
		w.sim->Clear();
		int const i = w.put(c.element, X, Y, c.temp);
		EXPECT_EQ(StepUntilChanged(w, i, 300), c.becomes) << c.element << " at " << c.temp;
	}
}
