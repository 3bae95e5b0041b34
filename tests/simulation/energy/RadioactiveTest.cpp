/*
 * Checks single elements, mostly by running one update on one particle in a fresh EnergyWorld and
 * comparing its type, life, temperature and the air pressure with a table. Where chance decides,
 * SeedWhere gets a predicate that reads Rand() in the order the element is expected to draw, so
 * adding, dropping or reordering a draw in an element breaks these tests. Deuterium is also held
 * to a conserved total, and the antimatter photon rate is checked statistically rather than with a
 * chosen seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "EnergyWorld.h"
#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

namespace
{
// The amount deuterium stands for: each particle is one pixel plus its stored life.
int64_t DeuteriumAmount(const EnergyWorld& w)
{
	int64_t total = 0;
	// lastActiveIndex is itself a slot in use, hence the <=; dead slots in between have type 0 and
	// fail the type test.
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.sim->parts[i].type == PT_DEUT)
			total += w.sim->parts[i].life + 1;
	return total;
}
}

// The gain is a factor that grows with pressure: at 10 it is 1.005, so 325.15 becomes about
// 326.78. At 100 it is 1.05, and 9990 would reach 10489.5 but stops at 9999. Zero or negative
// pressure and legacy mode leave the temperature as it was.
TEST(Uranium, HeatsUpUnderPressureOnly)
{
	struct Case
	{
		float pressure;
		bool legacy;
		float temp;
		float expected;
	} const cases[] = {
		{10.0f, false, 325.15f, (10.0f * 0.0005f + 1.0f) * 325.15f},
		{0.0f, false, 325.15f, 325.15f},
		{-5.0f, false, 325.15f, 325.15f},
		{10.0f, true, 325.15f, 325.15f},
		{100.0f, false, 9990.0f, 9999.0f}, // kept within the temperature range
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.pressure << " " << c.legacy);
		EnergyWorld w;
		int const i = w.put(PT_URAN, 100, 100);
		w.part(i).temp = c.temp;
		w.pressureAt(100, 100) = c.pressure;
		w.sim->legacyEnable = c.legacy;
		w.update(i);
		EXPECT_FLOAT_EQ(w.part(i).temp, c.expected);
	}
}

TEST(Radioactive, EmitsRadiationFromInsideOnItsDraws)
{
	struct Case
	{
		int source;
		int first, second; // the radiation of the first and the second draw
	} const cases[] = {{PT_URAN, PT_ALPH, PT_GMMA}, {PT_PLUT, PT_BETA, PT_ALPH}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.source);
		{
			EnergyWorld w;
			int const i = w.put(c.source, 100, 100);
			// The first draw hits once in 1000 and settles the matter: the second kind of
			// radiation must then be absent.
			SeedWhere([] { return Rand() % 1000 == 0; });
			w.update(i);
			EXPECT_EQ(w.part(i).type, c.source);
			EXPECT_EQ(w.count(c.first), 1);
			EXPECT_EQ(w.count(c.second), 0);
			// The radiation shares the pixel of its source, which stays in place and keeps its
			// type.
			for (int j = 0; j <= w.sim->lastActiveIndex; j++)
				if (w.part(j).type == c.first)
				{
					EXPECT_EQ(PixelOf(w.part(j).x), 100);
					EXPECT_EQ(PixelOf(w.part(j).y), 100);
				}
		}
		{
			// The rarer one only when the draw is 0 itself (1 in 32768).
			EnergyWorld w;
			int const i = w.put(c.source, 100, 100);
			// The && keeps the draws in step with the element: the second Rand() is read only
			// after the first draw has missed.
			SeedWhere([] { return Rand() % 1000 != 0 && Rand() == 0; }, 10000000);
			w.update(i);
			EXPECT_EQ(w.part(i).type, c.source);
			EXPECT_EQ(w.count(c.first), 0);
			EXPECT_EQ(w.count(c.second), 1);
		}
	}
}

// The cases fit a limit of five times the pressure on the last draw: pressure 10 gives 50, so 49
// passes and 50 fails; 1.5 gives 7.5, so 6 passes; at 0 not even a draw of 0 passes.
TEST(Plutonium, TurnsIntoANeutronUnderPressure)
{
	struct Case
	{
		float pressure;
		int draw; // rand() % 1000 of the last draw
		bool neutron;
	} const cases[] = {{10.0f, 49, true}, {10.0f, 50, false}, {0.0f, 0, false}, {1.5f, 6, true}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.pressure << " " << c.draw);
		EnergyWorld w;
		int const i = w.put(PT_PLUT, 100, 100);
		w.pressureAt(100, 100) = c.pressure;
		// Four draws in order: both radiation draws must miss, the 1 in 100 draw must hit, and the
		// last is the one compared with the pressure.
		SeedWhere([&] { return Rand() % 1000 && Rand() && Rand() % 100 == 0 && Rand() % 1000 == c.draw; }, 10000000);
		w.update(i);
		EXPECT_EQ(w.part(i).type, c.neutron ? PT_NEUT : PT_PLUT);
		if (c.neutron)
		{
			// The particle is converted in place: the same index i now stands in the energy map.
			EXPECT_EQ(w.energy(100, 100), PMAP(i, PT_NEUT));
		}
	}
}

TEST(Isotope, DecaysIntoPhotonsOnlyUnderNegativePressure)
{
	for (int type : {PT_ISOZ, PT_ISZS})
	{
		struct Case
		{
			float pressure;
			int draw;
			// The limit here is four times the suction: -10 gives 40, so 39 decays and 40 does
			// not.
			bool photon;
		} const cases[] = {{0.0f, 0, false}, {5.0f, 0, false}, {-10.0f, 39, true}, {-10.0f, 40, false}};
		for (Case const& c : cases)
		{
			SCOPED_TRACE(::testing::Message() << type << " " << c.pressure << " " << c.draw);
			EnergyWorld w;
			int const i = w.put(type, 100, 100);
			w.pressureAt(100, 100) = c.pressure;
			SeedWhere([&] { return Rand() % 200 == 0 && Rand() % 1000 == c.draw; });
			w.update(i);
			EXPECT_EQ(w.part(i).type, c.photon ? PT_PHOT : type);
			if (c.photon)
			{
				float const speed = std::hypot(w.part(i).vx, w.part(i).vy);
				EXPECT_GE(speed, 1.0f);
				EXPECT_LE(speed, 2.8f);
			}
		}
	}
}

// A particle of life 40 stands for 41 units. Holding 33 units (life 32) it spills 8 particles of
// life 0, which makes 9 in all; holding 34 (life 33) it spills 7, which makes 8. Both add up to
// 41.
TEST(Deuterium, CapacityAtRoomTemperatureIs32Or33)
{
	for (bool extra : {false, true})
	{
		SCOPED_TRACE(extra);
		EnergyWorld w;
		int const i = w.put(PT_DEUT, 100, 100);
		w.part(i).life = 40;
		w.part(i).temp = 295.15f;
		// The capacity draw, then four diffusion trials that all miss the spilled neighbours.
		SeedWhere([&] {
			// 10000 / 296 is 33 with remainder 232, so a draw below 232 grants one unit more than
			// 33.
			if ((Rand() % 296 < 10000 % 296) != extra)
				return false;
			for (int k = 0; k < 4; k++)
			{
				// x is drawn before y, each from -2 to 2. A trial landing on the ring around the
				// centre could shift life between particles and upset the exact values below, so
				// such seeds are refused.
				int const rx = Rand() % 5 - 2, ry = Rand() % 5 - 2;
				if (std::abs(rx) < 2 && std::abs(ry) < 2 && (rx || ry))
					return false;
			}
			return true;
		});
		w.update(i);
		EXPECT_EQ(w.part(i).life, extra ? 33 : 32);
		EXPECT_EQ(w.count(PT_DEUT), extra ? 8 : 9); // one spill less when it holds 33
		EXPECT_EQ(DeuteriumAmount(w), 41);
		for (int j = 0; j <= w.sim->lastActiveIndex; j++)
			if (w.part(j).type == PT_DEUT && j != i)
			{
				EXPECT_EQ(w.part(j).life, 0);
				EXPECT_EQ(w.part(j).temp, 295.15f);
			}
	}
}

TEST(Deuterium, ExpandsWhenHotAbsorbsWhenColdAndKeepsItsAmount)
{
	struct Case
	{
		const char* name;
		float temp;
		int life;
		bool neighbours; // eight deuterium neighbours of life 0
		float gravity;   // Newtonian gravity in the cell
		int fewer;       // -1 fewer particles afterwards, 1 more, 0 the same
	} const cases[] = {
		{"hot spreads", 2000.0f, 20, false, 0.0f, 1},
		{"room temperature spreads a large amount", 295.15f, 100, false, 0.0f, 1},
		{"strong gravity holds it together", 295.15f, 100, false, 10.0f, 0},
		{"cold takes in its neighbours", 100.0f, 0, true, 0.0f, -1},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		EnergyWorld w;
		int const i = w.put(PT_DEUT, 100, 100);
		w.part(i).life = c.life;
		w.part(i).temp = c.temp;
		if (c.neighbours)
			for (int dx = -1; dx <= 1; dx++)
				for (int dy = -1; dy <= 1; dy++)
					if (dx || dy)
					{
						int const j = w.put(PT_DEUT, 100 + dx, 100 + dy);
						w.part(j).life = 0;
						w.part(j).temp = c.temp;
					}
		CellAt(w.sim->gravityX, 100, 100) = c.gravity;
		int const before = w.count(PT_DEUT);
		int64_t const amount = DeuteriumAmount(w);
		// Only particle i is updated, so any change in the count is its own doing.
		for (int k = 0; k < 20; k++)
			w.update(i);
		int const after = w.count(PT_DEUT);
		EXPECT_EQ(after > before ? 1 : after < before ? -1 : 0, c.fewer);
		// Spreading and absorbing only regroup the units: nine particles of life 0 and six
		// particles of which one has life 3 both amount to 9.
		EXPECT_EQ(DeuteriumAmount(w), amount);
	}
}

TEST(Deuterium, AmountIsKeptWhileItFlowsAndExchangesHeat)
{
	EnergyWorld w(7);
	// Four diamond walls, two pixels thick, close off a box so that no deuterium can leave and the
	// total must stay exact.
	w.fill(PT_DMND, 80, 80, 130, 81);
	w.fill(PT_DMND, 80, 130, 130, 131);
	w.fill(PT_DMND, 80, 82, 81, 129);
	w.fill(PT_DMND, 129, 82, 130, 129);
	for (int y = 100; y < 110; y++)
		for (int x = 90; x < 120; x++)
		{
			int const i = w.put(PT_DEUT, x, y);
			// Lives from 0 to 59 beside a hot and a cold half make spreading and absorbing happen
			// in the same run.
			w.part(i).life = (x * 7 + y * 3) % 60;
			w.part(i).temp = x < 105 ? 900.0f : 150.0f;
		}
	int64_t const amount = DeuteriumAmount(w);
	w.step(60);
	EXPECT_EQ(DeuteriumAmount(w), amount);
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(Deuterium, GraphicsBrightenWithTheAmount)
{
	struct Case
	{
		int life;
		int pixelMode;
		int fireA;
	} const cases[] = {
		{0, PMODE_FLAT | PMODE_BLUR, 0},
		{100, PMODE_FLAT | PMODE_BLUR, 0},
		{699, PMODE_FLAT | PMODE_BLUR, 0},
		{700, PMODE_FLAT | PMODE_GLOW | FIRE_ADD, 60},
		{2000000000, PMODE_FLAT | PMODE_GLOW | FIRE_ADD, 60}, // no overflow on script-set amounts
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.life);
		EnergyWorld w;
		Particle p{};
		p.type = PT_DEUT;
		p.life = c.life;
		Look const look(*w.sim, p);
		EXPECT_EQ(look.pixelMode, c.pixelMode);
		EXPECT_EQ(look.fireA, c.fireA);
		EXPECT_EQ(look.cacheable, 0);
		// The colours are not clamped to 255 here: life 100 gives blue 63 + 300 = 363. For the
		// huge life 3 * life would not fit in an int, so only a lower bound is checked.
		if (c.life < 1000)
		{
			EXPECT_EQ(look.colR, 0x00 + c.life);
			EXPECT_EQ(look.colG, 0x15 + 2 * c.life);
			EXPECT_EQ(look.colB, 0x3F + 3 * c.life);
		}
		else
			EXPECT_GT(look.colB, 255);
		if (c.fireA)
		{
			EXPECT_EQ(look.fireR, look.colR);
			EXPECT_EQ(look.fireB, look.colB);
		}
	}
}

TEST(AntiMatter, DiesAfterItsFourthAnnihilation)
{
	EnergyWorld w;
	int const a = w.put(PT_AMTR, 100, 100);
	w.fill(PT_DUST, 99, 99, 101, 101); // the centre is taken already
	ASSERT_EQ(w.count(PT_DUST), 8);
	// update returns 1 when the particle is gone. The fourth annihilation ends the antimatter and
	// spares its target, so three of the eight dust vanish, and the pressure falls by 2 for each
	// of them.
	EXPECT_EQ(w.update(a), 1);
	EXPECT_EQ(w.part(a).type, 0);
	EXPECT_EQ(w.count(PT_DUST), 5);
	EXPECT_FLOAT_EQ(w.pressureAt(100, 100), -6.0f);

	// About one annihilation in ten leaves a photon.
	EnergyWorld m;
	int const b = m.put(PT_AMTR, 100, 100);
	int photons = 0;
	for (int k = 0; k < 1000; k++)
	{
		// life counts the annihilations, so without this reset the antimatter would die on the
		// fourth round.
		m.part(b).life = 0;
		int const o = m.put(PT_DUST, 101, 100);
		m.update(b);
		if (m.part(o).type == PT_PHOT)
		{
			photons++;
			m.sim->KillPart(o);
		}
		else
			EXPECT_EQ(m.part(o).type, 0);
	}
	// With a chance of one in ten the mean is 100 and the standard deviation about 9.5, so the
	// bounds lie some four deviations away.
	EXPECT_GT(photons, 60);
	EXPECT_LT(photons, 140);
}

TEST(AntiMatter, SparesWhatItCannotDestroy)
{
	for (int spared : {PT_DMND, PT_AMTR, PT_CLNE, PT_PCLN, PT_VOID, PT_BHOL, PT_NBHL, PT_PRTI, PT_PRTO})
	{
		SCOPED_TRACE(spared);
		EnergyWorld w;
		int const a = w.put(PT_AMTR, 100, 100);
		int const o = w.put(spared, 101, 100);
		EXPECT_EQ(w.update(a), 0);
		// Sparing a neighbour must not count as an annihilation either: life and pressure stay at
		// 0.
		EXPECT_EQ(w.part(a).life, 0);
		EXPECT_EQ(w.part(o).type, spared);
		EXPECT_EQ(w.pressureAt(100, 100), 0.0f);
	}
}

TEST(Singularity, CollapsesIntoRadiationByWhatItSwallowed)
{
	struct Case
	{
		int swallowed;
		int burst;
	} const cases[] = {{0, 0}, {7, 0}, {8, 3}, {16, 12}, {255, 3019}, {1000, 3019}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.swallowed);
		EnergyWorld w;
		int const s = w.put(PT_SING, 100, 100);
		w.part(s).life = 0;
		w.part(s).tmp = c.swallowed;
		EXPECT_EQ(w.update(s), 1);
		EXPECT_EQ(w.part(s).type, 0);
		int made = 0;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		{
			Particle const& p = w.part(i);
			if (!p.type)
				continue;
			made++;
			EXPECT_TRUE(p.type == PT_NEUT || p.type == PT_ELEC || p.type == PT_PHOT) << p.type;
			EXPECT_EQ(p.temp, 5000.0f);
			EXPECT_LT(p.life, 300);
			EXPECT_LE(std::hypot(p.vx, p.vy), 5.0f);
		}
		EXPECT_EQ(made, c.burst);
		// Pixel 100 lies in cell 25, so this is the 3 by 3 block around it. The pressure takes the
		// full swallowed amount, 1000 included, unlike the capped burst.
		for (int cy = 24; cy <= 26; cy++)
			for (int cx = 24; cx <= 26; cx++)
				EXPECT_EQ(w.sim->airPressure[cy * XCELLS + cx], float(c.swallowed));
		EXPECT_EQ(w.sim->airPressure[23 * XCELLS + 25], 0.0f);
	}
}

TEST(Singularity, SucksAirTowardsMinusItsMass)
{
	EnergyWorld w;
	int const s = w.put(PT_SING, 100, 100);
	w.part(s).life = 60;
	// The explicit float& return type lets a cell be written as well as read.
	auto cell = [&](int cx, int cy) -> float& { return w.sim->airPressure[cy * XCELLS + cx]; };
	cell(25, 26) = -100.0f; // below -60: moves a tenth of the way up
	w.update(s);
	// Mass 60 pulls towards -60, a tenth of the way per update: 0 goes to -6, and -100 to -96. The
	// pattern is lopsided: two of the diagonal cells are pulled and the other two stay at 0.
	struct Expect
	{
		int cx, cy;
		float pressure;
	} const cells[] = {
		{25, 25, 0.0f}, {25, 24, 0.0f}, {25, 26, -96.0f}, // its column only deepens
		{26, 25, -6.0f}, {26, 26, -6.0f}, {24, 25, -6.0f}, {24, 24, -6.0f}, // beside it: pulled
		{26, 24, 0.0f}, {24, 26, 0.0f},
	};
	for (Expect const& e : cells)
	{
		SCOPED_TRACE(::testing::Message() << e.cx << "," << e.cy);
		EXPECT_FLOAT_EQ(cell(e.cx, e.cy), e.pressure);
	}
}

// A meal adds 3 to life and 1 to tmp, while a merge adds the other's life and leaves tmp alone.
// Neither may pass 255: 200 + 100 is refused, and so is 253 + 3, where the dust becomes a new
// singularity instead.
TEST(Singularity, EatsMergesAndSeeds)
{
	struct Case
	{
		const char* name;
		int life;           // the singularity's mass
		int neighbour;
		int neighbourLife;
		int expectedLife;
		int expectedTmp;
		int neighbourAfter; // its type afterwards (0 eaten)
	} const cases[] = {
		{"eats dust", 60, PT_DUST, 0, 63, 1, 0},
		{"merges with a singularity", 60, PT_SING, 50, 110, 0, 0},
		{"no merge past 255", 200, PT_SING, 100, 200, 0, PT_SING},
		{"eats a nearly dead singularity", 60, PT_SING, 5, 63, 1, 0},
		{"full: seeds a singularity instead", 253, PT_DUST, 0, 253, 0, PT_SING},
		{"leaves diamond", 60, PT_DMND, 0, 60, 0, PT_DMND},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		EnergyWorld w;
		int const s = w.put(PT_SING, 100, 100);
		int const o = w.put(c.neighbour, 101, 101);
		w.part(s).life = c.life;
		w.part(s).temp = 300.0f;
		w.part(o).life = c.neighbourLife;
		w.part(o).temp = 400.0f;
		SeedWhere([] { return Rand() < 10791 && Rand() % 100 < 1; });
		w.update(s);
		EXPECT_EQ(w.part(s).life, c.expectedLife);
		EXPECT_EQ(w.part(s).tmp, c.expectedTmp);
		EXPECT_EQ(w.part(o).type, c.neighbourAfter);
		if (c.neighbourAfter == 0)
		{
			// The temperatures are added, not averaged: 300 + 400.
			EXPECT_EQ(w.part(s).temp, 700.0f);
		}
		// The seeded singularity starts with a random mass of its own, from 60 to 109.
		if (c.life == 253)
		{
			EXPECT_GE(w.part(o).life, 60);
			EXPECT_LT(w.part(o).life, 110);
		}
	}
}
