#pragma once

// What the waters (WATR, DSTW, SLTW, CBNW) share: their two-pixel reaction scan, salt
// dissolving into them, and rubidium setting them alight.

#include "simulation/elements/ElementCommon.h"

namespace water
{
// A water's ordered reaction scan: ScanReactions in a function of its own, not inlined,
// over the pixels that ReactIfNear found holding a reactive element. Six arguments, all in
// registers, so the update reaches it by a jump.
using ReactFunc = int (*)(Simulation* sim, int i, int x, int y, uint32_t (*pmap)[XRES], uint64_t marked);

// The pre-check near the edges of the world, out of line.
template <ReactFunc React>
[[gnu::noinline]] int ReactNearEdge(Simulation* sim, int i, int x, int y, uint32_t (*pmap)[XRES], const ElementSet& reactive)
{
	uint64_t const marked = MarkMembersNearEdge(pmap, x, y, reactive);
	return marked ? React(sim, i, x, y, pmap, marked) : 0;
}

// Runs React only when one of the reactive elements is near. Most water has nothing near:
// inside the world its update is then the vector pre-check alone, with no stack frame.
// Own: the water's element, which its pixel in the map nearly always holds.
template <ReactFunc React, int Own>
[[gnu::always_inline]] inline int ReactIfNear(Simulation* sim, int i, int x, int y, uint32_t (*pmap)[XRES],
	const ElementSet& reactive)
{
#if defined(__SSE2__)
	if (precheck::SquareInside(x, y))
	{
		uint64_t const marked = precheck::MarkInSquare<Own>(pmap, x, y, reactive);
		return marked ? React(sim, i, x, y, pmap, marked) : 0;
	}
#endif
	return ReactNearEdge<React>(sim, i, x, y, pmap, reactive);
}

// The 5 x 5 scan for React behind ReactIfNear, over the marked pixels only: the others hold
// nothing the water reacts to, and its reactions change only its own pixel and the one
// being visited, or empty pixels. react(r, rt, nx, ny) gets the neighbour's index and
// element and returns true when the water is gone; the result is then 1, as the update
// loop expects.
template <typename React>
inline int ScanReactions(const uint32_t (*pmap)[XRES], int x, int y, uint64_t marked, React&& react)
{
	bool const removed = VisitMarkedEntries(marked, pmap, x, y, [&](uint32_t entry, int nx, int ny, int, int) {
		// An earlier reaction may have emptied the pixel.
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
