#include "simulation/elements/Elements.h"

#include "simulation/AirField.h"
#include "simulation/elements/ElementCommon.h"


Element_TTAN::Element_TTAN()
{
	Identifier = "DEFAULT_PT_TTAN";
	Name = "TTAN";
	Colour = 0x909090;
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
	Meltable = 1;
	Hardness = 50;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Titanium, Higher melting temperature than other metals, blocks all air pressure";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1941.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_TTAN::update;
}

int Element_TTAN::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Also RBER's update: it still looks for TTAN beside it, whatever its own element.
	if (otherNeighbours > 2 && !parts[i].tmp)
	{
		if (otherNeighbours > 6)
			return 0;
		// Row 0 counts here, unlike the usual scans.
		auto titanium = [&](int px, int py) {
			return px >= 0 && px < XRES && py >= 0 && py < YRES && TYP(pmap[py][px]) == PT_TTAN;
		};
		int const n = titanium(x - 1, y) + titanium(x, y - 1) + titanium(x, y + 1) + titanium(x + 1, y);
		if (n < 2)
			return 0;
	}
	// The frame step rebuilds the masks from the walls every frame, so this lasts one air step.
	sim->airField->blocksAir[y / CELL][x / CELL] = 1;
	sim->airField->blocksHeat[y / CELL][x / CELL] = 1;
	return 0;
}
