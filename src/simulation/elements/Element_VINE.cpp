/*
 * Grows vine one pixel at a time. An update draws a neighbouring pixel and, in 14 of 15 cases,
 * tries to sprout a new tip there; if that works, the old tip turns into plant. In the remaining
 * case the tip becomes plant with no successor, which ends that branch.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_VINE::Element_VINE()
{
	Identifier = "DEFAULT_PT_VINE";
	Name = "VINE";
	Colour = 0x079A00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 65;
	Description = "Vine, grows";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_VINE::update;
}

int Element_VINE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	int nx, ny;
	if (!RandomNeighbour<1>(x, y, nx, ny))
		return 0;
	// An entry of 0 means the pixel is empty.
	uint32_t const e = pmap[ny][nx];
	// Remainders 1 to 14 try to grow; 0 ends the branch even when the drawn pixel is occupied.
	if (Rand() % 15 > 0)
	{
		// The tip steps on and leaves plant behind; a blocked step only costs the frame.
		if (e || SproutVine(sim, nx, ny, self.temp) < 0)
			return 0;
		self.tmp = 1;
		sim->ChangePartType(i, x, y, PT_PLNT);
	}
	else
		sim->ChangePartType(i, x, y, PT_PLNT);
	return 0;
}
