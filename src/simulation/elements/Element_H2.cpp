/*
 * Hydrogen gas whose reactions depend on local pressure. The neighbour scan runs first: above 8 it
 * turns PT_DESL into water and itself into oil, and up to 45 it catches fire from flame, plasma or
 * lava. After the scan, with pressure above 50 and temperature above 2273.15, it may fuse into
 * PT_NBLE and throw out hot particles. Between 45 and 50 it neither burns nor fuses.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_H2::Element_H2()
{
	Identifier = "DEFAULT_PT_H2";
	Name = "HYGN";
	Colour = 0x5070FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Combines with O2 to make WATR";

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

	Update = &Element_H2::update;
}

namespace
{
// Burning: the gas becomes a fire marked as fed by hydrogen, a little hotter than usual.
void Ignite(Simulation* sim, int i, int x, int y, Particle* parts)
{
	// The mark and extra heat go on after CreatePart, since they belong to the new fire in slot i.
	sim->CreatePart(i, x, y, PT_FIRE);
	parts[i].tmp |= 1;
	parts[i].temp += Rand() / 327;
}
}

int Element_H2::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// A reference, so each test reads the cell as it stands at that moment, not a copy from the
	// start.
	float const& pressure = CellAt(sim->airPressure, x, y);
	ScanNeighboursWithTopRow<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if (pressure > 8.0f && rt == PT_DESL)
		{
			// Hydrogenation under pressure.
			sim->ChangePartType(ID(r), nx, ny, PT_WATR);
			sim->ChangePartType(i, x, y, PT_OIL);
		}
		else if (pressure <= 45.0f)
		{
			// Above 45 the mixture is too dense to burn.
			if (rt == PT_FIRE)
			{
				Particle& fire = parts[ID(r)];
				fire.temp = (fire.tmp & 2) ? 3473.0f : 2473.15f;
				fire.tmp |= 1;
				Ignite(sim, i, x, y, parts);
			}
			else if ((rt == PT_PLSM && !(parts[ID(r)].tmp & 4)) || (rt == PT_LAVA && parts[ID(r)].ctype != PT_BMTL))
				Ignite(sim, i, x, y, parts);
		}
		return false;
	});

	// Fusion into noble gas.
	if (parts[i].temp > 2273.15 && pressure > 50.0f && Rand() % 5 < 1)
	{
		// Saved before slot i is rebuilt as PT_NBLE, so the products inherit the hydrogen's heat.
		float const t = parts[i].temp;
		sim->CreatePart(i, x, y, PT_NBLE);
		int j = CreateNear(sim, -3, x, y, PT_NEUT);
		if (j != -1)
			parts[j].temp = t;
		if (Rand() % 10 == 0)
		{
			j = CreateNear(sim, -3, x, y, PT_ELEC);
			if (j != -1)
				parts[j].temp = t;
		}
		j = CreateNear(sim, -3, x, y, PT_PHOT);
		if (j != -1)
		{
			parts[j].ctype = 0x7C0000;
			parts[j].temp = t;
		}
		j = CreateNear(sim, -3, x, y, PT_PLSM);
		if (j != -1)
		{
			parts[j].tmp |= 4; // fusion plasma does not ignite the gases again
			parts[j].temp = t;
		}
		// The gas ends 750 to 1249 hotter than the hydrogen was, and the added pressure helps hot
		// hydrogen nearby pass 50 in turn.
		parts[i].temp = t + 750 + Rand() % 500;
		CellAt(sim->airPressure, x, y) += 30.0f;
	}
	return 0;
}
