#pragma once

// What CLNE, BCLN and CONV share: learning an element from what touches them, and
// the element value (with a Game-of-Life rule) they create.

#include "simulation/elements/ElementCommon.h"

namespace cloning
{
// A learned LIFE keeps its rule in tmp; only the 24 rules exist.
inline bool ValidLifeRule(int rule)
{
	return rule >= 0 && rule < NGOL;
}

// ctype holds an element worth copying: enabled, and for LIFE with a real rule.
inline bool HasLearned(const Simulation* sim, const Particle& p)
{
	int const c = p.ctype;
	if (c <= 0 || c >= PT_NUM || !sim->elements[c].Enabled)
		return false;
	return c != PT_LIFE || ValidLifeRule(p.tmp);
}

// The type value that creates the learned element (LIFE carries its rule above bit 8).
inline int CreatedType(const Particle& p)
{
	return p.ctype == PT_LIFE ? p.tmp * 256 + PT_LIFE : p.ctype;
}

// Visits the 3 x 3 block around and including (x, y), column by column, inside the world
// (row 0 included).
template <typename Visit>
inline void ScanBlock(int x, int y, Visit&& visit)
{
	for (int rx = -1; rx <= 1; rx++)
		for (int ry = -1; ry <= 1; ry++)
		{
			int const nx = x + rx, ny = y + ry;
			if (nx >= 0 && nx < XRES && ny >= 0 && ny < YRES)
				visit(nx, ny);
		}
}

// The last thing in the block that is no clone or stickman (nor, for a converter, another
// converter) becomes ctype; molten material and Game-of-Life rules come along in tmp.
inline void Learn(Simulation* sim, Particle& p, int x, int y, bool converter)
{
	ScanBlock(x, y, [&](int nx, int ny) {
		uint32_t const r = EnergyOrPartAt(sim, nx, ny);
		if (!r)
			return;
		int const t = TYP(r);
		if (t == PT_CLNE || t == PT_BCLN || t == PT_PCLN || t == PT_PBCN || t == PT_STKM || t == PT_STKM2)
			return;
		if (converter && t == PT_CONV)
			return;
		p.ctype = t;
		if (t == PT_LAVA || t == PT_LIFE)
			p.tmp = sim->parts[ID(r)].ctype;
	});
}

// One copy of the learned element at a random pixel of the block; learns instead while
// there is nothing (valid) to copy.
inline void Duplicate(Simulation* sim, int i, int x, int y)
{
	Particle& p = sim->parts[i];
	if (!HasLearned(sim, p))
	{
		Learn(sim, p, x, y, false);
		return;
	}
	if (p.ctype == PT_LIFE)
	{
		int const nx = x - 1 + Rand() % 3;
		int const ny = y - 1 + Rand() % 3;
		sim->CreatePart(-1, nx, ny, CreatedType(p));
		return;
	}
	if (p.ctype == PT_LIGH && Rand() % 30)
		return;
	int const nx = x - 1 + Rand() % 3;
	int const ny = y - 1 + Rand() % 3;
	int const np = sim->CreatePart(-1, nx, ny, p.ctype);
	if (np < 0)
		return;
	// Lava made from a material stays that material's lava.
	Particle& q = sim->parts[np];
	int const material = p.tmp;
	if (q.type == PT_LAVA && material > 0 && material < PT_NUM &&
		sim->elements[material].HighTemperatureTransition == PT_LAVA)
		q.ctype = material;
}
}
