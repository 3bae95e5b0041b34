/*
 * Defines a conducting, flammable and explosive solid purely through its record, with no update or
 * graphics code of its own.
 */
#include "simulation/elements/Elements.h"

Element_RBDM::Element_RBDM()
{
	Identifier = "DEFAULT_PT_RBDM";
	Name = "RBDM";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 1000;
	Explosive = 1;
	Meltable = 50;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 240;
	Description = "Rubidium, explosive, especially on contact with water, low melting point";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// A new particle starts at 295.15, so warming it by about 17 degrees is enough to turn it into
	// LRBD.
	HighTemperature = 312.0f;
	HighTemperatureTransition = PT_LRBD;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;
}
