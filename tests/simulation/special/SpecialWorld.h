#pragma once

#include <gtest/gtest.h>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/World.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/Elements.h"

// A world in which element functions are called directly, one particle at a time, or
// the whole frame is stepped. The generator is seeded, so every run draws the same.
struct SpecialWorld : World
{
	explicit SpecialWorld(unsigned seed = 15) { fenmoss::SeedRandom(seed); }

	// A particle of element t at (x, y); fails the test when it cannot be made.
	int at(int t, int x, int y)
	{
		int const i = put(t, x, y);
		EXPECT_GE(i, 0) << "element " << t << " at " << x << "," << y;
		return i;
	}
	// An energy particle laid on a pixel whatever holds it (the pixel checks are skipped).
	int energyAt(int t, int x, int y)
	{
		int const i = sim->CreatePart(-3, x, y, t);
		EXPECT_GE(i, 0);
		if (i >= 0)
			sim->energyMap[y][x] = PMAP(i, t);
		return i;
	}
	// Runs the update function of particle i's element once, as the update loop would.
	int update(int i, int otherNeighbours = 0)
	{
		Particle& p = part(i);
		UpdateFunc const f = sim->elements[p.type].Update;
		EXPECT_NE(f, nullptr) << "element " << p.type << " has no update";
		return f ? f(sim.get(), i, PixelOf(p.x), PixelOf(p.y), 0, otherNeighbours, sim->parts, sim->partMap) : 0;
	}
	int typeAt(int x, int y) const { return TYP(map(x, y)); }
	Particle& partAt(int x, int y) { return part(ID(map(x, y))); }
	float& pressureAt(int x, int y) { return CellAt(sim->airPressure, x, y); }
	// Live particles of element t.
	int count(int t) const
	{
		int n = 0;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			n += sim->parts[i].type == t;
		return n;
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

// What a graphics function answered for one particle.
struct Look
{
	int pixelMode, a, r, g, b, fireA, fireR, fireG, fireB, cacheable;
};

// Calls particle p's graphics function with the presets the renderer gives it.
inline Look LookOf(Simulation* sim, Particle& p)
{
	Renderer ren;
	ren.sim = sim;
	Element const& el = sim->elements[p.type];
	Look l{PMODE_FLAT, 255, int(el.Colour >> 16), int((el.Colour >> 8) & 0xFF), int(el.Colour & 0xFF), 0, 0, 0, 0, 0};
	if (el.Graphics)
		l.cacheable = el.Graphics(&ren, &p, PixelOf(p.x), PixelOf(p.y), &l.pixelMode, &l.a, &l.r, &l.g, &l.b, &l.fireA,
			&l.fireR, &l.fireG, &l.fireB);
	return l;
}
