/*
 * Implements a fast-reacting energy particle that looks at the cells around it and acts by the
 * type found there. Some neighbours are altered and the scan goes on; others end it, and most of
 * those use the electron up. A result of 1 marks the updates that ended the scan early. The
 * drawing adds a fire glow in the particle's own colour.
 */
#include "simulation/elements/Elements.h"

#include <cstdint>

#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_ELEC::Element_ELEC()
{
	Identifier = "DEFAULT_PT_ELEC";
	Name = "ELEC";
	Colour = 0xDFEFFF;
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

	Temperature = 495.15f;
	HeatConduct = 251;
	Description = "Electrons";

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

	Update = &Element_ELEC::update;
	Graphics = &Element_ELEC::graphics;
}

int Element_ELEC::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	p.pressureMemory[0] = float(x);
	p.pressureMemory[1] = float(y);
	// The scan below still runs after this change, with the particle now a photon.
	if (TYP(pmap[y][x]) == PT_GLOW)
		sim->ChangePartType(i, x, y, PT_PHOT);

	int result = 0;
	ScanWorldNeighbours<2, true>(x, y, [&](int nx, int ny, int, int) {
		uint32_t r = pmap[ny][nx];
		// The energy map is consulted only where the ordinary map is empty. The flag remembers
		// which map gave r, since the neutron case accepts energy-map entries alone.
		bool const fromEnergy = !r;
		if (fromEnergy)
			r = sim->energyMap[ny][nx];
		if (!r)
			return false;
		int const j = ID(r);
		int const t = TYP(r);
		Particle& o = parts[j];
		switch (t)
		{
		case PT_WATR:
		case PT_DSTW:
		case PT_SLTW:
		case PT_CBNW:
			// Electrolysis; the electron goes on, but not this frame.
			sim->CreatePart(j, nx, ny, Rand() < 10922 ? PT_O2 : PT_H2);
			result = 1;
			return true;
		case PT_NEUT:
			// A neutron catching an electron: hydrogen.
			if (fromEnergy)
			{
				sim->ChangePartType(j, nx, ny, PT_H2);
				// The slot is kept, so the neutron's life and ctype are cleared to stop the
				// hydrogen inheriting them.
				o.life = 0;
				o.ctype = 0;
			}
			return false;
		case PT_GLAS:
			// Up to nine embers appear on and around the glass cell, each at 80 percent of the
			// electron's temperature and with speeds from -10 to 9 per axis. Cells where
			// CreatePart returns -1 are passed over.
			for (int ex = nx - 1; ex <= nx + 1; ex++)
				for (int ey = ny - 1; ey <= ny + 1; ey++)
				{
					int const e = sim->CreatePart(-1, ex, ey, PT_EMBR);
					if (e != -1)
					{
						parts[e].tmp = 0;
						parts[e].life = 50;
						parts[e].temp = p.temp * 0.8f;
						parts[e].vx = float(Rand() % 20 - 10);
						parts[e].vy = float(Rand() % 20 - 10);
					}
				}
			sim->KillPart(i);
			result = 1;
			// Returning true ends the scan, which is needed once particle i has been killed.
			return true;
		case PT_LCRY:
			o.tmp2 = Rand() % 5 + 5;
			return false;
		case PT_DEUT:
			// Each electron absorbed adds one to the stored amount, up to 6000, and resets the
			// temperature to 0.
			if (o.life < 6000)
				o.life++;
			o.temp = 0.0f;
			sim->KillPart(i);
			result = 1;
			return true;
		case PT_EXOT:
			// Saturating, because repeated hits keep adding to tmp2.
			o.tmp2 = sat_add(o.tmp2, 5);
			o.life = 1000;
			return false;
		default:
			break;
		}
		// Noble gas conducts only while the electron is not too hot to ionise it.
		if ((sim->elements[t].Properties & PROP_CONDUCTS) && (t != PT_NBLE || p.temp < 2273.15f))
		{
			sim->CreatePart(-1, nx, ny, PT_SPRK);
			sim->KillPart(i);
			result = 1;
			return true;
		}
		return false;
	});
	return result;
}

int Element_ELEC::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	AddFireGlow(pixelMode, fireA, fireR, fireG, fireB, 70, *colR, *colG, *colB);
	return 0;
}
