/*
 * A powered gravity source whose strength is set by its temperature. Update runs CountDownPower,
 * and at a life of exactly 10 writes the gravity cell and calls SpreadPower for its own type. At
 * other values it writes nothing. Graphics brightens with life.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_GPMP::Element_GPMP()
{
	Identifier = "DEFAULT_PT_GPMP";
	Name = "GPMP";
	Colour = 0x0A3B3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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

	Temperature = 273.15f;
	// Without heat conduction, the temperature that sets the strength does not leak away.
	HeatConduct = 0;
	Description = "Changes gravity to its temp when activated. (use HEAT/COOL).";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_GPMP::update;
	Graphics = &Element_GPMP::graphics;
}

int Element_GPMP::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	CountDownPower(p);
	if (p.life != 10)
		return 0;
	// The limits are 273.15 plus and minus 256, and they are written back to temp. The mass then
	// runs from -51.2 to 51.2; 273.15 gives 0.
	if (p.temp >= 529.15f)
		p.temp = 529.15f;
	if (p.temp <= 17.15f)
		p.temp = 17.15f;
	sim->gravityMass[(y / CELL) * XCELLS + x / CELL] = float((p.temp - 273.15) * 0.2);
	SpreadPower(sim, i, x, y, PT_GPMP);
	return 0;
}

int Element_GPMP::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Widened first because a hugely negative life times 19 would overflow an int; a life of 10
	// adds 190.
	int64_t const lit = int64_t(std::min(cpart->life, 10)) * 19;
	*colG = sat_clamp(*colG + lit);
	*colB = sat_clamp(*colB + lit);
	return 0;
}
