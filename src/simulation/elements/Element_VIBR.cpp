/*
 * Stores energy in tmp and explodes once it has taken in too much. An update first handles the
 * particle's own state (reforming, soaking up energy at rest, or counting down in life), then
 * reacts to its neighbours, and finally shares energy with one of them. PROP_LIFE_DEC drives the
 * countdown. The explosion returns early, so the later stages don't run on what replaces the
 * particle.
 */
#include "simulation/elements/Elements.h"

#include <cmath>
#include <cstdint>

#include "common/Maths.h"
#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_VIBR::Element_VIBR()
{
	Identifier = "DEFAULT_PT_VIBR";
	Name = "VIBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.85f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 273.15f;
	HeatConduct = 251;
	Description = "Vibranium. Stores energy and releases it in violent explosions.";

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

	Update = &Element_VIBR::update;
	Graphics = &Element_VIBR::graphics;
}

int Element_VIBR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	// A reference into the air map: changes made here reach the air at once, and the later tests
	// see them.
	float& pressure = CellAt(sim->airPressure, x, y);

	if (p.ctype == 1)
	{
		// A piece that reforms into vibranium once the pressure is back or it holds energy.
		if (pressure > -2.5f || p.tmp)
		{
			p.ctype = 0;
			sim->ChangePartType(i, x, y, PT_VIBR);
		}
	}
	else if (!p.life)
	{
		// At rest it soaks up heat, cold and pressure as stored energy.
		if (p.temp > 274.65f)
		{
			p.tmp = sat_add(p.tmp, 1);
			p.temp -= 3.0f;
		}
		if (p.temp < 271.65f)
		{
			p.tmp = sat_sub(p.tmp, 1);
			p.temp += 3.0f;
		}
		// Pressure charges much faster than heat: 7 units for each 1.0 taken from the air, against
		// 1 unit for 3 degrees.
		if (pressure > 2.5f)
		{
			p.tmp = sat_add(p.tmp, 7);
			pressure -= 1.0f;
		}
		if (pressure < -2.5f)
		{
			p.tmp = sat_sub(p.tmp, 2);
			pressure += 1.0f;
		}
		if (p.tmp > 1000)
			p.life = 750; // overloaded: the countdown to the explosion starts
	}
	else
	{
		// The countdown has stages: nothing extra from 750 to 500, heat dumps below 500, sparks as
		// well below 300, and the explosion at 1.
		if (p.life < 300)
		{
			// Sparks a random conductor next to it.
			int const nx = x + Rand() % 3 - 1;
			int const ny = y + Rand() % 3 - 1;
			if (nx >= 0 && nx < XRES && ny >= 0 && ny < YRES)
			{
				uint32_t const r = pmap[ny][nx];
				int const t = TYP(r);
				Particle& o = parts[ID(r)];
				if (r && (sim->elements[t].Properties & PROP_CONDUCTS) && t != PT_BREC && !o.life)
				{
					// Saved before the type changes, so the spark keeps a record of the conductor
					// it came from.
					o.ctype = t;
					o.life = 4;
					sim->ChangePartType(ID(r), nx, ny, PT_SPRK);
				}
			}
		}
		if (p.life < 500)
		{
			// Dumps its stored energy into a random heat conductor nearby.
			int const draw = Rand();
			// One draw gives both offsets, each from -3 to 3.
			int const nx = x + draw % 7 - 3;
			int const ny = y + (draw / 8) % 7 - 3;
			if (InScan(nx, ny))
			{
				uint32_t const r = pmap[ny][nx];
				int const t = TYP(r);
				Particle& o = parts[ID(r)];
				if (r && t != PT_VIBR && t != PT_BVBR && sim->elements[t].HeatConduct && (t != PT_HSWC || o.life == 10))
				{
					// The 64-bit product keeps a very large store from overflowing. A store of
					// 1001 adds 3003 degrees before the clamp, and is then emptied so the same
					// energy isn't given twice.
					o.temp = clamp_float(o.temp + float(int64_t(p.tmp) * 3), MIN_TEMP, MAX_TEMP);
					p.tmp = 0;
				}
			}
		}
		if (p.life == 1)
		{
			// The explosion: exotic matter, an electron, a photon and broken electrodes.
			int const draw = Rand();
			// Passing i reuses this particle's own slot, so parts[i] below is the exotic matter.
			sim->CreatePart(i, x, y, PT_EXOT);
			parts[i].tmp2 = Rand() % 1000;
			// Each divisor picks a different pair of bits from the draw, giving offsets from -1 to
			// 2. Creation can fail, hence the index test before the temperature is set.
			int const elec = sim->CreatePart(-3, x - 1 + (draw / 16) % 4, y - 1 + (draw / 64) % 4, PT_ELEC);
			if (elec >= 0)
				parts[elec].temp = 7000.0f;
			int const phot = sim->CreatePart(-3, x - 1 + (draw / 256) % 4, y - 1 + (draw / 1024) % 4, PT_PHOT);
			if (phot >= 0)
				parts[phot].temp = 7000.0f;
			int const brelX = x - 1 + (draw / 4096) % 4;
			int const brelY = y + Rand() % 3 - 1;
			int const brel = sim->CreatePart(-1, brelX, brelY, PT_BREC);
			if (brel >= 0)
				parts[brel].temp = 7000.0f;
			parts[i].temp = 9000.0f;
			pressure += 50.0f;
			return 1;
		}
	}

	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		// The energy particles absorbed below have to be found too, so this does not read pmap
		// alone.
		uint32_t const r = PartOrEnergyAt(sim, nx, ny);
		if (!r)
			return false;
		int const t = TYP(r);
		Particle& o = parts[ID(r)];
		if (t == PT_EXOT && Rand() % 250 == 0)
			sim->CreatePart(i, x, y, PT_EXOT); // melts into exotic matter
		else if (t == PT_ANAR)
		{
			sim->ChangePartType(i, x, y, PT_BVBR);
			pressure -= 1.0f;
		}
		else if (p.life && (t == PT_VIBR || t == PT_BVBR) && !o.life)
			o.tmp = sat_add(o.tmp, 10); // a running countdown charges its resting neighbours
		// Energy particles are absorbed.
		if (sim->elements[t].Properties & TYPE_ENERGY)
		{
			p.tmp = sat_add(p.tmp, 20);
			sim->KillPart(ID(r));
		}
		return false;
	});

	// Share the energy with one random neighbour that holds less.
	for (int trial = 0; trial < 9; trial++)
	{
		// Up to nine random cells of the 7 by 7 square are tried, stopping at the first fit. If
		// all miss, nothing is shared this frame.
		int const draw = Rand();
		int const rx = draw % 7 - 3;
		int const ry = (draw / 8) % 7 - 3;
		if ((!rx && !ry) || !InScan(x + rx, y + ry))
			continue;
		uint32_t const r = pmap[y + ry][x + rx];
		int const t = TYP(r);
		if (t != PT_VIBR && t != PT_BVBR)
			continue;
		Particle& o = parts[ID(r)];
		if (o.tmp >= p.tmp)
			continue;
		ShareDifference(p.tmp, o.tmp);
		break;
	}
	// The floor comes last, so gains offset losses first: a store at -2 that absorbs one energy
	// particle ends at 18, not 20.
	if (p.tmp < 0)
		p.tmp = 0;
	return 0;
}

int Element_VIBR::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	int const stored = cpart->tmp / 10;
	if (stored > 99 || cpart->life)
	{
		// Overloaded: only a pulsing glow, faster as the explosion nears.
		double v = std::fabs(std::sin(std::exp((750 - double(cpart->life)) * 0.005882353)));
		// The negated test also catches NaN, which would fail a plain v > 1.0 and must not be
		// converted to int.
		if (!(v <= 1.0))
			v = 0.0; // a script-set life far out of range
		int const c = int(v * 200);
		*colR = c;
		*colG = 255;
		*colB = c;
		*fireA = 90;
		*fireR = c;
		*fireG = 255;
		*fireB = c;
		*pixelMode = FIRE_BLEND;
	}
	else
	{
		// A store of 500 adds 100 to each colour. Green is capped at 175 because the element's own
		// green is already 80, which makes 255.
		float const c = float(2 * stored);
		*colR += int(clamp_float(c, 0.0f, 255.0f));
		*colG += int(clamp_float(c, 0.0f, 175.0f));
		*colB += int(clamp_float(c, 0.0f, 255.0f));
		*fireA = int(clamp_float(0.6f * float(stored), 0.0f, 60.0f));
		*fireR = *colR / 2;
		*fireG = *colG / 2;
		*fireB = *colB / 2;
		*pixelMode |= FIRE_BLEND;
	}
	return 0;
}
