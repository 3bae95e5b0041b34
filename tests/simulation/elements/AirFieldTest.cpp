/*
 * Tests the air grids of a Simulation: pressure, wind and ambient heat. The fixture gives every
 * test its own simulation and a reference to its field; a test writes cells directly, runs Update
 * for pressure and wind or UpdateAmbientHeat for heat, and compares cells or whole-grid copies
 * afterwards. Other cases cover air modes, fans, blocking cells, inversion and the frame step that
 * drives both updates. The last test feeds in infinities and NaN and expects bounded values after
 * the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "simulation/AirField.h"
#include "simulation/Simulation.h"

namespace
{
// sim must stay declared before air: members are initialised in that order, and air refers into
// the object sim owns.
struct AirTest : ::testing::Test
{
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	AirField& air = *sim->airField;

	void fillPressure(float p)
	{
		for (auto& row : air.pressure)
			for (float& v : row)
				v = p;
	}

	// A stirred field: pressure blobs that a few steps turn into wind.
	void stir()
	{
		// Pressure of both signs and a seeded wind leave varied values in the grids, so tests for
		// change or sign do not run on zeros. The result depends on airMode, since the steps go
		// through Update.
		air.pressure[40][70] = 20.0f;
		air.pressure[60][100] = -15.0f;
		air.velocityX[30][30] = 3.0f;
		for (int k = 0; k < 5; k++)
			air.Update();
	}

	struct Grids
	{
		std::vector<float> p, vx, vy;
	};
	// Copies the grids, so later updates do not alter the result. Each grid is read as one run of
	// YCELLS * XCELLS floats, row by row, which needs the rows to lie back to back.
	Grids snapshot() const
	{
		Grids g;
		g.p.assign(&air.pressure[0][0], &air.pressure[0][0] + YCELLS * XCELLS);
		g.vx.assign(&air.velocityX[0][0], &air.velocityX[0][0] + YCELLS * XCELLS);
		g.vy.assign(&air.velocityY[0][0], &air.velocityY[0][0] + YCELLS * XCELLS);
		return g;
	}
	static bool AllZero(const std::vector<float>& g)
	{
		// Negative zero counts as zero here, and NaN does not.
		for (float v : g)
			if (v != 0.0f)
				return false;
		return true;
	}
};

// The simulation's pointers must lead to the field's own grids and not to copies; otherwise writes
// on one side would be missed on the other.
TEST_F(AirTest, SimulationSeesTheFieldGrids)
{
	EXPECT_EQ(sim->airPressure, &air.pressure[0][0]);
	EXPECT_EQ(sim->airVelocityX, &air.velocityX[0][0]);
	EXPECT_EQ(sim->airVelocityY, &air.velocityY[0][0]);
	EXPECT_EQ(sim->airHeat, &air.ambientHeat[0][0]);
	EXPECT_EQ(air.simulation, sim.get());
}

TEST_F(AirTest, UniformPressureDecaysInsideAndFasterAtTheBorderBand)
{
	float const p = 10.0f;
	fillPressure(p);
	air.Update();

	// Two cells clear of the band only the 0.9999 decay acts.
	for (int y = 4; y <= YCELLS - 5; y++)
		for (int x = 4; x <= XCELLS - 5; x++)
			ASSERT_NEAR(air.pressure[y][x], p * 0.9999f, 1e-4f) << "cell " << x << "," << y;

	// The band is damped by 0.8 (corners by both passes) and then smoothed with its neighbours.
	for (int y = 10; y < YCELLS - 10; y++)
	{
		// 0.8 * 10 = 8, with 0.3 allowed for the smoothing. The loop keeps ten cells away from the
		// corners, where the damping acts twice.
		EXPECT_NEAR(air.pressure[y][0], 0.8f * p, 0.3f);
		EXPECT_NEAR(air.pressure[y][1], 0.8f * p, 0.3f);
		EXPECT_NEAR(air.pressure[y][XCELLS - 1], 0.8f * p, 0.3f);
	}
	for (int x = 10; x < XCELLS - 10; x++)
	{
		EXPECT_NEAR(air.pressure[0][x], 0.8f * p, 0.3f);
		EXPECT_NEAR(air.pressure[YCELLS - 1][x], 0.8f * p, 0.3f);
	}
	// Rows and columns both damp a corner: 0.8 * 0.8 * 10 = 6.4.
	EXPECT_NEAR(air.pressure[0][0], 0.64f * p, 0.3f);
	EXPECT_NEAR(air.pressure[YCELLS - 1][XCELLS - 1], 0.64f * p, 0.3f);
	EXPECT_LT(air.pressure[0][0], air.pressure[0][XCELLS / 2]);
}

TEST_F(AirTest, PressureBlobPushesWindOutwards)
{
	air.pressure[48][76] = 10.0f;
	air.Update();
	// The sign gives the direction: positive x is right, positive y is down.
	EXPECT_GT(air.velocityX[48][76], 0.0f);  // towards the lower pressure on the right
	EXPECT_LT(air.velocityX[48][74], 0.0f);  // and on the left
	EXPECT_GT(air.velocityY[48][76], 0.0f);  // downwards
	EXPECT_LT(air.pressure[48][76], 10.0f);
	EXPECT_GT(air.pressure[48][77], 0.0f);
}

TEST_F(AirTest, InvertingTwiceRestoresTheGridsExactly)
{
	stir();
	Grids const before = snapshot();
	air.Invert();
	Grids const once = snapshot();
	for (size_t k = 0; k < before.p.size(); k++)
	{
		ASSERT_EQ(once.p[k], -before.p[k]);
		ASSERT_EQ(once.vx[k], -before.vx[k]);
		ASSERT_EQ(once.vy[k], -before.vy[k]);
	}
	air.Invert();
	Grids const twice = snapshot();
	// Compared byte by byte: negation only flips the sign, so two of them must restore every cell
	// without rounding, including the sign of a zero.
	EXPECT_EQ(std::memcmp(twice.p.data(), before.p.data(), before.p.size() * sizeof(float)), 0);
	EXPECT_EQ(std::memcmp(twice.vx.data(), before.vx.data(), before.vx.size() * sizeof(float)), 0);
	EXPECT_EQ(std::memcmp(twice.vy.data(), before.vy.data(), before.vy.size() * sizeof(float)), 0);
}

// Mode 1 holds pressure at 0, mode 2 the wind, mode 3 both, and mode 4 freezes the grids. Mode 0
// is the normal case, where neither may end up all zero.
TEST_F(AirTest, AirModes)
{
	struct Case
	{
		int mode;
		bool pressureZero, velocityZero, unchanged;
	};
	Case const cases[] = {
		{0, false, false, false},
		{1, true, false, false},
		{2, false, true, false},
		{3, true, true, false},
		{4, false, false, true},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.mode);
		air.Clear();
		// The stirring needs the normal mode; under the previous row's mode it could leave no wind
		// or pressure to test.
		air.airMode = 0;
		stir();
		air.pressure[48][76] = 10.0f; // keeps the wind blowing while the mode holds pressure at 0
		air.airMode = c.mode;
		Grids const before = snapshot();
		air.Update();
		air.Update();
		Grids const after = snapshot();
		if (c.unchanged)
		{
			EXPECT_EQ(std::memcmp(after.p.data(), before.p.data(), before.p.size() * sizeof(float)), 0);
			EXPECT_EQ(std::memcmp(after.vx.data(), before.vx.data(), before.vx.size() * sizeof(float)), 0);
			EXPECT_EQ(std::memcmp(after.vy.data(), before.vy.data(), before.vy.size() * sizeof(float)), 0);
			continue;
		}
		// An equality of two flags, so a grid that should keep moving fails if it is all zero.
		EXPECT_EQ(AllZero(after.p), c.pressureZero);
		EXPECT_EQ(AllZero(after.vx) && AllZero(after.vy), c.velocityZero);
	}
}

TEST_F(AirTest, FanAddsItsVelocityBeforeTheAirMode)
{
	sim->wallMap[40][60] = WL_FAN;
	sim->fanVelocityX[40][60] = 1.0f;
	air.Update();
	EXPECT_FLOAT_EQ(air.velocityX[40][60], 1.0f); // still air smooths to 0, then the fan adds 1
	EXPECT_EQ(air.velocityY[40][60], 0.0f);

	air.Clear();
	air.airMode = 2;
	air.Update();
	// Mode 2 has to wipe out the fan's push as well. If the mode were applied before the fan, a
	// velocity of 1 would be left.
	EXPECT_EQ(air.velocityX[40][60], 0.0f);
}

TEST_F(AirTest, CellWalledInKeepsStillAirAndOnlyDecays)
{
	int const cx = 50, cy = 30;
	for (int dy = -1; dy <= 1; dy++)
		for (int dx = -1; dx <= 1; dx++)
			if (dx || dy)
				air.blocksAir[cy + dy][cx + dx] = 1;
	// All eight neighbours block air, so the cell has no way to exchange pressure. After 20 steps
	// of 0.9999 its 5 should be about 4.99.
	air.pressure[cy][cx] = 5.0f;
	float expected = 5.0f;
	for (int k = 0; k < 20; k++)
	{
		air.Update();
		expected *= 0.9999f;
	}
	EXPECT_NEAR(air.pressure[cy][cx], expected, 1e-4f);
	EXPECT_EQ(air.velocityX[cy][cx], 0.0f);
	EXPECT_EQ(air.velocityY[cy][cx], 0.0f);
	EXPECT_EQ(air.pressure[cy][cx + 3], 0.0f); // nothing leaked out
}

TEST_F(AirTest, ClearStillsTheAirAtAmbientHeat)
{
	stir();
	air.ambientHeat[10][10] = 500.0f;
	air.Clear();
	Grids const g = snapshot();
	EXPECT_TRUE(AllZero(g.p));
	EXPECT_TRUE(AllZero(g.vx));
	EXPECT_TRUE(AllZero(g.vy));
	for (auto const& row : air.ambientHeat)
		for (float h : row)
			ASSERT_EQ(h, 295.15f);
}

TEST_F(AirTest, AmbientHeatRelaxesTowardAmbient)
{
	air.ambientHeat[48][76] = 1000.0f;
	float previousPeak = 1000.0f;
	for (int k = 0; k < 200; k++)
	{
		air.UpdateAmbientHeat();
		float peak = 0.0f;
		for (auto const& row : air.ambientHeat)
			for (float h : row)
			{
				// Smoothing and cooling may approach the ambient value but not pass below it,
				// apart from rounding.
				ASSERT_GE(h, 295.15f - 1e-3f);
				peak = std::fmax(peak, h);
			}
		// The hottest cell has to drop on every step, so heat can neither build up nor stall while
		// it spreads.
		ASSERT_LT(peak, previousPeak);
		previousPeak = peak;
	}
	EXPECT_LT(previousPeak, 310.0f);
	EXPECT_GT(air.ambientHeat[48][79], 295.15f); // the heat spread rather than vanished
}

TEST_F(AirTest, AmbientHeatBorderBandIsHeldAtAmbient)
{
	for (auto& row : air.ambientHeat)
		for (float& h : row)
			h = 400.0f;
	air.UpdateAmbientHeat();
	// The band is reset before the smoothing, so only its inner cells take some heat back in.
	int const outerColumns[] = {0, 151, 152};
	// These indices are written out and fit a grid of 153 columns and 96 rows; they must change
	// with the grid size.
	int const outerRows[] = {0, 94, 95};
	for (int x : outerColumns)
		EXPECT_NEAR(air.ambientHeat[40][x], 295.15f, 1e-3f) << "column " << x;
	for (int y : outerRows)
		EXPECT_NEAR(air.ambientHeat[y][70], 295.15f, 1e-3f) << "row " << y;
	// Columns 1 and 150 and rows 1 and 93 are the innermost of the band, where smoothing brings
	// back a little heat from inside.
	EXPECT_LT(air.ambientHeat[40][1], 310.0f);
	EXPECT_LT(air.ambientHeat[40][150], 310.0f);
	EXPECT_LT(air.ambientHeat[1][70], 310.0f);
	EXPECT_LT(air.ambientHeat[93][70], 310.0f);
	EXPECT_NEAR(air.ambientHeat[48][76], 400.0f, 1e-3f);
	EXPECT_LT(air.ambientHeat[40][2], 395.0f); // next to the band it starts to cool
	EXPECT_GT(air.ambientHeat[40][2], 295.15f);
}

TEST_F(AirTest, HeatAboveColdAirPullsItUpOnlyInVerticalGravity)
{
	struct Case
	{
		int gravityMode;
		bool pulled;
	};
	Case const cases[] = {{0, true}, {1, false}, {2, false}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.gravityMode);
		air.Clear();
		sim->gravityMode = c.gravityMode;
		// Row 39 lies above row 40 because y grows downwards, so a pull upwards shows as a
		// negative velocityY.
		air.ambientHeat[39][70] = 400.0f; // hot cell above the cold one at row 40
		air.UpdateAmbientHeat();
		if (c.pulled)
			EXPECT_LT(air.velocityY[40][70], 0.0f);
		else
			EXPECT_EQ(air.velocityY[40][70], 0.0f);
	}
}

TEST_F(AirTest, HeatDoesNotCrossHeatBlockingCells)
{
	// The barrier runs the full height, leaving the heat no way round it. Column 79 must warm up
	// while 81, just behind the barrier, stays at ambient.
	for (int y = 0; y < YCELLS; y++)
		air.blocksHeat[y][80] = 1;
	air.ambientHeat[48][78] = 2000.0f;
	for (int k = 0; k < 100; k++)
		air.UpdateAmbientHeat();
	EXPECT_GT(air.ambientHeat[48][79], 300.0f);
	for (int y = 0; y < YCELLS; y++)
		ASSERT_NEAR(air.ambientHeat[y][81], 295.15f, 1e-3f) << "row " << y;
}

TEST_F(AirTest, FrameStepRunsTheAirAndTheAmbientHeatWhenSwitchedOn)
{
	air.pressure[48][76] = 10.0f;
	air.ambientHeat[48][76] = 1000.0f;
	sim->Step();
	EXPECT_LT(air.pressure[48][76], 10.0f);
	EXPECT_EQ(air.ambientHeat[48][76], 1000.0f); // ambient heat is off by default
	sim->ambientHeatEnable = 1;
	sim->Step();
	EXPECT_LT(air.ambientHeat[48][76], 1000.0f);
}
}

// Elements may write anything into the grids (a singularity's suction is its life); one step
// later pressure and wind are finite again and within a fixed wide bound, in every air mode.
TEST_F(AirTest, WildGridValuesAreBoundedByTheNextStep)
{
	float const inf = std::numeric_limits<float>::infinity();
	// 3.0e38 is close to the largest float, so adding two such cells already overflows to
	// infinity. NaN makes ordinary comparisons false, so a plain range test would not catch it.
	float const wild[] = {-1.7e10f, 3.0e38f, inf, -inf, std::numeric_limits<float>::quiet_NaN()};
	// Mode 4 leaves ordinary grids unchanged bit for bit, yet wild values have to be brought into
	// range there too.
	for (int mode : {0, 2, 4})
	{
		sim->Clear();
		air.airMode = mode;
		for (int k = 0; k < 5; k++)
		{
			air.pressure[20 + k][40 + 3 * k] = wild[k];
			air.velocityX[50][10 + 20 * k] = wild[k];
			// Shifted by two so that velocityY gets the values in another order: k = 3 wraps round
			// to wild[0].
			air.velocityY[70 - k][120] = wild[(k + 2) % 5];
		}
		for (int step = 0; step < 3; step++)
		{
			air.Update();
			// Run as well because the heat update can itself change velocityY, through the pull of
			// warm air.
			air.UpdateAmbientHeat();
			// Scans every cell, since smoothing may carry a wild value away from where it was
			// written.
			for (int y = 0; y < YCELLS; y++)
				for (int x = 0; x < XCELLS; x++)
					for (float v : {air.pressure[y][x], air.velocityX[y][x], air.velocityY[y][x]})
						ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0e6f)
							<< v << " at " << x << "," << y << " in mode " << mode << " after step " << step;
		}
	}
}
