/*
 * Sets the constants of a falling powder that glows with heat and turns into lava above 2573.15,
 * and hooks in its own update and graphics functions.
 */
#include "simulation/elements/Elements.h"

Element_PQRT::Element_PQRT()
{
	Identifier = "DEFAULT_PT_PQRT";
	Name = "PQRT";
	Colour = 0x88BBBB;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.27f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 3;
	Description = "Broken quartz.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_HOT_GLOW;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Static members convert to function pointers without the ampersand; a non-static one would
	// not compile here.
	Update = Element_PQRT::update;
	Graphics = Element_PQRT::graphics;
}
