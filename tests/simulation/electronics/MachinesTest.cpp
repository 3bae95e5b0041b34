/*
 * Covers the powered machines, delay, store, liquid crystal and powered pipe, whose states live in
 * ordinary particle fields such as life, tmp and tmp2. Single calls to update pin down the rule of
 * one particle towards its neighbours; runs of whole frames then check that a body of them
 * switches, fades or counts together. The pipe tests follow a command in two stages: a flood sets
 * trigger bits on the joined body and raises a static flag, and the next world pass turns those
 * bits into requests and lowers it.
 */
#include "simulation/electronics/Circuit.h"

namespace
{
// own life and a neighbour's, before and after the machine's update.
struct Protocol
{
	int own, neighbour, ownAfter, neighbourAfter;
};

void CheckProtocol(int element, std::initializer_list<Protocol> cases)
{
	// Only the first machine is updated, so a change in the second one was written by its
	// neighbour and not by its own rule.
	for (Protocol const& c : cases)
	{
		Circuit w;
		int const m = w.at(element, 100, 100);
		int const q = w.at(element, 102, 101);
		w.part(m).life = c.own;
		w.part(q).life = c.neighbour;
		w.update(m);
		EXPECT_EQ(w.part(m).life, c.ownAfter) << element << ": " << c.own << " next to " << c.neighbour;
		EXPECT_EQ(w.part(q).life, c.neighbourAfter) << element << ": " << c.own << " next to " << c.neighbour;
	}
}

TEST(PoweredMachine, OnMachinesSwitchOnTheirNeighbours)
{
	// These machines push their state outwards: one at 10 sets an idle neighbour to 10, but an
	// idle one beside a 10 stays at 0 until that neighbour is updated. Counting off wins over
	// being on, so 10 beside 5 drops to 9, and 9 beside 10 continues to 8.
	for (int element : {PT_PUMP, PT_GPMP, PT_HSWC})
		CheckProtocol(element, {{10, 0, 10, 10}, {10, 5, 9, 5}, {10, 10, 10, 10}, {0, 10, 0, 10}, {5, 0, 4, 0},
								   {9, 10, 8, 10}, {1, 0, 0, 0}});
}

TEST(PoweredMachine, PoweredVoidTakesItsStateFromItsNeighbours)
{
	// The direction is reversed here: an idle void pulls itself up to 10 from a neighbour that is
	// on, and one that is on leaves an idle neighbour at 0.
	CheckProtocol(PT_PVOD, {{0, 10, 10, 10}, {10, 5, 9, 5}, {10, 0, 10, 0}, {5, 10, 4, 10}, {0, 5, 0, 5}});
}

TEST(PoweredMachine, PoweredVoidLooksForSparksItself)
{
	struct Case
	{
		// A PSCN spark sets 10 even during the count to off, and an NSCN spark sets 9 even on a
		// void that was already at 0. A spark at life 4 is too fresh to count, and METL does
		// neither.
		int sparkElement, sparkLife, own, after;
	} const cases[] = {
		{PT_PSCN, 3, 0, 10}, {PT_PSCN, 1, 5, 10}, {PT_NSCN, 3, 10, 9}, {PT_NSCN, 2, 0, 9},
		{PT_PSCN, 4, 0, 0},  {PT_METL, 3, 0, 0},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const v = w.at(PT_PVOD, 100, 100);
		w.part(v).life = c.own;
		w.spark(c.sparkElement, 98, 99, c.sparkLife);
		w.update(v);
		EXPECT_EQ(w.part(v).life, c.after) << c.sparkElement << " " << c.sparkLife << " " << c.own;
	}
}

TEST(PoweredMachine, PoweredVoidSwallowsOnlyWhileOn)
{
	for (int life : {10, 0})
	{
		Circuit w;
		for (int x = 95; x <= 105; x++)
			w.part(w.at(PT_PVOD, x, 110)).life = life;
		// Dropped ten pixels above the row, so thirty frames must be enough for it to reach the
		// void or come to rest on top.
		int const dust = w.at(PT_DUST, 100, 100);
		w.step(30);
		if (life == 10)
		{
			EXPECT_EQ(w.part(dust).type, 0);
		}
		else
		{
			EXPECT_EQ(w.part(dust).type, PT_DUST);
			EXPECT_EQ(w.typeAt(100, 109), PT_DUST);
		}
	}
}

TEST(PoweredMachine, MachinesSwitchedByOneSparkSwitchTogether)
{
	Circuit w;
	int first = -1;
	for (int x = 100; x <= 120; x++)
	{
		int const h = w.at(PT_HSWC, x, 100);
		w.part(h).life = 0;
		if (first < 0)
			first = h;
	}
	// NSCN far from the body for now.
	int const nscn = w.at(PT_NSCN, 98, 100);
	w.part(first).life = 10;
	// The row was created from left to right, so a single pass in that order can hand the state
	// from one machine to the next, right to the end.
	w.step();
	for (int x = 100; x <= 120; x++)
	{
		EXPECT_EQ(w.partAt(x, 100).life, 10) << x;
	}

	// Sparking turns the existing NSCN into the spark rather than adding a particle, which is why
	// the stored index still refers to it below.
	ASSERT_GE(w.sim->CreatePart(-1, 98, 100, PT_SPRK), 0);
	EXPECT_EQ(w.part(nscn).type, PT_SPRK);
	// Leaves time for the off state to cross the row and for the count from 9 to run out in the
	// last machine.
	w.step(25);
	for (int x = 100; x <= 120; x++)
	{
		EXPECT_EQ(w.partAt(x, 100).life, 0) << x;
	}
}

TEST(PoweredMachine, HeatSwitchConductsOnlyWhileOn)
{
	for (int life : {0, 10})
	{
		Circuit w;
		int const hot = w.at(PT_HSWC, 100, 100);
		int const cold = w.at(PT_HSWC, 101, 100);
		w.part(hot).temp = 1000.0f;
		w.part(cold).temp = 300.0f;
		w.part(hot).life = w.part(cold).life = life;
		w.step(20);
		if (life)
		{
			EXPECT_LT(w.part(hot).temp - w.part(cold).temp, 100.0f);
		}
		else
		{
			// Exact equality is meant: while off, no heat at all may pass between the two.
			EXPECT_FLOAT_EQ(w.part(hot).temp, 1000.0f);
			EXPECT_FLOAT_EQ(w.part(cold).temp, 300.0f);
		}
	}
}

TEST(Pump, MovesThePressureOfFiveCellsTowardsItsTemperature)
{
	Circuit w;
	int const p = w.at(PT_PUMP, 102, 102);
	// This is 100 degrees Celsius, which serves as a target pressure of 100. An update covers a
	// tenth of the gap, so 50 rises to 55 and cells at 0 rise to 10.
	w.part(p).temp = 373.15f;
	w.pressureAt(102, 102) = 50.0f;
	w.update(p);
	EXPECT_NEAR(w.pressureAt(102, 102), 55.0f, 1e-4f);
	for (int cell : {-1, 1})
	{
		EXPECT_NEAR(w.pressureAt(102 + cell * CELL, 102), 10.0f, 1e-4f);
		EXPECT_NEAR(w.pressureAt(102, 102 + cell * CELL), 10.0f, 1e-4f);
	}
	// The five cells form a plus shape, so the diagonal ones stay untouched.
	EXPECT_EQ(w.pressureAt(102 + CELL, 102 + CELL), 0.0f);
}

TEST(Pump, LeavesTheCellsOfTheWorldsBorderAlone)
{
	Circuit w;
	// Row 5 lies in cell row 1, so the cell above belongs to the border. The pump still acts on
	// its own cell but must leave row 0 at zero; the second pump shows the same for column 0.
	int const top = w.at(PT_PUMP, 100, 5);
	int const left = w.at(PT_PUMP, 4, 100);
	w.part(top).temp = w.part(left).temp = 373.15f;
	w.update(top);
	w.update(left);
	EXPECT_NEAR(w.pressureAt(100, 5), 10.0f, 1e-4f);
	EXPECT_EQ(w.pressureAt(100, 1), 0.0f);
	EXPECT_NEAR(w.pressureAt(4, 100), 10.0f, 1e-4f);
	EXPECT_EQ(w.pressureAt(0, 100), 0.0f);
}

TEST(Pump, IsClampedAndWorksOnlyWhileOn)
{
	struct Case
	{
		int life;
		// The temperature is held within 256 degrees of 0 C, that is from 17.15 to 529.15 K, and a
		// tenth of that gives the 25.6. A pump that is off, or counting off, does not even clamp
		// its temperature.
		float temp, tempAfter, pressureAfter;
	} const cases[] = {
		{10, 1000.0f, 529.15f, 25.6f}, {10, 0.0f, 17.15f, -25.6f}, {0, 1000.0f, 1000.0f, 0.0f}, {9, 373.15f, 373.15f, 0.0f},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const p = w.at(PT_PUMP, 102, 102);
		w.part(p).life = c.life;
		w.part(p).temp = c.temp;
		w.update(p);
		EXPECT_FLOAT_EQ(w.part(p).temp, c.tempAfter);
		EXPECT_NEAR(w.pressureAt(102, 102), c.pressureAfter, 1e-4f);
	}
}

TEST(Pump, StartsOn)
{
	Circuit w;
	EXPECT_EQ(w.part(w.at(PT_PUMP, 100, 100)).life, 10);
	EXPECT_EQ(w.part(w.at(PT_GPMP, 110, 100)).life, 10);
}

TEST(GravityPump, WritesTheMassOfItsCell)
{
	struct Case
	{
		int life;
		// The mass is a fifth of the temperature in Celsius, so 100 gives 20, and the limit of 256
		// gives 51.2.
		float temp, mass;
	} const cases[] = {
		{10, 273.15f, 0.0f}, {10, 373.15f, 20.0f}, {10, 1000.0f, 51.2f}, {10, 0.0f, -51.2f}, {0, 373.15f, 7.0f},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const g = w.at(PT_GPMP, 102, 102);
		w.part(g).life = c.life;
		w.part(g).temp = c.temp;
		float& mass = w.sim->gravityMass[(102 / CELL) * XCELLS + 102 / CELL];
		// A non-zero start separates writing from adding: at 0 C the cell must become 0 rather
		// than stay at 7, and only a pump that is off leaves the 7.
		mass = 7.0f;
		w.update(g);
		EXPECT_NEAR(mass, c.mass, 1e-4f) << c.temp;
	}
}

TEST(Delay, IsChargedByPscnForItsTemperatureInCelsius)
{
	struct Case
	{
		// The temperature is raised to at least 274.15 K. As a float that is just under 1 C, so
		// the truncated count is still 0. At 373.15 K truncation gives 99 in the same way.
		float temp;
		int sparkElement, sparkLife;
		bool insulated;
		int life;
		float tempAfter;
	} const cases[] = {
		{283.15f, PT_PSCN, 3, false, 9, 283.15f}, // (double)283.15f - 273.15 is just below 10
		{373.15f, PT_PSCN, 1, false, 99, 373.15f},
		{0.0f, PT_PSCN, 3, false, 0, 274.15f},
		{283.15f, PT_NSCN, 3, false, 0, 283.15f},
		{283.15f, PT_PSCN, 4, false, 0, 283.15f},
		{283.15f, PT_PSCN, 3, true, 0, 283.15f},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const d = w.at(PT_DLAY, 100, 100);
		w.part(d).temp = c.temp;
		w.spark(c.sparkElement, 102, 100, c.sparkLife);
		if (c.insulated)
			w.at(PT_INSL, 101, 100);
		w.update(d);
		EXPECT_EQ(w.part(d).life, c.life) << c.temp;
		EXPECT_FLOAT_EQ(w.part(d).temp, c.tempAfter);
	}
}

TEST(Delay, LineSharesItsCountInStep)
{
	struct Case
	{
		// A neighbour updated later in the frame has yet to count down. An idle delay therefore
		// takes 5 minus 1 from it, and a counting one hands it 6 while dropping to 5 itself. One
		// updated earlier has already counted, so equal values are exchanged. Either way both end
		// the frame on the same number.
		bool neighbourLater;
		int own, neighbour, ownAfter, neighbourAfter;
	} const cases[] = {
		{true, 0, 5, 4, 5}, {false, 0, 5, 5, 5}, {true, 6, 0, 5, 6}, {false, 6, 0, 5, 5},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int d, q;
		// The order of creation decides which particle has the lower index, and with it which is
		// updated first.
		if (c.neighbourLater)
		{
			d = w.at(PT_DLAY, 100, 100);
			q = w.at(PT_DLAY, 101, 100);
		}
		else
		{
			q = w.at(PT_DLAY, 101, 100);
			d = w.at(PT_DLAY, 100, 100);
		}
		w.part(d).life = c.own;
		w.part(q).life = c.neighbour;
		w.update(d);
		EXPECT_EQ(w.part(d).life, c.ownAfter);
		EXPECT_EQ(w.part(q).life, c.neighbourAfter);
	}
}

TEST(Delay, SparksNscnWhenItRunsOut)
{
	// Only the step from 1 to 0 fires. A delay already at 0 is idle and must stay silent, or it
	// would spark the NSCN in every frame.
	for (int life : {1, 2, 0})
	{
		Circuit w;
		int const d = w.at(PT_DLAY, 100, 100);
		int const n = w.at(PT_NSCN, 101, 101);
		w.part(d).life = life;
		w.update(d);
		EXPECT_EQ(w.part(n).type == PT_SPRK, life == 1) << life;
	}
}

// Frames from the charge of a PSCN - DLAY - NSCN line until its NSCN is sparked.
int MeasuredDelay(float temp)
{
	// Neighbouring parts lie within two pixels, but the PSCN reaches only the first delay and the
	// NSCN only the last, so the signal has to pass along the line.
	Circuit w;
	w.at(PT_PSCN, 96, 100);
	int delays[3];
	for (int k = 0; k < 3; k++)
	{
		delays[k] = w.at(PT_DLAY, 98 + k, 100);
		w.part(delays[k]).temp = temp;
	}
	int const nscn = w.at(PT_NSCN, 102, 100);
	EXPECT_GE(w.sim->CreatePart(-1, 96, 100, PT_SPRK), 0);
	// Stays at -1 until the first delay has a count. A spark arriving before that, or none within
	// the frame limit, also returns -1 and cannot be mistaken for a delay.
	int charged = -1;
	for (int frame = 1; frame < 200; frame++)
	{
		w.step();
		if (charged < 0 && w.part(delays[0]).life > 0)
			charged = frame;
		if (w.part(nscn).type == PT_SPRK)
			return charged < 0 ? -1 : frame - charged;
	}
	return -1;
}

TEST(Delay, DelaysBySeveralFramesPerDegree)
{
	// The measured time equals the truncated charge, about one frame per degree Celsius: 10
	// degrees give 9 frames and 20 give 19.
	EXPECT_EQ(MeasuredDelay(283.15f), 9);
	EXPECT_EQ(MeasuredDelay(293.15f), 19);
	EXPECT_EQ(MeasuredDelay(303.15f), 29);
}

TEST(Delay, BrightensWithItsCount)
{
	Circuit w;
	int const d = w.at(PT_DLAY, 100, 100);
	w.part(d).temp = 283.15f;
	w.part(d).life = 5;
	Look const l = LookOf(w, d);
	// A count of 5 out of 10 degrees is half the full charge, and half of the 100 available steps
	// of brightness is 50.
	EXPECT_EQ(l.r, 0x75 + 50);
	EXPECT_EQ(l.g, 0x35 + 50);
	EXPECT_EQ(l.b, 0x90 + 50);
	EXPECT_EQ(l.cacheable, 0);

	// Set from outside to 0 C, where the share has no bound: held within the colour range.
	w.part(d).temp = 273.15f;
	Look const cold = LookOf(w, d);
	// As a float, 273.15 lies just below the exact value, so the divisor is a tiny negative number
	// and the share runs to the lower bound of -256.
	EXPECT_EQ(cold.r, 0x75 - 256);
}

TEST(Store, TakesOneNonSolidParticleOfItsKind)
{
	struct Case
	{
		// A ctype of 0 accepts any element that is not solid; otherwise only the named one is
		// taken. The element held is then recorded in tmp, where 0 means empty.
		int ctype, neighbour;
		bool stored;
	} const cases[] = {
		{0, PT_WATR, true}, {0, PT_DUST, true}, {0, PT_O2, true}, {PT_WATR, PT_WATR, true},
		{PT_WATR, PT_DUST, false}, {0, PT_METL, false}, {0, PT_STOR, false}, {0, PT_GLAS, false},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.at(PT_STOR, 100, 100);
		w.part(s).ctype = c.ctype;
		int const n = w.at(c.neighbour, 102, 101);
		w.update(s);
		EXPECT_EQ(w.part(s).tmp, c.stored ? c.neighbour : 0) << c.ctype << " " << c.neighbour;
		EXPECT_EQ(w.part(n).type == 0, c.stored);
	}

	// Beside DUST and WATR, a store for WATR takes the WATR.
	Circuit w;
	int const s = w.at(PT_STOR, 100, 100);
	w.part(s).ctype = PT_WATR;
	int const dust = w.at(PT_DUST, 99, 100);
	int const water = w.at(PT_WATR, 101, 100);
	w.update(s);
	EXPECT_EQ(w.part(s).tmp, PT_WATR);
	EXPECT_EQ(w.part(dust).type, PT_DUST);
	EXPECT_EQ(w.part(water).type, 0);
}

TEST(Store, KeepsAndReleasesEveryFieldOfTheParticle)
{
	Circuit w;
	int const s = w.at(PT_STOR, 100, 100);
	int const n = w.at(PT_WATR, 100, 102);
	w.part(n).temp = 350.0f;
	w.part(n).life = 7;
	w.part(n).tmp = 3;
	w.part(n).ctype = 5;
	w.update(s);
	ASSERT_EQ(w.part(s).tmp, PT_WATR);
	EXPECT_FLOAT_EQ(w.part(s).temp, 350.0f);
	// The particle's life is moved to tmp2 because the store needs its own life for the rest count
	// after a release.
	EXPECT_EQ(w.part(s).tmp2, 7);
	EXPECT_EQ(w.part(s).vx, 0.0f); // the store never moves
	EXPECT_EQ(w.part(s).vy, 0.0f);
	w.step(3); // holding, the store keeps everything across frames

	w.at(PT_METL, 100, 101); // the first release position is taken
	w.spark(PT_PSCN, 102, 100, 2);
	w.update(s);
	EXPECT_EQ(w.part(s).tmp, 0);
	EXPECT_EQ(w.part(s).life, 10);
	// Asserted before the particle is looked up, since the reference taken next is meaningful only
	// if the water really came out there.
	ASSERT_EQ(w.typeAt(101, 101), PT_WATR);
	Particle const& out = w.partAt(101, 101);
	EXPECT_FLOAT_EQ(out.temp, 350.0f);
	EXPECT_EQ(out.life, 7);
	EXPECT_EQ(out.tmp, 3);
	EXPECT_EQ(out.ctype, 5);
}

TEST(Store, ReleasesOnlyForAPscnSparkPassingCurrent)
{
	struct Case
	{
		int sparkElement, sparkLife;
		bool released;
	} const cases[] = {{PT_PSCN, 3, true}, {PT_PSCN, 1, true}, {PT_PSCN, 4, false}, {PT_NSCN, 3, false}, {PT_METL, 2, false}};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.at(PT_STOR, 100, 100);
		// Filling tmp by hand is enough to make the store count as full, so no particle has to be
		// taken in first.
		w.part(s).tmp = PT_DUST;
		w.spark(c.sparkElement, 98, 100, c.sparkLife);
		w.update(s);
		EXPECT_EQ(w.typeAt(100, 101) == PT_DUST, c.released) << c.sparkElement << " " << c.sparkLife;
		EXPECT_EQ(w.part(s).tmp == 0, c.released);
	}
}

TEST(Store, RestsAfterARelease)
{
	Circuit w;
	int const s = w.at(PT_STOR, 100, 100);
	// The count drops first and only then is 0 checked: 2 becomes 1 and nothing is taken, 1
	// becomes 0 and the water goes in during that same update.
	w.part(s).life = 2;
	int const n = w.at(PT_WATR, 101, 100);
	w.update(s);
	EXPECT_EQ(w.part(s).life, 1);
	EXPECT_EQ(w.part(n).type, PT_WATR);
	w.update(s);
	EXPECT_EQ(w.part(s).life, 0);
	EXPECT_EQ(w.part(s).tmp, PT_WATR); // rested, it takes the particle in the same frame

	// While it holds a particle the rest count stands still.
	w.part(s).life = 5;
	w.update(s);
	EXPECT_EQ(w.part(s).life, 5);
}

TEST(Store, GlowsWhileHolding)
{
	Circuit w;
	int const s = w.at(PT_STOR, 100, 100);
	Look const empty = LookOf(w, s);
	EXPECT_EQ(empty.r, 32);
	EXPECT_EQ(empty.g, 175);
	EXPECT_EQ(empty.b, 175);
	EXPECT_EQ(empty.pixelMode, PMODE_FLAT);
	w.part(s).tmp = PT_WATR;
	Look const full = LookOf(w, s);
	EXPECT_EQ(full.r, 80);
	EXPECT_EQ(full.g, 223);
	EXPECT_EQ(full.b, 223);
	EXPECT_EQ(full.pixelMode, PMODE_FLAT | PMODE_GLOW);
	EXPECT_EQ(full.cacheable, 0);
}

TEST(LiquidCrystal, FadesInAndOutByTwoPerFrame)
{
	struct Case
	{
		// In tmp, 2 is charging, 3 lit, 1 discharging and 0 dark, while life is the brightness
		// from 0 to 10. A step that would pass an end is cut short, so 9 becomes 10 and 1 becomes
		// 0. The state itself changes one update later, when the brightness is already at its end.
		int tmp, life, tmpAfter, lifeAfter, tmp2After;
	} const cases[] = {
		{2, 0, 2, 2, 2}, {2, 9, 2, 10, 10}, {2, 10, 3, 10, -1}, {3, 10, 3, 10, -1}, {1, 10, 1, 8, 8},
		{1, 1, 1, 0, 0}, {1, 0, 0, 0, -1},  {0, 0, 0, 0, -1},   {5, 4, 5, 4, -1},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const l = w.at(PT_LCRY, 100, 100);
		w.part(l).tmp = c.tmp;
		w.part(l).life = c.life;
		// A marker that shows whether tmp2 was written: it receives the brightness only in updates
		// that fade, and is left alone otherwise.
		w.part(l).tmp2 = -1;
		w.update(l);
		EXPECT_EQ(w.part(l).tmp, c.tmpAfter) << c.tmp << " " << c.life;
		EXPECT_EQ(w.part(l).life, c.lifeAfter) << c.tmp << " " << c.life;
		EXPECT_EQ(w.part(l).tmp2, c.tmp2After) << c.tmp << " " << c.life;
	}
}

TEST(LiquidCrystal, ChargeAndDischargeSpreadToTouchingCrystal)
{
	struct Case
	{
		// Charging or lit crystal starts dark neighbours charging, and discharging or dark crystal
		// starts lit ones discharging. Neighbours already in transition are left alone, so two
		// fronts do not keep turning each other round.
		int own, neighbour, neighbourAfter;
	} const cases[] = {{2, 0, 2}, {3, 0, 2}, {2, 3, 3}, {2, 1, 1}, {0, 3, 1}, {1, 3, 1}, {0, 2, 2}, {1, 0, 0}};
	for (Case const& c : cases)
	{
		Circuit w;
		int const l = w.at(PT_LCRY, 100, 100);
		int const q = w.at(PT_LCRY, 101, 101);
		int const far = w.at(PT_LCRY, 102, 100);
		w.part(l).tmp = c.own;
		// Halfway between dark and lit, so the crystal's own state cannot move on to 3 or 0 during
		// this update and blur the case.
		w.part(l).life = 4;
		w.part(q).tmp = w.part(far).tmp = c.neighbour;
		w.update(l);
		EXPECT_EQ(w.part(q).tmp, c.neighbourAfter) << c.own << " " << c.neighbour;
		EXPECT_EQ(w.part(far).tmp, c.neighbour); // only the eight touching pixels
	}
}

TEST(LiquidCrystal, BodyLightsUpFromOneSparkAndGoesOutFromAnother)
{
	Circuit w;
	w.at(PT_PSCN, 99, 100);
	w.at(PT_NSCN, 99, 110);
	for (int x = 100; x <= 110; x++)
		for (int y = 100; y <= 110; y++)
			w.at(PT_LCRY, x, y);
	ASSERT_GE(w.sim->CreatePart(-1, 99, 100, PT_SPRK), 0);
	int last[11][11] = {};
	auto brightness = [&](int x, int y) { return w.partAt(x, y).life; };
	for (int frame = 1; frame <= 30; frame++)
	{
		w.step();
		for (int x = 100; x <= 110; x++)
			for (int y = 100; y <= 110; y++)
			{
				int const b = brightness(x, y);
				// Brightness may rise by at most two per frame and must not fall, which would
				// expose a pixel updated twice or a front running backwards.
				EXPECT_LE(b - last[x - 100][y - 100], 2) << x << "," << y;
				EXPECT_GE(b, last[x - 100][y - 100]);
				last[x - 100][y - 100] = b;
			}
	}
	for (int x = 100; x <= 110; x++)
		for (int y = 100; y <= 110; y++)
		{
			EXPECT_EQ(brightness(x, y), 10);
			EXPECT_EQ(w.partAt(x, y).tmp, 3);
		}

	ASSERT_GE(w.sim->CreatePart(-1, 99, 110, PT_SPRK), 0);
	w.step(40);
	for (int x = 100; x <= 110; x++)
		for (int y = 100; y <= 110; y++)
		{
			EXPECT_EQ(brightness(x, y), 0);
			EXPECT_EQ(w.partAt(x, y).tmp, 0);
		}
}

TEST(LiquidCrystal, IsDrawnByBrightnessOrDecoration)
{
	struct Case
	{
		// Without a decoration the grey is 80 plus 10 per step, and brightness above 10 counts as
		// 10, so 14 gives 180.
		int tmp2;
		uint32_t dcolour;
		// With decorations on and a non-zero alpha byte the decoration colour replaces the grey.
		// At full brightness it is used as it is, and at 5 its channels are divided by 5, so 100
		// becomes 20 and not 50.
		int decorations, r, g, b;
	} const cases[] = {
		{0, 0, 1, 80, 80, 80},
		{10, 0, 1, 180, 180, 180},
		{14, 0, 1, 180, 180, 180},
		{5, 0, 1, 130, 130, 130},
		{5, 0xFF6496C8, 1, 100 / 5, 150 / 5, 200 / 5},
		{10, 0xFF6496C8, 1, 100, 150, 200},
		{5, 0x006496C8, 1, 130, 130, 130},
		{5, 0xFF6496C8, 0, 130, 130, 130},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const l = w.at(PT_LCRY, 100, 100);
		w.part(l).tmp2 = c.tmp2;
		w.part(l).dcolour = c.dcolour;
		Look const look = LookOf(w, l, c.decorations);
		EXPECT_EQ(look.r, c.r) << c.tmp2 << " " << std::hex << c.dcolour;
		EXPECT_EQ(look.g, c.g);
		EXPECT_EQ(look.b, c.b);
		EXPECT_EQ(look.pixelMode, PMODE_FLAT | NO_DECO);
		EXPECT_EQ(look.cacheable, 0);
	}
}

TEST(PoweredMachine, BrightenWhileOn)
{
	struct Case
	{
		// Pumps and the heat switch gain 19 per unit of life and the powered void 16, with life
		// counted up to 10: 3 gives 57, and 20 gives the same 190 as 10.
		int element, life, dr, dg, db;
	} const cases[] = {
		{PT_PUMP, 10, 0, 0, 190}, {PT_PUMP, 3, 0, 0, 57},  {PT_PUMP, 20, 0, 0, 190}, {PT_GPMP, 10, 0, 190, 190},
		{PT_GPMP, 0, 0, 0, 0},    {PT_HSWC, 10, 190, 0, 0}, {PT_HSWC, 4, 76, 0, 0},  {PT_PVOD, 10, 160, 0, 0},
		{PT_PVOD, 9, 144, 0, 0},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const m = w.at(c.element, 100, 100);
		w.part(m).life = c.life;
		uint32_t const colour = w.sim->elements[c.element].Colour;
		Look const l = LookOf(w, m);
		EXPECT_EQ(l.r, int(colour >> 16) + c.dr) << c.element << " " << c.life;
		EXPECT_EQ(l.g, int((colour >> 8) & 0xFF) + c.dg);
		EXPECT_EQ(l.b, int(colour & 0xFF) + c.db);
		EXPECT_EQ(l.cacheable, 0);
	}
}

// A powered-pipe body: a bar, a branch down from it, two pixels joined only diagonally, and a
// separate bar. Returns the pixels of the joined body.
std::vector<std::pair<int, int>> BuildPipes(Circuit& w)
{
	std::vector<std::pair<int, int>> body;
	for (int x = 100; x <= 120; x++)
		body.push_back({x, 100});
	for (int y = 101; y <= 110; y++)
		body.push_back({110, y});
	// This pixel and the next touch the ends of the bar only at a corner, so a flood that looked
	// at just four neighbours would miss them.
	body.push_back({121, 101});
	body.push_back({99, 99});
	for (auto [x, y] : body)
		w.at(PT_PPIP, x, y);
	// Five rows below the tip of the branch, and so out of reach of the flood; it catches marking
	// that goes by element instead of by contact.
	for (int x = 100; x <= 108; x++)
		w.at(PT_PPIP, x, 115);
	return body;
}

TEST(PoweredPipe, FloodTriggerMarksTheJoinedBody)
{
	struct Case
	{
		int element;
		// Zero means the element gives no command, in which case neither the pipes nor the flag
		// may change. The other bits are added to the 0x105 already in tmp, which has to survive.
		uint32_t bit;
	} const cases[] = {{PT_PSCN, 0x80000000u}, {PT_NSCN, 0x40000000u}, {PT_INST, 0x20000000u}, {PT_METL, 0}, {PT_SPRK, 0}};
	for (Case const& c : cases)
	{
		Circuit w;
		auto const body = BuildPipes(w);
		for (auto [x, y] : body)
			w.partAt(x, y).tmp = 0x105;
		// The flag is static and outlives a world, so it has to be lowered by hand before a case
		// can say anything about it.
		Simulation::ppipTriggered = false;
		Element_PPIP::FloodTrigger(w.sim.get(), 110, 105, c.element);
		for (auto [x, y] : body)
		{
			EXPECT_EQ(uint32_t(w.partAt(x, y).tmp), 0x105u | c.bit) << c.element << " at " << x << "," << y;
		}
		for (int x = 100; x <= 108; x++)
		{
			EXPECT_EQ(w.partAt(x, 115).tmp, 0) << x;
		}
		EXPECT_EQ(Simulation::ppipTriggered.load(), c.bit != 0);
	}
}

TEST(PoweredPipe, PipeAlreadyCarryingTheCommandIsNotFloodedAgain)
{
	Circuit w;
	auto const body = BuildPipes(w);
	// Marking only the starting pipe shows that the flood stops there: its neighbour stays at 0
	// although it has not received the command.
	w.partAt(100, 100).tmp = int32_t(0x80000000u);
	Simulation::ppipTriggered = false;
	Element_PPIP::FloodTrigger(w.sim.get(), 100, 100, PT_PSCN);
	EXPECT_EQ(w.partAt(101, 100).tmp, 0);
	EXPECT_FALSE(Simulation::ppipTriggered);

	// Another command still floods it.
	Element_PPIP::FloodTrigger(w.sim.get(), 100, 100, PT_NSCN);
	EXPECT_EQ(uint32_t(w.partAt(101, 100).tmp), 0x40000000u);
	// Commands accumulate, so the starting pipe now carries both bits, 0x80000000 and 0x40000000.
	EXPECT_EQ(uint32_t(w.partAt(100, 100).tmp), 0xC0000000u);
}

TEST(PoweredPipe, FloodTriggerIgnoresWhatIsNoPipe)
{
	Circuit w;
	BuildPipes(w);
	Simulation::ppipTriggered = false;
	// Covers one step beyond each side of the world and an empty pixel inside it.
	for (auto [x, y] : {std::pair{-1, 100}, {XRES, 100}, {100, -1}, {100, YRES}, {50, 50}})
		Element_PPIP::FloodTrigger(w.sim.get(), x, y, PT_PSCN);
	EXPECT_FALSE(Simulation::ppipTriggered);
	EXPECT_EQ(w.partAt(100, 100).tmp, 0);
}

TEST(PoweredPipe, FloodTriggerStaysInsideTheWorldAtItsEdges)
{
	Circuit w;
	// The bars begin on the outermost columns, where looking at all eight neighbours would leave
	// the world on one side.
	for (int x = 0; x <= 5; x++)
	{
		w.at(PT_PPIP, x, 200);
		w.at(PT_PPIP, XRES - 1 - x, 200);
	}
	Element_PPIP::FloodTrigger(w.sim.get(), 0, 200, PT_PSCN);
	Element_PPIP::FloodTrigger(w.sim.get(), XRES - 1, 200, PT_PSCN);
	EXPECT_NE(w.partAt(0, 200).tmp, 0);
	EXPECT_NE(w.partAt(XRES - 1, 200).tmp, 0);
}

TEST(PoweredPipe, UpdateLoopTurnsTriggerBitsIntoRequests)
{
	Circuit w;
	auto const body = BuildPipes(w);
	for (auto [x, y] : body)
		w.partAt(x, y).tmp = 0x105;
	Simulation::ppipTriggered = false;
	Element_PPIP::FloodTrigger(w.sim.get(), 100, 100, PT_PSCN);
	// The pass moves the trigger bit down three places, from 0x80000000 to 0x10000000, keeps the
	// low bits and lowers the flag.
	w.sim->RunWorldPasses();
	EXPECT_FALSE(Simulation::ppipTriggered);
	for (auto [x, y] : body)
	{
		EXPECT_EQ(uint32_t(w.partAt(x, y).tmp), 0x10000105u) << x << "," << y;
	}
}

TEST(PoweredPipe, SparkNextToItFloodsThroughTheLoop)
{
	Circuit w;
	auto const body = BuildPipes(w);
	w.at(PT_PSCN, 99, 101);
	Simulation::ppipTriggered = false;
	ASSERT_GE(w.sim->CreatePart(-1, 99, 101, PT_SPRK), 0);
	w.step(); // the spark's life reaches 3 and it triggers the pipe
	for (auto [x, y] : body)
	{
		EXPECT_TRUE(uint32_t(w.partAt(x, y).tmp) & 0x80000000u) << x << "," << y;
	}
	// The flood happens while particles are updated, after the world pass of this frame, so the
	// flag is still up and the bits wait for the next one.
	EXPECT_TRUE(Simulation::ppipTriggered);
}
}
