/*
 * Fills in the record of a glass powder whose one active transition is melting: the upper
 * temperature limit of 1973 leads to PT_LAVA, while the low temperature and both pressure limits
 * lead to NT and so name no product.
 */
#include "simulation/elements/Elements.h"

Element_BGLA::Element_BGLA()
{
	Identifier = "DEFAULT_PT_BGLA";
	Name = "BGLA";
	Colour = 0x606060;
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
	Meltable = 5;
	Hardness = 0;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Broken Glass, Heavy particles. Meltable. Bagels.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_HOT_GLOW;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No update of its own: it falls, piles, melts and reacts through the shared rules.
}
