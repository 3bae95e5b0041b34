/*
 * Checks what a simulation holds apart from how its elements behave: the chain of free slots, the
 * wall border, the settings, the shared field grids and the gravity sum. Each test builds its own
 * World, writes fields directly and then calls Clear or GravityAt, so no state passes between
 * tests. The two helpers reduce a whole simulation to one answer.
 */
#include <gtest/gtest.h>

#include "World.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"

namespace
{
::testing::AssertionResult FreshFreeChain(const Simulation& sim)
{
	// An empty slot keeps the index of the next free one in life: slot 0 holds 1, slot 1 holds 2,
	// and the last slot ends the chain with -1.
	if (sim.freeIndex != 0)
		return ::testing::AssertionFailure() << "freeIndex " << sim.freeIndex;
	if (sim.lastActiveIndex != 0)
		return ::testing::AssertionFailure() << "lastActiveIndex " << sim.lastActiveIndex;
	for (int i = 0; i < NPART - 1; i++)
		if (sim.parts[i].type != 0 || sim.parts[i].life != i + 1)
			return ::testing::AssertionFailure() << "slot " << i << " links to " << sim.parts[i].life;
	if (sim.parts[NPART - 1].life != -1)
		return ::testing::AssertionFailure() << "last slot links to " << sim.parts[NPART - 1].life;
	return ::testing::AssertionSuccess();
}

int WallCells(const Simulation& sim, int wall)
{
	int n = 0;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			n += sim.wallMap[cy][cx] == wall;
	return n;
}
}

TEST(SimulationState, ConstructionAndClearLeaveTheFreeChainInSlotOrder)
{
	World w;
	EXPECT_TRUE(FreshFreeChain(*w.sim));

	for (int k = 0; k < 50; k++)
		w.put(PT_DUST, 100 + k, 100);
	w.sim->KillPart(7);
	w.step();
	// Proves the world was really in use; otherwise the check after Clear could pass on an
	// untouched chain.
	ASSERT_GT(w.sim->lastActiveIndex, 0);

	w.sim->Clear();
	EXPECT_TRUE(FreshFreeChain(*w.sim));
	EXPECT_EQ(w.map(110, 100), 0u);
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 0);
}

TEST(SimulationState, EdgeModeOneFramesTheWorldWithWallCells)
{
	World w;
	w.sim->edgeMode = 1;
	w.sim->wallMap[50][50] = WL_FAN; // Clear removes walls drawn inside too
	w.sim->Clear();

	// The grid is 153 by 96 cells, so a frame one cell thick takes 2 * 153 + 2 * 96 - 4 = 494,
	// each corner counted once.
	EXPECT_EQ(WallCells(*w.sim, WL_WALL), 494);
	EXPECT_EQ(WallCells(*w.sim, 0), XCELLS * YCELLS - 494);
	for (int cx = 0; cx < XCELLS; cx++)
	{
		EXPECT_EQ(w.sim->wallMap[0][cx], WL_WALL);
		EXPECT_EQ(w.sim->wallMap[YCELLS - 1][cx], WL_WALL);
	}
	for (int cy = 0; cy < YCELLS; cy++)
	{
		EXPECT_EQ(w.sim->wallMap[cy][0], WL_WALL);
		EXPECT_EQ(w.sim->wallMap[cy][XCELLS - 1], WL_WALL);
	}
	EXPECT_EQ(w.sim->wallMap[1][1], 0);
	EXPECT_EQ(w.sim->edgeMode, 1);
}

TEST(SimulationState, UnknownEdgeModeClearsTheBorderAndResetsTheMode)
{
	World w;
	// This first Clear draws a frame, so that the second has one to remove.
	w.sim->edgeMode = 1;
	w.sim->Clear();
	w.sim->edgeMode = 5;
	w.sim->Clear();
	EXPECT_EQ(w.sim->edgeMode, 0);
	EXPECT_EQ(WallCells(*w.sim, 0), XCELLS * YCELLS);
}

TEST(SimulationState, ClearKeepsTheSettingsAndTheTick)
{
	World w;
	w.sim->paused = 1;
	w.sim->gravityMode = 2;
	w.sim->legacyEnable = 1;
	w.sim->ambientHeatEnable = 1;
	w.sim->prettyPowders = 1;
	w.sim->currentTick = 42;
	w.sim->empFlash = 30;
	w.sim->airPressure[10 * XCELLS + 10] = 3.0f;
	w.sim->Clear();

	EXPECT_EQ(w.sim->paused, 1);
	EXPECT_EQ(w.sim->gravityMode, 2);
	EXPECT_EQ(w.sim->legacyEnable, 1);
	EXPECT_EQ(w.sim->ambientHeatEnable, 1);
	EXPECT_EQ(w.sim->prettyPowders, 1);
	EXPECT_EQ(w.sim->currentTick, 42);
	// Contents, unlike settings, are reset; air heat goes back to 295.15 K (22 degrees Celsius),
	// not to zero.
	EXPECT_EQ(w.sim->empFlash, 0);
	EXPECT_EQ(w.sim->airPressure[10 * XCELLS + 10], 0.0f);
	EXPECT_EQ(w.sim->airHeat[10 * XCELLS + 10], 295.15f);
}

TEST(SimulationState, FieldGridsAreTheOwnedFieldsGrids)
{
	World w;
	// Addresses are compared, not values: a write through either name must reach the same grid.
	EXPECT_EQ(w.sim->airPressure, &w.sim->airField->pressure[0][0]);
	EXPECT_EQ(w.sim->airVelocityX, &w.sim->airField->velocityX[0][0]);
	EXPECT_EQ(w.sim->airHeat, &w.sim->airField->ambientHeat[0][0]);
	EXPECT_EQ(w.sim->gravityX, w.sim->gravityField->forceX);
	EXPECT_EQ(w.sim->gravityMass, w.sim->gravityField->mass);
	EXPECT_EQ(w.sim->airField->wallMap, w.sim->wallMap);
	EXPECT_EQ(w.sim->gravityField->wallMap, w.sim->wallMap);
	EXPECT_EQ(w.sim->portalOffsetX[3], 1);
	EXPECT_EQ(w.sim->portalOffsetY[3], 0);
	EXPECT_EQ(w.sim->portalOffsetY[5], 1);
}

TEST(SimulationState, GravityAtAddsTheModesPull)
{
	World w;
	float gx, gy;
	w.sim->GravityAt(100, 100, 0.5f, 1.0f, gx, gy);
	EXPECT_EQ(gx, 0.0f);
	EXPECT_EQ(gy, 0.5f);

	w.sim->gravityMode = 1;
	w.sim->GravityAt(100, 100, 0.5f, 1.0f, gx, gy);
	EXPECT_EQ(gy, 0.0f);

	w.sim->gravityMode = 2;
	// The middle of the 612 by 384 world, where the pull has no direction; 100 pixels to the right
	// it points left.
	w.sim->GravityAt(306, 192, 1.0f, 1.0f, gx, gy);
	EXPECT_EQ(gx, 0.0f);
	EXPECT_EQ(gy, 0.0f);
	w.sim->GravityAt(406, 192, 1.0f, 1.0f, gx, gy);
	EXPECT_FLOAT_EQ(gx, -1.0f);
	EXPECT_FLOAT_EQ(gy, 0.0f);

	w.sim->gravityMode = 0;
	// Pixel (101, 193) lies in cell (101 / 4, 193 / 4) = (25, 48); its 0.25 times the factor 2.0
	// gives 0.5.
	w.sim->gravityX[48 * XCELLS + 25] = 0.25f;
	w.sim->GravityAt(101, 193, 1.0f, 2.0f, gx, gy);
	EXPECT_EQ(gx, 0.5f);
}
