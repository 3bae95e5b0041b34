/*
 * A liquid that lights up with heat, pressure and motion, and can turn water into PT_DEUT at the
 * cost of itself. Update stores the local pressure in ctype and the motion in tmp, and graphics
 * reads both back along with temp. Those two fields are rewritten on each update, so they cannot
 * hold anything else.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>
#include <cmath>

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"


Element_GLOW::Element_GLOW()
{
	Identifier = "DEFAULT_PT_GLOW";
	Name = "GLOW";
	Colour = 0x445464;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.98f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 40;

	Temperature = 315.15f;
	HeatConduct = 44;
	Description = "Glow, Glows under pressure";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_GLOW::update;
	Graphics = &Element_GLOW::graphics;
}

int Element_GLOW::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const e = pmap[ny][nx];
		// Rolls 0 to 4 of 2000 pass, 1 in 400 per water cell. An empty entry needs no test of its
		// own, since its type is not PT_WATR.
		if (TYP(e) == PT_WATR && Rand() % 2000 <= 4)
		{
			// Marked dead now, removed after the scan; later water may still turn.
			self.type = PT_NONE;
			sim->ChangePartType(ID(e), nx, ny, PT_DEUT);
			parts[ID(e)].life = 10;
		}
		return false;
	});
	// Kept in sixteenths: a pressure of 2.5 is stored as 40.
	self.ctype = TruncSat(CellAt(sim->airPressure, x, y) * 16.0f);
	// The x and y parts are summed with their signs, so opposite ones cancel. A particle sum of
	// 0.5 and an air sum of 1 store 32 + 16 = 48.
	float const airMotion = CellAt(sim->airVelocityY, x, y) + CellAt(sim->airVelocityX, x, y);
	// |(int)v| is (int)|v|; summed in 64 bits because scripts may set wild velocities.
	int64_t const motion = int64_t(TruncSat(std::fabs((self.vx + self.vy) * 64.0f))) +
		TruncSat(std::fabs(airMotion * 16.0f));
	self.tmp = int32_t(std::min<int64_t>(motion, INT32_MAX));
	if (self.type == PT_NONE)
	{
		sim->KillPart(i);
		return 1;
	}
	return 0;
}

// Fire channels stay between 0 and 2, as 128 * 0.02 truncates to 2. Green and blue start from 64
// with no pressure or motion; at the starting 315.15, red is 72.
int Element_GLOW::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Heat drives red, pressure green and motion blue.
	*fireR = TruncSat(clamp_float(cpart->temp - 307.13f, 0.0f, 128.0f) * 0.02f);
	*fireG = TruncSat(clamp_float(float(cpart->ctype), 0.0f, 128.0f) * 0.02f);
	*fireB = TruncSat(clamp_float(float(cpart->tmp), 0.0f, 128.0f) * 0.02f);
	*colR = TruncSat(clamp_float(cpart->temp - 243.13f, 0.0f, 255.0f));
	*colG = TruncSat(clamp_float(float(cpart->ctype) + 64.0f, 0.0f, 255.0f));
	*colB = TruncSat(clamp_float(float(cpart->tmp) + 64.0f, 0.0f, 255.0f));
	*pixelMode |= FIRE_ADD;
	return 0;
}
