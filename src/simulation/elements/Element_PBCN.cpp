/*
 * Runs a powered clone that can break loose. Each update counts down its power, handles the
 * breaking, then learns a neighbour's type, spreads power and copies; learning and copying are
 * borrowed from Element_PCLN. life holds the power, tmp2 the breaking count, and ctype and tmp
 * what was learnt.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Random.h"
#include "simulation/elements/ElementCommon.h"

Element_PBCN::Element_PBCN()
{
	Identifier = "DEFAULT_PT_PBCN";
	Name = "PBCN";
	Colour = 0x3B1D0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.97f;
	Loss = 0.5f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 12;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Powered breakable clone";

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

	Update = &Element_PBCN::update;
	Graphics = &Element_PBCN::graphics;
}

int Element_PBCN::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	CountDownPower(self);
	// Taken after the countdown and before power spreads, so spreading goes by the level held at
	// this point.
	int const power = self.life;

	// Under pressure the clone breaks loose, drifts with the air and is gone after the count.
	int count = 0;
	// Pressure above 4 starts a count of 80 to 119. Once tmp2 is set the count runs on, even if
	// the pressure falls.
	if (!self.tmp2 && CellAt(sim->airPressure, x, y) > 4.0f)
		count = Rand() % 40 + 80;
	else if (self.tmp2)
		count = self.tmp2;
	if (count)
	{
		self.vx += 0.1f * CellAt(sim->airVelocityX, x, y);
		self.vy += 0.1f * CellAt(sim->airVelocityY, x, y);
		// A count a script left below 1 ends at once instead of running on for ever.
		if (count <= 1)
		{
			sim->KillPart(i);
			return 1;
		}
		// A count of 80 stores 79 now, and the particle is removed on the 80th update.
		self.tmp2 = count - 1;
	}

	// Learning comes before copying, so a type met in this update can be copied in it.
	Element_PCLN::Learn(sim, i, x, y);
	if (power == 10)
		SpreadPower(sim, i, x, y, PT_PBCN);
	if (Element_PCLN::Learnt(sim, self) && self.life == 10)
		Element_PCLN::Copy(sim, i, x, y);
	return 0;
}

int Element_PBCN::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Clamped because life can lie outside 0 to 10; full power adds 100 to red and 50 to green.
	int const m = std::clamp(cpart->life, 0, 10);
	*colR += 10 * m;
	*colG += (10 * m) / 2;
	return 0;
}
