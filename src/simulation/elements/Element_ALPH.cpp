/*
 * Glows in a fixed colour and turns into PT_NBLE at random. Each update makes an independent 1 in
 * 100 roll and no energy is tracked, so age plays no part: about 37% of particles get through 100
 * rolls unchanged. CreatePart is given the particle's own index, so the new element takes over
 * that slot instead of appearing beside it.
 */
#include "simulation/elements/Elements.h"

#include "common/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_ALPH::Element_ALPH()
{
	Identifier = "DEFAULT_PT_ALPH";
	Name = "ALPH";
	Colour = 0x0000FF;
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
	Description = "Alpha Radiation, Produces Helium (Nble) After Losing Energy To Air";

	State = ST_GAS;
	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_ALPH::update;
	Graphics = &Element_ALPH::graphics;
}

int Element_ALPH::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Helium once it has lost its energy.
	if (Rand() % 100 == 0)
		sim->CreatePart(i, x, y, PT_NBLE);
	return 0;
}

int Element_ALPH::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Only constants go in and nothing is read from the particle, so the glow does not vary with
	// its temperature or life.
	AddFireGlow(pixelMode, fireA, fireR, fireG, fireB, 120, 0, 0, 255);
	return 1;
}
