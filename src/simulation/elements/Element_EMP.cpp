/*
 * Implements a one-shot pulse device that a live spark within two cells sets off. The pulse walks
 * the whole particle list, not just the surroundings, and picks out carriers of current: sparks,
 * certain switches and wires. Each carrier may be damaged itself, then DamageAround rolls for the
 * particles near it. The device's life serves as the recharge timer, blocks new pulses until it is
 * 0, and drives the colour.
 */
#include "simulation/elements/Elements.h"

#include <cstdint>

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

namespace
{
// Currents whose carriers a pulse breaks; other sparks only threaten what is around them.
bool Breakable(int c)
{
	// The argument is the conductor under the current, taken from ctype, not the type of the
	// particle itself.
	return c == PT_PSCN || c == PT_NSCN || c == PT_NTCT || c == PT_PTCT || c == PT_SWCH || c == PT_INST;
}

void Heat(Particle& p, float by)
{
	p.temp = clamp_float(p.temp + by, MIN_TEMP, MAX_TEMP);
}

// Damage around one carrier of current at (x, y).
void DamageAround(Simulation* sim, int x, int y, bool hit)
{
	Particle* const parts = sim->parts;
	for (int nx = x - 2; nx <= x + 2; nx++)
		for (int ny = y - 2; ny <= y + 2; ny++)
		{
			// The carrier's own cell is left out because the caller has already rolled for it.
			if (nx < 0 || ny < 0 || nx >= XRES || ny >= YRES || (nx == x && ny == y))
				continue;
			uint32_t const r = sim->partMap[ny][nx];
			if (!r)
				continue;
			int const j = ID(r);
			Particle& q = parts[j];
			switch (TYP(r))
			{
			case PT_METL:
			case PT_BMTL:
				// Metals and WIFI suffer only beside a carrier that was itself open to damage; the
				// switch, ARAY and DLAY cases below ignore the flag.
				if (!hit)
					break;
				if (Rand() % 280 == 0)
					Heat(q, 3000.0f);
				if (TYP(r) == PT_BMTL)
				{
					if (Rand() % 160 == 0)
					{
						sim->ChangePartType(j, nx, ny, PT_BMTL);
						Heat(q, 1000.0f);
					}
				}
				else if (Rand() % 300 == 0)
					sim->ChangePartType(j, nx, ny, PT_BMTL);
				break;
			case PT_WIFI:
				if (!hit)
					break;
				// Two independent rolls, 1 in 8 and 1 in 16, so both can succeed and the heat is
				// then added to the random temperature.
				if ((Rand() & 7) == 0)
					q.temp = float(Rand() % 9999);
				if ((Rand() & 15) == 0 && sim->CreatePart(j, nx, ny, PT_BREC) != -1)
					Heat(q, 1000.0f);
				break;
			case PT_SWCH:
				if (Rand() % 100 == 0)
					sim->ChangePartType(j, nx, ny, PT_BREC);
				if (Rand() % 100 == 0)
					Heat(q, 2000.0f);
				break;
			case PT_ARAY:
				if (Rand() % 60 == 0 && sim->CreatePart(j, nx, ny, PT_BREC) != -1)
					Heat(q, 1000.0f);
				break;
			case PT_DLAY:
				// Scrambles the delay: the result is 273.15 to 528.15, and DLAY takes its degrees
				// Celsius as frames after raising anything below 274.15.
				if (Rand() % 70 == 0)
					q.temp = float(Rand() % 256 + 273.15);
				break;
			default:
				break;
			}
		}
}
}

Element_EMP::Element_EMP()
{
	Identifier = "DEFAULT_PT_EMP";
	Name = "EMP";
	Colour = 0x66AAFF;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Hardness = 3;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 121;
	Description = "Breaks activated electronics.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_EMP::update;
	Graphics = &Element_EMP::graphics;
}

int Element_EMP::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	if (parts[i].life)
		return 0;
	bool triggered = false;
	for (int rx = -2; rx <= 2 && !triggered; rx++)
		for (int ry = -2; ry <= 2; ry++)
		{
			int const nx = x + rx, ny = y + ry;
			if (nx < 0 || ny < 0 || nx >= XRES || ny >= YRES)
				continue;
			uint32_t const r = pmap[ny][nx];
			// Only a spark with life 1 to 3 counts, so one just made with life 4 does not fire the
			// pulse yet.
			if (TYP(r) == PT_SPRK && parts[ID(r)].life > 0 && parts[ID(r)].life < 4)
			{
				triggered = true;
				break;
			}
		}
	if (!triggered)
		return 0;

	// PROP_LIFE_DEC counts this down, and the check at the top refuses to fire until it reaches 0.
	parts[i].life = 220;
	// Pulses add up but stop at 40: from 38 the sum would be 41 and is cut.
	sim->empFlash = sim->empFlash + 3 > 40 ? 40 : sim->empFlash + 3;

	for (int k = 0; k <= sim->lastActiveIndex; k++)
	{
		Particle& p = parts[k];
		// For a spark this is the conductor it runs on. A switch is taken when its life is neither
		// 0 nor 10, a wire when its ctype is at least 1; everything else is skipped.
		int c;
		if (p.type == PT_SPRK)
			c = p.ctype;
		else if (p.type == PT_SWCH && p.life != 0 && p.life != 10)
			c = p.ctype;
		else if (p.type == PT_WIRE && p.ctype >= 1)
			c = p.ctype;
		else
			continue;
		int const px = int(p.x), py = int(p.y);
		bool hit = false;
		if (Breakable(c) || p.type == PT_SWCH || p.type == PT_WIRE)
		{
			if (sim->elements[p.type].HeatConduct && Rand() % 100 == 0)
				Heat(p, 3000.0f);
			// The second roll happens only when the first misses, so PT_NTCT results about once in
			// 122 tries.
			if (Rand() % 80 == 0)
				sim->ChangePartType(k, px, py, PT_BREC);
			else if (Rand() % 120 == 0)
				sim->ChangePartType(k, px, py, PT_NTCT);
			// Set even when no roll succeeded: it says the carrier was vulnerable, not that it
			// broke.
			hit = true;
		}
		DamageAround(sim, px, py, hit);
	}
	return 0;
}

// Bright while it recharges, fading back to its own blue.
int Element_EMP::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	int const life = cpart->life;
	if (life)
	{
		// At life 220 red and green reach 330, cut to 255, and blue is cut to 0. At life 100 the
		// colour is (150, 150, 100).
		int const bright = TruncSat(life * 1.5);
		*colR = *colG = bright < 0 ? 0 : bright > 255 ? 255 : bright;
		int64_t const blue = 200 - int64_t(life);
		*colB = blue < 0 ? 0 : blue > 255 ? 255 : int(blue);
	}
	return 0;
}
