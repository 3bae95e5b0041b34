/*
 * Checks the masks that brushes generate: the filled bitmap, the outline derived from it, and how
 * both follow a change of radius. Brushes are built by Make() and mostly used through the base
 * class, so the tests also cover the choice of the right shape by virtual dispatch. Masks are read
 * row by row and compared either as run widths from CentredRowWidths() or as text from Picture().
 * The last test covers the integer arithmetic of ui::Point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/brush/Brush.h"
#include "game/brush/EllipseBrush.h"
#include "game/brush/TriangleBrush.h"

namespace
{
enum class Shape
{
	Rectangle,
	Ellipse,
	Triangle
};

// Hands back a base pointer so that callers see only the Brush interface. Rectangle has no class
// of its own here: it takes the default branch, the plain Brush.
std::unique_ptr<Brush> Make(Shape shape, ui::Point radius)
{
	switch (shape)
	{
	case Shape::Ellipse:
		return std::make_unique<EllipseBrush>(radius);
	case Shape::Triangle:
		return std::make_unique<TriangleBrush>(radius);
	default:
		return std::make_unique<Brush>(radius);
	}
}

// A mask as text, one line per row: '#' set, '.' clear.
std::string Picture(const unsigned char* mask, ui::Point size)
{
	std::string s;
	for (int y = 0; y < size.Y; y++)
	{
		for (int x = 0; x < size.X; x++)
			s += mask[y * size.X + x] ? '#' : '.';
		s += '\n';
	}
	return s;
}

// Set pixels per row, each row checked to be one run centred on the middle column.
std::vector<int> CentredRowWidths(Brush& b)
{
	// The mask is stored row by row without padding, so pixel (x, y) sits at y * size.X + x.
	ui::Point const size = b.GetSize();
	unsigned char const* m = b.GetBitmap();
	std::vector<int> widths;
	for (int y = 0; y < size.Y; y++)
	{
		int first = -1, last = -1, count = 0;
		for (int x = 0; x < size.X; x++)
			if (m[y * size.X + x])
			{
				if (first < 0)
					first = x;
				last = x;
				count++;
			}
		// A run without gaps has last - first + 1 == count, and a centred one has equal margins.
		// In a mask 9 wide, a run of 5 goes from 2 to 6, and 2 + 6 == 8. An empty row passes with
		// width 0; a broken or shifted one gives -1, which no expected table contains.
		bool const oneCentredRun = count == 0 || (last - first + 1 == count && first + last == size.X - 1);
		widths.push_back(oneCentredRun ? count : -1);
	}
	return widths;
}

struct ShapeCase
{
	const char* name;
	Shape shape;
	ui::Point radius;
	// One entry per mask row, top to bottom, so there must be 2 * radius.Y + 1 of them. Radius {2,
	// 1} means 5 columns and 3 rows.
	std::vector<int> rowWidths;
};

const ShapeCase shapeCases[] = {
	{"rectangle 0,0", Shape::Rectangle, {0, 0}, {1}},
	{"ellipse 0,0", Shape::Ellipse, {0, 0}, {1}},
	{"triangle 0,0", Shape::Triangle, {0, 0}, {1}},
	{"rectangle 4,4", Shape::Rectangle, {4, 4}, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
	{"rectangle 2,1", Shape::Rectangle, {2, 1}, {5, 5, 5}},
	{"ellipse 4,4", Shape::Ellipse, {4, 4}, {1, 5, 7, 7, 9, 7, 7, 5, 1}},
	{"ellipse 1,1", Shape::Ellipse, {1, 1}, {1, 3, 1}},
	{"ellipse 3,0", Shape::Ellipse, {3, 0}, {7}},
	{"ellipse 0,2", Shape::Ellipse, {0, 2}, {1, 1, 1, 1, 1}},
	{"triangle 4,4", Shape::Triangle, {4, 4}, {1, 1, 3, 3, 5, 5, 7, 7, 9}},
	{"triangle 2,1", Shape::Triangle, {2, 1}, {1, 3, 5}},
	{"triangle 3,0", Shape::Triangle, {3, 0}, {7}},
};
}

TEST(Brush, BitmapRowsFollowTheShapeRule)
{
	for (ShapeCase const& c : shapeCases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<Brush> b = Make(c.shape, c.radius);
		EXPECT_EQ(b->GetSize(), ui::Point(2 * c.radius.X + 1, 2 * c.radius.Y + 1));
		EXPECT_EQ(CentredRowWidths(*b), c.rowWidths) << Picture(b->GetBitmap(), b->GetSize());
	}
}

TEST(Brush, OutlineKeepsSetPixelsThatAreNotInterior)
{
	struct Case
	{
		const char* name;
		Shape shape;
		ui::Point radius;
		// A set pixel is interior when its left, right, upper and lower neighbours are set too;
		// diagonals don't count. In the 4,4 ellipse, pixel (2, 2) is cleared although (1, 1) is
		// empty. Places outside the mask count as empty, which is why the triangle keeps its whole
		// base.
		const char* outline;
	} const cases[] = {
		{"single pixel", Shape::Ellipse, {0, 0}, "#\n"},
		{"plus without its centre", Shape::Ellipse, {1, 1}, ".#.\n#.#\n.#.\n"},
		{"flat ellipse, all outline", Shape::Ellipse, {3, 0}, "#######\n"},
		{"ellipse 4,4: interior centre pixels of rows 1 and 7 clear", Shape::Ellipse, {4, 4},
			"....#....\n"
			"..##.##..\n"
			".#.....#.\n"
			".#.....#.\n"
			"#.......#\n"
			".#.....#.\n"
			".#.....#.\n"
			"..##.##..\n"
			"....#....\n"},
		{"triangle: the whole base", Shape::Triangle, {2, 1}, "..#..\n.#.#.\n#####\n"},
		{"square border", Shape::Rectangle, {2, 2}, "#####\n#...#\n#...#\n#...#\n#####\n"},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<Brush> b = Make(c.shape, c.radius);
		EXPECT_EQ(Picture(b->GetOutline(), b->GetSize()), c.outline);
	}
}

TEST(Brush, SquareOutlineIsItsThirtyTwoBorderPixels)
{
	Brush b(ui::Point(4, 4));
	int count = 0;
	// The mask is 9 by 9, so 81 entries; without the 7 by 7 interior, 81 - 49 = 32 remain.
	for (int k = 0; k < 81; k++)
		count += b.GetOutline()[k] ? 1 : 0;
	EXPECT_EQ(count, 32);
}

// The call goes through a Brush pointer, so regenerating with the base class's rule would yield a
// full rectangle and fail the widths below.
TEST(Brush, SetRadiusRegeneratesWithTheObjectsOwnShape)
{
	std::unique_ptr<Brush> ellipse = std::make_unique<EllipseBrush>(ui::Point(1, 1));
	ellipse->SetRadius(ui::Point(4, 4));
	EXPECT_EQ(ellipse->GetRadius(), ui::Point(4, 4));
	EXPECT_EQ(CentredRowWidths(*ellipse), (std::vector<int>{1, 5, 7, 7, 9, 7, 7, 5, 1}));
	// The outline follows the new bitmap too.
	EXPECT_EQ(Picture(ellipse->GetOutline(), ellipse->GetSize()).substr(0, 20), "....#....\n..##.##..\n");

	// Starts at a single pixel, so the mask has to grow from 1 to 15 entries.
	std::unique_ptr<Brush> triangle = std::make_unique<TriangleBrush>(ui::Point(0, 0));
	triangle->SetRadius(ui::Point(2, 1));
	EXPECT_EQ(CentredRowWidths(*triangle), (std::vector<int>{1, 3, 5}));
}

TEST(Brush, NegativeRadiusCountsAsZero)
{
	// A negative radius would mean a negative mask size.
	EllipseBrush b(ui::Point(-3, 2));
	// The components are clamped separately: -3 becomes 0 while 2 is kept, giving a mask of 1 by
	// 5.
	EXPECT_EQ(b.GetRadius(), ui::Point(0, 2));
	EXPECT_EQ(b.GetSize(), ui::Point(1, 5));
	b.SetRadius(ui::Point(-1, -1));
	EXPECT_EQ(b.GetSize(), ui::Point(1, 1));
	EXPECT_EQ(b.GetBitmap()[0], 255);
}

TEST(UiPoint, ArithmeticTruncatesFloatsFirst)
{
	// Integer division rounds toward zero, so -7 / 2 is -3, not -4.
	EXPECT_EQ(ui::Point(7, -7) / 2, ui::Point(3, -3));
	// The factor 1.9 is cut to 1 before multiplying; cutting the product 9.5 instead would give 9.
	// Likewise 10 / 2.5 becomes 10 / 2 = 5, not 4.
	EXPECT_EQ(ui::Point(5, 5) * 1.9f, ui::Point(5, 5));
	EXPECT_EQ(ui::Point(10, 10) / 2.5f, ui::Point(5, 5));
	EXPECT_EQ(ui::Point(1, 2) + 3, ui::Point(4, 5));
	EXPECT_EQ(ui::Point(1, 2) - 3, ui::Point(-2, -1));
	EXPECT_NE(ui::Point(1, 2), ui::Point(2, 1));
}
