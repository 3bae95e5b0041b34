/*
 * Describes the gas phase, which starts at about 95 degrees, just under the limit of 100 where it
 * turns into the liquid PT_BIZR, so a new particle begins inside its own range; no other
 * transition names a product.
 */
#include "simulation/elements/Elements.h"

Element_BIZRG::Element_BIZRG()
{
	Identifier = "DEFAULT_PT_BIZRG";
	Name = "BIZG";
	Colour = 0x00FFBB;
	MenuVisible = 1;
	MenuSection = SC_HIDDEN2;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 2.75f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 95.149994f;
	HeatConduct = 42;
	Description = "Bizarre gas";

	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 100.0f;
	HighTemperatureTransition = PT_BIZR;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = Element_BIZRG::update;
	Graphics = Element_BIZRG::graphics;
}
