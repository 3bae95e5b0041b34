/*
 * Sets up a solid that burns slowly and can be crushed. UpdateBurning does the work and keeps
 * three records in the particle: life is the burn countdown, tmp the countdown to broken coal, and
 * tmp2 the highest temperature reached. The graphics callback reads tmp2 for a lasting grey and
 * the current temperature for a glow on top.
 */
#include "simulation/elements/Elements.h"

#include <cmath>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_COAL::Element_COAL()
{
	Identifier = "DEFAULT_PT_COAL";
	Name = "COAL";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Hardness = 20;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 200;
	Description = "Solid. Burns slowly.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_COAL::update;
	Graphics = &Element_COAL::graphics;
}

int Element_COAL::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	return UpdateBurning(sim, i, x, y, parts, pmap, true);
}

// With breaks false, tmp is neither read nor changed, so pressure has no effect.
int Element_COAL::UpdateBurning(Simulation* sim, int i, int x, int y, Particle* parts, uint32_t (*pmap)[XRES],
	bool breaks)
{
	if (parts[i].life <= 0)
	{
		sim->CreatePart(i, x, y, PT_FIRE);
		return 1;
	}
	// Coal lit at 99 loses 1 per update and turns into fire on the update after it reaches 0. A
	// life of exactly 100 neither counts down nor can be lit below.
	if (parts[i].life < 100)
	{
		parts[i].life = sat_sub(parts[i].life, 1);
		CreateNear(sim, -1, x, y, PT_FIRE);
	}

	if (breaks)
	{
		// As FUSE: pressure starts a countdown to broken coal; 40 neither starts nor counts.
		if (CellAt(sim->airPressure, x, y) > 4.3f && parts[i].tmp > 40)
			parts[i].tmp = 39;
		else if (parts[i].tmp < 40 && parts[i].tmp > 0)
			parts[i].tmp--;
		else if (parts[i].tmp <= 0)
		{
			// Once set to 39 the countdown runs on even if the pressure drops again.
			sim->CreatePart(i, x, y, PT_BCOL);
			return 1;
		}
	}

	bool const removed = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		if ((rt == PT_PLSM || rt == PT_FIRE) && Rand() % 500 == 0 && parts[i].life > 100)
			parts[i].life = 99;
		// Carbon turns molten iron into steel and is used up by it.
		if (rt == PT_LAVA && Rand() % 500 == 0 && parts[ID(r)].ctype == PT_IRON)
		{
			// The neighbour stays lava; only the material it holds changes.
			parts[ID(r)].ctype = PT_METL;
			sim->KillPart(i);
			return true;
		}
		return false;
	});
	if (removed)
		return 1;

	// The hottest temperature reached sets how pale the coal is drawn.
	if (parts[i].temp > parts[i].tmp2)
		parts[i].tmp2 = int(parts[i].temp);
	return 0;
}

int Element_COAL::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// From a red of 34, a tmp2 of 595 gives a grey of 133.
	int grey = int(*colR + (cpart->tmp2 - 295.15f) * 0.33333334f);
	if (grey > 170)
		grey = 170;
	// Keeps the coal from going darker than its base colour, as a tmp2 of 0 would take about 98
	// off.
	if (grey < *colG)
		grey = *colG;
	*colR = *colG = *colB = grey;

	if (cpart->temp > 395.15f)
	{
		// A glow from dull red towards orange; beyond 595.15 K it stays at its k = 200 value.
		if (cpart->temp <= 595.15f)
		{
			// k runs from 0 to 200; at 100 the angle is about 0.63 and red gains about 133.
			int const k = int(cpart->temp - 395.15f);
			double const g = double(k * 0.006283f);
			*colR = int(*colR + 226 * std::sin(g));
			*colG = int(*colG + 34 * std::sin(4.55 * g + 3.14));
			*colB = int(*colB + 64 * std::sin(2.22 * g + 3.14));
		}
		else
		{
			*colR = int(*colR + 214.93618580310945);
			*colG = int(*colG + 18.268641252061112);
			*colB = int(*colB + -22.157741184768156);
		}
	}
	return 0;
}
