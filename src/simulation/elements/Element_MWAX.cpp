/*
 * Describes molten wax as a flammable liquid that becomes PT_WAX when cooled and PT_FIRE when
 * overheated.
 */
#include "simulation/elements/Elements.h"

Element_MWAX::Element_MWAX()
{
	Identifier = "DEFAULT_PT_MWAX";
	Name = "MWAX";
	Colour = 0xE0E0AA;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.000001f;
	Falldown = 2;
	Flammable = 5;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 25;

	Temperature = 323.15f;
	HeatConduct = 44;
	Description = "Liquid Wax.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	// Must stay below the starting 323.15, or new particles would turn to PT_WAX at once; the
	// margin is only 5.15 degrees.
	LowTemperature = 318.0f;
	LowTemperatureTransition = PT_WAX;

	// No functions of its own: it behaves through its record alone.
}
