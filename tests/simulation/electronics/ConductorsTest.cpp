/*
 * Exercises semiconductors, switches, batteries, wire and mercury, chiefly by setting up a few
 * particles, calling one particle's update and reading the fields it leaves. Table rows get a
 * fresh world, so no row depends on another. Tests that step whole frames check what the single
 * rules add up to: states that spread and settle, signals that travel, and mercury that keeps its
 * volume. The meaning of life, tmp and ctype differs by element, so expected numbers must be read
 * against the element under test.
 */
#include "simulation/electronics/Circuit.h"

namespace
{
TEST(Semiconductor, CoolsTowardsRoomTemperature)
{
	struct Case
	{
		int element;
		// Cooling takes a fixed 2.5 degrees per update and starts somewhere between 295 and 296 K.
		// It is not held at room temperature, so 296 overshoots to 293.5, while 295 and 200 stay
		// put.
		float temp, after;
	} const cases[] = {
		{PT_NTCT, 296.0f, 293.5f}, {PT_NTCT, 295.0f, 295.0f}, {PT_NTCT, 1000.0f, 997.5f},
		{PT_PTCT, 296.0f, 293.5f}, {PT_PTCT, 295.0f, 295.0f}, {PT_PTCT, 200.0f, 200.0f},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const i = w.at(c.element, 100, 100);
		w.part(i).temp = c.temp;
		EXPECT_EQ(w.update(i), 0);
		EXPECT_FLOAT_EQ(w.part(i).temp, c.after) << c.element << " at " << c.temp;
	}
}

TEST(Switch, TakesItsStateFromTouchingSwitches)
{
	struct Case
	{
		// Life 10 is the steady on state, higher values count down to it, 1 to 9 count down to
		// off, and 0 is off. A switch that is on follows a neighbour that is counting off by
		// dropping to 9, and one that is off copies a neighbour at 10 or more. A neighbour at 0
		// changes nothing, and a switch already counting off is not turned back on: 5 beside 10
		// becomes 4.
		int own, neighbour, after;
		bool insulated;
	} const cases[] = {
		{10, 3, 9, false}, {0, 12, 12, false}, {0, 10, 10, false}, {0, 9, 0, false}, {5, 10, 4, false},
		{12, 5, 9, false}, {12, 0, 11, false}, {10, 0, 10, false}, {0, 12, 0, true}, {10, 3, 10, true},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.at(PT_SWCH, 100, 100);
		// Two pixels away, so the row also proves the reach of the rule and leaves a pixel free
		// for the insulator.
		int const q = w.at(PT_SWCH, 102, 100);
		if (c.insulated)
			w.at(PT_INSL, 101, 100);
		w.part(s).life = c.own;
		w.part(q).life = c.neighbour;
		w.update(s);
		EXPECT_EQ(w.part(s).life, c.after) << c.own << " next to " << c.neighbour;
	}
}

TEST(Switch, OnStateSpreadsAndHolds)
{
	Circuit w;
	int const a = w.at(PT_SWCH, 100, 100);
	int const b = w.at(PT_SWCH, 101, 100);
	w.part(b).life = 12;
	// The first switch copies the second's high count, after which both fall to 10 and hold; the
	// longer run below shows that 10 does not decay.
	w.step(5);
	EXPECT_EQ(w.part(a).life, 10);
	EXPECT_EQ(w.part(b).life, 10);
	w.step(20);
	EXPECT_EQ(w.part(a).life, 10);

	// Switching off spreads and counts down to off.
	w.part(a).life = 3;
	// The 3 pulls the other switch down to 9, and 15 frames are enough for both counts to reach 0.
	// The earlier finisher must not be switched on again by a neighbour that is still counting.
	w.step(15);
	EXPECT_EQ(w.part(a).life, 0);
	EXPECT_EQ(w.part(b).life, 0);
}

TEST(Switch, CarriesOtherSparksOnlyWhileHeldOn)
{
	struct Case
	{
		// The count is applied before the spark is looked for, and only exactly 10 carries: 11
		// becomes 10 and conducts, while 12 becomes 11 and does not.
		int life, sparkElement;
		bool carries;
	} const cases[] = {
		{10, PT_METL, true}, {9, PT_METL, false}, {12, PT_METL, false}, {0, PT_METL, false},
		{11, PT_METL, true}, // counts down to 10 first
		{10, PT_PSCN, false}, {10, PT_NSCN, false}, {10, PT_WATR, true},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.at(PT_SWCH, 100, 100);
		w.part(s).life = c.life;
		w.spark(c.sparkElement, 102, 101, 4);
		w.update(s);
		EXPECT_EQ(w.part(s).type == PT_SPRK, c.carries) << c.life << " " << c.sparkElement;
		if (c.carries)
		{
			// The spark remembers the element it replaced in ctype, which is what lets the switch
			// return once the spark has passed.
			EXPECT_EQ(w.part(s).ctype, PT_SWCH);
			EXPECT_EQ(w.part(s).life, 4);
			EXPECT_EQ(w.typeAt(100, 100), PT_SPRK);
		}
	}
}

TEST(Switch, ComesBackOnAfterCarryingASpark)
{
	Circuit w;
	int const s = w.spark(PT_SWCH, 100, 100, 4);
	int frames = 0;
	// The frame limit keeps a spark that never expires from hanging the test; the assertion after
	// the loop then reports it.
	while (w.part(s).type == PT_SPRK && frames < 10)
	{
		w.step();
		frames++;
	}
	ASSERT_EQ(w.part(s).type, PT_SWCH);
	// It returns above 10 and needs four more frames to settle there, during which it is already
	// drawn as on.
	EXPECT_EQ(w.part(s).life, 14);
	EXPECT_EQ(LookOf(w, s).g, 217); // on while it comes back
	w.step(4);
	EXPECT_EQ(w.part(s).life, 10);
	w.step(5);
	EXPECT_EQ(w.part(s).life, 10);
}

TEST(Switch, ErasingRaysAcrossItToggleIt)
{
	struct Case
	{
		// The count runs first here too. A switch at 10 drops to 9, and one at 5 or less after
		// counting jumps to 14, so 6 becomes 5 and turns on. Values in between just keep counting,
		// as 7 to 6 and 12 to 11 show. Rays whose tmp is not 2 have no effect.
		int life, rayTmp, after;
	} const cases[] = {{10, 2, 9}, {5, 2, 14}, {6, 2, 14}, {0, 2, 14}, {7, 2, 6}, {12, 2, 11}, {10, 1, 10}, {0, 0, 0}};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.at(PT_SWCH, 100, 100);
		w.part(s).life = c.life;
		w.part(w.at(PT_BRAY, 100, 99)).tmp = c.rayTmp;
		w.part(w.at(PT_BRAY, 99, 100)).tmp = c.rayTmp;
		w.update(s);
		EXPECT_EQ(w.part(s).life, c.after) << c.life << " ray " << c.rayTmp;
	}

	// A ray only from above is no crossing.
	Circuit w;
	int const s = w.at(PT_SWCH, 100, 100);
	w.part(s).life = 10;
	w.part(w.at(PT_BRAY, 100, 99)).tmp = 2;
	w.update(s);
	EXPECT_EQ(w.part(s).life, 10);
}

TEST(Switch, OnTheWorldsEdgeIsNeverToggledByWhatLiesAcrossTheRow)
{
	// Left of column 0 is the end of the row above in memory; it must not count as a ray.
	Circuit w;
	Simulation& sim = *w.sim;
	int const s = w.at(PT_SWCH, 10, 100);
	// Moving the switch by hand means changing its position and both map entries together, or
	// lookups by pixel would disagree with the particle.
	sim.parts[s].x = 0.0f;
	sim.partMap[100][10] = 0;
	sim.partMap[100][0] = PMAP(s, PT_SWCH);
	w.part(s).life = 10;
	w.part(w.at(PT_BRAY, 0, 99)).tmp = 2;
	w.part(w.at(PT_BRAY, XRES - 1, 99)).tmp = 2;
	w.update(s);
	EXPECT_EQ(w.part(s).life, 10);
}

TEST(Switch, GlowsWhileOn)
{
	struct Case
	{
		int life, r, g, b, pixelMode;
	} const cases[] = {
		{10, 17, 217, 24, PMODE_FLAT | PMODE_GLOW}, {14, 17, 217, 24, PMODE_FLAT | PMODE_GLOW},
		{9, 0x10, 0x3B, 0x11, PMODE_FLAT}, {0, 0x10, 0x3B, 0x11, PMODE_FLAT},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.at(PT_SWCH, 100, 100);
		w.part(s).life = c.life;
		Look const l = LookOf(w, s);
		EXPECT_EQ(l.r, c.r);
		EXPECT_EQ(l.g, c.g);
		EXPECT_EQ(l.b, c.b);
		EXPECT_EQ(l.pixelMode, c.pixelMode);
		// The look depends on life, which changes from frame to frame, so it must not be cached
		// per element.
		EXPECT_EQ(l.cacheable, 0);
	}
}

TEST(Battery, SparksIdleConductorsAroundIt)
{
	struct Case
	{
		// The reach is two pixels without the far corners: (2, 1) is sparked and (2, 2) is not. A
		// conductor with life left is still resting and is passed over.
		int element, dx, dy, life;
		bool sparked;
	} const cases[] = {
		{PT_METL, 1, 0, 0, true},  {PT_METL, 2, 1, 0, true},  {PT_METL, -2, 0, 0, true},
		{PT_METL, 2, 2, 0, false}, {PT_METL, -2, 2, 0, false}, {PT_METL, 1, 0, 1, false},
		{PT_PSCN, 0, 1, 0, true},  {PT_MERC, 1, 1, 0, true},  {PT_WATR, 1, 0, 0, false},
		{PT_SLTW, 1, 0, 0, false}, {PT_NTCT, 1, 0, 0, false}, {PT_PTCT, 1, 0, 0, false},
		{PT_INWR, 1, 0, 0, false}, {PT_INST, 1, 0, 0, false}, {PT_SWCH, 1, 0, 0, false},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const b = w.at(PT_BTRY, 100, 100);
		int const n = w.at(c.element, 100 + c.dx, 100 + c.dy);
		w.part(n).life = c.life;
		w.update(b);
		EXPECT_EQ(w.part(n).type == PT_SPRK, c.sparked) << c.element << " at " << c.dx << "," << c.dy;
		if (c.sparked)
		{
			EXPECT_EQ(w.part(n).ctype, c.element);
			EXPECT_EQ(w.part(n).life, 4);
		}
	}

	Circuit w;
	int const b = w.at(PT_BTRY, 100, 100);
	w.at(PT_INSL, 101, 100);
	int const n = w.at(PT_METL, 102, 100);
	w.update(b);
	EXPECT_EQ(w.part(n).type, PT_METL);
}

TEST(Battery, KeepsAWireSparking)
{
	Circuit w;
	w.at(PT_BTRY, 100, 100);
	for (int x = 101; x <= 120; x++)
		w.at(PT_METL, x, 100);
	int pulses = 0;
	bool wasSpark = false;
	for (int frame = 0; frame < 100; frame++)
	{
		w.step();
		bool const spark = w.typeAt(120, 100) == PT_SPRK;
		// Counts only the change from no spark to spark, so one spark lasting several frames at
		// the far end is a single pulse.
		pulses += spark && !wasSpark;
		wasSpark = spark;
	}
	EXPECT_GE(pulses, 5);
}

TEST(Wire, FollowsWireWorldRules)
{
	struct Case
	{
		// States are 0 for plain conductor, 1 for electron head and 2 for tail. A conductor
		// becomes a head beside exactly one or two heads, a head becomes a tail, and a tail
		// becomes conductor whatever surrounds it.
		int own, heads, next;
	} const cases[] = {
		{0, 0, 0}, {0, 1, 1}, {0, 2, 1}, {0, 3, 0}, {0, 8, 0}, {1, 0, 2}, {1, 2, 2}, {2, 1, 0}, {2, 2, 0},
	};
	static constexpr int dx[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
	static constexpr int dy[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
	for (Case const& c : cases)
	{
		Circuit w;
		int const i = w.at(PT_WIRE, 100, 100);
		w.part(i).tmp = c.own;
		for (int k = 0; k < 8; k++)
		{
			int const n = w.at(PT_WIRE, 100 + dx[k], 100 + dy[k]);
			// The remaining neighbours are tails rather than plain wire, so a count that took in
			// anything but heads would fail.
			w.part(n).tmp = k < c.heads ? 1 : 2;
		}
		w.update(i);
		// The result goes to ctype while tmp keeps the current state, so neighbours updated later
		// in the frame still see the old generation.
		EXPECT_EQ(w.part(i).ctype, c.next) << c.own << " with " << c.heads << " heads";
	}
}

TEST(Wire, SiliconStartsAndTakesSignals)
{
	struct Case
	{
		// A PSCN spark at life 3 makes a head even out of a tail, but at life 2 it does nothing.
		// In the other direction, a wire that is a head sparks an NSCN only if that NSCN has no
		// life left.
		int neighbour, neighbourLife, own, next;
		bool nscnSparked;
	} const cases[] = {
		{PT_PSCN, 3, 0, 1, false}, {PT_PSCN, 3, 2, 1, false}, {PT_PSCN, 2, 0, 0, false},
		{PT_METL, 3, 0, 0, false}, {PT_NSCN, 0, 1, 2, true},  {PT_NSCN, 0, 0, 0, false},
		{PT_NSCN, 2, 1, 2, false},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const i = w.at(PT_WIRE, 100, 100);
		w.part(i).tmp = c.own;
		int n;
		if (c.neighbour == PT_NSCN)
		{
			n = w.at(PT_NSCN, 101, 100);
			w.part(n).life = c.neighbourLife;
		}
		else
			n = w.spark(c.neighbour, 101, 100, c.neighbourLife);
		w.update(i);
		EXPECT_EQ(w.part(i).ctype, c.next) << c.neighbour << " " << c.own;
		if (c.neighbour == PT_NSCN)
		{
			EXPECT_EQ(w.part(n).type == PT_SPRK, c.nscnSparked);
		}
	}
}

TEST(Wire, CarriesASignalOnePixelPerFrame)
{
	Circuit w;
	for (int x = 100; x <= 140; x++)
		w.at(PT_WIRE, x, 100);
	EXPECT_EQ(w.sim->CreatePart(-1, 100, 100, PT_SPRK), -1); // marks the wire, makes nothing
	for (int frame = 1; frame <= 12; frame++)
	{
		w.step();
		for (int x = 100; x <= 140; x++)
		{
			int const state = w.partAt(x, 100).tmp;
			// In frame 3, for example, the head is at 102 and the tail at 101, with plain wire
			// elsewhere.
			int const expected = x == 100 + frame - 1 ? 1 : (x == 100 + frame - 2 ? 2 : 0);
			ASSERT_EQ(state, expected) << "frame " << frame << " pixel " << x;
		}
	}
}

TEST(Wire, IsDrawnByItsNextState)
{
	struct Case
	{
		int ctype, r, g, b;
	} const cases[] = {{0, 255, 204, 0}, {1, 50, 100, 255}, {2, 255, 100, 50}, {7, 0xFF, 0xCC, 0x00}};
	for (Case const& c : cases)
	{
		Circuit w;
		int const i = w.at(PT_WIRE, 100, 100);
		w.part(i).ctype = c.ctype;
		Look const l = LookOf(w, i);
		EXPECT_EQ(l.r, c.r);
		EXPECT_EQ(l.g, c.g);
		EXPECT_EQ(l.b, c.b);
		EXPECT_EQ(l.cacheable, 0);
	}
}

int MercuryCount(Circuit& w)
{
	int n = 0;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		n += w.part(i).type == PT_MERC;
	return n;
}

int MercuryVolume(Circuit& w)
{
	// A particle stands for itself plus tmp further units, so one with tmp 34 has volume 35.
	// Splits and merges must leave this sum unchanged.
	int v = 0;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_MERC)
			v += w.part(i).tmp + 1;
	return v;
}

TEST(Mercury, HoldsLessPerParticleWhenHot)
{
	// The limit is 32 or 33 at 295.15 K and 8 or 9 at 1000 K, whatever the draw.
	struct Case
	{
		float temp;
		int tmp;
		bool expands;
	} const cases[] = {{295.15f, 34, true}, {295.15f, 32, false}, {1000.0f, 10, true}, {1000.0f, 8, false}};
	for (Case const& c : cases)
		for (int seed = 0; seed < 10; seed++)
		{
			Circuit w;
			// Seeded after the world is built, because the Circuit constructor sets its own seed
			// and would make all ten runs alike.
			fenmoss::SeedRandom(seed);
			int const m = w.at(PT_MERC, 100, 100);
			w.part(m).temp = c.temp;
			w.part(m).tmp = c.tmp;
			w.update(m);
			EXPECT_EQ(MercuryCount(w) > 1, c.expands) << c.temp << " " << c.tmp;
			EXPECT_EQ(MercuryVolume(w), c.tmp + 1);
		}
}

TEST(Mercury, ExpandedParticlesTakeTheTemperature)
{
	Circuit w;
	int const m = w.at(PT_MERC, 100, 100);
	w.part(m).temp = 1000.0f;
	w.part(m).tmp = 40;
	w.update(m);
	// The original and eight new ones, as many as there are touching pixels.
	EXPECT_EQ(MercuryCount(w), 9);
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_MERC)
		{
			EXPECT_FLOAT_EQ(w.part(i).temp, 1000.0f);
		}
}

TEST(Mercury, ContractsOnlyWhileTheSumStaysBelowTheLimit)
{
	struct Case
	{
		float temp;
		// At 1000 K the limit is 8 or 9, so a sum of 7 is below it and 9 is not, whichever is
		// drawn. A sum of 8 would depend on the draw.
		int a, b;
		bool merges;
	} const cases[] = {{295.15f, 0, 0, true}, {295.15f, 10, 20, true}, {1000.0f, 5, 5, false}, {1000.0f, 4, 5, false}, {1000.0f, 3, 4, true}};
	for (Case const& c : cases)
	{
		Circuit w;
		int const m = w.at(PT_MERC, 100, 100);
		int const q = w.at(PT_MERC, 101, 100);
		w.part(m).temp = w.part(q).temp = c.temp;
		w.part(m).tmp = c.a;
		w.part(q).tmp = c.b;
		for (int k = 0; k < 100 && w.part(q).type == PT_MERC; k++)
		{
			w.part(m).tmp = c.a; // undo the exchange, so only the merge rule decides
			w.part(q).tmp = c.b;
			w.update(m);
		}
		EXPECT_EQ(w.part(q).type != PT_MERC, c.merges) << c.temp << " " << c.a << "+" << c.b;
		if (c.merges)
		{
			// The absorbed particle counts as one unit itself: 10 and 20 become 31, and the volume
			// of 11 plus 21 stays 32.
			EXPECT_EQ(w.part(m).tmp, c.a + c.b + 1);
		}
	}
}

TEST(Mercury, KeepsItsVolumeAsItExpandsAndContracts)
{
	Circuit w;
	w.sim->gravityMode = 1;
	for (int k = 0; k <= 30; k++)
	{
		w.at(PT_DMND, 90 + k, 90);
		w.at(PT_DMND, 90 + k, 120);
		// The first and last steps are skipped because the horizontal walls already hold the
		// corners.
		if (k > 0 && k < 30)
		{
			w.at(PT_DMND, 90, 90 + k);
			w.at(PT_DMND, 120, 90 + k);
		}
	}
	for (int x = 100; x < 105; x++)
		for (int y = 100; y < 104; y++)
		{
			int const m = w.at(PT_MERC, x, y);
			w.part(m).temp = 1500.0f;
			// Above the limit at this temperature, so the twenty particles must split; together
			// they hold 20 times 11, or 220 units.
			w.part(m).tmp = 10;
		}
	int const volume = MercuryVolume(w);
	w.step(30);
	EXPECT_EQ(MercuryVolume(w), volume);
	EXPECT_GT(MercuryCount(w), 20);

	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_MERC)
			w.part(i).temp = 295.15f;
	// Taken after the cooling but before another step, so it is still the expanded count the
	// contraction is measured against.
	int const hot = MercuryCount(w);
	w.step(60);
	EXPECT_EQ(MercuryVolume(w), volume);
	EXPECT_LT(MercuryCount(w), hot);
}
}
