/*
 * Lets fog turn into rime beside solids unless it carries a charge in life. Sparks next to it add
 * to that charge and PROP_LIFE_DEC runs it down again. Both happen in one scan, so a spark met
 * after a solid comes too late to stop the change in that update.
 */
#include "simulation/elements/Elements.h"

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_FOG::Element_FOG()
{
	Identifier = "DEFAULT_PT_FOG";
	Name = "FOG";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_HIDDEN2;
	Enabled = 1;

	Advection = 0.8f;
	AirDrag = 0.0f;
	AirLoss = 0.4f;
	Loss = 0.7f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.99f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 1;

	Temperature = 243.15f;
	HeatConduct = 100;
	Description = "Not quite Steam";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 373.15f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FOG::update;
}

int Element_FOG::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// life is an electric charge: while charged the fog cannot freeze into rime.
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if (sim->elements[rt].State == ST_SOLID)
		{
			// A chance of 12 in 100 for each solid neighbour, so fog enclosed by solids turns
			// soonest. The two cloning elements never cause it.
			if (Rand() % 50 < 6 && !parts[i].life && rt != PT_PCLN && rt != PT_CLNE)
				sim->ChangePartType(i, x, y, PT_RIME);
		}
		// Adds 0 to 19 for each spark, so a single spark may add nothing; sat_add keeps a large
		// charge from overflowing.
		if (rt == PT_SPRK)
			parts[i].life = sat_add(parts[i].life, Rand() % 20);
		return false;
	});
	return 0;
}
