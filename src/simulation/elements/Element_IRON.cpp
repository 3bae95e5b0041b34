/*
 * Turns metal to PT_BMTL when salt, water or oxygen touches it. Each neighbour of these kinds is
 * judged separately, so more of them mean faster rust, and a life above 0 blocks the change until
 * PROP_LIFE_DEC has counted it down.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_IRON::Element_IRON()
{
	Identifier = "DEFAULT_PT_IRON";
	Name = "IRON";
	Colour = 0x707070;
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
	Meltable = 1;
	Hardness = 50;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Rusts with salt, can be used for electrolysis of WATR";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_IRON::update;
}

int Element_IRON::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		bool corrodes;
		switch (TYP(pmap[ny][nx]))
		{
		// The thresholds rank the risk: salt 690, salt water 480, oxygen 130, water 25, while
		// liquid oxygen needs no draw.
		case PT_SALT: corrodes = Rand() < 690; break;
		case PT_SLTW: corrodes = Rand() < 480; break;
		case PT_WATR: corrodes = Rand() < 25; break;
		case PT_O2: corrodes = Rand() < 130; break;
		case PT_LO2: corrodes = true; break;
		default: corrodes = false; break;
		}
		// Metal that a spark has just left (life > 0) does not rust; the draw is made anyway.
		if (corrodes && !self.life)
		{
			sim->ChangePartType(i, x, y, PT_BMTL);
			// Integer division spreads the start value: a draw below 3276 gives 20, one of 32760
			// gives 30.
			self.tmp = Rand() / 3276 + 20;
		}
		return false;
	});
	return 0;
}
