#include <gtest/gtest.h>

#include <cstddef>

#include "simulation/edit/EditWorld.h"

namespace
{
int CountWalls(const Simulation& sim, int wall)
{
	int n = 0;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			n += sim.wallMap[cy][cx] == wall;
	return n;
}
}

TEST(FloodFillParts, FillsAnEnclosureOfWallsExactly)
{
	EditWorld w;
	w.wallRing(20, 20, 30, 30, WL_WALL); // inside: pixels 80..123
	EXPECT_EQ(w.sim->FloodFillParts(100, 100, PT_DUST, -1, -1), 1);
	auto const dust = w.pixelsOf(PT_DUST);
	EXPECT_EQ(dust.size(), 44u * 44u);
	EXPECT_EQ(*dust.begin(), Pixel(80, 80));
	EXPECT_EQ(*dust.rbegin(), Pixel(123, 123));
	EXPECT_EQ(w.live(), 44 * 44);
	// The start no longer matches: nothing more is made.
	EXPECT_EQ(w.sim->FloodFillParts(100, 100, PT_DUST, -1, -1), 1);
	EXPECT_EQ(w.live(), 44 * 44);
}

TEST(FloodFillParts, AnOpenWorldFillStaysInsideTheSpanLimits)
{
	EditWorld w;
	EXPECT_EQ(w.sim->FloodFillParts(300, 200, PT_DUST, -1, -1), 1);
	auto const dust = w.pixelsOf(PT_DUST);
	EXPECT_EQ(dust.size(), size_t(608 - 3 + 1) * (379 - 4 + 1));
	for (auto const& [x, y] : dust)
		ASSERT_TRUE(x >= 3 && x <= 608 && y >= 4 && y <= 379) << x << "," << y;
}

TEST(FloodFillParts, ErasesTheConnectedBodyOfOneElementOnly)
{
	EditWorld w;
	w.fill(PT_WATR, 100, 100, 119, 109);
	w.fill(PT_SAND, 120, 100, 125, 109); // touching, another element
	w.fill(PT_WATR, 130, 100, 135, 109); // apart
	w.put(PT_WATR, 120, 110);            // touches the body only at a corner
	EXPECT_EQ(w.sim->FloodFillParts(105, 105, 0, -1, -1), 1);
	auto const water = w.pixelsOf(PT_WATR);
	EXPECT_EQ(water.size(), 6u * 10u + 1u);
	EXPECT_TRUE(water.count({120, 110}));
	EXPECT_EQ(w.pixelsOf(PT_SAND).size(), 60u);
	// Erasing on an empty pixel has nothing to match.
	EXPECT_EQ(w.sim->FloodFillParts(300, 300, 0, -1, -1), 0);
	EXPECT_EQ(w.pixelsOf(PT_WATR).size(), 61u);
}

TEST(FloodFillParts, StaysOnTheWallOfTheStartCell)
{
	EditWorld w;
	w.wallRing(20, 20, 39, 29, WL_WALL);
	for (int cy = 20; cy <= 29; cy++)
		for (int cx = 30; cx <= 39; cx++)
			w.sim->wallMap[cy][cx] = WL_DETECTOR;
	EXPECT_EQ(w.sim->FloodFillParts(90, 90, PT_DUST, -1, -1), 1);
	EXPECT_EQ(w.pixelsOf(PT_DUST).size(), 40u * 40u);
	EXPECT_EQ(w.sim->FloodFillParts(130, 90, PT_SAND, -1, -1), 1);
	EXPECT_EQ(w.pixelsOf(PT_SAND).size(), 40u * 40u);
	for (auto const& [x, y] : w.pixelsOf(PT_SAND))
		ASSERT_EQ(w.sim->wallMap[y / CELL][x / CELL], WL_DETECTOR);
	// An explicit wall that the start cell does not hold: nothing matches.
	EXPECT_EQ(w.sim->FloodFillParts(300, 300, PT_DUST, -1, WL_DETECTOR), 1);
	EXPECT_EQ(w.live(), 2 * 1600);
}

TEST(FloodFillParts, AFillWhoseStampsAllFailEndsAtOnce)
{
	struct Case
	{
		const char* what;
		int type;
	} const cases[] = {
		{"FIGH is never stamped by area operations", PT_FIGH},
		{"241 is never stamped by area operations", 241},
		{"246 does nothing", 246},
		{"a disabled element slot", 200},
		{"a spark needs a conductor", PT_SPRK},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.what);
		EditWorld w;
		EXPECT_EQ(w.sim->FloodFillParts(300, 200, c.type, -1, -1), 0);
		EXPECT_EQ(w.live(), 0);
	}
}

TEST(FloodFillParts, EnergyFillsGiveEachPixelOneParticleAndEnd)
{
	// Photons live in the energy map, so a pixel given one still matches an empty-pixel fill,
	// and a second photon on a pixel is refused. The fill ends all the same, even over the
	// whole world, with one photon a pixel.
	EditWorld w;
	w.put(PT_PHOT, 90, 90);
	w.put(PT_PHOT, 90, 91);
	EXPECT_EQ(w.sim->FloodFillParts(100, 100, PT_PHOT, -1, -1), 1);
	EXPECT_EQ(w.live(), 606 * 376);
	for (int y = 4; y <= 379; y++)
		for (int x = 3; x <= 608; x++)
			ASSERT_EQ(TYP(w.energy(x, y)), PT_PHOT) << x << "," << y;
}

TEST(FloodFillParts, ErasingTakesTheEnergyParticleThenTheOneUnderIt)
{
	EditWorld w;
	w.fill(PT_WATR, 100, 100, 109, 109);
	w.fill(PT_PHOT, 100, 100, 109, 109);
	ASSERT_EQ(w.live(), 200);
	EXPECT_EQ(w.sim->FloodFillParts(105, 105, 0, -1, -1), 1);
	// Every water pixel is reached from its neighbours again after its photon went.
	EXPECT_EQ(w.pixelsOf(PT_WATR).size(), 0u);
	EXPECT_EQ(w.live(), 0);
}

TEST(FloodFillParts, StartsOutsideTheWorldAreRejected)
{
	EditWorld w;
	for (Pixel p : {Pixel{-1, 100}, Pixel{612, 100}, Pixel{100, -1}, Pixel{100, 384}})
	{
		EXPECT_EQ(w.sim->FloodFillParts(p.first, p.second, PT_DUST, -1, -1), 0);
		EXPECT_EQ(w.sim->FloodFillParts(p.first, p.second, 0, -1, -1), 0);
	}
	EXPECT_EQ(w.live(), 0);
}

// Every fill spreads to the four side neighbours, never across a corner.
TEST(Fills, ReachTheSideConnectedAreaOnly)
{
	EditWorld w;
	// An L of IRON, one IRON pixel at its outer corner diagonally, and BMTL touching it.
	w.fill(PT_IRON, 100, 100, 103, 111);
	w.fill(PT_IRON, 104, 108, 111, 111);
	w.put(PT_IRON, 112, 107);
	w.fill(PT_BMTL, 104, 100, 107, 107);

	float const hot = 500.0f;
	w.sim->FloodFillProperty(101, 101, offsetof(Particle, temp), &hot, FloatValue);
	int heated = 0;
	for (auto const& [x, y] : w.pixelsOf(PT_IRON))
		heated += w.at(x, y).temp == 500.0f;
	EXPECT_EQ(heated, 4 * 12 + 8 * 4);
	EXPECT_NE(w.at(112, 107).temp, 500.0f);
	EXPECT_NE(w.at(105, 105).temp, 500.0f);

	// Walls under the L: its cells only (pixels 100..111 are cells 25..27).
	EXPECT_EQ(w.sim->FloodFillWalls(101, 101, WL_CONDUCTOR, -1, -1), 1);
	EXPECT_EQ(w.sim->wallMap[25][25], WL_CONDUCTOR);
	EXPECT_EQ(w.sim->wallMap[27][27], WL_CONDUCTOR);
	EXPECT_EQ(w.sim->wallMap[26][26], 0); // the BMTL block's cell
	EXPECT_EQ(w.sim->wallMap[26][28], 0); // the lone pixel's cell

	EXPECT_EQ(w.sim->FloodFillParts(101, 101, 0, -1, WL_CONDUCTOR), 1);
	EXPECT_EQ(w.pixelsOf(PT_IRON), (std::set<Pixel>{{112, 107}}));
	EXPECT_EQ(w.pixelsOf(PT_BMTL).size(), 32u);
	EXPECT_EQ(CountWalls(*w.sim, WL_CONDUCTOR), 5);
}

// --- spark floods ---

namespace
{
// A horizontal INST wire in row 100 (x 50..150) and a vertical one in column 100 (y 50..150).
struct CrossedWires : EditWorld
{
	CrossedWires()
	{
		for (int k = 50; k <= 150; k++)
		{
			put(PT_INST, k, 100);
			if (k != 100)
				put(PT_INST, 100, k);
		}
	}
	int sparked(bool vertical)
	{
		int n = 0;
		for (int k = 50; k <= 150; k++)
			n += TYP(vertical ? map(100, k) : map(k, 100)) == PT_SPRK;
		return n;
	}
};
}

TEST(FloodSparkInst, AWireCrossesAnotherWithoutLeakingIntoIt)
{
	{
		SCOPED_TRACE("sparked from the top of the vertical wire");
		CrossedWires w;
		EXPECT_EQ(w.sim->FloodSparkInst(100, 50, PT_SPRK, PT_INST), 1);
		EXPECT_EQ(w.sparked(true), 100); // all but the crossing pixel, which it jumps
		EXPECT_EQ(TYP(w.map(100, 100)), PT_INST);
		EXPECT_EQ(w.sparked(false), 0);
	}
	{
		SCOPED_TRACE("sparked from the left end of the horizontal wire");
		CrossedWires w;
		EXPECT_EQ(w.sim->FloodSparkInst(50, 100, PT_SPRK, PT_INST), 1);
		EXPECT_EQ(w.sparked(false), 101);
		EXPECT_EQ(w.sparked(true), 1); // the crossing pixel only
	}
	{
		SCOPED_TRACE("a spark drawn on the wire floods it the same way");
		CrossedWires w;
		w.sim->CreatePart(-2, 100, 150, PT_SPRK);
		EXPECT_EQ(w.sparked(true), 100);
		EXPECT_EQ(w.sparked(false), 0);
	}
}

TEST(FloodSparkInst, SparksEveryConnectedUnsparkedPixel)
{
	EditWorld w;
	w.fill(PT_INST, 200, 200, 219, 209);
	EXPECT_EQ(w.sim->FloodSparkInst(205, 205, PT_SPRK, PT_INST), 1);
	EXPECT_EQ(w.pixelsOf(PT_SPRK).size(), 200u);
	for (auto const& [x, y] : w.pixelsOf(PT_SPRK))
	{
		EXPECT_EQ(w.at(x, y).ctype, PT_INST);
		EXPECT_EQ(w.at(x, y).life, 4);
	}
}

TEST(FloodSparkInst, StartsThatDoNotQualify)
{
	EditWorld w;
	w.fill(PT_INST, 200, 200, 210, 200);
	w.at(200, 200).life = 3; // still recovering from a spark
	EXPECT_EQ(w.sim->FloodSparkInst(200, 200, PT_SPRK, PT_INST), 1);
	EXPECT_EQ(w.pixelsOf(PT_SPRK).size(), 0u);
	EXPECT_EQ(w.sim->FloodSparkInst(300, 300, PT_SPRK, PT_INST), 1); // not INST
	EXPECT_EQ(w.sim->FloodSparkInst(300, 300, 0, -1), 0);             // nothing to derive from
	EXPECT_EQ(w.sim->FloodSparkInst(-5, 200, PT_SPRK, PT_INST), 0);
	EXPECT_EQ(w.sim->FloodSparkInst(200, 400, PT_SPRK, PT_INST), 0);
	EXPECT_EQ(w.pixelsOf(PT_SPRK).size(), 0u);
}

namespace
{
int Powered(const Simulation& sim)
{
	int n = 0;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			n += sim.electricMap[cy][cx] == 16;
	return n;
}
}

TEST(SparkConductiveWalls, PowersALineOfConductorOnce)
{
	EditWorld w;
	for (int cx = 30; cx <= 60; cx++)
		w.sim->wallMap[40][cx] = WL_CONDUCTOR;
	w.sim->SparkConductiveWalls(45, 40);
	for (int cx = 30; cx <= 60; cx++)
		EXPECT_EQ(w.sim->electricMap[40][cx], 16);
	EXPECT_EQ(Powered(*w.sim), 31);
	// Timers above 7 stop it: a second spark while they run down changes nothing.
	for (int cx = 30; cx <= 60; cx++)
		w.sim->electricMap[40][cx] = 8;
	w.sim->SparkConductiveWalls(30, 40);
	EXPECT_EQ(Powered(*w.sim), 0);
	w.sim->electricMap[40][30] = 7;
	w.sim->SparkConductiveWalls(30, 40);
	EXPECT_EQ(Powered(*w.sim), 1);
}

TEST(SparkConductiveWalls, OnlyConductiveWallTypesCarryIt)
{
	for (int wall = 1; wall < WALL_TYPE_COUNT; wall++)
	{
		SCOPED_TRACE(wall);
		EditWorld w;
		for (int cx = 10; cx <= 14; cx++)
			w.sim->wallMap[10][cx] = uint8_t(wall);
		w.sim->SparkConductiveWalls(12, 10);
		bool const conducts = wall == WL_CONDUCTIVE_WALL || wall == WL_EWALL || wall == WL_DETECTOR ||
			wall == WL_LIQUID_WALL || wall == WL_CONDUCTOR || wall == WL_EHOLE;
		EXPECT_EQ(Powered(*w.sim), conducts ? 5 : 0);
	}
}

TEST(SparkConductiveWalls, CrossingWiresStayApartButJunctionsJoin)
{
	struct Case
	{
		const char* what;
		int verticalLast; // last row of the vertical wire in column 50 (from row 20)
		int startX, startY;
		int expected;
	} const cases[] = {
		{"down the vertical wire: jumps the crossing row", 40, 50, 20, 20},
		{"along the crossing row: passes the vertical wire", 40, 40, 30, 21},
		{"a vertical wire ending on the row is joined", 29, 40, 30, 21 + 10},
		{"and joins the row from above", 29, 50, 20, 10 + 21},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.what);
		EditWorld w;
		for (int cx = 40; cx <= 60; cx++)
			w.sim->wallMap[30][cx] = WL_CONDUCTOR;
		for (int cy = 20; cy <= c.verticalLast; cy++)
			if (cy != 30)
				w.sim->wallMap[cy][50] = WL_CONDUCTOR;
		w.sim->SparkConductiveWalls(c.startX, c.startY);
		EXPECT_EQ(Powered(*w.sim), c.expected);
	}
}

TEST(SparkConductiveWalls, WiresAlongTheGridEdgesAndStartsOutsideIt)
{
	EditWorld w;
	for (int cx = 0; cx < XCELLS; cx++)
		w.sim->wallMap[0][cx] = w.sim->wallMap[YCELLS - 1][cx] = WL_CONDUCTOR;
	for (int cy = 0; cy < YCELLS; cy++)
		w.sim->wallMap[cy][0] = w.sim->wallMap[cy][XCELLS - 1] = WL_CONDUCTOR;
	w.sim->SparkConductiveWalls(-1, 0);
	w.sim->SparkConductiveWalls(0, YCELLS);
	EXPECT_EQ(Powered(*w.sim), 0);
	w.sim->SparkConductiveWalls(XCELLS - 1, YCELLS - 1);
	EXPECT_EQ(Powered(*w.sim), 2 * XCELLS + 2 * (YCELLS - 2));
}
