/*
 * Describes the frozen form of PT_ISOZ, which runs the same decay step as the liquid and turns
 * back into it when warm.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_ISZS::Element_ISZS()
{
	Identifier = "DEFAULT_PT_ISZS";
	Name = "ISZS";
	Colour = 0x662089;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0007f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	// Created 20 degrees below the liquid's freezing limit of 160, and 160 below its own melting
	// limit.
	Temperature = 140.0f;
	HeatConduct = 251;
	Description = "Solid form of ISOZ, slowly decays.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// Must stay above PT_ISOZ's lower limit of 160, or a particle between the limits would flip
	// back and forth.
	HighTemperature = 300.0f;
	HighTemperatureTransition = PT_ISOZ;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_ISZS::update;
}

int Element_ISZS::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	DecayUnderSuction(sim, i, x, y);
	return 0;
}
