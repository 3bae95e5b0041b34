/*
 * Sets up a motionless solid whose one transition is melting into PT_MWAX when hot.
 */
#include "simulation/elements/Elements.h"

Element_WAX::Element_WAX()
{
	Identifier = "DEFAULT_PT_WAX";
	Name = "WAX";
	Colour = 0xF0F0BB;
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
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	// InitMoveRules refuses movers weighing 100 or less, unless a later rule there overrides it.
	Weight = 100;

	Temperature = 295.15f;
	// Out of 255; at 0 neighbours could not warm it.
	HeatConduct = 44;
	Description = "Wax. Melts at moderately high temperatures.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// In kelvin, about 46 °C, 24 degrees above the starting temperature.
	HighTemperature = 319.0f;
	HighTemperatureTransition = PT_MWAX;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No functions of its own: it behaves through its record alone.
}
