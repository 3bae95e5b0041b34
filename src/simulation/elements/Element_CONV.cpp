/*
 * Sets up an immovable solid that changes what touches it into the type it has learned. Until its
 * ctype holds a usable type, an update only tries to learn one; from then on it walks the
 * surrounding block and recreates eligible particles in place.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/CloneCommon.h"

Element_CONV::Element_CONV()
{
	Identifier = "DEFAULT_PT_CONV";
	Name = "CONV";
	Colour = 0x0AAB0A;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Solid. Converts whatever touches it into its ctype.";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_CONV::update;
	Graphics = &Element::defaultGraphics;
}

int Element_CONV::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	if (!cloning::HasLearned(sim, p))
	{
		// Returns straight after learning, so conversion starts with the next update at the
		// earliest.
		cloning::Learn(sim, p, x, y, true);
		return 0;
	}
	int const c = p.ctype;
	// A converter holding its own type does nothing.
	if (c == PT_CONV)
		return 0;
	int const created = cloning::CreatedType(p);
	cloning::ScanBlock(x, y, [&](int nx, int ny) {
		uint32_t const r = EnergyOrPartAt(sim, nx, ny);
		if (!r)
			return;
		int const t = TYP(r);
		// Particles already of the learned type are left alone, or they would be created anew on
		// every update.
		if (t != PT_DMND && t != PT_CONV && t != c)
			sim->CreatePart(ID(r), nx, ny, created);
	});
	return 0;
}
