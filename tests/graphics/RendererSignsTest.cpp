#include <gtest/gtest.h>

#include <string>

#include "RendererWorld.h"

namespace
{
// What the renderer should show inside a sign's box: the text drawn in the same spot on a
// black screen.
struct Expected
{
	std::string text;
	int r, g, b;
};

// The box of a sign drawn on a second screen by hand, to compare with the renderer's.
void DrawByHand(RenderWorld& w, const Sign& s, const Expected& e)
{
	int x0, y0, bw, bh;
	s.TextBounds(x0, y0, bw, bh);
	w.ren->ClearRect(x0, y0, bw, bh);
	w.ren->DrawRect(x0, y0, bw, bh, 192, 192, 192, 255);
	if (!e.text.empty())
		w.ren->DrawText(x0 + 3, y0 + 3, e.text, e.r, e.g, e.b, 255);
	int const dx = 1 - s.justification, dy = s.y < 19 ? 1 : -1;
	for (int k = 0; k < 4; k++)
	{
		int const x = s.x + k * dx, y = s.y + k * dy;
		if (x >= 0 && x < 629 && y >= 0 && y < 424)
			w.g->vid[y * 629 + x] = 0xC0C0C0;
	}
}

void ExpectSameScreen(const RenderWorld& a, const RenderWorld& b)
{
	for (int y = 0; y < 424; y++)
		for (int x = 0; x < 629; x++)
			ASSERT_EQ(a.px(x, y), b.px(x, y)) << x << "," << y;
}
}

TEST(RendererSigns, TextsTemplatesAndLinks)
{
	struct Row
	{
		std::string text;
		int x, y;
		bool particle; // a particle of 295.15 K under the anchor
		Expected shown;
	};
	Row const rows[] = {
		{"hello", 100, 100, false, {"hello", 255, 255, 255}},
		{"{p}", 100, 100, false, {"Pressure: 1.50", 255, 255, 255}},
		{"{t}", 100, 100, false, {"Temp: 0.00", 255, 255, 255}},
		{"{t}", 100, 100, true, {"Temp: 22.00", 255, 255, 255}},
		{"{c:123|My save}", 100, 100, false, {"My save", 0, 191, 255}},
		{"{t:55|}", 100, 100, false, {"", 0, 191, 255}},
		{"{c:123}", 100, 100, false, {"{c:123}", 255, 255, 255}},
		{"{p}", 700, 100, false, {"Pressure: 0.00", 255, 255, 255}},
		{"{t}", -5, 500, false, {"Temp: 0.00", 255, 255, 255}},
		{std::string("{c:1|") + std::string(300, 'a') + "}", 10, 100, false, {std::string(255, 'a'), 0, 191, 255}},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.text);
		RenderWorld w, hand;
		w.sim->airPressure[25 * XCELLS + 25] = 1.5f;
		if (row.particle)
		{
			Particle& p = w.put(RenderWorld::TEST_ELEMENT, float(row.x), float(row.y));
			p.temp = 295.15f;
			w.sim->partMap[row.y][row.x] = PMAP(w.index(p), RenderWorld::TEST_ELEMENT);
		}
		Sign const sign(row.text, row.x, row.y, Sign::Left);
		w.sim->signs.push_back(sign);
		w.ren->DrawSigns();
		DrawByHand(hand, sign, row.shown);
		ExpectSameScreen(w, hand);
	}

	// Empty texts are skipped entirely.
	RenderWorld w;
	w.sim->signs.push_back(Sign("", 100, 100, Sign::Left));
	w.ren->DrawSigns();
	EXPECT_TRUE(w.changedAround(0, 0).empty());
}

TEST(RendererSigns, PointerFollowsJustificationAndEdge)
{
	struct Row
	{
		int justification, x, y;
		Points pointer;
	};
	Row const rows[] = {
		{Sign::Right, 200, 10, {{200, 10}, {199, 11}, {198, 12}, {197, 13}}},
		{Sign::Centre, 200, 100, {{200, 100}, {200, 99}, {200, 98}, {200, 97}}},
		{Sign::Left, 200, 100, {{200, 100}, {201, 99}, {202, 98}, {203, 97}}},
		{Sign::Left, 627, 1, {{627, 1}, {628, 2}}},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << row.justification << " " << row.x << "," << row.y);
		RenderWorld w;
		w.sim->signs.push_back(Sign("x", row.x, row.y, row.justification));
		w.ren->DrawSigns();
		for (auto [x, y] : row.pointer)
			EXPECT_EQ(w.px(x, y), 0xC0C0C0u) << x << "," << y;
	}
}

TEST(RendererSigns, ZoomMagnifiesTheFinishedScreen)
{
	RenderWorld w;
	w.ren->zoomEnabled = true;
	w.ren->zoomScope = {100, 100};
	w.ren->zoomWindow = {300, 50};
	w.g->vid[100 * 629 + 100] = 0xFF0000;
	w.g->vid[131 * 629 + 131] = 0x00FF00;
	w.g->vid[50 * 629 + 300 + 7] = 0x123456; // under the grid line: cleared
	w.ren->RenderZoom();
	// 7 x 7 blocks with a black grid line.
	for (int k = 0; k < 7; k++)
	{
		EXPECT_EQ(w.px(300 + k, 50), 0xFF0000u);
		EXPECT_EQ(w.px(300, 50 + k), 0xFF0000u);
		EXPECT_EQ(w.px(300 + 31 * 8 + k, 50 + 31 * 8 + 6), 0x00FF00u);
	}
	EXPECT_EQ(w.px(307, 50), 0u);
	EXPECT_EQ(w.px(300 + 256, 50 + 256), 0u);
	// Frames: black then grey.
	EXPECT_EQ(w.px(299, 60), 0u);
	EXPECT_EQ(w.px(298, 60), 0xC0C0C0u);
	EXPECT_EQ(w.px(300 + 257, 60), 0xC0C0C0u);
	EXPECT_EQ(w.px(300, 48), 0xC0C0C0u);
	EXPECT_EQ(w.px(300 + 200, 50 + 257), 0xC0C0C0u);
	// Scope outline, xor over black gives light grey; the scope itself keeps its pixels.
	EXPECT_EQ(w.px(99, 99), 0xC0C0C0u);
	EXPECT_EQ(w.px(132, 132), 0xC0C0C0u);
	EXPECT_EQ(w.px(99, 110), 0xC0C0C0u);
	EXPECT_EQ(w.px(100, 100), 0xFF0000u);

	// Off: nothing drawn. Scale 1: frames only.
	RenderWorld off;
	off.ren->zoomEnabled = false;
	off.ren->RenderZoom();
	EXPECT_TRUE(off.changedAround(0, 0).empty());
	RenderWorld one;
	one.ren->zoomEnabled = true;
	one.ren->zoomScale = 1;
	one.ren->zoomScope = {10, 10};
	one.ren->zoomWindow = {300, 50};
	one.g->vid[10 * 629 + 10] = 0xFF0000;
	one.ren->RenderZoom();
	EXPECT_EQ(one.px(300, 50), 0u);

	// A window hanging off the screen edge is clipped.
	RenderWorld edge;
	edge.ren->zoomEnabled = true;
	edge.ren->zoomScope = {0, 0};
	edge.ren->zoomWindow = {500, 300};
	edge.ren->RenderZoom();
}
