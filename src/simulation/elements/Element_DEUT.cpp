#include "simulation/elements/Elements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_DEUT::Element_DEUT()
{
	Identifier = "DEFAULT_PT_DEUT";
	Name = "DEUT";
	Colour = 0x00153F;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 31;

	Temperature = 293.15f;
	HeatConduct = 251;
	Description = "Deuterium oxide. Volume changes with temp, radioactive with neutrons.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_DEUT::update;
	Graphics = &Element_DEUT::graphics;
}

int Element_DEUT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	// How many pixels' worth one particle may hold: fewer when hot (it expands), more when
	// cold, and up to five times more in strong Newtonian gravity. A temperature outside the
	// usual range (scripts) is taken at the nearest bound, so the divisions below stay defined.
	float temp = p.temp;
	if (!(temp >= MIN_TEMP))
		temp = MIN_TEMP;
	if (temp > MAX_TEMP)
		temp = MAX_TEMP;
	int const whole = int(temp) + 1;
	int c = int(10000.0f / (temp + 1.0f) - 1.0f);
	if (Rand() % whole < 10000 % whole)
		c++;
	float const gx = CellAt(sim->gravityX, x, y), gy = CellAt(sim->gravityY, x, y);
	int const capacity = sat_int(c * (5.0f - 8.0f / (std::fabs(gx) + std::fabs(gy) + 2.0f)));

	if (p.life >= capacity)
	{
		// Too full: spill into empty neighbours.
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			if (p.life > capacity && p.life > 0 && !pmap[ny][nx])
			{
				int const j = sim->CreatePart(-1, nx, ny, PT_DEUT);
				if (j >= 0)
				{
					parts[j].life = 0;
					parts[j].temp = p.temp;
					p.life--;
				}
			}
			return false;
		});
	}
	else
	{
		// Room left: take in neighbouring deuterium.
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			if (p.life >= capacity)
				return false;
			uint32_t const r = pmap[ny][nx];
			if (TYP(r) != PT_DEUT)
				return false;
			Particle& o = parts[ID(r)];
			if (Rand() <= 10790 && int64_t(p.life) + o.life < capacity)
			{
				p.life = int32_t(int64_t(p.life) + o.life + 1);
				sim->KillPart(ID(r));
			}
			return false;
		});
	}

	// Even out with random neighbours.
	for (int trial = 0; trial < 4; trial++)
	{
		int nx, ny;
		if (!RandomNeighbour<2>(x, y, nx, ny))
			continue;
		uint32_t const r = pmap[ny][nx];
		if (TYP(r) != PT_DEUT)
			continue;
		Particle& o = parts[ID(r)];
		if (o.life < p.life && p.life > 0)
			ShareDifference(p.life, o.life);
	}
	return 0;
}

int Element_DEUT::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Brighter the more it holds; it glows from 700. The sums are bounded so no stored
	// amount can overflow them; the renderer clamps every channel to 0..255 anyway.
	int64_t const life = std::clamp<int64_t>(cpart->life, -(1 << 20), 1 << 20);
	*colR = int(*colR + life);
	*colG = int(*colG + 2 * life);
	*colB = int(*colB + 3 * life);
	if (cpart->life < 700)
		*pixelMode |= PMODE_BLUR;
	else
	{
		*fireA = 60;
		*fireR = *colR;
		*fireG = *colG;
		*fireB = *colB;
		*pixelMode |= PMODE_GLOW | FIRE_ADD;
	}
	return 0;
}
