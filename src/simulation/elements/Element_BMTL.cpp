/*
 * Spreads corrosion through metal, with tmp as its countdown. At zero the metal is left alone,
 * above 1 it converts touching PT_IRON and PT_METL and passes a countdown on, and at exactly 1 it
 * waits to crumble into PT_BRMT. Nothing here starts the process from zero.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_BMTL::Element_BMTL()
{
	Identifier = "DEFAULT_PT_BMTL";
	Name = "BMTL";
	Colour = 0x505070;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Breakable metal.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 1.0f;
	HighPressureTransition = ST;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BMTL::update;
}

int Element_BMTL::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	if (self.tmp > 1)
	{
		// Corroding metal: the countdown shrinks as it is handed on, so the rust front dies out.
		self.tmp--;
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const e = pmap[ny][nx];
			int const rt = TYP(e);
			if ((rt == PT_IRON || rt == PT_METL) && Rand() < 327)
			{
				int const r = ID(e);
				sim->ChangePartType(r, nx, ny, PT_BMTL);
				// With 9 left, the new metal gets 5 to 9. At 7 or less both drop to 1, which ends
				// the spreading on each side and leaves them to crumble.
				if (self.tmp > 7)
					parts[r].tmp = self.tmp - Rand() % 5;
				else
				{
					self.tmp = 1;
					parts[r].tmp = 1;
				}
			}
			return false;
		});
	}
	else if (self.tmp == 1 && Rand() % 1000 == 0)
	{
		// The chance is 1 in 1000 per update, so crumbling takes about a thousand updates on
		// average. The countdown is reset so the broken metal does not inherit it.
		self.tmp = 0;
		sim->ChangePartType(i, x, y, PT_BRMT);
	}
	return 0;
}
