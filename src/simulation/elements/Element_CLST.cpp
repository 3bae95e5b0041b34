/*
 * Sets up a clay powder that reacts with what lies within two pixels. Water slowly turns it into
 * PT_PSTS, PT_NITR makes both particles PT_BANG, and other clay attracts it, which makes the dust
 * clump. The graphics callback shades the grains by tmp.
 */
#include "simulation/elements/Elements.h"

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_CLST::Element_CLST()
{
	Identifier = "DEFAULT_PT_CLST";
	Name = "CLST";
	Colour = 0xE4A4A4;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.2f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Clay dust. Produces paste when mixed with water.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1256.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_CLST::update;
	Graphics = &Element_CLST::graphics;
}

int Element_CLST::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const entry = pmap[ny][nx];
		if (!entry)
			return false;
		int const r = ID(entry);
		int const rt = TYP(entry);
		if (rt == PT_WATR)
		{
			// The odds apply per water neighbour and per update, so a grain surrounded by water
			// turns sooner. The water is used up.
			if (OneIn(1500))
			{
				sim->ChangePartType(i, x, y, PT_PSTS);
				sim->KillPart(r);
			}
		}
		else if (rt == PT_NITR)
		{
			// No random draw here: contact is enough.
			sim->CreatePart(i, x, y, PT_BANG);
			sim->CreatePart(r, nx, ny, PT_BANG);
		}
		else if (rt == PT_CLST)
		{
			// Clay draws together, less when warm. 350 K itself counts as warm.
			float const temp = parts[i].temp;
			float c;
			if (temp < 195.0f)
				c = 0.05f;
			else if (temp < 295.0f)
				c = 0.015f;
			else if (temp < 350.0f)
				c = 0.01f;
			else
				c = 0.005f;
			// The offset points at the neighbour, so the grain speeds up toward it: at 250 K a
			// neighbour at (2, -1) adds 0.03 and -0.015. Pulls from opposite sides cancel out.
			parts[i].vx += float(rx) * c;
			parts[i].vy += float(ry) * c;
		}
		return false;
	});
	return 0;
}

int Element_CLST::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// A tmp of 5 leaves the colour as it is; 0 darkens it by 80 and 10 brightens it by 80.
	int64_t const shade = (int64_t(cpart->tmp) - 5) * 16;
	*colR = sat_clamp(*colR + shade);
	*colG = sat_clamp(*colG + shade);
	*colB = sat_clamp(*colB + shade);
	return 0;
}
