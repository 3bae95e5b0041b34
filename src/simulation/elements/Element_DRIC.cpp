/*
 * Sets up a cold, motionless solid purely through constants: warming turns it into PT_CO2, whose
 * own record turns it back when chilled.
 */
#include "simulation/elements/Elements.h"

Element_DRIC::Element_DRIC()
{
	Identifier = "DEFAULT_PT_DRIC";
	Name = "DRIC";
	Colour = 0xE0E0E0;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 172.65f;
	HeatConduct = 2;
	Description = "Dry Ice.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// One degree above the 194.65 at which CO2 freezes back, so a particle at 195 keeps whichever
	// form it has instead of flipping between them.
	HighTemperature = 195.65f;
	HighTemperatureTransition = PT_CO2;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No functions of its own: it behaves through its record alone.
}
