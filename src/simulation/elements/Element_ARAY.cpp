#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

namespace
{
enum class Ray
{
	Ordinary,
	Erasing,  // from a PSCN spark: clears earlier rays and empties stores
	Piercing, // from an INST spark: goes on through the conductors it sparks
};

// What an ordinary or piercing ray does at an occupied pixel: true when it goes on.
bool PassOrHit(Simulation* sim, Ray kind, bool first, int nx, int ny, int& colour)
{
	Particle* const parts = sim->parts;
	uint32_t const r = sim->partMap[ny][nx];
	int const rt = TYP(r);
	Particle& p = parts[ID(r)];
	switch (rt)
	{
	case PT_BRAY:
		if (p.tmp == 0)
		{
			// Where two rays meet a crossing point marks it; the point next to the emitter is
			// this emitter's own last ray and stays as it is.
			if (!first)
			{
				p.life = 1020;
				p.tmp = 1;
				if (!p.ctype)
					p.ctype = colour;
			}
			return false;
		}
		if (p.tmp == 1)
		{
			p.life = 1020;
			return true;
		}
		break;
	case PT_FILT:
		colour = p.ctype;
		return true;
	case PT_INWR:
	case PT_ARAY:
	case PT_WIFI:
		return true;
	case PT_STOR:
		if (p.tmp)
			Element_STOR::Release(sim, p, nx, ny); // exactly as a PSCN spark next to it would
		else
			p.life = 10;
		return true;
	case PT_SPRK:
		if (p.ctype == PT_INWR)
			return true;
		break;
	case PT_SWCH:
		if (p.life >= 10)
			return true;
		break;
	default:
		break;
	}
	if (!first)
		sim->CreatePart(-1, nx, ny, PT_SPRK);
	if (kind != Ray::Piercing)
		return false;
	uint32_t const now = sim->partMap[ny][nx];
	if (TYP(now) != PT_SPRK)
		return false;
	int const ct = parts[ID(now)].ctype;
	return ct >= 0 && ct < PT_NUM && (sim->elements[ct].Properties & PROP_CONDUCTS);
}

// What an erasing ray does at an occupied pixel: true when it goes on.
bool Erase(Simulation* sim, int nx, int ny)
{
	uint32_t const r = sim->partMap[ny][nx];
	Particle& p = sim->parts[ID(r)];
	switch (TYP(r))
	{
	case PT_BRAY:
		p.life = 1;
		return true;
	case PT_STOR:
		p.tmp = 0;
		p.life = 0;
		return true;
	case PT_INWR:
	case PT_ARAY:
	case PT_WIFI:
	case PT_FILT:
		return true;
	case PT_SPRK:
		return p.ctype == PT_INWR;
	case PT_SWCH:
		return p.life >= 10;
	default:
		return false;
	}
}
}

Element_ARAY::Element_ARAY()
{
	Identifier = "DEFAULT_PT_ARAY";
	Name = "ARAY";
	Colour = 0xFFBB00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Ray Emitter. Rays create points when they collide";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_ARAY::update;
	Graphics = &Element::defaultGraphics;
}

int Element_ARAY::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	if (self.life)
		return 0;
	// A filter on one ray colours the rays after it in the same frame too.
	int colour = 0;
	ScanNeighbours<1>(x, y, [&](int sx, int sy, int rx, int ry) {
		uint32_t const s = pmap[sy][sx];
		if (TYP(s) != PT_SPRK || parts[ID(s)].life != 3)
			return false;
		int const sparkOf = parts[ID(s)].ctype;
		Ray const kind = sparkOf == PT_PSCN ? Ray::Erasing : sparkOf == PT_INST ? Ray::Piercing : Ray::Ordinary;
		bool first = true;
		for (int nx = x - rx, ny = y - ry; nx >= 0 && nx < XRES && ny >= 0 && ny < YRES;
			 nx -= rx, ny -= ry, first = false)
		{
			if (!pmap[ny][nx])
			{
				int const n = sim->CreatePart(-1, nx, ny, PT_BRAY);
				if (n != -1)
				{
					Particle& point = parts[n];
					point.temp = self.temp;
					if (kind == Ray::Erasing)
					{
						point.tmp = 2;
						point.life = 2;
					}
					else
						point.ctype = colour;
				}
				continue;
			}
			bool const goOn = kind == Ray::Erasing ? Erase(sim, nx, ny) : PassOrHit(sim, kind, first, nx, ny, colour);
			if (!goOn)
				break;
		}
		return false;
	});
	return 0;
}
