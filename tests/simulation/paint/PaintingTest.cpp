/*
 * Checks which particles strokes, stamps, rectangles and boxes create or erase, and what some
 * elements take from the size of the shape. The line tests work in two stages: Walk pins down the
 * stamp points alone, then ExpectedCreation expands such points through a brush into the pixels
 * that PixelsBySlot should read back. Slot order stands for creation order, so those comparisons
 * need a World that starts empty. The other tests count live particles or read the map, particle
 * fields and return values after a paint call.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/brush/Brush.h"
#include "game/brush/EllipseBrush.h"
#include "simulation/LineWalk.h"
#include "simulation/paint/PaintWorld.h"

namespace
{
// Keeps the points in the order they are visited, so a refused walk shows as an empty vector.
std::vector<Pixel> Walk(int x1, int y1, int x2, int y2, bool close)
{
	std::vector<Pixel> out;
	WalkLine(x1, y1, x2, y2, close, [&](int x, int y) { out.push_back({x, y}); });
	return out;
}

// Slot order a sequence of brush stamps gives on an empty world: each stamp visits its
// bitmap row by row, and a pixel already taken makes no particle.
std::vector<Pixel> ExpectedCreation(const std::vector<Pixel>& stamps, Brush& brush)
{
	// Pixels claimed by earlier stamps. insert().second is false for them, so overlapping stamps
	// add only their new pixels.
	std::set<Pixel> taken;
	std::vector<Pixel> out;
	ui::Point const r = brush.GetRadius(), size = brush.GetSize();
	for (Pixel const& s : stamps)
		for (int j = 0; j < size.Y; j++)
			for (int i = 0; i < size.X; i++)
			{
				// The bitmap begins one radius before the stamp: with radius 1, stamp (10, 10)
				// starts at (9, 9). Nothing is clipped here, so the stamps passed in must lie
				// wholly inside the world.
				Pixel const p{s.first - r.X + i, s.second - r.Y + j};
				if (brush.GetBitmap()[j * size.X + i] && taken.insert(p).second)
					out.push_back(p);
			}
	return out;
}
}

// An open walk takes one point per step of the longer axis and the nearest value on the other.
// From (10, 10) to (13, 12) y grows by 2/3 a step, 10.67 then 11.33, which gives 11, 11 and
// finally 12.
TEST(LineWalk, StampSequences)
{
	struct Case
	{
		const char* name;
		int x1, y1, x2, y2;
		// Adds a stamp wherever both coordinates change at once, moving along the shorter axis
		// first: (10, 10) to (11, 11) passes through (10, 11) on a shallow line and (11, 10) on a
		// steep one.
		bool close;
		std::vector<Pixel> stamps;
	} const cases[] = {
		{"shallow, closed", 10, 10, 13, 12, true, {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}}},
		{"shallow, open", 10, 10, 13, 12, false, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}},
		{"given backwards: same stamps", 13, 12, 10, 10, false, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}},
		{"steep: y is the major axis", 10, 10, 12, 13, false, {{10, 10}, {11, 11}, {11, 12}, {12, 13}}},
		{"steep, closed", 10, 10, 12, 13, true, {{10, 10}, {11, 10}, {11, 11}, {11, 12}, {12, 12}, {12, 13}}},
		{"45 degrees, closed: no extra stamp past the end", 0, 0, 2, 2, true,
			{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}},
		{"rising line, closed", 0, 2, 2, 0, true, {{0, 2}, {0, 1}, {1, 1}, {1, 0}, {2, 0}}},
		{"one point", 5, 7, 5, 7, true, {{5, 7}}},
		{"vertical", 3, 1, 3, 4, true, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Walk(c.x1, c.y1, c.x2, c.y2, c.close), c.stamps);
	}
}

TEST(LineWalk, CoordinatesFarOutsideTheWorldAreRefused)
{
	// A script could otherwise ask for a walk of billions of steps.
	EXPECT_TRUE(Walk(0, 0, 2000000000, 5, true).empty());
	// The limit has to cover the start point, negative values and open walks as well.
	EXPECT_TRUE(Walk(-2000000000, 0, 0, 0, false).empty());
}

// Whether the line closes its diagonals depends on radius and element. A radius 0 stroke would
// otherwise have pixels that touch only at corners; INST, ANAR and INVIS close at radius 1 too.
TEST(PaintBrushLine, CreatesParticlesInStampOrder)
{
	struct Case
	{
		const char* name;
		int type;
		ui::Point radius;
		std::vector<Pixel> stamps;
	} const cases[] = {
		{"radius 0 closes diagonals", PT_DUST, {0, 0}, {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}}},
		{"radius 1, ordinary element", PT_DUST, {1, 1}, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}},
		{"radius 1, INST always closes", PT_INST, {1, 1},
			{{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}}},
		{"radius 1, ANAR closes", PT_ANAR, {1, 1}, {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}}},
		{"radius 1, VINE does not", PT_VINE, {1, 1}, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}},
		{"radius 1, INVS closes", PT_INVIS, {1, 1},
			{{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}}},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		World w;
		EllipseBrush brush(c.radius);
		w.sim->PaintBrushLine(10, 10, 13, 12, c.type, &brush);
		// The expectation uses the same brush bitmap, so a failure points at the stamps or their
		// order, not at the shape of the ellipse.
		EXPECT_EQ(PixelsBySlot(*w.sim), ExpectedCreation(c.stamps, brush));
	}
}

TEST(PaintBrushLine, CoincidentEndsMakeOneStamp)
{
	World w;
	// A plain Brush fills its whole rectangle, so radius 1 gives 3 x 3 pixels.
	Brush brush(ui::Point(1, 1));
	w.sim->PaintBrushLine(50, 60, 50, 60, PT_DUST, &brush);
	EXPECT_EQ(PixelsBySlot(*w.sim), ExpectedCreation({{50, 60}}, brush));
}

TEST(PaintBrushLine, TypeZeroErasesAlongTheLine)
{
	World w;
	for (int x = 20; x <= 40; x++)
		for (int y = 19; y <= 21; y++)
			w.put(PT_DUST, x, y);
	Brush dot(ui::Point(0, 0));
	// Type 0 deletes instead of creating. The dust is three rows deep so that the rows beside the
	// line can show whether the stroke stayed one pixel wide.
	w.sim->PaintBrushLine(20, 20, 40, 20, 0, &dot);
	for (int x = 20; x <= 40; x++)
	{
		EXPECT_EQ(w.map(x, 20), 0u) << x;
		EXPECT_NE(w.map(x, 19), 0u) << x;
	}
}

TEST(PaintRectLine, StampsRectanglesButNotFighters)
{
	World w;
	// Both radii 0, so diagonals are closed as with a radius 0 brush.
	w.sim->PaintRectLine(10, 10, 13, 12, 0, 0, PT_DUST);
	EXPECT_EQ(PixelsBySlot(*w.sim), (std::vector<Pixel>{{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}}));

	World f;
	f.sim->PaintRectLine(100, 100, 120, 110, 0, 0, PT_FIGH);
	f.sim->PaintRectLine(100, 100, 120, 110, 1, 1, 241);
	EXPECT_EQ(LiveCount(*f.sim), 0);
}

// A pixel can hold an ordinary particle and an energy particle at once, in separate maps. One
// erasing stamp removes one of them, so emptying the pixel takes two.
TEST(PaintBrush, DeletesTheEnergyParticleFirst)
{
	World w;
	int const dust = w.put(PT_DUST, 50, 50);
	int const phot = w.sim->CreatePart(-3, 50, 50, PT_PHOT);
	// phot serves as a slot index below, so the test must end here if creation failed.
	ASSERT_GE(phot, 0);
	ASSERT_NE(w.energy(50, 50), 0u);
	Brush dot(ui::Point(0, 0));
	w.sim->PaintBrush(50, 50, 0, &dot);
	EXPECT_EQ(w.part(phot).type, 0);
	EXPECT_EQ(w.part(dust).type, PT_DUST);
	w.sim->PaintBrush(50, 50, 0, &dot);
	EXPECT_EQ(w.part(dust).type, 0);
}

TEST(PaintBrush, TouchesOnlyPixelsInsideTheWorld)
{
	struct Case
	{
		int x, y;
		int inside; // pixels of the 7 x 7 stamp inside the world
	} const cases[] = {{1, 1, 5 * 5}, {610, 382, 5 * 5}, {-3, 200, 1 * 7}, {306, -4, 0}, {700, 900, 0}};
	// Radius 3 at (1, 1) spans -2..4, of which 0..4 is inside: 5 x 5. At (610, 382) columns
	// 607..611 and rows 379..383 remain, and at (-3, 200) only column 0 with its 7 rows.
	for (auto const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
		World w;
		Brush brush(ui::Point(3, 3));
		// The result is 0 even when particles were made, so success has to be judged by counting
		// them.
		EXPECT_EQ(w.sim->PaintBrush(c.x, c.y, PT_DUST, &brush), 0);
		EXPECT_EQ(LiveCount(*w.sim), c.inside);
		for (Pixel const& p : PixelsBySlot(*w.sim))
			EXPECT_TRUE(p.first >= 0 && p.first < XRES && p.second >= 0 && p.second < YRES);
		// The dust must stay where it was painted, or the erasing stamp below would miss some of
		// it.
		w.sim->paused = 1;
		w.step(); // the map rebuild keeps every particle: none was made off the map
		EXPECT_EQ(w.sim->partCount, c.inside);
		w.sim->PaintBrush(c.x, c.y, 0, &brush);
		EXPECT_EQ(LiveCount(*w.sim), 0);
	}
	World w;
	// Without a brush there is no shape to stamp. PaintWallBrush differs: there a null brush means
	// the radius arguments are used.
	EXPECT_EQ(w.sim->PaintBrush(100, 100, PT_DUST, nullptr), 0);
	EXPECT_EQ(LiveCount(*w.sim), 0);
}

TEST(PaintBrush, PackedTescTypeCarriesItsSize)
{
	World w;
	Brush brush(ui::Point(2, 1));
	// The type sits in the low 8 bits and the size above them: 4 + 8 + 7 = 19, stored as 19 << 8.
	int const packed = ((4 * 1 + 4 * 2 + 7) << 8) | PT_TESC;
	w.sim->PaintBrush(100, 100, packed, &brush);
	// Radii 2 and 1 make a stamp of 5 x 3 pixels.
	ASSERT_EQ(LiveCount(*w.sim), 15);
	for (int i = 0; i < 15; i++)
		EXPECT_EQ(w.part(i).tmp, 19);
	// A packed value is not the plain TESC id: a plain rectangle stamp of it gives the packed
	// size, not the rectangle's.
	World r;
	// Radii 3 and 2 with the plain id would give 4 * 3 + 4 * 2 + 7 = 27.
	r.sim->PaintRect(100, 100, 3, 2, packed);
	EXPECT_EQ(r.part(0).tmp, 19);
}

// PaintRect returns 1 only if no pixel of the rectangle failed, but a failure does not stop it
// from filling the rest.
TEST(PaintRect, FillsWhatIsFreeAndReportsFailure)
{
	World w;
	w.put(PT_DUST, 101, 99);
	EXPECT_EQ(w.sim->PaintRect(100, 100, 2, 2, PT_SAND), 0);
	// The rectangle is 5 x 5 and one pixel already held dust: 24 new grains of sand and the old
	// dust.
	EXPECT_EQ(LiveCount(*w.sim), 25);
	EXPECT_EQ(w.sim->PaintRect(300, 300, 2, 2, PT_SAND), 1);
	// A rectangle crossing the border fails for the pixels outside but fills the rest.
	EXPECT_EQ(w.sim->PaintRect(1, 200, 2, 0, PT_SAND), 0);
	EXPECT_EQ(TYP(w.map(0, 200)), PT_SAND);
	// A negative radius leaves no pixel that could fail, so this counts as success.
	EXPECT_EQ(w.sim->PaintRect(200, 200, -1, 3, PT_SAND), 1); // empty rectangle
	EXPECT_EQ(w.sim->PaintRect(200, 200, 0, 0, PT_SAND), 1);
	EXPECT_EQ(w.sim->PaintRect(200, 200, 0, 0, PT_SAND), 0); // occupied
	EXPECT_EQ(w.sim->PaintRect(-1, 200, 0, 0, PT_SAND), 0);
}

TEST(PaintRect, DeletesOnePerPixel)
{
	World w;
	w.sim->PaintRect(100, 100, 2, 2, PT_DUST);
	int const phot = w.sim->CreatePart(-3, 100, 100, PT_PHOT);
	// The photon and 24 grains of dust go; the pixel under the photon has used up its one
	// deletion.
	EXPECT_EQ(w.sim->PaintRect(100, 100, 2, 2, 0), 1);
	EXPECT_EQ(LiveCount(*w.sim), 1); // the dust under the photon
	EXPECT_EQ(w.part(phot).type, 0);
	EXPECT_EQ(w.sim->PaintRect(100, 100, 0, 0, 0), 1);
	EXPECT_EQ(LiveCount(*w.sim), 0);
	// Deleting outside the world succeeds, unlike creating there, which returns 0.
	EXPECT_EQ(w.sim->PaintRect(-5, -5, 0, 0, 0), 1);
}

// A rectangle of lightning makes a single particle at its centre. Its life is rx + ry, at most 55,
// its temperature 150 times the life, and life / 2 + 1 is added to the counter: 30 + 30 gives 55,
// 8250 and 28.
TEST(PaintRect, LightningBoltSizedByTheRadius)
{
	World w;
	ASSERT_EQ(w.sim->lightningCounter, 0);
	EXPECT_EQ(w.sim->PaintRect(300, 200, 30, 30, PT_LIGH), 1);
	ASSERT_EQ(LiveCount(*w.sim), 1);
	EXPECT_EQ(w.part(0).life, 55);
	EXPECT_FLOAT_EQ(w.part(0).temp, 8250.0f);
	EXPECT_EQ(w.sim->lightningCounter, 28);
	// The counter is still 28, so a second sized bolt is refused.
	EXPECT_EQ(w.sim->PaintRect(300, 250, 30, 30, PT_LIGH), 0);
	EXPECT_EQ(LiveCount(*w.sim), 1);
	// A single-pixel bolt is allowed while the counter runs.
	EXPECT_EQ(w.sim->PaintRect(300, 250, 0, 0, PT_LIGH), 1);
	EXPECT_EQ(w.part(1).life, 0);
	EXPECT_FLOAT_EQ(w.part(1).temp, 0.0f);
	// Life 0 still adds 0 / 2 + 1 = 1.
	EXPECT_EQ(w.sim->lightningCounter, 29);

	struct Case
	{
		int rx, ry, life;
		float temp;
		int counter;
	} const cases[] = {{3, 2, 5, 750.0f, 3}, {20, 35, 55, 8250.0f, 28}, {0, 55, 55, 8250.0f, 28},
		{56, 0, 55, 8250.0f, 28}, {1, 0, 1, 150.0f, 1}};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.rx << "," << c.ry);
		World l;
		EXPECT_EQ(l.sim->PaintRect(300, 200, c.rx, c.ry, PT_LIGH), 1);
		EXPECT_EQ(LiveCount(*l.sim), 1);
		EXPECT_EQ(l.part(0).life, c.life);
		EXPECT_FLOAT_EQ(l.part(0).temp, c.temp);
		EXPECT_EQ(l.sim->lightningCounter, c.counter);
	}
}

TEST(PaintRect, TeslaCoilSizeInTmp)
{
	struct Case
	{
		// tmp is 4 * rx + 4 * ry + 7, at most 300: radii 3 and 2 give 27, while 100 and 0 would
		// give 407. The count is the full (2 * rx + 1) * (2 * ry + 1) pixels.
		int rx, ry, tmp, count;
	} const cases[] = {{100, 0, 300, 201}, {3, 2, 27, 35}, {0, 0, 7, 1}, {1, 0, 11, 3}};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.rx << "," << c.ry);
		World w;
		EXPECT_EQ(w.sim->PaintRect(306, 200, c.rx, c.ry, PT_TESC), 1);
		ASSERT_EQ(LiveCount(*w.sim), c.count);
		for (int i = 0; i < c.count; i++)
			EXPECT_EQ(w.part(i).tmp, c.tmp);
	}
}

TEST(PaintRectChecked, RefusesFightersAnd241)
{
	World w;
	EXPECT_EQ(w.sim->PaintRectChecked(100, 100, 0, 0, PT_FIGH), 0);
	EXPECT_EQ(w.sim->PaintRectChecked(100, 100, 1, 1, 241), 0);
	EXPECT_EQ(LiveCount(*w.sim), 0);
	EXPECT_EQ(w.sim->PaintRectChecked(100, 100, 1, 1, PT_DUST), 1);
	EXPECT_EQ(LiveCount(*w.sim), 9);
	// Plain PaintRect makes a fighter.
	EXPECT_EQ(w.sim->PaintRect(200, 100, 0, 0, PT_FIGH), 1);
}

// The corners are sorted before filling, so creation runs row by row from the top left whichever
// pair is given.
TEST(PaintBox, CornersInAnyOrderFillTheSameBox)
{
	int const corners[][4] = {{10, 20, 14, 23}, {14, 23, 10, 20}, {14, 20, 10, 23}, {10, 23, 14, 20}};
	for (auto const& c : corners)
	{
		World w;
		w.sim->PaintBox(c[0], c[1], c[2], c[3], PT_DUST);
		std::vector<Pixel> expected;
		for (int y = 20; y <= 23; y++)
			for (int x = 10; x <= 14; x++)
				expected.push_back({x, y});
		EXPECT_EQ(PixelsBySlot(*w.sim), expected);
	}
	// The cast keeps the list all int, as a loop over a braced list needs one element type.
	for (int type : {246, 241, int(PT_FIGH)})
	{
		World w;
		w.sim->PaintBox(10, 20, 30, 40, type);
		EXPECT_EQ(LiveCount(*w.sim), 0) << type;
	}
	World edge;
	// Clipping leaves columns 0..2 and rows 0..1.
	edge.sim->PaintBox(-100, -100, 2, 1, PT_DUST);
	EXPECT_EQ(LiveCount(*edge.sim), 3 * 2);
}

// The arguments are a corner, a width and a height. Particles are cleared by exact pixel, walls by
// whole cell, so a wall can vanish a few pixels beyond the area.
TEST(ClearArea, ClearsWallsAndParticlesAndFlagsGravityWalls)
{
	World w;
	w.sim->PaintBox(40, 40, 59, 59, PT_DUST);
	w.sim->wallMap[10][10] = WL_WALL;
	w.sim->wallMap[12][12] = WL_GRAVITY_WALL;
	w.sim->ClearArea(41, 41, 8, 10); // pixels 41..48 x 41..50
	EXPECT_EQ(w.sim->wallMap[10][10], 0);
	EXPECT_EQ(w.sim->wallMap[12][12], 0); // cell 12 holds pixels 48..51, partly inside: cleared whole
	EXPECT_TRUE(w.sim->gravityWallChanged);
	EXPECT_EQ(LiveCount(*w.sim), 400 - 80);
	EXPECT_EQ(w.map(41, 41), 0u);
	EXPECT_EQ(w.map(48, 50), 0u);
	EXPECT_NE(w.map(49, 50), 0u); // the far corner is not cleared
	EXPECT_NE(w.map(48, 51), 0u);

	World z;
	z.sim->wallMap[5][5] = WL_WALL;
	// A zero or negative size must leave even the wall under the corner, since pixel 20 lies in
	// cell 5.
	z.sim->ClearArea(20, 20, 0, 10);
	z.sim->ClearArea(20, 20, 10, -1);
	EXPECT_EQ(z.sim->wallMap[5][5], WL_WALL);
	z.sim->ClearArea(-100, -100, 1000, 1000); // clipped to the world
	EXPECT_EQ(z.sim->wallMap[5][5], 0);
	// Only a plain wall was removed, which does not affect the gravity mask.
	EXPECT_FALSE(z.sim->gravityWallChanged);
}
