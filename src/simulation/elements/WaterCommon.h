#pragma once

// What the waters (WATR, DSTW, SLTW, CBNW) share: their two-pixel reaction scan, salt
// dissolving into them, and rubidium setting them alight.

#include "simulation/elements/ElementCommon.h"

namespace water
{
// The 5 x 5 scan over occupied neighbours; run it only when AnyNeighbourIn<2> finds one of
// the reactive elements near, from a function of its own (most water has nothing near, and
// its update then needs no stack frame for the scan). react(r, rt, nx, ny) gets the
// neighbour's index and element and returns true when the water is gone; the result is
// then 1, as the update loop expects.
template <typename React>
inline int ScanReactions(const uint32_t (*pmap)[XRES], int x, int y, React&& react)
{
	bool const removed = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const entry = pmap[ny][nx];
		if (!entry)
			return false;
		return react(ID(entry), TYP(entry), nx, ny);
	});
	return removed ? 1 : 0;
}

// Salt r at (nx, ny) next to fresh water i: one time in 250 the water turns salty, and one
// of three of those times the salt dissolves into salt water as well.
inline void DissolveSalt(Simulation* sim, int i, int x, int y, int r, int nx, int ny)
{
	if (Rand() % 250 < 1)
	{
		sim->ChangePartType(i, x, y, PT_SLTW);
		if (Rand() % 3 == 0)
			sim->ChangePartType(r, nx, ny, PT_SLTW);
	}
}

// Water i becomes short-lived fire, as rubidium touching it makes it.
inline void BurstIntoFire(Simulation* sim, int i, int x, int y)
{
	sim->ChangePartType(i, x, y, PT_FIRE);
	sim->parts[i].life = 4;
}

// Rubidium next to ordinary or soda water: above 285.15 K (always under the legacy rules)
// one time in 500 it burns, as fire that water will not put out.
inline void BurnWithRubidium(Simulation* sim, int i, int x, int y)
{
	Particle& p = sim->parts[i];
	if ((sim->legacyEnable || p.temp > 285.15f) && Rand() % 500 < 1)
	{
		BurstIntoFire(sim, i, x, y);
		p.ctype = PT_WATR; // marks fire that water must not put out
	}
}
}
