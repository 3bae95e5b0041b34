/*
 * Defines a flammable liquid that evaporates when warmed.
 */
#include "simulation/elements/Elements.h"

Element_OIL::Element_OIL()
{
	Identifier = "DEFAULT_PT_OIL";
	Name = "OIL";
	Colour = 0x404010;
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
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 5;
	Weight = 20;

	Temperature = 295.15f;
	HeatConduct = 42;
	Description = "Liquid. Flammable.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// From the starting 295.15, a rise of just under 38 degrees is enough to turn it into PT_GAS.
	// The cold side has no target, so cooling leaves it as it is.
	HighTemperature = 333.0f;
	HighTemperatureTransition = PT_GAS;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No functions of its own: it behaves through its record alone.
}
