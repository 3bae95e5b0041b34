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

	// The pressure of the cell holding pixel (x, y).
	float& pressure(int x, int y) { return sim->airField->pressure[y / CELL][x / CELL]; }

	int typeAt(int x, int y) const { return TYP(sim->partMap[y][x]); }

	// The eight-neighbour census the update loop hands an update function.
	void census(int x, int y, int t, int& empty, int& other) const
	{
		empty = 0;
		other = 0;
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
			{
				if (!dx && !dy)
					continue;
				int const nx = x + dx, ny = y + dy;
				uint32_t const e = (nx >= 0 && nx < XRES && ny >= 0 && ny < YRES) ? sim->partMap[ny][nx] : 0;
				if (!e)
					empty++;
				if (TYP(e) != t)
					other++;
			}
	}

	// Runs particle i's update function (or the given one, as another element calls it).
	int update(int i, UpdateFunc fn = nullptr)
	{
		Particle& p = sim->parts[i];
		int const x = PixelOf(p.x), y = PixelOf(p.y);
		if (!fn)
			fn = sim->elements[p.type].Update;
		EXPECT_NE(fn, nullptr) << "element " << p.type << " has no update function";
		if (!fn)
			return 0;
		int empty, other;
		census(x, y, p.type, empty, other);
		return fn(sim.get(), i, x, y, empty, other, sim->parts, sim->partMap);
	}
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
