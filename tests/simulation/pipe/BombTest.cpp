/*
 * Runs one frame's update of a single BOMB, DEST, GBMB or THDR particle in a PipeWorld and checks
 * what it does to itself, its neighbours, the pressure and the gravity mass. An update that
 * returns 1 has used the particle up, and where its slot is not reused its type is then 0. BOMB,
 * GBMB and THDR act on what lies around them, so most of their tests need one update. DEST probes
 * at random, so its tests repeat the update until a probe has hit. Draw covers the graphics side
 * by calling an element's Graphics on a particle that need not be in the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Renderer.h"
#include "simulation/elements/Elements.h"
#include "simulation/pipe/PipeWorld.h"

namespace
{
// Counts the pixels of a filled disc by testing its whole bounding square, with the rim included:
// r = 1 gives 5, r = 8 gives 197 and r = 9 gives 253.
int DiscPixels(int r)
{
	int n = 0;
	for (int ry = -r; ry <= r; ry++)
		for (int rx = -r; rx <= r; rx++)
			n += rx * rx + ry * ry <= r * r;
	return n;
}

// The tmp value tells a blast's two sorts of ember apart: 2 for the flash that fills the disc, 0
// for those thrown from its rim.
int Embers(PipeWorld& w, int tmp)
{
	int n = 0;
	// lastActiveIndex is itself a slot in use, so the loop has to include it.
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		n += w.part(i).type == PT_EMBR && w.part(i).tmp == tmp;
	return n;
}

struct Drawn
{
	// Graphics adds to these starting values. The mode begins as PMODE_FLAT, which is why the
	// tests expect PMODE_FLAT together with the added flag.
	int mode = PMODE_FLAT, a = 255, r = 0, g = 0, b = 0, fa = 0, fr = 0, fg = 0, fb = 0, result = 0;
};

Drawn Draw(PipeWorld& w, Particle& p)
{
	Renderer ren;
	ren.sim = w.sim.get();
	Drawn d;
	d.result = w.sim->elements[p.type].Graphics(&ren, &p, 100, 100, &d.mode, &d.a, &d.r, &d.g, &d.b, &d.fa, &d.fr,
		&d.fg, &d.fb);
	return d;
}
}

TEST(Bomb, ExplodesNextToAnythingButItsProtectedKinds)
{
	struct Case
	{
		int neighbour;
		bool explodes;
	};
	Case const cases[] = {{PT_DMND, false}, {PT_CLNE, false}, {PT_PCLN, false}, {PT_BCLN, false}, {PT_BOMB, false},
		{PT_EMBR, false}, {PT_VIBR, false}, {PT_SAND, true}, {PT_WATR, true}, {PT_METL, true}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const bomb = w.put(PT_BOMB, 200, 200);
		w.put(c.neighbour, 202, 198); // a corner of the 5 x 5 square
		// With a protected kind as its only neighbour the bomb must return 0 and keep its type, so
		// each case has a world of its own.
		EXPECT_EQ(w.update(bomb), c.explodes ? 1 : 0) << c.neighbour;
		EXPECT_EQ(w.part(bomb).type, c.explodes ? 0 : PT_BOMB) << c.neighbour;
	}
}

TEST(Bomb, BlastFlashesTheDiscAndThrowsEmbersFromTheRim)
{
	PipeWorld w;
	int const bomb = w.put(PT_BOMB, 202, 202);
	// The sand sets the bomb off: the other particles placed here are of protected kinds.
	w.put(PT_SAND, 203, 202);
	int const other = w.put(PT_BOMB, 208, 202);
	// All five lie within the radius of 8. The farthest is the BCLN, at 7 * 7 + 3 * 3 = 58 against
	// 64.
	int const survivors[] = {w.put(PT_DMND, 197, 202), w.put(PT_CLNE, 202, 196), w.put(PT_PCLN, 206, 206),
		w.put(PT_BCLN, 195, 199), w.put(PT_VIBR, 202, 209)};
	ASSERT_EQ(w.update(bomb), 1);

	EXPECT_EQ(w.count(PT_SAND), 0);
	EXPECT_EQ(w.count(PT_BOMB), 0);
	EXPECT_EQ(w.part(other).type, PT_EMBR); // its slot went to a flash ember
	for (int s : survivors)
		EXPECT_NE(w.part(s).type, PT_EMBR);
	// 197 pixels less the five survivors leaves 192 flash embers, one of them on the bomb's own
	// pixel.
	EXPECT_EQ(Embers(w, 2), DiscPixels(8) - 5);
	// The rim is what a radius of 9 adds to one of 8: 253 - 197 = 56 embers.
	EXPECT_EQ(Embers(w, 0), DiscPixels(9) - DiscPixels(8));
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
	{
		Particle const& p = w.part(i);
		if (p.type != PT_EMBR)
			continue;
		EXPECT_EQ(p.temp, 9999.0f);
		EXPECT_EQ(p.life, p.tmp == 2 ? 2 : 50);
		if (p.tmp == 0)
		{
			EXPECT_GE(p.vx, -20.0f);
			EXPECT_LT(p.vx, 20.0f);
			EXPECT_GE(p.vy, -20.0f);
			EXPECT_LT(p.vy, 20.0f);
		}
	}
	// Every unprotected disc pixel adds 0.1: a cell wholly inside gains 1.6.
	EXPECT_NEAR(w.pressureAt(200, 200), 1.6f, 1e-5f);
	EXPECT_NEAR(w.pressureAt(196, 200), 1.5f, 1e-5f); // holds the DMND at (197, 202)
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(Bomb, BlastAtTheWorldsEdgesStaysInsideTheGrids)
{
	// Corners and edges: the discs reach up to nine pixels past them.
	struct Case
	{
		int x, y;
	};
	Case const cases[] = {{0, 0}, {1, 1}, {XRES - 1, YRES - 1}, {XRES - 2, 3}, {3, YRES - 2}, {0, 200}, {XRES - 1, 200},
		{300, 0}, {300, YRES - 1}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const bomb = w.sim->CreatePart(-3, c.x, c.y, PT_BOMB);
		ASSERT_GE(bomb, 0);
		// Steps diagonally towards the inside, so that the sand which triggers the bomb always has
		// a pixel: (0, 200) puts it at (1, 201).
		int const nx = c.x > 300 ? c.x - 1 : c.x + 1, ny = c.y > 200 ? c.y - 1 : c.y + 1;
		w.sim->CreatePart(-3, nx, ny, PT_SAND);
		EXPECT_EQ(w.update(bomb), 1) << c.x << "," << c.y;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_EMBR)
			{
				int const px = PixelOf(w.part(i).x), py = PixelOf(w.part(i).y);
				EXPECT_TRUE(px >= 0 && px < XRES && py >= 0 && py < YRES);
			}
		// Pressure only where the disc lies inside the world: nothing wraps round to the far side.
		int const farX = c.x < XRES / 2 ? XRES - 1 : 0, farY = c.y < YRES / 2 ? YRES - 1 : 0;
		EXPECT_EQ(w.pressureAt(farX, c.y), 0.0f);
		EXPECT_EQ(w.pressureAt(c.x, farY), 0.0f);
	}
}

TEST(Bomb, FlaresAndKeepsItsAnswer)
{
	PipeWorld w;
	Particle p{};
	p.type = PT_BOMB;
	Drawn const d = Draw(w, p);
	EXPECT_EQ(d.mode, PMODE_FLAT | PMODE_FLARE);
	EXPECT_EQ(d.result, 1);
}

namespace
{
// A DEST at (200, 200) whose 24 neighbours are all of one element, so every probe off its own
// pixel hits that element.
struct Destroyer : PipeWorld
{
	int dest;
	explicit Destroyer(int neighbour, uint64_t seed = 1) : PipeWorld(seed)
	{
		dest = put(PT_DEST, 200, 200);
		ring(neighbour, 200, 200, 2);
	}
	// Looks the particle up by index on each call, so tests can set its life between updates.
	Particle& self() { return part(dest); }
};
}

TEST(Dest, NeverIgnitesFromItsProtectedKinds)
{
	for (int neighbour : {PT_DMND, PT_CLNE, PT_PCLN, PT_BCLN, PT_PBCN, PT_DEST})
	{
		Destroyer w(neighbour);
		// A probe may land on the DEST's own pixel, so a single update without effect would prove
		// nothing.
		for (int k = 0; k < 100; k++)
			w.update(w.dest);
		EXPECT_EQ(w.self().life, 0) << neighbour;
		EXPECT_EQ(w.pressureAt(200, 200), 0.0f) << neighbour;
	}
}

TEST(Dest, RemovingASolidCostsTwelveLifeAnythingElseFourButNeverBelowOne)
{
	struct Case
	{
		int neighbour;
		int life, after;
	};
	// 20 - 12 = 8 for the metal and 20 - 4 = 16 for the water. 10 - 12 and 3 - 4 would fall below
	// 1 and are held there.
	Case const cases[] = {{PT_METL, 20, 8}, {PT_METL, 10, 1}, {PT_WATR, 20, 16}, {PT_WATR, 3, 1}};
	for (Case const& c : cases)
	{
		Destroyer w(c.neighbour);
		int const before = w.count(c.neighbour);
		bool killed = false;
		for (int k = 0; k < 100 && !killed; k++)
		{
			// Set again before each try, so that the life checked afterwards reflects only the
			// update that removed a neighbour. The values 3, 10 and 20 all count as burning, which
			// keeps ignition out of the sum.
			w.self().life = c.life;
			w.update(w.dest);
			killed = w.count(c.neighbour) < before;
		}
		ASSERT_TRUE(killed);
		EXPECT_EQ(w.self().life, c.after) << c.neighbour << " " << c.life;
		EXPECT_EQ(w.self().temp, 9999.0f);
	}
}

TEST(Dest, IgnitionRaisesLifeAndPressureOnce)
{
	// These lie on both sides of the burning range: 0 and -3 below it, 38 and 100 above it. Each
	// must ignite afresh, whereas a life of 20 does not.
	for (int life : {0, -3, 38, 100})
	{
		Destroyer w(PT_METL);
		w.self().life = life;
		// Stops at the first hit, since a second one would add its own pressure and take more
		// life.
		for (int k = 0; k < 50 && w.pressureAt(200, 200) == 0.0f; k++)
			w.update(w.dest);
		// Ignition sets a life of 30 to 49, and the same update may already take 12 off for a
		// removed metal.
		EXPECT_GE(w.self().life, 30 - 12) << life;
		EXPECT_LE(w.self().life, 49) << life;
		// 60 for the ignition, then 40 + min(k, 40) with k from the hit's heat and the pressure.
		EXPECT_GE(w.pressureAt(200, 200), 100.0f) << life;
	}
}

TEST(Dest, BlastGrowsWithTheHeatOfWhatItHit)
{
	struct Case
	{
		float neighbourTemp;
		float added;
	};
	// With no ignition only 40 + min(k, 40) is added, so the cool metal gives k = 0 and the hot
	// one k = 11.
	Case const cases[] = {{295.0f, 40.0f}, {9999.0f, 51.0f}};
	for (Case const& c : cases)
	{
		Destroyer w(PT_METL);
		w.sim->elements[PT_METL].HeatConduct = 0; // the hit leaves its temperature alone
		// Any of the 24 neighbours may be the one hit, so all of them get the temperature.
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_METL)
				w.part(i).temp = c.neighbourTemp;
		w.self().life = 20; // burning already: no ignition
		for (int k = 0; k < 50 && w.pressureAt(200, 200) == 0.0f; k++)
			w.update(w.dest);
		EXPECT_FLOAT_EQ(w.pressureAt(200, 200), c.added) << c.neighbourTemp;
	}
}

TEST(Dest, TurnsInsulatorIntoPlasma)
{
	Destroyer w(PT_INSL);
	w.self().life = 20;
	// Ends with the first conversion, which leaves 24 - 1 = 23 insulators.
	for (int k = 0; k < 50 && !w.count(PT_PLSM); k++)
		w.update(w.dest);
	EXPECT_EQ(w.count(PT_PLSM), 1);
	EXPECT_EQ(w.count(PT_INSL), 23);
}

TEST(Dest, ProbeAtTheWorldsEdgeReadsNothingOutside)
{
	PipeWorld w;
	for (int x : {0, XRES - 1})
		for (int y : {0, YRES - 1})
		{
			int const dest = w.sim->CreatePart(-3, x, y, PT_DEST);
			// Many updates, so that the random probes also point out of the world from each
			// corner. Getting through them is the whole check.
			for (int k = 0; k < 200; k++)
				w.update(dest);
		}
	SUCCEED();
}

TEST(Dest, FlaresWhileBurning)
{
	PipeWorld w;
	Particle p{};
	p.type = PT_DEST;
	EXPECT_EQ(Draw(w, p).mode, PMODE_FLAT | PMODE_SPARK);
	p.life = 5;
	Drawn const d = Draw(w, p);
	EXPECT_EQ(d.mode, PMODE_FLAT | PMODE_LFLARE);
	EXPECT_EQ(d.result, 0);
}

TEST(GravityBomb, SticksThenPullsThenPushes)
{
	struct Case
	{
		int life;
		bool touching;
		int lifeAfter;
		float mass; // 7 = left alone
	};
	// Touching something sets the life to 60 and pulls in the same update. Above 20 the bomb
	// pulls, at exactly 20 it leaves the mass alone, and from 19 down to 1 it pushes. The update
	// does not count the life down itself.
	Case const cases[] = {{0, false, 0, 7.0f}, {0, true, 60, 20.0f}, {21, false, 21, 20.0f}, {20, false, 20, 7.0f},
		{19, false, 19, -80.0f}, {1, false, 1, -80.0f}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const bomb = w.put(PT_GBMB, 200, 200);
		w.put(PT_GBMB, 201, 200); // its own kind never counts
		// The diamond is within reach in every case, yet the first one stays loose, so it does not
		// count as something to stick to.
		w.put(PT_DMND, 199, 202);
		if (c.touching)
			w.put(PT_SAND, 198, 198);
		w.part(bomb).life = c.life;
		// Neither the pull nor the push writes 7, so an untouched cell shows. It also proves that
		// the mass is replaced: adding would give 27, not 20.
		w.massAt(200, 200) = 7.0f;
		w.update(bomb);
		EXPECT_EQ(w.part(bomb).life, c.lifeAfter) << c.life;
		EXPECT_EQ(w.massAt(200, 200), c.mass) << c.life;
	}
}

TEST(GravityBomb, SearchAtTheWorldsEdgeStaysInside)
{
	PipeWorld w;
	// The search reaches two pixels, so it crosses the edge from 1 as well as from 0. Bombs left
	// by earlier rounds may be in reach but are of the same kind, so the life stays 0.
	for (int x : {0, 1, XRES - 1})
		for (int y : {0, 1, YRES - 1})
		{
			int const bomb = w.sim->CreatePart(-3, x, y, PT_GBMB);
			w.update(bomb);
			EXPECT_EQ(w.part(bomb).life, 0);
		}
}

TEST(GravityBomb, FlaresLooseAndSparksStuck)
{
	PipeWorld w;
	Particle p{};
	p.type = PT_GBMB;
	EXPECT_EQ(Draw(w, p).mode, PMODE_FLAT | PMODE_FLARE);
	p.life = 30;
	EXPECT_EQ(Draw(w, p).mode, PMODE_FLAT | PMODE_SPARK);
}

TEST(Thunder, SparksConductorsAndBlastsEverythingElse)
{
	struct Case
	{
		int neighbour;
		int neighbourLife;
		bool spent;
		float pressure;
		bool sparked;
	};
	// A conductor takes the spark only at life 0. With life left, METL is blasted like water or
	// sand, for 100 of pressure. The last four kinds neither spend the bolt nor feel it.
	Case const cases[] = {
		{PT_METL, 0, true, 0.0f, true},
		{PT_METL, 3, true, 100.0f, false},
		{PT_WATR, 0, true, 100.0f, false},
		{PT_SAND, 0, true, 100.0f, false},
		{PT_FIRE, 0, false, 0.0f, false},
		{PT_CLNE, 0, false, 0.0f, false},
		{PT_DMND, 0, false, 0.0f, false},
		{PT_THDR, 0, false, 0.0f, false},
	};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const bolt = w.put(PT_THDR, 200, 200);
		int const n = w.put(c.neighbour, 201, 201);
		w.part(n).life = c.neighbourLife;
		EXPECT_EQ(w.update(bolt), c.spent ? 1 : 0) << c.neighbour;
		EXPECT_EQ(w.part(bolt).type, c.spent ? 0 : PT_THDR) << c.neighbour;
		EXPECT_EQ(w.pressureAt(200, 200), c.pressure) << c.neighbour;
		if (c.sparked)
		{
			EXPECT_EQ(w.part(n).type, PT_SPRK);
			EXPECT_EQ(w.part(n).ctype, c.neighbour);
			EXPECT_EQ(w.part(n).life, 4);
			// The map has to change along with the particle, or lookups by position would still
			// find the metal.
			EXPECT_EQ(w.typeAt(201, 201), PT_SPRK);
		}
	}
}

TEST(Thunder, EveryNeighbourActsAfterTheBoltIsSpent)
{
	PipeWorld w;
	int const bolt = w.put(PT_THDR, 200, 200);
	// Neighbours on both sides of the bolt: whichever is met first, the others must still act.
	// Each sand adds 100, and the metal sparks without adding any.
	w.put(PT_SAND, 199, 199);
	w.put(PT_SAND, 201, 201);
	int const metal = w.put(PT_METL, 202, 202);
	EXPECT_EQ(w.update(bolt), 1);
	EXPECT_EQ(w.pressureAt(200, 200), 200.0f);
	EXPECT_EQ(w.part(metal).type, PT_SPRK);
	EXPECT_EQ(w.typeAt(200, 200), 0);
}

TEST(Thunder, InLegacyModeSometimesBecomesFire)
{
	PipeWorld w;
	w.sim->legacyEnable = 1;
	int fires = 0;
	for (int k = 0; k < 2000; k++)
	{
		int const bolt = w.put(PT_THDR, 200, 200);
		int const sand = w.put(PT_SAND, 201, 201);
		// A return of 0 means that the bolt was not spent but lives on as fire in the same slot.
		if (!w.update(bolt))
		{
			fires++;
			EXPECT_EQ(w.part(bolt).type, PT_FIRE);
			EXPECT_GE(w.part(bolt).life, 120);
			EXPECT_LT(w.part(bolt).life, 170);
			w.sim->KillPart(bolt);
		}
		// Both pixels must be free again before the next round puts its particles there. Spent
		// bolts have already gone, so only fires are killed above.
		w.sim->KillPart(sand);
	}
	EXPECT_GT(fires, 0);
	// 2000 rounds at that rate give about 10 fires, so the bounds leave wide room for chance.
	EXPECT_LT(fires, 40); // about 1 in 200
}

TEST(Thunder, GlowsWithAddedFireAndKeepsItsAnswer)
{
	PipeWorld w;
	Particle p{};
	p.type = PT_THDR;
	Drawn const d = Draw(w, p);
	EXPECT_EQ(d.mode, PMODE_FLAT | FIRE_ADD);
	EXPECT_EQ(d.fa, 160);
	EXPECT_EQ(d.fr, 144);
	EXPECT_EQ(d.fg, 192);
	EXPECT_EQ(d.fb, 255);
	EXPECT_EQ(d.result, 1);
}
