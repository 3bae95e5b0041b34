/*
 * Fills in the record of a hidden but enabled powder; the four transition targets are all NT, so
 * the pressure and temperature limits beside them name no element for it to turn into, however hot
 * or compressed it gets.
 */
#include "simulation/elements/Elements.h"

Element_116::Element_116()
{
	Identifier = "DEFAULT_PT_116";
	Name = "EQVE";
	Colour = 0xFFE0A0;
	MenuVisible = 0;
	MenuSection = SC_HIDDEN2;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Shared velocity test";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No functions of its own: a powder that behaves through its record alone.
}
