/*
 * Tests how clones and converters take an element from the pixels around them into ctype, with
 * extra data in tmp, and then create copies of it or turn their neighbours into it. Each test
 * places the particle under test at (X, Y), updates it alone and reads its fields or the 3 x 3
 * block; only the ageing of a broken clone goes through whole frames. Learning needs an empty or
 * unusable ctype, so tests that are about copying set ctype by hand first.
 */
#include "simulation/special/SpecialWorld.h"

namespace
{
constexpr int X = 100, Y = 100;

// Copies of element t that appeared in the 3 x 3 block around (X, Y).
int CopiesAround(SpecialWorld& w, int t)
{
	int n = 0;
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			n += w.typeAt(X + dx, Y + dy) == t;
	return n;
}

// Removes everything of element t around (X, Y).
void Sweep(SpecialWorld& w, int t)
{
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			if (w.typeAt(X + dx, Y + dy) == t)
				w.sim->KillPart(ID(w.map(X + dx, Y + dy)));
}
}

TEST(Clones, LearnTheFirstElementThatIsNoCloneOrStickman)
{
	struct Case
	{
		// A learned value of 0 means that ctype stays empty. What is refused depends on the
		// learner: PT_CLNE accepts PT_CONV, but PT_CONV does not accept another PT_CONV. PT_FIGH
		// is learned, unlike PT_STKM and PT_STKM2.
		int clone, neighbour, learned;
	} const cases[] = {
		{PT_CLNE, PT_WATR, PT_WATR}, {PT_CLNE, PT_DUST, PT_DUST}, {PT_CLNE, PT_CONV, PT_CONV},
		{PT_CLNE, PT_CLNE, 0},       {PT_CLNE, PT_BCLN, 0},       {PT_CLNE, PT_PCLN, 0},
		{PT_CLNE, PT_PBCN, 0},       {PT_CLNE, PT_STKM, 0},       {PT_CLNE, PT_STKM2, 0},
		{PT_CONV, PT_STKM, 0},       {PT_CLNE, PT_FIGH, PT_FIGH}, {PT_BCLN, PT_OIL, PT_OIL},
		{PT_BCLN, PT_CLNE, 0},       {PT_CONV, PT_SAND, PT_SAND}, {PT_CONV, PT_CONV, 0},
		{PT_CONV, PT_PCLN, 0},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const k = w.at(c.clone, X, Y);
		int const n = w.at(c.neighbour, X + 1, Y + 1);
		// A stickman walks off the spawn point made with it.
		w.sim->partMap[Y + 1][X + 1] = PMAP(n, c.neighbour);
		w.update(k);
		EXPECT_EQ(w.part(k).ctype, c.learned) << c.clone << " beside " << c.neighbour;
		// A learner creates nothing in the frame it learns.
		EXPECT_EQ(w.count(c.neighbour), c.neighbour == c.clone ? 2 : 1);
	}
}

TEST(Clones, LaterPixelsOfTheScanWinAndEnergyParticlesAreSeenFirst)
{
	SpecialWorld w;
	int const k = w.at(PT_CLNE, X, Y);
	// The scan runs down each column before moving right, and a later find replaces an earlier
	// one. In a scan row by row, the dust in the last row would win instead.
	w.at(PT_WATR, X + 1, Y - 1); // last column, first row
	w.at(PT_DUST, X - 1, Y + 1); // first column: overwritten
	w.update(k);
	EXPECT_EQ(w.part(k).ctype, PT_WATR);

	// A photon on the clone's own pixel is seen in place of the clone.
	SpecialWorld e;
	int const c = e.at(PT_CLNE, X, Y);
	e.energyAt(PT_PHOT, X, Y);
	e.update(c);
	EXPECT_EQ(e.part(c).ctype, PT_PHOT);
}

TEST(Clones, LearnedLavaAndLifeBringTheirCtypeAlong)
{
	for (int t : {PT_LAVA, PT_LIFE})
	{
		SpecialWorld w;
		int const k = w.at(PT_CLNE, X, Y);
		int const src = w.at(t, X, Y + 1);
		// The clone's own ctype holds the element, so the neighbour's ctype, a material for lava
		// or a rule for life, has to go into the clone's tmp.
		w.part(src).ctype = t == PT_LAVA ? PT_STNE : 7;
		w.update(k);
		EXPECT_EQ(w.part(k).ctype, t);
		EXPECT_EQ(w.part(k).tmp, t == PT_LAVA ? PT_STNE : 7);
	}
}

TEST(Clones, CopyTheirElementIntoTheBlock)
{
	for (int clone : {PT_CLNE, PT_BCLN})
	{
		SpecialWorld w;
		int const k = w.at(clone, X, Y);
		w.part(k).ctype = PT_WATR;
		// Forty updates are five for each of the eight free pixels. The ninth pixel of the block
		// is the clone's own and must not be overwritten.
		for (int n = 0; n < 40; n++)
			w.update(k);
		// The block fills up; nothing lands outside it.
		EXPECT_EQ(CopiesAround(w, PT_WATR), 8) << clone;
		EXPECT_EQ(w.count(PT_WATR), 8) << clone;
	}
}

TEST(Clones, MakeLightningOnlyAboutOnceEveryThirtyFrames)
{
	SpecialWorld w;
	int const k = w.at(PT_CLNE, X, Y);
	w.part(k).ctype = PT_LIGH;
	int bolts = 0;
	for (int n = 0; n < 3000; n++)
	{
		w.update(k);
		bolts += CopiesAround(w, PT_LIGH);
		// Bolts are removed after every frame, so none is counted twice and the block is free
		// again for the next. At 1 in 30, 3000 frames give about 100, well inside the bounds.
		Sweep(w, PT_LIGH);
	}
	EXPECT_GT(bolts, 60);
	EXPECT_LT(bolts, 140);
}

TEST(Clones, LavaCopiesRememberTheMaterialTheyAreMoltenFrom)
{
	struct Case
	{
		int material, lavaCtype;
	} const cases[] = {
		{PT_STNE, PT_STNE}, // stone melts into lava
		{PT_WATR, 0},       // water does not: the copy is plain lava
		{0, 0},
		{300, 0},           // out of the element range
		{-4, 0},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const k = w.at(PT_CLNE, X, Y);
		w.part(k).ctype = PT_LAVA;
		w.part(k).tmp = c.material;
		// Stopping at the first copy makes the count of exactly 1 meaningful: an update that
		// created two at once would fail.
		for (int n = 0; n < 20 && !CopiesAround(w, PT_LAVA); n++)
			w.update(k);
		ASSERT_EQ(CopiesAround(w, PT_LAVA), 1);
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
				if (w.typeAt(X + dx, Y + dy) == PT_LAVA)
				{
					EXPECT_EQ(w.partAt(X + dx, Y + dy).ctype, c.lavaCtype) << c.material;
				}
	}
}

TEST(Clones, LifeIsCopiedWithItsRuleAndAnUnknownRuleIsLearnedAgain)
{
	SpecialWorld w;
	int const k = w.at(PT_CLNE, X, Y);
	w.part(k).ctype = PT_LIFE;
	// Copying reverses the learning step: the rule kept in the clone's tmp becomes the ctype of
	// the new particle.
	w.part(k).tmp = 5;
	for (int n = 0; n < 20 && !CopiesAround(w, PT_LIFE); n++)
		w.update(k);
	ASSERT_EQ(w.count(PT_LIFE), 1);
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			if (w.typeAt(X + dx, Y + dy) == PT_LIFE)
			{
				EXPECT_EQ(w.partAt(X + dx, Y + dy).ctype, 5);
			}

	for (int rule : {24, 1000, -1})
	{
		SpecialWorld u;
		int const c = u.at(PT_CLNE, X, Y);
		u.part(c).ctype = PT_LIFE;
		u.part(c).tmp = rule;
		for (int n = 0; n < 20; n++)
			u.update(c);
		EXPECT_EQ(u.count(PT_LIFE), 0) << rule;
		// The sand is added only after the idle frames. Placed earlier, it would be learned at
		// once, and the count of 0 would say nothing about the unusable rule.
		u.at(PT_SAND, X - 1, Y);
		u.update(c);
		EXPECT_EQ(u.part(c).ctype, PT_SAND) << rule;
	}
}

TEST(Clones, BreakableCloneBreaksUnderPressureAndDriftsWithTheWind)
{
	struct Case
	{
		// Only pressure above 4 breaks the clone: 4.0 is not enough, and suction does nothing even
		// at -10.
		float pressure;
		bool breaks;
	} const cases[] = {{5.0f, true}, {4.01f, true}, {4.0f, false}, {-10.0f, false}};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const k = w.at(PT_BCLN, X, Y);
		w.pressureAt(X, Y) = c.pressure;
		CellAt(w.sim->airVelocityX, X, Y) = 2.0f;
		CellAt(w.sim->airVelocityY, X, Y) = -1.0f;
		w.update(k);
		Particle const& p = w.part(k);
		if (c.breaks)
		{
			EXPECT_GE(p.life, 80);
			EXPECT_LE(p.life, 119);
			// A broken clone picks up a tenth of the wind: 2.0 becomes 0.2 and -1.0 becomes -0.1.
			// An unbroken one stays still in the same wind.
			EXPECT_FLOAT_EQ(p.vx, 0.2f);
			EXPECT_FLOAT_EQ(p.vy, -0.1f);
		}
		else
		{
			EXPECT_EQ(p.life, 0) << c.pressure;
			EXPECT_EQ(p.vx, 0.0f);
		}
	}
}

TEST(Clones, BrokenCloneDiesWhenItsLifeRunsOut)
{
	SpecialWorld w;
	int const k = w.at(PT_BCLN, X, Y);
	w.pressureAt(X, Y) = 6.0f;
	w.update(k);
	// The life given at breaking varies, so it is read back. It drops by one a frame: from 80, the
	// clone is still there after 79 frames and gone after the 80th.
	int const life = w.part(k).life;
	ASSERT_GE(life, 80);
	w.step(life - 1);
	EXPECT_EQ(w.part(k).type, PT_BCLN);
	w.step(1);
	EXPECT_EQ(w.part(k).type, 0);
}

TEST(Converter, TurnsWhatTouchesItIntoItsElementWithFreshValues)
{
	SpecialWorld w;
	int const conv = w.at(PT_CONV, X, Y);
	w.part(conv).ctype = PT_WATR;
	int const dust = w.at(PT_DUST, X - 1, Y);
	// The odd temperature and tmp mark the old dust; both must be back at fresh values after the
	// conversion.
	w.part(dust).temp = 600.0f;
	w.part(dust).tmp = 9;
	int const diamond = w.at(PT_DMND, X + 1, Y);
	int const other = w.at(PT_CONV, X, Y + 1);
	int const water = w.at(PT_WATR, X, Y - 1);
	w.part(water).temp = 350.0f;
	int const photon = w.energyAt(PT_PHOT, X + 1, Y + 1);
	// Two pixels away and so just outside the block, this sand shows how far the converter
	// reaches.
	int const far = w.at(PT_SAND, X + 2, Y);
	w.update(conv);

	EXPECT_EQ(w.part(dust).type, PT_WATR);
	EXPECT_FLOAT_EQ(w.part(dust).temp, w.sim->elements[PT_WATR].Temperature);
	EXPECT_EQ(w.part(dust).tmp, 0);
	EXPECT_EQ(w.typeAt(X - 1, Y), PT_WATR);
	EXPECT_EQ(w.part(photon).type, PT_WATR);
	EXPECT_EQ(w.part(diamond).type, PT_DMND);
	EXPECT_EQ(w.part(other).type, PT_CONV);
	EXPECT_EQ(w.part(conv).type, PT_CONV);
	// Already of its element: left alone, not re-created.
	EXPECT_FLOAT_EQ(w.part(water).temp, 350.0f);
	EXPECT_EQ(w.part(far).type, PT_SAND);
	// Converted particles keep their index while their type changes, the photon's from energy to
	// liquid, so the position maps have to be brought in line with them.
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(Converter, ConverterOfConvertersDoesNothingAndLifeKeepsItsRule)
{
	SpecialWorld w;
	int const conv = w.at(PT_CONV, X, Y);
	w.part(conv).ctype = PT_CONV;
	int const dust = w.at(PT_DUST, X - 1, Y);
	w.update(conv);
	EXPECT_EQ(w.part(dust).type, PT_DUST);
	// The converter also does not learn the dust in place of the useless PT_CONV, so it stays
	// idle.
	EXPECT_EQ(w.part(conv).ctype, PT_CONV);

	SpecialWorld l;
	int const c = l.at(PT_CONV, X, Y);
	l.part(c).ctype = PT_LIFE;
	l.part(c).tmp = 3;
	int const sand = l.at(PT_SAND, X, Y + 1);
	l.update(c);
	EXPECT_EQ(l.part(sand).type, PT_LIFE);
	// As with clones, the rule travels from the converter's tmp to the ctype of the new life
	// particle.
	EXPECT_EQ(l.part(sand).ctype, 3);
}
