/*
 * Sets up a light gas and lets it drive the air grid. An update first nudges the pressure of
 * nearby air cells toward a hundredth of the particle's temperature, then scans the touching
 * particles for two random reactions: water may turn to fog, and oxygen may be consumed while the
 * gas itself becomes water. The pressure step comes first, so it works with the temperature from
 * before any reaction.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_BOYL::Element_BOYL()
{
	Identifier = "DEFAULT_PT_BOYL";
	Name = "BOYL";
	Colour = 0x0A3200;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.18f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 42;
	Description = "Boyle, variable pressure gas. Expands when heated.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BOYL::update;
}

int Element_BOYL::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Pressure follows temperature. The own cell and the cells above and below are only
	// pushed up; the cells to the sides are pulled both ways.
	float const limit = parts[i].temp * 0.01f;
	int const cx = x / CELL, cy = y / CELL;
	float* const pv = sim->airPressure;
	auto raise = [&](int col, int row) {
		float& p = pv[row * XCELLS + col];
		// At the default 297.15 K the limit is about 2.97, so a cell at 0 gains about 0.003 per
		// call.
		if (p < limit)
			p += (limit - p) * 0.001f;
	};
	auto pull = [&](int col, int row) {
		float& p = pv[row * XCELLS + col];
		p += (limit - p) * 0.001f;
	};
	raise(cx, cy);
	// The border checks are in particle coordinates, not cells, so they must stay in step with
	// CELL.
	if (y < YRES - 4)
		raise(cx, cy + 1);
	if (x < XRES - 4)
	{
		pull(cx + 1, cy);
		if (y < YRES - 4)
			pull(cx + 1, cy + 1);
	}
	if (y > 3)
		raise(cx, cy - 1);
	if (x > 3)
	{
		pull(cx - 1, cy);
		if (y > 3)
			pull(cx - 1, cy - 1);
	}

	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if (rt == PT_WATR)
		{
			if (Rand() % 30 < 1)
				sim->ChangePartType(ID(r), nx, ny, PT_FOG);
		}
		else if (rt == PT_O2)
		{
			if (Rand() % 9 < 1)
			{
				sim->KillPart(ID(r));
				sim->ChangePartType(i, x, y, PT_WATR);
				pv[cy * XCELLS + cx] += 4.0f;
			}
		}
		return false;
	});
	return 0;
}
