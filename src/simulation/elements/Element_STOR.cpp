#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_STOR::Element_STOR()
{
	Identifier = "DEFAULT_PT_STOR";
	Name = "STOR";
	Colour = 0x50DFDF;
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

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Solid. Stores a single particle, releases when charged with PSCN, also passes to PIPE";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_STOR::update;
	Graphics = &Element_STOR::graphics;
}

// A stored particle is kept as a pipe keeps one: its element in tmp, its temperature in temp,
// its life in tmp2, its tmp and ctype in the two pressure-memory floats, so a pipe beside the
// store can take it over. (The velocity is no place for them: a solid's is cleared every frame.)
void Element_STOR::Release(Simulation* sim, Particle& store, int x, int y)
{
	// The fields read here are where the store keeps its particle.
	static constexpr int releaseX[9] = {0, 1, -1, 0, 1, -1, 0, 1, -1};
	static constexpr int releaseY[9] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
	for (int k = 0; k < 9; k++)
	{
		int const n = sim->CreatePart(-1, x + releaseX[k], y + releaseY[k], store.tmp);
		if (n == -1)
			continue;
		Particle& p = sim->parts[n];
		p.temp = store.temp;
		p.life = store.tmp2;
		p.tmp = sat_int(store.pressureMemory[0]);
		p.ctype = sat_int(store.pressureMemory[1]);
		store.life = 10;
		store.tmp = 0;
		return;
	}
}

int Element_STOR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& s = parts[i];
	if (s.life && !s.tmp)
		s.life = sat_sub(s.life, 1);

	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r || ID(r) >= NPART)
			return false;
		int const rt = TYP(r);
		Particle& q = parts[ID(r)];
		if (!s.tmp && !s.life && rt != PT_STOR && !(sim->elements[rt].Properties & TYPE_SOLID) &&
			(!s.ctype || s.ctype == rt))
		{
			s.temp = q.temp;
			s.tmp = rt;
			s.tmp2 = q.life;
			s.pressureMemory[0] = float(q.tmp);
			s.pressureMemory[1] = float(q.ctype);
			sim->KillPart(ID(r));
		}
		else if (s.tmp && rt == PT_SPRK && q.ctype == PT_PSCN && q.life > 0 && q.life < 4)
			Release(sim, s, x, y);
		return false;
	});
	return 0;
}

int Element_STOR::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	if (cpart->tmp)
	{
		*pixelMode |= PMODE_GLOW;
		*colR = 80;
		*colG = 223;
		*colB = 223;
	}
	else
	{
		*colR = 32;
		*colG = 175;
		*colB = 175;
	}
	return 0;
}
