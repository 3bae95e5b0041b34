/*
 * Converts the emitter's temperature into a signed force and adds it to the velocity of particles
 * on the side opposite each adjacent spark. The emitter changes none of its own fields, and
 * several sparks each send their own ray in the same update.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_FRAY::Element_FRAY()
{
	Identifier = "DEFAULT_PT_FRAY";
	Name = "FRAY";
	Colour = 0x00BBFF;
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
	Description = "Force Emitter. Push or pull objects based on temp value, use like ARAY";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FRAY::update;
	Graphics = &Element::defaultGraphics;
}

// A spark beside the emitter sends a push (hot) or pull (cold) along the line away from it,
// through solids, to the non-solid particles within eleven pixels.
int Element_FRAY::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	// Zero at 273.15 K. The default 293.15 K gives a push of 2 per update, and 173.15 K gives -10,
	// a pull.
	float const force = (parts[i].temp - 273.15f) * 0.1f;
	ScanNeighbours<1>(x, y, [&](int sx, int sy, int rx, int ry) {
		if (TYP(pmap[sy][sx]) != PT_SPRK)
			return false;
		for (int k = 1; k <= 11; k++)
		{
			// A spark on the right has rx = 1, so the ray covers x - 1 to x - 11. On a diagonal
			// both velocity components change by the full force.
			int const nx = x - k * rx, ny = y - k * ry;
			// Every later step would lie outside too, so the ray ends; empty pixels and solids
			// below are merely passed over.
			if (nx < 0 || ny < 0 || nx >= XRES || ny >= YRES)
				break;
			uint32_t const r = PartOrEnergyAt(sim, nx, ny);
			if (!r || (sim->elements[TYP(r)].Properties & TYPE_SOLID))
				continue;
			Particle& p = parts[ID(r)];
			p.vx += float(-rx) * force;
			p.vy += float(-ry) * force;
		}
		return false;
	});
	return 0;
}
