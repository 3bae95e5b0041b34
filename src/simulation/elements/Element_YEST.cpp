/*
 * Handles yeast, which dies from contact with dead yeast and multiplies while warm. The update
 * first scans two pixels around for dead yeast, then tries to place a new particle next to itself.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_YEST::Element_YEST()
{
	Identifier = "DEFAULT_PT_YEST";
	Name = "YEST";
	Colour = 0xEEE0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 15;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 80;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Yeast, grows when warm (~37C).";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_DYST;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_YEST::update;
}

int Element_YEST::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const entry = pmap[ny][nx];
		if (!entry)
			return false;
		// Dead yeast spreads to living yeast (not in legacy mode); the draw is made either way.
		if (TYP(entry) == PT_DYST && Rand() % 30 == 0 && !sim->legacyEnable)
			sim->ChangePartType(i, x, y, PT_DYST);
		// The scan goes on after a hit, so each dead neighbour makes its own draw.
		return false;
	});
	// Grows at about body temperature.
	if (parts[i].temp > 303.0f && parts[i].temp < 317.0f)
	{
		// Separate variables fix the order of the two draws, which function arguments would leave
		// open. Each offset is -1, 0 or 1: r2 = 5 gives 5 % 3 - 1 = 1.
		int const r1 = Rand();
		int const r2 = Rand();
		sim->CreatePart(-1, x + r2 % 3 - 1, y + r1 % 3 - 1, PT_YEST);
	}
	return 0;
}
