/*
 * Simulates a body that sucks in air and matter and finally bursts. Life is its strength: it sets
 * the suction, grows with each thing eaten and is counted down through PROP_LIFE_DEC. The tmp
 * field counts what was eaten and sets the size of the final burst. Each update applies suction
 * first, then either collapses and stops, or scans its neighbours for something to eat.
 */
#include "simulation/elements/Elements.h"

#include <cmath>
#include <cstdint>

#include "common/Maths.h"
#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_SING::Element_SING()
{
	Identifier = "DEFAULT_PT_SING";
	Name = "SING";
	Colour = 0x242424;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.36f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.1f;
	Gravity = 0.12f;
	Diffusion = 0.0f;
	HotAir = -0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 86;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Singularity";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SING::update;
}

int Element_SING::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	float* const pv = sim->airPressure;
	int const cx = x / CELL, cy = y / CELL;
	// The pressure target: a life of 100 pulls towards -100.
	float const s = -float(p.life);

	// Suction: its own column only deepens towards -life, the cells beside it are pulled
	// there whatever they hold.
	auto deepen = [&](int ux, int uy) {
		float& v = pv[uy * XCELLS + ux];
		// Pressure already below the target is left alone, so a weak singularity does not raise a
		// deep vacuum.
		if (v < s)
			v += 0.1f * (s - v);
	};
	auto pull = [&](int ux, int uy) {
		float& v = pv[uy * XCELLS + ux];
		v += 0.1f * (s - v);
	};
	deepen(cx, cy);
	// The pixel limits guarantee that the cell row or column one step away exists.
	if (y < YRES - CELL)
		deepen(cx, cy + 1);
	if (y >= CELL)
		deepen(cx, cy - 1);
	if (x < XRES - CELL)
	{
		pull(cx + 1, cy);
		if (y < YRES - CELL)
			pull(cx + 1, cy + 1);
	}
	if (x > CELL - 1)
	{
		pull(cx - 1, cy);
		if (y > CELL - 1)
			pull(cx - 1, cy - 1);
	}

	if (p.life < 1)
	{
		// Collapse: the swallowed mass comes back as pressure and a burst of radiation.
		for (int uy = cy - 1; uy <= cy + 1; uy++)
			for (int ux = cx - 1; ux <= cx + 1; ux++)
				if (ux >= 0 && ux < XCELLS && uy >= 0 && uy < YCELLS)
					pv[uy * XCELLS + ux] += float(p.tmp);
		// Held in 64 bits so that the square below cannot overflow. A tmp of 100 gives 12 and
		// about 452 particles; 255 or more gives 31 and about 3019; 1 to 7 gives none.
		int64_t k = p.tmp < 255 ? p.tmp : 255;
		if (k > 0)
			k /= 8;
		// No more particles than there are slots (a script may set any tmp).
		double const burst = double(k * k) * 3.141592653589793;
		// The size is compared as a double first, because converting a value too large for int is
		// undefined.
		int const n = burst < double(NPART) ? int(burst) : NPART;
		for (int c = 0; c < n; c++)
		{
			int const kind = Rand() % 3;
			int const type = kind == 1 ? PT_NEUT : kind == 2 ? PT_ELEC : PT_PHOT;
			int const j = sim->CreatePart(-3, x, y, type);
			if (j < 0)
			{
				// With no free slot left, further tries are pointless. Any other failure skips
				// just this one particle.
				if (sim->freeIndex < 0)
					break;
				continue;
			}
			parts[j].temp = 5000.0f;
			parts[j].life = Rand() % 300;
			double const angle = Rand() * 2 * 9.587673e-05;
			double const speed = Rand() * 0.00015259255;
			parts[j].vx = float(speed * std::cos(angle));
			parts[j].vy = float(speed * std::sin(angle));
		}
		// Removed only after the burst, which still needs its tmp; the return of 1 then leaves
		// before the dead particle is used again.
		sim->KillPart(i);
		return 1;
	}

	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		// Diamond is never eaten, and the random test lets only some contacts through each frame.
		if (!r || TYP(r) == PT_DMND || Rand() >= 10791)
			return false;
		int const j = ID(r);
		Particle& o = parts[j];
		// A singularity with life 10 or less misses this branch and is eaten like ordinary matter
		// below.
		if (TYP(r) == PT_SING && o.life > 10)
		{
			// Singularities merge while the sum stays below 256.
			if (int64_t(p.life) + o.life < 256)
			{
				// Adds the whole life, so 200 and 55 merge into 255, while 200 and 56 stay apart.
				p.life += o.life;
				p.temp = clamp_float(p.temp + o.temp, MIN_TEMP, MAX_TEMP);
				sim->KillPart(j);
			}
		}
		else if (p.life < 253)
		{
			// Eating needs a life below 253, so adding 3 ends at 255 at most. The victim's
			// temperature is read before it is removed.
			p.tmp = sat_add(p.tmp, 1);
			p.life += 3;
			p.temp = clamp_float(p.temp + o.temp, MIN_TEMP, MAX_TEMP);
			sim->KillPart(j);
		}
		else if (TYP(r) != PT_SING && Rand() % 100 < 1)
		{
			// Full: it seeds new singularities instead of eating.
			if (sim->CreatePart(j, nx, ny, PT_SING) >= 0)
				o.life = Rand() % 50 + 60;
		}
		return false;
	});
	return 0;
}
