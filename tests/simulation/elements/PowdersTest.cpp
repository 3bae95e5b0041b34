/*
 * Checks the powder elements at three depths: the fields of their element records, the pixel they
 * are drawn as, and what they do over time. Behaviour is driven in two ways. Tests through step
 * run whole frames, while tests through update call one particle's function directly, so nothing
 * moves in between. In both, put returns a slot index, and the tests read the particle back
 * through it after it may have changed type. Reactions that depend on chance are retried up to a
 * fixed number of times, or counted over many tries and compared with the expected mean.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "ElementTest.h"

namespace
{
TEST(PowderRecords, FunctionsAsEachPowderNeeds)
{
	struct Case
	{
		int type;
		UpdateFunc update;
		GraphicsFunc graphics;
	};
	// Null is an expected value here, not a gap: the first seven powders must have no update
	// function, and dust no graphics function either. PT_BVBR must share both functions with
	// Element_VIBR.
	Case const cases[] = {
		{PT_DUST, nullptr, nullptr},
		{PT_STNE, nullptr, &Element::defaultGraphics},
		{PT_CNCT, nullptr, &Element::defaultGraphics},
		{PT_SALT, nullptr, &Element::defaultGraphics},
		{PT_SAND, nullptr, &Element::defaultGraphics},
		{PT_BGLA, nullptr, &Element::defaultGraphics},
		{PT_DYST, nullptr, &Element::defaultGraphics},
		{PT_BRMT, &Element_BRMT::update, &Element::defaultGraphics},
		{PT_YEST, &Element_YEST::update, &Element::defaultGraphics},
		{PT_FSEP, &Element_FSEP::update, &Element::defaultGraphics},
		{PT_GRAV, &Element_GRAV::update, &Element_GRAV::graphics},
		{PT_ANAR, &Element_ANAR::update, &Element::defaultGraphics},
		{PT_BREC, &Element_BREC::update, &Element::defaultGraphics},
		{PT_CLST, &Element_CLST::update, &Element_CLST::graphics},
		{PT_BVBR, &Element_VIBR::update, &Element_VIBR::graphics},
	};
	ElementWorld w;
	for (Case const& c : cases)
	{
		SCOPED_TRACE(w.sim->elements[c.type].Name);
		EXPECT_EQ(w.sim->elements[c.type].Update, c.update);
		EXPECT_EQ(w.sim->elements[c.type].Graphics, c.graphics);
		EXPECT_EQ(w.sim->elements[c.type].Falldown, 1);
		// Tested as a bit, so a powder may carry other properties as well.
		EXPECT_TRUE(w.sim->elements[c.type].Properties & TYPE_PART);
	}
}

TEST(PowderGraphics, PlainPowdersAreFlatPixelsOfTheirColour)
{
	ElementWorld w;
	Renderer ren;
	ren.sim = w.sim.get();
	// Dust has no graphics function in its record, yet must come out just like the six powders
	// that use the default one.
	for (int t : {PT_DUST, PT_STNE, PT_CNCT, PT_SALT, PT_SAND, PT_BGLA, PT_DYST})
	{
		SCOPED_TRACE(w.sim->elements[t].Name);
		int const i = w.put(t, 100, 100);
		Drawn const d = Draw(ren, w.part(i));
		// Packed as 0xRRGGBB: 0xFFE0A0 would give 255, 224 and 160. Red is taken without a mask,
		// which relies on the bits above the low 24 being zero.
		uint32_t const c = w.sim->elements[t].Colour;
		EXPECT_EQ(d.result, 1);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT);
		EXPECT_EQ(d.colR, int(c >> 16));
		EXPECT_EQ(d.colG, int(c >> 8 & 0xFF));
		EXPECT_EQ(d.colB, int(c & 0xFF));
		// Frees the pixel, since the next powder is put at the same place.
		w.sim->KillPart(i);
	}
}

// --- through the frame step ---

struct PileResult
{
	// y grows downwards, so lowest holds the largest y of the heap and highest the smallest.
	int live, lowest, highest, minX, maxX;
};

TEST(PowdersInTheWorld, FallAndPileUp)
{
	// 60 grains of each powder poured in one column onto a floor of its own, all in one
	// world. Powders slide off each other into a low heap about twice as wide as it is high;
	// clay draws itself into a steeper one, and concrete never climbs over concrete, so it
	// keeps much of its column.
	struct Case
	{
		int type;
		int minHeight, maxHeight, minWidth, maxWidth;
	};
	Case const cases[] = {
		{PT_DUST, 3, 12, 10, 30}, {PT_STNE, 3, 12, 10, 30}, {PT_SALT, 3, 12, 10, 30}, {PT_BRMT, 3, 12, 10, 30},
		{PT_SAND, 3, 12, 10, 30}, {PT_BGLA, 3, 12, 10, 30}, {PT_YEST, 3, 12, 10, 30}, {PT_DYST, 3, 12, 10, 30},
		{PT_FSEP, 3, 12, 10, 30}, {PT_BREC, 3, 12, 10, 30}, {PT_BVBR, 3, 12, 10, 30}, {PT_CLST, 8, 25, 3, 10},
		{PT_CNCT, 30, 60, 1, 8},
	};
	int const count = int(sizeof(cases) / sizeof(cases[0]));
	// Each floor reaches 19 pixels to both sides of its centre, so 45 leaves 6 empty pixels
	// between two floors and the heaps stay apart. The last of the 13 centres is 24 + 12 * 45 =
	// 564; a further case needs a world wide enough for its floor.
	int const spacing = 45;
	ElementWorld w;
	std::vector<std::vector<int>> grains(count);
	for (int c = 0; c < count; c++)
	{
		int const centre = 24 + c * spacing;
		for (int x = centre - 19; x <= centre + 19; x++)
			for (int y = 300; y < 303; y++)
				w.put(PT_DMND, x, y);
		// The column fills rows 290 up to 231, which leaves nine empty rows to fall through before
		// the floor at 300.
		for (int k = 0; k < 60; k++)
			grains[c].push_back(w.put(cases[c].type, centre, 290 - k));
	}
	w.step(250);
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
	for (int c = 0; c < count; c++)
	{
		Case const& cs = cases[c];
		SCOPED_TRACE(w.sim->elements[cs.type].Name);
		// The extremes start at the opposite ends of the world, so the first grain counted
		// replaces them. Without a surviving grain they stay meaningless, but then live is 0 and
		// the check for 60 fails too.
		PileResult r{0, 0, YRES, XRES, 0};
		for (int i : grains[c])
		{
			Particle const& p = w.part(i);
			// A grain that turned into something else is left out of the extent and shows up as a
			// live count below 60.
			if (p.type != cs.type)
				continue;
			r.live++;
			int const x = PixelOf(p.x), y = PixelOf(p.y);
			r.lowest = std::max(r.lowest, y);
			r.highest = std::min(r.highest, y);
			r.minX = std::min(r.minX, x);
			r.maxX = std::max(r.maxX, x);
		}
		// Both ends count: rows 290 to 299 make a height of 10.
		int const height = r.lowest - r.highest + 1, width = r.maxX - r.minX + 1;
		EXPECT_EQ(r.live, 60);
		EXPECT_EQ(r.lowest, 299); // resting on the floor
		EXPECT_GE(height, cs.minHeight);
		EXPECT_LE(height, cs.maxHeight);
		EXPECT_GE(width, cs.minWidth);
		EXPECT_LE(width, cs.maxWidth);
	}
}

TEST(PowdersInTheWorld, AntiAirRisesAndGravDustFloats)
{
	for (int t : {PT_ANAR, PT_GRAV})
	{
		SCOPED_TRACE(t);
		ElementWorld w;
		int const i = w.put(t, 300, 200);
		w.step(120);
		ASSERT_EQ(w.part(i).type, t);
		// Upwards means a smaller y, so PT_ANAR must climb more than 20 pixels in 120 frames.
		// PT_GRAV is compared exactly, because it must not move vertically at all.
		if (t == PT_ANAR)
			EXPECT_LT(w.part(i).y, 180.0f);
		else
			EXPECT_EQ(w.part(i).y, 200.0f);
	}
}

TEST(PowdersInTheWorld, YeastDiesWhenHotAndDeadYeastTurnsToDust)
{
	struct Case
	{
		int type;
		float temp;
		int becomes;
	};
	// The two PT_DYST rows enclose its threshold, which must lie between 460 and 480. A row whose
	// result equals its own type must hold out for the full 300 frames.
	Case const cases[] = {{PT_YEST, 380.0f, PT_DYST}, {PT_DYST, 480.0f, PT_DUST}, {PT_DYST, 460.0f, PT_DYST},
		{PT_STNE, 990.0f, PT_LAVA}, {PT_SAND, 1900.0f, PT_SAND}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.type << " at " << c.temp);
		ElementWorld w;
		w.sim->gravityMode = 1;
		int const i = w.put(c.type, 300, 200, c.temp);
		// Stopping at the first change matters: yeast at 380 must be caught as PT_DYST before
		// later frames could turn that into something else.
		for (int k = 0; k < 300 && w.part(i).type == c.type; k++)
		{
			// Written again before each step, so changes made to the temperature by the frames
			// cannot add up and carry it across a threshold.
			w.part(i).temp = c.temp;
			w.step();
		}
		EXPECT_EQ(w.part(i).type, c.becomes);
	}
}

TEST(PowdersInTheWorld, FireBurnsDust)
{
	ElementWorld w;
	w.sim->gravityMode = 1;
	for (int x = 290; x < 310; x++)
		for (int y = 200; y < 205; y++)
			w.put(PT_DUST, x, y);
	w.put(PT_FIRE, 289, 202);
	w.step(150);
	int dust = 0;
	for (int x = 290; x < 310; x++)
		for (int y = 200; y < 205; y++)
			dust += w.typeAt(x, y) == PT_DUST;
	// The block started with 20 * 5 = 100 grains, so one pixel without dust is enough.
	EXPECT_LT(dust, 100);
}

// --- element functions ---

TEST(AntiAir, ColdFlameTurnsItIntoColdFlame)
{
	ElementWorld w;
	int const a = w.put(PT_ANAR, 100, 100);
	// Two pixels across and one down, so the reaction must reach beyond the directly touching
	// pixels. The flame starts at 200 so that the zero expected later proves its temperature was
	// written.
	int const flame = w.put(PT_HFLM, 102, 101, 200.0f);
	for (int k = 0; k < 2000 && w.part(a).type == PT_ANAR; k++)
		w.update(a);
	ASSERT_EQ(w.part(a).type, PT_HFLM);
	EXPECT_EQ(w.part(a).temp, 0.0f);
	EXPECT_EQ(w.part(flame).temp, 0.0f);
	EXPECT_GE(w.part(a).life, 50);
	EXPECT_LT(w.part(a).life, 200);
	EXPECT_FLOAT_EQ(w.pressure(100, 100), -0.5f);
}

TEST(BrokenElectronics, HeatsUnderPressureWhileSparked)
{
	struct Case
	{
		float pressure;
		int life;
		float gain;
	};
	// The gain is an eighth of the pressure, 20 / 8 = 2.5, and needs both a pressure strictly
	// above 10 and a life other than 0. Exactly 10 gives nothing, and neither does 20 with life 0.
	Case const cases[] = {{20.0f, 1, 2.5f}, {10.0f, 1, 0.0f}, {10.5f, 3, 10.5f * 0.125f}, {20.0f, 0, 0.0f}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "pressure " << c.pressure << " life " << c.life);
		ElementWorld w;
		int const b = w.put(PT_BREC, 100, 100, 300.0f);
		w.part(b).life = c.life;
		w.pressure(100, 100) = c.pressure;
		EXPECT_EQ(w.update(b), 0);
		EXPECT_FLOAT_EQ(w.part(b).temp, 300.0f + c.gain);
		EXPECT_EQ(w.part(b).type, PT_BREC);
	}
}

TEST(BrokenElectronics, TurnsExoticWhenVeryHotUnderHighPressure)
{
	ElementWorld w;
	int const b = w.put(PT_BREC, 100, 100, 9500.0f);
	int k = 0;
	for (; k < 5000 && w.part(b).type == PT_BREC; k++)
	{
		// Restored before each try, because an update at this pressure adds 40 / 8 = 5 to the
		// temperature. That same step explains the 9505 expected at the end.
		w.part(b).life = 2;
		w.part(b).temp = 9500.0f;
		w.pressure(100, 100) = 40.0f;
		w.update(b);
	}
	ASSERT_EQ(w.part(b).type, PT_EXOT);
	EXPECT_EQ(w.part(b).life, 1000);
	EXPECT_FLOAT_EQ(w.part(b).temp, 9505.0f); // still heated in the frame it changed
}

TEST(BrokenMetal, FormsThermiteWithBrokenElectronicsWhenHot)
{
	struct Case
	{
		float temp;
		double chance; // per BREL neighbour and frame
	};
	// The limit of 523.15 is exclusive, and well above it the chance falls again. At 524 the mean
	// is 60000 / 1001 = 59.9, and the check allows 5 * 7.74 + 2 = 40.7 to either side.
	Case const cases[] = {{523.15f, 0.0}, {524.0f, 1.0 / 1001.0}, {1523.15f, 1.0 / 3000.0}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.temp);
		ElementWorld w;
		int const m = w.put(PT_BRMT, 100, 100, c.temp);
		int const e = w.put(PT_BREC, 101, 100);
		int const n = 60000;
		int formed = 0;
		for (int k = 0; k < n; k++)
		{
			int const result = w.update(m);
			bool const metal = w.part(m).type == PT_THRM, electronics = w.part(e).type == PT_THRM;
			ASSERT_EQ(result, metal || electronics ? 1 : 0);
			// One reaction changes either the metal or the electronics, not both.
			ASSERT_FALSE(metal && electronics);
			if (metal || electronics)
			{
				formed++;
				// Passing the old indices rebuilds both particles in their own slots, so m and e
				// stay valid. The new metal then needs the case's temperature again.
				w.sim->CreatePart(m, 100, 100, PT_BRMT);
				w.sim->CreatePart(e, 101, 100, PT_BREC);
				w.part(m).temp = c.temp;
			}
		}
		double const mean = n * c.chance;
		if (c.chance == 0.0)
			EXPECT_EQ(formed, 0);
		else
			EXPECT_NEAR(formed, mean, 5.0 * std::sqrt(mean) + 2.0);
	}
}

TEST(Clay, BecomesExplosiveWithNitroglycerine)
{
	ElementWorld w;
	int const c = w.put(PT_CLST, 100, 100);
	int const n = w.put(PT_NITR, 101, 102);
	// The result stays 0 although the clay changes type in this call.
	EXPECT_EQ(w.update(c), 0);
	EXPECT_EQ(w.part(c).type, PT_BANG);
	EXPECT_EQ(w.part(n).type, PT_BANG);
	// The map must agree with the records, so both places are checked for both particles.
	EXPECT_EQ(w.typeAt(100, 100), PT_BANG);
	EXPECT_EQ(w.typeAt(101, 102), PT_BANG);
}

TEST(Clay, MakesPasteWithWater)
{
	ElementWorld w;
	int const c = w.put(PT_CLST, 100, 100);
	int const water = w.put(PT_WATR, 100, 102);
	for (int k = 0; k < 20000 && w.part(c).type == PT_CLST; k++)
		w.update(c);
	ASSERT_EQ(w.part(c).type, PT_PSTS);
	EXPECT_EQ(w.part(water).type, 0);
}

TEST(Clay, DrawsTogetherLessWhenWarm)
{
	struct Case
	{
		float temp, pull;
	};
	// Pairs such as 194.9 and 195.0 pin each step: the weaker pull begins exactly at 195, 295 and
	// 350. The velocity gained is the offset to the other clay times the pull, so at 150 the
	// offset (2, -1) gives 0.1 and -0.05.
	Case const cases[] = {
		{150.0f, 0.05f}, {194.9f, 0.05f}, {195.0f, 0.015f}, {294.9f, 0.015f}, {295.0f, 0.01f}, {349.9f, 0.01f},
		{350.0f, 0.005f}, {400.0f, 0.005f},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.temp);
		ElementWorld w;
		int const a = w.put(PT_CLST, 100, 100, c.temp);
		w.put(PT_CLST, 102, 99);
		w.update(a);
		EXPECT_FLOAT_EQ(w.part(a).vx, 2.0f * c.pull);
		EXPECT_FLOAT_EQ(w.part(a).vy, -1.0f * c.pull);
	}
}

TEST(Clay, ShadeFollowsTmp)
{
	ElementWorld w;
	Renderer ren;
	ren.sim = w.sim.get();
	int const c = w.put(PT_CLST, 100, 100);
	for (int tmp = 0; tmp <= 6; tmp++)
	{
		w.part(c).tmp = tmp;
		Drawn const d = Draw(ren, w.part(c));
		EXPECT_EQ(d.result, 0);
		// Shade 5 is the plain colour and a step is worth 16 in each channel: red runs from 228 -
		// 80 = 148 at tmp 0 to 244 at tmp 6.
		EXPECT_EQ(d.colR, 0xE4 + (tmp - 5) * 16);
		EXPECT_EQ(d.colG, 0xA4 + (tmp - 5) * 16);
		EXPECT_EQ(d.colB, 0xA4 + (tmp - 5) * 16);
	}
}

TEST(FusePowder, LitBySparkOrHeatBurnsDownIntoPlasma)
{
	struct Case
	{
		const char* name;
		int life;
		float temp;
		bool spark;
		bool lit;
	};
	Case const cases[] = {
		{"spark", 50, 295.15f, true, true},
		{"hot", 50, 700.0f, false, true},
		{"warm", 50, 600.0f, false, false},
		{"life 40 never lights", 40, 700.0f, true, false},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		ElementWorld w;
		int const f = w.put(PT_FSEP, 100, 100, c.temp);
		w.part(f).life = c.life;
		// Heat lights it only through the neighbour scan, so something lies next to it.
		w.put(PT_METL, 102, 100);
		if (c.spark)
			w.sim->CreatePart(-1, 102, 100, PT_SPRK);
		// Lighting drops life to 39, which ends the loop before the fuse can burn further. A fuse
		// that never lights uses up the 1000 tries with its life unchanged.
		for (int k = 0; k < 1000 && w.part(f).life >= 40; k++)
			w.update(f);
		EXPECT_EQ(w.part(f).life == 39, c.lit);
	}
}

TEST(FusePowder, BurningFuseThrowsPlasmaAndEndsAsPlasma)
{
	ElementWorld w;
	int const f = w.put(PT_FSEP, 300, 200);
	w.part(f).life = 39;
	int frames = 0;
	while (w.part(f).type == PT_FSEP && frames < 100)
	{
		int const result = w.update(f);
		frames++;
		EXPECT_EQ(result, w.part(f).type == PT_FSEP ? 0 : 1);
	}
	EXPECT_EQ(frames, 40); // 39 frames of burning, then the change
	EXPECT_EQ(w.part(f).type, PT_PLSM);
	EXPECT_EQ(w.part(f).life, 50);
	int thrown = 0;
	// The fuse itself is plasma by now and must not be counted as thrown.
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		thrown += i != f && w.part(i).type == PT_PLSM;
	EXPECT_GE(thrown, 1); // 1 in 10 per burning frame, on the free pixels around
	EXPECT_LE(thrown, 8);
}

// The channels start at 20 and the velocity parts add to that. At tick 0, vx = 1 gives 20 + 60 =
// 80 in red, and vy = -1 adds 30 more, hence 110 for both together.
TEST(GravDust, ColourFollowsVelocityAndTheFrameCounter)
{
	struct Case
	{
		int tick;
		float vx, vy;
		int r, g, b;
	};
	// At tick 0: P = 60, Q = 0, R = 60; rising uses P' = 30, Q' = 0, R' = 30.
	Case const cases[] = {
		{0, 0.0f, 0.0f, 20, 20, 20},
		{0, 1.0f, 0.0f, 80, 20, 80},
		{0, 0.0f, 1.0f, 20, 80, 80},
		{0, -1.0f, 0.0f, 80, 80, 20},
		{0, 0.0f, -1.0f, 50, 20, 50},
		{0, 1.0f, -1.0f, 110, 20, 110},
		{30, 0.5f, 0.0f, 35, 35, 35},    // P = Q = R = 30
		{90, 0.0f, 2.0f, 80, 80, 80},    // Q = 30, R = 30, P = 30
	};
	ElementWorld w;
	Renderer ren;
	ren.sim = w.sim.get();
	int const i = w.put(PT_GRAV, 100, 100);
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "tick " << c.tick << " v " << c.vx << "," << c.vy);
		// Set by hand, as no frame is stepped here to advance it.
		w.sim->currentTick = c.tick;
		w.part(i).vx = c.vx;
		w.part(i).vy = c.vy;
		Drawn const d = Draw(ren, w.part(i));
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, c.r);
		EXPECT_EQ(d.colG, c.g);
		EXPECT_EQ(d.colB, c.b);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT);
	}
}

TEST(Yeast, GrowsOnlyWhenWarm)
{
	struct Case
	{
		float temp;
		bool grows;
	};
	// Both limits are exclusive: 303.0 and 317.0 themselves do not grow.
	Case const cases[] = {{303.0f, false}, {303.5f, true}, {310.0f, true}, {316.9f, true}, {317.0f, false}, {295.15f, false}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.temp);
		ElementWorld w;
		int const y = w.put(PT_YEST, 100, 100, c.temp);
		for (int k = 0; k < 50; k++)
			w.update(y);
		int yeast = 0;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			yeast += w.part(i).type == PT_YEST;
		EXPECT_EQ(yeast > 1, c.grows);
		// Only the first yeast is updated, so growth cannot travel on from its offspring: itself
		// and the eight pixels around it are the most there can be.
		EXPECT_LE(yeast, 9);
	}
}

TEST(Yeast, DeadYeastSpreadsExceptInLegacyMode)
{
	for (int legacy : {0, 1})
	{
		SCOPED_TRACE(legacy);
		ElementWorld w;
		w.sim->legacyEnable = legacy;
		int const y = w.put(PT_YEST, 100, 100);
		w.put(PT_DYST, 101, 100);
		// In legacy mode the yeast must survive all 1000 tries beside PT_DYST.
		for (int k = 0; k < 1000 && w.part(y).type == PT_YEST; k++)
			w.update(y);
		EXPECT_EQ(w.part(y).type, legacy ? PT_YEST : PT_DYST);
	}
}
}
