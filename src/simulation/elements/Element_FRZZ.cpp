/*
 * Converts adjacent water into PT_FRZW and removes the grain once it has converted at least one
 * pixel. The life it gives the new particles is what the PT_FRZW update weighs when it decides on
 * freezing.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_FRZZ::Element_FRZZ()
{
	Identifier = "DEFAULT_PT_FRZZ";
	Name = "FRZZ";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.9f;
	Collision = -0.1f;
	Gravity = 0.05f;
	Diffusion = 0.01f;
	HotAir = -0.00005f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 50;

	Temperature = 253.15f;
	HeatConduct = 46;
	Description = "Freeze powder. When melted, forms ice that always cools. Spreads with regular water.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 1.8f;
	HighPressureTransition = PT_SNOW;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_WATR;
	LowTemperature = 50.0f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_FRZZ::update;
}

int Element_FRZZ::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// One grain may turn several water neighbours in a frame; it is used up by doing so.
	bool used = false;
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		// Each water neighbour has its own 5 in 100 chance, so a grain with eight of them is used
		// up in about one update out of three.
		if (TYP(r) == PT_WATR && Rand() % 100 < 5)
		{
			sim->ChangePartType(ID(r), nx, ny, PT_FRZW);
			// At 100 the freezing test of PT_FRZW compares a draw with 0 and cannot succeed, so
			// this water stays liquid as far as chance goes.
			parts[ID(r)].life = 100;
			used = true;
		}
		return false;
	});
	if (used)
	{
		// Waits until the scan is over, so the remaining neighbours still get their draw.
		sim->KillPart(i);
		return 1;
	}
	return 0;
}
