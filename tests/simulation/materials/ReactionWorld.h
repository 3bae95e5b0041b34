#pragma once

#include <gtest/gtest.h>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/World.h"
#include "simulation/elements/Elements.h"

// A seeded world in which single element updates can be run by hand, without a frame
// step around them, so a test sees exactly what one update function did.
struct ReactionWorld : World
{
	explicit ReactionWorld(uint64_t seed = 7)
	{
		fenmoss::SeedRandom(seed);
	}

	// A particle with its fields set after creation; the index, or -1.
	using World::put;
	int put(int type, int x, int y, float temp)
	{
		int const i = put(type, x, y);
		if (i >= 0)
			part(i).temp = temp;
		return i;
	}

	// Runs particle i's update up to n times, while it keeps its type; returns the runs made.
	int updateWhile(int i, int type, int n)
	{
		int k = 0;
		while (k < n && part(i).type == type)
		{
			k++;
			if (update(i))
				break;
		}
		return k;
	}

	// Pressures set by the test stay as set while frames run.
	void holdAir() { sim->airField->airMode = 4; }

	float& pressure(int x, int y) { return pressureAt(x, y); }

	// Fills the ring of pixels at Chebyshev distance 1..radius around (x, y) with an element.
	void surround(int type, int x, int y, int radius = 1)
	{
		for (int dx = -radius; dx <= radius; dx++)
			for (int dy = -radius; dy <= radius; dy++)
				if (dx || dy)
					put(type, x + dx, y + dy);
	}
};

// The nine values a graphics function leaves, starting from the renderer's preset.
struct Drawn
{
	int pixelMode = PMODE_FLAT, colA = 255, colR, colG, colB, fireA = 0, fireR = 0, fireG = 0, fireB = 0;
	int kept;

	Drawn(Simulation* sim, Particle& p, int decorations = 1)
	{
		Renderer ren;
		ren.sim = sim;
		ren.decorationsEnabled = decorations;
		Element const& e = sim->elements[p.type];
		colR = (e.Colour >> 16) & 0xFF;
		colG = (e.Colour >> 8) & 0xFF;
		colB = e.Colour & 0xFF;
		kept = e.Graphics(&ren, &p, PixelOf(p.x), PixelOf(p.y), &pixelMode, &colA, &colR, &colG, &colB, &fireA,
			&fireR, &fireG, &fireB);
	}
};
