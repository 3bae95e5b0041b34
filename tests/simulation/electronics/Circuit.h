#pragma once

#include <gtest/gtest.h>

#include "simulation/World.h"
#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/Elements.h"

// A world for circuits: particles are placed the ordinary way and element functions are
// called directly, one particle at a time, so each rule is seen on its own.
struct Circuit : World
{
	Circuit() { fenmoss::SeedRandom(12); }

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
};

// What a graphics function answered for one particle.
struct Look
{
	int pixelMode, a, r, g, b, fireA, fireR, fireG, fireB, cacheable;
};

// Calls particle i's graphics function with the presets the renderer gives it.
inline Look LookOf(Circuit& c, int i, int decorations = 1)
{
	Renderer ren;
	ren.sim = c.sim.get();
	ren.decorationsEnabled = decorations;
	Particle& p = c.part(i);
	Element const& el = c.sim->elements[p.type];
	Look l{PMODE_FLAT, 255, int(el.Colour >> 16), int((el.Colour >> 8) & 0xFF), int(el.Colour & 0xFF), 0, 0, 0, 0, 0};
	if (el.Graphics)
		l.cacheable = el.Graphics(&ren, &p, PixelOf(p.x), PixelOf(p.y), &l.pixelMode, &l.a, &l.r, &l.g, &l.b, &l.fireA,
			&l.fireR, &l.fireG, &l.fireB);
	return l;
}
