#pragma once

#include <utility>
#include <vector>

#include "simulation/World.h"

using Pixel = std::pair<int, int>;

// Pixels of the live particles in slot order, which is the order they were created in.
inline std::vector<Pixel> PixelsBySlot(const Simulation& sim)
{
	std::vector<Pixel> out;
	for (int i = 0; i <= sim.lastActiveIndex; i++)
		if (sim.parts[i].type)
			out.push_back({PixelOf(sim.parts[i].x), PixelOf(sim.parts[i].y)});
	return out;
}

inline int LiveCount(const Simulation& sim)
{
	int n = 0;
	for (int i = 0; i <= sim.lastActiveIndex; i++)
		n += sim.parts[i].type ? 1 : 0;
	return n;
}
