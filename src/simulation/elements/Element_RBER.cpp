/*
 * Makes the air cell under a rubber particle block both airflow and heat. The update first decides
 * from the neighbours whether the particle is part of a large enough mass, then sets two flags in
 * the shared air field. Heat above 500 turns the solid into MRBR.
 */
#include "simulation/elements/Elements.h"

#include "simulation/AirField.h"
#include "simulation/elements/ElementCommon.h"

Element_RBER::Element_RBER()
{
	Identifier = "DEFAULT_PT_RBER";
	Name = "RBER";
	Colour = 0x333333;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 1;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 10;
	Description = "Rubber, insulates, protects, melts and smokes to the high hells.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 500.0f;
	HighTemperatureTransition = PT_MRBR;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_RBER::update;
	Graphics = &Element::defaultGraphics;
}

int Element_RBER::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	// The body of a rubber mass and its surface seal the cell; stray specks (over six
	// foreign neighbours) and thin strands do not, unless tmp forces it.
	if (otherNeighbours > 2 && !parts[i].tmp)
	{
		if (otherNeighbours > 6)
			return 0;
		auto rubber = [&](int px, int py) {
			// The bounds are tested before the map is read, because a particle at the edge would
			// otherwise index outside pmap.
			return px >= 0 && px < XRES && py >= 0 && py < YRES && TYP(pmap[py][px]) == PT_RBER;
		};
		// Adds the four results as 0 or 1; diagonals do not count. A strand's end touches one
		// rubber pixel and stops here, while a pixel with rubber left and right goes on.
		if (rubber(x - 1, y) + rubber(x + 1, y) + rubber(x, y - 1) + rubber(x, y + 1) < 2)
			return 0;
	}
	// The flags cover a whole cell, so one qualifying particle seals all its pixels. This code
	// only sets them and never clears them.
	sim->airField->blocksAir[y / CELL][x / CELL] = 1;
	sim->airField->blocksHeat[y / CELL][x / CELL] = 1;
	return 0;
}
