/*
 * Implements the top shield level, which maintains the shield around it instead of rising further.
 * Empty neighbours may cause it to decay into them, level-2 neighbours are lifted to level 3, and
 * a spark makes it grow new level-1 shield.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ShieldCommon.h"


Element_SHLD4::Element_SHLD4()
{
	Identifier = "DEFAULT_PT_SHLD4";
	Name = "SHD4";
	Colour = 0x212121;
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
	Description = "Shield lvl 4";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 40.0f;
	HighPressureTransition = PT_NONE;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SHLD4::update;
}

int Element_SHLD4::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		// The entry is kept whole because the lifting helper needs the neighbour's index as well
		// as its type.
		uint32_t const e = pmap[ny][nx];
		int const rt = TYP(e);
		if (!e)
			shield::DecayInto(sim, i, x, y, nx, ny, 5500); // the top level decays two levels at once
		else if (rt == PT_SHLD2)
			shield::LiftLower(sim, self, e, nx, ny, PT_SHLD3);
		else if (rt == PT_SPRK && !self.life)
			Element_SHLD1::GrowShell(sim, nx, ny, true); // the top level has no higher to rise to
		// All neighbours are visited, so two sparks beside an idle shield each get their own
		// shell, centred on the spark rather than on this particle.
		return false;
	});
	return 0;
}
