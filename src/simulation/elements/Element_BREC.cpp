/*
 * Sets up a conducting powder whose update acts only while life is above zero. Pressure above 10
 * then heats it, which can carry it toward the 9000 degrees at which, under pressure above 30, it
 * may turn into PT_EXOT.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_BREC::Element_BREC()
{
	Identifier = "DEFAULT_PT_BREC";
	Name = "BREL";
	Colour = 0x707060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.18f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 211;
	Description = "Broken electronics";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BREC::update;
}

int Element_BREC::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	int const r = Rand();
	float pressure = CellAt(sim->airPressure, x, y);
	if (r % 200 == 0 && pressure > 30.0f && self.temp > 9000.0f && self.life > 0)
	{
		sim->ChangePartType(i, x, y, PT_EXOT);
		// This life also passes the check below, so a particle that has just changed is still
		// heated in the same call.
		self.life = 1000;
		// Read again so the heating uses the pressure as it stands after the type change; a
		// pressure of 40 adds 5 degrees.
		pressure = CellAt(sim->airPressure, x, y);
	}
	// Freshly sparked electronics heat up under pressure.
	if (pressure > 10.0f && self.life > 0)
		self.temp += pressure * 0.125f;
	return 0;
}
