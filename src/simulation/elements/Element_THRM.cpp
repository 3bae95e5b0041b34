/*
 * Turns a resting powder into lava at 3500 K as soon as fire, lava or plasma lies within two
 * cells. A roll for each such neighbour picks between lava that remembers THRM, the usual result,
 * and lava that remembers BMTL and comes with a pressure jump. The type is changed first and the
 * fields are filled in afterwards.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_THRM::Element_THRM()
{
	Identifier = "DEFAULT_PT_THRM";
	Name = "THRM";
	Colour = 0xA08090;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 211;
	Description = "Thermite. Burns at extremely high temperature.";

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

	Update = &Element_THRM::update;
}

int Element_THRM::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Every flame, lava or plasma neighbour applies the rule again; the last one decides.
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		int const rt = TYP(pmap[ny][nx]);
		if (rt != PT_FIRE && rt != PT_LAVA && rt != PT_PLSM)
			return false;
		// The roll is made per neighbour, so ten flames give about a 2% chance of at least one
		// hit.
		if (Rand() % 500 == 0)
		{
			sim->ChangePartType(i, x, y, PT_LAVA);
			parts[i].ctype = PT_BMTL;
			parts[i].temp = 3500.0f;
			// This pressure stays even when a later neighbour changes the result.
			CellAt(sim->airPressure, x, y) += 50.0f;
		}
		else
		{
			// Molten thermite: the update loop holds it at 3500 K while tmp counts down.
			sim->ChangePartType(i, x, y, PT_LAVA);
			// Fixed values, not sums: ten flames leave the same 400 and 20 as one.
			parts[i].life = 400;
			parts[i].ctype = PT_THRM;
			parts[i].temp = 3500.0f;
			parts[i].tmp = 20;
		}
		return false;
	});
	return 0;
}
