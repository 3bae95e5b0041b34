/*
 * Fills in the record of a flammable powder that MenuVisible keeps out of the menu. Its one
 * transition to another element gives DUST past 473 kelvin, about 200 degrees Celsius, whose
 * Flammable value is 10 instead of 20.
 */
#include "simulation/elements/Elements.h"

Element_DYST::Element_DYST()
{
	Identifier = "DEFAULT_PT_DYST";
	Name = "DYST";
	Colour = 0xBBB0A0;
	MenuVisible = 0;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 80;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Dead Yeast.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 473.0f;
	HighTemperatureTransition = PT_DUST;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No update of its own: it falls, piles, melts and reacts through the shared rules.
}
