/*
 * A radiation gas that now and then turns into another particle. Its life flags count it down and
 * remove it, while each update makes three rolls of 1 in 10000, towards PT_ELEC, PT_ALPH and
 * PT_BETA. Neighbours and air play no part in the change.
 */
#include "simulation/elements/Elements.h"

#include "common/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_GMMA::Element_GMMA()
{
	Identifier = "DEFAULT_PT_GMMA";
	Name = "GMMA";
	Colour = 0x550000;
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
	Description = "Gamma radiation, Produces Alpha And Beta From Particles In The Air";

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

	Update = &Element_GMMA::update;
	Graphics = &Element_GMMA::graphics;
}

int Element_GMMA::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Three separate chances; a later one overrides an earlier.
	if (Rand() % 10000 == 0)
		sim->CreatePart(i, x, y, PT_ELEC);
	// A hit above does not return, so this roll still runs. Passing i rebuilds the particle in its
	// own slot instead of adding one.
	if (Rand() % 10000 == 0)
		sim->CreatePart(i, x, y, PT_ALPH);
	if (Rand() % 10000 == 0)
		sim->CreatePart(i, x, y, PT_BETA);
	return 0;
}

int Element_GMMA::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The glow reads nothing from cpart, so it is the same for every GMMA particle; the method
	// returns 1 where those of GLOW and GEL return 0.
	AddFireGlow(pixelMode, fireA, fireR, fireG, fireB, 120, 100, 0, 0);
	return 1;
}
