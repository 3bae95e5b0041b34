#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/World.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/Elements.h"

// A bench for sensors, rays, bolts, force elements and clones: particles are placed the
// ordinary way and element functions are called one particle at a time, so each rule is
// seen on its own; step() runs whole frames where the frame order matters.
struct Lab : World
{
	Lab() { fenmoss::SeedRandom(7); }

	// A particle of element t at (x, y); fails the test when it cannot be made.
	int at(int t, int x, int y)
	{
		int const i = put(t, x, y);
		EXPECT_GE(i, 0) << "element " << t << " at " << x << "," << y;
		return i;
	}
	// A conductor of element ct at (x, y) carrying a spark of this life.
	int spark(int ct, int x, int y, int life)
	{
		int const i = at(ct, x, y);
		sim->ChangePartType(i, x, y, PT_SPRK);
		part(i).ctype = ct;
		part(i).life = life;
		return i;
	}
	// Runs the update function of particle i's element once, as the update loop would.
	int update(int i)
	{
		Particle& p = part(i);
		UpdateFunc const f = sim->elements[p.type].Update;
		EXPECT_NE(f, nullptr) << "element " << p.type << " has no update";
		return f ? f(sim.get(), i, PixelOf(p.x), PixelOf(p.y), 0, 0, sim->parts, sim->partMap) : 0;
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
