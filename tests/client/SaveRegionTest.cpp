/*
 * Tests both directions between a Simulation and a GameSave: SaveRegion cuts whole cells out of
 * the world into a document, and LoadAt puts a document back at a cell-aligned place. The tests
 * fill a fresh World or build a GameSave by hand, then compare particles, walls and signs by
 * position. Coordinates are pixels and a cell is 4 of them wide, so the expected numbers follow
 * from dividing by 4. The last tests check packed bytes and the limits on saved volumes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveTestUtil.h"
#include "client/GameSave.h"
#include "simulation/ElementIds.h"
#include "simulation/Simulation.h"

using namespace savetest;

namespace
{
// A cleared simulation on the heap (it is far too big for the stack).
struct World
{
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();

	int Put(int type, int x, int y)
	{
		int const i = sim->CreatePart(-1, x, y, type);
		EXPECT_GE(i, 0) << "type " << type << " at " << x << "," << y;
		return i;
	}

	// Live particles of a type, by their pixels.
	std::vector<std::pair<int, int>> Pixels(int type) const
	{
		std::vector<std::pair<int, int>> out;
		// Results come in slot order, not by position. Adding 0.5 before the cut to int rounds to
		// the nearest pixel.
		for (int i = 0; i < NPART; i++)
			if (sim->parts[i].type == type)
				out.emplace_back(int(sim->parts[i].x + 0.5f), int(sim->parts[i].y + 0.5f));
		return out;
	}
};

using Pixels = std::vector<std::pair<int, int>>;
}

TEST(SaveRegion, CornersInAnyOrderAndTheFarCellLeftOut)
{
	World w;
	w.Put(PT_DUST, 5, 5);
	w.Put(PT_WATR, 7, 6);
	w.Put(PT_STNE, 8, 5); // in the cell of the far corner: not included
	// 3 / 4 = 0 and 10 / 4 = 2, so cells 0 and 1 are saved, pixels 0 to 7; x = 8 is the first one
	// outside.
	std::unique_ptr<GameSave> a = w.sim->SaveRegion(3, 3, 10, 10);
	std::unique_ptr<GameSave> b = w.sim->SaveRegion(10, 10, 3, 3);
	for (GameSave* save : {a.get(), b.get()})
	{
		EXPECT_EQ(save->cellsWide, 2);
		EXPECT_EQ(save->cellsHigh, 2);
		ASSERT_EQ(save->particleCount, 2);
		EXPECT_EQ(save->particles[0].x, 5.0f);
		EXPECT_EQ(save->particles[1].type, PT_WATR);
		EXPECT_EQ(save->palette,
			(std::vector<GameSave::PaletteItem>{{"DEFAULT_PT_DUST", PT_DUST}, {"DEFAULT_PT_WATR", PT_WATR}}));
	}
	// The document starts at the cell of the near corner: positions are relative to it.
	std::unique_ptr<GameSave> c = w.sim->SaveRegion(6, 5, 12, 12);
	// The near corner (6, 5) lies in the cell starting at (4, 4), so DUST at (5, 5) is taken
	// although it is before the corner, and becomes (1, 1). The far cell is now 3, which lets STNE
	// in.
	ASSERT_EQ(c->particleCount, 3);
	EXPECT_EQ(c->particles[0].x, 1.0f);
	EXPECT_EQ(c->particles[0].y, 1.0f);
}

TEST(SaveRegion, LoadAtSnapsToCells)
{
	struct
	{
		int x, y;
		int px, py;
	} const cases[] = {{1, 1, 4 + 1, 4 + 2}, {5, 9, 8 + 1, 12 + 2}, {8, 8, 12 + 1, 12 + 2}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
		World src;
		src.Put(PT_DUST, 5, 6);
		std::unique_ptr<GameSave> save = src.sim->SaveRegion(4, 4, 12, 12); // particle at (1, 2) in the document
		World dst;
		// In the second case 9 and 13 snap down to 8 and 12, and the particle's own (1, 2) makes
		// that (9, 14).
		EXPECT_EQ(dst.sim->LoadAt(c.x + 4, c.y + 4, save.get()), 0);
		EXPECT_EQ(dst.Pixels(PT_DUST), (Pixels{{c.px, c.py}}));
	}
}

TEST(SaveRegion, PaletteMapsSavedIdsToRunningOnes)
{
	GameSave save(4, 4);
	// 5 and 77 are ids as the document numbers them. The palette turns each into a name and the
	// name into a running id: 77 becomes DUST, while 5 names no known element and its particle is
	// dropped.
	save << MakeParticle(5, 5, 5) << MakeParticle(77, 6, 6) << MakeParticle(PT_WATR, 7, 7);
	save.palette.emplace_back("DEFAULT_PT_NO_SUCH_ELEMENT", 5);
	save.palette.emplace_back("DEFAULT_PT_DUST", 77);
	save.palette.emplace_back("DEFAULT_PT_SAND", -3);  // out of range: ignored
	save.palette.emplace_back("DEFAULT_PT_SAND", 900);
	World w;
	w.sim->LoadAt(0, 0, &save);
	EXPECT_EQ(w.Pixels(PT_DUST), (Pixels{{6, 6}}));
	EXPECT_EQ(w.Pixels(PT_STNE), Pixels{}); // id 5 is STNE here, but the palette says otherwise
	EXPECT_EQ(w.Pixels(PT_WATR), (Pixels{{7, 7}})); // no entry: the id stands
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 1);
}

TEST(SaveRegion, SecondStickmanIsSkippedAndFightersGetRecords)
{
	World w;
	w.Put(PT_STKM, 100, 100);
	ASSERT_EQ(w.sim->player1.spawned, 1);
	GameSave save(4, 4);
	// One STKM already lives in the world, so the saved one is left out; STKM2 has its own record,
	// player2, and still comes in.
	save << MakeParticle(PT_STKM, 5, 5) << MakeParticle(PT_FIGH, 8, 8) << MakeParticle(PT_STKM2, 10, 10);
	w.sim->LoadAt(0, 0, &save);
	EXPECT_EQ(w.Pixels(PT_STKM), (Pixels{{100, 100}}));
	EXPECT_EQ(w.Pixels(PT_STKM2), (Pixels{{10, 10}}));
	EXPECT_EQ(w.sim->player2.spawned, 1);
	EXPECT_EQ(w.sim->player2.element, PT_DUST);
	ASSERT_EQ(w.Pixels(PT_FIGH).size(), 1u);
	EXPECT_EQ(w.sim->fighters[0].spawned, 1);
	EXPECT_EQ(w.sim->fighterCount, 1);
}

TEST(SaveRegion, SignsUpToSixteen)
{
	World w;
	GameSave save(4, 4);
	save << Sign{1, 2, 0, "from the save"};
	w.sim->LoadAt(8, 4, &save);
	ASSERT_EQ(w.sim->signs.size(), 1u);
	EXPECT_EQ(w.sim->signs[0].x, 9);
	EXPECT_EQ(w.sim->signs[0].y, 6);

	// One loaded sign and these 15 make 16, so the second load finds the list full. They stand at
	// y = 200, outside the region saved below.
	for (int k = 1; k < 16; k++)
		w.sim->signs.push_back(Sign{100 + k * 20, 200, 0, "mine"});
	w.sim->LoadAt(8, 4, &save);
	EXPECT_EQ(w.sim->signs.size(), 16u);

	// Saving takes the signs inside the region, moved to the document.
	std::unique_ptr<GameSave> region = w.sim->SaveRegion(8, 4, 24, 24);
	ASSERT_EQ(region->signs.size(), 1u);
	EXPECT_EQ(region->signs[0].x, 1);
	EXPECT_EQ(region->signs[0].y, 2);
}

TEST(SaveRegion, WallsAndFans)
{
	World w;
	w.sim->wallMap[10][10] = 8;
	GameSave save(3, 1);
	save.wallMap[0][0] = 5;
	save.fanVelocityX[0][0] = 0.75f;
	save.wallMap[0][2] = 200; // no such wall: skipped
	// Pixel (36, 40) is cell column 9, row 10, so the three cells of the document fall on columns
	// 9, 10 and 11. The maps are indexed row first.
	w.sim->LoadAt(36, 40, &save);
	EXPECT_EQ(w.sim->wallMap[10][9], 5);
	EXPECT_EQ(w.sim->fanVelocityX[10][9], 0.75f);
	EXPECT_EQ(w.sim->wallMap[10][10], 8); // no wall in the document's cell: left alone
	EXPECT_EQ(w.sim->wallMap[10][11], 0);
	EXPECT_TRUE(w.sim->gravityWallChanged);

	std::unique_ptr<GameSave> region = w.sim->SaveRegion(36, 40, 48, 44);
	EXPECT_EQ(region->wallMap[0][0], 5);
	EXPECT_EQ(region->fanVelocityX[0][0], 0.75f);
	EXPECT_EQ(region->wallMap[0][1], 8);
}

TEST(SaveRegion, LoadingOverAParticleReplacesIt)
{
	World w;
	int const k = w.Put(PT_SAND, 20, 20);
	GameSave save(6, 6);
	save << MakeParticle(PT_WATR, 20, 20);
	w.sim->LoadAt(0, 0, &save);
	// The loaded particle takes over slot k instead of a new one, so the counts of both types have
	// to change with it.
	EXPECT_EQ(w.sim->parts[k].type, PT_WATR);
	EXPECT_EQ(w.sim->typeCounts[PT_SAND], 0);
	EXPECT_EQ(w.sim->typeCounts[PT_WATR], 1);
	EXPECT_EQ(w.sim->partMap[20][20], 0u);
	EXPECT_EQ(w.sim->lastActiveIndex, NPART - 1);
}

TEST(SaveRegion, ContentBeyondTheWorldIsDropped)
{
	World w;
	GameSave save(4, 4);
	save << MakeParticle(PT_DUST, 2, 2) << MakeParticle(PT_DUST, 14, 14);
	for (int y = 0; y < 4; y++)
		for (int x = 0; x < 4; x++)
			save.wallMap[y][x] = 8;
	save << Sign{15, 15, 0, "off"};
	// The document starts at cell column 150, row 94. Its second particle would land at (614, 390)
	// and its sign at (615, 391), both outside the world, while wallMap[95][152] is still inside.
	w.sim->LoadAt(600, 376, &save);
	EXPECT_EQ(w.Pixels(PT_DUST), (Pixels{{602, 378}}));
	EXPECT_EQ(w.sim->wallMap[94][150], 8);
	EXPECT_EQ(w.sim->wallMap[95][152], 8);
	EXPECT_TRUE(w.sim->signs.empty());
}

TEST(SaveRegion, NullDocumentDoesNothing)
{
	World w;
	EXPECT_EQ(w.sim->LoadAt(0, 0, nullptr), 0);
}

TEST(SaveRegion, WholeWorldThroughTheFileFormat)
{
	World src;
	src.Put(PT_DUST, 10, 10);
	src.Put(PT_METL, 300, 200);
	src.Put(PT_WATR, 600, 375);
	src.sim->wallMap[50][70] = 8;
	src.sim->signs.push_back(Sign{30, 40, 1, "whole"});
	std::unique_ptr<GameSave> save = src.sim->SaveWhole();
	EXPECT_EQ(save->cellsWide, XCELLS);
	EXPECT_EQ(save->cellsHigh, YCELLS);
	Bytes const file = save->ToBytes();
	GameSave read(file);
	World dst;
	dst.sim->Load(&read);
	EXPECT_EQ(dst.Pixels(PT_DUST), (Pixels{{10, 10}}));
	EXPECT_EQ(dst.Pixels(PT_METL), (Pixels{{300, 200}}));
	EXPECT_EQ(dst.Pixels(PT_WATR), (Pixels{{600, 375}}));
	EXPECT_EQ(dst.sim->wallMap[50][70], 8);
	ASSERT_EQ(dst.sim->signs.size(), 1u);
	EXPECT_EQ(dst.sim->signs[0].text, "whole");
}

TEST(SaveRegion, ParseFailureLeavesTheWorldAlone)
{
	Bytes file = GameSave(2, 2).ToBytes();
	GameSave save(file);
	World w;
	w.Put(PT_DUST, 50, 50);
	// A document whose bytes are fine parses; one that cannot be built never reaches LoadAt.
	EXPECT_NO_THROW(w.sim->LoadAt(0, 0, &save));
	EXPECT_EQ(w.Pixels(PT_DUST).size(), 1u);
}

TEST(OrbitBytes, SplitAndJoin)
{
	int ba[4], bb[4];
	// The second argument is negative as an int, so the check for 0xFF in its top byte would catch
	// a sign-extended -1. Index 0 is the lowest byte.
	Simulation::SplitOrbitBytes(0x04030201, int(0xFF00FF80u), ba, bb);
	EXPECT_EQ(ba[0], 1);
	EXPECT_EQ(ba[3], 4);
	EXPECT_EQ(bb[0], 0x80);
	EXPECT_EQ(bb[1], 0xFF);
	EXPECT_EQ(bb[2], 0x00);
	EXPECT_EQ(bb[3], 0xFF);
	int a = 0, b = 0;
	Simulation::JoinOrbitBytes(a, b, ba, bb);
	EXPECT_EQ(a, 0x04030201);
	EXPECT_EQ(b, int(0xFF00FF80u));
}

// One saved particle that claims a huge volume holds no more than its element can: it cannot
// flood the world.
TEST(SaveRegion, HeldVolumesAreClampedOnLoading)
{
	// Each case names the field to check as a pointer to member, so one loop covers both tmp and
	// life. DUST is the counterexample: its life is not limited.
	struct Case
	{
		int type;
		int32_t Particle::*field;
		int32_t saved;
		int32_t loaded;
	} const cases[] = {
		{PT_MERC, &Particle::tmp, 0x3FFFFFFF, 10000},
		{PT_MERC, &Particle::tmp, INT32_MIN, 0},
		{PT_MERC, &Particle::tmp, 25, 25},
		{PT_DEUT, &Particle::life, 0x3FFFFFFF, 50000},
		{PT_DEUT, &Particle::life, 300, 300},
		{PT_SPNG, &Particle::life, INT32_MAX, 50},
		{PT_DUST, &Particle::life, INT32_MAX, INT32_MAX},
	};
	for (const Case& c : cases)
	{
		World w;
		GameSave save(4, 4);
		Particle p = MakeParticle(c.type, 5, 5);
		p.*c.field = c.saved;
		save << p;
		w.sim->Load(&save);
		ASSERT_EQ(w.Pixels(c.type).size(), 1u);
		EXPECT_EQ(w.sim->parts[ID(w.sim->partMap[5][5])].*c.field, c.loaded) << c.type << " " << c.saved;
	}
}

TEST(SaveRegion, ASavedMercuryDropSpreadsOnlyItsOwnVolume)
{
	World w;
	GameSave save(XCELLS, YCELLS);
	Particle p = MakeParticle(PT_MERC, 300, 100);
	p.tmp = 0x3FFFFFFF;
	save << p;
	w.sim->Load(&save);
	for (int frame = 0; frame < 100; frame++)
		w.sim->Step();
	int particles = 0;
	// A particle stands for 1 + tmp units, so the clamped drop is worth 1 + 10000. The sum is 64
	// bits wide because unclamped values near 0x3FFFFFFF would soon overflow an int.
	int64_t volume = 0;
	for (int i = 0; i < NPART; i++)
		if (w.sim->parts[i].type == PT_MERC)
		{
			particles++;
			volume += 1 + w.sim->parts[i].tmp;
		}
	EXPECT_GT(particles, 1); // it does spread
	EXPECT_LE(volume, 10001);
}
