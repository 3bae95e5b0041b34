/*
 * Explodes after passing through a short chain of states held in tmp, moving at most one step per
 * update because the state is read once at the start. Heat or a hot neighbour sets 1, the next
 * update spreads 2 through the connected body, the one after sets 3, and the following one blows
 * up. The return value is 1 only for that last step.
 */
#include "simulation/elements/Elements.h"

#include <cstddef>

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

Element_BANG::Element_BANG()
{
	Identifier = "DEFAULT_PT_BANG";
	Name = "TNT";
	Colour = 0xC05050;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 88;
	Description = "Explosive.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BANG::update;
}

int Element_BANG::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// tmp: 0 intact, 1 triggered, 2 and 3 counting down, above 3 exploding, negative inert.
	int const state = parts[i].tmp;
	// Leaving here comes before the heat test, so a negative tmp cannot be triggered by
	// temperature or by neighbours.
	if (state < 0)
		return 0;
	if (state == 0)
	{
		if (parts[i].temp >= 673.0f)
		{
			parts[i].tmp = 1;
			return 0;
		}
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			int const rt = TYP(pmap[ny][nx]);
			if (rt == PT_FIRE || rt == PT_SPRK || rt == PT_PLSM || rt == PT_LIGH)
				parts[i].tmp = 1;
			return false;
		});
		return 0;
	}
	if (state == 1)
	{
		// The whole connected body starts its countdown at once, so it goes off together.
		// A particle hidden under another one at its pixel only starts its own.
		if (ID(pmap[y][x]) == i)
		{
			int const two = 2;
			sim->FloodFillProperty(x, y, offsetof(Particle, tmp), &two, 2);
		}
		// Set directly as well, since the fill is skipped for a particle that does not own its map
		// entry and it would otherwise stay at 1.
		parts[i].tmp = 2;
		return 0;
	}
	if (state == 2)
	{
		parts[i].tmp = 3;
		return 0;
	}

	// The temperature is saved first because CreatePart reuses this slot for the product, whose
	// heat is then worked out from the old value.
	float const t = parts[i].temp;
	CellAt(sim->airPressure, x, y) += 0.5f;
	parts[i].tmp = 0;
	if (Rand() % 3 == 0)
	{
		int const product = (Rand() & 1) ? PT_SMKE : PT_FIRE;
		sim->CreatePart(i, x, y, product);
		// A particle at 295.15 gives 2499 + 20.02 = 2519.02; the clamp matters for explosive that
		// was already very hot.
		parts[i].temp = clamp_float(2499.0f + (t - 275.13f), MIN_TEMP, MAX_TEMP);
	}
	else if (Rand() % 15)
	{
		// This takes 14 in 15 of the remaining two thirds, about 62% of all particles, which
		// leaves roughly 4% to become flying embers.
		sim->KillPart(i);
	}
	else
	{
		sim->CreatePart(i, x, y, PT_EMBR);
		parts[i].tmp = 0;
		parts[i].life = 50;
		parts[i].temp = clamp_float(3333.0f + (t - 275.13f), MIN_TEMP, MAX_TEMP);
		parts[i].vx = float(Rand() % 20 - 10);
		parts[i].vy = float(Rand() % 20 - 10);
	}
	return 1;
}
