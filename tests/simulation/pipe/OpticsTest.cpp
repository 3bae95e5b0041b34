#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "simulation/pipe/PipeWorld.h"

namespace
{
// A world with a slab of one element over x 100..300, y 200..203 (or a block down to 240).
struct Slab : PipeWorld
{
	explicit Slab(int type = PT_DMND, int bottom = 203, uint64_t seed = 1) : PipeWorld(seed)
	{
		for (int x = 100; x <= 300; x++)
			for (int y = 200; y <= bottom; y++)
				put(type, x, y);
	}

	// A photon with the given position and velocity; its creation velocity is replaced.
	int photon(float x, float y, float vx, float vy)
	{
		int const i = sim->CreatePart(-3, PixelOf(x), PixelOf(y), PT_PHOT);
		part(i).x = x;
		part(i).y = y;
		part(i).vx = vx;
		part(i).vy = vy;
		return i;
	}
};

double Degrees(float ax, float ay, float bx, float by)
{
	double const c = (double(ax) * bx + double(ay) * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
	return std::acos(c) * 180.0 / 3.14159265358979;
}
}

TEST(SurfaceNormal, FlatWallGivesTheNormalBackToTheSideTheParticleCameFrom)
{
	struct Case
	{
		float x, y, vx, vy;
		float nx, ny;
	};
	Case const cases[] = {
		{200.0f, 198.6f, 0.0f, 3.0f, 0.0f, -1.0f},  // straight down onto the top
		{200.0f, 198.6f, 2.0f, 2.0f, 0.0f, -1.0f},  // at 45 degrees
		{200.0f, 198.6f, -2.5f, 1.5f, 0.0f, -1.0f}, // glancing, from the right
		{200.0f, 205.4f, 0.0f, -3.0f, 0.0f, 1.0f},  // up onto the underside
		{200.0f, 205.4f, 2.0f, -2.0f, 0.0f, 1.0f},
	};
	for (Case const& c : cases)
	{
		Slab w;
		float nx = 9.0f, ny = 9.0f;
		ASSERT_EQ(w.sim->FindSurfaceNormal(PT_PHOT, c.x, c.y, c.vx, c.vy, nx, ny), 1) << c.vx << "," << c.vy;
		EXPECT_NEAR(nx, c.nx, 1e-6f) << c.vx << "," << c.vy;
		EXPECT_NEAR(ny, c.ny, 1e-6f) << c.vx << "," << c.vy;
	}
}

TEST(SurfaceNormal, GlassBoundaryForRefraction)
{
	Slab w(PT_GLAS, 240);
	float nx, ny;
	// From above, going in; and from inside, going out through the top.
	ASSERT_EQ(w.sim->FindSurfaceNormal(-1, 200.0f, 198.6f, 1.0f, 2.0f, nx, ny), 1);
	EXPECT_NEAR(ny, -1.0f, 1e-6f);
	ASSERT_EQ(w.sim->FindSurfaceNormal(-1, 200.0f, 200.0f, 2.0f, -1.0f, nx, ny), 1);
	EXPECT_NEAR(ny, 1.0f, 1e-6f);
	EXPECT_NEAR(nx, 0.0f, 1e-6f);
	// Refraction sees only glass: a DMND slab is no boundary for it.
	Slab d(PT_DMND);
	EXPECT_EQ(d.sim->FindSurfaceNormal(-1, 200.0f, 198.6f, 0.0f, 3.0f, nx, ny), 0);
}

TEST(SurfaceNormal, NoNormalWithoutASurfaceToWalk)
{
	PipeWorld w;
	w.put(PT_DMND, 200, 200);
	float nx, ny;
	// A lone pixel: the walks cannot move.
	EXPECT_EQ(w.sim->FindSurfaceNormal(PT_PHOT, 200.0f, 198.6f, 0.0f, 3.0f, nx, ny), 0);
	// Nothing in reach.
	EXPECT_EQ(w.sim->FindSurfaceNormal(PT_PHOT, 250.0f, 100.0f, 0.0f, 3.0f, nx, ny), 0);
	Slab s;
	// No velocity.
	EXPECT_EQ(s.sim->FindSurfaceNormal(PT_PHOT, 200.0f, 200.0f, 0.0f, 0.0f, nx, ny), 0);
	EXPECT_EQ(s.sim->SurfaceNormal(PT_PHOT, 200, 200, 0.0f, 0.0f, nx, ny), 0);
	// Not a boundary pixel: inside the slab.
	EXPECT_EQ(s.sim->SurfaceNormal(PT_PHOT, 200, 201, 0.0f, 1.0f, nx, ny), 0);
}

TEST(SurfaceNormal, WorldEdgeIsAWallAndWalksStayInside)
{
	// Near every edge, with velocities far beyond the world: nothing outside the maps is read.
	PipeWorld w;
	float nx, ny;
	struct Case
	{
		float x, y, vx, vy;
	};
	Case const cases[] = {{1.0f, 200.0f, -3.0f, 0.5f}, {610.0f, 200.0f, 3.0f, 0.5f}, {300.0f, 1.0f, 0.5f, -3.0f},
		{300.0f, 382.0f, 0.5f, 3.0f}, {300.0f, 200.0f, 1e30f, -1e30f}, {300.0f, 200.0f, NAN, 1.0f}};
	for (Case const& c : cases)
		w.sim->FindSurfaceNormal(PT_PHOT, c.x, c.y, c.vx, c.vy, nx, ny);
	// Walks along the world's edge itself give no normal: they may not leave 1..610 x 1..382.
	EXPECT_EQ(w.sim->FindSurfaceNormal(PT_PHOT, 300.0f, 1.0f, 0.0f, -3.0f, nx, ny), 0);
	EXPECT_EQ(w.sim->IsObstacle(PT_PHOT, -1, 5), 1);
	EXPECT_EQ(w.sim->IsObstacle(-1, -1, 5), 0);
}

TEST(SurfaceNormal, DirectionMaskKeepsTheDirectionsOnItsSide)
{
	EXPECT_EQ(Simulation::DirectionMask(1.0f, 0.0f), 0xC7); // E, SE, S and N, NE: not west of the line
	EXPECT_EQ(Simulation::DirectionMask(0.0f, 0.0f), 0xFF);
	EXPECT_EQ(Simulation::DirectionMask(-1.0f, -1.0f), 0xF8);
}

TEST(Photoelectric, PhotonHittingPscnBesideNscnSparksIt)
{
	struct Case
	{
		int nx, ny; // where the NSCN is, relative to the PSCN
		int life;
		bool sparks;
	};
	Case const cases[] = {{1, 0, 0, true}, {-1, 0, 0, true}, {0, 1, 0, true}, {0, -1, 0, true}, {1, 1, 0, false},
		{1, 0, 2, false}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const pscn = w.put(PT_PSCN, 200, 200);
		w.put(PT_NSCN, 200 + c.nx, 200 + c.ny);
		w.part(pscn).life = c.life;
		float nx, ny;
		// From above, or from the left when the NSCN is above (the photon must meet the PSCN first).
		if (c.ny < 0)
			w.sim->FindSurfaceNormal(PT_PHOT, 197.6f, 200.0f, 3.0f, 0.0f, nx, ny);
		else
			w.sim->FindSurfaceNormal(PT_PHOT, 200.0f, 197.6f, 0.0f, 3.0f, nx, ny);
		EXPECT_EQ(w.part(pscn).type, c.sparks ? PT_SPRK : PT_PSCN) << c.nx << "," << c.ny;
		if (c.sparks)
		{
			EXPECT_EQ(w.part(pscn).ctype, PT_PSCN);
			EXPECT_EQ(w.part(pscn).life, 4);
			EXPECT_EQ(w.typeAt(200, 200), PT_SPRK);
		}
	}
	// Only a photon's march sparks it.
	PipeWorld w;
	int const pscn = w.put(PT_PSCN, 200, 200);
	w.put(PT_NSCN, 201, 200);
	float nx, ny;
	w.sim->FindSurfaceNormal(PT_NEUT, 200.0f, 197.6f, 0.0f, 3.0f, nx, ny);
	EXPECT_EQ(w.part(pscn).type, PT_PSCN);
}

TEST(Wavelength, BinOfAColourSet)
{
	struct Case
	{
		int ctype;
		int bin;
	};
	Case const cases[] = {{0, -1}, {0x1F << 10, 12}, {1, 0}, {1 << 29, 29}, {0x11 << 3, 5}};
	for (Case const& c : cases)
	{
		int ctype = c.ctype;
		EXPECT_EQ(Simulation::WavelengthBin(ctype), c.bin) << std::hex << c.ctype;
		EXPECT_EQ(ctype, c.ctype);
	}
	// White keeps one random band of five wavelengths and refracts with its middle.
	std::set<int> bins;
	for (uint64_t seed = 1; seed <= 200; seed++)
	{
		fenmoss::SeedRandom(seed);
		int ctype = 0x3FFFFFFF;
		int const bin = Simulation::WavelengthBin(ctype);
		ASSERT_GE(bin, 2);
		ASSERT_LE(bin, 27);
		EXPECT_EQ(ctype, 0x1F << (bin - 2));
		bins.insert(bin);
	}
	EXPECT_EQ(bins.size(), 26u);
}

TEST(Emitters, CherenkovPhotonLeavesAtTheSpeedOfLightAtSixtyEightDegrees)
{
	std::set<bool> sides;
	for (uint64_t seed = 1; seed <= 20; seed++)
	{
		PipeWorld w(seed);
		int const glass = w.put(PT_GLAS, 200, 200);
		w.part(glass).temp = 350.0f;
		int const neut = w.sim->CreatePart(-3, 200, 200, PT_NEUT);
		w.part(neut).vx = 2.0f;
		w.part(neut).vy = 0.5f;
		w.sim->EmitCherenkovPhoton(neut);
		ASSERT_EQ(TYP(w.energy(200, 200)), PT_PHOT);
		Particle const& p = w.part(ID(w.energy(200, 200)));
		EXPECT_EQ(p.ctype, 0xF80);
		EXPECT_EQ(p.life, 680);
		EXPECT_EQ(p.temp, 350.0f);
		EXPECT_EQ(p.tmp2, 0);
		EXPECT_EQ(p.dcolour, 0u);
		EXPECT_NEAR(std::hypot(p.vx, p.vy), 1.269f, 1e-5f);
		EXPECT_NEAR(Degrees(p.vx, p.vy, 2.0f, 0.5f), std::atan(2.5) * 180.0 / 3.14159265358979, 1e-3);
		sides.insert(2.0f * p.vy - 0.5f * p.vx > 0.0f);
	}
	EXPECT_EQ(sides.size(), 2u);
}

TEST(Emitters, CherenkovNeedsGlassAndSpeed)
{
	PipeWorld w;
	int const slow = w.sim->CreatePart(-3, 200, 200, PT_NEUT);
	w.put(PT_GLAS, 200, 200);
	w.part(slow).vx = 1.0f;
	w.part(slow).vy = 1.0f; // 1.41 < 1.44
	int const fast = w.sim->CreatePart(-3, 220, 200, PT_NEUT); // no glass
	w.part(fast).vx = 3.0f;
	int const count = w.count(PT_PHOT);
	w.sim->EmitCherenkovPhoton(slow);
	w.sim->EmitCherenkovPhoton(fast);
	EXPECT_EQ(w.count(PT_PHOT), count);
}

TEST(Emitters, GlowPhotonTakesItsColourFromTheGlowsHeat)
{
	struct Case
	{
		float temp;
		int ctype;
	};
	Case const cases[] = {{313.15f, 0x1F << 10}, {273.0f, 0x1F}, {100.0f, 0x1F}, {9000.0f, 0x1F << 25}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		for (int x = 199; x <= 201; x++)
			for (int y = 199; y <= 201; y++)
				w.part(w.put(PT_GLOW, x, y)).temp = c.temp;
		int const phot = w.sim->CreatePart(-3, 200, 200, PT_PHOT);
		w.part(phot).vx = 3.0f;
		w.part(phot).vy = 0.0f;
		w.sim->EmitGlowPhoton(phot);
		ASSERT_EQ(w.count(PT_PHOT), 2);
		int const y = TYP(w.energy(200, 199)) == PT_PHOT ? 199 : 201;
		ASSERT_EQ(TYP(w.energy(200, y)), PT_PHOT);
		Particle const& p = w.part(ID(w.energy(200, y)));
		EXPECT_EQ(p.ctype, c.ctype) << c.temp;
		EXPECT_EQ(p.vx, 3.0f);
		EXPECT_EQ(p.life, 680);
		EXPECT_FLOAT_EQ(p.y, 200.0f + (y - 200) * 0.9f);
	}
	// No GLOW beside the photon's path: nothing.
	PipeWorld w;
	w.put(PT_GLOW, 200, 200);
	int const phot = w.sim->CreatePart(-3, 200, 200, PT_PHOT);
	w.part(phot).vx = 3.0f;
	w.part(phot).vy = 0.0f;
	w.sim->EmitGlowPhoton(phot);
	EXPECT_EQ(w.count(PT_PHOT), 1);
}

TEST(Emitters, DoNothingWithEveryParticleSlotInUse)
{
	PipeWorld w;
	for (int x = 199; x <= 201; x++)
		for (int y = 199; y <= 201; y++)
			w.put(PT_GLOW, x, y);
	int const phot = w.sim->CreatePart(-3, 200, 200, PT_PHOT);
	w.part(phot).vx = 3.0f;
	int const neut = w.sim->CreatePart(-3, 200, 200, PT_NEUT);
	w.part(neut).vx = 3.0f;
	w.sim->freeIndex = -1;
	w.sim->EmitGlowPhoton(phot);
	w.sim->EmitCherenkovPhoton(neut);
	EXPECT_EQ(w.count(PT_PHOT), 1);
}

TEST(Optics, PhotonReflectsOffAFlatFloor)
{
	Slab w;
	int const p = w.photon(200.0f, 190.0f, 1.5f, 1.5f);
	for (int frame = 0; frame < 20 && w.part(p).vy > 0.0f; frame++)
		w.step();
	ASSERT_EQ(w.part(p).type, PT_PHOT);
	EXPECT_FLOAT_EQ(w.part(p).vx, 1.5f);
	EXPECT_FLOAT_EQ(w.part(p).vy, -1.5f);
	w.step(3);
	EXPECT_LT(w.part(p).y, 199.0f); // on its way back up
}

TEST(Optics, PhotonEnteringGlassBendsTowardsTheNormal)
{
	Slab w(PT_GLAS, 240);
	int const p = w.photon(200.0f, 195.0f, 1.0f, 1.0f);
	for (int frame = 0; frame < 20 && PixelOf(w.part(p).y) < 200; frame++)
		w.step();
	ASSERT_EQ(w.part(p).type, PT_PHOT);
	// 45 degrees off the normal outside, less inside.
	EXPECT_LT(Degrees(w.part(p).vx, w.part(p).vy, 0.0f, 1.0f), 40.0);
	EXPECT_GT(w.part(p).vx, 0.0f);
}

TEST(Optics, PhotonLeavingGlassAtAGrazingAngleIsReflectedInside)
{
	Slab w(PT_GLAS, 240);
	int const p = w.photon(200.0f, 200.2f, 1.8f, -0.8f);
	w.step();
	ASSERT_EQ(w.part(p).type, PT_PHOT);
	EXPECT_GT(w.part(p).vy, 0.0f); // turned back down into the glass
	EXPECT_FLOAT_EQ(w.part(p).x, 200.0f); // and stayed on its pixel this frame
	EXPECT_FLOAT_EQ(w.part(p).vx, 1.8f);
}
