/*
 * A solid fuse with two countdowns, burning in life and crumbling in tmp. Both wait above 40,
 * start at 39 and act at zero: life turns the fuse into plasma, tmp into PT_FSEP powder. Unlike
 * the powder, a burning fuse carries on to the pressure and neighbour checks in the same update.
 */
#include "simulation/elements/Elements.h"

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_FUSE::Element_FUSE()
{
	Identifier = "DEFAULT_PT_FUSE";
	Name = "FUSE";
	Colour = 0x0A5706;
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
	Hardness = 20;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 200;
	Description = "Solid. Burns slowly. Ignites at somewhat high temperatures and electricity.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FUSE::update;
}

int Element_FUSE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	if (parts[i].life <= 0)
	{
		int const p = sim->CreatePart(i, x, y, PT_PLSM);
		if (p != -1)
			parts[p].life = 50;
		return 1;
	}
	// A fuse lit at 39 takes 39 updates to reach 0 and turns to plasma on the next, unless it
	// crumbles first.
	if (parts[i].life < 40)
	{
		parts[i].life = sat_sub(parts[i].life, 1);
		if (Rand() % 100 == 0)
		{
			int const p = CreateNear(sim, -1, x, y, PT_PLSM);
			if (p != -1)
				parts[p].life = 50;
		}
	}

	// Pressure starts a countdown that crumbles the fuse into powder; 40 is a resting value
	// that neither starts nor counts.
	if (CellAt(sim->airPressure, x, y) > 2.7f && parts[i].tmp > 40)
		parts[i].tmp = 39;
	else if (parts[i].tmp < 40 && parts[i].tmp > 0)
		parts[i].tmp--;
	else if (parts[i].tmp <= 0)
	{
		sim->CreatePart(i, x, y, PT_FSEP);
		return 1;
	}

	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		// A spark lights it at once, while heat needs a 1 in 20 roll for each occupied cell in
		// reach.
		if ((TYP(r) == PT_SPRK || (parts[i].temp >= 973.15f && Rand() % 20 == 0)) && parts[i].life > 40)
			parts[i].life = 39;
		return false;
	});
	return 0;
}
