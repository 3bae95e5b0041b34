/*
 * Changes how a solid is drawn while the air pressure at its place is strong in either direction.
 * The update writes the result to tmp as 0 or 1 and graphics reads only that flag, so the picture
 * shows the pressure of the last update.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_INVIS::Element_INVIS()
{
	Identifier = "DEFAULT_PT_INVIS";
	Name = "INVS";
	Colour = 0x00CCCC;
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
	Hardness = 15;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 164;
	Description = "Invisible to everything while under pressure.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_INVIS::update;
	Graphics = &Element_INVIS::graphics;
}

int Element_INVIS::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Only recorded for drawing; the move test asks the pressure itself.
	float const pressure = CellAt(sim->airPressure, x, y);
	// Suction counts as much as pressure, and both limits are exclusive: -4.5 gives 1, while
	// exactly 4 gives 0.
	parts[i].tmp = (pressure > 4.0f || pressure < -4.0f) ? 1 : 0;
	return 0;
}

int Element_INVIS::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// With the flag clear, nothing is written and the values passed in stand.
	if (cpart->tmp)
	{
		*colA = 100;
		*colR = 15;
		*colG = 0;
		*colB = 150;
		*pixelMode = PMODE_BLEND;
	}
	return 0;
}
