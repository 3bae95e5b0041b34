/*
 * Checks how flames end, spread, react in legacy mode, are drawn and fare over whole frames. The
 * tests before the drawing group run one particle's update by itself, so no life count-down or
 * movement comes between; the closing group calls step() and sees the update together with the
 * rest of the frame. Ignition is a matter of chance, so the spread tests repeat the update with
 * the flame's life topped up, and either stop at the first ignition or restore the target and
 * count. Building an ElementWorld reseeds the random generator, which makes the counts repeatable
 * and lets two runs be compared draw for draw.
 */
#include <cmath>

#include "ElementTest.h"

namespace
{
// How often a draw rand() % 1000 < k succeeds for a generator of 0..32767.
double ChanceBelow(int k)
{
	if (k <= 0)
		return 0.0;
	// 32768 is 32 x 1000 + 768, so remainders 0 to 767 come up 33 times and the rest 32 times. For
	// k = 10 that gives 330 / 32768, slightly more than 1 in 100.
	return double(32 * k + (k < 768 ? k : 768)) / 32768.0;
}

// Keeps a flame burning between repeated updates, so its life cycle stays out of the way.
void Refuel(Particle& p)
{
	// Well above 1, the life at which a cool fire turns to smoke.
	p.life = 100;
	// With both gas bits set (tmp 3) a flame at its end would become water instead.
	p.tmp = 0;
}

// Fire, lava and plasma must point to the very same function, which is why the later tests can run
// all three through one update. HFLM has no update and differs only in how it is drawn.
TEST(FireRecords, FlamesShareFiresUpdate)
{
	ElementWorld w;
	Element const* el = w.sim->elements;
	EXPECT_EQ(el[PT_FIRE].Update, &Element_FIRE::update);
	EXPECT_EQ(el[PT_LAVA].Update, &Element_FIRE::update);
	EXPECT_EQ(el[PT_PLSM].Update, &Element_FIRE::update);
	EXPECT_EQ(el[PT_HFLM].Update, nullptr);
	EXPECT_EQ(el[PT_FIRE].Graphics, &Element_FIRE::graphics);
	EXPECT_EQ(el[PT_LAVA].Graphics, &Element_LAVA::graphics);
	EXPECT_EQ(el[PT_PLSM].Graphics, &Element_PLSM::graphics);
	EXPECT_EQ(el[PT_HFLM].Graphics, &Element_HFLM::graphics);
}

TEST(FireLifeCycle, EndOfLife)
{
	struct Case
	{
		const char* name;
		int type, ctype, life, tmp;
		float temp;
		int expectType, expectCtype, lifeMin, lifeMax;
	};
	// Life 1 is the last value at which the update acts, and 2 is still too early. Between 600 and
	// 700 degrees fire changes from smoking out to burning on. Water needs both low bits of tmp,
	// so tmp 1 falls through to smoke while tmp 3 gives DSTW. For plasma a ctype of NBLE is looked
	// at before tmp, hence NBLE even with tmp 3.
	Case const cases[] = {
		{"hot fire burns on", PT_FIRE, 0, 1, 0, 700.0f, PT_FIRE, 0, 1, 1},
		{"cool fire turns to smoke", PT_FIRE, 0, 1, 0, 600.0f, PT_SMKE, 0, 250, 269},
		{"cool fire with life left", PT_FIRE, 0, 2, 0, 600.0f, PT_FIRE, 0, 2, 2},
		{"one gas bit is not enough", PT_FIRE, 0, 1, 1, 600.0f, PT_SMKE, 0, 250, 269},
		{"hydrogen and oxygen fire", PT_FIRE, 0, 1, 3, 700.0f, PT_DSTW, PT_FIRE, 0, 0},
		{"noble plasma", PT_PLSM, PT_NBLE, 1, 0, 3500.0f, PT_NBLE, PT_NBLE, 0, 0},
		{"noble plasma whatever its tmp", PT_PLSM, PT_NBLE, 1, 3, 3500.0f, PT_NBLE, PT_NBLE, 0, 0},
		{"hydrogen and oxygen plasma", PT_PLSM, 0, 1, 3, 3500.0f, PT_DSTW, PT_FIRE, 0, 0},
		{"plain plasma", PT_PLSM, 0, 1, 0, 3500.0f, PT_PLSM, 0, 1, 1},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		ElementWorld w;
		int const i = w.put(c.type, 100, 100, c.temp);
		Particle& p = w.part(i);
		p.life = c.life;
		p.tmp = c.tmp;
		p.ctype = c.ctype;
		EXPECT_EQ(w.update(i), 0);
		EXPECT_EQ(p.type, c.expectType);
		// The map has to follow the record: a type changed in only one of them would pass just one
		// of these two checks.
		EXPECT_EQ(w.typeAt(100, 100), c.expectType);
		EXPECT_EQ(p.ctype, c.expectCtype);
		EXPECT_GE(p.life, c.lifeMin);
		EXPECT_LE(p.life, c.lifeMax);
		EXPECT_EQ(p.temp, c.temp);
	}
}

struct Ignition
{
	int fire;
	int target;
	// Kept apart because the record's own type is overwritten by ignition, and CountIgnitions
	// needs the old one to restore it.
	int targetType;
};

// FIRE at (100, 100) and a flammable particle two pixels to its right, in the same cell.
Ignition Lay(ElementWorld& w, int targetType)
{
	Ignition g;
	g.fire = w.put(PT_FIRE, 100, 100);
	g.target = w.put(targetType, 102, 100);
	g.targetType = targetType;
	return g;
}

// Counts ignitions over n tries, putting the target back after each.
int CountIgnitions(ElementWorld& w, Ignition const& g, int n)
{
	int count = 0;
	for (int k = 0; k < n; k++)
	{
		// Done before each try, since the flame would otherwise near its end and the later tries
		// would no longer measure spreading.
		Refuel(w.part(g.fire));
		w.update(g.fire);
		Particle& t = w.part(g.target);
		if (t.type == PT_FIRE)
		{
			count++;
			// Without this the target would stay fire and be counted again on every later try.
			// ChangePartType is used rather than a plain write to type so that the map entry
			// changes too.
			w.sim->ChangePartType(g.target, 102, 100, g.targetType);
			// Ignition rewrites these fields, so they are put back for each try to start alike.
			// tmp needs no reset because ignition leaves it 0, the value it started with.
			t.ctype = 0;
			t.life = 0;
			t.temp = w.sim->elements[g.targetType].Temperature;
		}
	}
	return count;
}

TEST(FireSpread, OddsFollowFlammabilityAndPressure)
{
	struct Case
	{
		float pressure;
		int threshold; // Flammable 10 plus the truncated pressure x 10
	};
	// Truncation is towards zero: 0.19 gives 1.9, then 1, so 11; -0.99 gives -9.9, then -9, so 1.
	// At -1.0 the sum reaches 0 and no draw can succeed, and lower pressures stay there.
	Case const cases[] = {{0.0f, 10}, {0.09f, 10}, {0.19f, 11}, {-0.99f, 1}, {-1.0f, 0}, {-5.0f, 0}, {10.0f, 110}};
	int const n = 20000;
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.pressure);
		ElementWorld w;
		Ignition const g = Lay(w, PT_DUST);
		w.pressure(102, 100) = c.pressure;
		int const count = CountIgnitions(w, g, n);
		// For threshold 10 this is 20000 x 330 / 32768, about 201, and the band below allows about
		// 73 either way, five standard deviations plus 2.
		double const mean = n * ChanceBelow(c.threshold);
		if (c.threshold <= 0)
			EXPECT_EQ(count, 0);
		else
			EXPECT_NEAR(count, mean, 5.0 * std::sqrt(mean) + 2.0);
		EXPECT_EQ(w.pressure(102, 100), c.pressure); // DUST is not explosive
	}
}

TEST(FireSpread, PressureBelowATenthAddsNothing)
{
	// The same draws give the same ignitions when the truncated product is the same.
	int counts[2];
	float const pressures[2] = {0.0f, 0.09f};
	for (int k = 0; k < 2; k++)
	{
		// A new world for each pressure restarts the generator from the same seed. Sharing one
		// world would give the second run other draws, and the equality below would mean nothing.
		ElementWorld w;
		Ignition const g = Lay(w, PT_DUST);
		w.pressure(102, 100) = pressures[k];
		counts[k] = CountIgnitions(w, g, 5000);
	}
	EXPECT_EQ(counts[0], counts[1]);
}

TEST(FireSpread, IgnitedNeighbourStartsBurning)
{
	ElementWorld w;
	Ignition const g = Lay(w, PT_WOOD);
	Particle& t = w.part(g.target);
	// Values an igniting particle must not keep: the checks below expect tmp and ctype to be
	// cleared, while the velocity has to survive.
	t.tmp = 7;
	t.ctype = 3;
	t.vx = 0.5f;
	// Ends on the very update that ignites the wood, so the fields are read before anything else
	// can alter them.
	for (int k = 0; k < 5000 && t.type != PT_FIRE; k++)
	{
		Refuel(w.part(g.fire));
		w.update(g.fire);
	}
	ASSERT_EQ(t.type, PT_FIRE);
	EXPECT_EQ(w.typeAt(102, 100), PT_FIRE);
	// Half of the wood's flammability of 20, plus 695.15, makes 705.15.
	EXPECT_FLOAT_EQ(t.temp, 20 / 2 + 695.15f);
	EXPECT_EQ(t.ctype, 0);
	EXPECT_EQ(t.tmp, 0);
	EXPECT_GE(t.life, 180);
	EXPECT_LE(t.life, 259);
	EXPECT_EQ(t.vx, 0.5f); // other fields are kept
}

TEST(FireSpread, SurroundedFlameIgnitesOnlyExplosives)
{
	ElementWorld w;
	// All eight adjacent pixels are filled with wood, which leaves the flame no free side. The
	// gunpowder lies one pixel further out, still within the flame's reach of two.
	int const fire = w.put(PT_FIRE, 100, 100);
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			if (dx || dy)
				w.put(PT_WOOD, 100 + dx, 100 + dy);
	int const gun = w.put(PT_GUNP, 102, 100);
	// At a flammability of 20 each draw succeeds about once in 50, so 2000 updates would burn the
	// wood many times over if it were drawn for at all.
	for (int k = 0; k < 2000; k++)
	{
		Refuel(w.part(fire));
		w.update(fire);
	}
	EXPECT_EQ(w.part(gun).type, PT_FIRE);
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
		{
			if (!dx && !dy)
				continue;
			EXPECT_EQ(w.typeAt(100 + dx, 100 + dy), PT_WOOD) << dx << "," << dy;
		}
}

// A map entry's type byte can be stale: whether a flame reaches a neighbour is decided by
// the record the entry points to. Under high pressure every draw ignites, so a neighbour
// that may burn does so in one update, and one that may not leaves the draws untouched.
TEST(FireSpread, TheRecordNotTheMapByteDecides)
{
	struct Case
	{
		const char* name;
		int record;   // the element of the record the neighbour's entry points to
		int mapByte;  // the type byte its entry carries
		bool surrounded;
		bool ignites;
	};
	Case const cases[] = {
		{"wood behind a fire byte", PT_WOOD, PT_FIRE, false, true},
		{"wood behind a smoke byte", PT_WOOD, PT_SMKE, false, true},
		{"fire behind a wood byte", PT_FIRE, PT_WOOD, false, false},
		{"gunpowder behind a fire byte, surrounded", PT_GUNP, PT_FIRE, true, true},
		{"wood behind a gunpowder byte, surrounded", PT_WOOD, PT_GUNP, true, false},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		ElementWorld w;
		int const fire = w.put(PT_FIRE, 100, 100);
		// A block of flames, holes in it unless the flame is to be surrounded.
		for (int dy = -2; dy <= 2; dy++)
			for (int dx = -2; dx <= 2; dx++)
				if ((dx || dy) && (c.surrounded || (dx + dy) % 2))
					w.put(PT_FIRE, 100 + dx, 100 + dy);
		// Created far away, so the flame can reach this record only through the map entry written
		// next.
		int const target = w.put(c.record, 300, 300);
		// The map is indexed row first, so this is the pixel one to the right and two down from
		// the flame. It replaces the entry of a flame put there by the block, in the surrounded
		// and the open layout alike.
		w.sim->partMap[102][101] = PMAP(target, c.mapByte);
		for (int dy = -3; dy <= 3; dy++)
			for (int dx = -3; dx <= 3; dx++)
				w.pressure(100 + dx * CELL, 100 + dy * CELL) = 200.0f;
		Refuel(w.part(fire));
		// The seed is set right before the update so that the next value shows whether the update
		// drew anything. If it did not, that value equals the first one after seeding again with
		// 99.
		fenmoss::SeedRandom(99);
		w.update(fire);
		int const next = Rand();
		// The extra test on the record is needed because a target that was fire from the start
		// would otherwise look ignited.
		EXPECT_EQ(w.part(target).type == PT_FIRE && c.record != PT_FIRE, c.ignites);
		fenmoss::SeedRandom(99);
		if (!c.ignites)
		{
			EXPECT_EQ(next, Rand()) << "no draw was made";
		}
	}
}

TEST(FireSpread, IgnitionRaisesThePressureOfTheFlamesOwnCell)
{
	struct Case
	{
		int target;
		float rise;
	};
	// GUN is explosive (+1); LGAS is not but blows up the cell by 10.
	Case const cases[] = {{PT_GUNP, 1.0f}, {PT_LGAS, 10.0f}, {PT_WOOD, 0.0f}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.target);
		ElementWorld w;
		// Two pixels apart yet on either side of a cell border, so the checks can tell the flame's
		// cell from the target's.
		int const fire = w.put(PT_FIRE, 99, 100);  // cell 24
		int const t = w.put(c.target, 101, 100);   // cell 25
		// Stopping at the first ignition means the pressure is raised once only, so it can be
		// compared exactly with the table.
		for (int k = 0; k < 20000 && w.part(t).type != PT_FIRE; k++)
		{
			Refuel(w.part(fire));
			w.update(fire);
		}
		ASSERT_EQ(w.part(t).type, PT_FIRE);
		EXPECT_EQ(w.pressure(99, 100), c.rise);
		EXPECT_EQ(w.pressure(101, 100), 0.0f);
	}
}

TEST(FireSpread, WallsAndTheTopRowShieldNeighbours)
{
	struct Case
	{
		const char* name;
		uint8_t wall;
		int fireY, targetY;
		bool ignites;
	};
	// The top row case has no wall: the target sits at y = 0, diagonally within reach of a flame
	// at y = 1, and still must not burn.
	Case const cases[] = {
		{"open", WL_ERASE, 100, 100, true},
		{"streamline", WL_STREAMLINE, 100, 100, true},
		{"wall", WL_WALL, 100, 100, false},
		{"fan", WL_FAN, 100, 100, false},
		{"detector", WL_DETECTOR, 100, 100, false},
		{"top row", WL_ERASE, 1, 0, false},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		ElementWorld w;
		int const fire = w.put(PT_FIRE, 99, c.fireY);
		int const gun = w.put(PT_GUNP, 101, c.targetY);
		// Only the target's cell, column 25, gets the wall. The flame at x = 99 stands in column
		// 24 and stays in the open.
		w.sim->wallMap[c.targetY / CELL][101 / CELL] = c.wall;
		for (int k = 0; k < 300; k++)
		{
			Refuel(w.part(fire));
			w.update(fire);
		}
		EXPECT_EQ(w.part(gun).type == PT_FIRE, c.ignites);
	}
}

TEST(FireSpread, WetSpongeDoesNotBurn)
{
	for (int wet : {0, 5})
	{
		SCOPED_TRACE(wet);
		ElementWorld w;
		Ignition const g = Lay(w, PT_SPNG);
		int burned = 0;
		for (int k = 0; k < 3000 && !burned; k++)
		{
			// Life holds the sponge's water here. It is rewritten before every try so that each
			// draw meets the same wetness.
			w.part(g.target).life = wet;
			Refuel(w.part(g.fire));
			w.update(g.fire);
			burned = w.part(g.target).type == PT_FIRE;
		}
		EXPECT_EQ(burned, wet == 0);
	}
}

TEST(FireSpread, SparksAndPhotonsSkipInsulators)
{
	struct Case
	{
		int caller;
		int target;
		bool ignites;
	};
	// INSL is refused to sparks and photons but burns under fire, while RBDM and LRBD are refused
	// to sparks alone. The outcome therefore depends on who calls the update, not just on the
	// target.
	Case const cases[] = {
		{PT_SPRK, PT_OIL, true}, {PT_SPRK, PT_INSL, false}, {PT_SPRK, PT_RBDM, false}, {PT_SPRK, PT_LRBD, false},
		{PT_PHOT, PT_OIL, true}, {PT_PHOT, PT_INSL, false}, {PT_PHOT, PT_RBDM, true},  {PT_FIRE, PT_INSL, true},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.caller << " on " << c.target);
		ElementWorld w;
		int caller;
		if (c.caller == PT_SPRK)
		{
			caller = w.put(PT_METL, 100, 100);
			// A spark is made from a conductor already in place. The metal keeps its slot and
			// changes type, so the index taken above stays right, as the assertion below confirms.
			w.sim->CreatePart(-1, 100, 100, PT_SPRK);
		}
		else
			caller = w.put(c.caller, 100, 100);
		ASSERT_EQ(w.part(caller).type, c.caller);
		int const t = w.put(c.target, 102, 100);
		for (int k = 0; k < 5000 && w.part(t).type != PT_FIRE; k++)
		{
			w.part(caller).life = 100;
			// Fire's update is passed in explicitly, since here it runs on behalf of another
			// element.
			w.update(caller, &Element_FIRE::update);
		}
		EXPECT_EQ(w.part(t).type == PT_FIRE, c.ignites);
		// The caller must not be treated as a flame and turned into smoke or water.
		EXPECT_EQ(w.part(caller).type, c.caller);
	}
}

TEST(FireSpread, PlasmaIgnitesLikeFire)
{
	ElementWorld w;
	int const plasma = w.put(PT_PLSM, 100, 100);
	int const t = w.put(PT_WOOD, 102, 100);
	for (int k = 0; k < 5000 && w.part(t).type != PT_FIRE; k++)
	{
		// Keeps the plasma away from the end of its life, leaving ignition as the only change to
		// wait for.
		w.part(plasma).life = 100;
		w.update(plasma);
	}
	EXPECT_EQ(w.part(t).type, PT_FIRE);
}

TEST(FireLegacy, QuenchingAndThawing)
{
	struct Case
	{
		const char* name;
		int flame, flameCtype, neighbour;
		bool legacy;
		int expectFlame;     // 0: removed
		int expectNeighbour; // 0: removed; the type in its record
	};
	// Water is used up, whereas ice and snow become water. Fire vanishes and plasma stays. Lava
	// turns to its ctype on meeting water, or to stone when it has none, but on meeting ice it
	// becomes stone even with ctype GLAS.
	Case const cases[] = {
		{"fire meets water", PT_FIRE, 0, PT_WATR, true, 0, 0},
		{"fire meets salt water", PT_FIRE, 0, PT_SLTW, true, 0, 0},
		{"fire meets ice", PT_FIRE, 0, PT_ICEI, true, 0, PT_WATR},
		{"fire meets water, legacy off", PT_FIRE, 0, PT_WATR, false, PT_FIRE, PT_WATR},
		{"lava meets water", PT_LAVA, 0, PT_WATR, true, PT_STNE, 0},
		{"glass lava meets water", PT_LAVA, PT_GLAS, PT_DSTW, true, PT_GLAS, 0},
		{"lava meets ice", PT_LAVA, PT_GLAS, PT_ICEI, true, PT_STNE, PT_WATR},
		{"lava meets snow", PT_LAVA, 0, PT_SNOW, true, PT_STNE, PT_WATR},
		{"plasma meets water", PT_PLSM, 0, PT_WATR, true, PT_PLSM, 0},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		ElementWorld w;
		w.sim->legacyEnable = c.legacy;
		int const flame = w.put(c.flame, 100, 100);
		w.part(flame).life = 100;
		w.part(flame).ctype = c.flameCtype;
		int const n = w.put(c.neighbour, 101, 101);
		// One update is enough, because these reactions do not depend on chance.
		EXPECT_EQ(w.update(flame), 0);
		EXPECT_EQ(w.part(flame).type, c.expectFlame);
		EXPECT_EQ(w.part(n).type, c.expectNeighbour);
		// Lava that solidifies stays on the map under its new type, unlike a removed flame, so the
		// map is checked for these rows only.
		if (c.expectFlame == PT_STNE || c.expectFlame == PT_GLAS)
		{
			EXPECT_EQ(w.typeAt(100, 100), c.expectFlame);
		}
	}
}

TEST(FireLegacy, LavaMeltsItsNeighbours)
{
	struct Case
	{
		int flame, neighbour;
		bool melts;
		int ctype; // what the molten neighbour will solidify into
	};
	// Sand and BRMT melt into lava that remembers another element, GLAS and BMTL; the other
	// melting rows remember themselves. Metal melts beside lava but not beside fire.
	Case const cases[] = {
		{PT_LAVA, PT_SAND, true, PT_GLAS}, {PT_LAVA, PT_BRMT, true, PT_BMTL}, {PT_LAVA, PT_STNE, true, PT_STNE},
		{PT_LAVA, PT_METL, true, PT_METL},  {PT_FIRE, PT_METL, false, 0},      {PT_PLSM, PT_SALT, false, 0},
		{PT_FIRE, PT_STNE, true, PT_STNE},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.flame << " on " << c.neighbour);
		ElementWorld w;
		w.sim->legacyEnable = 1;
		w.pressure(102, 100) = 3.0f; // triples the melting odds
		int const flame = w.put(c.flame, 100, 100);
		int const n = w.put(c.neighbour, 102, 100);
		// A row that must not melt runs through all 6000 tries, while a melting one stops at once,
		// with its new life not yet counted down.
		for (int k = 0; k < 6000 && w.part(n).type == c.neighbour; k++)
		{
			w.part(flame).life = 100;
			w.update(flame);
		}
		EXPECT_EQ(w.part(n).type == PT_LAVA, c.melts);
		if (c.melts)
		{
			EXPECT_EQ(w.part(n).ctype, c.ctype);
			EXPECT_GE(w.part(n).life, 240);
			EXPECT_LE(w.part(n).life, 359);
		}
	}
}

TEST(FireLegacy, SpentLavaSolidifiesInsteadOfMelting)
{
	ElementWorld w;
	w.sim->legacyEnable = 1;
	int const lava = w.put(PT_LAVA, 100, 100);
	int const stone = w.put(PT_STNE, 102, 100);
	// Sand differs from the stone beside it, so the result shows that the lava takes its own ctype
	// and not its neighbour's type.
	w.part(lava).ctype = PT_SAND;
	int result = 0;
	for (int k = 0; k < 5000 && w.part(lava).type == PT_LAVA; k++)
	{
		// Life 0 marks the lava as spent. With life 100, as in the test above, lava melts stone
		// instead.
		w.part(lava).life = 0;
		result = Element_FIRE::UpdateLegacy(w.sim.get(), lava, 100, 100, 8, 8, w.sim->parts, w.sim->partMap);
	}
	// The loop ends with the call that changed the lava, so this is that call's answer: 1 reports
	// the change to the caller.
	EXPECT_EQ(result, 1);
	EXPECT_EQ(w.part(lava).type, PT_SAND);
	EXPECT_EQ(w.part(lava).ctype, 0);
	EXPECT_EQ(w.part(stone).type, PT_STNE);
}

struct FlameGraphics : ::testing::Test
{
	ElementWorld w;
	Renderer ren;
	FlameGraphics()
	{
		// The renderer keeps a pointer into the world. As w is declared before ren it is also
		// destroyed after it, so the pointer stays valid for the renderer's whole life.
		ren.sim = w.sim.get();
		for (int k = 0; k < 600; k++)
		{
			// Two different patterns without equal neighbouring bytes, so that reading the wrong
			// palette, entry or channel changes the colour.
			ren.flamePalette[k] = uint8_t(k % 251);
			ren.plasmaPalette[k] = uint8_t((k * 7) % 253);
		}
	}
};

TEST_F(FlameGraphics, FireAndPlasmaReadTheirPalettesByLife)
{
	struct Case
	{
		int type, life, entry;
	};
	// The entry is life held between 0 and 199, times 3 bytes: 50 gives 150, 500 is cut to 199 and
	// gives 597, and -3 is raised to 0.
	Case const cases[] = {
		{PT_FIRE, 0, 0}, {PT_FIRE, 50, 150}, {PT_FIRE, 199, 597}, {PT_FIRE, 500, 597}, {PT_FIRE, -3, 0},
		{PT_PLSM, 0, 0}, {PT_PLSM, 100, 300}, {PT_PLSM, 250, 597},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.type << " life " << c.life);
		int const i = w.put(c.type, 100, 100);
		w.part(i).life = c.life;
		Drawn const d = Draw(ren, w.part(i));
		uint8_t const* pal = c.type == PT_FIRE ? ren.flamePalette : ren.plasmaPalette;
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, pal[c.entry]);
		EXPECT_EQ(d.colG, pal[c.entry + 1]);
		EXPECT_EQ(d.colB, pal[c.entry + 2]);
		EXPECT_EQ(d.fireA, 255);
		EXPECT_EQ(d.fireR, d.colR);
		EXPECT_EQ(d.fireG, d.colG);
		EXPECT_EQ(d.fireB, d.colB);
		EXPECT_EQ(d.pixelMode, c.type == PT_FIRE ? FIRE_ADD : (FIRE_ADD | PMODE_ADD | PMODE_GLOW));
		// Frees the pixel, since the next case puts its particle at the same place in the same
		// world.
		w.sim->KillPart(i);
	}
}

TEST_F(FlameGraphics, ColdFlameRunsThroughItsStops)
{
	struct Stop
	{
		int index, r, g, b;
	};
	Stop const stops[] = {{0, 0, 0, 0},        {20, 10, 9, 25},     {40, 25, 23, 61},    {60, 40, 40, 94},
		{80, 53, 62, 118},    {100, 64, 89, 138},  {120, 73, 116, 153}, {140, 81, 139, 167},
		{160, 87, 161, 179},  {180, 91, 180, 190}, {199, 94, 193, 196}};
	const uint8_t* pal = Element_HFLM::ColdFlamePalette();
	for (Stop const& s : stops)
	{
		SCOPED_TRACE(s.index);
		EXPECT_EQ(pal[s.index * 3], s.r);
		EXPECT_EQ(pal[s.index * 3 + 1], s.g);
		EXPECT_EQ(pal[s.index * 3 + 2], s.b);
		int const i = w.put(PT_HFLM, 100, 100);
		// An odd life also checks the rounding: index 20 gives life 41, and 41 / 2 is 20 again.
		w.part(i).life = s.index * 2 + 1; // drawn by half its life
		Drawn const d = Draw(ren, w.part(i));
		EXPECT_EQ(d.colR, s.r);
		EXPECT_EQ(d.colG, s.g);
		EXPECT_EQ(d.colB, s.b);
		EXPECT_EQ(d.fireB, s.b);
		EXPECT_EQ(d.pixelMode, FIRE_ADD);
		w.sim->KillPart(i);
	}
	// The stops cover only some of the 200 entries. This makes sure that no channel dips anywhere
	// between them.
	for (int k = 1; k < 200; k++)
		for (int ch = 0; ch < 3; ch++)
			ASSERT_GE(pal[k * 3 + ch], pal[(k - 1) * 3 + ch]) << "entry " << k << " channel " << ch;
}

TEST_F(FlameGraphics, LavaBrightensWithLife)
{
	struct Case
	{
		int life, r, g, b;
	};
	// The rows fit red 224 + 2 x life up to 255, green 80 + life up to 192, and blue 16 + life / 2
	// up to 128. Life 10 gives 244, 90 and 21; at life 400 all three are at their limits.
	Case const cases[] = {{0, 224, 80, 16}, {10, 244, 90, 21}, {100, 255, 180, 66}, {400, 255, 192, 128}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.life);
		int const i = w.put(PT_LAVA, 100, 100);
		w.part(i).life = c.life;
		Drawn const d = Draw(ren, w.part(i));
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, c.r);
		EXPECT_EQ(d.colG, c.g);
		EXPECT_EQ(d.colB, c.b);
		EXPECT_EQ(d.fireA, 40);
		EXPECT_EQ(d.fireR, c.r);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT | FIRE_ADD | PMODE_BLUR);
		w.sim->KillPart(i);
	}
}

// --- through the frame step ---

TEST(FireInTheWorld, BurnsOutOrTurnsToSmoke)
{
	// The frame's life count-down runs first, so a fire that starts the frame with life 2
	// meets its end in its update.
	struct Case
	{
		float temp;
		int afterOne, afterTwo; // element in the fire's slot; 0 = gone
	};
	// The hot fire drops to life 1 in the first frame and burns on, then reaches 0 and is removed
	// in the second. The cool one is already smoke after the first, with a fresh life that
	// outlasts the second.
	Case const cases[] = {{700.0f, PT_FIRE, 0}, {600.0f, PT_SMKE, PT_SMKE}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.temp);
		ElementWorld w;
		w.sim->gravityMode = 1;
		int const i = w.put(PT_FIRE, 300, 200, c.temp);
		w.part(i).life = 2;
		w.step();
		EXPECT_EQ(w.part(i).type, c.afterOne);
		if (c.afterOne == PT_SMKE)
		{
			// The count-down ran before the update that made the smoke, so its full starting range
			// is still visible here.
			EXPECT_GE(w.part(i).life, 250);
			EXPECT_LE(w.part(i).life, 269);
		}
		w.step();
		EXPECT_EQ(w.part(i).type, c.afterTwo);
	}
}

TEST(FireInTheWorld, SpreadsThroughWood)
{
	ElementWorld w;
	w.sim->gravityMode = 1;
	for (int x = 280; x < 320; x++)
		for (int y = 200; y < 210; y++)
			w.put(PT_WOOD, x, y);
	// Just outside the left edge of the block, touching the wood.
	w.put(PT_FIRE, 279, 205);
	w.step(200);
	int wood = 0;
	for (int x = 280; x < 320; x++)
		for (int y = 200; y < 210; y++)
			wood += w.typeAt(x, y) == PT_WOOD;
	// The block began with 40 x 10 = 400 pieces, so one lost piece is enough. How far the fire
	// gets is left open.
	EXPECT_LT(wood, 400);
}

TEST(FireInTheWorld, HotFireBecomesPlasma)
{
	ElementWorld w;
	w.sim->gravityMode = 1;
	int const i = w.put(PT_FIRE, 300, 200, 3000.0f);
	// The change need not come in the first frame, so several are allowed.
	for (int k = 0; k < 100 && w.part(i).type == PT_FIRE; k++)
		w.step();
	EXPECT_EQ(w.part(i).type, PT_PLSM);
}

TEST(LavaInTheWorld, CoolsIntoItsCtype)
{
	struct Case
	{
		const char* name;
		int ctype;
		float temp;
		int expect;
		int life; // checked while it stays lava
	};
	// Both lives given for lava that stays fit (temp - 700) / 7, cut to a whole number: 273 / 7 is
	// 39 and 1800 / 7 is 257. Lava without a ctype sets as stone, with its limit at 973.
	Case const cases[] = {
		{"stone lava below stone's melting point", PT_STNE, 900.0f, PT_STNE, 0},
		{"plain lava just below 973 K", 0, 972.0f, PT_STNE, 0},
		{"plain lava at 973 K", 0, 973.0f, PT_LAVA, 39},
		{"glass lava", PT_GLAS, 1500.0f, PT_GLAS, 0},
		{"hot glass lava", PT_GLAS, 2500.0f, PT_LAVA, 257},
		{"metal lava", PT_METL, 1000.0f, PT_METL, 0},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		ElementWorld w;
		w.sim->gravityMode = 1; // no falling: the lava stays where it is
		int const i = w.put(PT_LAVA, 300, 200, c.temp);
		w.part(i).ctype = c.ctype;
		// Transitions wait for the heat gate, which lava passes 60 times in 250; each pass
		// also sets the life of lava that stays.
		bool lifeSeen = false;
		for (int k = 0; k < 300 && w.part(i).type == PT_LAVA; k++)
		{
			// Restored every frame, as heat lost to the surroundings would move the lava away from
			// the temperature under test.
			w.part(i).temp = c.temp;
			w.step();
			// Collected over all frames, because the life is set only on some of them and may have
			// changed by the last.
			lifeSeen = lifeSeen || w.part(i).life == c.life;
		}
		EXPECT_EQ(w.part(i).type, c.expect);
		if (c.expect == PT_LAVA)
			EXPECT_TRUE(lifeSeen);
		else
			EXPECT_EQ(w.part(i).ctype, 0);
	}
}

TEST(PlasmaInTheWorld, BurnsOutAndNobleGasReturns)
{
	ElementWorld w;
	w.sim->gravityMode = 1;
	// The two plasmas are 200 pixels apart, so neither affects the other.
	int const plain = w.put(PT_PLSM, 200, 200);
	int const noble = w.put(PT_PLSM, 400, 200);
	w.part(plain).life = 20;
	w.part(noble).life = 20;
	w.part(noble).ctype = PT_NBLE;
	// More frames than the 20 of life, so both have come to their end: the plain plasma is
	// removed, and the other turns back into the gas named by its ctype.
	w.step(25);
	EXPECT_EQ(w.part(plain).type, 0);
	EXPECT_EQ(w.part(noble).type, PT_NBLE);
}
}
