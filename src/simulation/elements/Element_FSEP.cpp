/*
 * A falling powder whose life value holds its whole fuse state. Above 40 it waits for a spark or
 * heat; ignition sets life to 39, and from then on each update burns one unit and sometimes throws
 * plasma. At zero the grain itself turns to plasma. A life of exactly 40 rests and cannot be lit.
 */
#include "simulation/elements/Elements.h"

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_FSEP::Element_FSEP()
{
	Identifier = "DEFAULT_PT_FSEP";
	Name = "FSEP";
	Colour = 0x63AD5F;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 70;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Fuse Powder. See FUSE.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FSEP::update;
}

int Element_FSEP::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		int const r = sim->CreatePart(i, x, y, PT_PLSM);
		if (r != -1)
			parts[r].life = 50;
		return 1;
	}
	if (self.life < 40)
	{
		// Lit: burning down, throwing plasma now and then.
		self.life = sat_sub(self.life, 1);
		if (Rand() % 10 != 0)
			return 0;
		// Named draws fix which one feeds x and which y; C++ leaves the order of calls inside one
		// argument list open.
		int const r1 = Rand();
		int const r2 = Rand();
		int const r = sim->CreatePart(-1, x + r2 % 3 - 1, y + r1 % 3 - 1, PT_PLSM);
		if (r != -1)
			parts[r].life = 50;
		return 0;
	}
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const entry = pmap[ny][nx];
		if (!entry)
			return false;
		// Each occupied cell in reach gets its own roll, so a hot grain with no neighbours does
		// not light.
		if ((TYP(entry) == PT_SPRK || double(self.temp) >= 673.15) && OneIn(15) && self.life > 40)
			self.life = 39;
		return false;
	});
	return 0;
}
