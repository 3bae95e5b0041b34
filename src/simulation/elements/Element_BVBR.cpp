/*
 * Sets up the powder form of vibranium: the constructor decides how the grains move and fall, but
 * update and drawing are borrowed from Element_VIBR, so a change to those callbacks reaches this
 * element too.
 */
#include "simulation/elements/Elements.h"

Element_BVBR::Element_BVBR()
{
	Identifier = "DEFAULT_PT_BVBR";
	Name = "BVBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 67;

	Temperature = 273.15f;
	HeatConduct = 164;
	Description = "Broken vibranium.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Broken vibranium behaves and looks like vibranium.
	Update = &Element_VIBR::update;
	// Both callbacks also run on PT_BVBR particles and must not assume PT_VIBR.
	Graphics = &Element_VIBR::graphics;
}
