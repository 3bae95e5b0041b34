/*
 * Checks the flight, decay, colours and collisions of photons, neutrons, electrons and alpha, beta
 * and gamma particles. These are recorded in the energy map and ordinary matter in the particle
 * map, so one of each can share a pixel, and a reaction that turns one kind into the other has to
 * move the map entry as well. Tests place the radiation and what it meets, fix the draws with
 * SeedWhere where one outcome is wanted, and update the radiation particle. Where chance stays
 * open, they repeat over calls or seeds and check ranges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnergyWorld.h"

TEST(Radiation, TravelsAtItsSpeedAndRunsOut)
{
	struct Case
	{
		int type;
		// Photons and electrons start at a fixed speed and get a narrow margin for rounding; the
		// others draw theirs from roughly 1 to 2.
		float minSpeed, maxSpeed;
	} const cases[] = {
		{PT_PHOT, 2.99f, 3.01f}, {PT_ELEC, 1.99f, 2.01f}, {PT_NEUT, 0.9f, 2.1f},
		{PT_ALPH, 0.9f, 2.1f},   {PT_BETA, 0.9f, 2.1f},   {PT_GMMA, 0.9f, 2.1f},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.type);
		EnergyWorld w;
		w.sim->elements[c.type].Update = nullptr; // flight only: no decay on the way
		int const i = w.put(c.type, 300, 190);
		ASSERT_GE(i, 0);
		// Read after placement, because the starting life differs by type and may be random.
		int const life = w.part(i).life;
		float const speed = std::hypot(w.part(i).vx, w.part(i).vy);
		EXPECT_GE(speed, c.minSpeed);
		EXPECT_LE(speed, c.maxSpeed);
		w.step(10);
		ASSERT_EQ(w.part(i).type, c.type);
		EXPECT_EQ(w.part(i).life, life - 10);
		float const travelled = std::hypot(w.part(i).x - 300.0f, w.part(i).y - 190.0f);
		// Allows 15 percent of the distance, since the path is followed in pixel steps: a photon
		// should cover 30 pixels, give or take 4.5.
		EXPECT_NEAR(travelled, 10.0f * speed, 0.15f * 10.0f * speed);
	}

	// At the end of its life it is gone.
	EnergyWorld w;
	int const i = w.put(PT_PHOT, 300, 190);
	// Three steps are more than a life of 2 can last; type 0 marks the freed slot.
	w.part(i).life = 2;
	w.step(3);
	EXPECT_EQ(w.part(i).type, 0);
}

TEST(Radiation, DecaysOnlyOnTheRightDraw)
{
	struct Case
	{
		int type;
		int modulus;
		int product;
	} const cases[] = {{PT_ALPH, 100, PT_NBLE}, {PT_BETA, 400, PT_ELEC}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.type);
		for (bool decays : {true, false})
		{
			EnergyWorld w;
			int const i = w.put(c.type, 100, 100);
			// Comparing the draw with the wanted outcome lets one probe find a seed for the decay
			// and another for its absence, so the particle is also shown to stay as it is on the
			// other draws.
			SeedWhere([&] { return (Rand() % c.modulus == 0) == decays; });
			w.update(i);
			EXPECT_EQ(w.part(i).type, decays ? c.product : c.type);
		}
	}

	// Gamma: three separate draws in the order electron, alpha, beta.
	struct Gamma
	{
		bool elec, alph, beta;
		int expected;
	} const gammas[] = {
		{false, false, false, PT_GMMA}, {true, false, false, PT_ELEC}, {false, true, false, PT_ALPH},
		{false, false, true, PT_BETA},
	};
	for (Gamma const& g : gammas)
	{
		SCOPED_TRACE(g.expected);
		EnergyWorld w;
		int const i = w.put(PT_GMMA, 100, 100);
		// The probe has to take the same number of draws as update, in the same order. Making a
		// particle uses draws too, so a successful electron or alpha roll moves the later rolls
		// along, and leaving those out would test the wrong numbers. A row with one decay needs
		// about 10000 seeds on average, well within the limit of a million.
		SeedWhere([&] {
			if ((Rand() % 10000 == 0) != g.elec)
				return false;
			if (g.elec)
				Rand(); // the electron's creation draws its direction
			if ((Rand() % 10000 == 0) != g.alph)
				return false;
			if (g.alph)
				for (int k = 0; k < 3; k++)
					Rand(); // an alpha particle's speed, direction and life
			// Nothing is rolled after beta, so the draws spent on creating it need no counterpart
			// here.
			return (Rand() % 10000 == 0) == g.beta;
		});
		w.update(i);
		EXPECT_EQ(w.part(i).type, g.expected);
	}
}

TEST(Radiation, GraphicsGlowInTheirColours)
{
	struct Case
	{
		int type;
		int fireA, fireR, fireG, fireB;
		// The types with a fixed glow return 1, so the result may be kept for the whole type; the
		// electron returns 0.
		int cacheable;
	} const cases[] = {
		{PT_NEUT, 120, 10, 80, 120, 1},
		{PT_ALPH, 120, 0, 0, 255, 1},
		{PT_BETA, 120, 0, 255, 0, 1},
		{PT_GMMA, 120, 100, 0, 0, 1},
		{PT_ELEC, 70, 0xDF, 0xEF, 0xFF, 0}, // the electron's own colour
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.type);
		EnergyWorld w;
		// With every field but the type at zero, the expected glow comes from the type alone.
		Particle p{};
		p.type = c.type;
		Look const look(*w.sim, p);
		EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_ADD);
		EXPECT_EQ(look.fireA, c.fireA);
		EXPECT_EQ(look.fireR, c.fireR);
		EXPECT_EQ(look.fireG, c.fireG);
		EXPECT_EQ(look.fireB, c.fireB);
		EXPECT_EQ(look.cacheable, c.cacheable);
	}
}

TEST(Photon, ColourComesFromItsWavelengths)
{
	struct Case
	{
		int ctype;
		// A channel is its number of set bands times 624 / (sum of the three counts + 1). For
		// 0x3F000000 that is 624 / 7 = 89, times 6 bands. For 0x00000E00 three bands count twice,
		// so the sum is again 6. The added 1 keeps an empty ctype from dividing by zero, and
		// results such as 534 are not cut to 255.
		int r, g, b;
	} const cases[] = {
		{0x3FFFFFFF, 192, 192, 192}, // white: 12 bands each, 624 / 37 = 16
		{0x3F000000, 6 * 89, 0, 0},  // only the reddest bands
		{0x0000001F, 0, 0, 5 * 104},
		{0x00000E00, 0, 3 * 89, 3 * 89}, // bands 9 to 11 count for green and blue
		{0, 0, 0, 0},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.ctype);
		EnergyWorld w;
		Particle p{};
		p.type = PT_PHOT;
		p.ctype = c.ctype;
		Look const look(*w.sim, p);
		EXPECT_EQ(look.colR, c.r);
		EXPECT_EQ(look.colG, c.g);
		EXPECT_EQ(look.colB, c.b);
		EXPECT_EQ(look.fireA, 100);
		EXPECT_EQ(look.fireR, c.r);
		EXPECT_EQ(look.fireG, c.g);
		EXPECT_EQ(look.fireB, c.b);
		EXPECT_EQ(look.pixelMode, PMODE_ADD | FIRE_ADD);
		EXPECT_EQ(look.cacheable, 0);
	}
}

TEST(Photon, DiesWithoutWavelengthsAndRemembersWhereItWas)
{
	struct Case
	{
		// Wavelengths occupy the low 30 bits. 0x40000000 is nonzero but lies just above them, so
		// it counts as having none.
		int ctype;
		bool lives;
	} const cases[] = {{0x40000000, false}, {0, false}, {1, true}, {0x3FFFFFFF, true}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.ctype);
		EnergyWorld w;
		int const i = w.put(PT_PHOT, 120, 130);
		w.part(i).ctype = c.ctype;
		EXPECT_EQ(w.update(i), c.lives ? 0 : 1);
		EXPECT_EQ(w.part(i).type, c.lives ? PT_PHOT : 0);
		// Expected for dying photons too, so the position has to be stored whether or not the
		// photon survives; the freed slot still holds it.
		EXPECT_EQ(w.part(i).pressureMemory[0], 120.0f);
		EXPECT_EQ(w.part(i).pressureMemory[1], 130.0f);
	}
}

TEST(Photon, QuartzScattersAndSplitsWhiteLight)
{
	for (int ctype : {0x3FFFFFFF, 0x00700000})
	{
		SCOPED_TRACE(ctype);
		// The direction and the chosen band are random, so each rule is tried on twenty sequences.
		for (uint64_t seed = 1; seed <= 20; seed++)
		{
			EnergyWorld w(seed);
			w.put(PT_QRTZ, 100, 100);
			// Shares the pixel with the quartz, which is possible because the two are kept in
			// different maps.
			int const i = w.put(PT_PHOT, 100, 100);
			ASSERT_GE(i, 0);
			w.part(i).ctype = ctype;
			int const life = w.part(i).life;
			w.update(i);
			EXPECT_NEAR(std::hypot(w.part(i).vx, w.part(i).vy), 3.0f, 1e-5f);
			// The extra unit makes up for the one the update loop takes off each frame, so time
			// spent inside quartz does not shorten the photon's life.
			EXPECT_EQ(w.part(i).life, life + 1);
			if (ctype == 0x3FFFFFFF)
			{
				// A band of five neighbouring wavelengths.
				int const c = w.part(i).ctype;
				int shift = 0;
				// Finds the lowest set band. It relies on ctype being nonzero, as the loop would
				// not end otherwise.
				while (!((c >> shift) & 1))
					shift++;
				EXPECT_EQ(c, 0x1F << shift);
				// A shift of 25 puts the five bands on bits 25 to 29, the top of the valid range.
				// Light that is not white, like the three bands of 0x00700000, keeps its ctype.
				EXPECT_LE(shift, 25);
			}
			else
				EXPECT_EQ(w.part(i).ctype, ctype);
		}
	}
}

TEST(Photon, StimulatesIsotopeDecay)
{
	for (int isotope : {PT_ISOZ, PT_ISZS})
	{
		SCOPED_TRACE(isotope);
		EnergyWorld w;
		int const i = w.put(PT_PHOT, 100, 100);
		int const o = w.put(isotope, 101, 100);
		// A plain speed along one axis makes the slowing by a tenth easy to read.
		w.part(i).vx = 1.0f;
		w.part(i).vy = 0.0f;
		w.part(i).temp = 300.0f;
		SeedWhere([] { return Rand() % 2000 < 5; });
		w.update(i);
		// The isotope's slot is reused for the new photon, so the same index is followed. The two
		// isotopes give different top speeds, which explains the split limit below.
		EXPECT_EQ(w.part(o).type, PT_PHOT);
		EXPECT_FLOAT_EQ(w.part(i).vx, 0.9f);
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), -15.0f);
		float const speed = std::hypot(w.part(o).vx, w.part(o).vy);
		EXPECT_GE(speed, 1.0f);
		EXPECT_LE(speed, isotope == PT_ISOZ ? 2.01f : 2.8f);
	}
}

TEST(Neutron, FissionsPlutoniumOnTheDrawAgainstPressure)
{
	struct Case
	{
		float pressure;
		// Fission needs a draw below 3 plus the pressure: at 0 the draws 0 to 2 succeed, at 10
		// those up to 12, and at -3 not even a draw of 0.
		int draw;     // rand() % 1000
		bool fission;
	} const cases[] = {
		{0.0f, 2, true}, {0.0f, 3, false}, {10.0f, 12, true}, {10.0f, 13, false}, {-3.0f, 0, false},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.pressure << " " << c.draw);
		EnergyWorld w;
		int const n = w.put(PT_NEUT, 100, 100);
		int const plut = w.put(PT_PLUT, 101, 100);
		w.pressureAt(100, 100) = c.pressure;
		SeedWhere([&] { return Rand() % 1000 == c.draw; });
		w.update(n);
		EXPECT_EQ(w.part(plut).type != PT_PLUT, c.fission);
		// A fission adds 10 to the pressure, which makes the next one more likely.
		EXPECT_FLOAT_EQ(w.pressureAt(100, 100), c.pressure + (c.fission ? 10.0f : 0.0f));
		if (c.fission)
		{
			int const t = w.part(plut).type;
			EXPECT_TRUE(t == PT_URAN || t == PT_LAVA || t == PT_NEUT) << t;
			if (t != PT_NEUT)
			{
				EXPECT_EQ(w.part(plut).temp, 9999.0f);
			}
			if (t == PT_LAVA)
			{
				EXPECT_EQ(w.part(plut).ctype, PT_PLUT);
				EXPECT_EQ(w.part(plut).tmp, 100);
			}
		}
	}
}

TEST(Neutron, FissionProductsFollowTheirDraws)
{
	int seen[PT_NUM] = {};
	// Tries new seeds until each of the three products has turned up, with a cap so that a product
	// that never appears fails the checks below instead of looping forever.
	for (uint64_t seed = 1; seed <= 3000 && !(seen[PT_URAN] && seen[PT_LAVA] && seen[PT_NEUT]); seed++)
	{
		EnergyWorld w(seed);
		int const n = w.put(PT_NEUT, 100, 100);
		int const plut = w.put(PT_PLUT, 101, 100);
		w.part(n).vx = 1.0f;
		w.part(n).vy = 0.0f;
		// 3 + 997 is 1000, above the highest possible draw of 999.
		w.pressureAt(100, 100) = 997.0f; // fission on every draw
		w.update(n);
		int const t = w.part(plut).type;
		seen[t]++;
		if (t == PT_NEUT)
		{
			// A quarter of its own random speed plus the neutron's.
			float const speed = std::hypot(w.part(plut).vx - 1.0f, w.part(plut).vy);
			// Taking off the neutron's own speed of 1.0 leaves a quarter of a speed between 1 and
			// 2, so 0.25 to 0.5 with a little room for rounding.
			EXPECT_GE(speed, 0.24f);
			EXPECT_LE(speed, 0.51f);
			// The plutonium was listed in the particle map; as a neutron it must be found in the
			// energy map under the same index.
			EXPECT_EQ(w.energy(101, 100), PMAP(plut, PT_NEUT));
		}
	}
	EXPECT_GT(seen[PT_URAN], 0);
	EXPECT_GT(seen[PT_LAVA], 0);
	EXPECT_GT(seen[PT_NEUT], 0);
}

TEST(Neutron, ChangesWhatItMeets)
{
	struct Case
	{
		int met;
		int becomes;     // -1: the neutron is the one that goes
		bool retyped;    // kept fields (a type change) rather than made afresh
	} const cases[] = {
		{PT_WATR, PT_DSTW, true}, {PT_PLEX, PT_GOO, true},  {PT_NITR, PT_DESL, true}, {PT_DESL, PT_GAS, true},
		{PT_PLNT, PT_WOOD, false}, {PT_COAL, PT_WOOD, false}, {PT_DUST, PT_FWRK, true}, {PT_ACID, PT_ISOZ, false},
		{PT_GUNP, PT_DUST, true}, {PT_DYST, PT_YEST, true}, {PT_YEST, PT_DYST, true}, {PT_TTAN, -1, false},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.met);
		EnergyWorld w;
		int const n = w.put(PT_NEUT, 100, 100);
		int const o = w.put(c.met, 100, 101);
		ASSERT_GE(o, 0);
		w.part(o).tmp2 = 77; // a field that survives a type change only
		bool changed = false;
		// Must stop at the first change. PT_NITR becomes PT_DESL, which itself becomes PT_GAS, and
		// PT_DYST and PT_YEST turn into each other, so further updates could carry the product
		// past the expected type. For titanium it also avoids updating a neutron that is gone.
		for (int k = 0; k < 3000 && !changed; k++)
		{
			w.update(n);
			changed = c.becomes < 0 ? w.part(n).type == 0 : w.part(o).type != c.met;
		}
		ASSERT_TRUE(changed);
		if (c.becomes >= 0)
		{
			EXPECT_EQ(w.part(o).type, c.becomes);
			EXPECT_EQ(w.part(o).tmp2 == 77, c.retyped);
			EXPECT_EQ(w.part(n).type, PT_NEUT);
		}
	}

	// Fireworks are told to launch; exotic matter is triggered.
	EnergyWorld w;
	int const n = w.put(PT_NEUT, 100, 100);
	int const fwrk = w.put(PT_FWRK, 99, 100);
	int const exot = w.put(PT_EXOT, 101, 100);
	// No early stop is needed, because more hits leave both marks as they are.
	for (int k = 0; k < 3000; k++)
		w.update(n);
	EXPECT_EQ(w.part(fwrk).ctype, 1);
	EXPECT_EQ(w.part(exot).life, 1500);
}

TEST(Neutron, WaterSlowsIt)
{
	EnergyWorld w;
	int const n = w.put(PT_NEUT, 100, 100);
	w.put(PT_ICEI, 100, 101);
	w.put(PT_SNOW, 101, 101);
	w.part(n).vx = 1.0f;
	w.part(n).vy = 0.0f;
	w.update(n);
	// Each of the two neighbours takes off half a percent, so ice and snow slow the neutron just
	// as water does.
	EXPECT_FLOAT_EQ(w.part(n).vx, 0.995f * 0.995f);
}

TEST(Neutron, DeuteriumReleasesAShowerByItsAmount)
{
	struct Case
	{
		int life;
		// One neutron for every 50 units of life, at least 1 and at most 340: 1000 gives 20, 20000
		// would give 400 and is capped, and 10 would give 0 and is raised to 1.
		int showered;
	} const cases[] = {{1000, 20}, {20000, 340}, {10, 1}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.life);
		EnergyWorld w;
		int const n = w.put(PT_NEUT, 100, 100);
		int const deut = w.put(PT_DEUT, 101, 100);
		w.part(deut).life = c.life;
		w.part(deut).temp = 300.0f;
		SeedWhere([] { return Rand() % 1000 < 4; });
		w.update(n);
		EXPECT_EQ(w.part(deut).type, 0);
		// The neutron that struck survives and is counted along with the shower.
		EXPECT_EQ(w.count(PT_NEUT), 1 + c.showered);
		EXPECT_FLOAT_EQ(w.pressureAt(101, 100), 6.0f * c.showered);
		int hot = 0;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_NEUT && i != n)
			{
				hot++;
				// Heat grows by 500 K per unit of life up to 9999 K: a life of 10 gives 5300 K,
				// while the two larger rows reach the cap.
				EXPECT_EQ(w.part(i).temp, std::min(9999.0f, c.life * 500 + 300.0f));
				EXPECT_EQ(PixelOf(w.part(i).x), 101);
				EXPECT_GE(w.part(i).life, 480);
				EXPECT_LT(w.part(i).life, 960);
			}
		EXPECT_EQ(hot, c.showered);
		EXPECT_TRUE(w.energy(101, 100) != 0);
	}
}

TEST(Neutron, ShowerIsRefusedOutsideAndStopsWhenSlotsRunOut)
{
	EnergyWorld w;
	// An x of -1 and a y of YRES are each one step off the field. The refusal has to come before
	// anything is made, which the count below confirms.
	EXPECT_EQ(Element_NEUT::CreateRandomAround(w.sim.get(), 1000, -1, 10, 0, 0, 300, PT_NEUT), -1);
	EXPECT_EQ(Element_NEUT::CreateRandomAround(w.sim.get(), 1000, 10, YRES, 0, 0, 300, PT_NEUT), -1);
	EXPECT_EQ(Element_NEUT::CreateRandomAround(w.sim.get(), 1000, 10, 10, 0, 0, 300, 256), -1);
	EXPECT_EQ(Element_NEUT::CreateRandomAround(w.sim.get(), 1000, 10, 10, 0, 0, 300, PT_146), -1);
	EXPECT_EQ(w.count(PT_NEUT), 0);

	// A value of -1 marks the free list as empty, so the very first neutron already fails and the
	// call returns -1.
	w.sim->freeIndex = -1; // no free slot
	EXPECT_EQ(Element_NEUT::CreateRandomAround(w.sim.get(), 1000, 10, 10, 0, 0, 300, PT_NEUT), -1);
	EXPECT_EQ(w.count(PT_NEUT), 0);
}

TEST(Electron, SplitsWaterAndStays)
{
	for (int water : {PT_WATR, PT_DSTW, PT_SLTW, PT_CBNW})
	{
		SCOPED_TRACE(water);
		int oxygen = 0, hydrogen = 0;
		EnergyWorld w;
		int const e = w.put(PT_ELEC, 100, 100);
		for (int k = 0; k < 300; k++)
		{
			int const o = w.put(water, 102, 98);
			// Returns 1 although the electron lives on, so here the return value does not mean
			// that the particle is gone.
			EXPECT_EQ(w.update(e), 1);
			EXPECT_EQ(w.part(e).type, PT_ELEC);
			oxygen += w.part(o).type == PT_O2;
			hydrogen += w.part(o).type == PT_H2;
			// Clears the pixel, or the next round could not place its water there.
			w.sim->KillPart(o);
		}
		EXPECT_EQ(oxygen + hydrogen, 300);
		// About 100 of 300 are expected, with a spread near 8, so 70 to 130 is generous. The
		// world's fixed seed makes the count the same on every run.
		EXPECT_GT(oxygen, 70);  // about one in three
		EXPECT_LT(oxygen, 130);
	}
}

TEST(Electron, SparksConductorsAndFeedsWhatItMeets)
{
	struct Case
	{
		const char* name;
		int met;
		// Matters for the two noble gas rows, where 2000 K still gives a spark and 2300 K does
		// not.
		float elecTemp;
		bool electronGone;
		int becomes; // the met particle afterwards
	} const cases[] = {
		{"metal is sparked", PT_METL, 500.0f, true, PT_SPRK},
		{"cool noble gas is sparked", PT_NBLE, 2000.0f, true, PT_SPRK},
		{"hot noble gas is not", PT_NBLE, 2300.0f, false, PT_NBLE},
		{"deuterium takes it in", PT_DEUT, 500.0f, true, PT_DEUT},
		{"glass bursts into embers", PT_GLAS, 500.0f, true, PT_GLAS},
		{"liquid crystal is set", PT_LCRY, 500.0f, false, PT_LCRY},
		{"exotic matter is charged", PT_EXOT, 500.0f, false, PT_EXOT},
		{"diamond is left alone", PT_DMND, 500.0f, false, PT_DMND},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		EnergyWorld w;
		int const e = w.put(PT_ELEC, 100, 100);
		int const o = w.put(c.met, 100, 102);
		ASSERT_GE(o, 0);
		w.part(e).temp = c.elecTemp;
		// Starts deuterium at a known amount, so that taking in one electron shows as 11, and the
		// others at 0.
		w.part(o).life = c.met == PT_DEUT ? 10 : 0;
		// Read before update, since the check for exotic matter is on the gain of 5 and not on a
		// fixed total.
		int const tmp2 = w.part(o).tmp2;
		EXPECT_EQ(w.update(e), c.electronGone ? 1 : 0);
		EXPECT_EQ(w.part(e).type == 0, c.electronGone);
		EXPECT_EQ(w.part(o).type, c.becomes);
		switch (c.met)
		{
		case PT_DEUT:
			EXPECT_EQ(w.part(o).life, 11);
			EXPECT_EQ(w.part(o).temp, 0.0f);
			break;
		case PT_GLAS:
			// Eight embers fill the ring around the glass.
			EXPECT_EQ(w.count(PT_EMBR), 8); // the glass itself keeps its pixel
			for (int i = 0; i <= w.sim->lastActiveIndex; i++)
				if (w.part(i).type == PT_EMBR)
				{
					EXPECT_EQ(w.part(i).life, 50);
					EXPECT_FLOAT_EQ(w.part(i).temp, 400.0f);
				}
			break;
		case PT_LCRY:
			// The value is drawn at random, so the range 5 to 9 is checked.
			EXPECT_GE(w.part(o).tmp2, 5);
			EXPECT_LE(w.part(o).tmp2, 9);
			break;
		case PT_EXOT:
			EXPECT_EQ(w.part(o).tmp2, tmp2 + 5);
			EXPECT_EQ(w.part(o).life, 1000);
			break;
		default:
			break;
		}
	}
}

TEST(Electron, CaughtNeutronBecomesHydrogenAndGlowMakesItLight)
{
	EnergyWorld w;
	int const e = w.put(PT_ELEC, 100, 100);
	int const n = w.put(PT_NEUT, 101, 101);
	w.update(e);
	EXPECT_EQ(w.part(n).type, PT_H2);
	EXPECT_EQ(w.part(n).life, 0);
	// Hydrogen is ordinary matter, so the entry has to move to the particle map. Left in the
	// energy map, the same index would be listed twice.
	EXPECT_EQ(w.map(101, 101), PMAP(n, PT_H2));
	EXPECT_EQ(w.energy(101, 101), 0u);

	EnergyWorld g;
	int const glow = g.put(PT_GLOW, 100, 100);
	ASSERT_GE(glow, 0);
	int const e2 = g.sim->CreatePart(-3, 100, 100, PT_ELEC);
	g.update(e2);
	EXPECT_EQ(g.part(e2).type, PT_PHOT);
	// A photon stays in the energy map, but the entry stores the type beside the index and so has
	// to be rewritten.
	EXPECT_EQ(g.energy(100, 100), PMAP(e2, PT_PHOT));
}
