/*
 * Lets a gas wander by swapping places with its neighbours. An update draws up to five
 * neighbouring pixels and swaps with the first occupant that is not anchored. Both particles'
 * positions and both pmap entries are rewritten, so the particle array and the map keep agreeing.
 */
#include "simulation/elements/Elements.h"

#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_WARP::Element_WARP()
{
	Identifier = "DEFAULT_PT_WARP";
	Name = "WARP";
	Colour = 0x101010;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.8f;
	AirDrag = -0.0f;
	AirLoss = 0.9f;
	Loss = 0.7f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Displaces other elements.";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_WARP::update;
}

namespace
{
// What warp never trades places with.
bool Anchored(int t)
{
	switch (t)
	{
	case PT_CLNE:
	case PT_DMND:
	case PT_STKM:
	case PT_PCLN:
	case PT_BCLN:
	case PT_WARP:
	case PT_STKM2:
		return true;
	default:
		return false;
	}
}
}

int Element_WARP::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	if (p.tmp2 > 2000)
	{
		// Charged warp from exotic matter: searing hot, building pressure, shedding electrons.
		p.temp = 10000.0f;
		// The division is done on integers: 2001 to 4999 add 0, 5000 adds 1 and 12000 adds 2.
		CellAt(sim->airPressure, x, y) += float(p.tmp2 / 5000);
		if (Rand() % 100 <= 1)
			sim->CreatePart(-3, x, y, PT_ELEC);
	}
	for (int trial = 0; trial < 5; trial++)
	{
		int nx, ny;
		// A failed draw uses up one of the five trials.
		if (!RandomNeighbour<1>(x, y, nx, ny))
			continue;
		uint32_t const r = pmap[ny][nx];
		if (!r || Anchored(TYP(r)))
			continue;
		// Trade places; the displaced particle is flung a little.
		Particle& o = parts[ID(r)];
		p.x = o.x;
		p.y = o.y;
		o.x = float(x);
		o.y = float(y);
		// Gives -1.5, -0.5, 0.5 or 1.5 sideways and, below, -2 to 1 vertically.
		o.vx = Rand() % 4 - 1.5f;
		o.vy = float(Rand() % 4 - 2);
		// Saturating, so a very large life stays at the limit instead of wrapping.
		p.life = sat_add(p.life, 4);
		pmap[y][x] = r;
		pmap[ny][nx] = PMAP(i, p.type);
		// x and y now name the partner's pixel, so a second swap would start from the wrong place.
		break;
	}
	return 0;
}
