/*
 * Turns adjacent water into more of its own kind, then decides by chance whether the particle
 * itself becomes ice. The life value weighs that chance, and the resulting ice keeps PT_FRZW in
 * ctype as its origin.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

Element_FRZW::Element_FRZW()
{
	Identifier = "DEFAULT_PT_FRZW";
	Name = "FRZW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_HIDDEN2;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 120.0f;
	HeatConduct = 29;
	Description = "Freeze water. Hybrid liquid formed when Freeze powder melts.";

	State = ST_LIQUID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 53.0f;
	HighTemperatureTransition = PT_ICEI;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FRZW::update;
}

int Element_FRZW::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Spreads through water; the converted water keeps its own life.
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (TYP(r) == PT_WATR && Rand() % 70 < 5)
			sim->ChangePartType(ID(r), nx, ny, PT_FRZW);
		return false;
	});

	// life is the reluctance to freeze: 0 freezes soonest, 100 or more never by chance.
	int const reluctance = parts[i].life;
	bool freezes = false;
	// At 0 a failed draw here still falls through to the second one, 100 in 50000, for about 0.72%
	// per update in total. At 50 only the second applies, with 0.1%.
	if (reluctance == 0 && Rand() % 2500 < 13)
		freezes = true;
	else if (Rand() % 50000 < 100 - int64_t(reluctance))
		freezes = true;
	if (freezes)
	{
		sim->ChangePartType(i, x, y, PT_ICEI);
		parts[i].ctype = PT_FRZW;
		// Freezing also chills the particle by 200 degrees; the clamp keeps a particle that is
		// already cold from falling below MIN_TEMP.
		parts[i].temp = clamp_float(parts[i].temp - 200.0f, MIN_TEMP, MAX_TEMP);
	}
	return 0;
}
