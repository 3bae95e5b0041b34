#pragma once

// What PRTI and PRTO share: the four orbiting dots kept in life (radii) and ctype (angles).

#include <cstdint>

#include "simulation/elements/ElementCommon.h"

// Inputs pull their dots inwards, outputs push them out. An idle portal shows no dots.
inline void AnimatePortalDots(Particle& p, bool active, bool output)
{
	if (!active)
	{
		p.life = 0;
		p.ctype = 0;
		return;
	}
	// Fresh dots: any pattern of bytes will do; the product wraps like the 32-bit ints it fills.
	auto scatter = [] {
		uint32_t const a = uint32_t(Rand()), b = uint32_t(Rand()), c = uint32_t(Rand());
		return int(a * b * c);
	};
	if (!p.life)
		p.life = scatter();
	if (!p.ctype)
		p.ctype = scatter();
	int radius[4], angle[4];
	Simulation::SplitOrbitBytes(p.life, p.ctype, radius, angle);
	for (int k = 0; k < 4; k++)
	{
		if (output)
		{
			if (radius[k] > 238)
			{
				radius[k] = 0;
				angle[k] = Rand() % 255;
			}
			else
			{
				radius[k] += 16;
				angle[k] = (angle[k] + 1) % 255;
			}
		}
		else if (radius[k] < 13)
		{
			radius[k] = Rand() % 128 + 128;
			angle[k] = Rand() % 255;
		}
		else
		{
			radius[k] -= 12;
			angle[k] = (angle[k] + 2) % 255;
		}
	}
	Simulation::JoinOrbitBytes(p.life, p.ctype, radius, angle);
}

// Portals draw as a faint added glow of red r and blue b, with their gravity effect; the
// answer may be kept.
inline int DrawPortal(int* pixelMode, int* fireA, int* fireR, int* fireG, int* fireB, int r, int b, int effect)
{
	*fireA = 8;
	*fireR = r;
	*fireG = 0;
	*fireB = b;
	*pixelMode = (*pixelMode & ~PMODE) | PMODE_ADD | effect | EFFECT_DBGLINES;
	return 1;
}
