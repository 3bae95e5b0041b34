/*
 * Checks elements that push particles or blow up, mostly by one update() of a single particle in a
 * fresh world, followed by a look at velocities, types, air and maps. Case tables pair positions
 * with expected results and include near misses, such as a target one pixel too far. The repeller
 * picks random spots, so its test runs several seeds and checks signs and totals instead of fixed
 * velocities.
 */
#include <cmath>
#include <cstdlib>

#include "Lab.h"

// ACEL and DCEL scale the velocity of movable particles on their four sides.
TEST(Force, AcceleratorAndDeceleratorScaleTouchingParticles)
{
	struct Case
	{
		int element, neighbour, dx, dy;
		float factor;
	} const cases[] = {
		{PT_ACEL, PT_WATR, 1, 0, 1.1f},
		{PT_ACEL, PT_WATR, 1, 1, 1.0f}, // diagonals do not touch
		{PT_ACEL, PT_METL, 0, 1, 1.0f}, // solids are not movable
		{PT_ACEL, PT_PHOT, 0, -1, 1.1f},
		{PT_DCEL, PT_SAND, -1, 0, 0.9f},
		{PT_DCEL, PT_GAS, 0, 1, 0.9f},
		{PT_DCEL, PT_WATR, 2, 0, 1.0f},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(c.element, 300, 200);
		// tmp starts at 1 so that the untouched cases prove update() clears it; the glow checked
		// below has to follow the same flag.
		w.part(i).tmp = 1;
		int const j = w.at(c.neighbour, 300 + c.dx, 200 + c.dy);
		// Unequal speeds of opposite sign tell scaling from adding: ACEL must give 2.2 and -1.1,
		// DCEL 1.8 and -0.9.
		w.part(j).vx = 2.0f;
		w.part(j).vy = -1.0f;
		EXPECT_EQ(w.update(i), 0);
		bool const touched = c.factor != 1.0f;
		EXPECT_FLOAT_EQ(w.part(j).vx, 2.0f * c.factor) << c.element << " " << c.neighbour;
		EXPECT_FLOAT_EQ(w.part(j).vy, -1.0f * c.factor) << c.element << " " << c.neighbour;
		EXPECT_EQ(w.part(i).tmp, touched ? 1 : 0);
		Look const l = LookOf(w.sim.get(), w.part(i));
		EXPECT_EQ(l.pixelMode, touched ? PMODE_FLAT | PMODE_GLOW : PMODE_FLAT);
		EXPECT_EQ(l.cacheable, 0);
	}
}

// RPEL tries eleven random spots within ten pixels; each push is (temp - 273.15) / 10 along
// the signs of the offset.
TEST(Force, RepellerPushesOrPullsByItsTemperature)
{
	struct Case
	{
		float temp;
		int sign; // of the push along the offset
	} const cases[] = {{273.15f, 0}, {373.15f, 1}, {173.15f, -1}};
	for (Case const& c : cases)
		for (int seed = 1; seed <= 4; seed++)
		{
			Lab w;
			fenmoss::SeedRandom(seed);
			int const i = w.at(PT_REPL, 300, 200);
			w.part(i).temp = c.temp;
			// Every spot but the centre is filled, so a try that lands on water shows up as a
			// velocity, and the metal column at dx = 3 shows that solids are left alone.
			for (int dx = -10; dx <= 10; dx++)
				for (int dy = -10; dy <= 10; dy++)
					if (dx || dy)
						w.at(dx == 3 ? PT_METL : PT_WATR, 300 + dx, 200 + dy);
			w.update(i);
			int pushes = 0;
			for (int dx = -10; dx <= 10; dx++)
				for (int dy = -10; dy <= 10; dy++)
				{
					if (!dx && !dy)
						continue;
					Particle const& p = w.partAt(300 + dx, 200 + dy);
					// Pushes add up on a particle hit more than once, so velocity divided by 10
					// counts the hits. At 373.15 K two hits at offset (4, -2) give (20, -20),
					// hence nx = 2 and ny = -2.
					int const nx = int(std::lround(p.vx / 10.0f)), ny = int(std::lround(p.vy / 10.0f));
					EXPECT_FLOAT_EQ(p.vx, 10.0f * nx);
					EXPECT_FLOAT_EQ(p.vy, 10.0f * ny);
					if (p.type == PT_METL || dx == 10 || dy == 10 || !c.sign)
					{
						// Solids stay; the offsets reach -10 to 9.
						EXPECT_EQ(p.vx, 0.0f);
						EXPECT_EQ(p.vy, 0.0f);
						continue;
					}
					// A particle straight above or beside the repeller moves on one axis only, so
					// the larger of the two counts is its number of hits.
					int const k = std::max(std::abs(nx), std::abs(ny));
					pushes += k;
					if (k)
					{
						EXPECT_EQ(nx, c.sign * (dx > 0 ? 1 : dx < 0 ? -1 : 0) * std::abs(nx));
						EXPECT_EQ(ny, c.sign * (dy > 0 ? 1 : dy < 0 ? -1 : 0) * std::abs(ny));
					}
				}
			if (c.sign)
			{
				EXPECT_GT(pushes, 0);
				EXPECT_LE(pushes, 11);
			}
		}
}

// A spark beside FRAY sends a push along the line away from it, through solids, up to 11
// pixels.
TEST(Force, ForceEmitterPushesAlongTheLineAwayFromTheSpark)
{
	struct Case
	{
		const char* what;
		float temp;
		int sparkDx, sparkDy; // spark position relative to the emitter
		int targetDx, targetDy;
		// The speed per axis is (temp - 273.15) / 10, so 323.15 K gives 5; the diagonal case gets
		// the full 10 on both axes instead of sharing it.
		float vx, vy; // expected velocity of the target
	} const cases[] = {
		{"pushes away", 373.15f, -1, 0, 5, 0, 10.0f, 0.0f},
		{"reaches eleven pixels", 373.15f, -1, 0, 11, 0, 10.0f, 0.0f},
		{"not twelve", 373.15f, -1, 0, 12, 0, 0.0f, 0.0f},
		{"cold pulls", 173.15f, -1, 0, 5, 0, -10.0f, 0.0f},
		{"diagonal", 373.15f, -1, -1, 3, 3, 10.0f, 10.0f},
		{"only along the line", 373.15f, -1, 0, 5, 1, 0.0f, 0.0f},
		{"from above", 323.15f, 0, -1, 0, 4, 0.0f, 5.0f},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_FRAY, 300, 200);
		w.part(i).temp = c.temp;
		w.spark(PT_METL, 300 + c.sparkDx, 200 + c.sparkDy, 1);
		// Opposite the spark, this is the first pixel on the line, so targets beyond it move only
		// if the push passes through solids.
		w.at(PT_METL, 300 - c.sparkDx, 200 - c.sparkDy); // a solid in the way
		int const j = w.at(PT_WATR, 300 + c.targetDx, 200 + c.targetDy);
		EXPECT_EQ(w.update(i), 0);
		EXPECT_FLOAT_EQ(w.part(j).vx, c.vx) << c.what;
		EXPECT_FLOAT_EQ(w.part(j).vy, c.vy) << c.what;
	}

	// No spark, no push.
	Lab w;
	int const i = w.at(PT_FRAY, 300, 200);
	w.part(i).temp = 373.15f;
	w.at(PT_METL, 299, 200);
	int const j = w.at(PT_WATR, 305, 200);
	w.update(i);
	EXPECT_EQ(w.part(j).vx, 0.0f);
}

TEST(Force, DamageBombTrigger)
{
	// DMND, EMBR, DMG, CLNE, PCLN and BCLN do not set the bomb off even within two pixels. An
	// explosion shows twice: update() returns 1 and the bomb's type becomes 0.
	struct Case
	{
		int neighbour, dx, dy;
		bool explodes;
	} const cases[] = {
		{PT_SAND, 1, 0, true},   {PT_METL, 2, 2, true},  {PT_SAND, 3, 0, false}, {PT_DMND, 1, 0, false},
		{PT_EMBR, 1, 0, false},  {PT_DMG, 0, 1, false},  {PT_CLNE, 1, 1, false}, {PT_PCLN, -1, 0, false},
		{PT_BCLN, -2, 0, false},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_DMG, 300, 200);
		w.at(c.neighbour, 300 + c.dx, 200 + c.dy);
		EXPECT_EQ(w.update(i), c.explodes ? 1 : 0) << c.neighbour;
		EXPECT_EQ(w.part(i).type, c.explodes ? 0 : PT_DMG) << c.neighbour;
	}

	// The top row is not looked at.
	Lab top;
	int const i = top.at(PT_DMG, 300, 1);
	top.at(PT_SAND, 300, 0);
	EXPECT_EQ(top.update(i), 0);
}

TEST(Force, DamageBombBlast)
{
	struct Case
	{
		const char* what;
		int element, dx, dy;
		int expectType;
	} const cases[] = {
		{"glass breaks", PT_GLAS, 10, 0, PT_BGLA},
		{"at 25 pixels", PT_GLAS, 0, 25, PT_BGLA},
		{"25.46 counts as 25", PT_GLAS, -18, 18, PT_BGLA},
		{"not at 26", PT_GLAS, 0, -26, PT_GLAS},
		{"broken metal crumbles", PT_BMTL, 5, 5, PT_BRMT},
		{"quartz", PT_QRTZ, -5, 0, PT_PQRT},
		{"coal", PT_COAL, 0, -7, PT_BCOL},
		{"own transition, whatever the pressure", PT_WIFI, 7, 0, PT_BRMT},
		{"metal has none", PT_METL, 7, 0, PT_METL},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_DMG, 300, 200);
		// This sand sets the bomb off; the ASSERT below ends the test if it does not, since the
		// type checks would then mean nothing.
		w.at(PT_SAND, 301, 200);
		int const j = w.at(c.element, 300 + c.dx, 200 + c.dy);
		ASSERT_EQ(w.update(i), 1);
		EXPECT_EQ(w.part(j).type, c.expectType) << c.what;
		EXPECT_TRUE(MapsMatchParticles(*w.sim));
	}

	// The push is 7 outward, on the particle and on the air of its cell, with 1.0 of pressure
	// per particle; a transition to nothing removes the particle.
	Lab w;
	int const i = w.at(PT_DMG, 300, 200);
	int const sand = w.at(PT_SAND, 301, 200);
	int const right = w.at(PT_GLAS, 310, 200);
	int const below = w.at(PT_GLAS, 300, 214);
	int const shield = w.at(PT_SHLD1, 290, 190);
	w.update(i);
	// The speed does not fall with distance: glass at 10 and 14 pixels and sand at 1 all get 7.
	EXPECT_FLOAT_EQ(w.part(right).vx, 7.0f);
	EXPECT_NEAR(w.part(right).vy, 0.0f, 1e-5f);
	EXPECT_NEAR(w.part(below).vx, 0.0f, 1e-5f);
	EXPECT_FLOAT_EQ(w.part(below).vy, 7.0f);
	EXPECT_FLOAT_EQ(w.pressureAt(310, 200), 1.0f);
	EXPECT_FLOAT_EQ(CellAt(w.sim->airVelocityX, 310, 200), 7.0f);
	EXPECT_FLOAT_EQ(w.pressureAt(301, 200), 1.0f);
	EXPECT_FLOAT_EQ(w.part(sand).vx, 7.0f);
	EXPECT_EQ(w.part(shield).type, 0);
	EXPECT_EQ(w.map(290, 190), 0u);
	EXPECT_FLOAT_EQ(w.pressureAt(200, 100), 0.0f);
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(Force, DamageBombAtTheCorner)
{
	Lab w;
	int const i = w.at(PT_DMG, 0, 1);
	w.at(PT_SAND, 1, 1);
	// The top row cannot trigger the bomb, yet the blast must still reach it, so this glass breaks
	// while the sand at (1, 1) does the triggering.
	w.at(PT_GLAS, 0, 0);
	EXPECT_EQ(w.update(i), 1);
	EXPECT_EQ(w.typeAt(0, 0), PT_BGLA);

	Lab f;
	// At the opposite corner the blast runs past the right and bottom edges, and the maps must
	// still agree with the particles afterwards.
	int const j = f.at(PT_DMG, 611, 383);
	f.at(PT_SAND, 610, 383);
	EXPECT_EQ(f.update(j), 1);
	EXPECT_TRUE(MapsMatchParticles(*f.sim));
}

TEST(Force, DamageBombGraphics)
{
	Lab w;
	int const i = w.at(PT_DMG, 300, 200);
	Look const l = LookOf(w.sim.get(), w.part(i));
	EXPECT_EQ(l.pixelMode, PMODE_FLAT | PMODE_FLARE);
	EXPECT_EQ(l.cacheable, 1);
}
