/*
 * Checks how a single spark particle behaves by building a tiny scene in a Circuit, updating the
 * spark and reading the results back. Most tests place a spark with a chosen conductor and life,
 * put neighbours around it, run one update, and then look at the type, life, temp, ctype or tmp of
 * the particles. The spark keeps its conductor in ctype and its remaining time in life, so the
 * life passed to spark() decides which effects the update can show. Particles are read by index or
 * by position, which also checks that the map agrees with the particle. Random effects are run
 * over fixed seeds or repeated until they appear.
 */
#include <cmath>

#include "simulation/electronics/Circuit.h"

namespace
{
// Matched with == in the test, so it must stay a number that no row needs as a real end
// temperature.
constexpr float KEEP = -1.0f; // the temperature is left as it was

// One row: the conductor held in the spark's ctype, then the type, rest time and temperature
// expected after an update at life 0.
struct SparkEnd
{
	int ctype;
	int becomes;
	int life;
	float temp;
};

class SparkEnds : public ::testing::TestWithParam<SparkEnd>
{
};

// The spark is always made on metal and its ctype overwritten afterwards, so numbers such as 300
// or -5 reach the update without first being placed as elements.
TEST_P(SparkEnds, ReturnToTheirConductorWithItsRestTime)
{
	SparkEnd const& c = GetParam();
	Circuit w;
	int const s = w.spark(PT_METL, 100, 100, 0);
	w.part(s).ctype = c.ctype;
	// 350 differs from the reset value 295.15, so a kept temperature and a reset one can be told
	// apart.
	w.part(s).temp = 350.0f;
	w.part(s).tmp = 7;
	// 0 means the particle lives on; the test of a spark holding a spark expects 1 when the
	// particle is removed.
	EXPECT_EQ(w.update(s), 0);
	EXPECT_EQ(w.part(s).type, c.becomes);
	// Reads the type through the position, so a change made in the particle but not in the map
	// fails here.
	EXPECT_EQ(w.typeAt(100, 100), c.becomes);
	EXPECT_EQ(w.part(s).ctype, 0);
	EXPECT_EQ(w.part(s).life, c.life);
	EXPECT_FLOAT_EQ(w.part(s).temp, c.temp == KEEP ? 350.0f : c.temp);
	EXPECT_EQ(w.part(s).tmp, 7);
}

// The third number is the rest time left in life. The water row, for example, starts at 350
// degrees and must end as water with life 64 at 295.15, while metal ends with life 4 and keeps its
// 350.
INSTANTIATE_TEST_SUITE_P(Conductors, SparkEnds,
	::testing::Values(SparkEnd{PT_WATR, PT_WATR, 64, 295.15f}, SparkEnd{PT_SLTW, PT_SLTW, 54, 295.15f},
		SparkEnd{PT_SWCH, PT_SWCH, 14, KEEP}, SparkEnd{PT_METL, PT_METL, 4, KEEP},
		SparkEnd{PT_PSCN, PT_PSCN, 4, 295.15f}, SparkEnd{PT_NSCN, PT_NSCN, 4, 295.15f},
		SparkEnd{PT_ETRD, PT_ETRD, 4, 295.15f}, SparkEnd{PT_INWR, PT_INWR, 4, 295.15f},
		SparkEnd{PT_BRMT, PT_BRMT, 4, KEEP},
		// Unknown or disabled elements come back as metal.
		SparkEnd{0, PT_METL, 4, KEEP}, SparkEnd{300, PT_METL, 4, KEEP}, SparkEnd{-5, PT_METL, 4, KEEP},
		SparkEnd{200, PT_METL, 4, KEEP}));

// With a spark as its own conductor there is nothing to turn back into, so the particle goes and
// its map cell is emptied. Its life is still 3, which shows that removal does not wait for the
// spark to run out.
TEST(Spark, OfASparkDeletesItself)
{
	Circuit w;
	int const s = w.spark(PT_METL, 100, 100, 3);
	w.part(s).ctype = PT_SPRK;
	EXPECT_EQ(w.update(s), 1);
	EXPECT_EQ(w.part(s).type, 0);
	EXPECT_EQ(w.map(100, 100), 0u);
}

// Sender next to receiver (one pixel to the right), both at the given temperatures.
struct Pair
{
	int sender;
	float senderTemp;
	int receiver;
	float receiverTemp;
	// Whether the receiver must have turned into a spark after one update of the sender.
	bool conducts;
	// Applied at the receiver's cell. The default lets rows leave it out; one quartz row sets it.
	float pressure = 0.0f;
};

class Conduction : public ::testing::TestWithParam<Pair>
{
};

TEST_P(Conduction, FollowsTheSenderAndReceiverTables)
{
	Pair const& c = GetParam();
	Circuit w;
	// Life 2 is low enough for slow receivers too: water refuses a spark at 3 but takes it at 2,
	// so a refusal here comes from the pair and not from the timing.
	int const s = w.spark(c.sender, 100, 100, 2);
	w.part(s).temp = c.senderTemp;
	int const r = w.at(c.receiver, 101, 100);
	w.part(r).temp = c.receiverTemp;
	w.pressureAt(101, 100) = c.pressure;
	w.update(s);
	if (c.conducts)
	{
		EXPECT_EQ(w.part(r).type, PT_SPRK);
		// The receiver's own type has to move into ctype, or it could not return to it when the
		// spark ends.
		EXPECT_EQ(w.part(r).ctype, c.receiver);
		EXPECT_EQ(w.typeAt(101, 100), PT_SPRK);
	}
	else
	{
		// Only the type is compared, because a receiver that refuses the spark may still be heated
		// by it.
		EXPECT_EQ(w.part(r).type, c.receiver);
	}
}

// The semiconductor rows work as contrasts. From PSCN, NTCT conducts at 400 but not at 300 and
// PTCT the other way round, while from NSCN the rows conduct whatever the temperature, and metal
// sparks neither. Direction matters as well: PSCN sparks NSCN, but NSCN does not spark PSCN.
INSTANTIATE_TEST_SUITE_P(Pairs, Conduction,
	::testing::Values(
		// Semiconductors by temperature.
		Pair{PT_PSCN, 295.15f, PT_NTCT, 400.0f, true}, Pair{PT_PSCN, 295.15f, PT_NTCT, 300.0f, false},
		Pair{PT_NSCN, 295.15f, PT_NTCT, 300.0f, true}, Pair{PT_NSCN, 295.15f, PT_NTCT, 400.0f, true},
		Pair{PT_PSCN, 295.15f, PT_PTCT, 300.0f, true}, Pair{PT_PSCN, 295.15f, PT_PTCT, 400.0f, false},
		Pair{PT_NSCN, 295.15f, PT_PTCT, 400.0f, true}, Pair{PT_METL, 295.15f, PT_NTCT, 400.0f, false},
		Pair{PT_METL, 295.15f, PT_PTCT, 300.0f, false}, Pair{PT_NTCT, 400.0f, PT_NSCN, 295.15f, true},
		Pair{PT_NTCT, 300.0f, PT_NSCN, 295.15f, false}, Pair{PT_NTCT, 300.0f, PT_PSCN, 295.15f, true},
		Pair{PT_NTCT, 400.0f, PT_METL, 295.15f, false}, Pair{PT_NTCT, 400.0f, PT_NTCT, 400.0f, true},
		Pair{PT_PTCT, 300.0f, PT_NSCN, 295.15f, true}, Pair{PT_PTCT, 400.0f, PT_NSCN, 295.15f, false},
		Pair{PT_PTCT, 300.0f, PT_PTCT, 300.0f, true},
		// Silicon.
		Pair{PT_NSCN, 295.15f, PT_PSCN, 295.15f, false}, Pair{PT_PSCN, 295.15f, PT_NSCN, 295.15f, true},
		Pair{PT_PSCN, 295.15f, PT_METL, 295.15f, true}, Pair{PT_NSCN, 295.15f, PT_METL, 295.15f, true},
		// Insulated wire.
		Pair{PT_INWR, 295.15f, PT_METL, 295.15f, false}, Pair{PT_METL, 295.15f, PT_INWR, 295.15f, false},
		Pair{PT_INWR, 295.15f, PT_INWR, 295.15f, true}, Pair{PT_PSCN, 295.15f, PT_INWR, 295.15f, true},
		Pair{PT_INWR, 295.15f, PT_NSCN, 295.15f, true},
		// Electrodes.
		Pair{PT_ETRD, 295.15f, PT_METL, 295.15f, true}, Pair{PT_ETRD, 295.15f, PT_ETRD, 295.15f, true},
		Pair{PT_ETRD, 295.15f, PT_IRON, 295.15f, false}, Pair{PT_ETRD, 295.15f, PT_WATR, 295.15f, false},
		// Switch sparks.
		Pair{PT_SWCH, 295.15f, PT_METL, 295.15f, true}, Pair{PT_SWCH, 295.15f, PT_PSCN, 295.15f, false},
		Pair{PT_SWCH, 295.15f, PT_WATR, 295.15f, false}, Pair{PT_SWCH, 295.15f, PT_INWR, 295.15f, false},
		// Instant conductor sends only to NSCN.
		Pair{PT_INST, 295.15f, PT_NSCN, 295.15f, true}, Pair{PT_INST, 295.15f, PT_METL, 295.15f, false},
		// Quartz: cold or under pressure, and only from a few senders.
		Pair{PT_METL, 295.15f, PT_QRTZ, 300.0f, false}, Pair{PT_METL, 295.15f, PT_QRTZ, 150.0f, true},
		Pair{PT_METL, 295.15f, PT_QRTZ, 300.0f, true, 9.0f}, Pair{PT_PSCN, 295.15f, PT_QRTZ, 150.0f, true},
		Pair{PT_BMTL, 295.15f, PT_QRTZ, 150.0f, false}, Pair{PT_QRTZ, 295.15f, PT_QRTZ, 150.0f, true},
		// Ordinary conductors and non-conductors.
		Pair{PT_METL, 295.15f, PT_METL, 295.15f, true}, Pair{PT_WATR, 295.15f, PT_METL, 295.15f, true},
		Pair{PT_METL, 295.15f, PT_WATR, 295.15f, true}, Pair{PT_METL, 295.15f, PT_TTAN, 295.15f, true},
		Pair{PT_METL, 295.15f, PT_BTRY, 295.15f, false}, Pair{PT_METL, 295.15f, PT_INSL, 295.15f, false},
		Pair{PT_METL, 295.15f, PT_SWCH, 295.15f, false}, Pair{PT_METL, 295.15f, PT_NBLE, 295.15f, true}));

// The Pairs table has the same metal and gas without the mark, and there the gas does spark, so
// tmp 1 alone makes the difference.
TEST(Spark, NeverSparksNobleGasMarkedOne)
{
	Circuit w;
	int const s = w.spark(PT_METL, 100, 100, 2);
	int const n = w.at(PT_NBLE, 101, 100);
	w.part(n).tmp = 1;
	w.update(s);
	EXPECT_EQ(w.part(n).type, PT_NBLE);
}

// The metal rows fit a reach of |dx| + |dy| below 4: offset 2,1 sums to 3 and conducts, 2,2 sums
// to 4 and does not. A switch spark also covers the corners.
TEST(Spark, ReachesTheCornersOfItsSquareOnlyThroughSwitches)
{
	struct Case
	{
		int sender, dx, dy;
		bool conducts;
	} const cases[] = {
		{PT_METL, 2, 2, false}, {PT_METL, -2, -2, false}, {PT_METL, 2, 1, true},
		{PT_METL, 0, 2, true}, {PT_SWCH, 2, 2, true}, {PT_SWCH, -2, 2, true},
	};
	for (Case const& c : cases)
	{
		// A fresh circuit for each row, so no spark or resting conductor from the row before can
		// change the outcome.
		Circuit w;
		int const s = w.spark(c.sender, 100, 100, 2);
		int const r = w.at(PT_METL, 100 + c.dx, 100 + c.dy);
		w.update(s);
		EXPECT_EQ(w.part(r).type == PT_SPRK, c.conducts) << c.sender << " to " << c.dx << "," << c.dy;
	}
}

TEST(Spark, InsulatorMidwayBlocksConductionSwitchingAndPipes)
{
	Circuit w;
	// Life 3 lets one update try all three effects: metal takes a spark at 3, silicon works
	// switches at 3, and the powered pipe reacts at 3 but not at 2 or 4.
	int const s = w.spark(PT_PSCN, 100, 100, 3);
	// Each insulator sits exactly halfway to a target two cells away, at 101 between 100 and 102
	// for instance.
	w.at(PT_INSL, 101, 100);
	int const metal = w.at(PT_METL, 102, 100);
	w.at(PT_INSL, 100, 101);
	int const swch = w.at(PT_SWCH, 100, 102);
	w.at(PT_INSL, 99, 100);
	int const pipe = w.at(PT_PPIP, 98, 100);
	// Not insulated: a conductor beside the spark, off the insulators' midpoints.
	int const open = w.at(PT_METL, 101, 101);
	// The flag is static and outlives any one circuit, so an earlier test could have left it set.
	Simulation::ppipTriggered = false;
	w.update(s);
	EXPECT_EQ(w.part(metal).type, PT_METL);
	EXPECT_EQ(w.part(swch).life, 0);
	EXPECT_EQ(w.part(pipe).tmp, 0);
	EXPECT_FALSE(Simulation::ppipTriggered);
	// The control for this test: without it, a spark that did nothing at all would pass the checks
	// above.
	EXPECT_EQ(w.part(open).type, PT_SPRK);
}

TEST(Spark, ConductsOnlyInTheLastFramesOfItsLife)
{
	struct Case
	{
		int life, receiver;
		bool conducts;
		// Read only in rows that conduct; the others hold 0 as a filler.
		int newLife;
	} const cases[] = {
		{4, PT_METL, false, 0}, {3, PT_METL, true, 4}, {1, PT_METL, true, 4},
		{3, PT_WATR, false, 0}, {2, PT_WATR, true, 6}, {2, PT_SLTW, true, 5},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.spark(PT_METL, 100, 100, c.life);
		int const r = w.at(c.receiver, 101, 100);
		w.update(s);
		EXPECT_EQ(w.part(r).type == PT_SPRK, c.conducts) << c.life << " " << c.receiver;
		if (c.conducts)
		{
			EXPECT_EQ(w.part(r).life, c.newLife);
		}
	}
}

TEST(Spark, RestingConductorIsNotSparked)
{
	Circuit w;
	int const s = w.spark(PT_METL, 100, 100, 2);
	int const r = w.at(PT_METL, 101, 100);
	// A life above 0 on a plain conductor is its rest time. With life 0 the same layout conducts,
	// as the test before this one shows.
	w.part(r).life = 2;
	w.update(s);
	EXPECT_EQ(w.part(r).type, PT_METL);
}

// Sparking adds 10 degrees to the metals listed, up to a limit: 662 becomes 672, but 663 stays.
// With legacyEnable set nothing is added, and PT_TTAN and water take the spark without warming.
TEST(Spark, WarmsTheMetalsItSparks)
{
	struct Case
	{
		int receiver;
		float temp;
		int legacy;
		float after;
	} const cases[] = {
		{PT_METL, 295.15f, 0, 305.15f}, {PT_IRON, 295.15f, 0, 305.15f}, {PT_PSCN, 295.15f, 0, 305.15f},
		{PT_METL, 662.0f, 0, 672.0f}, {PT_METL, 663.0f, 0, 663.0f}, {PT_METL, 295.15f, 1, 295.15f},
		{PT_TTAN, 295.15f, 0, 295.15f}, {PT_WATR, 295.15f, 0, 295.15f},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		w.sim->legacyEnable = c.legacy;
		int const s = w.spark(PT_PSCN, 100, 100, 2);
		int const r = w.at(c.receiver, 101, 100);
		w.part(r).temp = c.temp;
		w.update(s);
		// Checked in every row, so an unchanged temperature cannot be explained by a spark that
		// never arrived.
		EXPECT_EQ(w.part(r).type, PT_SPRK) << c.receiver;
		EXPECT_FLOAT_EQ(w.part(r).temp, c.after) << c.receiver << " at " << c.temp;
	}
}

// A metal spark raises its semiconductor and insulated wire neighbours to 473 degrees without
// sparking them. The second half uses that temperature to show what the heat is for.
TEST(Spark, MetalHeatsSemiconductorsInsteadOfSparkingThem)
{
	Circuit w;
	int const s = w.spark(PT_METL, 100, 100, 3);
	int const ntct = w.at(PT_NTCT, 101, 100);
	int const ptct = w.at(PT_PTCT, 99, 100);
	int const inwr = w.at(PT_INWR, 100, 101);
	// An NTCT that already carries a spark is heated too, although its type is then PT_SPRK.
	int const sparked = w.spark(PT_NTCT, 100, 99, 4);
	w.update(s);
	for (int i : {ntct, ptct, inwr, sparked})
	{
		EXPECT_FLOAT_EQ(w.part(i).temp, 473.0f) << i;
	}
	EXPECT_EQ(w.part(ntct).type, PT_NTCT);
	EXPECT_EQ(w.part(ptct).type, PT_PTCT);
	EXPECT_EQ(w.part(inwr).type, PT_INWR);

	// Hot now, the NTCT conducts from PSCN and into NSCN.
	Circuit v;
	int const p = v.spark(PT_PSCN, 100, 100, 2);
	int const n = v.at(PT_NTCT, 101, 100);
	v.part(n).temp = 473.0f;
	v.update(p);
	ASSERT_EQ(v.part(n).type, PT_SPRK);
	// Placed only after the first update, because the PSCN spark two cells away could reach it
	// directly. Now only the NTCT can be the source.
	int const out = v.at(PT_NSCN, 102, 100);
	// A fresh spark starts with a higher life, so it is lowered by hand to let the next update
	// conduct at once.
	v.part(n).life = 2;
	v.update(n);
	EXPECT_EQ(v.part(out).type, PT_SPRK);
	EXPECT_FLOAT_EQ(v.part(n).temp, 470.5f); // the semiconductor cools while it carries the spark
}

// A spark in noble gas at life 1 turns into plasma that remembers the gas in ctype, ends at 3500
// degrees even from 6000, and raises the pressure by 1. Starting at 6000 also marks tmp: 0 becomes
// 4 and 2 becomes 6. Gas with tmp 1 stays a spark.
TEST(Spark, ThroughNobleGasBecomesPlasma)
{
	struct Case
	{
		float temp;
		int tmp;
		bool plasma;
		int tmpAfter;
	} const cases[] = {{295.15f, 0, true, 0}, {6000.0f, 0, true, 4}, {6000.0f, 2, true, 6}, {295.15f, 1, false, 1}};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.spark(PT_NBLE, 100, 100, 1);
		w.part(s).temp = c.temp;
		w.part(s).tmp = c.tmp;
		w.pressureAt(100, 100) = 0.5f;
		w.update(s);
		Particle const& p = w.part(s);
		if (!c.plasma)
		{
			EXPECT_EQ(p.type, PT_SPRK);
			continue;
		}
		EXPECT_EQ(p.type, PT_PLSM);
		EXPECT_EQ(w.typeAt(100, 100), PT_PLSM);
		EXPECT_EQ(p.ctype, PT_NBLE);
		// The life may fall anywhere from 50 to 199, so only its bounds are tested.
		EXPECT_GE(p.life, 50);
		EXPECT_LE(p.life, 199);
		EXPECT_FLOAT_EQ(p.temp, 3500.0f);
		EXPECT_EQ(p.tmp, c.tmpAfter);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), 1.5f);
	}
}

TEST(Spark, ElectrodeArcsToTheNearestIdleElectrode)
{
	Circuit w;
	int const s = w.spark(PT_ETRD, 100, 100, 1);
	// Placed before the nearer electrode, so that taking the first one placed instead of the
	// nearest would fail.
	int const far = w.at(PT_ETRD, 130, 100);
	int const target = w.at(PT_ETRD, 110, 100);
	int const resting = w.at(PT_ETRD, 105, 100);
	w.part(resting).life = 3; // not idle: passed over
	w.update(s);
	EXPECT_EQ(w.part(s).type, PT_ETRD);
	EXPECT_EQ(w.part(s).ctype, 0);
	// The sender is spent by the arc: it is an electrode again at once and rests for 20, not the 4
	// of a spark that simply runs out.
	EXPECT_EQ(w.part(s).life, 20);
	EXPECT_EQ(w.part(target).type, PT_SPRK);
	EXPECT_EQ(w.typeAt(110, 100), PT_SPRK);
	EXPECT_EQ(w.part(target).life, 9);
	EXPECT_EQ(w.part(target).ctype, PT_ETRD);
	EXPECT_EQ(w.part(far).type, PT_ETRD);
	// Plasma fills the free cells between the two electrodes. Cell 105 is left out because the
	// resting electrode already occupies it.
	for (int x = 101; x < 110; x++)
		if (x != 105)
		{
			EXPECT_EQ(w.typeAt(x, 100), PT_PLSM) << x;
		}
	EXPECT_EQ(w.part(resting).type, PT_ETRD);
}

TEST(Spark, ElectrodeDoesNotArcThroughAnInsulator)
{
	Circuit w;
	int const s = w.spark(PT_ETRD, 100, 100, 1);
	int const target = w.at(PT_ETRD, 110, 100);
	w.at(PT_INSL, 105, 100);
	w.update(s);
	EXPECT_EQ(w.part(s).type, PT_SPRK);
	EXPECT_EQ(w.part(target).type, PT_ETRD);
	// An empty cell before the insulator shows that a blocked arc draws no plasma at all, not even
	// up to the obstacle.
	EXPECT_EQ(w.typeAt(102, 100), 0);
}

// At life 5 ordinary metal sparks do not conduct yet, but an electrode passes its current on here,
// to one conductor only, and then rests for 20. The result relies on the cell at 100,101 being met
// before 101,100, as in a scan that goes column by column.
TEST(Spark, ArcTargetPassesCurrentOnceEvenIntoARestingConductor)
{
	Circuit w;
	int const s = w.spark(PT_ETRD, 100, 100, 5);
	int const first = w.at(PT_METL, 100, 101);
	// A rest time that would refuse an ordinary spark.
	w.part(first).life = 3;
	int const second = w.at(PT_METL, 101, 100);
	w.update(s);
	EXPECT_EQ(w.part(first).type, PT_SPRK);
	EXPECT_EQ(w.part(first).life, 4);
	EXPECT_EQ(w.part(first).ctype, PT_METL);
	EXPECT_EQ(w.part(s).type, PT_ETRD);
	EXPECT_EQ(w.part(s).life, 20);
	EXPECT_EQ(w.part(second).type, PT_METL);
}

TEST(Spark, TeslaCoilMakesNoLightningWhenWeak)
{
	for (int tmp : {0, 3, 4})
		for (int seed = 0; seed < 20; seed++)
		{
			Circuit w;
			// Bolts are random, so each strength is tried with 20 seeds; a fixed seed makes a
			// failure repeatable.
			fenmoss::SeedRandom(seed);
			int const s = w.spark(PT_TESC, 100, 100, 3);
			w.part(s).tmp = tmp;
			w.update(s);
			EXPECT_EQ(w.sim->typeCounts[PT_LIGH], 0) << tmp;
		}
}

TEST(Spark, TeslaCoilStrengthIsCappedAt300)
{
	Circuit w;
	int const s = w.spark(PT_TESC, 100, 100, 3);
	w.part(s).tmp = 500;
	w.update(s);
	EXPECT_EQ(w.part(s).tmp, 300);
}

// Counts the bolts that appear two cells away in the eight directions and derives the coil's
// losses from that count. With 8 neighbours, 40 seeds and a chance of 1 in 26, about 12 bolts are
// expected, well above the 3 that must be exceeded.
TEST(Spark, TeslaCoilThrowsBoltsOutward)
{
	int const tmp = 20; // one bolt in 26 per empty neighbour
	int bolts = 0;
	for (int seed = 0; seed < 40; seed++)
	{
		Circuit w;
		fenmoss::SeedRandom(seed);
		int const s = w.spark(PT_TESC, 100, 100, 3);
		w.part(s).tmp = tmp;
		w.part(s).temp = 2000.0f;
		w.pressureAt(100, 100) = 30.0f;
		w.update(s);
		int made = 0;
		float temp = 2000.0f;
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
			{
				if ((!rx && !ry) || w.typeAt(100 + 2 * rx, 100 + 2 * ry) != PT_LIGH)
					continue;
				Particle const& b = w.partAt(100 + 2 * rx, 100 + 2 * ry);
				made++;
				// Every bolt takes a fifth of the coil's heat and then 40 more: 2000 falls to 1560
				// after one bolt and to 1208 after two. The step is the same for each bolt, so the
				// order of counting does not matter.
				temp = temp - 0.2f * temp - 2.0f * tmp;
				EXPECT_EQ(b.tmp2, 1);
				EXPECT_GE(b.life, tmp / 7);
				// Integer division gives 20 / 7 = 2 and 20 / 15 = 1, so the life lies from 2 to 4.
				EXPECT_LT(b.life, tmp / 7 + tmp / 15 + 2);
				EXPECT_FLOAT_EQ(b.temp, float(b.life * tmp * 0.4));
				// The factor is 360 divided by pi, so the angle is stored in half degrees. ry is
				// negated because y grows downwards: a bolt straight up, rx 0 and ry -1, is a
				// quarter turn, or about 180.
				EXPECT_EQ(b.tmp, int(std::atan2(double(-ry), double(rx)) * 114.59155902616465));
			}
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), 30.0f - 0.5f * made);
		EXPECT_NEAR(w.part(s).temp, temp, 0.01f);
		bolts += made;
	}
	EXPECT_GT(bolts, 3);
}

TEST(Spark, IronSplitsWaterIntoOxygenAndHydrogen)
{
	Circuit w;
	int const s = w.spark(PT_IRON, 100, 100, 4);
	// Rings the spark with three kinds of water: PT_WATR on the left, PT_SLTW on the right,
	// PT_DSTW above and below.
	for (int rx = -1; rx <= 1; rx++)
		for (int ry = -1; ry <= 1; ry++)
			if (rx || ry)
				w.at(rx < 0 ? PT_WATR : (rx > 0 ? PT_SLTW : PT_DSTW), 100 + rx, 100 + ry);
	int oxygen = 0, hydrogen = 0;
	// Splitting is a matter of chance, so updates repeat until both gases stand there together,
	// with a limit that keeps a broken rule from looping for ever.
	for (int k = 0; k < 2000 && (!oxygen || !hydrogen); k++)
	{
		w.part(s).life = 4; // keeps it from conducting into the water
		w.update(s);
		// Counted anew from the map each time, since hydrogen seen earlier may have burnt away.
		oxygen = hydrogen = 0;
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
			{
				if (!rx && !ry)
					continue;
				int const t = w.typeAt(100 + rx, 100 + ry);
				oxygen += t == PT_O2;
				hydrogen += t == PT_H2;
				// Hydrogen beside a spark may go on to burn.
				EXPECT_TRUE(t == PT_WATR || t == PT_SLTW || t == PT_DSTW || t == PT_O2 || t == PT_H2 || t == PT_FIRE)
					<< t;
			}
	}
	EXPECT_GT(oxygen, 0);
	EXPECT_GT(hydrogen, 0);
}

// PSCN turns an idle switch on by setting life 10 and leaves a running one at 12. NSCN turns 10
// into 9 and also takes a spark out of a switch, while PSCN leaves a sparked switch alone and
// metal does nothing.
TEST(Spark, SwitchesSwitches)
{
	struct Case
	{
		int sender, neighbour, neighbourCtype, life, type, lifeAfter;
	} const cases[] = {
		{PT_PSCN, PT_SWCH, 0, 0, PT_SWCH, 10},  {PT_PSCN, PT_SWCH, 0, 12, PT_SWCH, 12},
		{PT_NSCN, PT_SWCH, 0, 10, PT_SWCH, 9},  {PT_NSCN, PT_SPRK, PT_SWCH, 2, PT_SWCH, 9},
		{PT_PSCN, PT_SPRK, PT_SWCH, 2, PT_SPRK, 2}, {PT_METL, PT_SWCH, 0, 0, PT_SWCH, 0},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.spark(c.sender, 100, 100, 3);
		int const n = w.at(PT_SWCH, 102, 101);
		if (c.neighbour == PT_SPRK)
			w.sim->ChangePartType(n, 102, 101, PT_SPRK);
		// Written after the type change, so the row's ctype and life stand whatever that change
		// sets.
		w.part(n).ctype = c.neighbourCtype;
		w.part(n).life = c.life;
		w.update(s);
		EXPECT_EQ(w.part(n).type, c.type) << c.sender << " " << c.life;
		EXPECT_EQ(w.part(n).life, c.lifeAfter) << c.sender << " " << c.life;
	}
}

// Machines follow the switch pattern: PSCN sets life 10, NSCN turns 10 into 9 but leaves 5. Liquid
// crystal uses tmp instead, going from 0 to 2 or from 3 to 1, and only when it touches the spark:
// at distance 2 it stays 0.
TEST(Spark, SiliconSwitchesMachinesAndLiquidCrystal)
{
	struct Case
	{
		int sender, machine, dx, field, before, after; // field 0: life, 1: tmp
	} const cases[] = {
		{PT_PSCN, PT_PUMP, 2, 0, 0, 10}, {PT_PSCN, PT_GPMP, 1, 0, 3, 10}, {PT_PSCN, PT_HSWC, 2, 0, 0, 10},
		{PT_PSCN, PT_PBCN, 1, 0, 0, 10}, {PT_NSCN, PT_PUMP, 1, 0, 10, 9}, {PT_NSCN, PT_HSWC, 2, 0, 5, 5},
		{PT_METL, PT_PUMP, 1, 0, 0, 0},  {PT_PSCN, PT_LCRY, 1, 1, 0, 2},  {PT_PSCN, PT_LCRY, 2, 1, 0, 0},
		{PT_PSCN, PT_LCRY, 1, 1, 1, 1},  {PT_NSCN, PT_LCRY, 1, 1, 3, 1},  {PT_NSCN, PT_LCRY, 1, 1, 2, 2},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		int const s = w.spark(c.sender, 100, 100, 3);
		int const m = w.at(c.machine, 100 + c.dx, 100);
		(c.field ? w.part(m).tmp : w.part(m).life) = c.before;
		w.update(s);
		EXPECT_EQ(c.field ? w.part(m).tmp : w.part(m).life, c.after) << c.sender << " " << c.machine << " " << c.dx;
	}
	// A spark that is not passing current switches nothing.
	Circuit w;
	int const s = w.spark(PT_PSCN, 100, 100, 4);
	int const pump = w.at(PT_PUMP, 101, 100);
	w.part(pump).life = 0;
	w.update(s);
	EXPECT_EQ(w.part(pump).life, 0);
}

TEST(Spark, TriggersPoweredPipeOnlyInItsThirdLastFrame)
{
	struct Case
	{
		int sender, life;
		uint32_t bit;
	} const cases[] = {
		{PT_PSCN, 3, 0x80000000u}, {PT_NSCN, 3, 0x40000000u}, {PT_INST, 3, 0x20000000u},
		{PT_PSCN, 2, 0}, {PT_PSCN, 4, 0}, {PT_METL, 3, 0},
	};
	for (Case const& c : cases)
	{
		Circuit w;
		Simulation::ppipTriggered = false;
		int const s = w.spark(c.sender, 100, 100, c.life);
		int const a = w.at(PT_PPIP, 101, 100);
		int const b = w.at(PT_PPIP, 102, 100);
		w.update(s);
		// Compared as unsigned because 0x80000000 is the sign bit of the int in tmp.
		EXPECT_EQ(uint32_t(w.part(a).tmp), c.bit) << c.sender << " " << c.life;
		// The second pipe, one cell further on, must get the same trigger bit.
		EXPECT_EQ(uint32_t(w.part(b).tmp), c.bit);
		EXPECT_EQ(Simulation::ppipTriggered.load(), c.bit != 0);
	}
}

TEST(Spark, SparksAWholeInstantBodyFromSilicon)
{
	Circuit w;
	int const s = w.spark(PT_PSCN, 100, 100, 3);
	// Forty cells, far beyond the two-cell reach of ordinary conduction, so a single update has to
	// follow the connected body to its end.
	for (int x = 101; x <= 140; x++)
		w.at(PT_INST, x, 100);
	w.update(s);
	for (int x = 101; x <= 140; x++)
	{
		ASSERT_EQ(w.typeAt(x, 100), PT_SPRK) << x;
		EXPECT_EQ(w.partAt(x, 100).ctype, PT_INST);
	}

	// The same contact from other senders leaves the body unsparked; here only PSCN sets it off.
	for (int sender : {PT_METL, PT_NSCN, PT_INST})
	{
		Circuit v;
		int const m = v.spark(sender, 100, 100, 3);
		int const inst = v.at(PT_INST, 101, 100);
		v.update(m);
		EXPECT_EQ(v.part(inst).type, PT_INST) << sender;
	}
}

TEST(Spark, RunsAlongAWireFrameByFrame)
{
	Circuit w;
	for (int x = 100; x <= 130; x++)
		w.at(PT_METL, x, 100);
	// Every cell must be metal at the end, this one included, so the new spark has to keep the
	// metal already here as its conductor.
	ASSERT_GE(w.sim->CreatePart(-1, 100, 100, PT_SPRK), 0);
	int furthest = 100;
	// Unlike the single updates above, this runs whole frames. The spark has 30 cells to cover in
	// 30 frames, so it must average at least one cell a frame.
	for (int frame = 0; frame < 30; frame++)
	{
		w.step();
		for (int x = 100; x <= 130; x++)
			if (w.typeAt(x, 100) == PT_SPRK && x > furthest)
				furthest = x;
	}
	EXPECT_EQ(furthest, 130);
	// The spark has passed and every conductor is metal again, resting or idle.
	w.step(10);
	for (int x = 100; x <= 130; x++)
	{
		EXPECT_EQ(w.typeAt(x, 100), PT_METL) << x;
		EXPECT_EQ(w.partAt(x, 100).life, 0);
	}
}

TEST(Spark, GraphicsIsAnAddedGlowTheRendererMayKeep)
{
	Circuit w;
	int const s = w.spark(PT_METL, 100, 100, 3);
	Look const l = LookOf(w, s);
	// The whole mode is compared, so both flags must be set and no other.
	EXPECT_EQ(l.pixelMode, PMODE_FLAT | FIRE_ADD);
	EXPECT_EQ(l.fireA, 80);
	EXPECT_EQ(l.fireR, 170);
	EXPECT_EQ(l.fireG, 200);
	EXPECT_EQ(l.fireB, 220);
	EXPECT_EQ(l.r, 0xFF);
	EXPECT_EQ(l.g, 0xFF);
	EXPECT_EQ(l.b, 0x80);
	EXPECT_EQ(l.cacheable, 1);
}
}
