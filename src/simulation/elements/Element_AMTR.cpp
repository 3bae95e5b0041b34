/*
 * Destroys what touches it and wears itself out doing so. The update scans the adjacent pixels,
 * skips a fixed list of immune types, and counts the rest in life until the count ends the
 * particle. It returns 1 only in that last case.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_AMTR::Element_AMTR()
{
	Identifier = "DEFAULT_PT_AMTR";
	Name = "AMTR";
	Colour = 0x808080;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 1.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Anti-Matter, Destroys a majority of particles";

	State = ST_NONE;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_AMTR::update;
}

int Element_AMTR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	bool gone = ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		// PT_PHOT has to stay on this list, because the annihilation below can leave photons
		// behind and they must not be consumed in turn.
		switch (TYP(r))
		{
		case PT_DMND:
		case PT_AMTR:
		case PT_CLNE:
		case PT_PCLN:
		case PT_PHOT:
		case PT_VOID:
		case PT_BHOL:
		case PT_NBHL:
		case PT_PRTI:
		case PT_PRTO:
			return false;
		default:
			break;
		}
		// Each annihilation uses up a quarter of the anti-matter.
		p.life = sat_add(p.life, 1);
		// The count is tested before the neighbour is touched: starting from life 0, three
		// neighbours are destroyed, and the fourth ends the anti-matter while being left intact
		// itself.
		if (p.life == 4)
		{
			sim->KillPart(i);
			return true;
		}
		if (Rand() < 3270)
			sim->CreatePart(ID(r), nx, ny, PT_PHOT);
		else
			sim->KillPart(ID(r));
		// Pressure falls at the anti-matter's own position, by 2 for each neighbour destroyed, so
		// three in one scan lower it by 6.
		CellAt(sim->airPressure, x, y) -= 2.0f;
		return false;
	});
	return gone ? 1 : 0;
}
