/*
 * Changes the velocity of loose particles around a fixed point, using the point's temperature as
 * strength and direction. Each update makes eleven random probes, so a given particle may be hit
 * several times in a frame or not at all.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/elements/ElementCommon.h"

Element_REPL::Element_REPL()
{
	Identifier = "DEFAULT_PT_REPL";
	Name = "RPEL";
	Colour = 0x99CC00;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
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

	Temperature = 293.15f;
	HeatConduct = 0;
	Description = "Repel or attract particles based on temp value.";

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

	Update = &Element_REPL::update;
	Graphics = &Element::defaultGraphics;
}

// Pushes (hot) or pulls (cold) non-solid particles at random spots within ten pixels.
int Element_REPL::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	// The force is zero at 273.15 and negative below it. The starting 293.15 gives 2, while 253.15
	// gives -2 and attracts.
	float const force = (parts[i].temp - 273.15f) * 0.1f;
	for (int k = 0; k < 11; k++)
	{
		// The offsets run from -10 to 9, so the reach is one pixel longer towards the left and
		// top.
		int const rx = Rand() % 20 - 10;
		int const ry = Rand() % 20 - 10;
		int const nx = x + rx, ny = y + ry;
		if (!InScan(nx, ny) || (!rx && !ry))
			continue;
		uint32_t const r = PartOrEnergyAt(sim, nx, ny);
		// Solids are left alone, so their velocity stays untouched.
		if (!r || (sim->elements[TYP(r)].Properties & TYPE_SOLID))
			continue;
		Particle& p = parts[ID(r)];
		// Only the sign of the offset is used, so a particle nine pixels away gets the same push
		// as one beside it.
		p.vx += force * float(float_sign(float(rx)));
		p.vy += force * float(float_sign(float(ry)));
	}
	return 0;
}
