/*
 * Defines a motionless point whose life counts down until the particle is removed. The graphics
 * callback turns the remaining life into opacity, while tmp chooses how fast the point fades and
 * where its colour comes from.
 */
#include "simulation/elements/Elements.h"

#include <cstdint>

#include "simulation/elements/ElementCommon.h"

namespace
{
// Alpha from a scaled life, as a colour byte (scripts may set any life).
int AlphaOf(int64_t v)
{
	return v < 0 ? 0 : v > 255 ? 255 : int(v);
}
}

Element_BRAY::Element_BRAY()
{
	Identifier = "DEFAULT_PT_BRAY";
	Name = "BRAY";
	Colour = 0xFFFFFF;
	MenuVisible = 0;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Ray Point. Rays create points when they collide";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Graphics = &Element_BRAY::graphics;
}

// Ray points fade with their life; crossing points fade slowly, erasing points flash orange.
int Element_BRAY::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Widened to 64 bits so the multiplications below cannot overflow before AlphaOf clamps the
	// result.
	int64_t const life = cpart->life;
	switch (cpart->tmp)
	{
	// With tmp 0 a life of 30 gives alpha 210 and 37 or more is opaque; with tmp 1 full alpha
	// needs a life of 1020.
	case 0:
	case 1:
		*colA = AlphaOf(cpart->tmp == 0 ? life * 7 : life / 4);
		// A ctype of 0 holds no wavelength, so the colour passed in is kept.
		if (cpart->ctype)
			WavelengthColour(cpart->ctype, *colR, *colG, *colB);
		break;
	// Opaque down to a life of 3, then 200 and 100.
	case 2:
		*colA = AlphaOf(life * 100);
		*colR = 255;
		*colG = 150;
		*colB = 50;
		break;
	default:
		*colA = 255;
		break;
	}
	*pixelMode = (*pixelMode & ~PMODE) | PMODE_BLEND | PMODE_GLOW;
	return 0;
}
