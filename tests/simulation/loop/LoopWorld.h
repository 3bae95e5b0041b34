#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "common/Random.h"
#include "simulation/AirField.h"
#include "simulation/World.h"

// A seeded world for the update loop; solid edges keep everything inside.
struct LoopWorld : World
{
	explicit LoopWorld(bool solidEdges = false, uint64_t seed = 1)
	{
		fenmoss::SeedRandom(seed);
		sim->airField->airMode = 4; // still air: what the particles do to it stays where they put it
		if (solidEdges)
		{
			sim->edgeMode = 1;
			sim->Clear();
		}
	}

	// Pixels of the live particles of a type; fewer than count() when some share a pixel.
	std::set<std::pair<int, int>> pixels(int type) const
	{
		std::set<std::pair<int, int>> result;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			if (sim->parts[i].type == type)
				result.insert({PixelOf(sim->parts[i].x), PixelOf(sim->parts[i].y)});
		return result;
	}

	// One particle that stays where it is put: no gravity, and heat exchange every frame.
	int still(int type, int x, int y, float temp)
	{
		sim->gravityMode = 1;
		sim->elements[type].HeatConduct = 255;
		int const i = put(type, x, y);
		if (i >= 0)
		{
			part(i).temp = temp;
			part(i).vx = part(i).vy = 0.0f;
		}
		return i;
	}
};
