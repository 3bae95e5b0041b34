/*
 * Gives each test a cleared screen and reads the result back as single pixels or as the set of
 * changed coordinates. Tests draw through g, then compare Px or Changed with worked values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "graphics/Graphics.h"

using Points = std::set<std::pair<int, int>>;

// Nothing is masked: a channel outside 0..255 would spill into its neighbours.
inline uint32_t Rgb(int r, int g, int b)
{
	return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// A cleared screen, with helpers to read and fill it.
class GraphicsTest : public ::testing::Test
{
protected:
	std::unique_ptr<Graphics> g = std::make_unique<Graphics>();

	void SetUp() override { g->Clear(); }

	// Unchecked, so x and y must lie on the screen. The reference also lets a test set the old
	// colour.
	uint32_t& Px(int x, int y) { return g->vid[y * Graphics::WIDTH + x]; }

	void FillScreen(uint32_t colour)
	{
		for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
			g->vid[i] = colour;
	}

	// Every pixel that differs from the background colour.
	std::set<std::pair<int, int>> Changed(uint32_t background = 0)
	{
		std::set<std::pair<int, int>> out;
		for (int y = 0; y < Graphics::HEIGHT; y++)
			for (int x = 0; x < Graphics::WIDTH; x++)
				if (Px(x, y) != background)
					out.insert({x, y});
		return out;
	}
};
