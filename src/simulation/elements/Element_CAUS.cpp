/*
 * Sets up a deadly, fast-spreading gas that eats particles within two pixels, with their hardness
 * as the odds. A dissolved neighbour warms the gas and costs it strength, until a last contact
 * removes it.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_CAUS::Element_CAUS()
{
	Identifier = "DEFAULT_PT_CAUS";
	Name = "CAUS";
	Colour = 0x80FFA0;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 1.5f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Caustic Gas, acts like Acid";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_DEADLY;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_CAUS::update;
}

int Element_CAUS::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// life is the gas's strength: each dissolved neighbour costs 1, and a weak gas is used
	// up by its next contact.
	bool const removed = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		// Its own kind and acid are ignored, so they are not eaten and do not use up a weak gas.
		if (rt == PT_CAUS || rt == PT_ACID)
			return false;
		int const hardness = sim->elements[rt].Hardness;
		// Hardness is the chance in a thousand: 20 means 2 percent per visit, and 0 is never
		// dissolved.
		if (rt != PT_PCLN && rt != PT_CLNE && Rand() % 1000 < hardness)
		{
			// At exactly 50 a hit can still dissolve the neighbour, while a miss removes the gas.
			if (parts[i].life < 50)
			{
				sim->KillPart(i);
				return true;
			}
			// Glass between the two shields the neighbour.
			if (sim->TypeBetween(i, ID(r), PT_GLAS) != PT_GLAS)
			{
				parts[i].life = sat_sub(parts[i].life, 1);
				// A hardness of 20 adds 280 degrees; from 60 upward nothing is added.
				parts[i].temp += std::max(0.0f, (60.0f - float(hardness)) * 7.0f);
				sim->KillPart(ID(r));
			}
		}
		else if (parts[i].life <= 50)
		{
			sim->KillPart(i);
			return true;
		}
		return false;
	});
	return removed ? 1 : 0;
}
