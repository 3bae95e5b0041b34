#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_CO2::Element_CO2()
{
	Identifier = "DEFAULT_PT_CO2";
	Name = "CO2";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 1.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 88;
	Description = "Carbon Dioxide";

	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = 194.65f;
	LowTemperatureTransition = PT_DRIC;

	Update = &Element_CO2::update;
}

int Element_CO2::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Every position is considered, empty or not: carbon dioxide that left soda water
	// (ctype 5) still carries that water and may rain it out anywhere creation allows.
	bool const removed = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (parts[i].ctype == 5 && Rand() % 40000 < 20)
		{
			if (sim->CreatePart(-1, nx, ny, PT_WATR) >= 0)
				parts[i].ctype = 0;
		}
		if (!r || ID(r) >= NPART)
			return false;
		int const rt = TYP(r);
		if (rt == PT_FIRE)
		{
			// Smothers the flame, now and then used up by it.
			return PutOutFire(sim, i, ID(r));
		}
		else if ((rt == PT_DSTW || rt == PT_WATR) && Rand() % 250 < 1)
		{
			sim->ChangePartType(ID(r), nx, ny, PT_CBNW);
			if (parts[i].ctype == 5)
				sim->CreatePart(i, x, y, PT_WATR); // gives its water back; the scan goes on
			else
			{
				sim->KillPart(i);
				return true;
			}
		}
		return false;
	});
	if (removed)
		return 1;

	// Fusion into oxygen.
	if (parts[i].temp > 9773.15 && CellAt(sim->airPressure, x, y) > 200.0f && Rand() % 5 < 1)
	{
		sim->CreatePart(i, x, y, PT_O2);
		int j = CreateNear(sim, -3, x, y, PT_NEUT);
		if (j != -1)
			parts[j].temp = 15000.0f;
		if (Rand() % 50 == 0)
		{
			j = CreateNear(sim, -3, x, y, PT_ELEC);
			if (j != -1)
				parts[j].temp = 15000.0f;
		}
		parts[i].temp = 15000.0f;
		CellAt(sim->airPressure, x, y) += 100.0f;
	}
	return 0;
}
