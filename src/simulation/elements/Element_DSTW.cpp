/*
 * Implements distilled water, which reacts to a small set of neighbours: other waters spoil it,
 * salt dissolves in it, two metals can set it alight and fire is put out by it. The update hands
 * the REACTIVE set to a shared helper along with React, which does the work. The set therefore has
 * to list each type that React has a branch for.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/WaterCommon.h"

Element_DSTW::Element_DSTW()
{
	Identifier = "DEFAULT_PT_DSTW";
	Name = "DSTW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 23;
	Description = "Distilled water, does not conduct electricity.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_DSTW::update;
}

namespace
{
// The only neighbours the scan reacts to.
constexpr ElementSet REACTIVE = MakeElementSet(PT_SALT, PT_SLTW, PT_WATR, PT_RBDM, PT_LRBD, PT_FIRE);

// The ordered scan, when something it reacts to is near.
[[gnu::noinline]] int React(Simulation* sim, int i, int x, int y, uint32_t (*pmap)[XRES], uint64_t marked)
{
	Particle* const parts = sim->parts;
	return water::ScanReactions(pmap, x, y, marked, [&](int r, int rt, int nx, int ny) {
		// Other water, the common case, first and by one bit test: it slowly spoils distilled water.
		constexpr uint64_t OTHER_WATERS = (1ull << PT_WATR) | (1ull << PT_SLTW);
		static_assert(PT_WATR < 64 && PT_SLTW < 64);
		// The rt < 64 test must come first, since shifting a 64-bit value by 64 or more is
		// undefined.
		if (rt < 64 && ((OTHER_WATERS >> rt) & 1)) [[likely]]
		{
			if (Rand() % 500 < 1)
				sim->ChangePartType(i, x, y, PT_WATR);
			// Beside salt water both rolls are made, so this rarer one, 1 in 10000, overrides a
			// change to plain water made just above.
			if (rt == PT_SLTW && Rand() % 10000 < 1)
				sim->ChangePartType(i, x, y, PT_SLTW);
		}
		else if (rt == PT_SALT)
			water::DissolveSalt(sim, i, x, y, r, nx, ny);
		else if (rt == PT_RBDM || rt == PT_LRBD)
		{
			// With legacyEnable set the temperature is not looked at; otherwise the water must be
			// above 12 kelvin. Either way the chance is 1 in 500 per neighbour.
			if ((sim->legacyEnable || parts[i].temp > 12.0f) && Rand() % 500 < 1)
				water::BurstIntoFire(sim, i, x, y);
		}
		else if (rt == PT_FIRE)
			return PutOutFire(sim, i, r);
		return false;
	});
}
}

int Element_DSTW::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	return water::ReactIfNear<React, PT_DSTW>(sim, i, x, y, pmap, REACTIVE);
}
