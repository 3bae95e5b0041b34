/*
 * Swallows particles next to the portal and parks them in the simulation's portalParticles table,
 * from which exit portals on the same channel let them out. Each update derives the channel from
 * the temperature, then looks once in each direction and moves at most one particle per direction
 * into the table. The table is the only link between the two portal kinds, and pipes that end at
 * an entrance write to it too.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/PortalCommon.h"

Element_PRTI::Element_PRTI()
{
	Identifier = "DEFAULT_PT_PRTI";
	Name = "PRTI";
	Colour = 0xEB5917;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Portal IN.  Things go in here, now with channels (same as WIFI)";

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

	Update = &Element_PRTI::update;
	Graphics = &Element_PRTI::graphics;
}

namespace
{
constexpr int TAKEN_TYPES = TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY;

bool IsPortal(int t)
{
	return t == PT_PRTI || t == PT_PRTO;
}

bool IsFigure(int t)
{
	return t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
}

// Whether the portal swallows what this entry holds: anything that moves, and sparks.
bool Takes(const Simulation* sim, uint32_t r)
{
	int const t = TYP(r);
	return t == PT_SPRK || ((sim->elements[t].Properties & TAKEN_TYPES) && !IsFigure(t));
}
}

int Element_PRTI::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	int const channel = ChannelOfTemperature(p.temp);
	// Pipes read the channel from tmp when they push a particle straight into the table.
	p.tmp = channel;
	bool active = false;
	for (int d = 0; d < PORTAL_DIRECTIONS; d++)
	{
		int const nx = x + sim->portalOffsetX[d], ny = y + sim->portalOffsetY[d];
		if (!InScan(nx, ny))
			continue;
		uint32_t r = pmap[ny][nx];
		if (!r)
			active = true;
		// Stickmen enter through their own limbs, not from here.
		if (r && IsFigure(TYP(r)))
			continue;
		// When the main map offers nothing to take, the energy map gets its turn, so energy
		// particles over an empty pixel or over a solid still enter.
		if (!r || IsPortal(TYP(r)) || !Takes(sim, r))
		{
			r = sim->energyMap[ny][nx];
			if (!r || IsPortal(TYP(r)) || !Takes(sim, r))
				continue;
		}
		int const o = ID(r);
		// Comes before the copy, so the slot receives the soap as it is after unlinking.
		if (TYP(r) == PT_SOAP)
			sim->UnlinkSoap(o);
		Particle* const slots = sim->portalParticles[channel][d];
		// The first free slot takes the particle. With the row full the loop ends without touching
		// it, and it stays outside for a later update to try again.
		for (int s = 0; s < PORTAL_SLOTS; s++)
		{
			if (slots[s].type)
				continue;
			// Copied before the particle is changed or killed below, since both act on the
			// original record.
			slots[s] = parts[o];
			// The current passes through; the conductor it was in stays behind. A spark
			// that names no conductor has nothing to leave behind.
			int const conductor = parts[o].ctype;
			// The range tests come first because ctype is used as an index into elements.
			if (TYP(r) == PT_SPRK && conductor > 0 && conductor < PT_NUM && sim->elements[conductor].Enabled)
				sim->ChangePartType(o, nx, ny, conductor);
			else
				sim->KillPart(o);
			active = true;
			break;
		}
	}
	AnimatePortalDots(p, active, false);
	return 0;
}

int Element_PRTI::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	return DrawPortal(pixelMode, fireA, fireR, fireG, fireB, 255, 0, EFFECT_GRAVIN);
}
