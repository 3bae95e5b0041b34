/*
 * Makes snow turn to salt water beside salt, and keeps snow of one particular origin cooling
 * itself. The ctype field records that origin and is only read here. Ordinary melting by heat is
 * left to the transition at 273.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

Element_SNOW::Element_SNOW()
{
	Identifier = "DEFAULT_PT_SNOW";
	Name = "SNOW";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.9f;
	Collision = -0.1f;
	Gravity = 0.05f;
	Diffusion = 0.01f;
	HotAir = -0.00005f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 50;

	Temperature = 265.15f;
	HeatConduct = 46;
	Description = "Light particles.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 273.0f;
	HighTemperatureTransition = ST;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SNOW::update;
}

int Element_SNOW::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Snow with ctype FRZW loses one degree per update, and the clamp stops it at MIN_TEMP.
	if (parts[i].ctype == PT_FRZW)
		parts[i].temp = clamp_float(parts[i].temp - 1.0f, MIN_TEMP, MAX_TEMP);
	// Snow melts next to salt at any temperature.
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		int const rt = TYP(r);
		// One chance in 1000 per salty neighbour within two pixels, so more salt melts snow
		// faster.
		if (r && (rt == PT_SALT || rt == PT_SLTW) && Rand() % 1000 < 1)
		{
			// Both particles become salt water, so a grain of salt is used up by the snow it
			// melts.
			sim->ChangePartType(i, x, y, PT_SLTW);
			sim->ChangePartType(ID(r), nx, ny, PT_SLTW);
		}
		// The scan does not stop after melting, so another salty neighbour can still be converted
		// in the same update.
		return false;
	});
	return 0;
}
