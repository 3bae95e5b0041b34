/*
 * Defines a light, fast-spreading gas that has no update function and does not burn, so its record
 * alone governs it.
 */
#include "simulation/elements/Elements.h"

Element_NTRG::Element_NTRG()
{
	Identifier = "DEFAULT_PT_NTRG";
	Name = "NTRG";
	Colour = 0x66CCCC;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 175.15f;
	HeatConduct = 42;
	Description = "Nitrogen Gas";

	State = ST_GAS;
	Properties = TYPE_GAS;

	// The target is NT, so passing this pressure does not change the type.
	HighPressure = 6.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 9999.0f;
	HighTemperatureTransition = PT_PLSM;
	LowTemperature = -30.0f;
	LowTemperatureTransition = PT_LNTG;
}
