#include "simulation/elements/Elements.h"

#include "simulation/RendererView.h"
#include "simulation/step/UpdateLoopHelpers.h"
#include "simulation/elements/ElementCommon.h"

Element_PIPE::Element_PIPE()
{
	Identifier = "DEFAULT_PT_PIPE";
	Name = "PIPE";
	Colour = 0x444444;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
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

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "Moves elements around, read FAQ on website for help.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 10.0f;
	HighPressureTransition = PT_BRMT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_PIPE::update;
	Graphics = &Element_PIPE::graphics;
}

namespace
{
// The eight neighbours in scan order: column by column, top to bottom, centre left out.
// Direction 7 - k is the opposite of direction k.
constexpr int dirX[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int dirY[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

constexpr int CARRIED = 0xFF;
constexpr int SINGLE_FILE = 0x100;
constexpr int FORWARD = 0x200;        // bits 10..12: towards direction (value ^ 7)
constexpr int BACKWARD = 0x2000;      // bits 14..16
constexpr int REVERSED = 0x1000000;
constexpr int OFF = 0x2000000;
constexpr int REQ_REVERSE = 0x4000000;
constexpr int REQ_OFF = 0x8000000;
constexpr int REQ_ON = 0x10000000;
constexpr int REQUESTS = REQ_REVERSE | REQ_OFF | REQ_ON;

constexpr int TAKEN_KINDS = TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY;

// The wave leaves stages 2, 4, 3, 2, ... behind the seed.
int NextStage(int c)
{
	return c % 3 + 2;
}

int PreviousStage(int c)
{
	return (c - 1) % 3 + 2;
}

bool IsPipe(uint32_t r)
{
	return TYP(r) == PT_PIPE || TYP(r) == PT_PPIP;
}

int DirectionOf(int rx, int ry)
{
	int const k = (rx + 1) * 3 + (ry + 1);
	return k > 4 ? k - 1 : k;
}

// The stage that a cold new pipe takes from its temperature, or 0 between the ranges. The
// lower bounds are single precision, the others double.
int StageFromTemperature(float temp)
{
	if (temp > 173.25f && double(temp) < 273.15)
		return 2;
	if (temp > 73.25f && double(temp) <= 173.15)
		return 3;
	if (temp >= 0.0f && double(temp) <= 73.15)
		return 4;
	return 0;
}

// The free slot of portal row [channel][row] that receives a particle, or null when the row is
// full. The channel comes from the portal's tmp, which a save or script may have set to anything.
Particle* FreePortalSlot(Simulation* sim, int channel, int row)
{
	if (channel < 0 || channel >= CHANNELS || row < 0 || row >= PORTAL_DIRECTIONS)
		return nullptr;
	for (Particle& slot : sim->portalParticles[channel][row])
		if (!slot.type)
			return &slot;
	return nullptr;
}

// Lets the carried particle out at an empty pixel; on a refused creation it stays in the pipe.
void ReleaseAt(Simulation* sim, Particle& pipe, int x, int y)
{
	int const np = sim->CreatePart(-1, x, y, pipe.tmp & CARRIED);
	if (np != -1)
		Element_PIPE::ReleaseFromPipe(pipe, sim->parts[np]);
}

// Bricks within two pixels glow while a powered pipe runs.
void SetBrickGlow(Simulation* sim, int x, int y, int glow)
{
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = sim->partMap[ny][nx];
		if (TYP(r) == PT_BRCK)
			sim->parts[ID(r)].tmp = glow;
		return false;
	});
}

void HandleRequests(Simulation* sim, Particle& pipe, int x, int y)
{
	bool changed = false;
	if (pipe.tmp & REQ_ON)
	{
		changed = pipe.tmp & OFF;
		pipe.tmp &= ~OFF;
	}
	else if (pipe.tmp & REQ_OFF)
	{
		changed = !(pipe.tmp & OFF);
		pipe.tmp |= OFF;
	}
	if (changed)
		SetBrickGlow(sim, x, y, (pipe.tmp & OFF) ? 0 : 1);
	if (pipe.tmp & REQ_REVERSE)
	{
		pipe.tmp ^= REVERSED;
		if (pipe.ctype == 2)
			pipe.ctype = 4;
		else if (pipe.ctype == 4)
			pipe.ctype = 2;
		if (pipe.tmp & SINGLE_FILE)
		{
			// The backward way becomes the forward way and the other way round.
			int const forward = (pipe.tmp >> 9) & 0xF;
			int const backward = (pipe.tmp >> 13) & 0xF;
			pipe.tmp = (pipe.tmp & ~0x1FE00) | (backward << 9) | (forward << 13);
		}
	}
	pipe.tmp &= ~REQUESTS;
}

// The colour wave moves on from pipe i to the built pipes around it.
void Propagate(Simulation* sim, int i, int x, int y)
{
	Particle* const parts = sim->parts;
	Particle& pipe = parts[i];
	int const c = pipe.ctype;
	int counted = 0;
	int last = -1;
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const r = sim->partMap[ny][nx];
		if (!IsPipe(r))
			return false;
		Particle& q = parts[ID(r)];
		if (q.ctype == 1)
		{
			q.life = 6;
			q.ctype = NextStage(c);
			if (pipe.tmp & SINGLE_FILE)
			{
				int const k = DirectionOf(rx, ry);
				q.tmp |= FORWARD | (k << 10);             // its way leads back here
				pipe.tmp |= BACKWARD | ((7 - k) << 14); // and this one's way back leads there
			}
		}
		else if (q.ctype == PreviousStage(c))
			return false; // where the wave came from
		counted++;
		last = ID(r);
		return false;
	});
	if (counted == 1)
		parts[last].tmp |= SINGLE_FILE;
}

void UpdateNew(Simulation* sim, int i, int x, int y)
{
	Particle& pipe = sim->parts[i];
	if (pipe.life > 10)
		return;
	if (pipe.temp < 272.15)
	{
		// Frozen pipe: active at once, no bricks and no wave.
		if (int const stage = StageFromTemperature(pipe.temp))
		{
			pipe.ctype = stage;
			pipe.life = 0;
		}
		return;
	}
	bool const powered = pipe.type == PT_PPIP;
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		if (sim->partMap[ny][nx])
			return false;
		int const np = sim->CreatePart(-1, nx, ny, PT_BRCK);
		if (powered && np != -1)
			sim->parts[np].tmp = 1;
		return false;
	});
	if (pipe.life <= 1)
		pipe.ctype = 1;
}

// An opening lets the wave start unless its cell's wall would block every particle anyway.
bool IsOpening(Simulation* sim, int x, int y)
{
	if (sim->partMap[y][x])
		return false;
	int const cx = x / CELL, cy = y / CELL;
	int const wall = sim->wallMap[cy][cx];
	if (wall == WL_CONDUCTIVE_WALL || wall == WL_WALL || wall == WL_AIRONLY_WALL)
		return false;
	return !(wall == WL_EWALL && !sim->electricMap[cy][cx]);
}

void UpdateBuilt(Simulation* sim, int i, int x, int y)
{
	Particle& pipe = sim->parts[i];
	switch (pipe.life)
	{
	case 0:
		if (ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) { return IsOpening(sim, nx, ny); }))
			pipe.life = 50; // a seed
		break;
	case 5:
		if (!ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) { return IsPipe(sim->partMap[ny][nx]); }))
			pipe.tmp |= SINGLE_FILE;
		break;
	case 2:
		pipe.ctype = 2;
		pipe.life = 6;
		break;
	default:
		break;
	}
}

// Intake of the particle r next to an empty pipe: powders, liquids, gases and energy, or what a
// STOR holds when it is one of those.
void TakeIn(Simulation* sim, Particle& pipe, uint32_t r)
{
	if (!r)
		return;
	Particle* const parts = sim->parts;
	int const rt = TYP(r);
	Particle& q = parts[ID(r)];
	if (sim->elements[rt].Properties & TAKEN_KINDS)
	{
		if (rt == PT_SOAP)
			sim->UnlinkSoap(ID(r));
		Element_PIPE::StoreInPipe(q, pipe);
		sim->KillPart(ID(r));
	}
	else if (rt == PT_STOR && q.tmp > 0 && q.tmp < PT_NUM && (sim->elements[q.tmp].Properties & TAKEN_KINDS))
		Element_PIPE::PassBetweenPipes(q, pipe);
}
}

int Element_PIPE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& pipe = parts[i];
	if (pipe.tmp & REQUESTS)
		HandleRequests(sim, pipe, x, y);

	switch (pipe.ctype)
	{
	case 2:
	case 3:
	case 4:
		break;
	case 0:
		UpdateNew(sim, i, x, y);
		return 0;
	case 1:
		UpdateBuilt(sim, i, x, y);
		return 0;
	default:
		return 0;
	}

	if (pipe.tmp & OFF)
		return 0;
	if (pipe.life == 3)
	{
		Propagate(sim, i, x, y);
		return 0;
	}
	if (pipe.flags & FLAG_PIPEMOVED)
		pipe.flags &= ~FLAG_PIPEMOVED;
	else
		PushAlongPipe(sim, i, 0, i);

	if (!otherNeighbours)
		return 0; // walled in by its own kind: nothing to take in or let out
	// The random intake and output accept row 0; the ordered scans do not.
	int const rnd = Rand() & 7;
	int const nx = x + dirX[rnd], ny = y + dirY[rnd];
	if (!loop::InWorld(nx, ny))
		return 0;
	uint32_t r = pmap[ny][nx];
	if (!r)
		r = sim->energyMap[ny][nx];
	if (!r && emptyNeighbours)
	{
		if (pipe.tmp & CARRIED)
			ReleaseAt(sim, pipe, nx, ny);
		return 0;
	}
	if (!(pipe.tmp & CARRIED))
		TakeIn(sim, pipe, r);
	return 0;
}

void Element_PIPE::PushAlongPipe(Simulation* sim, int i, int steps, int origin)
{
	Particle* const parts = sim->parts;
	if (!(parts[i].tmp & CARRIED) || steps > 1)
		return;

	// A single-file pipe follows its recorded ways, up to two pixels.
	while (parts[i].tmp & FORWARD)
	{
		Particle& pipe = parts[i];
		int const g = NextStage(pipe.ctype);
		int const x = loop::SafePixel(pipe.x), y = loop::SafePixel(pipe.y);
		if (!loop::InWorld(x, y))
			return;
		int const k = ((pipe.tmp >> 10) & 7) ^ 7;
		int const nx = x + dirX[k], ny = y + dirY[k];
		// A way from a save may point outside the world: a blocked target.
		if (!loop::InWorld(nx, ny))
			return;
		uint32_t const r = sim->partMap[ny][nx];
		if (IsPipe(r))
		{
			Particle& next = parts[ID(r)];
			if (next.ctype == g || (next.tmp & CARRIED))
				return; // the particle waits
			PassBetweenPipes(pipe, next);
			if (ID(r) > origin)
				next.flags |= FLAG_PIPEMOVED;
			if (++steps == 2)
				return;
			i = ID(r);
			continue;
		}
		if (TYP(r) == PT_PRTI)
		{
			if (Particle* slot = FreePortalSlot(sim, parts[ID(r)].tmp, steps))
				ReleaseFromPipe(pipe, *slot);
		}
		else if (!r)
			ReleaseAt(sim, pipe, nx, ny);
		return;
	}

	// Otherwise up to three random neighbours from one draw, until the particle has left.
	Particle& pipe = parts[i];
	int const g = NextStage(pipe.ctype);
	int const x = loop::SafePixel(pipe.x), y = loop::SafePixel(pipe.y);
	if (!loop::InWorld(x, y))
		return;
	int rnd = Rand();
	for (int t = 0; t < 3; t++, rnd >>= 3)
	{
		int const k = rnd & 7;
		int const nx = x + dirX[k], ny = y + dirY[k];
		if (!loop::InWorld(nx, ny))
			continue;
		uint32_t const r = sim->partMap[ny][nx];
		if (!r)
			continue;
		if (IsPipe(r))
		{
			Particle& next = parts[ID(r)];
			if (next.ctype == g || (next.tmp & CARRIED))
				continue;
			PassBetweenPipes(pipe, next);
			if (ID(r) > origin)
				next.flags |= FLAG_PIPEMOVED;
			PushAlongPipe(sim, ID(r), steps + 1, origin);
			return;
		}
		if (TYP(r) == PT_PRTI)
			if (Particle* slot = FreePortalSlot(sim, parts[ID(r)].tmp, steps))
			{
				ReleaseFromPipe(pipe, *slot);
				return;
			}
	}
}

int Element_PIPE::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	if (int const e = cpart->tmp & CARRIED)
	{
		// Drawn as the particle it carries.
		GraphicsCacheEntry const& cached = ren->graphicsCache[e];
		if (cached.isReady)
		{
			*pixelMode = cached.pixelMode;
			*colA = cached.colA;
			*colR = cached.colR;
			*colG = cached.colG;
			*colB = cached.colB;
			*fireA = cached.fireA;
			*fireR = cached.fireR;
			*fireG = cached.fireG;
			*fireB = cached.fireB;
			return 0;
		}
		Element const& el = ren->sim->elements[e];
		Particle pipe = *cpart;
		Particle carried{};
		ReleaseFromPipe(pipe, carried);
		*colR = int((el.Colour >> 16) & 0xFF);
		*colG = int((el.Colour >> 8) & 0xFF);
		*colB = int(el.Colour & 0xFF);
		GraphicsFunc const draw = el.Graphics ? el.Graphics : &Element::defaultGraphics;
		draw(ren, &carried, nx, ny, pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB);
		return 0;
	}

	int stage = cpart->ctype;
	if (stage < 2 || stage > 4)
	{
		if (stage == 1 || !(cpart->temp < 272.15))
			return 0;
		stage = StageFromTemperature(cpart->temp);
	}
	switch (stage)
	{
	case 2: *colR = 50; *colG = 1; *colB = 1; break;
	case 3: *colR = 1; *colG = 50; *colB = 1; break;
	case 4: *colR = 1; *colG = 1; *colB = 50; break;
	default: break;
	}
	return 0;
}
