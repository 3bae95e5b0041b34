/*
 * Puts single clones at (300, 200), runs their element update by hand and checks what they learn,
 * how they switch, what they copy, how the breakable kind breaks and how both are coloured. The
 * clone's own fields carry the state between steps: life is the switch (10 is on, lower values
 * count down to off), ctype the learnt element and tmp a detail of it, such as a rule or a molten
 * metal. Cases set these fields directly and start from a fresh Lab, so no particles leak from one
 * case into the next.
 */
#include <utility>
#include <vector>

#include "Lab.h"

namespace
{
// A clone at (300, 200) with the given state and learnt element.
int Clone(Lab& w, int t, int life, int ctype = 0, int tmp = 0)
{
	int const i = w.at(t, 300, 200);
	w.part(i).life = life;
	w.part(i).ctype = ctype;
	w.part(i).tmp = tmp;
	return i;
}

// Removes every particle of element t (the copies of the last update).
int Sweep(Lab& w, int t)
{
	int n = 0;
	// A killed slot is not visited again, so the result is the number of particles removed; the
	// lightning test uses it as its count.
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == t)
		{
			w.sim->KillPart(i);
			n++;
		}
	return n;
}
}

// The last qualifying pixel of the 3 x 3 block (column by column) is learnt; clones,
// switches and sparks never are.
TEST(Clones, LearnFromTheBlockAroundThem)
{
	struct Case
	{
		const char* what;
		std::vector<std::pair<int, int>> offsets;
		std::vector<int> elements;
		int learnt;
	} const cases[] = {
		{"sand", {{1, 0}}, {PT_SAND}, PT_SAND},
		{"never a switch", {{1, 0}, {-1, 0}}, {PT_SAND, PT_PSCN}, PT_SAND},
		{"nothing but switches", {{-1, 0}, {0, 1}}, {PT_PSCN, PT_NSCN}, 0},
		{"later columns win", {{1, 1}, {0, -1}}, {PT_SAND, PT_WATR}, PT_SAND},
		{"later rows win", {{0, -1}, {0, 1}}, {PT_SAND, PT_WATR}, PT_WATR},
		{"two pixels away is too far", {{2, 0}}, {PT_SAND}, 0},
		{"other clones", {{1, 0}, {-1, 1}}, {PT_CLNE, PT_BCLN}, 0},
		{"energy", {{-1, -1}}, {PT_PHOT}, PT_PHOT},
	};
	for (int t : {PT_PCLN, PT_PBCN})
		for (Case const& c : cases)
		{
			Lab w;
			int const i = Clone(w, t, 0);
			// offsets and elements are parallel lists and must have equal length. In "later
			// columns win" the sand at column +1 beats the water at column 0, although the water
			// is placed last: scan order decides, not age.
			for (size_t k = 0; k < c.offsets.size(); k++)
				w.at(c.elements[k], 300 + c.offsets[k].first, 200 + c.offsets[k].second);
			w.update(i);
			EXPECT_EQ(w.part(i).ctype, c.learnt) << t << ": " << c.what;
		}
}

TEST(Clones, LearnWhatLavaWasAndTheGameOfLifeRule)
{
	Lab w;
	int const i = Clone(w, PT_PCLN, 0);
	int const lava = w.at(PT_LAVA, 301, 200);
	// For lava, ctype names the element it melted from, and the clone has to keep that in tmp
	// because its own ctype already holds PT_LAVA.
	w.part(lava).ctype = PT_METL;
	w.update(i);
	EXPECT_EQ(w.part(i).ctype, PT_LAVA);
	EXPECT_EQ(w.part(i).tmp, PT_METL);

	// A learnt element is kept, unless it is a Game-of-Life cell with a rule that does not exist.
	struct Case
	{
		int ctype, tmp, learnt;
	} const cases[] = {
		{PT_WATR, 0, PT_WATR}, {PT_LIFE, 5, PT_LIFE}, {PT_LIFE, 30, PT_SAND}, {PT_LIFE, -1, PT_SAND},
		{200, 0, PT_SAND}, // a switched-off id
		{-4, 0, PT_SAND},
	};
	for (Case const& c : cases)
	{
		Lab v;
		int const j = Clone(v, PT_PCLN, 0, c.ctype, c.tmp);
		// Sand is within reach in each case, so a result other than sand proves that the old
		// element was kept.
		v.at(PT_SAND, 299, 200);
		v.update(j);
		EXPECT_EQ(v.part(j).ctype, c.learnt) << c.ctype << " " << c.tmp;
	}
}

TEST(Clones, PoweredCloneSwitchesOnSparksAndNeighbours)
{
	struct Case
	{
		const char* what;
		int life;
		int neighbour, neighbourCtype, neighbourLife;
		int expect;
	} const cases[] = {
		{"PSCN switches on", 0, PT_SPRK, PT_PSCN, 3, 10},
		{"NSCN switches off", 10, PT_SPRK, PT_NSCN, 1, 9},
		{"a resting spark does nothing", 0, PT_SPRK, PT_PSCN, 4, 0},
		{"an on neighbour pulls it on", 0, PT_PCLN, 0, 10, 10},
		{"a neighbour switching off pulls it off", 10, PT_PCLN, 0, 4, 9},
		{"switching off counts down", 6, 0, 0, 0, 5},
		{"on holds", 10, 0, 0, 0, 10},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Clone(w, PT_PCLN, c.life);
		// A neighbour of 0 places nothing and leaves the clone to its own countdown. The others
		// stand two pixels away, farther than the learning block reaches.
		if (c.neighbour == PT_SPRK)
			w.spark(c.neighbourCtype, 302, 202, c.neighbourLife);
		else if (c.neighbour)
			w.part(w.at(c.neighbour, 298, 201)).life = c.neighbourLife;
		w.update(i);
		// Switching off shows as 9, not 10, because the count already runs in the update that
		// starts it.
		EXPECT_EQ(w.part(i).life, c.expect) << c.what;
	}
}

// PBCN is switched by the spark rules, not by its own update; while on it pushes its state
// on to its neighbours.
TEST(Clones, BreakableCloneSpreadsItsState)
{
	struct Case
	{
		const char* what;
		int life, neighbourLife;
		int expectOwn, expectNeighbour;
	} const cases[] = {
		{"on switches an idle neighbour on", 10, 0, 10, 10},
		{"a neighbour switching off pulls it off", 10, 5, 9, 5},
		{"off spreads nothing", 0, 10, 0, 10},
		{"switching off spreads nothing", 5, 0, 4, 0},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Clone(w, PT_PBCN, c.life);
		int const j = w.at(PT_PBCN, 302, 200);
		w.part(j).life = c.neighbourLife;
		// Only i is updated, so a change in j's life must have been written by i.
		w.update(i);
		EXPECT_EQ(w.part(i).life, c.expectOwn) << c.what;
		EXPECT_EQ(w.part(j).life, c.expectNeighbour) << c.what;
	}

	Lab w;
	int const i = Clone(w, PT_PBCN, 0);
	// The same kind of spark, PSCN with life 3, takes a PCLN from 0 to 10 in the test above.
	w.spark(PT_PSCN, 301, 200, 3);
	w.update(i);
	EXPECT_EQ(w.part(i).life, 0);
}

// A clone that is on makes a copy at a random neighbouring pixel, about eight frames in nine
// (its own pixel is one of the nine choices); one that is off or unlearnt makes none.
TEST(Clones, CopyOnlyWhileOn)
{
	struct Case
	{
		int element, life, ctype;
		bool copies;
	} const cases[] = {
		{PT_PCLN, 10, PT_WATR, true}, {PT_PBCN, 10, PT_WATR, true}, {PT_PCLN, 9, PT_WATR, false},
		{PT_PCLN, 0, PT_WATR, false}, {PT_PBCN, 0, PT_WATR, false}, {PT_PCLN, 10, 0, false},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Clone(w, c.element, c.life, c.ctype);
		int made = 0;
		for (int k = 0; k < 90; k++)
		{
			// Life is restored before each update, since a clone at 9 would otherwise count down
			// and no longer test the same state.
			w.part(i).life = c.life;
			w.update(i);
			// The search reaches two pixels so that a copy placed too far out is found and fails
			// the check below.
			for (auto [dx, dy] : w.offsetsOf(PT_WATR, 300, 200, 2))
			{
				EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1);
				made++;
			}
			// Clearing the copies keeps the pixels free and stops an old copy from being counted
			// again.
			Sweep(w, PT_WATR);
		}
		if (c.copies)
		{
			// The expected number is 90 * 8 / 9 = 80; the lower bound leaves room for chance, and
			// the upper one allows one copy per update.
			EXPECT_GT(made, 65) << c.element;
			EXPECT_LE(made, 90) << c.element;
		}
		else
			EXPECT_EQ(made, 0) << c.element << " " << c.life;
	}

	// Nothing is made on occupied pixels.
	Lab w;
	int const i = Clone(w, PT_PCLN, 10, PT_WATR);
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			if (dx || dy)
				w.at(PT_DMND, 300 + dx, 200 + dy);
	for (int k = 0; k < 20; k++)
		w.update(i);
	EXPECT_EQ(w.count(PT_WATR), 0);
}

TEST(Clones, CopyPhotonsOutwardAtSpeedThree)
{
	Lab w;
	w.at(PT_DMND, 100, 100); // takes slot 0, so some photons come before the clone
	int const i = Clone(w, PT_PCLN, 10, PT_PHOT);
	for (int k = 0; k < 3; k++)
		w.at(PT_DMND, 100 + k, 101);
	// Freeing one slot below the clone and one above it gives the photons indices on both sides of
	// i.
	w.sim->KillPart(0);
	w.sim->KillPart(2);
	w.update(i);
	int photons = 0;
	for (int n = 0; n <= w.sim->lastActiveIndex; n++)
	{
		Particle const& p = w.part(n);
		if (p.type != PT_PHOT)
			continue;
		photons++;
		float const dx = p.x - 300.0f, dy = p.y - 200.0f;
		// Speed three holds per axis: a photon at (301, 199) gets (3, -3), so diagonal ones are
		// faster overall.
		EXPECT_FLOAT_EQ(p.vx, 3.0f * dx);
		EXPECT_FLOAT_EQ(p.vy, 3.0f * dy);
		EXPECT_EQ((p.flags & FLAG_SKIPMOVE) != 0, n > i) << n;
	}
	// Photons fill all eight neighbours in one update, without the random choice of a single
	// pixel.
	EXPECT_EQ(photons, 8);
}

TEST(Clones, CopyGameOfLifeCellsWithTheirRule)
{
	Lab w;
	int const i = Clone(w, PT_PCLN, 10, PT_LIFE, 3);
	w.update(i);
	EXPECT_EQ(w.count(PT_LIFE), 8);
	// The rule moves from the clone's tmp to the cell's ctype.
	for (auto [dx, dy] : w.offsetsOf(PT_LIFE, 300, 200, 1))
		EXPECT_EQ(w.partAt(300 + dx, 200 + dy).ctype, 3);
	EXPECT_EQ(w.part(i).type, PT_PCLN);
}

TEST(Clones, CopyLightningOneFrameInThirty)
{
	Lab w;
	int const i = Clone(w, PT_PCLN, 10, PT_LIGH);
	int bolts = 0;
	for (int k = 0; k < 900; k++)
	{
		w.update(i);
		bolts += Sweep(w, PT_LIGH);
	}
	// About 900 / 30 * 8 / 9.
	EXPECT_GT(bolts, 12);
	EXPECT_LT(bolts, 45);
}

TEST(Clones, CopiedLavaRemembersWhatItMelted)
{
	struct Case
	{
		// The metal is carried over; wood, no element at all and the id 300 each leave the copy's
		// ctype at 0.
		int tmp, expectCtype;
	} const cases[] = {{PT_METL, PT_METL}, {PT_WOOD, 0}, {0, 0}, {300, 0}};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Clone(w, PT_PCLN, 10, PT_LAVA, c.tmp);
		int made = 0;
		// An update may pick the clone's own pixel and make nothing, hence several tries.
		for (int k = 0; k < 20 && !made; k++)
		{
			w.update(i);
			for (auto [dx, dy] : w.offsetsOf(PT_LAVA, 300, 200, 1))
			{
				EXPECT_EQ(w.partAt(300 + dx, 200 + dy).ctype, c.expectCtype) << c.tmp;
				made++;
			}
		}
		EXPECT_GT(made, 0);
	}
}

// Above 4.0 of pressure a breakable clone starts a count of 80 to 119 frames, drifts with the
// air and then disappears, on or off.
TEST(Clones, BreakableCloneBreaksUnderPressure)
{
	for (int life : {0, 10})
		for (int seed = 1; seed <= 5; seed++)
		{
			Lab w;
			fenmoss::SeedRandom(seed);
			int const i = Clone(w, PT_PBCN, life);
			w.pressureAt(300, 200) = 5.0f;
			CellAt(w.sim->airVelocityX, 300, 200) = 2.0f;
			int updates = 0;
			// The limit of 200 ends the loop even if the clone never breaks.
			while (w.part(i).type == PT_PBCN && updates < 200)
			{
				int const r = w.update(i);
				updates++;
				EXPECT_EQ(r, w.part(i).type ? 0 : 1);
				if (updates == 1)
				{
					// The first update both draws the count and takes one off: 80 becomes 79, and
					// the clone is gone in update 80.
					EXPECT_GE(w.part(i).tmp2, 79);
					EXPECT_LE(w.part(i).tmp2, 118);
					// One update gives the clone a tenth of the air's velocity, 2.0 * 0.1.
					EXPECT_FLOAT_EQ(w.part(i).vx, 0.2f);
				}
			}
			EXPECT_GE(updates, 80) << life << " " << seed;
			EXPECT_LE(updates, 119) << life << " " << seed;
		}

	struct Case
	{
		float pressure;
		int tmp2;
		bool gone;
	} const cases[] = {{4.0f, 0, false}, {-10.0f, 0, false}, {0.0f, 1, true}, {0.0f, -7, true}, {0.0f, 2, false}};
	// Exactly 4.0 does not start a count, nor does strong suction. A running count goes on without
	// pressure: 1 ends now, 2 has a frame left, and a negative one ends at once.
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Clone(w, PT_PBCN, 0);
		w.part(i).tmp2 = c.tmp2;
		w.pressureAt(300, 200) = c.pressure;
		EXPECT_EQ(w.update(i), c.gone ? 1 : 0) << c.pressure << " " << c.tmp2;
		EXPECT_EQ(w.part(i).type, c.gone ? 0 : PT_PBCN);
	}
}

TEST(Clones, Graphics)
{
	struct Case
	{
		int element, life, dr, dg;
	} const cases[] = {
		{PT_PCLN, 0, 0, 0},   {PT_PCLN, 5, 50, 50},  {PT_PCLN, 40, 100, 100}, {PT_PBCN, 5, 50, 25},
		{PT_PBCN, 10, 100, 50}, {PT_PBCN, 3, 30, 15}, {PT_PCLN, -9, 0, 0},
	};
	// Each unit of life adds 10 to red, held between 0 and 100, so 40 gives 100 and -9 gives 0.
	// PCLN adds the same to green, PBCN half: life 5 gives 50 and 25.
	for (Case const& c : cases)
	{
		Lab w;
		int const i = Clone(w, c.element, c.life);
		Look const l = LookOf(w.sim.get(), w.part(i));
		uint32_t const colour = w.sim->elements[c.element].Colour;
		EXPECT_EQ(l.r, int(colour >> 16) + c.dr) << c.element << " " << c.life;
		EXPECT_EQ(l.g, int((colour >> 8) & 0xFF) + c.dg) << c.element << " " << c.life;
		EXPECT_EQ(l.b, int(colour & 0xFF));
		// The colour depends on the particle's life, so an answer kept per element would be wrong
		// for clones in another state.
		EXPECT_EQ(l.cacheable, 0);
	}
}
