/*
 * Marks itself triggered when a particle within its radius is hotter than itself, borrowing the
 * radius and the spark output from Element_DTEC, so changes to those helpers reach this sensor
 * too.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_TSNS::Element_TSNS()
{
	Identifier = "DEFAULT_PT_TSNS";
	Name = "TSNS";
	Colour = 0xFD9D18;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.96f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	// The sensor's own temperature is its threshold, so it must not drift with its surroundings.
	HeatConduct = 0;
	Description = "Creates a spark when there's a nearby particle with a greater temperature";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_TSNS::update;
	Graphics = &Element::defaultGraphics;
}

// Sparks like DTEC; it looks for a particle hotter than itself.
int Element_TSNS::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	int const r = Element_DTEC::Radius(self);
	// Runs before the sensing, so a life of 1 set below is seen here on the next update at the
	// earliest.
	Element_DTEC::SparkOutputs(sim, i, x, y, r);
	// Equal temperature does not trigger, and other TSNS are skipped so that differing thresholds
	// don't set each other off.
	if (SenseSquare(sim, x, y, r, [&](uint32_t e) { return TYP(e) != PT_TSNS && parts[ID(e)].temp > self.temp; }))
		self.life = 1;
	return 0;
}
