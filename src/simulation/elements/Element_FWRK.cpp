/*
 * A powder rocket driven by life. At 0 it waits for heat or a launch order; a launch throws it
 * against gravity and sets life to 18 to 27, which PROP_LIFE_DEC counts down. When update sees 2
 * or 1 it hands over to Element_FIRW::Burst with a random colour. A life above 44 is put back to
 * 0, the waiting state.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>
#include <cmath>

#include "simulation/elements/ElementCommon.h"

Element_FWRK::Element_FWRK()
{
	Identifier = "DEFAULT_PT_FWRK";
	Name = "FWRK";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 97;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "First fireworks made, activated by heat/neutrons.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FWRK::update;
}

int Element_FWRK::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	// The heat roll grows with temperature: about 20 in 100000 per update just above 400, 34 at
	// 1000. Heat also needs an empty neighbour; an order does not.
	if (!self.life)
	{
		// Heat lights it now and then; a neutron's launch order (ctype 1) at once.
		bool const heated = self.temp > 400.0f && float(Rand() % 100000) < self.temp * 0.025f + 9.0f && emptyNeighbours;
		if (heated || self.ctype == 1)
		{
			float const g = sim->elements[PT_FWRK].Gravity;
			float gx, gy;
			sim->GravityAt(x, y, g, 1.0f, gx, gy);
			float upX = 0.0f, upY = 1.0f;
			if (gx * gx + gy * gy < 0.001f)
			{
				float const a = float(Rand() % 6284) * 0.001f;
				upX = std::sin(a);
				upY = std::cos(a);
				gx += upX * 0.5f * g;
				gy += upY * 0.5f * g;
			}
			// Without any gravity (Gravity set to 0 by a script) the random direction stands in:
			// the launch speed does not depend on the strength of gravity anyway.
			if (!(gx * gx + gy * gy > 0.0f))
			{
				gx = upX;
				gy = upY;
			}
			// Dividing by the larger part makes the test step one pixel along the main axis, so
			// gravity (0, 0.4) checks (x, y - 1). If that is blocked, ctype stays 1 and the order
			// is tried again next update.
			float const h = std::max(std::fabs(gx), std::fabs(gy));
			if (sim->TestMove(PT_FWRK, int(float(x) + 0.5f - gx / h), int(float(y) + 0.5f - gy / h), nullptr))
			{
				// Taken before the spread, k scales the plain vector to length 15; v then varies
				// the speed from 12 to almost 18.
				float const k = 15.0f / std::sqrt(gx * gx + gy * gy);
				// Some spread of speed along gravity, and a little across it.
				int const v = Rand() % 200 - 100;
				gx += gx * 0.002f * float(v);
				gy += gy * 0.002f * float(v);
				int const w = Rand() % 200 - 100;
				gx += -gy * 0.005f * float(w);
				gy += 0.005f * float(w) * gx;
				self.ctype = 0;
				self.vx -= gx * k;
				self.vy -= gy * k;
				self.life = Rand() % 10 + 18;
				return 0;
			}
		}
	}
	if (self.life > 44)
	{
		self.life = 0;
		return 0;
	}
	if (self.life == 1 || self.life == 2)
	{
		int const r = Rand() % 245 + 11;
		int const g = Rand() % 245 + 11;
		int const b = Rand() % 245 + 11;
		return Element_FIRW::Burst(sim, i, x, y, uint32_t(r << 16 | g << 8 | b));
	}
	return 0;
}
