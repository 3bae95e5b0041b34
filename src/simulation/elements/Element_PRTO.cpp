/*
 * Lets out what entrances and pipes have stored in portalParticles for the channel given by this
 * portal's temperature. For each empty pixel around it, an update searches the slots of the rows
 * facing it and recreates at most one particle there, or sparks the surroundings. A slot is
 * emptied only once its content has been dealt with; when creation fails it stays stored. Stickmen
 * and fighters also have records outside the particle, which must be freed before creation and
 * restored on failure.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/PortalCommon.h"

Element_PRTO::Element_PRTO()
{
	Identifier = "DEFAULT_PT_PRTO";
	Name = "PRTO";
	Colour = 0x0020EB;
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
	HotAir = 0.005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Portal OUT.  Things come out here, now with channels (same as WIFI)";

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

	Update = &Element_PRTO::update;
	Graphics = &Element_PRTO::graphics;
}

namespace
{
// Marks a stored figure's record free so CreatePart can make it; undone when that fails.
struct FigureRelease
{
	Simulation* sim;
	// Refers to the table slot itself, so the slot must not be cleared before a possible Undo.
	const Particle& stored;
	// Set only if the constructor really lowered the count, so that Undo does not raise a count
	// that was already zero.
	bool countLowered = false;

	FigureRelease(Simulation* s, const Particle& p) : sim(s), stored(p)
	{
		if (p.type == PT_STKM)
			sim->player1.spawned = 0;
		else if (p.type == PT_STKM2)
			sim->player2.spawned = 0;
		else if (p.type == PT_FIGH)
		{
			if (sim->fighterCount > 0)
			{
				sim->fighterCount--;
				countLowered = true;
			}
			// The mask keeps the index within 0 to 255: a tmp of 300 selects record 44.
			sim->fighters[p.tmp & 0xFF].spawned = 0;
		}
	}
	void Undo()
	{
		if (stored.type == PT_STKM)
			sim->player1.spawned = 1;
		else if (stored.type == PT_STKM2)
			sim->player2.spawned = 1;
		else if (stored.type == PT_FIGH)
		{
			if (countLowered)
				sim->fighterCount++;
			sim->fighters[stored.tmp & 0xFF].spawned = 1;
		}
	}
};

void SparkAround(Simulation* sim, int x, int y)
{
	static constexpr int offsets[8][2] = {{1, 0}, {1, 1}, {1, -1}, {0, -1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
	// The results are ignored, and the caller empties the slot whether or not a spark came about.
	for (auto const& o : offsets)
		sim->CreatePart(-1, x + o[0], y + o[1], PT_SPRK);
}
}

int Element_PRTO::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	int const channel = ChannelOfTemperature(p.temp);
	p.tmp = channel;
	bool active = false;
	for (int j = 0; j < PORTAL_DIRECTIONS; j++)
	{
		int const nx = x + sim->portalOffsetX[j], ny = y + sim->portalOffsetY[j];
		if (!InScan(nx, ny) || pmap[ny][nx])
			continue;
		active = true;
		for (int s = 0; s < PORTAL_SLOTS; s++)
		{
			// What went in on the far side comes out here: the opposite direction or one beside it.
			int const d = (j + Rand() % 3 + 3) % PORTAL_DIRECTIONS;
			// The row is drawn anew for every slot number: for j = 0 it is 3, 4 or 5 each time. A
			// stored particle can therefore be passed over in one update and found in a later one.
			Particle& stored = sim->portalParticles[channel][d][s];
			if (!stored.type)
				continue;
			if (stored.type == PT_SPRK)
			{
				// Centred on the portal, not on the empty pixel being looked at.
				SparkAround(sim, x, y);
				stored = sim->emptyParticle;
				break;
			}
			// Has to stand before CreatePart, which needs the figure's record to be free.
			FigureRelease release(sim, stored);
			int const np = sim->CreatePart(-1, nx, ny, stored.type);
			if (np < 0)
			{
				release.Undo();
				continue;
			}
			if (parts[np].type == PT_FIGH)
			{
				// The fighter keeps the record it went in with.
				sim->fighters[parts[np].tmp & 0xFF].spawned = 0;
				// Comes second so that the stored record ends up marked as in use even if
				// CreatePart picked that same one.
				sim->fighters[stored.tmp & 0xFF].spawned = 1;
			}
			// Overwrites everything CreatePart filled in, including the position, which is why x
			// and y are set again afterwards.
			parts[np] = stored;
			parts[np].x = float(nx);
			parts[np].y = float(ny);
			stored = sim->emptyParticle;
			break;
		}
	}
	// An empty pixel is enough to count as active, even when nothing came out.
	AnimatePortalDots(p, active, true);
	return 0;
}

int Element_PRTO::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	return DrawPortal(pixelMode, fireA, fireR, fireG, fireB, 0, 255, EFFECT_GRAVOUT);
}
