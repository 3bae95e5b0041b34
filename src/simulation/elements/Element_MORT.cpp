/*
 * Defines a weightless particle that trails smoke. Its motion comes from the record, while the
 * update works only on the pixel above and leaves the particle's own fields alone.
 */
#include "simulation/elements/Elements.h"

#include "simulation/Simulation.h"


Element_MORT::Element_MORT()
{
	Identifier = "DEFAULT_PT_MORT";
	Name = "MORT";
	Colour = 0xE0E0E0;
	MenuVisible = 1;
	MenuSection = SC_HIDDEN2;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Steam Train.";

	State = ST_NONE;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_MORT::update;
}

int Element_MORT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Smoke above it every frame; refused when that pixel is taken or outside the world.
	sim->CreatePart(-1, x, y - 1, PT_SMKE);
	// Index -1 asks for a new particle, where passing i would replace this one. The result is
	// ignored, so a refused puff is skipped and tried again next update.
	return 0;
}
