/*
 * Sets up a hidden-menu element that takes no part in motion, burning or melting, and whose update
 * reports its presence to the simulation. The result goes into one shared flag, so it makes no
 * difference how many particles write it or in what order.
 */
#include "simulation/elements/Elements.h"

#include "simulation/Simulation.h"


Element_LOLZ::Element_LOLZ()
{
	Identifier = "DEFAULT_PT_LOLZ";
	Name = "LOLZ";
	Colour = 0x569212;
	MenuVisible = 1;
	MenuSection = SC_HIDDEN2;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 373.0f;
	HeatConduct = 40;
	Description = "Lolz";

	State = ST_GAS;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_LOLZ::update;
}

int Element_LOLZ::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// The next frame's pattern pass redraws every block holding LOLZ.
	sim->lolzPresent = 1;
	// 0 means the particle is still there; updates that kill their own particle return 1.
	return 0;
}
