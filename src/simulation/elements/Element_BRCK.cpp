/*
 * Sets up a static building solid that crumbles to stone above a pressure of 8.8 and melts above
 * 1223 K, with a graphics callback that adds a bluish glow to particles whose tmp is 1.
 */
#include "simulation/elements/Elements.h"

Element_BRCK::Element_BRCK()
{
	Identifier = "DEFAULT_PT_BRCK";
	Name = "BRCK";
	Colour = 0x808080;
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
	Description = "Brick, breakable building material.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_HOT_GLOW;

	HighPressure = 8.8f;
	HighPressureTransition = PT_STNE;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1223.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Graphics = &Element_BRCK::graphics;
}

int Element_BRCK::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Blue is raised before the channels are copied, so the glow carries the tint as well: a blue
	// of 128 becomes 228 in both.
	if (cpart->tmp == 1)
	{
		*pixelMode |= FIRE_ADD;
		*colB += 100;
		*fireA = 40;
		*fireR = *colR;
		*fireG = *colG;
		*fireB = *colB;
	}
	return 0;
}
