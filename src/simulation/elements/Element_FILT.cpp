/*
 * Derives a band of five neighbouring wavelength bits from the temperature at the moment of
 * drawing, stores it in ctype and colours the pixel from it. The element sets no update function,
 * so its ctype follows a temperature change when graphics next runs.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_FILT::Element_FILT()
{
	Identifier = "DEFAULT_PT_FILT";
	Name = "FILT";
	Colour = 0x000056;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Filter for photons, changes the color.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NOAMBHEAT;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Graphics = &Element_FILT::graphics;
}

int Element_FILT::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The band is kept in the particle: every 40 K above 273 K moves it up one wavelength bit.
	int const step = TruncSat((cpart->temp - 273.0f) * 0.025f);
	// The limits 0 and 25 keep all five bits within bits 0 to 29. At 400 K the step is 127 * 0.025
	// = 3.175, cut to 3, and the band is 0x1F << 3 = 0xF8.
	if (step < 0)
		cpart->ctype = 0x1F;
	else if (step > 25)
		cpart->ctype = 0x1F << 25;
	else
		cpart->ctype = 0x1F << step;
	// Reads the band just stored, so the colour shown and ctype always agree here.
	WavelengthColour(cpart->ctype, *colR, *colG, *colB);
	*colA = 127;
	*pixelMode = (*pixelMode & ~PMODE) | PMODE_BLEND;
	return 0;
}
