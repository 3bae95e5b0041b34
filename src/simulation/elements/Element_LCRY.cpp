/*
 * Lets a crystal fade between off and on, and passes each change to the crystals it touches. An
 * update first moves its own fade on by one step, then flips neighbours that rest in the opposite
 * state. Only resting neighbours are flipped, so a crystal in mid-fade finishes before it can turn
 * round by this route.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/RendererView.h"
#include "simulation/elements/ElementCommon.h"

Element_LCRY::Element_LCRY()
{
	Identifier = "DEFAULT_PT_LCRY";
	Name = "LCRY";
	Colour = 0x505050;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_BGLA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_LCRY::update;
	Graphics = &Element_LCRY::graphics;
}

// tmp: 0 off, 1 turning off, 2 turning on, 3 on; life is the brightness 0..10 and tmp2 the copy
// the graphics draws. Charging and discharging spread through touching crystal.
int Element_LCRY::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& c = parts[i];
	auto spread = [&](int from, int to) {
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const r = pmap[ny][nx];
			if (TYP(r) == PT_LCRY && parts[ID(r)].tmp == from)
				parts[ID(r)].tmp = to;
			return false;
		});
	};
	// From life 10, five updates bring it to 0 and a sixth sets tmp to 0.
	if (c.tmp == 1)
	{
		if (c.life <= 0)
			c.tmp = 0;
		else
		{
			c.life = std::max(c.life - 2, 0);
			c.tmp2 = c.life;
		}
	}
	if (c.tmp == 0 || c.tmp == 1)
		spread(3, 1);
	else if (c.tmp == 2 || c.tmp == 3)
	{
		if (c.tmp == 2)
		{
			if (c.life >= 10)
				c.tmp = 3;
			else
			{
				c.life = std::min(c.life + 2, 10);
				c.tmp2 = c.life;
			}
		}
		spread(0, 2);
	}
	return 0;
}

int Element_LCRY::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	int const level = cpart->tmp2;
	// Painted crystals do their own fading here, which is why NO_DECO is set below: the paint is
	// already in the colour.
	if (ren->decorationsEnabled && (cpart->dcolour & 0xFF000000))
	{
		// Level 10 divides by 1, level 4 by 6 and level 0 by 10, so red 200 at level 4 becomes 33;
		// the divisor never reaches 0.
		int const divisor = level < 10 ? sat_sub(10, level) : 1;
		*colR = int((cpart->dcolour >> 16) & 0xFF) / divisor;
		*colG = int((cpart->dcolour >> 8) & 0xFF) / divisor;
		*colB = int(cpart->dcolour & 0xFF) / divisor;
	}
	else
	{
		// Grey runs from 80 at level 0 to 180 at level 10.
		int const grey = sat_clamp(int64_t(std::min(level, 10)) * 10 + 80);
		*colR = grey;
		*colG = grey;
		*colB = grey;
	}
	*pixelMode |= NO_DECO;
	return 0;
}
