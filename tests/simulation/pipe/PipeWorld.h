#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "common/Random.h"
#include "simulation/AirField.h"
#include "simulation/World.h"

// A seeded world with still air and no gravity, so what a test puts down stays where it is.
struct PipeWorld : World
{
	explicit PipeWorld(uint64_t seed = 1)
	{
		fenmoss::SeedRandom(seed);
		sim->airField->airMode = 4;
		sim->gravityMode = 1;
	}

	// Runs particle i's element update once, with the neighbour counts the update loop gives it.
	int update(int i)
	{
		Particle& p = part(i);
		int const x = PixelOf(p.x), y = PixelOf(p.y);
		int empty = 0, other = 0;
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
				if ((rx || ry) && x + rx >= 0 && x + rx < XRES && y + ry >= 0 && y + ry < YRES)
				{
					uint32_t const e = sim->partMap[y + ry][x + rx];
					empty += !e;
					other += TYP(e) != p.type;
				}
		return sim->elements[p.type].Update(sim.get(), i, x, y, empty, other, sim->parts, sim->partMap);
	}

	float& massAt(int x, int y) { return sim->gravityMass[(y / CELL) * XCELLS + x / CELL]; }

	// The particle-map index at a pixel, -1 when empty.
	int at(int x, int y) const { return sim->partMap[y][x] ? ID(sim->partMap[y][x]) : -1; }

	// Puts an element on every pixel of the 3 x 3 (r 1) or 5 x 5 (r 2) square around (x, y) but the centre.
	void ring(int type, int x, int y, int r = 1)
	{
		for (int rx = -r; rx <= r; rx++)
			for (int ry = -r; ry <= r; ry++)
				if (rx || ry)
					put(type, x + rx, y + ry);
	}
};
