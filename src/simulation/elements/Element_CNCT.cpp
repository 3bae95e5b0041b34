/*
 * Sets up a concrete powder through data alone: the constructor gives it falling motion and a glow
 * when hot, and installs no callbacks.
 */
#include "simulation/elements/Elements.h"

Element_CNCT::Element_CNCT()
{
	Identifier = "DEFAULT_PT_CNCT";
	Name = "CNCT";
	Colour = 0xC0C0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Concrete, stronger than stone.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_HOT_GLOW;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// Melting is its only transition. The pressure limits lead to NT, so pressure does not break
	// it, unlike PT_BRCK.
	HighTemperature = 1123.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No update of its own: it falls, piles, melts and reacts through the shared rules.
}
