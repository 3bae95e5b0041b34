/*
 * Feeds a fixed solid's pull into the gravity mass map. Each update turns the particle's tmp into
 * a mass and adds it to the cell it stands in.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

Element_NBHL::Element_NBHL()
{
	Identifier = "DEFAULT_PT_NBHL";
	Name = "BHOL";
	Colour = 0x202020;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 186;
	Description = "Black hole (Requires newtonian gravity)";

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

	Update = &Element_NBHL::update;
	Graphics = &Element::defaultGraphics;
}

int Element_NBHL::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	int const tmp = parts[i].tmp;
	// Mass is a thousandth of tmp, kept within 0.1 and 51.2: 5000 gives 5.0, 100000 gives 51.2,
	// and zero or negative values give 0.1.
	float const mass = tmp ? clamp_float(float(tmp * 0.001), 0.1f, 51.2f) : 0.1f;
	// Added rather than assigned, so particles sharing a cell pull together.
	CellAt(sim->gravityMass, x, y) += mass;
	return 0;
}
