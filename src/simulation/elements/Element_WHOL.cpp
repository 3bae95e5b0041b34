/*
 * Describes a fixed vent through constants alone; its positive HotAir contrasts with the negative
 * one of VOID.
 */
#include "simulation/elements/Elements.h"

Element_WHOL::Element_WHOL()
{
	// The identifier and the menu name differ: DEFAULT_PT_WHOL is shown as VENT.
	Identifier = "DEFAULT_PT_WHOL";
	Name = "VENT";
	Colour = 0xEFEFEF;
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
	HotAir = 0.01f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 279.15f;
	HeatConduct = 255;
	Description = "Air vent, creates pressure and pushes other particles away.";

	// The state is ST_NONE although the properties say solid, so tests on State and on Properties
	// give different answers.
	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = nullptr; // HotAir raises the pressure; the move rules swallow anti-air
	Graphics = &Element::defaultGraphics;
}
