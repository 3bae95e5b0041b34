/*
 * Fills the record of the menu entry that erases particles. It has no update and no transition to
 * another type, so the record gives it no behaviour over time.
 */
#include "simulation/elements/Elements.h"

Element_NONE::Element_NONE()
{
	Identifier = "DEFAULT_PT_NONE";
	Name = "";
	Colour = 0x000000;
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
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Erases particles.";

	State = ST_NONE;
	Properties = 0;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Code that calls an element's Update through the table must test for null first.
	Update = nullptr;
	Graphics = &Element::defaultGraphics;
	// IconGenerator: Element_NONE::IconGen, installed by the graphics code (it draws into a PixelBuffer).
}
