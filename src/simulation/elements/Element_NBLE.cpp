/*
 * Defines a conducting gas that fuses when it is very hot and under high pressure. The update
 * checks both conditions, then on a 1 in 5 roll turns the particle into PT_CO2, throws off other
 * particles around it, and raises heat and pressure.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_NBLE::Element_NBLE()
{
	Identifier = "DEFAULT_PT_NBLE";
	Name = "NBLE";
	Colour = 0xEB4917;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.75f;
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 160;
	Description = "Noble Gas. Diffuses. Conductive. Ionizes into plasma when introduced to electricity";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_NBLE::update;
}

int Element_NBLE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Fusion into carbon dioxide. tmp 1 tells sparks to leave fusing gas alone.
	if (parts[i].temp > 5273.15 && CellAt(sim->airPressure, x, y) > 100.0f)
	{
		// Set before the roll, so gas that meets the conditions is marked even in updates where it
		// does not fuse.
		parts[i].tmp = 1;
		if (Rand() % 5 < 1)
		{
			// Saved first, because CreatePart refills slot i and the products need the old heat.
			float const t = parts[i].temp;
			sim->CreatePart(i, x, y, PT_CO2);
			int j = CreateNear(sim, -3, x, y, PT_NEUT);
			if (j != -1)
				parts[j].temp = t;
			if (Rand() % 25 == 0)
			{
				j = CreateNear(sim, -3, x, y, PT_ELEC);
				if (j != -1)
					parts[j].temp = t;
			}
			j = CreateNear(sim, -3, x, y, PT_PHOT);
			if (j != -1)
			{
				// Sets bits 23 to 27, five neighbouring wavelength bands.
				parts[j].ctype = 0xF800000;
				parts[j].temp = t;
			}
			j = CreateNear(sim, -3, x, y, PT_PLSM);
			if (j != -1)
			{
				// Element_O2::update passes over plasma with this bit, so fusion plasma does not
				// light oxygen.
				parts[j].tmp |= 4;
				parts[j].temp = t;
			}
			// From 5300 the product ends up between 7050 and 7549.
			parts[i].temp = t + 1750 + Rand() % 500;
			CellAt(sim->airPressure, x, y) += 50.0f;
		}
	}
	return 0;
}
