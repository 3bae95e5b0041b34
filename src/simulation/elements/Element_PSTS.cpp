/*
 * Defines a solid with no update or graphics code, so the values set here are all this element
 * brings of its own.
 */
#include "simulation/elements/Elements.h"

Element_PSTS::Element_PSTS()
{
	Identifier = "DEFAULT_PT_PSTS";
	Name = "PSTS";
	Colour = 0x776677;
	MenuVisible = 0;
	MenuSection = SC_HIDDEN;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Solid form of PSTE, temporary";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	// Unlike most limits in this record, this one is in normal range: when pressure drops below
	// 0.5, the solid turns back into PSTE.
	LowPressure = 0.5f;
	LowPressureTransition = PT_PSTE;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// No functions of its own: it behaves through its record alone.
}
