/*
 * Defines a gas that feeds fire and can fuse. The update first scans for flames and lit plasma,
 * which turn the particle into fire and heat the flame in turn. It then tests for extreme heat,
 * pressure and gravity, under which the particle becomes PT_BRMT and gives off neutrons, light and
 * plasma.
 */
#include "simulation/elements/Elements.h"

#include <cstdlib>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_O2::Element_O2()
{
	Identifier = "DEFAULT_PT_O2";
	Name = "OXYG";
	Colour = 0x80A0FF;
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
	HeatConduct = 70;
	Description = "Gas. Ignites easily.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	// Just under the 90.1 at which PT_LO2 boils, so the two changes never apply at one
	// temperature.
	LowTemperature = 90.0f;
	LowTemperatureTransition = PT_LO2;

	Update = &Element_O2::update;
}

namespace
{
// Burning: the gas becomes a fire marked as fed by oxygen.
void Ignite(Simulation* sim, int i, int x, int y, Particle* parts)
{
	// Comes first because it refills slot i; a mark or heat set earlier would be lost.
	sim->CreatePart(i, x, y, PT_FIRE);
	parts[i].tmp |= 2;
	parts[i].temp += Rand() / 327;
}
}

int Element_O2::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	ScanNeighboursWithTopRow<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if (rt == PT_FIRE)
		{
			Particle& fire = parts[ID(r)];
			fire.temp += Rand() / 327;
			// Bit 1 marks hydrogen and bit 2 oxygen. With both, the fixed 3473 replaces the random
			// rise.
			if (fire.tmp & 1)
				fire.temp = 3473.0f; // fed by hydrogen as well
			fire.tmp |= 2;
			Ignite(sim, i, x, y, parts);
		}
		else if (rt == PT_PLSM && !(parts[ID(r)].tmp & 4))
			Ignite(sim, i, x, y, parts);
		// The scan goes on after lighting, so further flames nearby are heated too.
		return false;
	});

	// Fusion into broken metal, only in strong Newtonian gravity.
	if (parts[i].temp > 9973.15 && CellAt(sim->airPressure, x, y) > 250.0f)
	{
		// Saturated to int and then held in 64 bits, so neither the absolute values nor their sum
		// can overflow. Pulls of -15 and 8 give 23, which passes the test.
		int64_t const gx = sat_int(CellAt(sim->gravityX, x, y));
		int64_t const gy = sat_int(CellAt(sim->gravityY, x, y));
		if (std::llabs(gx) + std::llabs(gy) > 20 && Rand() % 5 < 1)
		{
			sim->CreatePart(i, x, y, PT_BRMT);
			int j = CreateNear(sim, -3, x, y, PT_NEUT);
			if (j != -1)
				parts[j].temp = 15000.0f;
			j = CreateNear(sim, -3, x, y, PT_PHOT);
			if (j != -1)
				parts[j].temp = 15000.0f;
			j = CreateNear(sim, -3, x, y, PT_PLSM);
			if (j != -1)
			{
				// Keeps this plasma from lighting other oxygen through the scan above.
				parts[j].tmp |= 4;
				parts[j].temp = 15000.0f;
			}
			// Slot i holds the PT_BRMT by now, so this heats the product.
			parts[i].temp = 15000.0f;
			CellAt(sim->airPressure, x, y) += 300.0f;
		}
	}
	return 0;
}
