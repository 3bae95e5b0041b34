/*
 * Runs a powered clone that remembers a neighbour's type and makes more of it while fully charged.
 * Power is kept in life, the learnt type in ctype and its variant, for lava and PT_LIFE, in tmp.
 * Learn, Learnt and Copy work on any particle with this layout, which is how Element_PBCN shares
 * them.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>
#include <cstdint>

#include "common/Random.h"
#include "simulation/elements/ElementCommon.h"

namespace
{
// Clones, switches, sparks and figures are never copied.
bool NeverLearnt(int t)
{
	return t == PT_CLNE || t == PT_SPRK || t == PT_PSCN || t == PT_NSCN || t == PT_STKM || t == PT_PCLN ||
		t == PT_BCLN || t == PT_STKM2 || t == PT_PBCN;
}
}

Element_PCLN::Element_PCLN()
{
	Identifier = "DEFAULT_PT_PCLN";
	Name = "PCLN";
	Colour = 0x3B3B0A;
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
	HeatConduct = 251;
	Description = "Solid. When activated, duplicates any particles it touches.";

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

	Update = &Element_PCLN::update;
	Graphics = &Element_PCLN::graphics;
}

bool Element_PCLN::Learnt(Simulation* sim, const Particle& clone)
{
	// The range test must come first, since it guards the index into the elements table.
	return clone.ctype > 0 && clone.ctype < PT_NUM && sim->elements[clone.ctype].Enabled;
}

void Element_PCLN::Learn(Simulation* sim, int i, int x, int y)
{
	Particle& self = sim->parts[i];
	// A learnt type is kept for good, except PT_LIFE with a variant outside 0 to 23, which is
	// learnt anew. The unsigned cast makes negative values count as too large.
	if (Learnt(sim, self) && !(self.ctype == PT_LIFE && uint32_t(self.tmp) > 23))
		return;
	// The last qualifying pixel of the block wins, the clone's own one included.
	for (int nx = x - 1; nx <= x + 1; nx++)
		for (int ny = y - 1; ny <= y + 1; ny++)
		{
			if (nx < 0 || ny < 0 || nx >= XRES || ny >= YRES)
				continue;
			uint32_t const r = EnergyOrPartAt(sim, nx, ny);
			if (!r || NeverLearnt(TYP(r)))
				continue;
			self.ctype = TYP(r);
			// For these two the type is not enough: the neighbour's ctype tells what the lava is
			// made of or which variant it is.
			if (self.ctype == PT_LAVA || self.ctype == PT_LIFE)
				self.tmp = sim->parts[ID(r)].ctype;
		}
}

// Callers check Learnt and full power first; this method tests neither.
void Element_PCLN::Copy(Simulation* sim, int i, int x, int y)
{
	Particle* const parts = sim->parts;
	Particle& self = parts[i];
	int const ct = self.ctype;
	if (ct == PT_PHOT)
	{
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
			{
				// Skipped because an offset of 0, 0 would give the photon no velocity. The other
				// eight fly outwards, so the one at 1, -1 gets 3, -3.
				if (!rx && !ry)
					continue;
				int const n = sim->CreatePart(-1, x + rx, y + ry, PT_PHOT);
				if (n == -1)
					continue;
				parts[n].vx = float(3 * rx);
				parts[n].vy = float(3 * ry);
				// A photon in a later slot would otherwise move in this same frame.
				if (n > i)
					parts[n].flags |= FLAG_SKIPMOVE;
			}
		return;
	}
	if (ct == PT_LIFE)
	{
		// Packs the variant above the low eight bits that hold the type: variant 5 gives 1280 |
		// PT_LIFE.
		int const type = int((uint32_t(self.tmp) << 8) | PT_LIFE);
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
				sim->CreatePart(-1, x + rx, y + ry, type);
		return;
	}
	// Lightning is let through in about 1 of 30 tries.
	if (ct == PT_LIGH && Rand() % 30 != 0)
		return;
	int const a = Rand();
	int const b = Rand();
	// Each offset is -1, 0 or 1. A pick that lands on a taken pixel makes nothing this time.
	int const n = sim->CreatePart(-1, x + b % 3 - 1, y + a % 3 - 1, ct);
	// Lava keeps what it melted from, so it freezes back into the same element.
	if (n != -1 && ct == PT_LAVA && self.tmp > 0 && self.tmp < PT_NUM &&
		sim->elements[self.tmp].HighTemperatureTransition == PT_LAVA)
		parts[n].ctype = self.tmp;
}

// The order matters: power is settled first, then the type, so that copying sees both up to date.
int Element_PCLN::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	CountDownPower(self);
	FollowPower(sim, self, x, y, PT_PCLN);
	Learn(sim, i, x, y);
	// Copying needs exactly 10, so it stops as soon as the power starts to fall.
	if (Learnt(sim, self) && self.life == 10)
		Copy(sim, i, x, y);
	return 0;
}

int Element_PCLN::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Keeps an out-of-range life from upsetting the colour; full power adds 100 to both red and
	// green.
	int const m = std::clamp(cpart->life, 0, 10);
	*colR += 10 * m;
	*colG += 10 * m;
	return 0;
}
