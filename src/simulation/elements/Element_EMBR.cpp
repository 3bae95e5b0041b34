/*
 * Implements a short-lived ember that goes out when it touches matter it cannot settle on. The
 * drawing works in layers: a base colour from ctype, or white when tmp is set, then the decoration
 * colour, then a copy of the result for the fire glow. Finally tmp selects the pixel mode and life
 * sets the fading.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/RendererView.h"
#include "simulation/elements/ElementCommon.h"

Element_EMBR::Element_EMBR()
{
	Identifier = "DEFAULT_PT_EMBR";
	Name = "EMBR";
	Colour = 0xFFF288;
	MenuVisible = 0;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.001f;
	AirLoss = 0.99f;
	Loss = 0.9f;
	Collision = 0.0f;
	Gravity = 0.07f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 773.15f;
	HeatConduct = 29;
	Description = "Sparks. Formed by explosions.";

	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_EMBR::update;
	Graphics = &Element_EMBR::graphics;
}

int Element_EMBR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Any powder, liquid or solid puts an ember out, unless embers may settle on it.
	bool const out = ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const props = sim->elements[TYP(r)].Properties;
		// Embers carry PROP_SPARKSETTLE themselves, so they do not put each other out.
		return (props & (TYPE_PART | TYPE_LIQUID | TYPE_SOLID)) && !(props & PROP_SPARKSETTLE);
	});
	if (out)
	{
		sim->KillPart(i);
		return 1;
	}
	return 0;
}

int Element_EMBR::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The low 24 bits hold the colour. Black counts as no colour, which also guarantees that
	// largest is at least 1 in the division below.
	if (cpart->ctype & 0xFFFFFF)
	{
		int r = (cpart->ctype >> 16) & 0xFF;
		int g = (cpart->ctype >> 8) & 0xFF;
		int b = cpart->ctype & 0xFF;
		int const largest = std::max({r, g, b});
		// A dark colour is brightened so the ember still shows.
		if (largest < 60)
		{
			// For example, (30, 10, 0) has a scale of 2 and becomes (60, 20, 0), so the hue is
			// kept.
			float const scale = 60.0f / largest;
			r = int(r * scale);
			g = int(g * scale);
			b = int(b * scale);
		}
		*colR = r;
		*colG = g;
		*colB = b;
	}
	else if (cpart->tmp)
	{
		*colR = *colG = *colB = 255;
	}

	if (ren->decorationsEnabled && cpart->dcolour)
	{
		// The top byte is the opacity. The shift divides by 256, not 255, so full white at opacity
		// 255 comes out as 254.
		int const a = (cpart->dcolour >> 24) & 0xFF;
		*colR = (int((cpart->dcolour >> 16) & 0xFF) * a + *colR * (255 - a)) >> 8;
		*colG = (int((cpart->dcolour >> 8) & 0xFF) * a + *colG * (255 - a)) >> 8;
		*colB = (int(cpart->dcolour & 0xFF) * a + *colB * (255 - a)) >> 8;
	}

	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	// The fire colours are copied after the decoration is mixed in, so the glow matches the pixel.
	// Each case assigns pixelMode outright and drops the mode passed in.
	switch (cpart->tmp)
	{
	// At life 30 the fire alpha is 60 and the pixel alpha 180; from life 15 down the fire term is
	// zero or negative.
	case 1:
		*pixelMode = FIRE_ADD | PMODE_BLEND | PMODE_GLOW;
		*fireA = sat_clamp(int64_t(cpart->life) * 4 - 60);
		*colA = sat_clamp(int64_t(cpart->life) * 4 + 60);
		break;
	case 2:
		*pixelMode = FIRE_ADD | PMODE_FLAT;
		*fireA = 255;
		break;
	default:
		*pixelMode = PMODE_SPARK | PMODE_ADD;
		// Fades over the last 63 steps: life 63 gives 252, life 10 gives 40.
		if (cpart->life < 64)
			*colA = sat_mul(cpart->life, 4);
		break;
	}
	return 0;
}
