/*
 * Sets up a flammable liquid that slowly turns to PT_FUME on its own and to fire when pressed or
 * heated too far.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_LGAS::Element_LGAS()
{
	Identifier = "DEFAULT_PT_LGAS";
	Name = "LGAS";
	Colour = 0xFFFF33;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 5;
	Weight = 15;

	Temperature = 295.15f;
	HeatConduct = 42;
	Description = "Liquid gas. You might find this in a car.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	// Either limit alone is enough: a pressure above 30, or a temperature above 393.
	HighPressure = 30.0f;
	HighPressureTransition = PT_FIRE;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 393.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_LGAS::update;
}

// With one chance in 1000 per update, about half of a pool is left after 693 updates.
int Element_LGAS::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Slow evaporation; the fume is made in place with its own creation values.
	if (Rand() % 1000 == 0)
		sim->CreatePart(i, x, y, PT_FUME);
	return 0;
}
