#include <algorithm>

#include "simulation/materials/ReactionWorld.h"

namespace
{
constexpr int X = 200, Y = 200;

// Horizontal and vertical extent of the live particles of a type.
int Spread(ReactionWorld& w, int type)
{
	int lo = XRES, hi = -1, top = YRES, bottom = -1;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == type)
		{
			int const x = PixelOf(w.part(i).x), y = PixelOf(w.part(i).y);
			lo = std::min(lo, x);
			hi = std::max(hi, x);
			top = std::min(top, y);
			bottom = std::max(bottom, y);
		}
	return std::max(hi - lo, bottom - top);
}
}

// --- diffusion ---

TEST(Gases, EveryGasSpreadsOutOfAClump)
{
	for (int type : {PT_GAS, PT_NBLE, PT_O2, PT_H2, PT_CO2, PT_CAUS, PT_BOYL, PT_NTRG, PT_FOG})
	{
		ReactionWorld w;
		for (int dx = 0; dx < 5; dx++)
			for (int dy = 0; dy < 5; dy++)
				w.put(type, X + dx, Y + dy);
		w.step(60);
		// The 5 x 5 clump at least doubles its extent, and nothing is lost.
		EXPECT_EQ(w.count(type), 25) << "element " << type;
		EXPECT_GT(Spread(w, type), 8) << "element " << type << " spread " << Spread(w, type);
	}
}

// --- hydrogen and oxygen burning ---

struct HydrogenFireCase
{
	float pressure;
	int fireTmp;
	bool ignites;
	float fireTemp; // what the touched fire is set to
};

TEST(Gases, HydrogenBurnsUpToItsPressureLimit)
{
	HydrogenFireCase const cases[] = {
		{0.0f, 0, true, 2473.15f},
		{45.0f, 0, true, 2473.15f},
		{45.0f, 2, true, 3473.0f}, // the fire was fed by oxygen
		{45.01f, 0, false, -1},
		{46.0f, 0, false, -1},
		{46.0f, 2, false, -1},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const h = w.put(PT_H2, X, Y);
		int const f = w.put(PT_FIRE, X + 2, Y - 1);
		w.part(f).tmp = c.fireTmp;
		float const fireTempBefore = w.part(f).temp;
		w.pressure(X, Y) = c.pressure;
		EXPECT_EQ(w.update(h), 0);
		SCOPED_TRACE(c.pressure);
		if (c.ignites)
		{
			EXPECT_EQ(w.part(h).type, PT_FIRE);
			EXPECT_EQ(w.part(h).tmp & 1, 1);
			EXPECT_GE(w.part(h).temp, w.sim->elements[PT_FIRE].Temperature);
			EXPECT_LE(w.part(h).temp, w.sim->elements[PT_FIRE].Temperature + 100);
			EXPECT_FLOAT_EQ(w.part(f).temp, c.fireTemp);
			EXPECT_EQ(w.part(f).tmp, c.fireTmp | 1);
		}
		else
		{
			EXPECT_EQ(w.part(h).type, PT_H2);
			EXPECT_EQ(w.part(f).temp, fireTempBefore);
			EXPECT_EQ(w.part(f).tmp, c.fireTmp);
		}
	}
}

struct IgnitionCase
{
	int gas;
	int neighbour;
	int ctype, tmp;
	bool ignites;
};

TEST(Gases, WhatSetsHydrogenAndOxygenAlight)
{
	IgnitionCase const cases[] = {
		{PT_H2, PT_PLSM, 0, 0, true},
		{PT_H2, PT_PLSM, 0, 4, false}, // fusion plasma
		{PT_H2, PT_LAVA, 0, 0, true},
		{PT_H2, PT_LAVA, PT_BMTL, 0, false},
		{PT_H2, PT_STNE, 0, 0, false},
		{PT_O2, PT_PLSM, 0, 0, true},
		{PT_O2, PT_PLSM, 0, 4, false},
		{PT_O2, PT_LAVA, 0, 0, false},
		{PT_O2, PT_FIRE, 0, 0, true},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const g = w.put(c.gas, X, Y);
		int const n = w.put(c.neighbour, X - 1, Y + 2);
		w.part(n).ctype = c.ctype;
		w.part(n).tmp = c.tmp;
		w.update(g);
		EXPECT_EQ(w.part(g).type, c.ignites ? PT_FIRE : c.gas) << c.gas << " next to " << c.neighbour;
		if (c.ignites)
		{
			EXPECT_EQ(w.part(g).tmp, c.gas == PT_H2 ? 1 : 2);
		}
	}
}

TEST(Gases, OxygenBurnsAtAnyPressureAndMarksTheFire)
{
	for (int fireTmp : {0, 1})
	{
		ReactionWorld w;
		int const o = w.put(PT_O2, X, Y);
		int const f = w.put(PT_FIRE, X + 1, Y + 1);
		w.part(f).tmp = fireTmp;
		float const before = w.part(f).temp;
		w.pressure(X, Y) = 200.0f;
		w.update(o);
		EXPECT_EQ(w.part(o).type, PT_FIRE);
		EXPECT_EQ(w.part(o).tmp, 2);
		EXPECT_EQ(w.part(f).tmp, fireTmp | 2);
		if (fireTmp & 1)
			EXPECT_FLOAT_EQ(w.part(f).temp, 3473.0f); // fed by both: the hottest flame
		else
		{
			EXPECT_GE(w.part(f).temp, before);
			EXPECT_LE(w.part(f).temp, before + 100);
		}
	}
}

TEST(Gases, HydrogenTurnsDieselIntoOilAndWaterAbovePressure8)
{
	for (float pressure : {8.0f, 9.0f})
	{
		ReactionWorld w;
		int const h = w.put(PT_H2, X, Y);
		int const d = w.put(PT_DESL, X, Y + 1);
		w.pressure(X, Y) = pressure;
		w.update(h);
		bool const reacts = pressure > 8.0f;
		EXPECT_EQ(w.part(h).type, reacts ? PT_OIL : PT_H2);
		EXPECT_EQ(w.part(d).type, reacts ? PT_WATR : PT_DESL);
	}
}

TEST(Gases, OnlyHydrogenAndOxygenSeeThePixelRowZero)
{
	// The gas two rows below the top sees row 0 through its 5 x 5 square.
	struct
	{
		int gas, neighbour, changedTo;
	} const cases[] = {
		{PT_H2, PT_FIRE, PT_FIRE},
		{PT_O2, PT_FIRE, PT_FIRE},
		{PT_CO2, PT_WATR, PT_CO2}, // would dissolve now and then if it could see the water
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const g = w.put(c.gas, X, 2);
		w.put(c.neighbour, X, 0);
		for (int k = 0; k < 2000 && w.part(g).type == c.gas; k++)
			w.update(g);
		EXPECT_EQ(w.part(g).type, c.changedTo) << c.gas;
	}
}

// --- fusion ---

struct FusionCase
{
	int gas;
	float temp, pressure, gravity;
	int product = 0;
	float pressureAdded = 0;
	int photonCtype = -1; // -1: no photon
	bool plasma = false;
};

TEST(Gases, FusionMakesTheTableProducts)
{
	FusionCase const cases[] = {
		{PT_H2, 2300.0f, 60.0f, 0.0f, PT_NBLE, 30.0f, 0x7C0000, true},
		{PT_O2, 9990.0f, 300.0f, 21.0f, PT_BRMT, 300.0f, 0x3FFFFFFF, true},
		{PT_CO2, 9800.0f, 250.0f, 0.0f, PT_O2, 100.0f, -1, false},
		{PT_NBLE, 5300.0f, 150.0f, 0.0f, PT_CO2, 50.0f, 0xF800000, true},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.gas);
		ReactionWorld w;
		int const g = w.put(c.gas, X, Y, c.temp);
		w.pressure(X, Y) = c.pressure;
		w.sim->gravityX[(Y / CELL) * XCELLS + X / CELL] = c.gravity;
		// Fusion needs a 1-in-5 draw on top of the thresholds.
		int runs = 0;
		while (w.part(g).type == c.gas && runs < 200)
		{
			w.update(g);
			runs++;
		}
		ASSERT_EQ(w.part(g).type, c.product);
		EXPECT_EQ(w.count(PT_NEUT), 1);
		EXPECT_EQ(w.count(PT_PHOT), c.photonCtype >= 0 ? 1 : 0);
		EXPECT_EQ(w.count(PT_PLSM), c.plasma ? 1 : 0);
		EXPECT_FLOAT_EQ(w.pressure(X, Y), c.pressure + c.pressureAdded);
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		{
			Particle const& p = w.part(i);
			if (i == g || !p.type)
				continue;
			// Emitted on the 3 x 3 square around the gas.
			EXPECT_LE(std::abs(PixelOf(p.x) - X), 1);
			EXPECT_LE(std::abs(PixelOf(p.y) - Y), 1);
			float const hot = (c.gas == PT_H2 || c.gas == PT_NBLE) ? c.temp : 15000.0f;
			EXPECT_FLOAT_EQ(p.temp, hot) << "emitted " << p.type;
			if (p.type == PT_PHOT)
			{
				EXPECT_EQ(p.ctype, c.photonCtype);
			}
			if (p.type == PT_PLSM)
			{
				EXPECT_EQ(p.tmp & 4, 4);
			}
		}
		if (c.gas == PT_H2)
		{
			EXPECT_GE(w.part(g).temp, c.temp + 750);
			EXPECT_LT(w.part(g).temp, c.temp + 1250);
		}
		else if (c.gas == PT_NBLE)
		{
			EXPECT_GE(w.part(g).temp, c.temp + 1750);
			EXPECT_LT(w.part(g).temp, c.temp + 2250);
		}
		else
			EXPECT_FLOAT_EQ(w.part(g).temp, 15000.0f);
	}
}

TEST(Gases, FusionNeedsEveryThresholdExceeded)
{
	FusionCase const cases[] = {
		{PT_H2, 2300.0f, 50.0f, 0.0f},     // pressure exactly at the limit
		{PT_H2, 2273.15f, 60.0f, 0.0f},    // temperature exactly at the limit
		{PT_O2, 9990.0f, 300.0f, 20.9f},   // gravity truncates to 20
		{PT_CO2, 9800.0f, 200.0f, 0.0f},
		{PT_NBLE, 5273.15f, 150.0f, 0.0f},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const g = w.put(c.gas, X, Y, c.temp);
		w.pressure(X, Y) = c.pressure;
		w.sim->gravityX[(Y / CELL) * XCELLS + X / CELL] = c.gravity;
		for (int k = 0; k < 300; k++)
			w.update(g);
		EXPECT_EQ(w.part(g).type, c.gas);
		EXPECT_EQ(w.count(PT_NEUT), 0);
	}
}

TEST(Gases, HydrogenFusesOnceInFiveUpdates)
{
	ReactionWorld w(11);
	int fused = 0;
	int const trials = 2000;
	for (int k = 0; k < trials; k++)
	{
		int const g = w.put(PT_H2, X, Y, 2300.0f);
		w.pressure(X, Y) = 60.0f;
		w.update(g);
		fused += w.part(g).type == PT_NBLE;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type)
				w.sim->KillPart(i);
	}
	EXPECT_GT(fused, trials / 5 - 80);
	EXPECT_LT(fused, trials / 5 + 80);
}

TEST(Gases, NobleGasMarksItselfWhileFusionConditionsHold)
{
	ReactionWorld w;
	int const n = w.put(PT_NBLE, X, Y, 6000.0f);
	w.pressure(X, Y) = 101.0f;
	// Seeds for which the first draw fails are common; whatever it draws, the mark is set
	// before the draw, and a fused particle is new CO2 with its own fields.
	w.update(n);
	if (w.part(n).type == PT_NBLE)
		EXPECT_EQ(w.part(n).tmp, 1);
	else
		EXPECT_EQ(w.part(n).type, PT_CO2);

	ReactionWorld cool;
	int const m = cool.put(PT_NBLE, X, Y, 5000.0f);
	cool.pressure(X, Y) = 101.0f;
	cool.update(m);
	EXPECT_EQ(cool.part(m).tmp, 0);
}

// --- carbon dioxide ---

TEST(Gases, CarbonDioxideDissolvesIntoWater)
{
	for (int ctype : {0, 5})
	{
		ReactionWorld w;
		int const c = w.put(PT_CO2, X, Y);
		w.part(c).ctype = ctype;
		int const water = w.put(PT_WATR, X + 1, Y);
		w.surround(PT_STNE, X, Y, 2); // no pixel left to rain soda water's water on
		int result = 0, runs = 0;
		while (w.part(water).type == PT_WATR && runs < 5000)
		{
			result = w.update(c);
			runs++;
		}
		ASSERT_EQ(w.part(water).type, PT_CBNW);
		if (ctype == 5)
		{
			// It still held soda water's water and gives it back in place.
			EXPECT_EQ(result, 0);
			EXPECT_EQ(w.part(c).type, PT_WATR);
		}
		else
		{
			EXPECT_EQ(result, 1);
			EXPECT_EQ(w.part(c).type, 0);
		}
	}
}

TEST(Gases, CarbonDioxidePutsOutFire)
{
	ReactionWorld w;
	int const c = w.put(PT_CO2, X, Y);
	int const f = w.put(PT_FIRE, X - 2, Y - 2);
	w.update(c);
	EXPECT_EQ(w.part(f).type, 0);
	EXPECT_EQ(w.typeAt(X - 2, Y - 2), 0);
}

TEST(Gases, SodaCarbonDioxideRainsWaterOnlyWhereItMay)
{
	ReactionWorld open;
	int const c = open.put(PT_CO2, X, Y);
	open.part(c).ctype = 5;
	for (int k = 0; k < 3000 && open.part(c).ctype == 5; k++)
		open.update(c);
	EXPECT_EQ(open.count(PT_WATR), 1);
	EXPECT_EQ(open.part(c).ctype, 0);

	// Boxed in by stone on its whole 5 x 5 square: no pixel accepts the water.
	ReactionWorld boxed;
	int const d = boxed.put(PT_CO2, X, Y);
	boxed.part(d).ctype = 5;
	boxed.surround(PT_STNE, X, Y, 2);
	for (int k = 0; k < 3000; k++)
		boxed.update(d);
	EXPECT_EQ(boxed.count(PT_WATR), 0);
	EXPECT_EQ(boxed.part(d).ctype, 5);
}

// --- caustic gas ---

TEST(Gases, CausticGasDissolvesAtMost26Neighbours)
{
	ReactionWorld w;
	w.sim->elements[PT_DUST].Hardness = 1000; // every draw dissolves
	int const c = w.put(PT_CAUS, X, Y);
	ASSERT_EQ(w.part(c).life, 75);
	int dissolved = 0;
	for (int k = 0; k < 100 && w.part(c).type == PT_CAUS; k++)
	{
		int const d = w.put(PT_DUST, X + 1, Y);
		ASSERT_GE(d, 0);
		float const before = w.part(c).temp;
		if (w.update(c))
			break;
		EXPECT_EQ(w.part(d).type, 0);
		EXPECT_FLOAT_EQ(w.part(c).temp, before); // hardness above 60 adds no heat
		dissolved++;
	}
	EXPECT_EQ(dissolved, 26);
	EXPECT_EQ(w.part(c).type, 0);
	EXPECT_EQ(w.typeAt(X + 1, Y), PT_DUST); // the last contact used the gas up instead
}

TEST(Gases, CausticGasHeatsBySoftness)
{
	ReactionWorld w;
	w.sim->elements[PT_SAND].Hardness = 40;
	// SAND needs a lucky draw; the heat is (60 - 40) x 7 per dissolved grain.
	int const c = w.put(PT_CAUS, X, Y);
	int const s = w.put(PT_SAND, X, Y + 1);
	float const before = w.part(c).temp;
	for (int k = 0; k < 2000 && w.part(s).type == PT_SAND; k++)
		w.update(c);
	ASSERT_EQ(w.part(s).type, 0);
	EXPECT_FLOAT_EQ(w.part(c).temp, before + 140.0f);
	EXPECT_EQ(w.part(c).life, 74);
}

struct CausticCase
{
	int life;
	int neighbour;
	bool glassBetween;
	bool gasRemains;
	bool neighbourRemains;
};

TEST(Gases, CausticGasContacts)
{
	CausticCase const cases[] = {
		{50, PT_ACID, false, true, true},   // acid and caustic gas are skipped entirely
		{50, PT_CAUS, false, true, true},
		{50, PT_GLAS, false, false, true},  // a contact that dissolves nothing uses a weak gas up
		{51, PT_GLAS, false, true, true},
		{50, PT_CLNE, false, false, true},
		{75, PT_DUST, true, true, true},    // glass midway shields the neighbour
		{75, PT_DUST, false, true, false},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		w.sim->elements[PT_DUST].Hardness = 1000;
		int const g = w.put(PT_CAUS, X, Y);
		w.part(g).life = c.life;
		int const n = w.put(c.neighbour, X + 2, Y);
		if (c.glassBetween)
			w.put(PT_GLAS, X + 1, Y);
		w.update(g);
		SCOPED_TRACE(c.neighbour);
		EXPECT_EQ(w.part(g).type == PT_CAUS, c.gasRemains);
		EXPECT_EQ(w.part(n).type == c.neighbour, c.neighbourRemains);
		if (c.glassBetween)
		{
			EXPECT_EQ(w.part(g).life, c.life);
		}
	}
}

// --- boyle gas ---

TEST(Gases, BoyleGasPullsPressureTowardsItsTemperature)
{
	ReactionWorld w;
	int const x = 202, y = 202; // cell (50, 50)
	int const b = w.put(PT_BOYL, x, y, 500.0f);
	w.pressure(x, y) = 1.0f;
	w.pressure(x, y + CELL) = 8.0f;  // below: only pushed up, so unchanged
	w.pressure(x + CELL, y) = 8.0f;  // right: pulled down
	w.pressure(x - CELL, y) = 8.0f;  // left: pulled down
	w.pressure(x, y - CELL) = 1.0f;  // above: pushed up
	w.update(b);
	EXPECT_NEAR(w.pressure(x, y), 1.004f, 1e-6f);
	EXPECT_FLOAT_EQ(w.pressure(x, y + CELL), 8.0f);
	EXPECT_NEAR(w.pressure(x + CELL, y), 7.997f, 1e-6f);
	EXPECT_NEAR(w.pressure(x - CELL, y), 7.997f, 1e-6f);
	EXPECT_NEAR(w.pressure(x, y - CELL), 1.004f, 1e-6f);
	EXPECT_NEAR(w.pressure(x + CELL, y + CELL), 0.005f, 1e-6f);
	EXPECT_NEAR(w.pressure(x - CELL, y - CELL), 0.005f, 1e-6f);
	EXPECT_FLOAT_EQ(w.pressure(x + CELL, y - CELL), 0.0f);
}

TEST(Gases, BoyleGasFogsWaterAndMakesWaterWithOxygen)
{
	ReactionWorld w;
	int const b = w.put(PT_BOYL, X, Y);
	int const water = w.put(PT_WATR, X - 1, Y);
	for (int k = 0; k < 1000 && w.part(water).type == PT_WATR; k++)
		w.update(b);
	EXPECT_EQ(w.part(water).type, PT_FOG);

	ReactionWorld o;
	int const c = o.put(PT_BOYL, X, Y);
	int const oxygen = o.put(PT_O2, X, Y + 1);
	int const runs = o.updateWhile(c, PT_BOYL, 1000);
	EXPECT_EQ(o.part(c).type, PT_WATR);
	EXPECT_EQ(o.part(oxygen).type, 0);
	// 4 from the reaction on top of the pushes of under 0.003 each update makes.
	EXPECT_GT(o.pressure(X, Y), 4.0f);
	EXPECT_LT(o.pressure(X, Y), 4.0f + 0.003f * runs);
}

// --- fog ---

struct FogCase
{
	int neighbour;
	int life;
	bool freezes;
};

TEST(Gases, UnchargedFogFreezesIntoRimeOnSolids)
{
	FogCase const cases[] = {
		{PT_STNE, 0, true},
		{PT_SMKE, 0, true}, // smoke's state is solid
		{PT_CLNE, 0, false},
		{PT_PCLN, 0, false},
		{PT_STNE, 5, false}, // charged
		{PT_WATR, 0, false},
	};
	for (auto const& c : cases)
	{
		ReactionWorld w;
		int const f = w.put(PT_FOG, X, Y);
		w.part(f).life = c.life;
		w.put(c.neighbour, X + 1, Y - 1);
		for (int k = 0; k < 500 && w.part(f).type == PT_FOG; k++)
			w.update(f);
		EXPECT_EQ(w.part(f).type, c.freezes ? PT_RIME : PT_FOG) << c.neighbour;
	}
}

TEST(Gases, SparksChargeFog)
{
	ReactionWorld w;
	int const f = w.put(PT_FOG, X, Y);
	w.part(f).life = 1; // already charged, so it cannot freeze on the spark's solid state
	w.put(PT_METL, X, Y + 1);
	ASSERT_GE(w.sim->CreatePart(-1, X, Y + 1, PT_SPRK), 0);
	int charged = 0;
	for (int k = 0; k < 20; k++)
	{
		int const before = w.part(f).life;
		w.update(f);
		EXPECT_GE(w.part(f).life, before);
		EXPECT_LT(w.part(f).life, before + 20);
		charged += w.part(f).life > before;
	}
	EXPECT_GT(charged, 10);
	EXPECT_EQ(w.part(f).type, PT_FOG);
}

// --- smoke ---

TEST(Gases, SmokeIsAGreyGlowWhateverItHolds)
{
	ReactionWorld w;
	int const s = w.put(PT_SMKE, X, Y);
	for (int life : {0, 250})
	{
		w.part(s).life = life;
		w.part(s).dcolour = 0xFF102030;
		Drawn const d(w.sim.get(), w.part(s));
		EXPECT_EQ(d.kept, 1);
		EXPECT_EQ(d.pixelMode, FIRE_BLEND);
		EXPECT_EQ(d.colA, 255);
		EXPECT_EQ(d.colR, 55);
		EXPECT_EQ(d.colG, 55);
		EXPECT_EQ(d.colB, 55);
		EXPECT_EQ(d.fireA, 75);
		EXPECT_EQ(d.fireR, 55);
		EXPECT_EQ(d.fireG, 55);
		EXPECT_EQ(d.fireB, 55);
	}
}
