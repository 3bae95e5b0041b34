/*
 * Renders particles one pixel mode at a time and compares the resulting pixels or fire cells with
 * expected shapes and channel values. A test builds a RenderWorld, fills in the shared answer that
 * the test graphics function reports, puts particles, calls render and reads the screen back. The
 * answer is assigned only once the world exists, and modes that draw random numbers are seeded
 * just before render when the outcome depends on the draw. Expected values follow the integer
 * rules of the pixel operations, (c * alpha + old * (255 - alpha)) >> 8 for a blend and (c * alpha
 * + old * 255) >> 8 for an add, so rounding is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "RendererWorld.h"
#include "common/Random.h"

namespace
{
constexpr int T = RenderWorld::TEST_ELEMENT;
using Offsets = std::set<std::pair<int, int>>;
using Shape = std::function<bool(int, int)>;

// The offsets of a shape around (x, y) that lie on the screen.
Offsets ShapeAt(const Shape& shape, int x, int y)
{
	Offsets out;
	// The window of 12 must stay wider than the largest shape, now the glow's reach of 5. Clipping
	// is against the 629 by 424 screen, not the 612 by 384 simulation area, so a footprint at
	// (611, 383) spills into the border uncut. A blur at (0, 0) keeps 4 + 3 + 2 + 1 = 10 of its 25
	// offsets.
	for (int dy = -12; dy <= 12; dy++)
		for (int dx = -12; dx <= 12; dx++)
			if (shape(dx, dy) && x + dx >= 0 && y + dy >= 0 && x + dx < 629 && y + dy < 424)
				out.insert({dx, dy});
	return out;
}

int Abs(int v)
{
	return v < 0 ? -v : v;
}

// A seed whose first draw gives rand() % 20 == wanted.
uint64_t SeedDrawing(int wanted)
{
	for (uint64_t seed = 1;; seed++)
	{
		// Testing a seed uses up its first draw, so callers must seed again with the returned
		// value; the next draw is then the wanted one.
		fenmoss::SeedRandom(seed);
		if (Rand() % 20 == wanted)
			return seed;
	}
}

// Length of the arm from (x, y) to the right: changed pixels in a row.
int ArmLength(const RenderWorld& w, int x, int y)
{
	// The starting pixel is not counted, and the run ends at the first black pixel or at the last
	// column, so from x = 100 the result is at most 528.
	int n = 0;
	while (x + n + 1 < 629 && w.px(x + n + 1, y) != 0)
		n++;
	return n;
}
}

TEST(RendererPixelModes, FootprintsAroundAParticleAndAtTheEdges)
{
	struct Row
	{
		const char* name;
		int pixelMode;
		std::vector<uint32_t> modes;
		Shape shape;
	};
	// RENDER_BLOB is left out because it turns flat particles into blobs too. The other modes are
	// all on, so no row falls back to a simpler pixel mode.
	std::vector<uint32_t> const fancy = {RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_EFFE, RENDER_BASC};
	Row const rows[] = {
		{"flat", PMODE_FLAT, fancy, [](int x, int y) { return x == 0 && y == 0; }},
		{"blend", PMODE_BLEND, fancy, [](int x, int y) { return x == 0 && y == 0; }},
		{"add", PMODE_ADD, fancy, [](int x, int y) { return x == 0 && y == 0; }},
		{"blob", PMODE_BLOB, {RENDER_BLOB}, [](int x, int y) { return Abs(x) <= 1 && Abs(y) <= 1; }},
		{"blur", PMODE_BLUR, fancy, [](int x, int y) { return Abs(x) + Abs(y) <= 3; }},
		{"glow", PMODE_GLOW, fancy,
			[](int x, int y) {
				if (x == 0 || y == 0)
					return Abs(x) <= 5 && Abs(y) <= 5;
				// Off the axes the corners are cut: (5, 2) belongs to the glow, (4, 4) with a sum
				// of 8 does not.
				return Abs(x) <= 5 && Abs(y) <= 5 && Abs(x) + Abs(y) <= 7;
			}},
	};
	// Besides one open place these are corners and edges. At (611, 383), the last simulated pixel,
	// the shapes must run on into the border; near 0 they are cut off.
	std::pair<int, int> const places[] = {{100, 100}, {0, 0}, {0, 10}, {10, 0}, {611, 383}, {611, 0}, {1, 1}};
	for (const Row& row : rows)
		for (auto [x, y] : places)
		{
			SCOPED_TRACE(testing::Message() << row.name << " at " << x << ", " << y);
			RenderWorld w;
			w.ren->SetRenderModes(row.modes);
			answer.pixelMode = row.pixelMode;
			// White keeps the faintest part visible on black: an add at alpha 5 still gives (255 *
			// 5) >> 8 = 4.
			answer.colR = answer.colG = answer.colB = 255;
			w.put(T, float(x), float(y));
			w.render();
			EXPECT_EQ(w.changedAround(x, y), ShapeAt(row.shape, x, y));
		}
}

TEST(RendererPixelModes, FootprintChannelValues)
{
	struct Row
	{
		int pixelMode;
		std::vector<uint32_t> modes;
		int dx, dy;
		int value; // each channel of a white particle on black
	};
	// Where two steps hit one pixel, the second works on the truncated result of the first. Blur
	// at (0, -1): 30 gives 29, then (255 * 20 + 29 * 235) >> 8 = 46. Glow at (1, 0): 96 gives 95,
	// then (255 * 5 + 95 * 255) >> 8 = 99.
	Row const rows[] = {
		{PMODE_BLOB, {RENDER_BLOB}, 0, 0, 255},
		{PMODE_BLOB, {RENDER_BLOB}, 1, 0, 222},  // blend 223
		{PMODE_BLOB, {RENDER_BLOB}, -1, 1, 111}, // blend 112
		{PMODE_BLUR, {RENDER_BLUR}, 0, 0, 29},   // 30
		{PMODE_BLUR, {RENDER_BLUR}, 0, -1, 46},  // 30 then 20
		{PMODE_BLUR, {RENDER_BLUR}, 1, 1, 28},   // 20 then 10
		{PMODE_BLUR, {RENDER_BLUR}, -3, 0, 19},  // 20
		{PMODE_GLOW, {RENDER_GLOW}, 0, 0, 191},  // add 192
		{PMODE_GLOW, {RENDER_GLOW}, 1, 0, 99},   // add 96, then 5
		{PMODE_GLOW, {RENDER_GLOW}, 0, 5, 4},    // add 5
		{PMODE_GLOW, {RENDER_GLOW}, -5, 2, 4},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << std::hex << row.pixelMode << std::dec << " " << row.dx << ", " << row.dy);
		RenderWorld w;
		w.ren->SetRenderModes(row.modes);
		answer.pixelMode = row.pixelMode;
		answer.colR = answer.colG = answer.colB = 255;
		w.put(T, 100, 100);
		w.render();
		EXPECT_EQ(w.px(100 + row.dx, 100 + row.dy), Rgb(row.value, row.value, row.value));
	}

	// Blend and add take the colour's alpha.
	RenderWorld w;
	// The grey background tells the two modes apart: a blend at 128 would give (255 * 128 + 10 *
	// 127) >> 8 = 132, while on black both give 127.
	w.fill(Rgb(10, 10, 10));
	answer.pixelMode = PMODE_ADD;
	answer.colA = 128;
	answer.colR = answer.colG = answer.colB = 255;
	w.put(T, 50, 50);
	w.render();
	EXPECT_EQ(w.px(50, 50), Rgb(137, 137, 137)); // (255 * 128 + 10 * 255) >> 8
}

TEST(RendererPixelModes, SparkFlickersAlongACross)
{
	for (int life : {0, 3, 10})
	{
		SCOPED_TRACE(life);
		RenderWorld w;
		w.ren->SetRenderModes({RENDER_EFFE});
		answer.pixelMode = PMODE_SPARK;
		answer.colR = answer.colG = answer.colB = 255;
		w.put(T, 100, 100).life = life;
		fenmoss::SeedRandom(7);
		w.render();
		Offsets changed = w.changedAround(100, 100);
		for (auto [dx, dy] : changed)
			EXPECT_TRUE(dx == 0 || dy == 0);
		// Only the longest life promises a visible arm; for the shorter ones just the cross shape
		// is checked, since their length hangs on the draws.
		if (life == 10)
		{
			EXPECT_GE(ArmLength(w, 100, 100), 5);
		}
	}

	// Life 0 and a draw of 0: nothing at all.
	RenderWorld w;
	w.ren->SetRenderModes({RENDER_EFFE});
	answer.pixelMode = PMODE_SPARK;
	w.put(T, 100, 100);
	// The inner call leaves the generator one draw further on, so the outer one rewinds it to make
	// render see the 0 first.
	fenmoss::SeedRandom(SeedDrawing(0));
	w.render();
	EXPECT_TRUE(w.changedAround(0, 0).empty());

	// A huge life: bright arms to the screen's edges, no overflow.
	RenderWorld big;
	big.ren->SetRenderModes({RENDER_EFFE});
	answer.pixelMode = PMODE_SPARK;
	big.put(T, 600, 380).life = std::numeric_limits<int>::max();
	big.render();
	// Column 628 is the last on the screen, 28 pixels from the particle; row 410 lies below the
	// simulation area, whose last row is 383.
	EXPECT_EQ(big.px(628, 380), Rgb(255, 255, 255));
	EXPECT_EQ(big.px(600, 410), Rgb(255, 255, 255));
}

TEST(RendererPixelModes, FlaresGrowWithSpeed)
{
	// At rest with a draw of 0 every alpha is 0: nothing shows on black.
	{
		RenderWorld w;
		w.ren->SetRenderModes({RENDER_EFFE});
		answer.pixelMode = PMODE_FLARE;
		answer.colR = answer.colG = answer.colB = 255;
		w.put(T, 100, 100);
		fenmoss::SeedRandom(SeedDrawing(0));
		w.render();
		EXPECT_TRUE(w.changedAround(0, 0).empty());
	}
	struct Row
	{
		int pixelMode;
		int minArm, maxArm;
	};
	// g = 17 + draw; short arms shrink by 5/6 a pixel, long ones by 100/101. An arm
	// shows while its alpha is 2 or more.
	Row const rows[] = {{PMODE_FLARE, 8, 30}, {PMODE_LFLARE, 150, 400}};
	// Starting from 20, 20 * (5/6)^n stays at 2 or more for about 12 pixels and 20 * (100/101)^n
	// for about 231. The bounds leave room for rounding, and from x = 100 the long arm ends well
	// before the screen's edge.
	for (const Row& row : rows)
	{
		RenderWorld w;
		w.ren->SetRenderModes({RENDER_EFFE});
		answer.pixelMode = row.pixelMode;
		answer.colR = answer.colG = answer.colB = 255;
		Particle& p = w.put(T, 100, 100);
		// The two components have opposite signs and would cancel in a plain sum, so the 17 also
		// shows that they count by size.
		p.vx = -0.5f, p.vy = 0.5f;
		fenmoss::SeedRandom(SeedDrawing(3));
		w.render();
		// g = 20: the centre blended at 80, the sides at 40 and then added at 20 by the
		// arms, the corners blended at 20.
		EXPECT_EQ(w.px(100, 100), Rgb(79, 79, 79));
		// The side is (255 * 40) >> 8 = 39 after the blend, then (255 * 20 + 39 * 255) >> 8 = 58
		// after the arm's add.
		EXPECT_EQ(w.px(101, 100), Rgb(58, 58, 58));
		EXPECT_EQ(w.px(99, 99), Rgb(19, 19, 19));
		int arm = ArmLength(w, 100, 100);
		EXPECT_GE(arm, row.minArm);
		EXPECT_LE(arm, row.maxArm);
		for (auto [dx, dy] : w.changedAround(100, 100))
			EXPECT_TRUE(dx == 0 || dy == 0 || (Abs(dx) == 1 && Abs(dy) == 1));
	}

	// A NaN speed has no flare.
	RenderWorld w;
	w.ren->SetRenderModes({RENDER_EFFE});
	answer.pixelMode = PMODE_FLARE;
	w.put(T, 100, 100).vx = std::numeric_limits<float>::quiet_NaN();
	w.render();
	EXPECT_TRUE(w.changedAround(0, 0).empty());
}

TEST(RendererPixelModes, Stickmen)
{
	struct Row
	{
		int type;
		int carried;
		uint32_t head, legs;
		bool diamond;
	};
	// A carried element colours the head. With element 0, or an id beyond the element table such
	// as 300, the head falls back to (128, 128, 255). The legs depend only on the type of
	// stickman, not on what it carries.
	Row const rows[] = {
		{PT_STKM, PT_DUST, 0xFFE0A0, 0xFFFFFF, false},
		{PT_STKM2, PT_DUST, 0xFFE0A0, Rgb(100, 100, 255), false},
		{PT_STKM2, 0, Rgb(128, 128, 255), Rgb(100, 100, 255), false},
		{PT_FIGH, 300, Rgb(128, 128, 255), 0xFFFFFF, true},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.type);
		RenderWorld w;
		w.element(PT_DUST, 0xFFE0A0, TYPE_PART, nullptr);
		// The function has to be TestGraphics for the stickman mode to reach the renderer; the
		// element's own colour is in none of the expected values.
		w.element(row.type, 0x123456, TYPE_PART, &TestGraphics);
		answer.pixelMode = PSPEC_STICKMAN;
		Particle& p = w.put(row.type, 100, 100);
		// For a fighter this selects slot 5: the 0x100 bit must not take part in the index.
		p.tmp = 0x105;
		StickmanState& s = row.type == PT_STKM ? w.sim->player1 : row.type == PT_STKM2 ? w.sim->player2 : w.sim->fighters[5];
		s.element = row.carried;
		// Each group of four starts with the x and y of one leg point: knee (98, 106) and foot
		// (97, 110), then knee (102, 106) and foot (103, 110.9). Coordinates are truncated, so the
		// second foot lands on row 110 and (103, 111) stays black.
		float const legs[16] = {98, 106, 0, 0, 97, 110, 0, 0, 102, 106, 0, 0, 103, 110.9f, 0, 0};
		std::copy(legs, legs + 16, s.legs);
		w.render();
		EXPECT_EQ(w.px(100, 100), 0u); // no pixel of its own
		if (row.diamond)
		{
			for (auto [x, y] : {std::pair{100, 102}, {102, 100}, {100, 98}, {98, 100}, {101, 101}})
				EXPECT_EQ(w.px(x, y), row.head);
			// This corner belongs to the square head only, as (101, 101) belongs to the diamond
			// only, so each branch also rules out the other shape.
			EXPECT_EQ(w.px(98, 98), 0u);
		}
		else
		{
			for (auto [x, y] : {std::pair{98, 98}, {102, 98}, {98, 102}, {102, 102}, {100, 98}, {98, 100}})
				EXPECT_EQ(w.px(x, y), row.head);
			EXPECT_EQ(w.px(101, 101), 0u);
		}
		for (auto [x, y] : {std::pair{100, 103}, {98, 106}, {97, 110}, {102, 106}, {103, 110}})
			EXPECT_EQ(w.px(x, y), row.legs);
		EXPECT_EQ(w.px(103, 111), 0u);
	}
}

TEST(RendererPixelModes, StickmanInTheHeatDisplay)
{
	RenderWorld w;
	w.element(PT_STKM, 0x123456, TYPE_PART, &TestGraphics);
	w.ren->SetColourMode(COLOUR_HEAT);
	answer.pixelMode = PSPEC_STICKMAN;
	w.put(PT_STKM, 100, 100).temp = 5000;
	w.sim->player1.element = PT_DUST;
	w.sim->player1.legs[0] = 100, w.sim->player1.legs[1] = 106;
	w.render();
	// Entries are 9 degrees wide, so 5000 falls in entry 555. That colour must replace both the
	// carried element's colour on the head and the white of the legs.
	int const e = HeatColourEntry(5000);
	uint32_t const heat = Rgb(heatColourTable[e][0], heatColourTable[e][1], heatColourTable[e][2]);
	EXPECT_EQ(w.px(98, 98), heat);
	EXPECT_EQ(w.px(100, 105), heat);
}

TEST(RendererPixelModes, StickmanHealthNearTheCursor)
{
	auto litAbove = [](int cursorX, int cursorY, int life) {
		RenderWorld w;
		w.element(PT_STKM, 0x123456, TYPE_PART, &TestGraphics);
		answer.pixelMode = PSPEC_STICKMAN;
		w.put(PT_STKM, 100, 100).life = life;
		// All four leg points are set because a stray one could pull a white line up into the rows
		// counted below.
		w.sim->player1.legs[0] = w.sim->player1.legs[4] = 100; // legs straight down
		w.sim->player1.legs[8] = w.sim->player1.legs[12] = 100;
		w.sim->player1.legs[1] = w.sim->player1.legs[5] = w.sim->player1.legs[9] = w.sim->player1.legs[13] = 110;
		w.ren->cursorX = cursorX, w.ren->cursorY = cursorY;
		w.render();
		int lit = 0;
		// The head's top row is 98, so white pixels in rows 0 to 96 can only come from the health
		// text.
		for (int y = 0; y < 97; y++)
			for (int x = 0; x < 629; x++)
				lit += w.px(x, y) == Rgb(255, 255, 255);
		return lit;
	};
	// The text shows while the cursor is at most 2 pixels away on both axes; 3 pixels off on
	// either one hides it. A life of 5 has a single digit, hence the lower threshold.
	EXPECT_GT(litAbove(102, 98, 100), 10);
	EXPECT_GT(litAbove(98, 102, 5), 3);
	EXPECT_EQ(litAbove(103, 100, 100), 0);
	EXPECT_EQ(litAbove(100, 97, 100), 0);
}

TEST(RendererPixelModes, StickmanBitOnAnotherElementDrawsNothing)
{
	RenderWorld w;
	// The stickman bit overrides the flat and glow bits set beside it, even for an element that
	// has no stickman to draw.
	answer.pixelMode = PSPEC_STICKMAN | PMODE_FLAT | PMODE_GLOW;
	answer.fireA = 255;
	w.put(T, 100, 100);
	w.render();
	EXPECT_TRUE(w.changedAround(0, 0).empty());
	EXPECT_EQ(w.ren->fireRed[25][25], 0);
}

TEST(RendererPixelModes, StickmanLegsAnywhere)
{
	RenderWorld w;
	w.element(PT_STKM, 0x123456, TYPE_PART, &TestGraphics);
	answer.pixelMode = PSPEC_STICKMAN;
	w.put(PT_STKM, 5, 5);
	float const inf = std::numeric_limits<float>::infinity();
	// Converting NaN, infinity or 1e30 straight to int is undefined in C++, so leg points need
	// bounding before they become pixels. Only the head is checked; the rest of the test is that
	// render returns.
	float const legs[16] = {1e30f, -1e30f, 0, 0, std::numeric_limits<float>::quiet_NaN(), 3, 0, 0, -inf, inf, 0, 0, -5000, 90000, 0, 0};
	std::copy(legs, legs + 16, w.sim->player1.legs);
	w.render();
	EXPECT_EQ(w.px(3, 3), Rgb(128, 128, 255)); // the head is still there
}

TEST(RendererPixelModes, SoapLinks)
{
	RenderWorld w;
	w.element(PT_SOAP, 0x123456, TYPE_LIQUID, &TestGraphics);
	w.ren->SetRenderModes({RENDER_EFFE, RENDER_BASC});
	answer.pixelMode = EFFECT_LINES | PMODE_FLAT;
	Particle& a = w.put(PT_SOAP, 10, 10);
	Particle& b = w.put(PT_SOAP, 20, 10);
	Particle& c = w.put(PT_SOAP, 10, 30);
	Particle& d = w.put(PT_SOAP, 10, 40);
	Particle& e = w.put(PT_SOAP, 10, 50);
	// A link is drawn when the three low bits of ctype are all set and tmp is a valid particle
	// index. NPART is one past the last index, and the extra bit in 15 does no harm.
	a.ctype = 7, a.tmp = w.index(b);
	b.ctype = 6, b.tmp = w.index(a); // no link out: bit 1 missing
	c.ctype = 7, c.tmp = -1;         // not a particle
	d.ctype = 7, d.tmp = NPART;
	e.ctype = 15, e.tmp = w.index(c);
	w.render();
	for (int x = 10; x <= 20; x++)
		EXPECT_EQ(w.px(x, 10), Rgb(200, 100, 50)) << x;
	// Columns 10 to 20 make 11 pixels and rows 30 to 50 make 21. All five particles lie on these
	// two lines, so their own flat pixels add nothing.
	EXPECT_EQ(w.changedAround(0, 0).size(), 11u + 21u); // a-b, and e's line up to c, over d
	EXPECT_EQ(w.px(10, 40), Rgb(200, 100, 50));
}

TEST(RendererPixelModes, PortalDots)
{
	auto dots = [](int pixelMode, int hider, int x) {
		RenderWorld w;
		w.ren->SetRenderModes({RENDER_EFFE});
		answer.pixelMode = pixelMode;
		answer.colR = answer.colG = answer.colB = 255;
		Particle& p = w.put(T, float(x), 100);
		// Distances 32, 48, 64, 80 (2 to 5 pixels), angles 0, 90, 180 and 270 degrees.
		p.life = 32 | 48 << 8 | 64 << 16 | 80 << 24;
		// 192 << 24 does not fit a signed int, so the bytes are joined as unsigned and then
		// converted. The lowest byte stays 0, the angle of the first dot.
		p.ctype = int32_t(uint32_t(64) << 8 | uint32_t(128) << 16 | uint32_t(192) << 24);
		if (hider)
			w.sim->partMap[100][x + 2] = PMAP(7, hider);
		w.render();
		return std::pair{w.changedAround(x, 100), w.px(x + 2, 100)};
	};
	// The last three dots land at 2, 3 and 4 rather than 3, 4 and 5, because a coordinate just
	// short of the whole distance is cut toward zero.
	Offsets const all = {{2, 0}, {0, 2}, {-3, 0}, {0, -4}};
	EXPECT_EQ(dots(EFFECT_GRAVIN, 0, 100).first, all);
	EXPECT_EQ(dots(EFFECT_GRAVIN, 0, 100).second, Rgb(222, 222, 222)); // alpha 255 - 32
	EXPECT_EQ(dots(EFFECT_GRAVOUT, 0, 100).first, all);
	Offsets hidden = all;
	hidden.erase({2, 0});
	// Each effect hides its dots only over its own kind of portal: GRAVIN over PRTI, GRAVOUT over
	// PRTO.
	EXPECT_EQ(dots(EFFECT_GRAVIN, PT_PRTI, 100).first, hidden);
	EXPECT_EQ(dots(EFFECT_GRAVIN, PT_PRTO, 100).first, all);
	EXPECT_EQ(dots(EFFECT_GRAVOUT, PT_PRTO, 100).first, hidden);
	// Dots are drawn on columns and rows 1 and up only.
	Offsets edge = all;
	// From x = 3 the third dot would fall on column 0 and is dropped; from x = 4 it falls on
	// column 1 and stays.
	edge.erase({-3, 0});
	EXPECT_EQ(dots(EFFECT_GRAVIN, 0, 3).first, edge);
	EXPECT_EQ(dots(EFFECT_GRAVIN, 0, 4).first, all);
}

TEST(RendererPixelModes, LinkLinesFromTheCursor)
{
	auto render = [](bool show, int cursorX) {
		RenderWorld w;
		w.ren->SetRenderModes({RENDER_EFFE, RENDER_BASC});
		w.element(PT_PRTI, 0x0000FF, TYPE_SOLID, &TestGraphics);
		w.element(PT_PRTO, 0xFF0000, TYPE_SOLID, nullptr);
		// With no flat bit the PRTI particles have no pixel of their own, so the one at (20, 20)
		// does not add to the changed count.
		answer.pixelMode = EFFECT_DBGLINES;
		w.put(PT_PRTI, 50, 50).tmp = 3;
		w.put(PT_PRTO, 80, 50).tmp = 3;
		w.put(PT_PRTO, 80, 70).tmp = 4;
		w.put(PT_PRTI, 20, 20).tmp = 3; // same kind: not a partner
		w.ren->showLinkLines = show;
		w.ren->cursorX = cursorX, w.ren->cursorY = 50;
		w.render();
		int xored = 0;
		// The end columns 50 and 80 are left out, since the partner's red pixel at 80 would not
		// read as plain 0xC0C0C0.
		for (int x = 51; x < 80; x++)
			xored += w.px(x, 50) == 0xC0C0C0u;
		return std::pair{xored, w.changedAround(0, 0).size()};
	};
	// The line covers columns 50 to 80, 31 pixels, and only the PRTO with the same tmp is linked.
	// One column off the particle is already enough to lose it.
	EXPECT_EQ(render(true, 50), std::pair(29, size_t(31 + 1))); // the line and the other PRTO
	EXPECT_EQ(render(false, 50).first, 0);
	EXPECT_EQ(render(true, 51).first, 0);
}

TEST(RendererPixelModes, FireFeed)
{
	struct Row
	{
		int fireModes;
		int fireA;
		int start;
		int expected;
	};
	// Fire colour 200 in every channel.
	Row const rows[] = {
		{FIRE_BLEND | FIRE_ADD, 255, 0, 110}, // blend at 127: 99, then add at 15: + 11
		{FIRE_ADD, 255, 0, 24},               // add at 31
		{FIRE_ADD, 255, 250, 255},
		{FIRE_BLEND, 255, 100, 149},
		{FIRE_BLEND | FIRE_ADD, 1, 100, 99}, // blend at 0 ends the feed
		{FIRE_BLEND | FIRE_ADD, 0, 100, 100},
		{0, 255, 100, 100},
	};
	// The blend uses half of fireA and the add an eighth. With fireA 1 both are 0: the blend still
	// takes 100 to (100 * 255) >> 8 = 99, and a following add would make it 98, so 99 shows that
	// the feed stopped.
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << std::hex << row.fireModes << std::dec << " alpha " << row.fireA);
		RenderWorld w;
		answer.pixelMode = PMODE_FLAT | row.fireModes;
		answer.fireA = row.fireA;
		answer.fireR = answer.fireG = answer.fireB = 200;
		w.put(T, 21, 18);
		// Fire cells are 4 by 4 pixels and indexed row first: the particle at (21, 18) feeds [18 /
		// 4][21 / 4] = [4][5].
		w.ren->fireRed[4][5] = w.ren->fireGreen[4][5] = w.ren->fireBlue[4][5] = uint8_t(row.start);
		w.render();
		EXPECT_EQ(w.ren->fireRed[4][5], row.expected);
		EXPECT_EQ(w.ren->fireBlue[4][5], row.expected);
	}

	// Without a fire render the fire bits are dropped and nothing is fed.
	RenderWorld w;
	w.ren->SetRenderModes({RENDER_BASC});
	answer.pixelMode = PMODE_FLAT | FIRE_ADD;
	answer.fireA = 255;
	answer.fireR = 200;
	w.put(T, 611, 383);
	w.render();
	EXPECT_EQ(w.ren->fireRed[95][152], 0);
	// The same particle and answer are rendered again, so the change of render mode alone must
	// start the feed.
	w.ren->SetRenderModes({RENDER_FIRE});
	w.render();
	EXPECT_EQ(w.ren->fireRed[95][152], (200 * 31) >> 8);
}

// The glow and the blur take a faster road away from the left and top edges; over any
// background they must give exactly what the plain per-pixel rules give.
TEST(RendererPixelModes, GlowAndBlurMatchThePlainRulesOverAnyBackground)
{
	std::mt19937 random(11);
	for (int round = 0; round < 40; round++)
	{
		// Even rounds glow and odd ones blur, so every fourth round puts a glow within 7 columns
		// of the left edge and another a blur within 7 rows of the top.
		int const x = round % 4 == 0 ? int(random() % 7) : int(random() % 612);
		int const y = round % 4 == 1 ? int(random() % 7) : int(random() % 384);
		int const r = int(random() % 256), g = int(random() % 256), b = int(random() % 256), a = int(random() % 256);
		bool const glow = round % 2 == 0;
		SCOPED_TRACE(testing::Message() << (glow ? "glow" : "blur") << " at " << x << ", " << y << " alpha " << a);

		RenderWorld w;
		for (int k = 0; k < Graphics::WIDTH * Graphics::HEIGHT; k++)
			w.g->vid[k] = uint32_t(random()) & 0xFFFFFF;
		Graphics plain;
		// The copy has to be taken before render, so that both pictures start from the same noise.
		std::copy(w.g->vid, w.g->vid + Graphics::WIDTH * Graphics::HEIGHT, plain.vid);

		w.ren->SetRenderModes({RENDER_GLOW, RENDER_BLUR});
		answer = {glow ? PMODE_GLOW : PMODE_BLUR, a, r, g, b, 0, 0, 0, 0, 1};
		w.put(T, float(x), float(y));
		w.render();

		if (glow)
		{
			plain.AddPixel(x, y, r, g, b, 192 * a / 255);
			for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
				plain.AddPixel(x + dx, y + dy, r, g, b, 96 * a / 255);
			// The divisions truncate: with a = 200 the centre adds at 150, its neighbours at 75
			// and the rest at 3.
			int const a5 = a / 51;
			for (int i = 1; i <= 5; i++)
			{
				for (auto [dx, dy] : {std::pair{0, -i}, {0, i}, {-i, 0}, {i, 0}})
					plain.AddPixel(x + dx, y + dy, r, g, b, a5);
				for (int j = 1; j <= 5 && i + j <= 7; j++)
					for (auto [dx, dy] : {std::pair{i, -j}, {-i, j}, {i, j}, {-i, -j}})
						plain.AddPixel(x + dx, y + dy, r, g, b, a5);
			}
		}
		else
			for (int i = -3; i <= 3; i++)
				for (int j = -3; j <= 3; j++)
				{
					// Distance 0 blends at 30, distance 1 at 30 then 20, distance 2 at 20 then 10,
					// and distance 3 at 20. Keep this order, as each blend works on the truncated
					// result of the one before. The colour's alpha plays no part here.
					int const d = Abs(i) + Abs(j);
					if (d < 2)
						plain.BlendPixel(x + i, y + j, r, g, b, 30);
					if (d >= 1 && d <= 3)
						plain.BlendPixel(x + i, y + j, r, g, b, 20);
					if (d == 2)
						plain.BlendPixel(x + i, y + j, r, g, b, 10);
				}
		// Comparing the whole screen also catches pixels drawn outside the footprint, and counting
		// them gives one failure a round instead of one a pixel.
		int differing = 0;
		for (int k = 0; k < Graphics::WIDTH * Graphics::HEIGHT; k++)
			differing += w.g->vid[k] != plain.vid[k];
		EXPECT_EQ(differing, 0);
	}
}
