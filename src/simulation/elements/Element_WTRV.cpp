/*
 * Handles steam, which may burst into fire near rubidium and cools when it came from burning
 * hydrogen. The update takes a short path when a quick test finds no rubidium in a square inside
 * the world, and otherwise runs the full scan. Both paths end with the same cooling step.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_WTRV::Element_WTRV()
{
	Identifier = "DEFAULT_PT_WTRV";
	Name = "WTRV";
	Colour = 0xA0A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = -0.1f;
	Diffusion = 0.75f;
	HotAir = 0.0003f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 4;
	Weight = 1;

	Temperature = 395.15f;
	HeatConduct = 48;
	Description = "Steam, heats up air, produced from hot water.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	// Water boils at 373 K, so between 371 K and 373 K neither limit is crossed and the state does
	// not flicker.
	LowTemperature = 371.0f;
	LowTemperatureTransition = ST;

	Update = &Element_WTRV::update;
}

namespace
{
constexpr ElementSet ALKALI = MakeElementSet(PT_RBDM, PT_LRBD);

// Steam from burning hydrogen cools by itself until it can condense.
inline void CoolHydrogenSteam(Particle& p)
{
	// 2000 K becomes 1998 K in one update; at 1273 K or below this stops.
	if (p.temp > 1273.0f && p.ctype == PT_FIRE)
		p.temp = p.temp * 0.999f;
}

// Steam with rubidium near, or a square over an edge of the world: out of line, so the
// update of steam with none near needs no stack frame.
[[gnu::noinline]] int UpdateNearAlkali(Simulation* sim, int i, int x, int y, Particle* parts, uint32_t (*pmap)[XRES])
{
	if (AnyNeighbourIn<2>(pmap, x, y, ALKALI))
	{
		ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
			int const rt = TYP(pmap[ny][nx]);
			// The random number comes last, so it is drawn only when all other conditions hold.
			if ((rt == PT_RBDM || rt == PT_LRBD) && !sim->legacyEnable && parts[i].temp > 285.15f && Rand() % 500 < 1)
			{
				sim->ChangePartType(i, x, y, PT_FIRE);
				parts[i].life = 4;
				parts[i].ctype = PT_WATR;
			}
			return false;
		});
	}
	// Steam that has just ignited has ctype PT_WATR and is therefore not cooled here.
	CoolHydrogenSteam(parts[i]);
	return 0;
}
}

int Element_WTRV::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
#if defined(__SSE2__)
	if (precheck::SquareInside(x, y) && !precheck::AnyInSquare(pmap, x, y, ALKALI))
	{
		CoolHydrogenSteam(parts[i]);
		return 0;
	}
#endif
	return UpdateNearAlkali(sim, i, x, y, parts, pmap);
}
