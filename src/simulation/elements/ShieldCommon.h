#pragma once

// What the four shield levels share: rising a level when sparked, lifting the level two
// below, following the level two above, and decaying next to free space. Life 7 after any
// change is the cool-down before a shield reacts to a spark again.

#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/Elements.h"

namespace shield
{
// Shield i becomes level `next`.
inline void Rise(Simulation* sim, int i, int x, int y, int next)
{
	sim->ChangePartType(i, x, y, next);
	sim->parts[i].life = 7;
}

// A spark at (nx, ny) next to a resting shield: a draw below `chance` out of `range` raises
// it to `next`, then the spark's free surroundings fill with shield.
inline void Sparked(Simulation* sim, int i, int x, int y, int nx, int ny, int range, int chance, int next,
	bool lifeSeven)
{
	if (Rand() % range < chance)
		Rise(sim, i, x, y, next);
	Element_SHLD1::GrowShell(sim, nx, ny, lifeSeven);
}

// Free space at (nx, ny): one draw in oneIn leaves a new shield there and drops this one
// to level 2.
inline void DecayInto(Simulation* sim, int i, int x, int y, int nx, int ny, int oneIn)
{
	if (Rand() % oneIn == 0)
	{
		int const j = sim->CreatePart(-1, nx, ny, PT_SHLD1);
		if (j >= 0)
		{
			sim->parts[j].life = 7;
			sim->ChangePartType(i, x, y, PT_SHLD2);
		}
	}
}

// The shield two levels below, entry e at (nx, ny), rises to `next` while this one's life
// is above 3.
inline void LiftLower(Simulation* sim, const Particle& self, uint32_t e, int nx, int ny, int next)
{
	if (self.life > 3)
	{
		sim->ChangePartType(ID(e), nx, ny, next);
		sim->parts[ID(e)].life = 7;
	}
}

// Next to the shield two levels above: four draws in ten raise this one to `next`.
inline void FollowHigher(Simulation* sim, int i, int x, int y, int next)
{
	if (Rand() % 10 < 4)
		Rise(sim, i, x, y, next);
}
}
