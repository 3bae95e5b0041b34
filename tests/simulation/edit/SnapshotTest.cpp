/*
 * Checks that a snapshot copies the simulation's state and that restoring it brings that state
 * back. FilledWorld puts recognisable values into the arrays, a snapshot is taken, scribble spoils
 * the world and RestoreSnapshot undoes it. The result is judged by taking a second snapshot and
 * comparing the two with SameState, and by reading the simulation directly. Restoring must also
 * rebuild what is derived from the particles: the maps, the free chain and the counts. Signs are
 * not part of a snapshot and stay as they are.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "simulation/edit/EditWorld.h"

namespace
{
constexpr int CELL_COUNT = XCELLS * YCELLS;

// A world with something in every array a snapshot holds.
struct FilledWorld : EditWorld
{
	// The grids repeat with different periods, so a restore that swapped two of them would be
	// caught. The dust block is 40 x 20 = 800 particles, a number checked again further down.
	FilledWorld()
	{
		fill(PT_DUST, 100, 100, 139, 119);
		fill(PT_WATR, 300, 200, 309, 209);
		// Shares its pixel with water, so both the part map and the energy map are in use there.
		put(PT_PHOT, 305, 205);
		sim->wallMap[10][10] = WL_WALL;
		sim->wallMap[11][10] = WL_FAN;
		sim->fanVelocityX[11][10] = 0.25f;
		sim->fanVelocityY[11][10] = -0.5f;
		sim->electricMap[12][12] = 9;
		for (int k = 0; k < CELL_COUNT; k++)
		{
			sim->airPressure[k] = float(k % 17) - 8.0f;
			sim->airVelocityX[k] = float(k % 5) * 0.1f;
			sim->airVelocityY[k] = float(k % 7) * -0.1f;
			sim->airHeat[k] = 273.15f + float(k % 11);
			sim->gravityX[k] = float(k % 3);
			sim->gravityY[k] = float(k % 4);
			sim->gravityMagnitude[k] = float(k % 6);
			sim->gravityMass[k] = float(k % 9);
		}
		sim->wireless[7][0] = 1;
		sim->wireless[CHANNELS - 1][1] = 1;
		// The last slot of the last channel, and one in the middle.
		Particle held{};
		held.type = PT_DUST;
		held.temp = 321.0f;
		held.tmp = 77;
		sim->portalParticles[CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1] = held;
		sim->portalParticles[40][3][12] = held;
		sim->paused = 1; // frames rebuild the maps but move nothing
		step();          // settles maps, free chain and counts as a game would have them
	}

	// Everything a restore may change, over the grids and the live particles.
	void scribble()
	{
		sim->KillPart(ID(map(100, 100)));
		sim->parts[ID(map(101, 100))].temp = 5000.0f;
		fill(PT_SAND, 400, 300, 419, 309);
		sim->wallMap[10][10] = 0;
		sim->wallMap[20][20] = WL_GRAVITY_WALL;
		sim->electricMap[12][12] = 0;
		sim->fanVelocityX[11][10] = 3.0f;
		// Adds to every cell, so a restore that copied only part of a grid would leave a
		// difference.
		for (int k = 0; k < CELL_COUNT; k++)
		{
			sim->airPressure[k] += 1.0f;
			sim->airVelocityX[k] += 1.0f;
			sim->airVelocityY[k] += 1.0f;
			sim->airHeat[k] += 1.0f;
			sim->gravityX[k] += 1.0f;
			sim->gravityY[k] += 1.0f;
			sim->gravityMagnitude[k] += 1.0f;
			sim->gravityMass[k] += 1.0f;
		}
		sim->wireless[7][0] = 0;
		sim->portalParticles[CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1] = Particle{};
		// This slot was empty at the take, so the restore has to clear it and not just refill the
		// used ones.
		sim->portalParticles[0][0][0].type = PT_SAND;
	}
};

// Compares bytes, which works for records without an equality operator and names the first index
// that differs. It is stricter than ==: 0 and -0 count as different, and padding bytes count too.
template <class T>
::testing::AssertionResult SameArray(const char* name, const std::vector<T>& a, const std::vector<T>& b)
{
	if (a.size() != b.size())
		return ::testing::AssertionFailure() << name << ": " << a.size() << " against " << b.size();
	for (size_t k = 0; k < a.size(); k++)
		if (std::memcmp(&a[k], &b[k], sizeof(T)) != 0)
			return ::testing::AssertionFailure() << name << " differs at " << k;
	return ::testing::AssertionSuccess();
}

// Equal in every array; free particle slots only need to be free (their chain is rebuilt).
::testing::AssertionResult SameState(const Snapshot& a, const Snapshot& b)
{
// Turns the field name into the message text and returns from SameState at the first array that
// differs.
#define SAME(field)                                 \
	if (auto r = SameArray(#field, a.field, b.field); !r) \
		return r;
	SAME(airPressure)
	SAME(airVelocityX)
	SAME(airVelocityY)
	SAME(airHeat)
	SAME(portalParticles)
	SAME(wireless)
	SAME(gravityX)
	SAME(gravityY)
	SAME(gravityMagnitude)
	SAME(gravityMass)
	SAME(wallMap)
	SAME(electricMap)
	SAME(fanVelocityX)
	SAME(fanVelocityY)
#undef SAME
	if (a.particles.size() != b.particles.size())
		return ::testing::AssertionFailure() << "particle counts differ";
	for (size_t i = 0; i < a.particles.size(); i++)
	{
		Particle const &p = a.particles[i], &q = b.particles[i];
		// A live particle must match byte for byte, its type included, so a slot live on one side
		// and free on the other fails either way round.
		bool const same = p.type == 0 ? q.type == 0 : std::memcmp(&p, &q, sizeof p) == 0;
		if (!same)
			return ::testing::AssertionFailure() << "particle " << i << " differs";
	}
	return ::testing::AssertionSuccess();
}
}

TEST(Snapshot, HoldsEveryArrayAtItsFullSize)
{
	FilledWorld w;
	std::unique_ptr<Snapshot> snap = w.sim->TakeSnapshot();
	struct Row
	{
		const char* name;
		size_t size, expected;
	} const rows[] = {
		{"airPressure", snap->airPressure.size(), size_t(CELL_COUNT)},
		{"airVelocityX", snap->airVelocityX.size(), size_t(CELL_COUNT)},
		{"airVelocityY", snap->airVelocityY.size(), size_t(CELL_COUNT)},
		{"airHeat", snap->airHeat.size(), size_t(CELL_COUNT)},
		{"particles", snap->particles.size(), size_t(NPART)},
		{"portalParticles", snap->portalParticles.size(), size_t(CHANNELS * PORTAL_DIRECTIONS * PORTAL_SLOTS)},
		{"wireless", snap->wireless.size(), size_t(CHANNELS * 2)},
		{"gravityX", snap->gravityX.size(), size_t(CELL_COUNT)},
		{"gravityY", snap->gravityY.size(), size_t(CELL_COUNT)},
		{"gravityMagnitude", snap->gravityMagnitude.size(), size_t(CELL_COUNT)},
		{"gravityMass", snap->gravityMass.size(), size_t(CELL_COUNT)},
		{"wallMap", snap->wallMap.size(), size_t(CELL_COUNT)},
		{"electricMap", snap->electricMap.size(), size_t(CELL_COUNT)},
		{"fanVelocityX", snap->fanVelocityX.size(), size_t(CELL_COUNT)},
		{"fanVelocityY", snap->fanVelocityY.size(), size_t(CELL_COUNT)},
	};
	for (auto const& r : rows)
		EXPECT_EQ(r.size, r.expected) << r.name;
	// The last element is the particle put in the last slot of the last channel, which shows that
	// the three indices are flattened in order.
	EXPECT_EQ(snap->portalParticles.back().tmp, 77);
	// Cells are stored row by row: y * XCELLS + x, here row 11, column 10.
	EXPECT_EQ(snap->wallMap[11 * XCELLS + 10], WL_FAN);
}

TEST(Snapshot, RestoreGivesBackTheStateAtTheTakeAndKeepsSigns)
{
	FilledWorld w;
	std::unique_ptr<Snapshot> const taken = w.sim->TakeSnapshot();
	w.scribble();
	w.sim->signs.push_back(Sign("added later", 50, 50, 0));
	w.sim->RestoreSnapshot(*taken);
	EXPECT_TRUE(SameState(*w.sim->TakeSnapshot(), *taken));
	// Read from the simulation itself, because an array that both the take and the restore missed
	// would not show when two snapshots are compared.
	Particle const& held = w.sim->portalParticles[CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1];
	EXPECT_EQ(held.type, PT_DUST);
	EXPECT_EQ(held.tmp, 77);
	ASSERT_EQ(w.sim->signs.size(), 1u);
	EXPECT_EQ(w.sim->signs[0].text, "added later");

	// Again, after more changes: the snapshot itself was left as it was.
	w.scribble();
	w.sim->RestoreSnapshot(*taken);
	EXPECT_TRUE(SameState(*w.sim->TakeSnapshot(), *taken));
}

TEST(Snapshot, MapsFreeChainAndCountsAreRebuiltAtOnce)
{
	FilledWorld w;
	std::unique_ptr<Snapshot> const taken = w.sim->TakeSnapshot();
	int const liveAtTake = w.live();
	w.scribble();
	w.step();
	// The flag has to be down before the restore, or finding it up afterwards would prove nothing.
	ASSERT_FALSE(w.sim->gravityWallChanged);
	w.sim->RestoreSnapshot(*taken);

	// No frame step in between: the maps already show the restored particles.
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
	EXPECT_EQ(TYP(w.map(100, 100)), PT_DUST);
	// The middle of the sand that scribble added, now empty again.
	EXPECT_EQ(w.map(410, 305), 0u);
	EXPECT_EQ(w.sim->partCount, liveAtTake);
	EXPECT_EQ(w.sim->typeCounts[PT_SAND], 0);
	// All 800, so the particle that scribble killed is counted again.
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 800);
	EXPECT_TRUE(w.sim->gravityWallChanged);

	// New particles take free slots, never a restored particle's.
	std::vector<int> made;
	// Row 50 is clear of the dust and water, so each of the 590 pixels can take a new particle.
	for (int x = 10; x < 600; x++)
	{
		int const i = w.sim->CreatePart(-1, x, 50, PT_SAND);
		// Must hold before the next line, which uses i as an index.
		ASSERT_GE(i, 0);
		// If the free chain still held its order from before the restore, a new particle could
		// overwrite a restored one.
		ASSERT_EQ(taken->particles[i].type, 0) << "slot " << i << " was live";
		made.push_back(i);
	}
	EXPECT_EQ(w.live(), liveAtTake + int(made.size()));
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(Snapshot, EmptyArraysRestoreNothing)
{
	FilledWorld w;
	// Its arrays have no elements; each must be skipped, leaving the world's own data in place,
	// instead of being read at full size.
	Snapshot empty;
	std::unique_ptr<Snapshot> const before = w.sim->TakeSnapshot();
	w.sim->RestoreSnapshot(empty);
	EXPECT_TRUE(SameState(*w.sim->TakeSnapshot(), *before));
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}
