/*
 * Glass that breaks on sudden pressure changes. Each update shifts the last reading into
 * pressureMemory[0], stores the new one in [1], and swaps the particle to PT_BGLA if they differ
 * by more than 0.25 either way. Heat is left to the transition values, which melt it to PT_LAVA at
 * 1973.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_GLAS::Element_GLAS()
{
	Identifier = "DEFAULT_PT_GLAS";
	Name = "GLAS";
	Colour = 0x404040;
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
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Solid. Meltable. Shatters under pressure";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_GLAS::update;
}

int Element_GLAS::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Only a jump in pressure between two frames shatters glass; slow changes do not.
	Particle& self = parts[i];
	// The shift must come before the new reading, or the change would be 0 every time. Going from
	// 1.0 to 1.2 holds; from 1.2 to 1.5 shatters.
	self.pressureMemory[0] = self.pressureMemory[1];
	self.pressureMemory[1] = CellAt(sim->airPressure, x, y);
	float const change = self.pressureMemory[1] - self.pressureMemory[0];
	if (change > 0.25f || change < -0.25f)
		sim->ChangePartType(i, x, y, PT_BGLA);
	return 0;
}
