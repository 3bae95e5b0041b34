/*
 * Checks how walls get into the cell map: single cells, brushes, lines, boxes, flood fills and the
 * border ring. Paint calls take pixels while the map is indexed by cell as [row][column], so Px
 * converts one way and the division by CELL inside the calls goes back. WallRect and WallRing
 * write the map directly to set up a scene without the side effects under test. Those side effects
 * are the spacing of streamline starts, the reset of fan velocities and the flag for the gravity
 * mask.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/brush/Brush.h"
#include "game/brush/EllipseBrush.h"
#include "simulation/paint/PaintWorld.h"

namespace
{
// The first pixel of a cell.
int Px(int cell)
{
	return cell * CELL;
}

int CountWalls(const Simulation& sim, int wall)
{
	int n = 0;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			n += sim.wallMap[cy][cx] == wall ? 1 : 0;
	return n;
}

// Walls of cells x0..x1 by y0..y1, drawn straight into the map.
void WallRect(Simulation& sim, int x0, int y0, int x1, int y1, int wall)
{
	// Nothing is clipped, so the cells must lie inside the map.
	for (int cy = y0; cy <= y1; cy++)
		for (int cx = x0; cx <= x1; cx++)
			sim.wallMap[cy][cx] = uint8_t(wall);
}

// Sets only the outline, corners included, and leaves the inside as it was.
void WallRing(Simulation& sim, int x0, int y0, int x1, int y1, int wall)
{
	for (int c = x0; c <= x1; c++)
		sim.wallMap[y0][c] = sim.wallMap[y1][c] = uint8_t(wall);
	for (int r = y0; r <= y1; r++)
		sim.wallMap[r][x0] = sim.wallMap[r][x1] = uint8_t(wall);
}
}

// A start is refused if one of the eight cells around it already holds one; two cells apart on
// either axis is enough. The refusal is visible only in the map, as the call returns 1 all the
// same.
TEST(SetWallCell, StreamlineStartsKeepTheirDistance)
{
	struct Case
	{
		int dx, dy;
		bool placed;
	} const cases[] = {{1, 0, false}, {0, -1, false}, {1, 1, false}, {-1, 1, false}, {2, 0, true}, {0, 2, true},
		{2, 2, true}, {-2, 1, true}};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
		World w;
		w.sim->wallMap[50][50] = WL_STREAMLINE;
		// The offsets 2 and 3 show that any pixel of a cell addresses it.
		EXPECT_EQ(w.sim->SetWallCell(Px(50 + c.dx) + 2, Px(50 + c.dy) + 3, WL_STREAMLINE), 1);
		EXPECT_EQ(w.sim->wallMap[50 + c.dy][50 + c.dx], c.placed ? WL_STREAMLINE : 0);
	}
	World w;
	// Pixels outside the world are ignored, again with result 1.
	EXPECT_EQ(w.sim->SetWallCell(-100, 5, WL_WALL), 1);
	EXPECT_EQ(w.sim->SetWallCell(5, YRES, WL_WALL), 1);
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 0);
	w.sim->SetWallCell(-3, -1, WL_WALL); // truncation puts pixels -3..-1 into cell 0
	EXPECT_EQ(w.sim->wallMap[0][0], WL_WALL);
}

// The reset must happen on each way of placing a fan, even where the cell is a fan already, or it
// would keep the old velocity.
TEST(Walls, PlacingFanResetsTheFanVelocity)
{
	Brush brush(ui::Point(0, 0));
	struct Case
	{
		const char* name;
		std::function<void(Simulation&)> paint;
	} const cases[] = {
		{"cell", [](Simulation& s) { s.SetWallCell(Px(30), Px(20), WL_FAN); }},
		{"brush", [&](Simulation& s) { s.PaintWallBrush(Px(30), Px(20), 1, 1, WL_FAN, &brush); }},
		{"line", [&](Simulation& s) { s.PaintWallLine(Px(30), Px(20), Px(30), Px(20), 1, 1, WL_FAN, &brush); }},
		{"box", [](Simulation& s) { s.PaintWallBox(Px(30), Px(20), Px(30), Px(20), WL_FAN); }},
		{"fill", [](Simulation& s) {
			 // The ring encloses a single cell, so the fill cannot spread.
			 WallRing(s, 29, 19, 31, 21, WL_WALL);
			 s.FloodFillWalls(Px(30), Px(20), WL_FAN, -1, -1);
		 }},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		World w;
		// The fill case starts from an empty cell, because a fill with the wall already at its
		// start matches nothing. The std::string makes this a comparison of text, not of pointers.
		w.sim->wallMap[20][30] = c.name == std::string("fill") ? 0 : WL_FAN;
		w.sim->fanVelocityX[20][30] = 0.5f;
		w.sim->fanVelocityY[20][30] = -0.25f;
		w.sim->fanVelocityX[20][40] = 0.5f; // a cell the paint does not touch keeps its velocity
		c.paint(*w.sim);
		EXPECT_EQ(w.sim->wallMap[20][30], WL_FAN);
		EXPECT_EQ(w.sim->fanVelocityX[20][30], 0.0f);
		EXPECT_EQ(w.sim->fanVelocityY[20][30], 0.0f);
		EXPECT_EQ(w.sim->fanVelocityX[20][40], 0.5f);
	}
}

// The mask depends on where gravity walls stand, so losing one matters as much as gaining one. A
// change between other wall types must leave the flag alone.
TEST(Walls, GravityWallChangesFlagTheMask)
{
	struct Case
	{
		const char* name;
		int before;
		std::function<void(Simulation&)> paint;
		bool flagged;
	} const cases[] = {
		{"place", 0, [](Simulation& s) { s.SetWallCell(Px(10), Px(10), WL_GRAVITY_WALL); }, true},
		{"replace", WL_GRAVITY_WALL, [](Simulation& s) { s.SetWallCell(Px(10), Px(10), WL_WALL); }, true},
		{"erase", WL_GRAVITY_WALL, [](Simulation& s) { s.SetWallCell(Px(10), Px(10), 0); }, true},
		{"brush", 0, [](Simulation& s) { s.PaintWallBrush(Px(10), Px(10), 0, 0, WL_GRAVITY_WALL, nullptr); }, true},
		{"box erase", WL_GRAVITY_WALL, [](Simulation& s) { s.PaintWallBox(Px(9), Px(9), Px(11), Px(11), 0); }, true},
		{"fill erase", WL_GRAVITY_WALL, [](Simulation& s) { s.FloodFillWalls(Px(10), Px(10), 0, -1, -1); }, true},
		{"clear area", WL_GRAVITY_WALL, [](Simulation& s) { s.ClearArea(Px(10), Px(10), 1, 1); }, true},
		{"other walls", WL_WALL, [](Simulation& s) { s.SetWallCell(Px(10), Px(10), WL_FAN); }, false},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		World w;
		w.sim->wallMap[10][10] = uint8_t(c.before);
		// Cleared by hand, so that only the paint call can raise the flag. Writing the map
		// directly does not.
		w.sim->gravityWallChanged = false;
		c.paint(*w.sim);
		EXPECT_EQ(w.sim->gravityWallChanged, c.flagged);
	}
}

// Centre and radius are each divided by CELL, rounding down. Brush (4, 9) at (203, 50) has centre
// cell (50, 12) and cell radii 1 and 2, which gives columns 49..51 and rows 10..14.
TEST(PaintWallBrush, CoversTheFullRectangleOfCells)
{
	struct Case
	{
		const char* name;
		// The radii count only without a brush; a brush brings its own.
		int x, y, rx, ry;
		ui::Point brush; // (-1, -1): no brush
		int firstX, lastX, firstY, lastY;
	} const cases[] = {
		{"brush 5,5 at 100,100: one cell each side", 100, 100, 1, 1, {5, 5}, 24, 26, 24, 26},
		{"no brush, radius 1: one cell", 100, 100, 1, 1, {-1, -1}, 25, 25, 25, 25},
		{"no brush, radius 8,3", 100, 100, 8, 3, {-1, -1}, 23, 27, 25, 25},
		{"brush 4,9", 203, 50, 1, 1, {4, 9}, 49, 51, 10, 14},
		{"at the corner: clipped", 1, 1, 8, 8, {-1, -1}, 0, 2, 0, 2},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		World w;
		// An ellipse on purpose: the walls must still fill the whole rectangle, corners included.
		EllipseBrush brush(c.brush);
		EXPECT_EQ(w.sim->PaintWallBrush(c.x, c.y, c.rx, c.ry, WL_WALL, c.brush.X < 0 ? nullptr : &brush), 1);
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
			{
				bool const inside = cx >= c.firstX && cx <= c.lastX && cy >= c.firstY && cy <= c.lastY;
				ASSERT_EQ(w.sim->wallMap[cy][cx], inside ? WL_WALL : 0) << cx << "," << cy;
			}
	}
}

TEST(PaintWallBrush, StreamlineStampPlacesOneCellAtTheCentre)
{
	World w;
	// Radius 20 would cover 11 x 11 cells for another wall type.
	EXPECT_EQ(w.sim->PaintWallBrush(200, 201, 20, 20, WL_STREAMLINE, nullptr), 1);
	EXPECT_EQ(CountWalls(*w.sim, WL_STREAMLINE), 1);
	EXPECT_EQ(w.sim->wallMap[50][50], WL_STREAMLINE);

	EllipseBrush brush(ui::Point(20, 20));
	// 204 / 4 = 51, so the spacing rule refuses this one.
	w.sim->PaintWallBrush(204, 200, 1, 1, WL_STREAMLINE, &brush); // centre next to the first
	EXPECT_EQ(CountWalls(*w.sim, WL_STREAMLINE), 1);
	w.sim->PaintWallBrush(300, 100, 1, 1, WL_STREAMLINE, &brush);
	EXPECT_EQ(CountWalls(*w.sim, WL_STREAMLINE), 2);
	EXPECT_EQ(w.sim->wallMap[25][75], WL_STREAMLINE);
	// A centre outside the grid places nothing, even where the stamp reaches into it.
	w.sim->PaintWallBrush(-4, 100, 8, 8, WL_STREAMLINE, nullptr);
	EXPECT_EQ(CountWalls(*w.sim, WL_STREAMLINE), 2);
}

// A closed line adds a stamp at each diagonal step. The choice follows the radius arguments and
// not the brush, although the brush decides how wide a stamp is.
TEST(PaintWallLine, DiagonalStepsClosedOnlyForAZeroRadiusArgument)
{
	Brush dot(ui::Point(0, 0)), small(ui::Point(1, 1));
	struct Case
	{
		const char* name;
		int rx, ry;
		Brush* brush;
		bool closed;
	} const cases[] = {
		{"radius 0", 0, 0, nullptr, true},
		{"radius 1: still one cell, not closed", 1, 1, nullptr, false},
		{"brush 0 but radius argument 1", 1, 1, &dot, false},
		{"brush 1 but radius argument 0", 0, 0, &small, true},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		World w;
		w.sim->PaintWallLine(2, 2, 42, 42, c.rx, c.ry, WL_WALL, c.brush);
		for (int k = 0; k <= 10; k++)
			EXPECT_EQ(w.sim->wallMap[k][k], WL_WALL) << k;
		// Pixel (3, 3) closes to (3, 4), which lies in the cell below.
		EXPECT_EQ(w.sim->wallMap[1][0], c.closed ? WL_WALL : 0);
		// The added stamp moves down before it moves right, so the cell on the other side of the
		// diagonal stays empty.
		EXPECT_EQ(w.sim->wallMap[0][1], 0);
	}
}

TEST(PaintWallBox, SetsEveryCellTheBoxTouches)
{
	World w;
	// Columns 40 / 4 = 10 to 47 / 4 = 11, rows 22 / 4 = 5 to 30 / 4 = 7.
	w.sim->PaintWallBox(47, 30, 40, 22, WL_CONDUCTOR); // corners in any order
	EXPECT_EQ(CountWalls(*w.sim, WL_CONDUCTOR), 2 * 3);
	for (int cy = 5; cy <= 7; cy++)
		for (int cx = 10; cx <= 11; cx++)
			EXPECT_EQ(w.sim->wallMap[cy][cx], WL_CONDUCTOR);
	w.sim->PaintWallBox(-50, -50, 10000, 10000, WL_WALL);
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), XCELLS * YCELLS);
	// A streamline box leaves starts that never touch.
	World s;
	// The spacing rule applies as the cells are set: the start in column 25 blocks column 26, and
	// 27 is free again.
	s.sim->PaintWallBox(100, 100, 199, 199, WL_STREAMLINE);
	EXPECT_EQ(s.sim->wallMap[25][25], WL_STREAMLINE);
	EXPECT_EQ(s.sim->wallMap[25][26], 0);
	EXPECT_EQ(s.sim->wallMap[25][27], WL_STREAMLINE);
}

TEST(FloodFillWalls, FillsTheInsideOfARing)
{
	World w;
	WallRing(*w.sim, 40, 30, 60, 50, WL_WALL);
	// The two -1 arguments leave it to the start point what the fill has to match.
	EXPECT_EQ(w.sim->FloodFillWalls(Px(50) + 1, Px(40) + 2, WL_WALL, -1, -1), 1);
	// The ring and its inside together make the full square of cells 40..60.
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 21 * 21);
	EXPECT_EQ(w.sim->wallMap[30][39], 0);
	EXPECT_EQ(w.sim->wallMap[51][50], 0);
	// Filling again: the start no longer matches.
	EXPECT_EQ(w.sim->FloodFillWalls(Px(50), Px(40), WL_WALL, -1, -1), 1);
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 21 * 21);
}

// A start on a particle limits the fill to connected pixels of that element. The second dust block
// has the right element but is not connected, and the sand is connected but is another element.
TEST(FloodFillWalls, FollowsTheElementUnderTheStart)
{
	World w;
	w.sim->PaintBox(100, 100, 115, 115, PT_DUST); // cells 25..28
	w.sim->PaintBox(140, 100, 147, 107, PT_DUST); // apart: cells 35..36
	w.sim->PaintBox(116, 100, 131, 115, PT_SAND); // touching, other element
	EXPECT_EQ(w.sim->FloodFillWalls(105, 105, WL_WALL, -1, -1), 1);
	// Pixels 100..115 make 4 x 4 cells.
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 16);
	for (int cy = 25; cy <= 28; cy++)
		for (int cx = 25; cx <= 28; cx++)
			EXPECT_EQ(w.sim->wallMap[cy][cx], WL_WALL);
}

TEST(FloodFillWalls, ErasesOneConnectedWallType)
{
	World w;
	// Erasing on an empty cell is reported as 0, unlike a repeated fill with a wall, which gives
	// 1.
	EXPECT_EQ(w.sim->FloodFillWalls(Px(20), Px(20), 0, -1, -1), 0); // nothing to erase
	WallRect(*w.sim, 10, 10, 20, 12, WL_WALL);
	WallRect(*w.sim, 21, 10, 25, 12, WL_CONDUCTOR);
	WallRect(*w.sim, 30, 10, 35, 12, WL_WALL);
	// The start lies in the first block, 11 x 3 cells. The conductor touching it and the separate
	// wall block must survive.
	EXPECT_EQ(w.sim->FloodFillWalls(Px(15), Px(11), 0, -1, -1), 1);
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 6 * 3);
	EXPECT_EQ(CountWalls(*w.sim, WL_CONDUCTOR), 5 * 3);
}

TEST(FloodFillWalls, MarksAFanAreaAndBack)
{
	// How the fan tool finds the area whose direction a line sets.
	World w;
	WallRect(*w.sim, 10, 10, 14, 12, WL_FAN);
	WallRect(*w.sim, 15, 10, 15, 12, WL_WALL);
	WallRect(*w.sim, 16, 10, 18, 12, WL_FAN);
	// The last argument names the wall to match and 255 serves as a mark. Only the 5 x 3 fans on
	// the near side of the wall get it; the 3 x 3 beyond keep their type.
	EXPECT_EQ(w.sim->FloodFillWalls(Px(12), Px(11), 255, -1, WL_FAN), 1);
	EXPECT_EQ(CountWalls(*w.sim, 255), 15);
	EXPECT_EQ(CountWalls(*w.sim, WL_FAN), 9);
}

TEST(FloodFillWalls, StreamlineAndSameWallFillsEnd)
{
	World w;
	WallRing(*w.sim, 20, 20, 40, 40, WL_WALL);
	// Cells next to a placed start are refused and stay empty, so they go on matching. The fill
	// must remember where it has been in order to end.
	EXPECT_EQ(w.sim->FloodFillWalls(Px(30), Px(30), WL_STREAMLINE, -1, -1), 1);
	int placed = 0;
	for (int cy = 21; cy <= 39; cy++)
		for (int cx = 21; cx <= 39; cx++)
			if (w.sim->wallMap[cy][cx] == WL_STREAMLINE)
			{
				placed++;
				// Looks at all eight neighbours. The scan starts one cell inside the ring, so
				// these indices stay within the map.
				for (int dy = -1; dy <= 1; dy++)
					for (int dx = -1; dx <= 1; dx++)
						if (dx || dy)
						{
							EXPECT_NE(w.sim->wallMap[cy + dy][cx + dx], WL_STREAMLINE) << cx << "," << cy;
						}
			}
	EXPECT_GT(placed, 0);
	EXPECT_EQ(CountWalls(*w.sim, WL_STREAMLINE), placed); // nothing outside the ring

	// Filling empty cells with "no wall" matches for ever without the visited mark.
	World e;
	// Each cell looks the same after it is set, so this returns only if visited cells are tracked
	// apart from the map.
	EXPECT_EQ(e.sim->FloodFillWalls(300, 200, 0, -1, 0), 1);
	EXPECT_EQ(CountWalls(*e.sim, 0), XCELLS * YCELLS);
	// A start outside the world is refused.
	EXPECT_EQ(e.sim->FloodFillWalls(-1, 200, WL_WALL, -1, -1), 0);
	EXPECT_EQ(e.sim->FloodFillWalls(300, YRES, WL_WALL, -1, -1), 0);
}

TEST(FloodFillWalls, WholeWorldFillStaysInsideTheSpanLimits)
{
	// Spans run over pixel columns 3..608 (cells 0..152) and steps of four rows from row 200
	// reach rows 4..376 (cells 1..94): cell rows 0 and 95 are never reached.
	World w;
	EXPECT_EQ(w.sim->FloodFillWalls(300, 200, WL_WALL, -1, -1), 1);
	// 153 columns by 94 rows.
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), XCELLS * (YCELLS - 2));
	EXPECT_EQ(w.sim->wallMap[1][0], WL_WALL);
	EXPECT_EQ(w.sim->wallMap[94][152], WL_WALL);
	EXPECT_EQ(w.sim->wallMap[0][50], 0);
	EXPECT_EQ(w.sim->wallMap[95][50], 0);
}

// The border ring is one cell wide and belongs to the edge mode: mode 1 overwrites what stands
// there and mode 0 empties it, while cells further in are left alone.
TEST(SetEdgeMode, SetsAndClearsTheBorderRing)
{
	World w;
	w.sim->wallMap[0][20] = WL_CONDUCTOR;   // drawn on the border by hand
	w.sim->wallMap[50][50] = WL_GRAVITY_WALL;
	w.sim->fanVelocityX[0][5] = 1.0f;
	w.sim->gravityWallChanged = false;
	w.sim->SetEdgeMode(1);
	EXPECT_EQ(w.sim->edgeMode, 1);
	// 2 * 153 + 2 * 96 - 4, as the four corners would otherwise count twice.
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 494);
	EXPECT_EQ(w.sim->wallMap[0][20], WL_WALL);
	EXPECT_EQ(w.sim->wallMap[95][152], WL_WALL);
	EXPECT_EQ(w.sim->wallMap[1][1], 0);
	// Put on the ring after it was drawn. Switching the mode off clears it too, whatever its type.
	w.sim->wallMap[40][0] = WL_FAN;
	w.sim->SetEdgeMode(0);
	EXPECT_EQ(w.sim->edgeMode, 0);
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 0);
	EXPECT_EQ(w.sim->wallMap[40][0], 0);
	EXPECT_EQ(w.sim->wallMap[50][50], WL_GRAVITY_WALL);
	// Neither drawing nor clearing the ring touches fan velocities, unlike painting a fan.
	EXPECT_EQ(w.sim->fanVelocityX[0][5], 1.0f);
	EXPECT_FALSE(w.sim->gravityWallChanged);
	w.sim->SetEdgeMode(1);
	// A mode other than the known ones counts as 0, so the ring drawn just before must go.
	w.sim->SetEdgeMode(7);
	EXPECT_EQ(w.sim->edgeMode, 0);
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 0);
	// Clearing keeps the mode's ring.
	w.sim->SetEdgeMode(1);
	// The mode outlives Clear, so the ring has to be there again afterwards.
	w.sim->Clear();
	EXPECT_EQ(CountWalls(*w.sim, WL_WALL), 494);
}
