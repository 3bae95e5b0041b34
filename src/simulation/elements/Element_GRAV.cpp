/*
 * A light dust whose look depends on its velocity; update itself does nothing. Graphics starts
 * each grain at dark grey and adds waves tied to the frame counter, scaled by speed and dealt to
 * the colour channels according to direction. Sideways and vertical motion add up, so a diagonal
 * grain gets both.
 */
#include "simulation/elements/Elements.h"

#include <cstdlib>

#include "common/Saturating.h"
#include "simulation/RendererView.h"
#include "simulation/elements/ElementCommon.h"

Element_GRAV::Element_GRAV()
{
	Identifier = "DEFAULT_PT_GRAV";
	Name = "GRAV";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 10;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Very light dust. Changes colour based on velocity.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_GRAV::update;
	Graphics = &Element_GRAV::graphics;
}

int Element_GRAV::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	return 0;
}

int Element_GRAV::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Wide arithmetic: the frame counter plus 120 must not overflow.
	long long const t = ren->sim->currentTick;
	float const vx = cpart->vx, vy = cpart->vy;
	*colR = 20;
	*colG = 20;
	*colB = 20;
	// Each wave is a triangle of period 120 running from 60 to 0 and back, with q half a period
	// away from p. At tick 0, p is 60, q is 0 and r is 60.
	int const p = int(std::llabs(t % 120 - 60));
	int const q = int(std::llabs((t + 60) % 120 - 60));
	int const r = int(std::llabs((t + 120) % 120 - 60));
	// With vx 2 at tick 0, red and blue gain 120 to reach 140 and green stays at 20.
	if (vx > 0)
	{
		*colR = sat_int(float(*colR) + float(p) * vx);
		*colG = sat_int(float(*colG) + float(q) * vx);
		*colB = sat_int(float(*colB) + float(r) * vx);
	}
	if (vy > 0)
	{
		*colR = sat_int(float(*colR) + float(q) * vy);
		*colG = sat_int(float(*colG) + float(r) * vy);
		*colB = sat_int(float(*colB) + float(p) * vy);
	}
	// The velocity is negative here, so subtracting the product brightens as well.
	if (vx < 0)
	{
		*colR = sat_int(float(*colR) - float(r) * vx);
		*colG = sat_int(float(*colG) - float(p) * vx);
		*colB = sat_int(float(*colB) - float(q) * vx);
	}
	if (vy < 0)
	{
		// Rising GRAV cycles twice as fast.
		int const p2 = int(std::llabs(t % 60 - 30));
		// These waves peak at 30 rather than 60, so the same speed adds at most half as much going
		// up.
		int const q2 = int(std::llabs((t + 30) % 60 - 30));
		int const r2 = int(std::llabs((t + 60) % 60 - 30));
		*colR = sat_int(float(*colR) - float(p2) * vy);
		*colG = sat_int(float(*colG) - float(q2) * vy);
		*colB = sat_int(float(*colB) - float(r2) * vy);
	}
	return 0;
}
