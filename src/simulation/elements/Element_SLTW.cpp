/*
 * Lets salt water dissolve salt, kill plants, react with rubidium and put out fire. The update
 * hands a set of reactive types and the React function to the shared water code, which runs the
 * full scan only when one of those types is near. A type handled in React must therefore also be
 * in the set, or its branch may never be reached.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/WaterCommon.h"

Element_SLTW::Element_SLTW()
{
	Identifier = "DEFAULT_PT_SLTW";
	Name = "SLTW";
	Colour = 0x4050F0;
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
	Weight = 35;

	Temperature = 295.15f;
	HeatConduct = 75;
	Description = "Saltwater, conducts electricity, difficult to freeze.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 383.0f;
	HighTemperatureTransition = ST;
	// Freezes about 21 degrees below the 273.15 freezing point of plain water.
	LowTemperature = 252.05f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_SLTW::update;
}

namespace
{
// The only neighbours the scan reacts to.
constexpr ElementSet REACTIVE = MakeElementSet(PT_SALT, PT_PLNT, PT_RBDM, PT_LRBD, PT_FIRE);

// The ordered scan, when something it reacts to is near.
[[gnu::noinline]] int React(Simulation* sim, int i, int x, int y, uint32_t (*pmap)[XRES], uint64_t marked)
{
	Particle* const parts = sim->parts;
	return water::ScanReactions(pmap, x, y, marked, [&](int r, int rt, int nx, int ny) {
		if (rt == PT_SALT)
		{
			// One chance in 10000 per contact, so salt dissolves slowly.
			if (Rand() % 10000 < 1)
				sim->ChangePartType(r, nx, ny, PT_SLTW);
		}
		else if (rt == PT_PLNT)
		{
			// Five chances in 1000, or 0.5 percent per contact.
			if (Rand() % 1000 < 5)
				sim->KillPart(r);
		}
		else if (rt == PT_RBDM || rt == PT_LRBD)
		{
			// The random draw comes last, so it is made only when heat simulation is on and the
			// water is above 285.15.
			if (!sim->legacyEnable && parts[i].temp > 285.15f && Rand() % 500 < 1)
				water::BurstIntoFire(sim, i, x, y);
		}
		else if (rt == PT_FIRE)
			return PutOutFire(sim, i, r);
		// These reactions let the scan continue; only the fire branch passes back a result of its
		// own.
		return false;
	});
}
}

int Element_SLTW::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	return water::ReactIfNear<React, PT_SLTW>(sim, i, x, y, pmap, REACTIVE);
}
