/*
 * Models ice that can turn to salt water, freeze a neighbour or chill itself. Each update looks at
 * the particles around it; salt may dissolve the ice, while PT_FRZZ marks the ice's ctype and may
 * itself become ice. That ctype is the memory between updates: once it is PT_FRZW, later updates
 * lower the temperature.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

Element_ICEI::Element_ICEI()
{
	Identifier = "DEFAULT_PT_ICEI";
	Name = "ICE";
	Colour = 0xA0C0FF;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0003f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 245.15f;
	HeatConduct = 46;
	Description = "Solid. Freezes water. Crushes under pressure. Cools down air.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 0.8f;
	HighPressureTransition = PT_SNOW;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 252.05f;
	HighTemperatureTransition = ST;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_ICEI::update;
}

int Element_ICEI::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Ice that came from freeze water keeps cooling by itself.
	if (parts[i].ctype == PT_FRZW)
		parts[i].temp = clamp_float(parts[i].temp - 1.0f, MIN_TEMP, MAX_TEMP);
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if (rt == PT_SALT || rt == PT_SLTW)
		{
			// Salt lowers the melting point to salt water's freezing point.
			if (parts[i].temp > sim->elements[PT_SLTW].LowTemperature && Rand() % 1000 < 1)
			{
				// Both sides change on the same draw, so salt is used up together with the ice it
				// dissolves.
				sim->ChangePartType(i, x, y, PT_SLTW);
				sim->ChangePartType(ID(r), nx, ny, PT_SLTW);
			}
		}
		else if (rt == PT_FRZZ)
		{
			// Set before the 1 in 1000 draw, so cooling starts with the next update even when the
			// neighbour stays as it is.
			parts[i].ctype = PT_FRZW;
			if (Rand() % 1000 < 1)
				sim->ChangePartType(ID(r), nx, ny, PT_ICEI);
		}
		return false;
	});
	return 0;
}
