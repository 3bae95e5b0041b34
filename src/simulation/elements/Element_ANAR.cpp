/*
 * Describes a powder whose Gravity, Advection and AirDrag are all negative, and lets nearby
 * PT_HFLM convert it. The update only looks for that one type within two pixels; with none there,
 * nothing changes.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_ANAR::Element_ANAR()
{
	Identifier = "DEFAULT_PT_ANAR";
	Name = "ANAR";
	Colour = 0xFFFFEE;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = -0.7f;
	AirDrag = -0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.1f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Very light dust. Behaves opposite gravity";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_ANAR::update;
}

int Element_ANAR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Cold flame ignites it into more cold flame, pulling the air in.
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const entry = pmap[ny][nx];
		if (!entry)
			return false;
		// The roll is made for each PT_HFLM neighbour separately, so more of them mean a higher
		// chance per update. The scan also runs on after a success, and a second one draws a new
		// life and lowers the pressure again.
		if (TYP(entry) == PT_HFLM && OneIn(22))
		{
			sim->ChangePartType(i, x, y, PT_HFLM);
			// Life lands between 50 and 199, which spreads out the moments at which neighbouring
			// flames end.
			parts[i].life = Rand() % 150 + 50;
			parts[i].temp = 0.0f;
			parts[ID(entry)].temp = 0.0f;
			CellAt(sim->airPressure, x, y) -= 0.5f;
		}
		return false;
	});
	return 0;
}
