#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/World.h"
#include "simulation/elements/Elements.h"

// A seeded world in still air without gravity, where particles stay where they are put. An
// element's functions can be run once on one particle, as the update loop or the renderer
// would call them, or the whole frame can be stepped.
struct SolidsWorld : World
{
	explicit SolidsWorld(uint64_t seed = 1)
	{
		fenmoss::SeedRandom(seed);
		sim->airField->airMode = 4; // pressure set by a test stays where it is put
		sim->gravityMode = 1;
	}

	int put(int type, int x, int y)
	{
		int const i = World::put(type, x, y);
		EXPECT_GE(i, 0) << "could not create element " << type << " at " << x << "," << y;
		return i;
	}
	int put(int type, int x, int y, float temp)
	{
		int const i = put(type, x, y);
		if (i >= 0)
			part(i).temp = temp;
		return i;
	}
	// Fills the rectangle x0..x1, y0..y1 (inclusive) where it is free.
	void fill(int type, int x0, int y0, int x1, int y1)
	{
		for (int x = x0; x <= x1; x++)
			for (int y = y0; y <= y1; y++)
				if (!sim->partMap[y][x])
					put(type, x, y);
	}

	int indexAt(int x, int y) const { return ID(sim->partMap[y][x]); }
	float& pressure(int x, int y) { return pressureAt(x, y); }
	// Runs particle i's update function once with the census the loop would hand it.
	int update(int i) { return updateCounted(i); }
};

// What a graphics function answered for one particle, from the renderer's presets.
struct Look
{
	int result;
	int pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB;
};

inline Look Draw(Simulation& sim, Particle& p)
{
	static Renderer ren; // only its simulation pointer is read here
	ren.sim = &sim;
	Element const& el = sim.elements[p.type];
	Look d{1, PMODE_FLAT, 255, int(el.Colour >> 16 & 0xFF), int(el.Colour >> 8 & 0xFF), int(el.Colour & 0xFF), 0, 0, 0, 0};
	if (el.Graphics)
		d.result = el.Graphics(&ren, &p, PixelOf(p.x), PixelOf(p.y), &d.pixelMode, &d.colA, &d.colR, &d.colG,
			&d.colB, &d.fireA, &d.fireR, &d.fireG, &d.fireB);
	return d;
}

// A particle record for drawing alone.
inline Particle Drawable(int type)
{
	Particle p{};
	p.type = type;
	p.x = 100;
	p.y = 100;
	return p;
}
