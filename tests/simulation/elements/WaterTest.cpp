/*
 * Checks the water elements, from fresh, distilled, salt and soda water to steam, first by calling
 * the update of a single particle and then through whole frames. The direct tests isolate one
 * reaction: they place a neighbour, set pressure or temperature, update, and put the starting
 * state back before the next try. Rates are counted over thousands of tries and mostly held to
 * within five times the square root of the expected count. Most of the frame tests use WaterWorld,
 * which switches off falling and air changes so that a particle can be held at a chosen
 * temperature. Throughout, the slot index from put must stay valid, which is why particles are
 * restored in place.
 */
#include <algorithm>
#include <cmath>

#include "ElementTest.h"

namespace
{
TEST(WaterRecords, EachWaterHasItsOwnUpdate)
{
	ElementWorld w;
	Element const* el = w.sim->elements;
	EXPECT_EQ(el[PT_WATR].Update, &Element_WATR::update);
	EXPECT_EQ(el[PT_DSTW].Update, &Element_DSTW::update);
	EXPECT_EQ(el[PT_SLTW].Update, &Element_SLTW::update);
	EXPECT_EQ(el[PT_CBNW].Update, &Element_CBNW::update);
	EXPECT_EQ(el[PT_WTRV].Update, &Element_WTRV::update);
	EXPECT_EQ(el[PT_CBNW].Graphics, &Element_CBNW::graphics);
	for (int t : {PT_WATR, PT_DSTW, PT_SLTW, PT_WTRV})
		EXPECT_EQ(el[t].Graphics, &Element::defaultGraphics) << t;
}

// Measures two rates at once: how often the water turns salty, and how often the salt dissolves
// along with it.
TEST(Water, DissolvesSalt)
{
	// Each try: fresh water next to fresh salt, one update.
	ElementWorld w;
	int const water = w.put(PT_WATR, 100, 100);
	int const salt = w.put(PT_SALT, 101, 100);
	int const n = 30000;
	int turned = 0, saltDissolved = 0;
	for (int k = 0; k < n; k++)
	{
		w.update(water);
		if (w.part(water).type == PT_SLTW)
		{
			turned++;
			saltDissolved += w.part(salt).type == PT_SLTW;
			// Changed back in place, so both indices stay valid and the next try starts from the
			// same pair.
			w.sim->ChangePartType(water, 100, 100, PT_WATR);
			w.sim->ChangePartType(salt, 101, 100, PT_SALT);
		}
		else
			ASSERT_EQ(w.part(salt).type, PT_SALT);
	}
	// Of the 32768 values of rand(), the multiples of 250 from 0 to 32750 succeed, and there are
	// 132 of them. That makes a mean of about 121 in 30000 tries, with 55 allowed to either side.
	double const mean = n * (132.0 / 32768.0); // rand() % 250 < 1
	EXPECT_NEAR(turned, mean, 5.0 * std::sqrt(mean));
	// Only the tries that turned the water count here, so about 40 of some 121.
	EXPECT_NEAR(double(saltDissolved) / turned, 1.0 / 3.0, 0.12);
}

TEST(Water, PutsOutFire)
{
	struct Case
	{
		int water;
		int fireCtype;
		bool quenched;
	};
	// Fire that water lit next to rubidium carries ctype WATR: water and soda water spare it.
	Case const cases[] = {
		{PT_WATR, 0, true},        {PT_WATR, PT_WATR, false}, {PT_DSTW, 0, true},
		{PT_DSTW, PT_WATR, true},  {PT_SLTW, PT_WATR, true},  {PT_CBNW, 0, true},
		{PT_CBNW, PT_WATR, false}, {PT_WTRV, 0, false},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.water << " on fire of ctype " << c.fireCtype);
		ElementWorld w;
		int const water = w.put(c.water, 100, 100);
		w.pressure(100, 100) = 5.0f; // no fizzing
		int const fire = w.put(PT_FIRE, 100, 102);
		w.part(fire).ctype = c.fireCtype;
		// A single update has to decide it: quenching is not left to chance.
		w.update(water);
		EXPECT_EQ(w.part(fire).type == PT_FIRE, !c.quenched);
	}
}

TEST(Water, QuenchingCostsTheWaterOneTimeIn150)
{
	ElementWorld w;
	int const water = w.put(PT_WATR, 100, 100);
	int const n = 30000;
	int lost = 0;
	for (int k = 0; k < n; k++)
	{
		// The previous fire was put out, so each try needs a new one.
		int const fire = w.put(PT_FIRE, 100, 102);
		int const result = w.update(water);
		ASSERT_EQ(w.part(fire).type, 0);
		if (w.part(water).type == 0)
		{
			lost++;
			EXPECT_EQ(result, 1);
			// The new water must land in the slot of the lost one, because the loop goes on
			// updating that index.
			ASSERT_EQ(w.put(PT_WATR, 100, 100), water);
		}
		else
			ASSERT_EQ(result, 0);
	}
	// The multiples of 150 up to 32700 succeed, 219 values in all, so about 200 losses are
	// expected.
	double const mean = n * (219.0 / 32768.0); // rand() % 150 < 1
	EXPECT_NEAR(lost, mean, 5.0 * std::sqrt(mean));
}

TEST(Water, CatchesFireNextToRubidium)
{
	struct Case
	{
		int water;
		float temp;
		bool legacy;
		bool ignites;
		int ctype; // of the fire it becomes
	};
	// Fresh, salt and soda water have their threshold between 280 and 290. Legacy mode lifts it
	// for fresh and distilled water, but stops salt water and steam from igniting at all. The
	// ctype tells the fires apart: fresh water, soda water and steam leave PT_WATR in it,
	// distilled and salt water leave 0.
	Case const cases[] = {
		{PT_WATR, 280.0f, false, false, 0},
		{PT_WATR, 290.0f, false, true, PT_WATR},
		{PT_WATR, 280.0f, true, true, PT_WATR},
		{PT_DSTW, 280.0f, false, true, 0}, // its threshold is 12 K
		{PT_DSTW, 10.0f, false, false, 0},
		{PT_DSTW, 10.0f, true, true, 0},
		{PT_SLTW, 280.0f, false, false, 0},
		{PT_SLTW, 290.0f, false, true, 0},
		{PT_SLTW, 290.0f, true, false, 0},
		{PT_CBNW, 290.0f, false, true, PT_WATR},
		{PT_CBNW, 280.0f, false, false, 0},
		{PT_WTRV, 400.0f, false, true, PT_WATR},
		{PT_WTRV, 400.0f, true, false, 0},
	};
	for (Case const& c : cases)
	{
		for (int metal : {PT_RBDM, PT_LRBD})
		{
			SCOPED_TRACE(::testing::Message() << c.water << " at " << c.temp << (c.legacy ? " legacy" : "") << " next to " << metal);
			ElementWorld w;
			w.sim->legacyEnable = c.legacy;
			int const water = w.put(c.water, 100, 100, c.temp);
			// Cleared so that a ctype found on the fire can only come from the reaction.
			w.part(water).ctype = 0;
			w.pressure(100, 100) = 5.0f; // no fizzing
			w.put(metal, 101, 101);
			UpdateFunc const fn = w.sim->elements[c.water].Update;
			// Ignition is a matter of chance, so it gets 6000 tries. The cases that must not
			// ignite have to last through all of them.
			for (int k = 0; k < 6000 && w.part(water).type == c.water; k++)
			{
				// Keeps a soda water countdown from running out, which could turn the particle
				// into gas before it ignites.
				w.part(water).tmp = 0;
				w.update(water, fn);
			}
			ASSERT_EQ(w.part(water).type == PT_FIRE, c.ignites);
			if (c.ignites)
			{
				EXPECT_EQ(w.part(water).life, 4);
				EXPECT_EQ(w.part(water).ctype, c.ctype);
				EXPECT_EQ(w.typeAt(100, 100), PT_FIRE);
			}
		}
	}
}

TEST(Water, ReachesEveryPixelOfItsSquare)
{
	// Also at the world's left and right edges, where the square is cut off.
	int const centres[][2] = {{100, 100}, {0, 50}, {1, 50}, {XRES - 1, 50}, {XRES - 2, 3}};
	ElementWorld w;
	for (auto const& c : centres)
	{
		int const water = w.put(PT_WATR, c[0], c[1]);
		for (int dx = -2; dx <= 2; dx++)
			for (int dy = -2; dy <= 2; dy++)
			{
				int const fx = c[0] + dx, fy = c[1] + dy;
				// Leaves out the water's own pixel, the pixels beyond the sides, and row 0, which
				// the scan does not visit. For the centre in row 3 the square's top is row 1, the
				// highest row that counts.
				if ((!dx && !dy) || fx < 0 || fx >= XRES || fy < 1)
					continue;
				SCOPED_TRACE(::testing::Message() << "water at " << c[0] << "," << c[1] << ", fire at " << dx << "," << dy);
				int const fire = w.put(PT_FIRE, fx, fy);
				w.update(water);
				EXPECT_EQ(w.part(fire).type, 0);
				// A fire that wrongly survived is removed, so it cannot spoil the checks for the
				// following offsets.
				if (w.part(fire).type)
					w.sim->KillPart(fire);
				// Quenching now and then uses up the water. It must come back in the same slot, or
				// the later updates and the final KillPart would use the wrong particle.
				if (!w.part(water).type)
				{
					ASSERT_EQ(w.put(PT_WATR, c[0], c[1]), water);
				}
			}
		w.sim->KillPart(water);
	}
}

TEST(Water, NeverSeesTheTopRow)
{
	for (int t : {PT_WATR, PT_DSTW, PT_SLTW, PT_CBNW})
	{
		SCOPED_TRACE(t);
		ElementWorld w;
		// In row 1 the fire in row 0 touches the water directly, so only the row itself can
		// explain why it survives.
		int const water = w.put(t, 100, 1);
		w.pressure(100, 1) = 5.0f;
		int const fire = w.put(PT_FIRE, 100, 0);
		w.update(water);
		EXPECT_EQ(w.part(fire).type, PT_FIRE);
	}
}

TEST(DistilledWater, IsSpoiledByOtherWater)
{
	struct Case
	{
		int neighbour;
		int becomes;
		double chance;
	};
	// Salt water also makes it PT_WATR, not PT_SLTW. At 66 in 32768, about 81 of the 40000 tries
	// succeed.
	Case const cases[] = {{PT_WATR, PT_WATR, 66.0 / 32768.0}, {PT_SLTW, PT_WATR, 66.0 / 32768.0}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		ElementWorld w;
		int const d = w.put(PT_DSTW, 100, 100);
		w.put(c.neighbour, 101, 100);
		int const n = 40000;
		int turned = 0;
		for (int k = 0; k < n; k++)
		{
			w.update(d, &Element_DSTW::update);
			if (w.part(d).type != PT_DSTW)
			{
				// A change into the wrong type is undone as well but not counted, so it lowers the
				// rate instead of passing unnoticed.
				turned += w.part(d).type == c.becomes;
				w.sim->ChangePartType(d, 100, 100, PT_DSTW);
			}
		}
		double const mean = n * c.chance;
		EXPECT_NEAR(turned, mean, 5.0 * std::sqrt(mean));
	}
}

TEST(SaltWater, KillsPlantsAndSlowlyDissolvesSalt)
{
	ElementWorld w;
	int const s = w.put(PT_SLTW, 100, 100);
	int const plant = w.put(PT_PLNT, 102, 100);
	int const salt = w.put(PT_SALT, 98, 100);
	for (int k = 0; k < 5000 && w.part(plant).type == PT_PLNT; k++)
		w.update(s);
	EXPECT_EQ(w.part(plant).type, 0);
	// Killing the plant does not use up the salt water.
	EXPECT_EQ(w.part(s).type, PT_SLTW);
	EXPECT_EQ(w.part(salt).type, PT_SALT); // 1 in 10000: almost surely still salt after so few
}

TEST(Steam, FromBurningHydrogenCoolsItself)
{
	struct Case
	{
		int ctype;
		float temp, after;
	};
	// Cooling needs both a ctype of PT_FIRE and a temperature strictly above 1273. One update then
	// takes off a thousandth: 2000 becomes 1998.
	Case const cases[] = {
		{PT_FIRE, 2000.0f, 2000.0f * 0.999f}, {PT_FIRE, 1273.0f, 1273.0f}, {0, 2000.0f, 2000.0f}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.ctype << " at " << c.temp);
		ElementWorld w;
		int const v = w.put(PT_WTRV, 100, 100, c.temp);
		w.part(v).ctype = c.ctype;
		EXPECT_EQ(w.update(v), 0);
		EXPECT_EQ(w.part(v).temp, c.after);
	}
}

// --- carbonated water ---

TEST(SodaWater, FizzesAtLowPressure)
{
	ElementWorld w;
	int const b = w.put(PT_CBNW, 100, 100);
	// Below zero the gas escapes in the very first update, without a countdown. The release adds
	// 0.5, which brings the pressure to exactly 0.
	w.pressure(100, 100) = -0.5f;
	EXPECT_EQ(w.update(b), 0);
	EXPECT_EQ(w.part(b).type, PT_CO2);
	EXPECT_EQ(w.part(b).ctype, 5);
	EXPECT_EQ(w.typeAt(100, 100), PT_CO2);
	EXPECT_FLOAT_EQ(w.pressure(100, 100), 0.0f);
}

TEST(SodaWater, HighPressureHoldsTheGas)
{
	ElementWorld w;
	int const b = w.put(PT_CBNW, 100, 100);
	for (int k = 0; k < 20000; k++)
	{
		// Set before each update, so that every one of the 20000 tries sees the same pressure.
		w.pressure(100, 100) = 3.01f;
		w.update(b);
		ASSERT_EQ(w.part(b).type, PT_CBNW);
	}
}

TEST(SodaWater, CountdownAtOneFizzesThreeTimesInFour)
{
	ElementWorld w;
	int const b = w.put(PT_CBNW, 100, 100);
	int const n = 8000;
	int fizzed = 0;
	for (int k = 0; k < n; k++)
	{
		// High enough to stop the fizzing caused by low pressure, which leaves the countdown as
		// the only cause.
		w.pressure(100, 100) = 5.0f;
		w.part(b).tmp = 1;
		w.update(b);
		EXPECT_EQ(w.part(b).tmp, 0);
		if (w.part(b).type == PT_CO2)
		{
			fizzed++;
			// A release by countdown adds 0.2, unlike the 0.5 of a release at low pressure.
			EXPECT_FLOAT_EQ(w.pressure(100, 100), 5.2f);
			w.sim->ChangePartType(b, 100, 100, PT_CBNW);
		}
	}
	EXPECT_NEAR(double(fizzed) / n, 0.75, 0.03);
}

TEST(SodaWater, TouchingCountdownsMeetOneFrameApart)
{
	// Whichever of the two is updated first, both end the frame at 6.
	for (bool countingFirst : {true, false})
	{
		SCOPED_TRACE(countingFirst);
		ElementWorld w;
		int a, b;
		// The order of the put calls decides which of the two gets the lower slot, and with it
		// which is updated first below.
		if (countingFirst)
		{
			a = w.put(PT_CBNW, 100, 100);
			b = w.put(PT_CBNW, 101, 100);
		}
		else
		{
			b = w.put(PT_CBNW, 101, 100);
			a = w.put(PT_CBNW, 100, 100);
		}
		w.pressure(100, 100) = 5.0f;
		w.part(a).tmp = 7;
		w.part(b).tmp = 0;
		// Updates run by slot index. If a goes first it already holds 6 when b is updated; if b
		// goes first it meets a at 7. The result must be 6 for both either way.
		int const first = a < b ? a : b, second = a < b ? b : a;
		w.update(first);
		w.update(second);
		EXPECT_EQ(w.part(a).tmp, 6);
		EXPECT_EQ(w.part(b).tmp, 6);
	}
}

TEST(SodaWater, ContactWithPowdersAndSolids)
{
	// Surrounded by one element: powders start a countdown, solids (but diamond and glass)
	// may release the gas at once; each release adds 0.2 to the pressure and the chance
	// ones add 0.5, so the two are told apart.
	struct Case
	{
		int neighbour;
		bool countdown, solidFizz;
	};
	Case const cases[] = {
		{PT_SAND, true, false}, {PT_STNE, true, false}, {PT_METL, false, true},
		{PT_DMND, false, false}, {PT_GLAS, false, false},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		ElementWorld w;
		int const b = w.put(PT_CBNW, 100, 100);
		for (int dx = -2; dx <= 2; dx++)
			for (int dy = -2; dy <= 2; dy++)
				if (dx || dy)
					w.put(c.neighbour, 100 + dx, 100 + dy);
		bool countdown = false, solidFizz = false;
		for (int k = 0; k < 40000; k++)
		{
			// Starting from 0 makes the pressure after the update equal to what this one try
			// released.
			w.pressure(100, 100) = 0.0f;
			// Without this, a countdown begun in an earlier try could run out, and its release of
			// 0.2 would look like one caused by a solid.
			w.part(b).tmp = 0;
			w.update(b);
			countdown = countdown || w.part(b).tmp != 0;
			float const rise = w.pressure(100, 100);
			// A rise of 0.2 is the solid alone and 0.7 is the solid together with a chance
			// release. A rise of 0.5 is the chance release alone and does not count.
			if (std::fabs(rise - 0.2f) < 1e-4f || std::fabs(rise - 0.7f) < 1e-4f)
				solidFizz = true;
			if (w.part(b).type != PT_CBNW)
				w.sim->ChangePartType(b, 100, 100, PT_CBNW);
		}
		EXPECT_EQ(countdown, c.countdown);
		EXPECT_EQ(solidFizz, c.solidFizz);
	}
}

TEST(SodaWater, ColourOffsetDriftsBackAndIsDrawn)
{
	ElementWorld w;
	int const b = w.put(PT_CBNW, 100, 100);
	w.pressure(100, 100) = 5.0f;
	int drifted = 0;
	for (int k = 0; k < 200; k++)
	{
		// Set back to 30 each time, so each update shows a single step. Nearly all must move it
		// one down to 29; the few others may land elsewhere from 0 to 39.
		w.part(b).tmp2 = 30;
		w.update(b);
		int const t2 = w.part(b).tmp2;
		ASSERT_GE(t2, 0);
		ASSERT_LT(t2, 40);
		drifted += t2 == 29;
	}
	EXPECT_GT(drifted, 180);

	Renderer ren;
	ren.sim = w.sim.get();
	struct Case
	{
		int tmp2, dr, dg, db;
	};
	// The offset is tmp2 - 20, weighted 1, 2 and 8 for red, green and blue: 30 gives 10, 20 and
	// 80, and 0 gives -20, -40 and -160.
	Case const cases[] = {{20, 0, 0, 0}, {30, 10, 20, 80}, {0, -20, -40, -160}};
	uint32_t const colour = w.sim->elements[PT_CBNW].Colour;
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.tmp2);
		w.part(b).tmp2 = c.tmp2;
		Drawn const d = Draw(ren, w.part(b));
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, int(colour >> 16 & 0xFF) + c.dr);
		EXPECT_EQ(d.colG, int(colour >> 8 & 0xFF) + c.dg);
		EXPECT_EQ(d.colB, int(colour & 0xFF) + c.db); // past 255: the renderer limits it
		EXPECT_EQ(d.pixelMode, PMODE_FLAT);
	}
}

// --- through the frame step ---

struct WaterWorld : ElementWorld
{
	WaterWorld()
	{
		sim->gravityMode = 1;        // nothing falls: the particles stay put
		sim->airField->airMode = 4;  // and the pressure stays as set
	}

	// Steps until particle i is no longer of element t (at most n frames), holding its temperature.
	void stepWhile(int i, int t, float temp, int n = 400)
	{
		// Ends in the frame of the change, so the caller sees the first product before it can
		// react further.
		for (int k = 0; k < n && part(i).type == t; k++)
		{
			part(i).temp = temp;
			step();
		}
	}
};

TEST(WaterInTheWorld, BoilsAndFreezes)
{
	struct Case
	{
		int water;
		float temp, pressure;
		int becomes;
	};
	// Salt water must still be liquid at 260, where fresh and distilled water freeze, and turn to
	// ice by 250.
	Case const cases[] = {
		{PT_WATR, 380.0f, 0.0f, PT_WTRV}, {PT_WATR, 380.0f, 5.0f, PT_WATR}, // pressure raises the boiling point
		{PT_DSTW, 380.0f, 0.0f, PT_WTRV}, {PT_CBNW, 380.0f, 4.0f, PT_CBNW}, {PT_WATR, 260.0f, 0.0f, PT_ICEI},
		{PT_SLTW, 260.0f, 0.0f, PT_SLTW}, {PT_SLTW, 250.0f, 0.0f, PT_ICEI}, {PT_DSTW, 260.0f, 0.0f, PT_ICEI},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.water << " at " << c.temp << " K, pressure " << c.pressure);
		WaterWorld w;
		int const i = w.put(c.water, 300, 200, c.temp);
		for (int k = 0; k < 300 && w.part(i).type == c.water; k++)
		{
			w.part(i).temp = c.temp;
			// Pressure is held as well as temperature, which stepWhile does not do, so the loop is
			// written out here.
			w.pressure(300, 200) = c.pressure;
			w.step();
		}
		EXPECT_EQ(w.part(i).type, c.becomes);
	}
}

TEST(WaterInTheWorld, BoilingRaisesThePressure)
{
	WaterWorld w;
	int const i = w.put(PT_WATR, 300, 200, 380.0f);
	w.stepWhile(i, PT_WATR, 380.0f);
	ASSERT_EQ(w.part(i).type, PT_WTRV);
	// The steps stopped in the frame the water boiled, so this is the rise from a single particle.
	EXPECT_NEAR(w.pressure(300, 200), 0.5f, 0.01f);
}

TEST(WaterInTheWorld, SteamCondenses)
{
	struct Case
	{
		float temp;
		int becomes;
	};
	// Steam condenses to distilled water, not PT_WATR, and below freezing to rime. At 380 it must
	// stay steam for all 300 frames.
	Case const cases[] = {{360.0f, PT_DSTW}, {260.0f, PT_RIME}, {380.0f, PT_WTRV}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.temp);
		WaterWorld w;
		int const i = w.put(PT_WTRV, 300, 200, c.temp);
		w.stepWhile(i, PT_WTRV, c.temp, 300);
		EXPECT_EQ(w.part(i).type, c.becomes);
	}
}

TEST(WaterInTheWorld, SaltWaterBoilsIntoSaltOrSteam)
{
	WaterWorld w;
	int const n = 200;
	int salt = 0, steam = 0;
	for (int k = 0; k < n; k++)
	{
		// Two rows of 100, with 4 pixels between neighbours and 50 between the rows. An update
		// looks only 2 pixels far, so the particles start out of each other's reach.
		int const i = w.put(PT_SLTW, 100 + (k % 100) * 4, 100 + (k / 100) * 50, 400.0f);
		ASSERT_GE(i, 0);
	}
	for (int f = 0; f < 200; f++)
	{
		// Only what is still salt water is kept hot; salt and steam are left to themselves.
		for (int k = 0; k <= w.sim->lastActiveIndex; k++)
			if (w.part(k).type == PT_SLTW)
				w.part(k).temp = 400.0f;
		w.step();
	}
	for (int k = 0; k <= w.sim->lastActiveIndex; k++)
	{
		salt += w.part(k).type == PT_SALT;
		steam += w.part(k).type == PT_WTRV;
	}
	// No particle may vanish, condense or become a third element.
	EXPECT_EQ(salt + steam, n);
	// A quarter becomes salt: about 50 of the 200, give or take 20.
	EXPECT_NEAR(double(salt) / n, 0.25, 0.1);
}

TEST(WaterInTheWorld, LiquidsFallAndSteamRises)
{
	struct Case
	{
		int type;
		float temp;
		bool rises;
	};
	Case const cases[] = {{PT_WATR, 293.15f, false}, {PT_DSTW, 293.15f, false}, {PT_SLTW, 295.15f, false},
		{PT_CBNW, 293.15f, false}, {PT_WTRV, 400.0f, true}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.type);
		ElementWorld w;
		int const i = w.put(c.type, 300, 200, c.temp);
		// Steam drifts up slowly through its random jitter; the liquids drop fast.
		w.step(c.rises ? 150 : 40);
		ASSERT_EQ(w.part(i).type, c.type);
		// y grows downwards from the start at 200: steam must gain more than 5 pixels in 150
		// frames, a liquid must drop more than 15 in 40.
		if (c.rises)
			EXPECT_LT(w.part(i).y, 195.0f);
		else
			EXPECT_GT(w.part(i).y, 215.0f);
	}
}

TEST(WaterInTheWorld, FlowsAndSpreadsOnAFloor)
{
	ElementWorld w;
	// Three rows thick: fast drops move two pixels a step and would skip a single row.
	for (int x = 50; x < 560; x++)
		for (int y = 300; y < 303; y++)
			w.put(PT_DMND, x, y);
	// A block 10 wide and 20 high, 200 drops in all, with its lowest row 80 pixels above the
	// floor.
	for (int x = 295; x < 305; x++)
		for (int y = 200; y < 220; y++)
			w.put(PT_WATR, x, y);
	w.step(300);
	// Each extreme starts at the far end, so the first water pixel found replaces it.
	int minX = XRES, maxX = 0, highest = YRES, count = 0;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			if (w.typeAt(x, y) == PT_WATR)
			{
				count++;
				minX = std::min(minX, x);
				maxX = std::max(maxX, x);
				highest = std::min(highest, y);
			}
	EXPECT_EQ(count, 200);
	EXPECT_GE(highest, 290);            // all of it came down onto the floor
	EXPECT_GT(maxX - minX, 40);         // and spread far wider than the 10 pixels it started as
}
}
