/*
 * Checks the colour rules and the screen's drawing primitives: pixels, lines, rectangles, images,
 * bitmaps and gradient tables. The drawing tests start from a known screen and compare single
 * pixels, or the set of changed ones, with values worked by hand. The xor functions are held to
 * the 612 by 384 simulation area, the others to the full 629 by 424 screen. Drawing twice over a
 * pixel blends twice, so cases that share a test clear the screen or reset the pixel first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "GraphicsFixture.h"
#include "graphics/Blend.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

TEST_F(GraphicsTest, BlendRuleTable)
{
	// Each channel becomes (c * a + old * (255 - a)) >> 8. In the last case red is 100 * 191 >> 8
	// = 74 and green 100 * 64 >> 8 = 25. Alpha 255 has to write the colour as it is, since the
	// formula would turn 200 into 199.
	struct Case
	{
		uint32_t old;
		int r, g, b, a;
		uint32_t expected;
	} cases[] = {
		{Rgb(255, 255, 255), 255, 255, 255, 128, Rgb(254, 254, 254)}, // divisor 256, not 255
		{Rgb(16, 32, 48), 0, 0, 0, 0, Rgb(15, 31, 47)},               // alpha 0 still darkens
		{Rgb(0, 0, 0), 0, 0, 0, 0, Rgb(0, 0, 0)},
		{Rgb(10, 20, 30), 200, 100, 50, 255, Rgb(200, 100, 50)},       // opaque writes
		{Rgb(0, 0, 0), 255, 255, 255, 254, Rgb(253, 253, 253)},
		{Rgb(100, 0, 200), 0, 100, 0, 64, Rgb(74, 25, 149)},
	};
	for (const Case& c : cases)
	{
		Px(5, 5) = c.old;
		g->BlendPixel(5, 5, c.r, c.g, c.b, c.a);
		EXPECT_EQ(Px(5, 5), c.expected) << std::hex << c.old << " a=" << std::dec << c.a;
	}
}

TEST_F(GraphicsTest, AddRuleTable)
{
	// Each channel becomes (c * a + old * 255) >> 8, capped at 255. For old 100 and colour 100 at
	// alpha 128 that is (12800 + 25500) >> 8 = 149; the channels with nothing to add still fall to
	// 99.
	struct Case
	{
		uint32_t old;
		int r, g, b, a;
		uint32_t expected;
	} cases[] = {
		{Rgb(1, 77, 200), 255, 255, 255, 255, Rgb(255, 255, 255)}, // saturates
		{Rgb(0, 0, 0), 255, 255, 255, 255, Rgb(254, 254, 254)},     // 65025 / 256: over black it stays below 255
		{Rgb(16, 32, 48), 255, 255, 255, 0, Rgb(15, 31, 47)},      // old weighted by 255
		{Rgb(0, 0, 0), 0, 0, 0, 0, Rgb(0, 0, 0)},
		{Rgb(100, 100, 100), 100, 0, 0, 128, Rgb(149, 99, 99)},
		{Rgb(200, 0, 0), 100, 0, 0, 255, Rgb(255, 0, 0)}, // t = 76500 > 65535
	};
	for (const Case& c : cases)
	{
		Px(7, 3) = c.old;
		g->AddPixel(7, 3, c.r, c.g, c.b, c.a);
		EXPECT_EQ(Px(7, 3), c.expected) << std::hex << c.old;
	}
}

// Colours of graphics functions and scripts come unclamped; each channel clamps on its own,
// whatever its distance outside 0..255.
TEST(PackClamped, EachChannelClampsToItsByte)
{
	// The larger values show why the clamp must come before any narrowing: 40000 cut to 16 bits
	// would be -25536 and clamp to 0 instead of 255.
	struct Case
	{
		int r, g, b;
		uint32_t expected;
	} cases[] = {
		{0, 128, 255, 0x0080FFu},
		{-1, 256, 254, 0x00FFFEu},
		{INT_MIN, INT_MAX, 1, 0x00FF01u},
		{40000, -40000, 32768, 0xFF00FFu},
		{-32769, 65535, -65536, 0x00FF00u},
	};
	for (const Case& c : cases)
		EXPECT_EQ(blend::PackClamped(c.r, c.g, c.b), c.expected) << c.r << " " << c.g << " " << c.b;
}

TEST_F(GraphicsTest, XorColourDependsOnBrightnessOnly)
{
	// The sum 2R + 3G + B decides: below 512 the pixel becomes 0xC0C0C0, from 512 on 0x404040. The
	// two greys sum to 1152 and 384, so each turns into the other and the first colour is lost.
	struct Case
	{
		uint32_t old, expected;
	} cases[] = {
		{Rgb(0, 0, 0), 0xC0C0C0},
		{Rgb(255, 255, 255), 0x404040},
		{0xC0C0C0, 0x404040},
		{0x404040, 0xC0C0C0}, // twice is not the original
		{Rgb(0, 170, 1), 0xC0C0C0}, // 2R + 3G + B = 511
		{Rgb(0, 170, 2), 0x404040}, // 512
		{Rgb(255, 0, 1), 0xC0C0C0}, // 511: red weighs 2
	};
	for (const Case& c : cases)
	{
		Px(1, 1) = c.old;
		g->XorPixel(1, 1);
		EXPECT_EQ(Px(1, 1), c.expected) << std::hex << c.old;
	}
}

TEST_F(GraphicsTest, PixelsOutsideTheScreenAreIgnored)
{
	for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {629, 0}, {0, 424}, {629, 424}, {-5000, 9000}})
	{
		g->BlendPixel(x, y, 255, 255, 255, 255);
		g->AddPixel(x, y, 255, 255, 255, 255);
	}
	EXPECT_TRUE(Changed().empty());
	g->BlendPixel(628, 423, 1, 2, 3, 255);
	g->BlendPixel(0, 0, 1, 2, 3, 255);
	EXPECT_EQ(Changed(), (Points{{0, 0}, {628, 423}}));
}

TEST_F(GraphicsTest, XorFamilyStaysInsideTheSimulationArea)
{
	g->XorPixel(612, 0);
	g->XorPixel(0, 384);
	g->XorPixel(-1, 5);
	EXPECT_TRUE(Changed().empty());
	g->XorPixel(611, 383);
	EXPECT_EQ(Px(611, 383), 0xC0C0C0u);

	g->Clear();
	g->XorLine(600, 380, 620, 380);
	Points got = Changed();
	EXPECT_EQ(got.size(), 12u); // 600..611
	// Points are sorted by x first, so the last one has the largest x.
	EXPECT_EQ(got.rbegin()->first, 611);

	g->Clear();
	// The box would reach column 624 and row 397, past both limits of the simulation area.
	g->XorDottedRect(605, 378, 20, 20);
	for (auto [x, y] : Changed())
	{
		EXPECT_LT(x, 612);
		EXPECT_LT(y, 384);
	}
}

TEST_F(GraphicsTest, LinesStepLikeTheReference)
{
	// At slope 1/2 the error reaches one half at x = 1, and that already moves y, which gives rows
	// 0, 1, 1, 2, 2. The end points are exchanged so that a line looks the same from either end:
	// walked from (4, 2), it would light (3, 1) instead of (3, 2).
	struct Case
	{
		int x1, y1, x2, y2;
		Points expected;
	} cases[] = {
		{3, 3, 3, 3, {{3, 3}}},
		{0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
		{4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}}, // end points exchanged
		{0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}}, // steep: worked in swapped coordinates
		{0, 2, 4, 0, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}}, // y steps down
		{0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},          // |dy| == |dx| is not steep
		{-2, 1, 1, 1, {{0, 1}, {1, 1}}},                          // clipped per pixel
	};
	for (const Case& c : cases)
	{
		g->Clear();
		g->DrawLine(c.x1, c.y1, c.x2, c.y2, 255, 255, 255, 255);
		EXPECT_EQ(Changed(), c.expected) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
		g->Clear();
		g->XorLine(c.x1, c.y1, c.x2, c.y2);
		EXPECT_EQ(Changed(), c.expected) << "xor line";
	}
}

TEST_F(GraphicsTest, LineAcrossTheWholeScreenIsClipped)
{
	g->DrawLine(-100, -50, 800, 600, 255, 0, 0, 255);
	g->DrawLine(700, -3, -40, 430, 0, 255, 0, 255);
	EXPECT_FALSE(Changed().empty());
}

TEST_F(GraphicsTest, HugeCoordinatesFromScriptsDrawOnlyTheVisiblePart)
{
	// These would walk billions of off-screen pixels (or overflow) if not cut short.
	g->DrawLine(-2000000000, 100, 2000000000, 100, 255, 255, 255, 255);
	EXPECT_EQ(Changed().size(), 629u);
	g->Clear();
	g->DrawLine(300, -2000000000, 300, 2000000000, 255, 255, 255, 255);
	EXPECT_EQ(Changed().size(), 424u);
	g->Clear();
	// Both sides lie off the screen, which leaves the top and bottom edges.
	g->DrawRect(-1000000000, 10, 2000000000, 3, 255, 255, 255, 255);
	EXPECT_EQ(Changed().size(), 2u * 629u);
	g->Clear();
	// The box ends at -2147483647 + 2147483647 = 0, just before the first column and row.
	g->FillRect(-2147483647, -2147483647, 2147483647, 2147483647, 255, 255, 255, 255);
	// Here x + w is larger than an int can hold, so the right edge cannot be formed by plain int
	// addition.
	g->ClearRect(2147483600, 0, 2147483647, 100);
	EXPECT_TRUE(Changed().empty());
	g->FillRect(600, 400, 2147483647, 2147483647, 255, 255, 255, 255);
	// Columns 600..628 and rows 400..423 remain.
	EXPECT_EQ(Changed().size(), 29u * 24u);
	g->Clear();
	g->XorDottedRect(-1000000000, 0, 2000000000, 5); // even start: dots at even x
	EXPECT_EQ(Px(0, 0), 0xC0C0C0u);
	EXPECT_EQ(Px(1, 0), 0u);
	EXPECT_EQ(Px(610, 4), 0xC0C0C0u);
	// Rows 0 and 4 each get 612 / 2 = 306 dots; the vertical edges are off the screen.
	EXPECT_EQ(Changed().size(), 2u * 306u);
}

TEST_F(GraphicsTest, RectOutlines)
{
	// w and h count pixels, so this outline covers columns 2..5 and rows 3..5.
	g->DrawRect(2, 3, 4, 3, 255, 255, 255, 255);
	EXPECT_EQ(Changed(), (Points{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {2, 4}, {5, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

	// w = 0: no horizontal edge, rows y + 1 .. y + h - 2 in columns x and x - 1.
	g->Clear();
	g->DrawRect(10, 10, 0, 4, 255, 255, 255, 255);
	EXPECT_EQ(Changed(), (Points{{10, 11}, {9, 11}, {10, 12}, {9, 12}}));

	// h = 1: the one row is plotted twice, so a translucent colour blends twice.
	g->Clear();
	g->DrawRect(0, 0, 2, 1, 255, 255, 255, 128);
	EXPECT_EQ(Px(0, 0), Rgb(190, 190, 190)); // 127, then (255 * 128 + 127 * 127) >> 8
}

TEST_F(GraphicsTest, FillRectClipsAtEveryEdge)
{
	struct Case
	{
		int x, y, w, h;
		size_t count;
	} cases[] = {
		{-2, -2, 5, 5, 9},       // top-left corner: 0..2 x 0..2
		{627, 422, 5, 5, 4},     // bottom-right: 627..628 x 422..423
		{-10, 100, 15, 1, 5},    // left edge
		{625, 100, 15, 1, 4},    // right edge
		{100, -7, 1, 9, 2},      // top edge
		{100, 420, 1, 9, 4},     // bottom edge
		{-1, -1, 631, 426, size_t(629 * 424)},
		{5, 5, 0, 5, 0},
		{5, 5, 5, -1, 0},
		{700, 5, 5, 5, 0},
	};
	for (const Case& c : cases)
	{
		g->Clear();
		g->FillRect(c.x, c.y, c.w, c.h, 9, 9, 9, 255);
		EXPECT_EQ(Changed().size(), c.count) << c.x << "," << c.y << " " << c.w << "x" << c.h;
	}
	g->Clear();
	g->FillRect(0, 0, 2, 2, 255, 255, 255, 128);
	// Each pixel is blended once: 255 * 128 >> 8 = 127. A second pass would show 190.
	EXPECT_EQ(Px(1, 1), Rgb(127, 127, 127));
}

TEST_F(GraphicsTest, ClearRectBlanksInsideAndTheRingWithinItsBox)
{
	FillScreen(Rgb(1, 1, 1));
	// The box's first column and row are left alone: w = 5 clears x + 1 to x + w - 1, four
	// columns, and h = 4 clears three rows. A width or height of 1 therefore clears nothing.
	g->ClearRect(10, 20, 5, 4); // pixels 11..14 x 21..23
	Points got = Changed(Rgb(1, 1, 1));
	EXPECT_EQ(got.size(), 12u);
	EXPECT_EQ(*got.begin(), std::make_pair(11, 21));
	EXPECT_EQ(*got.rbegin(), std::make_pair(14, 23));

	FillScreen(Rgb(1, 1, 1));
	g->ClearRect(10, 20, 1, 40);
	g->ClearRect(10, 20, 40, 1);
	EXPECT_TRUE(Changed(Rgb(1, 1, 1)).empty());

	FillScreen(Rgb(1, 1, 1));
	// To reach column 0 and row 0 the box has to start at -1; it then ends at -1 + 629 = 628 and
	// -1 + 424 = 423.
	g->ClearRect(-1, -1, 630, 425);
	EXPECT_EQ(Changed(Rgb(1, 1, 1)).size(), size_t(629 * 424));

	FillScreen(Rgb(1, 1, 1));
	g->ClearRect(620, 415, 50, 50); // runs off the bottom right
	EXPECT_EQ(Changed(Rgb(1, 1, 1)).size(), size_t(8 * 8));
}

TEST_F(GraphicsTest, DrawImageClipping)
{
	// The red of each pixel is its index, y * 10 + x, so a colour on the screen tells which source
	// pixel it came from.
	std::vector<uint32_t> img(10 * 10);
	for (int i = 0; i < 100; i++)
		img[i] = Rgb(i, 1, 1);

	g->DrawImage(img.data(), 0, -1, 10, 10, 255);
	EXPECT_TRUE(Changed().empty()) << "an image whose top is above the screen is not drawn";

	g->DrawImage(img.data(), 0, 420, 10, 10, 255);
	EXPECT_EQ(Changed().size(), 40u); // first 4 rows
	EXPECT_EQ(Px(3, 423), Rgb(33, 1, 1));

	g->Clear();
	// Five columns are cut off at the left, so screen column 0 shows source column 5.
	g->DrawImage(img.data(), -5, 0, 10, 10, 255);
	EXPECT_EQ(Changed().size(), 50u);
	EXPECT_EQ(Px(0, 0), Rgb(5, 1, 1));
	EXPECT_EQ(Px(0, 1), Rgb(15, 1, 1)); // rows advance by the full width
	EXPECT_EQ(Px(628, 0), 0u) << "no wrap into the previous row";

	g->Clear();
	g->DrawImage(img.data(), 624, 0, 10, 10, 255);
	EXPECT_EQ(Changed().size(), 50u);
	EXPECT_EQ(Px(0, 1), 0u) << "no wrap into the next row";

	g->Clear();
	g->DrawImage(img.data(), 3, 3, 10, 0, 255);
	g->DrawImage(nullptr, 3, 3, 10, 10, 255);
	EXPECT_TRUE(Changed().empty());

	FillScreen(Rgb(255, 255, 255));
	g->DrawImage(img.data(), 0, 0, 10, 10, 0); // blended with alpha 0
	// Alpha 0 still runs through the blend rule: 255 * 255 >> 8 = 254.
	EXPECT_EQ(Px(0, 0), Rgb(254, 254, 254));
}

TEST_F(GraphicsTest, DrawImageOfPixelBufferAndCopyScreen)
{
	PixelBuffer buffer(3, 2);
	// In a buffer 3 wide, index 4 is (1, 1), so drawing at (10, 10) puts it at (11, 11).
	buffer.Buffer[4] = Rgb(9, 8, 7);
	g->DrawImage(buffer, 10, 10, 255);
	EXPECT_EQ(Px(11, 11), Rgb(9, 8, 7));
	g->DrawImage(&buffer, 20, 20, 255);
	EXPECT_EQ(Px(21, 21), Rgb(9, 8, 7));

	// The caller owns the returned buffer and has to delete it.
	std::unique_ptr<PixelBuffer> copy(g->CopyScreen());
	ASSERT_EQ(copy->Width, 629);
	ASSERT_EQ(copy->Height, 424);
	EXPECT_EQ(copy->Buffer[11 * 629 + 11], Rgb(9, 8, 7));
	Px(11, 11) = 0;
	EXPECT_EQ(copy->Buffer[11 * 629 + 11], Rgb(9, 8, 7)) << "a copy, not a view";
}

TEST_F(GraphicsTest, XorDottedRectAndBitmap)
{
	g->XorDottedRect(10, 10, 5, 5);
	// Horizontal edges at x = 10, 12, 14; vertical edges at y = 12, 14 (corners twice).
	Points got = Changed();
	EXPECT_EQ(got, (Points{{10, 10}, {12, 10}, {14, 10}, {10, 14}, {12, 14}, {14, 14}, {10, 12}, {14, 12}}));
	// Black becomes 0xC0C0C0 with the horizontal edge, and that bright grey becomes 0x404040 with
	// the vertical one. (12, 14) belongs to one edge only.
	EXPECT_EQ(Px(10, 14), 0x404040u) << "recoloured twice";
	EXPECT_EQ(Px(12, 14), 0xC0C0C0u);

	g->Clear();
	// Two rows of three, where 1 marks a pixel to recolour: row 0 marks column 610 alone, row 1
	// would mark 610 and 611.
	const uint8_t mask[] = {1, 0, 0, 1, 1, 0};
	g->XorBitmap(mask, 610, 383, 3, 2); // row 1 lies below the simulation area
	EXPECT_EQ(Changed(), (Points{{610, 383}}));
}

TEST(Gradient, TableOfStops)
{
	// The stops are given from high to low on purpose, to show that they are sorted with their
	// colours attached.
	uint32_t colours[] = {0xFFFFFF, 0x000000};
	float positions[] = {1.0f, 0.0f};
	uint8_t* table = Graphics::GenerateGradient(colours, positions, 2, 4);
	ASSERT_NE(table, nullptr);
	// Entry j stands for t = j / 4, so the stop at 1.0 is not reached: 255 * 0.25 = 63.75 is cut
	// to 63, and the last entry is 255 * 0.75, cut to 191.
	const int expected[] = {0, 63, 127, 191};
	for (int j = 0; j < 4; j++)
		for (int ch = 0; ch < 3; ch++)
			EXPECT_EQ(table[j * 3 + ch], expected[j]) << j;
	// The table belongs to the caller and is released with free.
	std::free(table);
	// The caller's arrays come back sorted.
	EXPECT_EQ(positions[0], 0.0f);
	EXPECT_EQ(colours[0], 0x000000u);
}

TEST(Gradient, FlamePaletteStops)
{
	// The renderer's flame palette: a red channel that rises through the stops.
	uint32_t colours[] = {0xAF9F0F, 0xDFBF6F, 0x60300F, 0x000000};
	float positions[] = {1.0f, 0.9f, 0.5f, 0.0f};
	uint8_t* table = Graphics::GenerateGradient(colours, positions, 4, 200);
	ASSERT_NE(table, nullptr);
	EXPECT_EQ(table[0], 0);
	// Entry 100 of 200 is t = 0.5 and entry 180 is t = 0.9. The margin of 1 allows for a float
	// just below the stop, which truncates to the next lower value.
	EXPECT_NEAR(table[100 * 3], 0x60, 1);     // t = 0.5 lies on a stop
	EXPECT_NEAR(table[180 * 3 + 1], 0xBF, 1); // t = 0.9
	EXPECT_GT(table[150 * 3], table[110 * 3]); // red rises from 0.5 to 0.9...
	EXPECT_LT(table[199 * 3], table[181 * 3]); // ...and falls towards 1.0
	std::free(table);
}
