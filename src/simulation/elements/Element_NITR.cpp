/*
 * Defines an explosive liquid that acts through its record alone; heat is the one thing here that
 * changes its type.
 */
#include "simulation/elements/Elements.h"

Element_NITR::Element_NITR()
{
	Identifier = "DEFAULT_PT_NITR";
	Name = "NITR";
	Colour = 0x20E010;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.02f;
	AirLoss = 0.92f;
	Loss = 0.97f;
	Collision = 0.0f;
	Gravity = 0.2f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 1000;
	Explosive = 2;
	Meltable = 0;
	Hardness = 3;
	Weight = 23;

	Temperature = 295.15f;
	HeatConduct = 50;
	Description = "Liquid. Pressure sensitive explosive.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// Past 673 it turns to fire without needing a flame beside it. Element_NEUT::update can also
	// change it, into PT_DESL.
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;
}
