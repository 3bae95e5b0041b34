/*
 * Records an element kept out of use: Enabled and MenuVisible are both zero, though it still
 * carries a full set of values, among them a starting temperature of 9000 under an upper limit of
 * 10000 whose target is NT.
 */
#include "simulation/elements/Elements.h"

Element_146::Element_146()
{
	Identifier = "DEFAULT_PT_146";
	Name = "BRAN";
	Colour = 0xCCCC00;
	MenuVisible = 0;
	MenuSection = SC_LIFE;
	Enabled = 0;

	Advection = 0.0f;
	AirDrag = 0.0f;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 9000.0f;
	HeatConduct = 40;
	Description = "Brian 6 S6/B246/3";

	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No functions of its own: disabled, so nothing creates it.
}
