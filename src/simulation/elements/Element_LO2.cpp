/*
 * Defines a cold liquid with no update function of its own, so its record alone decides how it
 * moves, burns and boils. Crossing 90.1 turns it into PT_O2.
 */
#include "simulation/elements/Elements.h"

Element_LO2::Element_LO2()
{
	Identifier = "DEFAULT_PT_LO2";
	Name = "LOXY";
	Colour = 0x80A0EF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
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
	Flammable = 5000;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 30;

	Temperature = 80.0f;
	HeatConduct = 70;
	Description = "Liquid Oxygen. Very cold. Reacts with fire";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// PT_O2 condenses below 90.0, so a particle between 90.0 and 90.1 stays as it is.
	HighTemperature = 90.1f;
	HighTemperatureTransition = PT_O2;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;
}
