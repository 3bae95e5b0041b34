#include "simulation/elements/Elements.h"

Element_YEST::Element_YEST()
{
	Identifier = "DEFAULT_PT_YEST";
	Name = "YEST";
	Colour = 0xEEE0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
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
	Flammable = 15;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 80;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Yeast, grows when warm (~37C).";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_DYST;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Update and Graphics are set with this element's behaviour.
}
