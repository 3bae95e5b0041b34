/*
 * Gives off alpha and gamma particles through EmitRadiation and, outside legacy mode, heats itself
 * while the air pressure in its cell is above zero.
 */
#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_URAN::Element_URAN()
{
	Identifier = "DEFAULT_PT_URAN";
	Name = "URAN";
	Colour = 0x707020;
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

	Temperature = 325.15f;
	HeatConduct = 251;
	Description = "Uranium-238 Heavy particles. Generates heat under pressure. Releases Alpha/Gamma";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_RADIOACTIVE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_URAN::update;
}

int Element_URAN::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	EmitRadiation(sim, x, y, PT_ALPH, PT_GMMA);
	float const pressure = CellAt(sim->airPressure, x, y);
	// The gain is a share of the current temperature: at pressure 10 the factor is 1.005, so 300
	// becomes 301.5. It compounds from frame to frame, which is why the result is clamped to the
	// temperature limits. Zero or negative pressure changes nothing, so there is no cooling here.
	if (!sim->legacyEnable && pressure > 0.0f)
		parts[i].temp = clamp_float((pressure * 0.0005f + 1.0f) * parts[i].temp, MIN_TEMP, MAX_TEMP);
	return 0;
}
