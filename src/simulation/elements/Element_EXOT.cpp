/*
 * Runs a particle on three fields: tmp is a cycling phase, tmp2 a charge, and life a trigger that
 * counts as set above 1000. Each update first scans the neighbours, which can raise the charge,
 * set the trigger or end the particle at once. Only if it survives does it step the phase, drain
 * the charge, test for the change into PT_WARP, share charge with a neighbour and react to cold.
 * The drawing code reads the same three fields, so a change to their ranges alters the look as
 * well.
 */
#include "simulation/elements/Elements.h"

#include <cmath>
#include <cstdint>

#include "common/Maths.h"
#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_EXOT::Element_EXOT()
{
	Identifier = "DEFAULT_PT_EXOT";
	Name = "EXOT";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0003f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 46;

	Temperature = 293.15f;
	HeatConduct = 250;
	Description = "Exotic matter. Explodes with excess exposure to electrons.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_EXOT::update;
	Graphics = &Element_EXOT::graphics;
}

namespace
{
// What exotic matter never mimics.
bool Unmimicable(int t)
{
	switch (t)
	{
	case PT_CLNE:
	case PT_NEUT:
	case PT_VOID:
	case PT_DMND:
	case PT_PHOT:
	case PT_PCLN:
	case PT_WARP:
	case PT_PRTI:
	case PT_PRTO:
	case PT_BREC:
	case PT_EXOT:
	case PT_NBHL:
		return true;
	default:
		return false;
	}
}
}

int Element_EXOT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	// Stays -1 while the particle survives the scan. The callback sets it and returns true to
	// stop, so nothing below works on a particle that was killed or replaced.
	int result = -1;
	ScanWorldNeighbours<2, false>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const t = TYP(r);
		Particle& o = parts[ID(r)];
		if (t == PT_WARP)
		{
			if (o.tmp2 > 2000 && Rand() % 100 < 1)
				p.tmp2 = sat_add(p.tmp2, 100);
		}
		else if (t == PT_EXOT)
		{
			// The trigger passes on only from a neighbour whose life is exactly 1500, with a
			// chance of 1 in 1000 per neighbour and update. Nothing in this update lowers life.
			if (o.life == 1500 && Rand() % 1000 < 1)
				p.life = 1500;
		}
		else if (t == PT_LAVA)
		{
			// Exotic matter melted into titanium lava makes vibranium of it.
			if (o.ctype == PT_TTAN && Rand() % 10 < 1)
			{
				o.ctype = PT_VIBR;
				sim->KillPart(i);
				result = 1;
				return true;
			}
		}
		// The phase restarts at 250, so this holds for the values 246 to 250, a short window in
		// each cycle.
		if (p.tmp > 245 && p.life > 1000 && !Unmimicable(t))
		{
			// Triggered and at the top of its phase, it turns into what it touches.
			sim->CreatePart(i, x, y, t);
			result = 0;
			return true;
		}
		return false;
	});
	if (result >= 0)
		return result;

	// The phase runs down from 250 to 1 and starts again.
	p.tmp = (p.tmp <= 1 || p.tmp > 251) ? 250 : p.tmp - 1;

	float& pressure = CellAt(sim->airPressure, x, y);
	// Widened to 64 bits so that taking 1 from the lowest int cannot overflow. From here on charge
	// and tmp2 are changed together, and the branches below bring values outside 1 to 6000 back to
	// a fixed one.
	int64_t charge = int64_t(p.tmp2) - 1;
	p.tmp2 = int32_t(charge);
	if (charge <= 0)
	{
		p.tmp2 = 1;
		charge = 1;
	}
	else if (charge > 6000)
	{
		p.tmp2 = 10000;
		charge = 10000;
		if (p.life <= 1000)
		{
			sim->ChangePartType(i, x, y, PT_WARP);
			return 0;
		}
	}
	else if (p.life <= 1000)
		pressure += float(charge) * 6.25e-06f;

	// The second way to PT_WARP ignores the trigger: it needs high pressure, great heat and a
	// charge above 200 together.
	if (pressure > 200.0f && p.temp > 9000.0f && charge > 200)
	{
		p.tmp2 = 6000;
		sim->ChangePartType(i, x, y, PT_WARP);
		return 0;
	}

	if (charge > 100)
	{
		// Share the charge with one random neighbour of lower charge.
		for (int trial = 0; trial < 9; trial++)
		{
			int nx, ny;
			if (!RandomNeighbour<2>(x, y, nx, ny))
				continue;
			uint32_t const r = pmap[ny][nx];
			if (!r || TYP(r) != p.type)
				continue;
			Particle& o = parts[ID(r)];
			// Leaves a positive difference to share, with both charges non-negative. It also turns
			// down the particle itself, whose charge is equal.
			if (o.tmp2 < 0 || o.tmp2 >= p.tmp2)
				continue;
			ShareDifference(p.tmp2, o.tmp2);
			break;
		}
	}

	if (p.temp < 273.15f)
	{
		// Frozen: it stops and slowly draws the air in.
		p.vx = 0.0f;
		p.vy = 0.0f;
		pressure -= 0.01f;
		// A second step on top of the normal one, so the phase runs twice as fast in the cold. It
		// may reach 0, which the next update takes as the end of the cycle.
		p.tmp = sat_sub(p.tmp, 1);
	}
	return 0;
}

int Element_EXOT::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	int const temp = sat_int(cpart->temp);
	int const phase = cpart->tmp;
	// The chance is tmp2 - 1 in 1000: none at the resting charge of 1, half at 501, certain from
	// 1001 up.
	if (cpart->life <= 1000 && Rand() % 1000 < int64_t(cpart->tmp2) - 1)
	{
		// A flash, more often the higher the charge.
		double const f = cpart->tmp2 * 0.04045;
		*colR = int(std::sin(4 + f) * 127 + 150);
		*colG = int(std::sin(6 + f) * 127 + 150);
		*colB = int(std::sin(8 + f) * 127 + 150);
		*fireA = 100;
		*fireR = 0;
		*fireG = 0;
		*fireB = 0;
		*pixelMode |= PMODE_FLAT | PMODE_FLARE;
		return 0;
	}
	if (cpart->life <= 1000)
	{
		double const d = temp * 4.5e-4;
		double const b = phase * 0.5882352941176471;
		*colR = int(std::sin(4 + d) * 127 + b);
		*colG = int(std::sin(6 + d) * 127 + b);
		*colB = int(std::sin(8 + d) * 127 + b);
	}
	else
	{
		// Triggered, all three channels share one value, so the particle is grey. The phase sets
		// its base, about 166 at 250, and the temperature swings it by up to 127 either way.
		int const e = int(phase * 0.3448275862068966 + 80 + std::sin(temp * 0.013 + 6) * 127);
		*colR = e;
		*colG = e;
		*colB = e;
	}
	*colA = phase / 6;
	*fireA = phase / 6;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode |= PMODE_BLUR | FIRE_ADD;
	return 0;
}
