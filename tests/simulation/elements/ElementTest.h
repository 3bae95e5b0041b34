#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/World.h"
#include "simulation/elements/Elements.h"

// A world for element tests: particles are put down directly and an element's functions can
// be run once on one particle, exactly as the update loop or the renderer would call them.
struct ElementWorld : World
{
	ElementWorld() { fenmoss::SeedRandom(1234); }

	// Puts a particle and overrides its temperature (negative keeps the element's own).
	int put(int type, int x, int y, float temp = -1.0f)
	{
		int const i = World::put(type, x, y);
		EXPECT_GE(i, 0) << "could not create element " << type << " at " << x << "," << y;
		if (i >= 0 && temp >= 0.0f)
			sim->parts[i].temp = temp;
		return i;
	}

	float& pressure(int x, int y) { return pressureAt(x, y); }

	// Runs particle i's update function (or the given one, as another element calls it).
	int update(int i, UpdateFunc fn = nullptr) { return updateCounted(i, fn); }
};

// What a graphics function answered for one particle, starting from the renderer's presets.
struct Drawn
{
	int result;
	int pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB;
};

inline Drawn Draw(Renderer& ren, Particle& p)
{
	Element const& el = ren.sim->elements[p.type];
	Drawn d{};
	d.pixelMode = PMODE_FLAT;
	d.colA = 255;
	d.colR = int(el.Colour >> 16 & 0xFF);
	d.colG = int(el.Colour >> 8 & 0xFF);
	d.colB = int(el.Colour & 0xFF);
	d.result = el.Graphics ? el.Graphics(&ren, &p, PixelOf(p.x), PixelOf(p.y), &d.pixelMode, &d.colA, &d.colR,
								   &d.colG, &d.colB, &d.fireA, &d.fireR, &d.fireG, &d.fireB)
						   : 1;
	return d;
}
