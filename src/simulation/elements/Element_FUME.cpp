/*
 * Sets up a highly flammable gas (900 against 600 for GAS) purely through values, with no Update
 * or Graphics set here. Pressure above 6 turns it to PT_LGAS and heat above 573 to PT_FIRE.
 */
#include "simulation/elements/Elements.h"

Element_FUME::Element_FUME()
{
	Identifier = "DEFAULT_PT_FUME";
	Name = "FUME";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.999f;
	Diffusion = 0.1f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 900;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 0;

	Temperature = 297.15f;
	HeatConduct = 42;
	Description = "Liquid Gas Vapor";

	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 6.0f;
	HighPressureTransition = PT_LGAS;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;
}
