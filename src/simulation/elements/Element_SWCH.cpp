/*
 * Keeps an on/off state in life: 10 rests on, 0 rests off, and the values around them are counts
 * on the way there. An update first moves the count, then scans two cells out for switches to
 * follow and sparks to carry, and last looks for crossing rays. Drawing reads the same field.
 */
#include "simulation/elements/Elements.h"

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_SWCH::Element_SWCH()
{
	Identifier = "DEFAULT_PT_SWCH";
	Name = "SWCH";
	Colour = 0x103B11;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Solid. Only conducts when switched on. (PSCN switches on, NSCN switches off)";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SWCH::update;
	Graphics = &Element_SWCH::graphics;
}

namespace
{
// An empty cell fails the type test first, so its particle index is not used.
bool IsErasingRay(Simulation* sim, uint32_t r)
{
	return TYP(r) == PT_BRAY && sim->parts[ID(r)].tmp == 2;
}
}

int Element_SWCH::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& s = parts[i];
	// The count stops at the first resting value it meets: 14 runs through 13, 12 and 11 to stay
	// on at 10, while 9 runs down to 0.
	if (s.life != 10 && s.life != 0)
		s.life = sat_sub(s.life, 1);

	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r || sim->TypeBetween(i, ID(r), PT_INSL) == PT_INSL)
			return false;
		Particle const& q = parts[ID(r)];
		if (TYP(r) == PT_SWCH)
		{
			// On and off spread through touching switches.
			if (s.life < 10)
			{
				// Only a switch fully at 0 turns on. One still counting down from 9 refuses, so
				// neighbours that are still on can't revive it while the off state spreads.
				if (s.life == 0 && q.life >= 10)
					s.life = q.life;
			}
			else if (q.life > 0 && q.life < 10)
				s.life = 9;
		}
		else if (TYP(r) == PT_SPRK && q.ctype != PT_PSCN && q.ctype != PT_NSCN && s.life == 10)
		{
			// A held-on switch carries the spark; it comes back on when the spark ends.
			sim->ChangePartType(i, x, y, PT_SPRK);
			s.ctype = PT_SWCH;
			// A life of 4 matches none of the switch or spark conditions above, so the rest of the
			// scan leaves it alone.
			s.life = 4;
		}
		return false;
	});

	// Erasing rays crossing the switch both ways toggle it. The test reads all around the
	// switch, so a switch on the world's edge is never toggled.
	if (x >= 1 && x <= XRES - 2 && y >= 1 && y <= YRES - 2 && !pmap[y - 1][x - 1] && !pmap[y - 1][x + 1] &&
		(IsErasingRay(sim, pmap[y - 1][x]) || IsErasingRay(sim, pmap[y + 1][x])) &&
		(IsErasingRay(sim, pmap[y][x + 1]) || IsErasingRay(sim, pmap[y][x - 1])))
	{
		// Lives 6 to 9 and 11 to 14 ignore the rays, so a lasting crossing doesn't flip the switch
		// every frame: 10 becomes 9, and only at 5 does it jump to 14.
		if (s.life == 10)
			s.life = 9;
		else if (s.life <= 5)
			s.life = 14;
	}
	return 0;
}

int Element_SWCH::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	if (cpart->life > 9)
	{
		*colR = 17;
		*colG = 217;
		*colB = 24;
		*pixelMode |= PMODE_GLOW;
	}
	return 0;
}
