/*
 * Defines the frozen form of nitrogen, an immobile solid paired with PT_LNTG through their
 * temperature transitions.
 */
#include "simulation/elements/Elements.h"

Element_NICE::Element_NICE()
{
	Identifier = "DEFAULT_PT_NICE";
	Name = "NICE";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 35.0f;
	HeatConduct = 46;
	Description = "Nitrogen Ice.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// Kept just above the 63.0 at which PT_LNTG freezes; with the order swapped, a particle
	// between the limits could flip back and forth.
	HighTemperature = 63.1f;
	HighTemperatureTransition = PT_LNTG;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;
}
