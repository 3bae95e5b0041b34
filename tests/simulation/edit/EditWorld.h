#pragma once

#include <set>
#include <utility>

#include "simulation/World.h"

using Pixel = std::pair<int, int>;

// A world with helpers for drawing shapes of particles and walls.
struct EditWorld : World
{
	// A ring of wall cells around the cells x1..x2 by y1..y2 (the ring lies outside them).
	void wallRing(int x1, int y1, int x2, int y2, int wall)
	{
		for (int cx = x1 - 1; cx <= x2 + 1; cx++)
			sim->wallMap[y1 - 1][cx] = sim->wallMap[y2 + 1][cx] = uint8_t(wall);
		for (int cy = y1 - 1; cy <= y2 + 1; cy++)
			sim->wallMap[cy][x1 - 1] = sim->wallMap[cy][x2 + 1] = uint8_t(wall);
	}
	// Pixels whose part map holds the element.
	std::set<Pixel> pixelsOf(int type) const
	{
		std::set<Pixel> out;
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
				if (TYP(sim->partMap[y][x]) == type)
					out.insert({x, y});
		return out;
	}
	int live() const
	{
		int n = 0;
		for (int i = 0; i < NPART; i++)
			n += sim->parts[i].type != 0;
		return n;
	}
	Particle& at(int x, int y) { return sim->parts[ID(sim->partMap[y][x])]; }
};
