/*
 * Sets up a hot, glowing liquid that borrows its whole update from Element_FIRE and adds its own
 * drawing, in which life sets the brightness.
 */
#include "simulation/elements/Elements.h"

#include "common/Saturating.h"

Element_LAVA::Element_LAVA()
{
	Identifier = "DEFAULT_PT_LAVA";
	Name = "LAVA";
	Colour = 0xE05010;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0003f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 45;

	Temperature = 1795.15f;
	HeatConduct = 60;
	Description = "Heavy liquid. Ignites flammable materials. Solidifies when cold.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	// Higher than the creation temperature of 1795.15, so new lava already lies below it; ST is
	// given in place of a fixed target element.
	LowTemperature = 2573.15f;
	LowTemperatureTransition = ST;

	Update = &Element_FIRE::update;
	Graphics = &Element_LAVA::graphics;
}

// Life 0 gives 224, 80, 16 and life 10 gives 244, 90, 21. The caps are reached at life 16 for red,
// 112 for green and 224 for blue; the 64-bit copy keeps life * 2 from overflowing.
int Element_LAVA::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Fresh, hot lava (more life) is brighter.
	int64_t const life = cpart->life;
	*colR = sat_clamp(life * 2 + 224 < 255 ? life * 2 + 224 : 255);
	*colG = sat_clamp(life + 80 < 192 ? life + 80 : 192);
	*colB = sat_clamp(life / 2 + 16 < 128 ? life / 2 + 16 : 128);
	*fireA = 40;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode |= FIRE_ADD | PMODE_BLUR;
	return 0;
}
