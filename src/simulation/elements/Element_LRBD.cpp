/*
 * Defines a conducting, burnable liquid that works from its record alone, with a temperature
 * transition at each end of its liquid range.
 */
#include "simulation/elements/Elements.h"

Element_LRBD::Element_LRBD()
{
	Identifier = "DEFAULT_PT_LRBD";
	Name = "LRBD";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.000001f;
	Falldown = 2;
	Flammable = 1000;
	Explosive = 1;
	Meltable = 0;
	Hardness = 2;
	Weight = 45;

	Temperature = 340.15f;
	HeatConduct = 170;
	Description = "Liquid Rubidium.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// Liquid between 311 and 961: the starting 340.15 lies inside, so a new particle does not
	// change at once.
	HighTemperature = 961.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = 311.0f;
	LowTemperatureTransition = PT_RBDM;
}
