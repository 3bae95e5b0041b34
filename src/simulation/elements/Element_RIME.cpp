/*
 * Holds frost still and turns it into fog when a neighbour is electrically active. The charge is
 * kept in the fog's life, and charged fog converts the frost next to it, so a single spark can
 * spread through a whole patch. Above 273.15 the frost becomes water instead.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_RIME::Element_RIME()
{
	Identifier = "DEFAULT_PT_RIME";
	Name = "RIME";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = SC_HIDDEN2;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 100;

	Temperature = 243.15f;
	HeatConduct = 100;
	Description = "Not quite Ice";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_WATR;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_RIME::update;
}

int Element_RIME::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Frost does not move; a spark or charged fog turns it into fog carrying a charge.
	parts[i].vx = 0.0f;
	parts[i].vy = 0.0f;
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if (rt == PT_SPRK)
		{
			// The life is written after the type change, so the fog starts with 60 to 109.
			sim->ChangePartType(i, x, y, PT_FOG);
			parts[i].life = Rand() % 50 + 60;
		}
		else if (rt == PT_FOG && parts[ID(r)].life > 0)
		{
			// Takes over the neighbour's remaining life without lowering the neighbour's own.
			sim->ChangePartType(i, x, y, PT_FOG);
			parts[i].life = parts[ID(r)].life;
		}
		// The scan goes on after a conversion, so with several active neighbours the last one
		// visited decides the life.
		return false;
	});
	return 0;
}
