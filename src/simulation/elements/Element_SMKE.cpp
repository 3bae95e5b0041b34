/*
 * Defines a rising, short-lived gas that is drawn purely as a soft glow, with no update code of
 * its own.
 */
#include "simulation/elements/Elements.h"

Element_SMKE::Element_SMKE()
{
	Identifier = "DEFAULT_PT_SMKE";
	Name = "SMKE";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 615.15f;
	HeatConduct = 88;
	Description = "Smoke";

	State = ST_SOLID;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// Extreme heat removes the smoke altogether, since the transition target is PT_NONE.
	HighTemperature = 9999.0f;
	HighTemperatureTransition = PT_NONE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Graphics = &Element_SMKE::graphics;
}

// Writes fixed values without looking at the particle, so all smoke looks alike whatever its life
// or temperature. The pixel mode is assigned, not combined, which drops any mode set before the
// call.
int Element_SMKE::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Only a grey glow, never a pixel of its own.
	*colR = *colG = *colB = 55;
	*fireA = 75;
	*fireR = *fireG = *fireB = 55;
	*pixelMode = FIRE_BLEND;
	return 1;
}
