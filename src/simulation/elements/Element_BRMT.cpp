/*
 * Sets up a conducting metal powder that reacts with touching PT_BREC once it is hotter than
 * 523.15 K. The update scans the adjacent particles, remembers the first that wins a random draw,
 * and only after the scan turns either that neighbour or itself into PT_THRM.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_BRMT::Element_BRMT()
{
	Identifier = "DEFAULT_PT_BRMT";
	Name = "BRMT";
	Colour = 0x705060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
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
	Description = "Broken metal.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BRMT::update;
}

int Element_BRMT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle const& self = parts[i];
	if (self.temp <= 523.15f)
		return 0;
	int chosen = -1, chosenX = 0, chosenY = 0;
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const entry = pmap[ny][nx];
		if (!entry)
			return false;
		int const r = ID(entry);
		if (parts[r].type != PT_BREC)
			return false;
		// The hotter the metal, the rarer the reaction.
		int n = int((self.temp - 523.15f) * 2.0f + 1000.0f);
		// The draw below succeeds once in n tries: n is about 1000 just above the threshold and
		// about 1500 at 773.15 K.
		if (n < 2)
			n = 2;
		if (Rand() % n != 0)
			return false;
		chosen = r;
		chosenX = x + rx;
		chosenY = y + ry;
		// Returning true ends the scan, so at most one pair reacts per update.
		return true;
	});
	// Particle indexes are not negative, so -1 can stand for no winner.
	if (chosen < 0)
		return 0;
	// One of the two becomes thermite.
	if (Rand() & 1)
		sim->CreatePart(chosen, chosenX, chosenY, PT_THRM);
	else
		sim->CreatePart(i, x, y, PT_THRM);
	return 1;
}
