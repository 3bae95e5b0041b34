#pragma once

#include <gtest/gtest.h>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/Look.h"
#include "simulation/World.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/Elements.h"

// A world in which element functions are called directly, one particle at a time, or
// the whole frame is stepped. The generator is seeded, so every run draws the same.
struct SpecialWorld : World
{
	explicit SpecialWorld(unsigned seed = 15) { fenmoss::SeedRandom(seed); }

	// An energy particle laid on a pixel whatever holds it (the pixel checks are skipped).
	int energyAt(int t, int x, int y)
	{
		int const i = sim->CreatePart(-3, x, y, t);
		EXPECT_GE(i, 0);
		if (i >= 0)
			sim->energyMap[y][x] = PMAP(i, t);
		return i;
	}
	// A ring of element t around (x, y), every neighbour but the listed offsets.
	void surround(int t, int x, int y, std::initializer_list<std::pair<int, int>> gaps = {})
	{
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
			{
				bool gap = !dx && !dy;
				for (auto const& g : gaps)
					gap = gap || (g.first == dx && g.second == dy);
				if (!gap)
					at(t, x + dx, y + dy);
			}
	}
};
