/*
 * Defines a heavy radioactive powder that falls, gives off radiation on each update and, under air
 * pressure, sometimes turns into a neutron. The pressure of the cell it lies in sets the odds of
 * that decay.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_PLUT::Element_PLUT()
{
	Identifier = "DEFAULT_PT_PLUT";
	Name = "PLUT";
	Colour = 0x407020;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 90;

	Temperature = 299.15f;
	HeatConduct = 251;
	Description = "Heavy Particles. Fissile. Generates Neutrons Under Pressure. Also Makes Beta Radiation";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_NEUTPENETRATE | PROP_RADIOACTIVE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_PLUT::update;
}

int Element_PLUT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	EmitRadiation(sim, x, y, PT_BETA, PT_ALPH);
	// Under pressure it decays into a neutron now and then; neutrons that hit it make it
	// fission (the neutron's rule).
	if (Rand() % 100 == 0)
	{
		// The chance is n in 1000 after a first draw of 1 in 100. Pressure 20 gives n = 100, so
		// about one update in 1000 decays; from pressure 200 up the second draw always passes.
		int const n = sat_int(5.0f * CellAt(sim->airPressure, x, y));
		// Passing i instead of -1 puts the neutron into this particle's own slot, so the plutonium
		// is used up and must not be treated as such afterwards.
		if (Rand() % 1000 < n)
			sim->CreatePart(i, x, y, PT_NEUT);
	}
	return 0;
}
