/*
 * Implements the first shield level, which rises to the second when sparked or when a level-3
 * shield is beside it. The raising itself is done by the shared shield helpers; the update only
 * picks which helper applies to each neighbour. The shell builder here also serves the top level,
 * which calls it around a spark.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ShieldCommon.h"


Element_SHLD1::Element_SHLD1()
{
	Identifier = "DEFAULT_PT_SHLD1";
	Name = "SHLD";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Description = "Shield, spark it to grow";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	// Pressure above 7 destroys this level; the second level holds to 15 and the fourth to 40.
	HighPressure = 7.0f;
	HighPressureTransition = PT_NONE;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SHLD1::update;
}

// Fills the free pixels of the 3 by 3 block centred on sx, sy with new level-1 shield. With
// lifeSeven set, each new particle starts with life 7, which keeps it from answering sparks until
// that has run out.
void Element_SHLD1::GrowShell(Simulation* sim, int sx, int sy, bool lifeSeven)
{
	// Row 0 may be filled; a pixel filled earlier in the shell counts as taken.
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
		{
			int const nx = sx + dx, ny = sy + dy;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES || sim->partMap[ny][nx])
				continue;
			// A negative result means nothing was created, so it must be checked before it is used
			// as an index.
			int const j = sim->CreatePart(-1, nx, ny, PT_SHLD1);
			if (lifeSeven && j >= 0)
				sim->parts[j].life = 7;
		}
}

int Element_SHLD1::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	// A raise does not end the scan: later neighbours are still judged by SHLD's rules.
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		int const rt = TYP(pmap[ny][nx]);
		// The life is read through a reference for each neighbour, so a change made earlier in the
		// scan counts at once.
		if (rt == PT_SPRK && !self.life)
			shield::Sparked(sim, i, x, y, nx, ny, 200, 55, PT_SHLD2, false);
		else if (rt == PT_SHLD3)
			shield::FollowHigher(sim, i, x, y, PT_SHLD2);
		return false;
	});
	return 0;
}
