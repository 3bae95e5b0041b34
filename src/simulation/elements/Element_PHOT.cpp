#include "simulation/elements/Elements.h"

#include <cstdint>

#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_PHOT::Element_PHOT()
{
	Identifier = "DEFAULT_PT_PHOT";
	Name = "PHOT";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 1195.15f;
	HeatConduct = 251;
	Description = "Photons. Travel in straight lines.";

	State = ST_GAS;
	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_PHOT::update;
	Graphics = &Element_PHOT::graphics;
}

namespace
{
// Wavelength bands 0 to 29 of a photon's ctype; 0x3FFFFFFF is white light.
constexpr int WHITE = 0x3FFFFFFF;
}

int Element_PHOT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	p.pressureMemory[0] = float(x);
	p.pressureMemory[1] = float(y);
	if (!(p.ctype & WHITE))
	{
		// No wavelength left: all of it was filtered out.
		sim->KillPart(i);
		return 1;
	}
	if (p.temp > 506.0f && Rand() % 10 < 1)
	{
		// A hot photon sets flammable neighbours alight, as fire does.
		if (UpdateFunc const fire = sim->elements[PT_FIRE].Update)
			fire(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
	}

	ScanWorldNeighbours<1, false>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		int const t = TYP(r);
		if ((t == PT_ISOZ || t == PT_ISZS) && Rand() % 2000 < 5)
		{
			// Stimulated decay: the isotope gives off a photon of its own.
			int const j = ID(r);
			p.vx *= 0.9f;
			p.vy *= 0.9f;
			sim->CreatePart(j, nx, ny, PT_PHOT);
			float const speed = (t == PT_ISOZ ? Rand() % 128 + 128 : Rand() % 228 + 128) * 0.007874016f;
			float const angle = (Rand() % 360) * 0.01745328f;
			SetPolarVelocity(parts[j], speed, angle);
			CellAt(sim->airPressure, x, y) -= 15.0f;
		}
		return false;
	});

	if (TYP(pmap[y][x]) == PT_QRTZ)
	{
		// Quartz scatters light and splits white light into a band of five wavelengths.
		float const angle = (Rand() % 360) * 0.01745328f;
		SetPolarVelocity(p, 3.0f, angle);
		if (p.ctype == WHITE)
			p.ctype = 0x1F << (Rand() % 26);
		p.life = sat_add(p.life, 1);
	}
	return 0;
}

int Element_PHOT::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// White light comes out as (192, 192, 192).
	WavelengthColour(cpart->ctype, *colR, *colG, *colB);
	*pixelMode &= ~PMODE_FLAT;
	AddFireGlow(pixelMode, fireA, fireR, fireG, fireB, 100, *colR, *colG, *colB);
	*pixelMode |= PMODE_ADD;
	return 0;
}
