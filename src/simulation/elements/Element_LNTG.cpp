/*
 * Sets up liquid nitrogen purely as a record of constants, with no update or graphics function
 * assigned here.
 */
#include "simulation/elements/Elements.h"

Element_LNTG::Element_LNTG()
{
	Identifier = "DEFAULT_PT_LNTG";
	Name = "LN2";
	Colour = 0x80A0DF;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 30;

	Temperature = 70.15f;
	HeatConduct = 70;
	Description = "Liquid Nitrogen. Very cold.";

	State = ST_SOLID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 77.0f;
	HighTemperatureTransition = NT;
	// PT_NICE turns back at 63.1, so the two limits leave a 0.1 gap: a particle at 63.05 stays
	// whichever it is.
	LowTemperature = 63.0f;
	LowTemperatureTransition = PT_NICE;
}
