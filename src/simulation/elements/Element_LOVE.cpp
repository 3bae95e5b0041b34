/*
 * Sets up a hidden-menu element that stays inert in the record and, from its update, tells the
 * simulation that at least one such particle exists. The flag is shared and each writer stores the
 * same 1, so repeated writes in a frame do no harm.
 */
#include "simulation/elements/Elements.h"

#include "simulation/Simulation.h"


Element_LOVE::Element_LOVE()
{
	Identifier = "DEFAULT_PT_LOVE";
	Name = "LOVE";
	Colour = 0xFF30FF;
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
	Description = "Love...";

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

	Update = &Element_LOVE::update;
}

int Element_LOVE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// The next frame's pattern pass redraws every block holding LOVE.
	sim->lovePresent = 1;
	// The particle itself is left untouched, so 0 is right here.
	return 0;
}
