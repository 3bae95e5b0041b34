#include "simulation/elements/Elements.h"

#include <algorithm>

#include "simulation/elements/ElementCommon.h"

Element_DLAY::Element_DLAY()
{
	Identifier = "DEFAULT_PT_DLAY";
	Name = "DLAY";
	Colour = 0x753590;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 277.15f;
	HeatConduct = 0;
	Description = "Conducts with temperature-dependent delay. (use HEAT/COOL).";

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

	Update = &Element_DLAY::update;
	Graphics = &Element_DLAY::graphics;
}

int Element_DLAY::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& d = parts[i];
	int const oldLife = d.life;
	if (d.life > 0)
		d.life--;
	if (d.temp >= 10272.15f)
		d.temp = 10272.15f;
	if (d.temp <= 274.15f)
		d.temp = 274.15f;

	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r || sim->TypeBetween(ID(r), i, PT_INSL) == PT_INSL)
			return false;
		int const j = ID(r);
		Particle& q = parts[j];
		switch (TYP(r))
		{
		case PT_SPRK:
			// The delay in frames is the temperature in degrees Celsius.
			if (d.life == 0 && q.life > 0 && q.life < 4 && q.ctype == PT_PSCN)
				d.life = int(d.temp - 273.15);
			break;
		case PT_DLAY:
			// A neighbour later in the update order has already counted this frame down, or
			// has yet to: the one-frame correction keeps the whole line in step.
			if (d.life == 0 && q.life != 0)
				d.life = q.life - (j > i ? 1 : 0);
			else if (d.life != 0 && q.life == 0)
				q.life = d.life + (j > i ? 1 : 0);
			break;
		case PT_NSCN:
			if (oldLife == 1)
				sim->CreatePart(-1, nx, ny, PT_SPRK);
			break;
		default:
			break;
		}
		return false;
	});
	return 0;
}

int Element_DLAY::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// A temperature set from outside may sit at 0 C, where the share is unbounded.
	double share = double(cpart->life) / (cpart->temp - 273.15) * 100.0;
	if (!(share > -256.0))
		share = -256.0;
	if (share > 256.0)
		share = 256.0;
	int const stage = int(share);
	*colR += stage;
	*colG += stage;
	*colB += stage;
	return 0;
}
