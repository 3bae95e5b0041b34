/*
 * Exercises the EMP by updating it in small hand-built worlds and reading the particles back.
 * Trigger tests place EMPs and sparks directly; damage tests start from Pulse, lay out a field of
 * electronics and then call fire() once. Damage is random, so those tests count changes over large
 * fields and accept a band, while cases that must stay untouched allow no change at all.
 */
#include <vector>

#include "Lab.h"

namespace
{
// An armed EMP at (50, 50) with a passing metal spark beside it, ready to fire.
struct Pulse : Lab
{
	int emp;
	Pulse()
	{
		emp = at(PT_EMP, 50, 50);
		spark(PT_METL, 51, 50, 3);
	}
	void fire() { EXPECT_EQ(update(emp), 0); }
};

// Indices run column by column from the left, each column top to bottom. sparks[n] and targets[n]
// are made in the same step and sit side by side; targets stays empty when Interleave gets target
// 0.
struct Field
{
	std::vector<int> sparks, targets;
};

// Columns of sparks of current c alternating with columns of the target element, 25 of each,
// 50 rows high: every target has sparks within two pixels.
Field Interleave(Lab& w, int c, int target, int targetLife = -1)
{
	Field f;
	for (int k = 0; k < 25; k++)
		for (int y = 100; y < 150; y++)
		{
			// Switch current starts as a metal spark whose ctype is then overwritten. For k = 3
			// the spark column is x = 206 and the target column x = 207.
			f.sparks.push_back(w.spark(c == PT_SWCH ? PT_METL : c, 200 + 2 * k, y, 4));
			if (c == PT_SWCH)
				w.part(f.sparks.back()).ctype = PT_SWCH;
			if (target)
			{
				f.targets.push_back(w.at(target, 201 + 2 * k, y));
				if (targetLife >= 0)
					w.part(f.targets.back()).life = targetLife;
			}
		}
	return f;
}
}

TEST(Emp, FiresOnAPassingSparkWithinTwoPixels)
{
	// Spark lives 1 to 3 fire an idle EMP, 4 does not. Firing sets life to 220 and adds 3 to the
	// flash; a refused update leaves both alone, so a recharging life of 5 stays 5.
	struct Case
	{
		int sparkLife, empLife, dx, dy;
		bool fires;
	} const cases[] = {
		{3, 0, 1, 0, true}, {1, 0, 2, 2, true}, {2, 0, -2, 1, true}, {4, 0, 1, 0, false},
		{3, 5, 1, 0, false}, // still recharging
		{3, 0, 3, 0, false},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const emp = w.at(PT_EMP, 50, 50);
		w.part(emp).life = c.empLife;
		w.spark(PT_METL, 50 + c.dx, 50 + c.dy, c.sparkLife);
		w.update(emp);
		EXPECT_EQ(w.part(emp).life, c.fires ? 220 : c.empLife) << c.sparkLife << " " << c.dx << "," << c.dy;
		EXPECT_EQ(w.sim->empFlash, c.fires ? 3 : 0);
	}

	// The top row counts for the trigger.
	Lab top;
	int const emp = top.at(PT_EMP, 100, 1);
	top.spark(PT_METL, 101, 0, 2);
	top.update(emp);
	EXPECT_EQ(top.part(emp).life, 220);
}

TEST(Emp, FlashIsBoundedByForty)
{
	Lab w;
	std::vector<int> emps;
	for (int k = 0; k < 5; k++)
	{
		emps.push_back(w.at(PT_EMP, 50 + 10 * k, 50));
		w.spark(PT_METL, 51 + 10 * k, 50, 3);
	}
	// The EMPs stand 10 pixels apart, so each has only its own spark in range. From 30, steps of 3
	// give 33, 36 and 39; the fourth would reach 42 and is held at 40.
	w.sim->empFlash = 30;
	int const expected[] = {33, 36, 39, 40, 40};
	for (int k = 0; k < 5; k++)
	{
		w.update(emps[k]);
		EXPECT_EQ(w.sim->empFlash, expected[k]);
	}
}

// Sparks of plain conductors and idle machines are not what a pulse breaks.
TEST(Emp, PulseWithoutActiveElectronicsChangesNothingElse)
{
	for (int seed = 1; seed <= 5; seed++)
	{
		Pulse w;
		// Seeding must follow the construction of w: Lab's constructor seeds with 7 and would
		// override an earlier seed, making all five runs alike.
		fenmoss::SeedRandom(seed);
		Field const f = Interleave(w, PT_METL, PT_METL);
		for (int x = 300; x < 320; x++)
		{
			w.part(w.at(PT_SWCH, x, 300)).life = x % 2 ? 10 : 0;
			w.at(PT_WIRE, x, 301);
		}
		std::vector<Particle> before(w.sim->parts, w.sim->parts + w.sim->lastActiveIndex + 1);
		w.fire();
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		{
			if (i == w.emp)
				continue;
			EXPECT_EQ(w.part(i).type, before[i].type) << i;
			EXPECT_EQ(w.part(i).temp, before[i].temp) << i;
		}
	}
}

// A pulse breaks carriers of semiconductor and switch currents: one in 80 becomes BREL, one
// in 120 of the rest NTCT, one in 100 of all is heated by 3000 K.
TEST(Emp, BreaksActiveElectronics)
{
	struct Case
	{
		const char* what;
		int current;
	} const cases[] = {
		{"PSCN current", PT_PSCN}, {"NSCN current", PT_NSCN}, {"INST current", PT_INST}, {"SWCH current", PT_SWCH},
	};
	for (Case const& c : cases)
	{
		Pulse w;
		Field const f = Interleave(w, c.current, 0);
		// All carriers are created alike, so the first one's temperature is the baseline for all;
		// 2999 instead of 3000 leaves room for float rounding.
		float const cold = w.part(f.sparks[0]).temp;
		w.fire();
		int brel = 0, ntct = 0, hot = 0;
		for (int i : f.sparks)
		{
			brel += w.part(i).type == PT_BREC;
			ntct += w.part(i).type == PT_NTCT;
			hot += w.part(i).temp > cold + 2999.0f;
		}
		// 1250 carriers: about 16, 10 and 12.5 in a thousand.
		EXPECT_GT(brel, 5) << c.what;
		EXPECT_LT(brel, 40) << c.what;
		EXPECT_GT(ntct, 2) << c.what;
		EXPECT_LT(ntct, 30) << c.what;
		EXPECT_GT(hot, 3) << c.what;
		EXPECT_LT(hot, 35) << c.what;
		// The three outcomes must add up to all 1250 carriers, so none may vanish or become
		// something else. The 1 taken off is the trigger spark at (51, 50), which is not in
		// f.sparks.
		EXPECT_EQ(brel + ntct + w.count(PT_SPRK) - 1, int(f.sparks.size())) << c.what;
	}
}

TEST(Emp, BreaksSwitchingSwitchesAndActiveWire)
{
	struct Case
	{
		int element, life, ctype;
		bool affected;
	} const cases[] = {
		{PT_SWCH, 5, 0, true}, {PT_SWCH, 10, 0, false}, {PT_SWCH, 0, 0, false},
		{PT_WIRE, 0, 1, true}, {PT_WIRE, 0, 0, false},
	};
	for (Case const& c : cases)
	{
		Pulse w;
		std::vector<int> parts;
		// 400 by 5 gives 2000 particles, so more than 10 changes means over 0.5 percent of them.
		for (int x = 100; x < 500; x++)
			for (int y = 100; y < 105; y++)
			{
				parts.push_back(w.at(c.element, x, y));
				w.part(parts.back()).life = c.life;
				w.part(parts.back()).ctype = c.ctype;
			}
		w.fire();
		int changed = 0;
		for (int i : parts)
			changed += w.part(i).type != c.element;
		if (c.affected)
			EXPECT_GT(changed, 10) << c.element << " " << c.life;
		else
			EXPECT_EQ(changed, 0) << c.element << " " << c.life;
	}
}

// What a pulse does to the elements around each carrier of current.
TEST(Emp, DamagesWhatIsAroundTheCurrent)
{
	struct Case
	{
		const char* what;
		int current, target;
		bool changes;
	} const cases[] = {
		{"metal around a broken current", PT_PSCN, PT_METL, true},
		{"metal around a metal spark", PT_METL, PT_METL, false},
		{"broken metal around a broken current", PT_NSCN, PT_BMTL, true},
		{"transmitters around a broken current", PT_PSCN, PT_WIFI, true},
		{"transmitters around a metal spark", PT_METL, PT_WIFI, false},
		{"switches around any spark", PT_METL, PT_SWCH, true},
		{"emitters around any spark", PT_METL, PT_ARAY, true},
		{"delays around any spark", PT_METL, PT_DLAY, true},
		{"wood around a broken current", PT_PSCN, PT_WOOD, false},
	};
	for (Case const& c : cases)
	{
		Pulse w;
		Field const f = Interleave(w, c.current, c.target);
		std::vector<float> temps;
		for (int i : f.targets)
			temps.push_back(w.part(i).temp);
		w.fire();
		int changed = 0;
		for (size_t k = 0; k < f.targets.size(); k++)
		{
			Particle const& p = w.part(f.targets[k]);
			// Heating alone counts as a change, because a delay keeps its type and shows the pulse
			// only in its temperature.
			bool const c1 = p.type != c.target || p.temp != temps[k];
			changed += c1;
			if (!c1)
				continue;
			switch (c.target)
			{
			case PT_METL:
			case PT_BMTL:
				EXPECT_TRUE(p.type == PT_METL || p.type == PT_BMTL) << c.what;
				break;
			case PT_WIFI:
				EXPECT_TRUE(p.type == PT_WIFI || p.type == PT_BREC) << c.what;
				break;
			case PT_SWCH:
			case PT_ARAY:
				EXPECT_TRUE(p.type == c.target || p.type == PT_BREC) << c.what;
				break;
			case PT_DLAY:
				EXPECT_EQ(p.type, PT_DLAY);
				EXPECT_GE(p.temp, 273.0f);
				EXPECT_LE(p.temp, 529.0f);
				break;
			default:
				break;
			}
		}
		if (c.changes)
			EXPECT_GT(changed, 10) << c.what;
		else
			EXPECT_EQ(changed, 0) << c.what;
	}
}

TEST(Emp, Graphics)
{
	struct Case
	{
		// The rows with non-zero life fit red = green = 1.5 * life and blue = 200 - life, held
		// within 0 to 255: life 100 gives 150 and 100, life 220 gives 330 cut to 255 and -20
		// raised to 0.
		int life, r, g, b;
	} const cases[] = {
		{0, 0x66, 0xAA, 0xFF}, {10, 15, 15, 190}, {100, 150, 150, 100}, {220, 255, 255, 0}, {-100, 0, 0, 255},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_EMP, 300, 200);
		w.part(i).life = c.life;
		Look const l = LookOf(w.sim.get(), w.part(i));
		EXPECT_EQ(l.r, c.r) << c.life;
		EXPECT_EQ(l.g, c.g) << c.life;
		EXPECT_EQ(l.b, c.b) << c.life;
		EXPECT_EQ(l.cacheable, 0);
	}
}
