#pragma once

#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

// What a graphics function answered for one particle.
struct Look
{
	int pixelMode, a, r, g, b, fireA, fireR, fireG, fireB, cacheable;
};

// Calls particle p's graphics function with the presets the renderer gives it.
inline Look LookOf(Simulation* sim, Particle& p, int decorations = 1)
{
	Renderer ren;
	ren.sim = sim;
	ren.decorationsEnabled = decorations;
	Element const& el = sim->elements[p.type];
	Look l{PMODE_FLAT, 255, int(el.Colour >> 16), int((el.Colour >> 8) & 0xFF), int(el.Colour & 0xFF), 0, 0, 0, 0, 0};
	if (el.Graphics)
		l.cacheable = el.Graphics(&ren, &p, PixelOf(p.x), PixelOf(p.y), &l.pixelMode, &l.a, &l.r, &l.g, &l.b, &l.fireA,
			&l.fireR, &l.fireG, &l.fireB);
	return l;
}
