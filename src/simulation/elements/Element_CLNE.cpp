/*
 * Sets up an immovable solid whose whole update is one call to the shared cloning::Duplicate, so
 * its copying behaviour is changed there and not here.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/CloneCommon.h"

Element_CLNE::Element_CLNE()
{
	Identifier = "DEFAULT_PT_CLNE";
	Name = "CLNE";
	Colour = 0xFFD010;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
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
	Description = "Solid. Duplicates any particles it touches.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// With NT for all four transitions, neither heat nor pressure turns it into something else.
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_CLNE::update;
	Graphics = &Element::defaultGraphics;
}

int Element_CLNE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	// Only the index and position are handed on; the neighbour counts and pmap are not used here.
	cloning::Duplicate(sim, i, x, y);
	return 0;
}
