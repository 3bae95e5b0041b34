/*
 * Checks how decoration colours reach particles, from a single pixel up to lines, brush stamps and
 * boxes. The tests place particles in an EditWorld, call a Decorate method on its simulation and
 * read the dcolour fields back. Pixel tests compare packed colours as hex text, with alpha in the
 * top byte, then red, green and blue. Shape tests collect the coloured pixels into a set, so the
 * particles must be in place before the drawing call: decorating an empty pixel leaves nothing to
 * find.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "game/brush/Brush.h"
#include "simulation/edit/EditWorld.h"

namespace
{
// Mode numbers as DecoratePixel takes them; the table below also passes 9 and -1, which match none
// of these.
constexpr int SET = 0, ADD = 1, SUB = 2, MUL = 3, DIV = 4, SMUDGE = 5, CLEAR = 6;

// Eight padded digits, so a failed comparison shows which channel is off.
std::string Hex(uint32_t v)
{
	char text[16];
	std::snprintf(text, sizeof text, "%08X", v);
	return text;
}
}

// The channel is scaled by the alpha and moves in hundredths: 255 x 255 x 0.01 is 2.55, so adding
// to 0 gives 3 and subtracting from 10 gives 7.45, stored as 7. Multiply and divide use a factor
// of 1.01 at full strength, taking 100 to 101 and back. Only set and clear change the stored
// alpha.
TEST(DecoratePixel, EachBlendModeGivesItsColour)
{
	struct Case
	{
		const char* what;
		uint32_t before;
		int r, g, b, a, mode;
		uint32_t after;
	} const cases[] = {
		{"set takes the colour with its alpha", 0x00000000, 255, 0, 0, 128, SET, 0x80FF0000},
		{"set over a colour", 0xFF123456, 1, 2, 3, 4, SET, 0x04010203},
		{"add: 255 x 255 is 2.55 a step", 0xFF000000, 255, 255, 255, 255, ADD, 0xFF030303},
		{"add keeps the alpha and scales by it", 0x40000000, 255, 255, 255, 0, ADD, 0x40000000},
		{"add stops at 255", 0xFFFEFEFE, 255, 255, 255, 255, ADD, 0xFFFFFFFF},
		{"subtract", 0xFF0A0A0A, 255, 255, 255, 255, SUB, 0xFF070707},
		{"subtract stops at 0", 0xFF010101, 255, 255, 255, 255, SUB, 0xFF000000},
		{"subtract only the given channels", 0xFF0A0A0A, 255, 0, 0, 255, SUB, 0xFF070A0A},
		{"multiply by 1.01", 0xFF646464, 255, 255, 255, 255, MUL, 0xFF656565},
		{"divide by 1.01", 0xFF656565, 255, 255, 255, 255, DIV, 0xFF646464},
		{"divide with alpha 0 changes nothing", 0xFF656565, 255, 255, 255, 0, DIV, 0xFF656565},
		{"clear", 0xFF123456, 1, 2, 3, 4, CLEAR, 0x00000000},
		{"an unknown mode re-packs the colour unchanged", 0x80123456, 255, 255, 255, 255, 9, 0x80123456},
		{"a negative mode as well", 0x7FABCDEF, 255, 255, 255, 255, -1, 0x7FABCDEF},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A new world for each case, so no colour carries over from the one before.
		EditWorld w;
		int const i = w.put(PT_DUST, 100, 100);
		w.part(i).dcolour = c.before;
		w.sim->DecoratePixel(100, 100, c.r, c.g, c.b, c.a, c.mode);
		EXPECT_EQ(Hex(w.part(i).dcolour), Hex(c.after));
	}
}

TEST(DecoratePixel, ChannelsFarOutsideTheByteRangeAreClamped)
{
	EditWorld w;
	int const i = w.put(PT_DUST, 100, 100);
	w.sim->DecoratePixel(100, 100, 2000000000, -2000000000, 300, 255, SET);
	EXPECT_EQ(Hex(w.part(i).dcolour), Hex(0xFFFF00FF));
	// The product of two such values does not fit in 32 bits, yet the channels must still stop at
	// 255. Green is 0 from the call before and stays 0 under any factor.
	w.sim->DecoratePixel(100, 100, 2000000000, 2000000000, 2000000000, 2000000000, MUL);
	EXPECT_EQ(Hex(w.part(i).dcolour), Hex(0xFFFF00FF));
}

// Pixels with colour 0 are left out of the average instead of darkening it. With a centre blue of
// 0 and a neighbour's of 254 the mean is 127, or 7F.
TEST(DecoratePixel, SmudgeAveragesTheDecoratedNeighbours)
{
	struct Case
	{
		const char* what;
		uint32_t centre;
		std::vector<std::pair<Pixel, uint32_t>> neighbours; // offsets from the centre
		uint32_t after;
	} const cases[] = {
		{"undecorated all round: unchanged", 0, {{{1, 0}, 0}, {{0, 1}, 0}}, 0},
		{"one decorated neighbour gives its colour", 0, {{{-1, -1}, 0xFF336699}, {{1, 0}, 0}}, 0xFF336699},
		{"the centre counts too", 0xFF000000, {{{1, 1}, 0xFF0000FE}}, 0xFF00007F},
		{"alpha is averaged as well", 0x20000000, {{{0, -1}, 0x60000000}}, 0x40000000},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.what);
		EditWorld w;
		int const i = w.put(PT_DUST, 100, 100);
		w.part(i).dcolour = c.centre;
		for (auto const& [offset, colour] : c.neighbours)
			w.part(w.put(PT_DUST, 100 + offset.first, 100 + offset.second)).dcolour = colour;
		w.sim->DecoratePixel(100, 100, 0, 0, 0, 255, SMUDGE);
		EXPECT_EQ(Hex(w.part(i).dcolour), Hex(c.after));
	}
}

TEST(DecoratePixel, SmudgeInTheCornerUsesTheNeighboursInsideTheWorld)
{
	EditWorld w;
	int const corner = w.put(PT_DUST, 0, 0);
	w.part(w.put(PT_DUST, 1, 0)).dcolour = 0xFF0000FF;
	w.sim->DecoratePixel(0, 0, 0, 0, 0, 255, SMUDGE);
	EXPECT_EQ(Hex(w.part(corner).dcolour), Hex(0xFF0000FF));
	// The last pixel of the world, with no neighbours placed: there is nothing to average, so it
	// stays undecorated.
	int const far = w.put(PT_DUST, 611, 383);
	w.sim->DecoratePixel(611, 383, 0, 0, 0, 255, SMUDGE);
	EXPECT_EQ(w.part(far).dcolour, 0u);
}

TEST(DecoratePixel, OnlyOrdinaryParticlesAreDecorated)
{
	EditWorld w;
	int const photon = w.put(PT_PHOT, 200, 200);
	w.sim->DecoratePixel(200, 200, 255, 0, 0, 255, SET);
	EXPECT_EQ(w.part(photon).dcolour, 0u);
	w.sim->DecoratePixel(300, 300, 255, 0, 0, 255, SET); // empty: nothing to touch
	w.sim->DecoratePixel(-1, 300, 255, 0, 0, 255, SET);
	// Row 384 is the first one below the world.
	w.sim->DecoratePixel(300, 384, 255, 0, 0, 255, SET);
	EXPECT_EQ(w.live(), 1);
}

namespace
{
// Looks in the part map only, so a photon would not show up here. A particle whose colour was
// cleared to 0 counts as undecorated.
std::set<Pixel> Decorated(EditWorld& w)
{
	std::set<Pixel> out;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			if (w.map(x, y) && w.at(x, y).dcolour)
				out.insert({x, y});
	return out;
}
}

TEST(DecorateLine, ClosesDiagonalsEvenPastTheEnd)
{
	EditWorld w;
	// The dust reaches past both ends of the line, so stamps outside the expected pixels would be
	// seen.
	w.fill(PT_DUST, 5, 5, 20, 20);
	Brush dot(ui::Point(0, 0));
	w.sim->DecorateLine(10, 10, 13, 12, 255, 255, 255, 255, SET, &dot);
	// The last step's second stamp falls one row beyond the end, at (13, 13).
	std::set<Pixel> const expected = {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}, {13, 13}};
	EXPECT_EQ(Decorated(w), expected);

	EditWorld wide;
	wide.fill(PT_DUST, 5, 5, 20, 20);
	Brush brush(ui::Point(1, 0));
	wide.sim->DecorateLine(10, 10, 13, 12, 255, 255, 255, 255, SET, &brush);
	// A brush with width gets one stamp a column and no closing stamps: centres (10, 10), (11,
	// 11), (12, 11) and (13, 12). The two in row 11 share two pixels, hence 12 - 2 = 10.
	EXPECT_EQ(Decorated(wide).size(), 4u * 3u - 2u); // overlapping stamps of three pixels
	// Without a brush the call does nothing, even in clear mode.
	wide.sim->DecorateLine(10, 10, 13, 12, 0, 0, 0, 0, CLEAR, nullptr);
	EXPECT_EQ(Decorated(wide).size(), 10u);
}

TEST(DecorateBrush, StampsTheBitmapInsideTheWorld)
{
	EditWorld w;
	w.fill(PT_DUST, 0, 0, 5, 5);
	Brush brush(ui::Point(2, 1));
	// The stamp covers x -1..3 and y -1..1; clipping leaves 4 x 2 pixels.
	w.sim->DecorateBrush(1, 0, 0, 255, 0, 255, SET, &brush);
	std::set<Pixel> expected;
	for (int x = 0; x <= 3; x++)
		for (int y = 0; y <= 1; y++)
			expected.insert({x, y});
	EXPECT_EQ(Decorated(w), expected);
	EXPECT_EQ(Hex(w.at(3, 1).dcolour), Hex(0xFF00FF00));
	w.sim->DecorateBrush(1, 0, 0, 0, 0, 0, CLEAR, nullptr);
	EXPECT_EQ(Decorated(w), expected);
}

TEST(DecorateBox, CornersInAnyOrderAndClampedToTheWorld)
{
	EditWorld w;
	w.fill(PT_DUST, 0, 0, 9, 9);
	w.sim->DecorateBox(4, 3, 2, 1, 10, 20, 30, 255, SET);
	std::set<Pixel> expected;
	for (int x = 2; x <= 4; x++)
		for (int y = 1; y <= 3; y++)
			expected.insert({x, y});
	EXPECT_EQ(Decorated(w), expected);
	w.sim->DecorateBox(-100, -100, 1, 1, 10, 20, 30, 255, SET);
	// The second box is cut to x 0..1 and y 0..1, which does not overlap the first, so the counts
	// add up.
	EXPECT_EQ(Decorated(w).size(), 9u + 4u);
	w.sim->DecorateBox(0, 0, 100000, 100000, 0, 0, 0, 0, CLEAR);
	EXPECT_TRUE(Decorated(w).empty());
}
