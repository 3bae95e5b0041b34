/*
 * Implements a bomb that works on one random nearby cell per update. The first hit starts a
 * countdown in life with a burst of heat and pressure; further hits heat the bomb, may convert,
 * heat or remove the target, and raise the air pressure again. Destroying things shortens life,
 * and the drawing shows a flare while life is nonzero.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_DEST::Element_DEST()
{
	Identifier = "DEFAULT_PT_DEST";
	Name = "DEST";
	Colour = 0xFF3311;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = -0.05f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 101;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "More destructive Bomb.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_DEST::update;
	Graphics = &Element_DEST::graphics;
}

int Element_DEST::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	// The offsets run from -2 to 2, so the target lies in the 5 by 5 square around the bomb.
	int const rx = Rand() % 5 - 2;
	int const ry = Rand() % 5 - 2;
	int const nx = x + rx, ny = y + ry;
	// Past the world's edges the probe finds nothing.
	if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
		return 0;
	uint32_t const r = pmap[ny][nx];
	int const rt = TYP(r);
	if (!r || rt == PT_CLNE || rt == PT_DMND || rt == PT_PCLN || rt == PT_DEST || rt == PT_BCLN || rt == PT_PBCN)
		return 0;
	int const n = ID(r);
	Particle& self = parts[i];
	float& pressure = CellAt(sim->airPressure, x, y);

	// Life is set to 30..49, so a roll above 37 can pass this test again on a later hit and repeat
	// the burst.
	if (self.life <= 0 || self.life > 37)
	{
		self.temp += 20000.0f;
		self.life = Rand() % 20 + 30;
		pressure += 60.0f;
	}
	self.temp += 10000.0f;

	if (rt == PT_PLUT || rt == PT_DEUT)
	{
		pressure += 20.0f;
		self.temp += 18000.0f;
		if (Rand() % 2 == 0)
		{
			// Read before CreatePart reuses slot n for the neutron, so the new heat builds on the
			// target's own.
			float const old = parts[n].temp;
			if (sim->CreatePart(n, nx, ny, PT_NEUT) != -1)
				parts[n].temp = clamp_float(old + 40000.0f, MIN_TEMP, MAX_TEMP);
			pressure += 10.0f;
			self.life = sat_sub(self.life, 4);
		}
	}
	else if (rt == PT_INSL)
		sim->CreatePart(n, nx, ny, PT_PLSM);
	else if (Rand() % 3 == 0)
	{
		sim->KillPart(n);
		self.temp += 10000.0f;
		self.life = sat_sub(self.life, (sim->elements[rt].Properties & TYPE_SOLID) ? 12 : 4);
		// At 0 the bomb would pass the first-burst test again, hence the floor of 1.
		if (self.life < 1)
			self.life = 1;
	}
	else if (sim->elements[rt].HeatConduct)
		parts[n].temp = clamp_float(parts[n].temp + 10000.0f, MIN_TEMP, MAX_TEMP);

	// The blast grows with the heat of what was hit and the pressure already there, by at most 40.
	double const grow = double(parts[n].temp) * 0.0011111111 + 0.11111111 * double(pressure);
	// With a target at 1000 and a pressure of 100, grow is 1.11 + 11.11 and k is 12, so the
	// pressure becomes 152. The lower bound keeps the cast to int defined.
	int const k = grow < 40.0 ? (grow > -1.0e6 ? int(grow) : -1000000) : 40;
	pressure = pressure + 40.0f + float(k);

	self.temp = clamp_float(self.temp, MIN_TEMP, MAX_TEMP);
	return 0;
}

int Element_DEST::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*pixelMode |= cpart->life ? PMODE_LFLARE : PMODE_SPARK;
	return 0;
}
