#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "Lab.h"

namespace
{
// A bolt particle with the given fields, as a tip, body or contact would have them.
int Bolt(Lab& w, int x, int y, int life, int tmp, int tmp2, float temp = 4500.0f)
{
	int const i = w.at(PT_LIGH, x, y);
	w.part(i).life = life;
	w.part(i).tmp = tmp;
	w.part(i).tmp2 = tmp2;
	w.part(i).temp = temp;
	return i;
}

// Indices of the live LIGH particles other than i whose tmp2 is a tip's (1 or 2).
std::vector<int> Tips(Lab& w, int i)
{
	std::vector<int> out;
	for (int k = 0; k <= w.sim->lastActiveIndex; k++)
		if (k != i && w.part(k).type == PT_LIGH && (w.part(k).tmp2 == 1 || w.part(k).tmp2 == 2))
			out.push_back(k);
	return out;
}
}

// How many updates a bolt particle lives through, by its state; none of them draws.
TEST(Lightning, StatesEndAfterTheirNumberOfUpdates)
{
	struct Case
	{
		int tmp2, life, updates;
	} const cases[] = {
		{0, 30, 2},  // body: 0 -> -1 -> removed
		{-1, 30, 1}, // marked for removal
		{3, 30, 3},  // contact: 3 -> 0 -> -1 -> removed
		{1, 1, 2},   // a tip too weak to grow: -1 at once
		{2, 0, 2},
		{4, 1, 2},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Bolt(w, 300, 200, c.life, 90, c.tmp2);
		for (int k = 1; k <= c.updates; k++)
		{
			ASSERT_EQ(w.part(i).type, PT_LIGH) << "tmp2 " << c.tmp2 << " gone before update " << k;
			EXPECT_EQ(w.update(i), 1);
			EXPECT_EQ(w.count(PT_LIGH), w.part(i).type == PT_LIGH ? 1 : 0) << "tmp2 " << c.tmp2 << " drew";
		}
		EXPECT_EQ(w.part(i).type, 0) << "tmp2 " << c.tmp2;
		EXPECT_TRUE(MapsMatchParticles(*w.sim));
	}
}

// What one update of a body particle (which does not grow) does to a neighbour. With life 30
// and 4500 K the damage value is 2925; its heat shares are two thirds (1950) and a tenth (292).
TEST(Lightning, HeatsSparksAndDamagesNeighbours)
{
	struct Case
	{
		const char* what;
		int element;
		int life;          // set on the neighbour after creation (-1: leave)
		int expectType;
		float heat;        // expected rise of temperature
		int expectLife;    // -1: not checked
	} const cases[] = {
		{"metal is sparked and heated", PT_METL, -1, PT_SPRK, 1950.0f + 292.0f, 4},
		{"wood is heated twice", PT_WOOD, -1, PT_WOOD, 1950.0f + 292.0f, -1},
		{"diamond is heated only by the tenth", PT_DMND, -1, PT_DMND, 292.0f, -1},
		{"insulator without heat conduction stays cold", PT_INSL, -1, PT_INSL, 0.0f, -1},
		{"a sparked conductor is not sparked again", PT_METL, 2, PT_METL, 1950.0f + 292.0f, 2},
		{"strong coal is weakened", PT_COAL, 150, PT_COAL, -1.0f, 99},
		{"broken coal too", PT_BCOL, 101, PT_BCOL, -1.0f, 99},
		{"weak broken coal stays", PT_BCOL, 100, PT_BCOL, -1.0f, 100},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Bolt(w, 300, 200, 30, 90, 0);
		int const j = w.at(c.element, 302, 201);
		if (c.life >= 0)
			w.part(j).life = c.life;
		float const before = w.part(j).temp;
		w.update(i);
		EXPECT_EQ(w.part(j).type, c.expectType) << c.what;
		if (c.heat >= 0.0f)
			EXPECT_NEAR(w.part(j).temp, before + c.heat, 0.01f) << c.what;
		if (c.expectLife >= 0)
			EXPECT_EQ(w.part(j).life, c.expectLife) << c.what;
	}
}

TEST(Lightning, RaisesPressureAndAmbientHeat)
{
	Lab w;
	w.sim->ambientHeatEnable = 1;
	int const i = Bolt(w, 300, 200, 30, 90, 0);
	w.at(PT_WOOD, 301, 200);
	w.at(PT_DMND, 299, 200); // excluded from the pressure share
	float const heat = CellAt(w.sim->airHeat, 300, 200);
	w.update(i);
	EXPECT_FLOAT_EQ(w.pressureAt(300, 200), 7.0f); // 2925 / 400, once
	EXPECT_FLOAT_EQ(CellAt(w.sim->airHeat, 300, 200), heat + 58.0f);

	Lab hot;
	hot.sim->ambientHeatEnable = 1;
	CellAt(hot.sim->airHeat, 300, 200) = 9990.0f;
	hot.update(Bolt(hot, 300, 200, 30, 90, 0));
	EXPECT_FLOAT_EQ(CellAt(hot.sim->airHeat, 300, 200), 9999.0f);
}

TEST(Lightning, TurnsPlutoniumIntoNeutronsOneTimeInThree)
{
	int neutrons = 0;
	int const trials = 300;
	for (int k = 0; k < trials; k++)
	{
		Lab w;
		fenmoss::SeedRandom(1000 + k);
		int const i = Bolt(w, 300, 200, 30, 90, 0);
		int const j = w.at(PT_PLUT, 301, 200);
		float const before = w.part(j).temp;
		w.update(i);
		Particle const& p = w.part(j);
		// Heated by every share, whatever it became: 1950 + 2925 + 292.
		EXPECT_NEAR(p.temp, std::fmin(before + 5167.0f, 9999.0f), 0.01f);
		// 2925 / 400 and 2925 / 35 on the bolt's cell.
		EXPECT_FLOAT_EQ(w.pressureAt(300, 200), 90.0f);
		if (p.type == PT_NEUT)
		{
			neutrons++;
			EXPECT_GE(p.life, 480);
			EXPECT_LT(p.life, 960);
			EXPECT_TRUE(p.vx >= -5.0f && p.vx <= 4.0f && p.vy >= -5.0f && p.vy <= 4.0f);
			EXPECT_EQ(TYP(w.energy(301, 200)), PT_NEUT);
		}
		else
			EXPECT_EQ(p.type, PT_PLUT);
	}
	EXPECT_GT(neutrons, trials / 5);
	EXPECT_LT(neutrons, trials / 2);
}

TEST(Lightning, HurtsStickmenUnlessTheyHoldLightning)
{
	for (int holds : {0, 1})
	{
		Lab w;
		int const i = Bolt(w, 300, 200, 30, 90, 0);
		int const s = w.at(PT_STKM, 301, 200);
		ASSERT_GE(s, 0);
		// The stickman has walked off its spawn point.
		ASSERT_EQ(w.typeAt(301, 200), PT_SPAWN);
		w.sim->KillPart(ID(w.map(301, 200)));
		w.sim->partMap[200][301] = PMAP(s, PT_STKM);
		if (holds)
			w.sim->player1.element = PT_LIGH;
		int const life = w.part(s).life;
		w.update(i);
		EXPECT_EQ(w.part(s).life, holds ? life : life - 29) << "holds " << holds;
	}
}

// Only particles with a non-zero life that are not bolts, thunder or radiation are struck.
TEST(Lightning, NearestPartChoosesWhatABoltCanStrike)
{
	struct Case
	{
		int element, life, x, maxDistance;
		bool found;
	} const cases[] = {
		{PT_WOOD, 3, 110, 50, true},
		{PT_METL, 0, 110, 50, false}, // idle conductors are not targets
		{PT_LIGH, 5, 110, 50, false},
		{PT_THDR, 5, 110, 50, false},
		{PT_NEUT, 5, 110, 50, false},
		{PT_PHOT, 5, 110, 50, false},
		{PT_WOOD, 3, 110, 10, false}, // the reach is a strict bound
		{PT_WOOD, 3, 109, 10, true},
		{PT_WOOD, 3, 400, -1, true},  // -1 reaches 722
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Bolt(w, 100, 100, 20, 0, 1);
		int const j = w.at(c.element, c.x, 100);
		w.part(j).life = c.life;
		EXPECT_EQ(Element_LIGH::NearestPart(w.sim.get(), i, c.maxDistance), c.found ? j : -1)
			<< "element " << c.element << " life " << c.life << " at " << c.x;
	}

	// Of two at the same distance the lower slot wins; a nearer one wins over both.
	Lab w;
	int const i = Bolt(w, 100, 100, 20, 0, 1);
	int const a = w.at(PT_WOOD, 105, 100), b = w.at(PT_WOOD, 95, 100);
	w.part(a).life = w.part(b).life = 1;
	EXPECT_EQ(Element_LIGH::NearestPart(w.sim.get(), i, -1), a);
	int const c = w.at(PT_WOOD, 100, 103);
	w.part(c).life = 1;
	EXPECT_EQ(Element_LIGH::NearestPart(w.sim.get(), i, -1), c);
}

TEST(Lightning, StrikesWhatLiesAheadAndMakesAContact)
{
	Lab w;
	int const i = Bolt(w, 100, 100, 20, 0, 1); // heading along +x
	int const target = w.at(PT_WOOD, 110, 100);
	w.part(target).life = 5;
	w.update(i);
	for (int x = 101; x <= 109; x++)
		EXPECT_EQ(w.typeAt(x, 100), PT_LIGH) << x;
	EXPECT_EQ(w.part(target).type, PT_WOOD);
	// The first bolt particle within two pixels of the target, column by column.
	Particle const& contact = w.partAt(108, 100);
	EXPECT_EQ(contact.tmp2, 3);
	EXPECT_EQ(contact.life, 9);
	EXPECT_EQ(contact.tmp, -180);
	EXPECT_FLOAT_EQ(contact.temp, 4500.0f);
	// The strike line's body particles point 90 degrees round and rest.
	EXPECT_EQ(w.partAt(104, 100).tmp2, 0);
	EXPECT_EQ(w.partAt(104, 100).tmp, -90);
	EXPECT_EQ(w.partAt(104, 100).life, 20);
	EXPECT_EQ(w.part(i).tmp2, -1);
}

TEST(Lightning, StrikesBehindItselfOnlyWhenWeak)
{
	struct Case
	{
		int life, targetX;
		bool strikes;
	} const cases[] = {
		{20, 110, false}, // pi off its heading
		{4, 105, true},   // below 5 every direction strikes
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Bolt(w, 100, 100, c.life, 180, 1); // heading along -x
		int const target = w.at(PT_WOOD, c.targetX, 100);
		w.part(target).life = 5;
		w.update(i);
		int right = 0, contacts = 0;
		for (int k = 0; k <= w.sim->lastActiveIndex; k++)
			if (w.part(k).type == PT_LIGH)
			{
				right += w.part(k).x > 100.0f;
				contacts += w.part(k).tmp2 == 3;
			}
		EXPECT_EQ(right > 0, c.strikes) << "life " << c.life;
		EXPECT_EQ(contacts, c.strikes ? 1 : 0) << "life " << c.life;
	}
}

// A growing tip draws a segment in about its own direction and hands on a weaker tip.
TEST(Lightning, GrowsASegmentWithATipAtItsEnd)
{
	for (int seed = 1; seed <= 20; seed++)
	{
		Lab w;
		fenmoss::SeedRandom(seed);
		int const i = Bolt(w, 300, 200, 30, 90, 1); // heading up
		w.update(i);
		EXPECT_EQ(w.part(i).tmp2, -1);
		std::vector<int> const tips = Tips(w, i);
		ASSERT_EQ(tips.size(), 1u) << "seed " << seed;
		Particle const& tip = w.part(tips[0]);
		EXPECT_TRUE(tip.life == 19 || tip.life == 20) << tip.life;
		EXPECT_GE(tip.tmp, 60);
		EXPECT_LT(tip.tmp, 120);
		EXPECT_FLOAT_EQ(tip.temp, 4500.0f);
		float const dx = tip.x - 300.0f, dy = tip.y - 200.0f;
		float const length = std::sqrt(dx * dx + dy * dy);
		EXPECT_GE(length, 44.0f) << "seed " << seed;
		EXPECT_LE(length, 76.0f) << "seed " << seed;
		EXPECT_LT(dy, 0.0f);
		// Every other new particle is a resting body with the bolt's strength and heading.
		for (int k = 0; k <= w.sim->lastActiveIndex; k++)
		{
			Particle const& p = w.part(k);
			if (p.type != PT_LIGH || k == i || k == tips[0])
				continue;
			EXPECT_EQ(p.tmp2, 0);
			EXPECT_EQ(p.life, 30);
			EXPECT_EQ(p.tmp, tip.tmp);
		}
	}
}

// A tip of state 2 forks unless it struck something.
TEST(Lightning, ForksOnlyWithoutAContact)
{
	int forked = 0;
	for (int seed = 1; seed <= 30; seed++)
	{
		Lab free;
		fenmoss::SeedRandom(seed);
		int const i = Bolt(free, 300, 200, 30, 90, 2);
		free.update(i);
		size_t const n = Tips(free, i).size();
		EXPECT_GE(n, 1u);
		EXPECT_LE(n, 2u);
		forked += n == 2;

		Lab struck;
		fenmoss::SeedRandom(seed);
		int const j = Bolt(struck, 300, 200, 30, 90, 2);
		int const target = struck.at(PT_WOOD, 300, 190);
		struck.part(target).life = 5;
		struck.update(j);
		EXPECT_LE(Tips(struck, j).size(), 1u) << "seed " << seed;
	}
	EXPECT_GT(forked, 15);
}

// A bolt from the ordinary creation path runs its course and leaves nothing behind.
TEST(Lightning, WholeBoltDiesOut)
{
	Lab w;
	ASSERT_GE(w.put(PT_LIGH, 306, 300), 0);
	int most = 0;
	for (int frame = 0; frame < 200; frame++)
	{
		w.step();
		most = std::max(most, w.count(PT_LIGH));
	}
	EXPECT_GT(most, 20);
	EXPECT_EQ(w.count(PT_LIGH), 0);
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

// Scripts can put anything in a bolt's fields and bolts reach the world's corners: lines and
// searches stay inside the grids and end quickly.
TEST(Lightning, WildFieldsAndCornersStayInsideTheWorld)
{
	float const nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		int x, y, life, tmp, tmp2;
		float temp;
	} const cases[] = {
		{0, 0, INT_MAX, INT_MIN, 2, 1e30f},
		{611, 383, INT_MAX, INT_MAX, INT_MAX, nan},
		{611, 383, 1 << 29, 45, 1, 4500.0f},
		{0, 383, 1000, 300, INT_MIN, 4500.0f},
		{300, 200, INT_MAX, 90, 4, -1e30f},
		{300, 200, 5, 90, INT_MIN, 4500.0f},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Bolt(w, c.x, c.y, c.life, c.tmp, c.tmp2, c.temp);
		int const target = w.at(PT_WOOD, c.x == 0 ? 3 : 609, c.y == 0 ? 1 : 382);
		w.part(target).life = 5;
		EXPECT_EQ(w.update(i), 1);
		EXPECT_TRUE(MapsMatchParticles(*w.sim));
	}

	// The 5 x 5 look-up beside the last column does not wrap into the next row.
	Lab w;
	w.at(PT_LIGH, 1, 383);
	EXPECT_EQ(Element_LIGH::FindNearby(w.sim.get(), 611, 382, PT_LIGH), -1);
	EXPECT_EQ(Element_LIGH::FindNearby(w.sim.get(), 0, 382, PT_LIGH), ID(w.map(1, 383)));
}

TEST(Lightning, LineCoversBothEndsAndSkipsOccupiedPixels)
{
	Lab w;
	w.at(PT_DMND, 105, 102);
	Element_LIGH::CreateLine(w.sim.get(), 100, 100, 110, 104, 7, 1000.0f, 33, 0);
	// Eleven columns, one particle each except the occupied one.
	EXPECT_EQ(w.count(PT_LIGH), 10);
	for (int x = 100; x <= 110; x++)
	{
		int n = 0;
		for (int y = 95; y <= 110; y++)
			n += w.typeAt(x, y) == PT_LIGH || (x == 105 && y == 102);
		EXPECT_EQ(n, 1) << x;
	}
	EXPECT_EQ(w.typeAt(100, 100), PT_LIGH);
	EXPECT_EQ(w.typeAt(110, 104), PT_LIGH);
	Particle const& p = w.partAt(110, 104);
	EXPECT_EQ(p.life, 7);
	EXPECT_EQ(p.tmp, 33);
	EXPECT_EQ(p.tmp2, 0);
	EXPECT_FLOAT_EQ(p.temp, 1000.0f);

	// A steep line runs along y.
	Lab s;
	Element_LIGH::CreateLine(s.sim.get(), 200, 120, 197, 100, 1, 1.0f, 0, 0);
	EXPECT_EQ(s.count(PT_LIGH), 21);
}

TEST(Lightning, Graphics)
{
	Lab w;
	int const i = Bolt(w, 300, 200, 30, 90, 0);
	Look const l = LookOf(w.sim.get(), w.part(i));
	EXPECT_EQ(l.cacheable, 1);
	EXPECT_EQ(l.pixelMode, PMODE_FLAT | PMODE_GLOW | FIRE_ADD);
	EXPECT_EQ(l.r, 235);
	EXPECT_EQ(l.g, 245);
	EXPECT_EQ(l.b, 255);
	EXPECT_EQ(l.fireA, 120);
	EXPECT_EQ(l.fireR, 235);
	EXPECT_EQ(l.fireG, 245);
	EXPECT_EQ(l.fireB, 255);
}
