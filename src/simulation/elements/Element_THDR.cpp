/*
 * Makes a bolt that spends itself on what it touches: resting conductors within two cells become
 * sparks, and most other material gets a pressure blast. During the scan a spent bolt is only
 * marked by type 0. The removal waits until the scan has ended, so one bolt can act on several
 * neighbours.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_THDR::Element_THDR()
{
	Identifier = "DEFAULT_PT_THDR";
	Name = "THDR";
	Colour = 0xFFFFA0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 0.3f;
	Collision = -0.99f;
	Gravity = 0.6f;
	Diffusion = 0.62f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 9273.15f;
	HeatConduct = 1;
	Description = "Lightning! Very hot, inflicts damage upon most materials, transfers current to metals.";

	State = ST_NONE;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_THDR::update;
	Graphics = &Element_THDR::graphics;
}

int Element_THDR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	// Every neighbour acts, also after the bolt is spent: a spent bolt has type 0 until the end.
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		Particle& n = parts[ID(r)];
		// A conductor that fails these tests, such as one with life left, is not skipped but goes
		// on to the blast branch below.
		if ((sim->elements[rt].Properties & PROP_CONDUCTS) && !n.life && rt != PT_SLTW && rt != PT_WATR &&
			n.ctype != PT_SPRK)
		{
			self.type = 0;
			// The old type must be saved in ctype before the change to a spark overwrites it.
			n.ctype = n.type;
			sim->ChangePartType(ID(r), nx, ny, PT_SPRK);
			n.life = 4;
		}
		else if (rt != PT_FIRE && rt != PT_CLNE && rt != PT_SPRK && rt != PT_NEUT && rt != PT_DMND && rt != PT_PHOT &&
			rt != PT_THDR)
		{
			// Added once per neighbour that gets here, so three of them raise the cell by 300.
			CellAt(sim->airPressure, x, y) += 100.0f;
			// Outside legacy mode the bolt is spent here without a roll; in legacy mode one roll
			// in 200 makes it fire instead.
			if (!sim->legacyEnable || Rand() % 200 > 0)
				self.type = 0;
			else
			{
				self.life = Rand() % 50 + 120;
				sim->ChangePartType(i, x, y, PT_FIRE);
			}
		}
		return false;
	});
	// Fire made by one neighbour is still lost if a later one sets the type back to 0.
	if (!self.type)
	{
		sim->KillPart(i);
		return 1;
	}
	return 0;
}

int Element_THDR::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*fireA = 160;
	*fireR = 144;
	*fireG = 192;
	*fireB = 255;
	*pixelMode |= FIRE_ADD;
	return 1;
}
