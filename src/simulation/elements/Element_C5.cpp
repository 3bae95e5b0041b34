/*
 * Sets up a still explosive whose pressure and temperature transitions are all NT, so its update
 * alone sets it off. A trigger within two pixels has one chance in six of turning it into PT_HFLM,
 * and since that product is itself a trigger, a detonation can travel through a block.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_C5::Element_C5()
{
	Identifier = "DEFAULT_PT_C5";
	Name = "C-5";
	Colour = 0x2050E0;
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
	Description = "Cold explosive";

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

	Update = &Element_C5::update;
}

int Element_C5::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Set off by cold: a conductor below 100 K (an unpowered heat switch conducts nothing)
	// or a cold flame. The scan goes on after a detonation and may set it off again.
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		// Its own kind is skipped, so a block that is merely cold does not set itself off.
		if (rt == PT_C5)
			return false;
		Particle& n = parts[ID(r)];
		bool qualifies;
		if (n.temp < 100.0f && sim->elements[rt].HeatConduct)
			qualifies = rt != PT_HSWC || n.life == 10;
		else
			qualifies = rt == PT_HFLM;
		if (qualifies && Rand() % 6 == 0)
		{
			sim->ChangePartType(i, x, y, PT_HFLM);
			// The neighbour is chilled to zero along with the new flame.
			parts[i].temp = n.temp = 0.0f;
			// Gives a life from 50 to 199, so neighbouring flames do not all end together.
			parts[i].life = Rand() % 150 + 50;
			CellAt(sim->airPressure, x, y) += 1.5f;
		}
		return false;
	});
	return 0;
}
