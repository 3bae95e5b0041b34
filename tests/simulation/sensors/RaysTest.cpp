#include "Lab.h"

namespace
{
// An emitter at (100, 100) with a spark of element ct on its left, so its ray runs right
// along row 100 from x = 101.
struct Emitter : Lab
{
	int aray;
	int source;
	explicit Emitter(int ct = PT_METL, int life = 3)
	{
		aray = at(PT_ARAY, 100, 100);
		part(aray).temp = 400.0f;
		source = spark(ct, 99, 100, life);
	}
	int fire() { return update(aray); }
	// Ray points on row 100 between x0 and x1 inclusive.
	int points(int x0, int x1)
	{
		int n = 0;
		for (int x = x0; x <= x1; x++)
			n += typeAt(x, 100) == PT_BRAY;
		return n;
	}
	// Particle of element t placed on the ray's row.
	int on(int t, int x, int life = -1)
	{
		int const i = at(t, x, 100);
		if (life >= 0)
			part(i).life = life;
		return i;
	}
	int bray(int x, int tmp, int life)
	{
		int const i = on(PT_BRAY, x, life);
		part(i).tmp = tmp;
		return i;
	}
};
}

TEST(Rays, OrdinaryRayFillsEmptySpaceToTheEdge)
{
	Emitter w;
	EXPECT_EQ(w.fire(), 0);
	EXPECT_EQ(w.points(101, XRES - 1), XRES - 101);
	EXPECT_EQ(w.count(PT_BRAY), XRES - 101);
	Particle const& p = w.partAt(300, 100);
	EXPECT_EQ(p.life, 30);
	EXPECT_EQ(p.tmp, 0);
	EXPECT_EQ(p.ctype, 0);
	EXPECT_FLOAT_EQ(p.temp, 400.0f);
}

TEST(Rays, FiresOnlyOnASparkOfLifeThreeWhileIdle)
{
	struct Case
	{
		int sparkLife, arayLife;
		bool fires;
	} const cases[] = {{3, 0, true}, {4, 0, false}, {2, 0, false}, {1, 0, false}, {3, 1, false}};
	for (Case const& c : cases)
	{
		Emitter w(PT_METL, c.sparkLife);
		w.part(w.aray).life = c.arayLife;
		w.fire();
		EXPECT_EQ(w.count(PT_BRAY) > 0, c.fires) << c.sparkLife << " " << c.arayLife;
	}
}

// Where an ordinary ray stops, what it leaves, and whether it goes on.
TEST(Rays, OrdinaryRayMeetsThings)
{
	struct Case
	{
		const char* what;
		int element, x, life, tmp;
		int pointsBefore, pointsAfter; // ray points before and after the thing
		int expectType;                // what the thing is afterwards
	} const cases[] = {
		{"a conductor is sparked", PT_METL, 150, -1, 0, 49, 0, PT_SPRK},
		{"nothing is sparked beside the emitter", PT_METL, 101, -1, 0, 0, 0, PT_METL},
		{"an insulator stops it", PT_WOOD, 150, -1, 0, 49, 0, PT_WOOD},
		{"inner wire lets it through", PT_INWR, 150, -1, 0, 49, 461, PT_INWR},
		{"another emitter lets it through", PT_ARAY, 150, -1, 0, 49, 461, PT_ARAY},
		{"a transmitter lets it through", PT_WIFI, 150, -1, 0, 49, 461, PT_WIFI},
		{"a switch that is on lets it through", PT_SWCH, 150, 10, 0, 49, 461, PT_SWCH},
		{"a switch that is off stops it", PT_SWCH, 150, 0, 0, 49, 0, PT_SWCH},
		{"an erasing point stops it", PT_BRAY, 150, 2, 2, 49, 0, PT_BRAY},
	};
	for (Case const& c : cases)
	{
		Emitter w;
		int const j = w.on(c.element, c.x, c.life);
		w.part(j).tmp = c.tmp;
		w.fire();
		EXPECT_EQ(w.points(101, c.x - 1), c.pointsBefore) << c.what;
		EXPECT_EQ(w.points(c.x + 1, XRES - 1), c.pointsAfter) << c.what;
		EXPECT_EQ(w.part(j).type, c.expectType) << c.what;
	}
}

TEST(Rays, MeetingAnEarlierRayMakesACrossingPoint)
{
	Emitter w;
	int const filter = w.on(PT_FILT, 110);
	w.part(filter).ctype = 0x3F;
	int const old = w.bray(120, 0, 12);
	w.fire();
	EXPECT_EQ(w.points(101, 109), 9);
	EXPECT_EQ(w.partAt(105, 100).ctype, 0);
	EXPECT_EQ(w.partAt(115, 100).ctype, 0x3F); // coloured by the filter
	EXPECT_EQ(w.part(old).tmp, 1);
	EXPECT_EQ(w.part(old).life, 1020);
	EXPECT_EQ(w.part(old).ctype, 0x3F);
	EXPECT_EQ(w.points(121, XRES - 1), 0);

	// A crossing point keeps a colour it already has and is renewed by the next ray through it.
	Emitter c;
	int const crossing = c.bray(120, 1, 5);
	c.part(crossing).ctype = 0x7;
	c.fire();
	EXPECT_EQ(c.part(crossing).life, 1020);
	EXPECT_EQ(c.part(crossing).ctype, 0x7);
	EXPECT_EQ(c.points(121, XRES - 1), XRES - 121);
}

TEST(Rays, OwnLastRayBesideTheEmitterStopsTheNextOne)
{
	Emitter w;
	int const own = w.bray(101, 0, 20);
	w.fire();
	EXPECT_EQ(w.part(own).tmp, 0);
	EXPECT_EQ(w.part(own).life, 20);
	EXPECT_EQ(w.count(PT_BRAY), 1);
}

// A filter's colour carries over to the emitter's later rays of the same update.
TEST(Rays, ColourCarriesOverToTheNextRay)
{
	Emitter w;
	w.part(w.on(PT_FILT, 110)).ctype = 0x3F;
	w.spark(PT_METL, 100, 101, 3); // below: its ray runs up from (100, 99)
	w.fire();
	EXPECT_EQ(w.partAt(100, 50).ctype, 0x3F);
	EXPECT_EQ(w.partAt(105, 100).ctype, 0);
}

TEST(Rays, PiercingRayGoesOnThroughConductors)
{
	Emitter w(PT_INST);
	int const metal = w.on(PT_METL, 120);
	int const wood = w.on(PT_WOOD, 130);
	w.fire();
	EXPECT_EQ(w.part(metal).type, PT_SPRK);
	EXPECT_EQ(w.points(121, 129), 9);
	EXPECT_EQ(w.part(wood).type, PT_WOOD);
	EXPECT_EQ(w.points(131, XRES - 1), 0);
}

TEST(Rays, ErasingRayClearsEarlierRaysAndEmptiesStores)
{
	Emitter w(PT_PSCN);
	int const old = w.bray(110, 0, 25);
	int const crossing = w.bray(111, 1, 900);
	int const store = w.on(PT_STOR, 120);
	w.part(store).tmp = PT_WATR;
	w.part(store).life = 5;
	w.on(PT_FILT, 125);
	w.part(w.on(PT_SWCH, 128)).life = 10;
	int const metal = w.on(PT_METL, 140);
	w.fire();
	EXPECT_EQ(w.part(old).life, 1);
	EXPECT_EQ(w.part(crossing).life, 1);
	EXPECT_EQ(w.part(store).tmp, 0);
	EXPECT_EQ(w.part(store).life, 0);
	EXPECT_EQ(w.part(metal).type, PT_METL); // stopped, not sparked
	Particle const& point = w.partAt(130, 100);
	EXPECT_EQ(point.type, PT_BRAY);
	EXPECT_EQ(point.tmp, 2);
	EXPECT_EQ(point.life, 2);
	EXPECT_EQ(w.points(141, XRES - 1), 0);

	Emitter off(PT_PSCN);
	off.part(off.on(PT_SWCH, 128)).life = 5;
	off.fire();
	EXPECT_EQ(off.points(129, XRES - 1), 0);
}

TEST(Rays, RayTriggersStores)
{
	// An empty store rests and lets the ray through.
	Emitter w;
	int const empty = w.on(PT_STOR, 120);
	w.fire();
	EXPECT_EQ(w.part(empty).life, 10);
	EXPECT_EQ(w.points(121, XRES - 1), XRES - 121);

	// A full store lets its particle out below itself, as a PSCN spark would.
	Emitter f;
	int const store = f.on(PT_STOR, 120);
	int const water = f.at(PT_WATR, 121, 101);
	f.part(water).temp = 350.0f;
	f.update(store);
	ASSERT_EQ(f.part(store).tmp, PT_WATR);
	f.fire();
	EXPECT_EQ(f.typeAt(120, 101), PT_WATR);
	EXPECT_FLOAT_EQ(f.partAt(120, 101).temp, 350.0f);
	EXPECT_EQ(f.part(store).tmp, 0);
	EXPECT_EQ(f.part(store).life, 10);
	EXPECT_EQ(f.points(121, XRES - 1), XRES - 121);
}

TEST(Rays, RayPointsFadeAway)
{
	Emitter w;
	w.fire();
	w.sim->KillPart(w.source);
	w.step(25);
	EXPECT_GT(w.count(PT_BRAY), 0);
	w.step(10);
	EXPECT_EQ(w.count(PT_BRAY), 0);
}

TEST(Rays, PointGraphics)
{
	struct Case
	{
		int tmp, life, ctype;
		int a, r, g, b;
	} const cases[] = {
		{0, 30, 0, 210, 255, 255, 255},
		{0, 100, 0, 255, 255, 255, 255},
		{0, 10, 0x3FFFFFFF, 70, 192, 192, 192},
		{0, 10, 0x3F, 70, 0, 0, 624 / 7 * 6},
		{1, 1020, 0, 255, 255, 255, 255},
		{1, 400, 0, 100, 255, 255, 255},
		{2, 2, 0, 200, 255, 150, 50},
		{2, 1, 0, 100, 255, 150, 50},
		{3, 5, 0x3F, 255, 255, 255, 255},
		{0, -4, 0, 0, 255, 255, 255},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_BRAY, 300, 200);
		w.part(i).tmp = c.tmp;
		w.part(i).life = c.life;
		w.part(i).ctype = c.ctype;
		Look const l = LookOf(w.sim.get(), w.part(i));
		EXPECT_EQ(l.a, c.a) << c.tmp << " " << c.life;
		EXPECT_EQ(l.r, c.r) << c.tmp << " " << c.life;
		EXPECT_EQ(l.g, c.g) << c.tmp << " " << c.life;
		EXPECT_EQ(l.b, c.b) << c.tmp << " " << c.life;
		EXPECT_EQ(l.pixelMode, PMODE_BLEND | PMODE_GLOW);
		EXPECT_EQ(l.cacheable, 0);
	}
}
