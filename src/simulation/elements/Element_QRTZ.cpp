#include "simulation/elements/Elements.h"

#include <algorithm>
#include <cstdint>

#include "simulation/elements/ElementCommon.h"


Element_QRTZ::Element_QRTZ()
{
	Identifier = "DEFAULT_PT_QRTZ";
	Name = "QRTZ";
	Colour = 0xAADDDD;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 3;
	Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_QRTZ::update;
	Graphics = &Element_QRTZ::graphics;
}

int Element_QRTZ::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	int const t = self.type; // QRTZ or PQRT; a crystal that breaks this frame keeps QRTZ's sharing

	if (t == PT_QRTZ)
	{
		// Brittle in the cold: the pressure jump it stands is about temp / 60.
		self.pressureMemory[0] = self.pressureMemory[1];
		self.pressureMemory[1] = CellAt(sim->airPressure, x, y);
		double const change = double(self.pressureMemory[1] - self.pressureMemory[0]);
		double const limit = double(0.33333334f * self.temp) * 0.05;
		if (change > limit || change < -limit)
			sim->ChangePartType(i, x, y, PT_PQRT);
	}
	if (self.ctype == -1)
		return 0;

	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const e = pmap[ny][nx];
		if (TYP(e) == PT_SLTW && Rand() % 2500 == 0)
		{
			sim->KillPart(ID(e));
			if (self.ctype != INT32_MAX)
				self.ctype++;
		}
		return false;
	});
	if (self.ctype < 1)
		return 0;

	// Grow one crystal into a free neighbouring pixel; broken quartz grows whole quartz.
	for (int k = 0; k < 5; k++)
	{
		int nx, ny;
		if (!RandomNeighbour<1>(x, y, nx, ny) || pmap[ny][nx])
			continue;
		int const j = sim->CreatePart(-1, nx, ny, PT_QRTZ);
		if (j < 0)
			continue;
		self.ctype--;
		parts[j].tmp = self.tmp;
		if (Rand() % 10 < 5)
			parts[j].ctype = -1;
		else if (self.ctype == 0 && Rand() % 15 == 0)
		{
			self.ctype = -1;
			return 0;
		}
		break;
	}
	if (self.ctype < 1)
		return 0;

	// Hand stock to a poorer crystal of the same kind nearby.
	for (int k = 0; k < 9; k++)
	{
		int nx, ny;
		if (!RandomNeighbour<2>(x, y, nx, ny))
			continue;
		uint32_t const e = pmap[ny][nx];
		if (TYP(e) != t)
			continue;
		Particle& other = parts[ID(e)];
		if (other.ctype >= 0 && other.ctype < self.ctype)
		{
			ShareDifference(self.ctype, other.ctype);
			break;
		}
	}
	return 0;
}

int Element_QRTZ::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Limited first so a script's extreme shade cannot overflow; the renderer limits the channels.
	int const shade = (std::clamp(cpart->tmp, -100000, 100000) - 5) * 16;
	*colR += shade;
	*colG += shade;
	*colB += shade;
	return 0;
}
