#include "simulation/elements/Elements.h"

Element_RBER::Element_RBER()
{
	Identifier = "DEFAULT_PT_RBER";
	Name = "RBER";
	Colour = 0x333333;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 1;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 10;
	Description = "Rubber, insulates, protects, melts and smokes to the high hells.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 500.0f;
	HighTemperatureTransition = PT_MRBR;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Update and Graphics are set with this element's behaviour.
}
