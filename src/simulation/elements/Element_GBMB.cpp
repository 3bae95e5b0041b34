/*
 * A sticky gravity bomb timed by life. At 0 it looks for something to touch, and contact sets life
 * to 60. The property flags then count it down and remove it, while update writes the gravity cell
 * under it: pull from 60 to 21, nothing new at 20, push from 19 to 1. Graphics shows a flare while
 * waiting and a spark once armed.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_GBMB::Element_GBMB()
{
	Identifier = "DEFAULT_PT_GBMB";
	Name = "GBMB";
	Colour = 0x1144BB;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Sticks to first object it touches then produces strong gravity push.";

	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_GBMB::update;
	Graphics = &Element_GBMB::graphics;
}

int Element_GBMB::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		// Sticks to the first thing it touches; its own pixel holds GBMB and never counts.
		for (int rx = -2; rx <= 2; rx++)
			for (int ry = -2; ry <= 2; ry++)
			{
				int const nx = x + rx, ny = y + ry;
				// Near the border the 5 by 5 square reaches outside pmap, so those cells are
				// skipped before the lookup.
				if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
					continue;
				int const t = TYP(pmap[ny][nx]);
				if (t && t != PT_CLNE && t != PT_DMND && t != PT_PCLN && t != PT_BOMB && t != PT_GBMB)
				{
					self.life = 60;
					// Leaves the inner loop alone; later columns may set 60 again, which changes
					// nothing.
					break;
				}
			}
	}
	// The mass is assigned, not added, so several bombs over one cell do not add up.
	if (self.life > 20)
		CellAt(sim->gravityMass, x, y) = 20.0f;  // pulls
	else if (self.life > 0 && self.life < 20)
		CellAt(sim->gravityMass, x, y) = -80.0f; // pushes
	return 0;
}

int Element_GBMB::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*pixelMode |= cpart->life <= 0 ? PMODE_FLARE : PMODE_SPARK;
	return 0;
}
