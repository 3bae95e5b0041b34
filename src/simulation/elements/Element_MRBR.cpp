/*
 * Defines a thick liquid that sets into PT_RBER when cold and otherwise wears away into smoke by
 * chance.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_MRBR::Element_MRBR()
{
	Identifier = "DEFAULT_PT_MRBR";
	Name = "MRBR";
	Colour = 0x999999;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 5;
	Hardness = 1;
	Weight = 23;

	Temperature = 295.15f;
	HeatConduct = 50;
	Description = "Liquid. Pressure sensitive explosive.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	// Both pressure transitions and the hot one name PT_MRBR itself, so the cold one is the only
	// transition to another type.
	HighPressure = 256.0f;
	HighPressureTransition = PT_MRBR;
	LowPressure = 0.0f;
	LowPressureTransition = PT_MRBR;
	HighTemperature = 9999.0f;
	HighTemperatureTransition = PT_MRBR;
	LowTemperature = 500.0f;
	LowTemperatureTransition = PT_RBER;

	Update = &Element_MRBR::update;
}

int Element_MRBR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Molten rubber slowly smokes away, replaced in place.
	if (Rand() % 1000 == 0)
		sim->CreatePart(i, x, y, PT_SMKE);
	// The odds of 1 in 1000 give an average life of about 1000 updates. A replaced particle still
	// fills slot i, so 0 is returned.
	return 0;
}
