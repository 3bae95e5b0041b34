/*
 * Describes water and runs its reactions with salt, rubidium and fire. The update hands the set of
 * reactive types and the React function to a shared gate, and React picks the reaction by the type
 * of each neighbour it is given.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/WaterCommon.h"

Element_WATR::Element_WATR()
{
	Identifier = "DEFAULT_PT_WATR";
	Name = "WATR";
	Colour = 0x2030D0;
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
	HeatConduct = 29;
	Description = "Liquid. Conducts electricity. Freezes. Extinguishes fires.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_WATR::update;
}

namespace
{
// The only neighbours the scan reacts to.
constexpr ElementSet REACTIVE = MakeElementSet(PT_SALT, PT_RBDM, PT_LRBD, PT_FIRE);

// The ordered scan, when something it reacts to is near.
[[gnu::noinline]] int React(Simulation* sim, int i, int x, int y, uint32_t (*pmap)[XRES], uint64_t marked)
{
	Particle* const parts = sim->parts;
	// The scan goes on with water's rules after the particle itself has changed.
	return water::ScanReactions(pmap, x, y, marked, [&](int r, int rt, int nx, int ny) {
		// Fire with ctype PT_WATR is passed over. Steam ignited by rubidium turns into fire with
		// exactly that mark.
		if (rt == PT_SALT)
			water::DissolveSalt(sim, i, x, y, r, nx, ny);
		else if (rt == PT_RBDM || rt == PT_LRBD)
			water::BurnWithRubidium(sim, i, x, y);
		else if (rt == PT_FIRE && parts[r].ctype != PT_WATR)
			return PutOutFire(sim, i, r);
		// Salt and rubidium end up here with false; the fire branch passes on the result of
		// PutOutFire instead.
		return false;
	});
}
}

int Element_WATR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// A type handled in React has to be listed in REACTIVE too, or its presence alone would not
	// start the scan.
	return water::ReactIfNear<React, PT_WATR>(sim, i, x, y, pmap, REACTIVE);
}
