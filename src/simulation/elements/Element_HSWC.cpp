/*
 * Defines a powered solid that is drawn redder while its life is high. Each update first runs
 * CountDownPower on the particle, then, at a life of exactly 10, hands it to SpreadPower with its
 * own type; the graphics function reads the same life for its colour.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_HSWC::Element_HSWC()
{
	Identifier = "DEFAULT_PT_HSWC";
	Name = "HSWC";
	Colour = 0x3B0A0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	Description = "Heat switch. Conducts Heat only when activated";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_HSWC::update;
	Graphics = &Element_HSWC::graphics;
}

// The heat exchange of the update loop leaves out a heat switch that is not on.
int Element_HSWC::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	CountDownPower(p);
	// Tested after the countdown, so the value compared is the one CountDownPower has left.
	if (p.life == 10)
		SpreadPower(sim, i, x, y, PT_HSWC);
	return 0;
}

// Red rises by 19 for each point of life up to 10: life 4 adds 76, and 10 or more adds 190.
int Element_HSWC::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*colR = sat_clamp(*colR + int64_t(std::min(cpart->life, 10)) * 19);
	return 0;
}
