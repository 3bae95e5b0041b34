/*
 * Follows particles through a pair of portals. The input moves its neighbours into
 * sim.portalParticles, indexed by channel and by the direction they came from, and the output
 * empties the same channel into free pixels on its far side. That store is the only link between
 * the two, so many tests fill or inspect it directly and run just one portal. The channel comes
 * from each portal's temperature, so a pair works together only while both give the same one. The
 * last tests join both halves, one through whole frames and one with a stickman.
 */
#include <cmath>
#include <limits>

#include "simulation/special/SpecialWorld.h"

namespace
{
constexpr int IX = 100, IY = 100; // the input
constexpr int OX = 300, OY = 200; // the output
constexpr int CH = 3;             // both at their default 295.15 K

// Offsets of the direction table, clockwise from the upper left.
constexpr int DX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
// Index 1 is straight up, 3 right, 5 down and 7 left. The same index selects the direction in
// portalParticles.
constexpr int DY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

int StoredCount(Simulation& sim, int channel, int direction)
{
	int n = 0;
	// A slot with type 0 is free, so the count does not depend on the used slots lying next to
	// each other.
	for (Particle const& p : sim.portalParticles[channel][direction])
		n += p.type != 0;
	return n;
}

// Runs the output until its store for the channel is empty; false when that takes too long.
bool Drain(SpecialWorld& w, int out, int channel)
{
	// The store is checked before each update, so an empty one returns at once without running the
	// output, and a store emptied only by the last update still reports false.
	for (int n = 0; n < 200; n++)
	{
		bool empty = true;
		for (int d = 0; d < 8; d++)
			empty = empty && !StoredCount(*w.sim, channel, d);
		if (empty)
			return true;
		w.update(out);
	}
	return false;
}
}

TEST(Portals, ChannelFollowsTemperature)
{
	float const nan = std::numeric_limits<float>::quiet_NaN();
	float const inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		// The rows fit (temp - 73.15) / 100 + 1, cut to a whole number and held between 0 and 100.
		// 172 gives 1.99 and so 1, 174 gives 2.01 and so 2, and 9999 gives 100. Infinities go to
		// the nearer end and NaN to 0.
		float temp;
		int channel;
	} const cases[] = {
		{295.15f, 3}, {0.0f, 0}, {9999.0f, 100}, {73.15f, 1},  {172.0f, 1},  {174.0f, 2},
		{5000.0f, 50}, {-300.0f, 0}, {1e30f, 100}, {inf, 100}, {-inf, 0}, {nan, 0},
	};
	for (int portal : {PT_PRTI, PT_PRTO})
		for (Case const& c : cases)
		{
			SpecialWorld w;
			int const p = w.at(portal, IX, IY);
			w.part(p).temp = c.temp;
			w.part(p).tmp = -12345; // whatever a save said
			w.at(PT_DUST, IX, IY - 1);
			w.update(p);
			EXPECT_EQ(w.part(p).tmp, c.channel) << portal << " at " << c.temp;
		}
}

TEST(Portals, InputSwallowsWhatMovesAndSparksButNoSolids)
{
	struct Case
	{
		int element;
		bool taken;
	} const cases[] = {
		{PT_DUST, true}, {PT_WATR, true}, {PT_GAS, true},   {PT_FIRE, true},  {PT_METL, false},
		{PT_DMND, false}, {PT_CLNE, false}, {PT_PRTO, false}, {PT_PRTI, false},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const in = w.at(PT_PRTI, IX, IY);
		// Right of the input is direction 3, the index looked up below.
		int const o = w.at(c.element, IX + 1, IY);
		// The odd value shows that the stored slot holds the particle's own fields and not just
		// its type.
		w.part(o).tmp = 77;
		w.update(in);
		EXPECT_EQ(StoredCount(*w.sim, CH, 3), c.taken ? 1 : 0) << c.element;
		if (c.taken)
		{
			EXPECT_EQ(w.part(o).type, 0) << c.element;
			EXPECT_EQ(w.sim->portalParticles[CH][3][0].type, c.element);
			EXPECT_EQ(w.sim->portalParticles[CH][3][0].tmp, 77);
		}
		else
			EXPECT_EQ(w.part(o).type, c.element);
	}
}

TEST(Portals, InputTakesEnergyParticlesAndLeavesStickmenOutside)
{
	SpecialWorld w;
	int const in = w.at(PT_PRTI, IX, IY);
	int const photon = w.energyAt(PT_PHOT, IX - 1, IY - 1);
	int const man = w.at(PT_STKM, IX, IY + 1);
	// The map entry is written by hand so that the input really meets the stickman there; without
	// it, being left alone would prove little.
	w.sim->partMap[IY + 1][IX] = PMAP(man, PT_STKM);
	w.update(in);
	EXPECT_EQ(w.part(photon).type, 0);
	// Photons live in the energy map, and its entry has to go along with the particle.
	EXPECT_EQ(w.energy(IX - 1, IY - 1), 0u);
	EXPECT_EQ(StoredCount(*w.sim, CH, 0), 1);
	EXPECT_EQ(w.part(man).type, PT_STKM);
	EXPECT_EQ(StoredCount(*w.sim, CH, 5), 0);
}

TEST(Portals, SparkPassesThroughAndTheConductorStays)
{
	SpecialWorld w;
	int const in = w.at(PT_PRTI, IX, IY);
	int const metal = w.at(PT_METL, IX, IY - 1);
	w.sim->ChangePartType(metal, IX, IY - 1, PT_SPRK);
	// For a spark, ctype names the conductor underneath. The input stores the spark and turns this
	// same slot back into that metal.
	w.part(metal).ctype = PT_METL;
	w.part(metal).life = 4;
	w.update(in);
	EXPECT_EQ(w.part(metal).type, PT_METL);
	EXPECT_EQ(w.typeAt(IX, IY - 1), PT_METL);
	ASSERT_EQ(StoredCount(*w.sim, CH, 1), 1);
	EXPECT_EQ(w.sim->portalParticles[CH][1][0].type, PT_SPRK);

	// A spark that names no conductor is simply taken.
	SpecialWorld b;
	int const bin = b.at(PT_PRTI, IX, IY);
	int const stray = b.at(PT_METL, IX, IY - 1);
	b.sim->ChangePartType(stray, IX, IY - 1, PT_SPRK);
	b.part(stray).ctype = 0;
	b.update(bin);
	EXPECT_EQ(b.part(stray).type, 0);
	EXPECT_EQ(b.map(IX, IY - 1), 0u);
}

TEST(Portals, FullDirectionLeavesParticlesOutside)
{
	SpecialWorld w;
	int const in = w.at(PT_PRTI, IX, IY);
	// A non-zero type is enough to make a slot count as used, so this closes direction 1, the one
	// the dust above would enter by.
	for (Particle& slot : w.sim->portalParticles[CH][1])
		slot.type = PT_WATR;
	int const dust = w.at(PT_DUST, IX, IY - 1);
	w.update(in);
	EXPECT_EQ(w.part(dust).type, PT_DUST);
}

TEST(Portals, ParticleLeavesTheOutputOnTheFarSide)
{
	// Entering at direction k, it comes out of the side facing away from k: (k+3..k+5) mod 8.
	for (int k = 0; k < 8; k++)
	{
		SpecialWorld w(100 + k);
		int const in = w.at(PT_PRTI, IX, IY);
		int const out = w.at(PT_PRTO, OX, OY);
		int const dust = w.at(PT_DUST, IX + DX[k], IY + DY[k]);
		Particle& d = w.part(dust);
		// Each field gets a value of its own, so that two of them swapped on the way would show.
		d.temp = 444.0f;
		d.vx = 1.5f;
		d.life = 33;
		d.tmp = 12;
		d.tmp2 = 13;
		d.ctype = PT_WATR;
		d.dcolour = 0xFF112233;
		w.update(in);
		ASSERT_EQ(StoredCount(*w.sim, CH, k), 1) << k;
		ASSERT_TRUE(Drain(w, out, CH)) << k;

		// No frames are run here, so a released particle is still on the pixel next to the output
		// where it was put.
		int found = 0;
		for (int j = 0; j < 8; j++)
		{
			int const x = OX + DX[j], y = OY + DY[j];
			if (w.typeAt(x, y) != PT_DUST)
				continue;
			found++;
			// Adding 8 keeps the remainder from going negative: in at 6 and out at 2 gives (2 - 6
			// + 8) % 8 = 4, the side straight across.
			int const side = (j - k + 8) % 8;
			EXPECT_TRUE(side >= 3 && side <= 5) << "in at " << k << ", out at " << j;
			Particle const& o = w.partAt(x, y);
			EXPECT_EQ(o.x, float(x));
			EXPECT_EQ(o.y, float(y));
			EXPECT_FLOAT_EQ(o.temp, 444.0f);
			EXPECT_FLOAT_EQ(o.vx, 1.5f);
			EXPECT_EQ(o.life, 33);
			EXPECT_EQ(o.tmp, 12);
			EXPECT_EQ(o.tmp2, 13);
			EXPECT_EQ(o.ctype, PT_WATR);
			EXPECT_EQ(o.dcolour, 0xFF112233u);
		}
		// Exactly one copy must come out; none would mean a lost particle and two a duplicated
		// one.
		EXPECT_EQ(found, 1) << k;
		EXPECT_TRUE(MapsMatchParticles(*w.sim));
	}
}

TEST(Portals, OtherChannelsAndBlockedSidesReleaseNothing)
{
	SpecialWorld w;
	int const out = w.at(PT_PRTO, OX, OY);
	// This goes into channel 4, while the output's temperature gives channel 3.
	w.sim->portalParticles[CH + 1][1][0].type = PT_DUST;
	for (int n = 0; n < 50; n++)
		w.update(out);
	EXPECT_EQ(w.count(PT_DUST), 0);

	// Its own channel, but only the sides that do not face away from direction 1 are free.
	SpecialWorld b;
	int const bout = b.at(PT_PRTO, OX, OY);
	b.sim->portalParticles[CH][1][0].type = PT_DUST;
	// For direction 1 the allowed sides are 1 + 3 to 1 + 5. Diamond blocks those three, and the
	// five sides left open must not be used instead.
	for (int j : {4, 5, 6})
		b.at(PT_DMND, OX + DX[j], OY + DY[j]);
	for (int n = 0; n < 50; n++)
		b.update(bout);
	EXPECT_EQ(b.count(PT_DUST), 0);
	// A blocked release must leave the particle in the store, not drop it.
	EXPECT_EQ(StoredCount(*b.sim, CH, 1), 1);
}

TEST(Portals, SparkSparksTheConductorsAroundEveryOutputWithAFreeSide)
{
	SpecialWorld w;
	int const in = w.at(PT_PRTI, IX, IY);
	int const metal = w.at(PT_METL, IX, IY - 1);
	w.sim->ChangePartType(metal, IX, IY - 1, PT_SPRK);
	w.part(metal).ctype = PT_METL;
	w.part(metal).life = 4;
	w.update(in);

	int const out = w.at(PT_PRTO, OX, OY);
	// Metal everywhere around the output but straight below, a side facing away from the input.
	w.surround(PT_METL, OX, OY, {{0, 1}});
	ASSERT_TRUE(Drain(w, out, CH));
	for (int j = 0; j < 8; j++)
	{
		// Side 5 is the gap left in the metal. A spark from direction 1 may leave by 4, 5 or 6, so
		// this single free pixel is what allows the release.
		if (j == 5)
			continue;
		Particle const& m = w.partAt(OX + DX[j], OY + DY[j]);
		EXPECT_EQ(m.type, PT_SPRK) << j;
		EXPECT_EQ(m.ctype, PT_METL) << j;
	}
	// The spark is passed on to the conductors and leaves no particle of its own in the free
	// pixel.
	EXPECT_EQ(w.typeAt(OX, OY + 1), 0);
}

TEST(Portals, StickmenAndFightersComeOutWithTheirRecords)
{
	SpecialWorld w;
	int const out = w.at(PT_PRTO, OX, OY);
	Particle man{};
	man.type = PT_STKM;
	man.life = 77;
	man.temp = 300.0f;
	w.sim->player1.spawned = 1; // held in the portal
	w.sim->portalParticles[CH][1][0] = man;
	ASSERT_TRUE(Drain(w, out, CH));
	ASSERT_EQ(w.count(PT_STKM), 1);
	EXPECT_EQ(w.sim->player1.spawned, 1);

	SpecialWorld f;
	int const fout = f.at(PT_PRTO, OX, OY);
	Particle fighter{};
	fighter.type = PT_FIGH;
	fighter.life = 90;
	// A fighter's tmp is the index of its record. Index 5 is used so that a release that simply
	// claimed the first free record, 0, would be caught below.
	fighter.tmp = 5;
	f.sim->fighters[5].spawned = 1;
	f.sim->fighterCount = 1;
	f.sim->portalParticles[CH][1][0] = fighter;
	ASSERT_TRUE(Drain(f, fout, CH));
	int released = -1;
	// The slot of the released fighter is not known beforehand, so it is searched for by type up
	// to the last active index.
	for (int i = 0; i <= f.sim->lastActiveIndex; i++)
		if (f.part(i).type == PT_FIGH)
			released = i;
	ASSERT_GE(released, 0);
	EXPECT_EQ(f.part(released).tmp, 5);
	EXPECT_EQ(f.part(released).life, 90);
	EXPECT_EQ(f.sim->fighters[5].spawned, 1);
	EXPECT_EQ(f.sim->fighters[0].spawned, 0);
	EXPECT_EQ(f.sim->fighterCount, 1);
}

TEST(Portals, RefusedReleaseKeepsTheParticleStored)
{
	SpecialWorld w;
	int const out = w.at(PT_PRTO, OX, OY);
	Particle fighter{};
	fighter.type = PT_FIGH;
	fighter.tmp = 2;
	w.sim->fighters[2].spawned = 1;
	w.sim->fighterCount = 1;
	w.sim->portalParticles[CH][1][0] = fighter;
	Particle dust{};
	dust.type = PT_DUST;
	w.sim->portalParticles[CH][1][1] = dust;
	// Disabling both elements makes creation fail though the sides around the output are free. The
	// fighter's record and the count must then stay as they were, since it is still held in the
	// portal.
	w.sim->elements[PT_FIGH].Enabled = 0;
	w.sim->elements[PT_DUST].Enabled = 0;
	for (int n = 0; n < 50; n++)
		w.update(out);
	EXPECT_EQ(StoredCount(*w.sim, CH, 1), 2);
	EXPECT_EQ(w.sim->fighters[2].spawned, 1);
	EXPECT_EQ(w.sim->fighterCount, 1);
	EXPECT_EQ(w.count(PT_FIGH) + w.count(PT_DUST), 0);
}

TEST(Portals, DotsOrbitOnlyWhileThePortalIsActive)
{
	for (int portal : {PT_PRTI, PT_PRTO})
	{
		SpecialWorld w;
		int const p = w.at(portal, IX, IY);
		int prevR[4], prevA[4];
		w.update(p);
		ASSERT_NE(w.part(p).life, 0);
		ASSERT_NE(w.part(p).ctype, 0);
		// The four distances and four angles of the dots are packed as bytes into life and ctype,
		// which is why zero in both fields means no dots.
		Simulation::SplitOrbitBytes(w.part(p).life, w.part(p).ctype, prevR, prevA);
		for (int n = 0; n < 100; n++)
		{
			w.update(p);
			int r[4], a[4];
			Simulation::SplitOrbitBytes(w.part(p).life, w.part(p).ctype, r, a);
			for (int k = 0; k < 4; k++)
			{
				if (portal == PT_PRTI)
				{
					// Each update moves a dot in by 12 and turns it by 2. From 128 it passes 116,
					// 104 and so on down to 8, which is below 13, so the next update starts it
					// again at 128 or more.
					bool const inwards = prevR[k] >= 13 && r[k] == prevR[k] - 12 && a[k] == (prevA[k] + 2) % 255;
					bool const restart = prevR[k] < 13 && r[k] >= 128 && a[k] < 255;
					EXPECT_TRUE(inwards || restart) << prevR[k] << " -> " << r[k];
				}
				else
				{
					// Here a dot moves out by 16 and turns by 1: from 0 it reaches 240, which is
					// above 238, and then starts again at 0.
					bool const outwards = prevR[k] <= 238 && r[k] == prevR[k] + 16 && a[k] == (prevA[k] + 1) % 255;
					bool const restart = prevR[k] > 238 && r[k] == 0 && a[k] < 255;
					EXPECT_TRUE(outwards || restart) << prevR[k] << " -> " << r[k];
				}
				prevR[k] = r[k];
				prevA[k] = a[k];
			}
		}
		// Walled in with nothing to swallow: the dots disappear.
		w.surround(PT_DMND, IX, IY);
		w.update(p);
		EXPECT_EQ(w.part(p).life, 0);
		EXPECT_EQ(w.part(p).ctype, 0);
	}
}

TEST(Portals, DrawAddedWithTheirEffects)
{
	struct Case
	{
		int portal, fireR, fireB, effect;
	} const cases[] = {{PT_PRTI, 255, 0, EFFECT_GRAVIN}, {PT_PRTO, 0, 255, EFFECT_GRAVOUT}};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const p = w.at(c.portal, IX, IY);
		Look const l = LookOf(w.sim.get(), w.part(p));
		EXPECT_EQ(l.pixelMode, PMODE_ADD | c.effect | EFFECT_DBGLINES);
		EXPECT_EQ(l.fireA, 8);
		EXPECT_EQ(l.fireR, c.fireR);
		EXPECT_EQ(l.fireG, 0);
		EXPECT_EQ(l.fireB, c.fireB);
		EXPECT_EQ(l.cacheable, 1);
	}
}

TEST(Portals, CarryParticlesAcrossTheWorldFrameByFrame)
{
	SpecialWorld w;
	w.at(PT_PRTI, IX, IY);
	w.at(PT_PRTO, OX, OY);
	int const dust = w.at(PT_DUST, IX, IY - 1);
	w.part(dust).temp = 400.0f;
	// Twenty frames cover the whole trip: being taken, stored, released and falling. Both portals
	// keep their default temperature and so share a channel.
	w.step(20);
	EXPECT_EQ(w.count(PT_DUST), 1);
	// Out below the output and falling from there.
	int x = -1, y = -1;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_DUST)
		{
			x = PixelOf(w.part(i).x);
			y = PixelOf(w.part(i).y);
		}
	EXPECT_GT(y, OY);
	// Six pixels leave room for the choice of exit side and for drift while falling.
	EXPECT_NEAR(x, OX, 6);
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(Portals, StickmanTravelsThroughAPairAndStaysTheOnlyOne)
{
	SpecialWorld w;
	w.at(PT_PRTI, IX, IY);
	int const out = w.at(PT_PRTO, OX, OY);
	int const man = w.at(PT_STKM, IX, IY - 1);
	w.part(man).life = 64;
	// A limb touching the input carries the whole figure in.
	Element_STKM::InteractChecked(w.sim.get(), &w.sim->player1, man, IX, IY);
	ASSERT_EQ(w.count(PT_STKM), 0);
	// The record stays in use while the figure is only in the store, so the attempt below to place
	// a second stickman must fail.
	EXPECT_EQ(w.sim->player1.spawned, 1);
	EXPECT_EQ(w.put(PT_STKM, 50, 50), -1);

	ASSERT_TRUE(Drain(w, out, CH));
	ASSERT_EQ(w.count(PT_STKM), 1);
	EXPECT_EQ(w.sim->player1.spawned, 1);
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_STKM)
		{
			EXPECT_EQ(w.part(i).life, 64);
			// The three sides facing away from direction 1 are all in the row below the output, so
			// x may be off by one while y is fixed.
			EXPECT_NEAR(w.part(i).x, OX, 1.0f);
			EXPECT_EQ(PixelOf(w.part(i).y), OY + 1); // out of the lower side
		}
	EXPECT_EQ(w.put(PT_STKM, 50, 50), -1);
}
