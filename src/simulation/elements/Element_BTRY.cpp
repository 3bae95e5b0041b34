/*
 * Sets up an immovable power source that sparks the conductors around it. The update looks at
 * particles up to two pixels away and turns the idle conductors it can reach into PT_SPRK, with
 * ctype keeping the type each one had before.
 */
#include "simulation/elements/Elements.h"

#include <cstdlib>

#include "simulation/elements/ElementCommon.h"

Element_BTRY::Element_BTRY()
{
	Identifier = "DEFAULT_PT_BTRY";
	Name = "BTRY";
	Colour = 0x858505;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	HeatConduct = 251;
	Description = "Solid. Generates Electricity.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 2273.0f;
	HighTemperatureTransition = PT_PLSM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BTRY::update;
}

int Element_BTRY::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		// Leaves out the four corners of the square: 2 + 2 makes 4, while an offset of (2, 1)
		// makes 3 and stays in reach.
		if (std::abs(rx) + std::abs(ry) == 4)
			return false;
		uint32_t const r = pmap[ny][nx];
		// Insulation between the battery and the neighbour blocks the spark.
		if (!r || sim->TypeBetween(i, ID(r), PT_INSL) == PT_INSL)
			return false;
		int const rt = TYP(r);
		Particle& p = parts[ID(r)];
		// Water and the semiconductors would carry the battery's current into everything.
		if ((sim->elements[rt].Properties & PROP_CONDUCTS) && rt != PT_WATR && rt != PT_SLTW && rt != PT_PTCT &&
			rt != PT_NTCT && rt != PT_INWR && p.life == 0)
		{
			p.life = 4;
			p.ctype = rt;
			sim->ChangePartType(ID(r), nx, ny, PT_SPRK);
		}
		// Returning false keeps the scan going, so one update can spark several conductors.
		return false;
	});
	return 0;
}
