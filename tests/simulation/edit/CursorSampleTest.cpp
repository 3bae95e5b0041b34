/*
 * Checks SampleAt, which gathers what lies under one pixel into a CursorSample: the particle, the
 * values of the cell around it, and the world's particle count. SampleWorld gives one cell known
 * values, and the tests then sample pixels inside that cell, elsewhere in the world or beyond its
 * edges. Gravity is checked apart from the other cell values because it is reported only while the
 * gravity field is enabled.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "simulation/GravityField.h"
#include "simulation/edit/EditWorld.h"

namespace
{
bool AllZero(const Particle& p)
{
	// Comparing raw bytes covers every field at once; it works because Particle has no padding.
	Particle zero{};
	return std::memcmp(&p, &zero, sizeof p) == 0;
}

// Cell (25, 50) holds pixels 100..103 by 200..203.
struct SampleWorld : EditWorld
{
	static constexpr int CELL_INDEX = 50 * XCELLS + 25;
	SampleWorld()
	{
		// The values all differ, so a sample that mixed up two fields would fail.
		sim->airPressure[CELL_INDEX] = 12.5f;
		sim->airHeat[CELL_INDEX] = 400.0f;
		sim->airVelocityX[CELL_INDEX] = -1.5f;
		sim->airVelocityY[CELL_INDEX] = 2.25f;
		sim->wallMap[50][25] = WL_DETECTOR;
		sim->gravityX[CELL_INDEX] = 0.5f;
		sim->gravityY[CELL_INDEX] = -0.25f;
		sim->gravityMagnitude[CELL_INDEX] = 0.559f;
	}
};

void ExpectCellValues(const CursorSample& s)
{
	EXPECT_EQ(s.airPressure, 12.5f);
	EXPECT_EQ(s.airHeat, 400.0f);
	EXPECT_EQ(s.airVelocityX, -1.5f);
	EXPECT_EQ(s.airVelocityY, 2.25f);
	EXPECT_EQ(s.wallType, WL_DETECTOR);
}
}

TEST(CursorSample, StartsAllZero)
{
	CursorSample s;
	EXPECT_TRUE(AllZero(s.particle));
	EXPECT_EQ(s.particleIndex, 0);
	EXPECT_EQ(s.x + s.y + s.wallType + s.particleCount, 0);
	EXPECT_EQ(s.airPressure + s.airHeat + s.airVelocityX + s.airVelocityY, 0.0f);
	EXPECT_EQ(s.gravityMagnitude + s.gravityX + s.gravityY, 0.0f);
}

TEST(CursorSample, AnEmptyPixelStillReportsItsCell)
{
	SampleWorld w;
	CursorSample const s = w.sim->SampleAt(101, 202);
	EXPECT_EQ(s.x, 101);
	EXPECT_EQ(s.y, 202);
	// Slot 0 is also a real slot, so index 0 alone does not mean an empty pixel; the zeroed
	// record, with type 0, does.
	EXPECT_EQ(s.particleIndex, 0);
	EXPECT_TRUE(AllZero(s.particle));
	ExpectCellValues(s);
}

TEST(CursorSample, TheOrdinaryParticleHidesTheEnergyParticle)
{
	SampleWorld w;
	// Photons and water are kept in separate maps, so both can occupy this pixel.
	int const photon = w.put(PT_PHOT, 100, 200);
	CursorSample s = w.sim->SampleAt(100, 200);
	EXPECT_EQ(s.particleIndex, photon);
	EXPECT_EQ(s.particle.type, PT_PHOT);

	int const water = w.put(PT_WATR, 100, 200);
	ASSERT_GE(water, 0);
	w.part(water).tmp = 1234;
	s = w.sim->SampleAt(100, 200);
	EXPECT_EQ(s.particleIndex, water);
	EXPECT_EQ(std::memcmp(&s.particle, &w.part(water), sizeof(Particle)), 0);
	ExpectCellValues(s);
	// A copy: the world changing afterwards does not reach it.
	w.part(water).tmp = 1;
	EXPECT_EQ(s.particle.tmp, 1234);
}

TEST(CursorSample, GravityOnlyWhileTheFieldIsOn)
{
	SampleWorld w;
	// The grids already hold nonzero gravity here, so the zeros below come from the field being
	// off.
	ASSERT_FALSE(w.sim->gravityField->enabled);
	CursorSample s = w.sim->SampleAt(100, 200);
	EXPECT_EQ(s.gravityX, 0.0f);
	EXPECT_EQ(s.gravityY, 0.0f);
	EXPECT_EQ(s.gravityMagnitude, 0.0f);

	w.sim->gravityField->Start();
	// Written again so the result does not depend on what Start leaves in the grids.
	w.sim->gravityX[SampleWorld::CELL_INDEX] = 0.5f;
	w.sim->gravityY[SampleWorld::CELL_INDEX] = -0.25f;
	w.sim->gravityMagnitude[SampleWorld::CELL_INDEX] = 0.559f;
	s = w.sim->SampleAt(100, 200);
	EXPECT_EQ(s.gravityX, 0.5f);
	EXPECT_EQ(s.gravityY, -0.25f);
	EXPECT_EQ(s.gravityMagnitude, 0.559f);
	w.sim->gravityField->Stop();
}

TEST(CursorSample, CountsFromTheLastMapRebuildAndPixelsOutsideTheWorld)
{
	SampleWorld w;
	// Ten by ten pixels, both corners included, make the 100 particles expected below.
	w.fill(PT_DUST, 300, 100, 309, 109);
	w.sim->paused = 1;
	w.step();
	w.put(PT_DUST, 400, 100); // after the rebuild: not counted yet
	EXPECT_EQ(w.sim->SampleAt(0, 0).particleCount, 100);
	// One pixel past each edge of the 612 by 384 world. The coordinates come back unchanged and
	// the checked cell values stay zero, but the count is still filled in since it belongs to no
	// pixel.
	for (Pixel p : {Pixel{-1, 0}, Pixel{612, 0}, Pixel{0, -1}, Pixel{0, 384}})
	{
		CursorSample const s = w.sim->SampleAt(p.first, p.second);
		EXPECT_EQ(s.x, p.first);
		EXPECT_EQ(s.y, p.second);
		EXPECT_EQ(s.particleIndex, 0);
		EXPECT_EQ(s.wallType, 0);
		EXPECT_EQ(s.airPressure, 0.0f);
		EXPECT_EQ(s.particleCount, 100);
	}
}
