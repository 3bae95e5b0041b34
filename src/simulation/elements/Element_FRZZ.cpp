#include "simulation/elements/Elements.h"

Element_FRZZ::Element_FRZZ()
{
	Identifier = "DEFAULT_PT_FRZZ";
	Name = "FRZZ";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.9f;
	Collision = -0.1f;
	Gravity = 0.05f;
	Diffusion = 0.01f;
	HotAir = -0.00005f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 50;

	Temperature = 253.15f;
	HeatConduct = 46;
	Description = "Freeze powder. When melted, forms ice that always cools. Spreads with regular water.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 1.8f;
	HighPressureTransition = PT_SNOW;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_WATR;
	LowTemperature = 50.0f;
	LowTemperatureTransition = PT_ICEI;

	// Update and Graphics are set with this element's behaviour.
}
