/*
 * Describes the solid phase, which exists on the hot side: it starts at 595.15 and turns into the
 * liquid PT_BIZR on cooling past 400, the same figure at which that liquid hardens, while heating
 * leads to NT.
 */
#include "simulation/elements/Elements.h"

Element_BIZRS::Element_BIZRS()
{
	Identifier = "DEFAULT_PT_BIZRS";
	Name = "BIZS";
	Colour = 0x00E455;
	MenuVisible = 1;
	MenuSection = SC_HIDDEN2;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 595.15f;
	HeatConduct = 251;
	Description = "Bizarre solid";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = 400.0f;
	LowTemperatureTransition = PT_BIZR;

	Update = Element_BIZRS::update;
	Graphics = Element_BIZRS::graphics;
}
