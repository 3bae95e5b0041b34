#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/Look.h"
#include "simulation/World.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/Elements.h"

// A bench for sensors, rays, bolts, force elements and clones: particles are placed the
// ordinary way and element functions are called one particle at a time, so each rule is
// seen on its own; step() runs whole frames where the frame order matters.
struct Lab : World
{
	Lab() { fenmoss::SeedRandom(7); }

	// Offsets from (x, y) of the particles of element t in the map.
	std::set<std::pair<int, int>> offsetsOf(int t, int x, int y, int radius) const
	{
		std::set<std::pair<int, int>> out;
		for (int dx = -radius; dx <= radius; dx++)
			for (int dy = -radius; dy <= radius; dy++)
			{
				int const nx = x + dx, ny = y + dy;
				if (nx >= 0 && ny >= 0 && nx < XRES && ny < YRES && TYP(map(nx, ny)) == t)
					out.insert({dx, dy});
			}
		return out;
	}
};
