/*
 * Sets up an explosive powder through values alone, with no Update or Graphics. It carries
 * Flammable 600 and Explosive 1, and heat above 673 turns it to PT_FIRE. Name is GUN while the
 * identifier ends in GUNP.
 */
#include "simulation/elements/Elements.h"

Element_GUNP::Element_GUNP()
{
	Identifier = "DEFAULT_PT_GUNP";
	Name = "GUN";
	Colour = 0xC0C0D0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.94f;
	Loss = 0.8f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 600;
	Explosive = 1;
	Meltable = 0;
	Hardness = 10;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 97;
	Description = "Light dust. Explosive.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;
}
