/*
 * Runs a fuse with two phases held in tmp: 0 is intact, anything else is burning. An intact cord
 * scans its neighbours and only sets the flag, so its first embers or flame come in a later
 * update. A burning cord skips the scan, tries to throw one ember or flame per update and counts
 * its life down.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_IGNT::Element_IGNT()
{
	Identifier = "DEFAULT_PT_IGNT";
	Name = "IGNC";
	Colour = 0xC0B050;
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
	Description = "Ignition cord.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_KILL | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_IGNT::update;
}

int Element_IGNT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	if (parts[i].tmp)
	{
		// Burning: throw embers and fire for as many frames as life lasts; the update loop
		// removes the cord once life reaches 0.
		if (parts[i].life > 0)
		{
			// Two draws in three try for an ember, the third for plain fire.
			if (Rand() % 3)
			{
				int const e = CreateNear(sim, -1, x, y, PT_EMBR);
				// -1 means no particle was made, and it must not be used as an index.
				if (e != -1)
				{
					parts[e].tmp = 0;
					parts[e].life = 30;
					parts[e].vx = float(Rand() % 20 - 10);
					parts[e].vy = float(Rand() % 20 - 10);
					// A net rise of 126.85 degrees: a cord at 295.15 throws embers at 422.
					parts[e].temp = clamp_float(parts[i].temp + 400.0f - 273.15f, MIN_TEMP, MAX_TEMP);
				}
			}
			else
				CreateNear(sim, -1, x, y, PT_FIRE);
			// Properties leaves out PROP_LIFE_DEC, so this is where the burning time runs down.
			parts[i].life = sat_sub(parts[i].life, 1);
		}
		return 0;
	}
	// Intact: caught by flame, spark, plasma, lightning, or a neighbouring cord in its last
	// burning frame.
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if (rt == PT_FIRE || rt == PT_SPRK || rt == PT_PLSM || rt == PT_LIGH || (rt == PT_IGNT && parts[ID(r)].life == 1))
			parts[i].tmp = 1;
		return false;
	});
	return 0;
}
