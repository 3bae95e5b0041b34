/*
 * Implements the second shield level, where the life field selects between two behaviours. While
 * life is above zero the particle fills empty neighbours with level-1 shield, and once it is zero
 * a spark can raise it to level 3. A level-4 neighbour pulls it up to level 3 regardless of life.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ShieldCommon.h"


Element_SHLD2::Element_SHLD2()
{
	Identifier = "DEFAULT_PT_SHLD2";
	Name = "SHD2";
	Colour = 0x777777;
	MenuVisible = 0;
	MenuSection = SC_HIDDEN2;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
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
	HeatConduct = 0;
	Description = "Shield lvl 2";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 15.0f;
	HighPressureTransition = PT_NONE;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SHLD2::update;
}

int Element_SHLD2::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const e = pmap[ny][nx];
		int const rt = TYP(e);
		// The whole map entry is tested for empty before any type is compared. A failed creation
		// needs no handling, since the pixel simply stays free.
		if (!e)
		{
			// A freshly raised level-2 shield fills the space around it.
			if (self.life > 0)
				sim->CreatePart(-1, nx, ny, PT_SHLD1);
		}
		else if (rt == PT_SPRK && !self.life)
			shield::Sparked(sim, i, x, y, nx, ny, 200, 25, PT_SHLD3, true);
		else if (rt == PT_SHLD4)
			shield::FollowHigher(sim, i, x, y, PT_SHLD3);
		// Returning false keeps the scan going, so one update can fill several pixels.
		return false;
	});
	return 0;
}
