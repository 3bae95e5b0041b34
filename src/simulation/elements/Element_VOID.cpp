/*
 * Describes a fixed solid that swallows particles, purely through constants and the default
 * drawing function.
 */
#include "simulation/elements/Elements.h"

Element_VOID::Element_VOID()
{
	Identifier = "DEFAULT_PT_VOID";
	Name = "VOID";
	Colour = 0x790B0B;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 1.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0003f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Hole, will drain away any particles.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	// The four limits from here on are all paired with NT, so neither pressure nor temperature
	// names another element for it to turn into.
	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = nullptr; // the move rules drain what enters it
	Graphics = &Element::defaultGraphics;
}
