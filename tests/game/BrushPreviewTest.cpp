/*
 * Draws brush cursors over a cleared screen and checks which pixels come out non-black. A Preview
 * owns the screen, the world and the renderer; a test calls a brush's render methods on that
 * renderer and then reads the result straight from the video buffer through Lit(). Drawing is by
 * xor, so what is already on the screen matters and successive calls add up within one Preview.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "game/brush/Brush.h"
#include "game/brush/EllipseBrush.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
// A black screen under a renderer: every xor-drawn pixel turns light grey.
struct Preview
{
	Graphics g;
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	// Declared last because it takes pointers to g and sim: members are built in this order and
	// destroyed in reverse.
	std::unique_ptr<Renderer> ren = std::make_unique<Renderer>(&g, sim.get());

	Preview() { g.Clear(); }
	std::set<std::pair<int, int>> Lit() const
	{
		std::set<std::pair<int, int>> lit;
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
				if (g.vid[y * Graphics::WIDTH + x])
					lit.insert({x, y});
		return lit;
	}
};

using Pixels = std::set<std::pair<int, int>>;
}

TEST(BrushPreview, RectangleOutlineInvertsEachPixelOnce)
{
	struct Case
	{
		const char* name;
		ui::Point a, b;
		// Expected lit pixels. The box spans 10 to 14 inclusive, so its border is 5 * 5 - 3 * 3 =
		// 16.
		size_t pixels;
	};
	const Case cases[] = {
		{"one point", {10, 10}, {10, 10}, 1},
		{"flat line", {10, 10}, {14, 10}, 5},
		{"height 1: top and bottom only", {14, 11}, {10, 10}, 10},
		{"zero width: one vertical edge", {10, 10}, {10, 14}, 5},
		{"box", {10, 10}, {14, 14}, 16},
	};
	for (const Case& c : cases)
	{
		Preview p;
		Brush brush(ui::Point(4, 4));
		brush.RenderRect(p.ren.get(), c.a, c.b);
		EXPECT_EQ(p.Lit().size(), c.pixels) << c.name;
		// Inverted twice, black would turn dark grey instead.
		for (auto [x, y] : p.Lit())
			EXPECT_EQ(p.g.vid[y * Graphics::WIDTH + x], 0xC0C0C0u) << c.name << " " << x << "," << y;
	}
}

TEST(BrushPreview, PointDrawsTheOutlineCentred)
{
	Preview p;
	EllipseBrush brush(ui::Point(1, 1));
	brush.RenderPoint(p.ren.get(), ui::Point(50, 60));
	EXPECT_EQ(p.Lit(), (Pixels{{50, 59}, {49, 60}, {51, 60}, {50, 61}}));
	brush.RenderFill(p.ren.get(), ui::Point(50, 60));
	brush.RenderLine(p.ren.get(), ui::Point(100, 100), ui::Point(103, 100));
	// Four outline pixels plus four for the line (x 100 to 103) make 8, so the fill adds none to
	// the count.
	EXPECT_EQ(p.Lit().size(), 8u);
	// Off the edge only the visible part is drawn.
	brush.RenderPoint(p.ren.get(), ui::Point(0, 0));
	// Of the four outline pixels around (0, 0), those at y -1 and x -1 fall off the screen, which
	// leaves 8 + 2.
	EXPECT_EQ(p.Lit().size(), 10u);
}
