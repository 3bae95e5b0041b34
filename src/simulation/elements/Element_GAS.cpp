/*
 * Sets up a light flammable gas with no Update or Graphics of its own, so its behaviour rests on
 * these values. Pressure above 6 condenses it to PT_OIL, and heat above 773 turns it to PT_FIRE.
 */
#include "simulation/elements/Elements.h"

Element_GAS::Element_GAS()
{
	Identifier = "DEFAULT_PT_GAS";
	Name = "GAS";
	Colour = 0xE0FF20;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.75f;
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 600;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 42;
	Description = "Gas. Diffuses. Flammable. Liquefies under pressure.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 6.0f;
	HighPressureTransition = PT_OIL;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 773.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;
}
