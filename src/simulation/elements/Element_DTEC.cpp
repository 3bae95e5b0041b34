/*
 * Implements a sensor that sparks nearby conductors when a particle of the type in its ctype lies
 * within its radius, kept in tmp2. The sensor's life is a flag between updates: sensing sets it to
 * 1, and the next update clears it and sends the sparks. Outputs are thus handled before the new
 * search.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_DTEC::Element_DTEC()
{
	Identifier = "DEFAULT_PT_DTEC";
	Name = "DTEC";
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
	HeatConduct = 0;
	Description = "Creates a spark when something with its ctype is nearby";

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

	Update = &Element_DTEC::update;
	Graphics = &Element::defaultGraphics;
}

bool Element_DTEC::InRadius(int r, int dx, int dy)
{
	// Both sides are scaled by r squared, so for a nonzero r this is dx*dx + dy*dy <= r*r. With r
	// = 2, (2, 0) gives 16 <= 16 and is in, (2, 1) gives 20 and is out. With r = 0 every offset
	// passes.
	double const rr = r;
	double const a = dx * rr, b = dy * rr, c = rr * rr;
	return a * a + b * b <= c * c;
}

int Element_DTEC::Radius(Particle& sensor)
{
	// The cap is written back, so a setting of 40 stays 25 afterwards; negative values are
	// returned as they are.
	if (sensor.tmp2 >= 26)
		sensor.tmp2 = 25;
	return sensor.tmp2;
}

void Element_DTEC::SparkOutputs(Simulation* sim, int i, int x, int y, int r)
{
	Particle* const parts = sim->parts;
	if (!parts[i].life)
		return;
	parts[i].life = 0;
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const e = sim->partMap[ny][nx];
		if (!e)
			return false;
		int const rt = TYP(e);
		int const j = ID(e);
		Particle& p = parts[j];
		if (sim->TypeBetween(i, j, PT_INSL) == PT_INSL)
			return false;
		if (!(sim->elements[rt].Properties & PROP_CONDUCTS) || rt == PT_SLTW || rt == PT_WATR || rt == PT_PTCT ||
			rt == PT_NTCT || rt == PT_INWR)
			return false;
		if (p.life == 0 && InRadius(r, rx, ry))
		{
			// The conductor's own type goes into ctype before the type changes to PT_SPRK, because
			// the spark's type no longer tells what carries it.
			p.life = 4;
			p.ctype = rt;
			sim->ChangePartType(j, nx, ny, PT_SPRK);
		}
		return false;
	});
}

int Element_DTEC::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	int const r = Radius(self);
	SparkOutputs(sim, i, x, y, r);
	// For PT_LIFE the type alone is not enough: tmp has to match the sensor's tmp as well.
	if (SenseSquare(sim, x, y, r, [&](uint32_t e) {
			return TYP(e) == self.ctype && (self.ctype != PT_LIFE || parts[ID(e)].tmp == self.tmp);
		}))
		self.life = 1;
	return 0;
}
