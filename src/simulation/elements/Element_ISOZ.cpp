/*
 * Describes a radioactive liquid whose update is just the decay step it shares with its solid
 * form, PT_ISZS.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_ISOZ::Element_ISOZ()
{
	Identifier = "DEFAULT_PT_ISOZ";
	Name = "ISOZ";
	Colour = 0xAA30D0;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 24;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Radioactive liquid";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	// Freezing happens at 160 but the solid melts only at 300, so between the two a particle keeps
	// whichever form it has.
	LowTemperature = 160.0f;
	LowTemperatureTransition = PT_ISZS;

	Update = &Element_ISOZ::update;
}

int Element_ISOZ::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// The decay logic sits in this helper, so a change there alters PT_ISZS as well.
	DecayUnderSuction(sim, i, x, y);
	return 0;
}
