#include "simulation/elements/Elements.h"

Element_ACID::Element_ACID()
{
	Identifier = "DEFAULT_PT_ACID";
	Name = "ACID";
	Colour = 0xED55FF;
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
	Flammable = 40;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 10;

	Temperature = 295.15f;
	HeatConduct = 34;
	Description = "Dissolves almost everything.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_DEADLY;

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
