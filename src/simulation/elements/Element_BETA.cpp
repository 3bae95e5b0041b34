#include "simulation/elements/Elements.h"

Element_BETA::Element_BETA()
{
	Identifier = "DEFAULT_PT_BETA";
	Name = "BETA";
	Colour = 0x00FF00;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -1.0f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Beta- Radiation, Produces Free Electrons While Going Through Air";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Update and Graphics are set with this element's behaviour.
}
