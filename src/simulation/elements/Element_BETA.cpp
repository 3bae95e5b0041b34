/*
 * Glows in a fixed green and turns into PT_ELEC at random. No distance or contact with air is
 * measured: each update is an independent 1 in 400 roll, so about 37% of particles get through 400
 * of them unchanged.
 */
#include "simulation/elements/Elements.h"

#include "common/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_BETA::Element_BETA()
{
	Identifier = "DEFAULT_PT_BETA";
	Name = "BETA";
	Colour = 0x00FF00;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -1.0f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Beta- Radiation, Produces Free Electrons While Going Through Air";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BETA::update;
	Graphics = &Element_BETA::graphics;
}

int Element_BETA::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// The particle's own index is passed, so the electron replaces it in the same slot and one
	// particle never yields two.
	if (Rand() % 400 == 0)
		sim->CreatePart(i, x, y, PT_ELEC);
	return 0;
}

int Element_BETA::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The glow is built from constants, full green at strength 120, and so looks the same however
	// old or hot the particle is.
	AddFireGlow(pixelMode, fireA, fireR, fireG, fireB, 120, 0, 255, 0);
	return 1;
}
