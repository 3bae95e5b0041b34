/*
 * Defines a rising, very hot gas that lives for a limited time and is coloured by the life it has
 * left. It has no update of its own but borrows that of fire, and its graphics function turns life
 * into a palette colour used for both pixel and glow.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "simulation/RendererView.h"
#include "simulation/elements/ElementCommon.h"

Element_PLSM::Element_PLSM()
{
	Identifier = "DEFAULT_PT_PLSM";
	Name = "PLSM";
	Colour = 0xBB99FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.3f;
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 10273.15f;
	HeatConduct = 5;
	Description = "Plasma, extremely hot.";

	State = ST_NONE;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// A change to the update of fire changes plasma as well.
	Update = &Element_FIRE::update;
	Graphics = &Element_PLSM::graphics;
}

int Element_PLSM::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The palette is flat, three values per colour, so life times 3 is the start of a triple: life
	// 50 reads entries 150 to 152. Life 200 would give 600, and the outer clamp to 597 keeps the
	// last read at 599.
	int const entry = int(clamp_float(clamp_float(float(cpart->life), 0.0f, 200.0f) * 3.0f, 0.0f, 597.0f));
	*colR = ren->plasmaPalette[entry];
	*colG = ren->plasmaPalette[entry + 1];
	*colB = ren->plasmaPalette[entry + 2];
	*fireA = 255;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode = FIRE_ADD | PMODE_ADD | PMODE_GLOW;
	return 0;
}
