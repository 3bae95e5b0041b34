#include "simulation/elements/Elements.h"

Element_BIZR::Element_BIZR()
{
	Identifier = "DEFAULT_PT_BIZR";
	Name = "BIZR";
	Colour = 0x00FF77;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 295.15f;
	HeatConduct = 29;
	Description = "Bizarre... contradicts the normal state changes.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 400.0f;
	HighTemperatureTransition = PT_BIZRS;
	LowTemperature = 100.0f;
	LowTemperatureTransition = PT_BIZRG;

	// Update and Graphics are set with this element's behaviour.
}
