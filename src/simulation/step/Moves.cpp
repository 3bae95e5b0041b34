#include "simulation/Simulation.h"

#include <array>
#include <vector>

#include "common/Maths.h"
#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/ParticleMaps.h"
#include "simulation/step/MoveTest.h"
#include "simulation/step/UpdateLoopHelpers.h"

using loop::InInnerArea;
using loop::SafePixel;

namespace
{
// Band of FILT's five wavelengths: hotter filters pass redder light.
int FilterShift(float filterTemp)
{
	float const s = (filterTemp - 273.0f) * 0.025f;
	if (!(s > 0.0f))
		return 0; // also NaN
	if (s >= 25.0f)
		return 25;
	return int(s);
}

bool IsClone(int o)
{
	return o == PT_PCLN || o == PT_CLNE || o == PT_BCLN || o == PT_PBCN;
}
}

int Simulation::TestMove(int t, int x, int y, uint32_t* out)
{
	if (!InWorld(x, y))
		return 0;
	return TestMoveRaw(t, x, y, out);
}

int Simulation::TestMoveRaw(int t, int x, int y, uint32_t* out)
{
	return loop::MoveTest(*this, t, x, y, out);
}

bool loop::MoveTestRefuses(const Simulation& sim, int t, int x, int y)
{
	return !MoveTest(sim, t, x, y, nullptr);
}

namespace
{
// A blocked energy particle: photons exchange heat with what stopped them, clones learn
// the electron or neutron, and a portal takes the particle in. Returns 0.
int BlockEnergyParticle(Simulation& sim, int i, int x, int y, int nx, int ny, uint32_t r)
{
	Particle& p = sim.parts[i];
	int const t = p.type;
	int const o = TYP(r);
	int const j = ID(r);
	if (!sim.legacyEnable && t == PT_PHOT)
	{
		if (!r)
			return 0;
		Particle& q = sim.parts[j];
		if (o == PT_BCOL || o == PT_COAL)
			q.temp = p.temp;
		if (sim.elements[o].HeatConduct)
		{
			if ((o == PT_HSWC && q.life != 10) || o == PT_FILT)
				return 0;
			p.temp = q.temp = clamp_float((p.temp + q.temp) * 0.5f, MIN_TEMP, MAX_TEMP);
		}
	}
	if ((t == PT_ELEC || t == PT_NEUT) && IsClone(o) && !sim.parts[j].ctype)
		sim.parts[j].ctype = t;
	if (o == PT_PRTI)
	{
		// The side of the portal the particle came from picks the direction slot.
		int const sx = float_sign(float(x - nx));
		int const sy = float_sign(float(y - ny));
		int k = 0;
		for (int d = 0; d < PORTAL_DIRECTIONS; d++)
			if (sx == float_sign(float(sim.portalOffsetX[d])) && sy == float_sign(float(sim.portalOffsetY[d])))
			{
				k = d;
				break;
			}
		float const cf = (sim.parts[j].temp - 73.15f) * 0.01f + 1.0f;
		int const c = cf >= float(CHANNELS - 1) ? CHANNELS - 1 : (cf > 0.0f ? int(cf) : 0);
		sim.parts[j].tmp = c;
		for (int s = 0; s < PORTAL_SLOTS; s++)
			if (!sim.portalParticles[c][k][s].type)
			{
				sim.portalParticles[c][k][s] = p;
				// The next map rebuild cleans up the slot and its map entry.
				p.type = 0;
				break;
			}
	}
	return 0;
}

// Effects of a particle sharing a pixel with what is there. Returns 1.
int ShareWithOccupant(Simulation& sim, int i, int x, int y, int nx, int ny, uint32_t r)
{
	Particle& p = sim.parts[i];
	int const t = p.type;
	int const o = TYP(r);
	int const j = ID(r);
	// Sharing the pixel: the caller moves the particle and its map entry.
	if (t == PT_PHOT)
	{
		if (o == PT_GLOW)
		{
			if (!sim.parts[j].life && Rand() < 1092)
			{
				sim.parts[j].life = 120;
				sim.EmitGlowPhoton(i);
			}
		}
		else if (o == PT_FILT)
		{
			int const band = 0x1F << FilterShift(sim.parts[j].temp);
			switch (sim.parts[j].tmp)
			{
			case 0: p.ctype = band; break;
			case 1: p.ctype &= band; break;
			case 2: p.ctype |= band; break;
			case 3: p.ctype &= ~band; break;
			default: break;
			}
		}
		else if (o == PT_INVIS)
		{
			float const pr = sim.airPressure[(unsigned(ny) / CELL) * XCELLS + unsigned(nx) / CELL];
			if (pr >= -4.0f && pr <= 4.0f)
			{
				sim.ChangePartType(i, x, y, PT_NEUT);
				p.ctype = 0;
			}
		}
		else if (o == PT_BIZR || o == PT_BIZRG || o == PT_BIZRS)
		{
			sim.ChangePartType(i, x, y, PT_ELEC);
			p.ctype = 0;
		}
	}
	else if (t == PT_NEUT && o == PT_GLAS)
	{
		if (Rand() < 3276)
			sim.EmitCherenkovPhoton(i);
	}
	else if ((t == PT_BIZR || t == PT_BIZRG) && o == PT_FILT)
		p.ctype = 0x1F << FilterShift(sim.parts[j].temp);
	return 1;
}

// The movers with a rule of their own in TryMove, by element id: one table read in place of
// their compares.
constexpr auto ownMoveRule = [] {
	std::array<bool, PT_NUM> own{};
	for (int t : {PT_PHOT, PT_NEUT, PT_CNCT, PT_GBMB})
		own[t] = true;
	return own;
}();

// The occupants that the entering mover meets with a rule of TestedMove's: absorbed, heating
// or fed, by element id.
constexpr auto enteredByRule = [] {
	std::array<bool, PT_NUM> rule{};
	for (int o : {PT_PVOD, PT_VOID, PT_NBHL, PT_BHOL, PT_NWHL, PT_WHOL, PT_DEUT, PT_VIBR, PT_BVBR})
		rule[o] = true;
	return rule;
}();

// TryMove's answer where it needs no move test: a move to the start or out of the world, a
// start or mover that cannot move, and the commonest move, into an empty pixel without a wall
// that the table allows (1), where of all the tests of TryMove only the unpowered EHOLE at the
// start can refuse it, for the movers that have no rule of their own. -1 otherwise. Inline in
// MoveToFloat, so most of its moves make no call.
[[gnu::always_inline]] inline int PlainMove(const Simulation& sim, int i, int x, int y, int nx, int ny)
{
	if ((nx == x && ny == y) || !InWorld(nx, ny))
		return 1;
	// The start pixel is read below; callers outside the loop may pass anything.
	if (!InWorld(x, y))
		return 0;
	int const t = sim.parts[i].type;
	if (t <= 0 || t >= PT_NUM)
		return 0;
	// Both pixels are of the world from here on (so in TestedMove too): the divisions need no
	// sign fix, and the wall map's rows of cells are the table's (the electric map has the
	// same shape).
	static_assert(sizeof(sim.electricMap) == sizeof(sim.wallMap));
	auto cell = [](int px, int py) { return loop::wallRowStart[py] + unsigned(px) / CELL; };
	if (!sim.partMap[ny][nx] && !(&sim.wallMap[0][0])[cell(nx, ny)] && sim.moveRules[t][0] == 1 && !ownMoveRule[t])
	{
		unsigned const start = cell(x, y);
		return ((&sim.wallMap[0][0])[start] == WL_EHOLE && !(&sim.electricMap[0][0])[start]) ? 0 : 1;
	}
	return -1;
}

// TryMove where PlainMove has no answer.
int TestedMove(Simulation& sim, int i, int x, int y, int nx, int ny)
{
	Particle& p = sim.parts[i];
	int const t = p.type;
	uint32_t r;
	int e = loop::MoveTest(sim, t, nx, ny, &r);
	int const o = TYP(r);
	int const j = ID(r);

	// Half of the photons that meet BMTL, and all that are already inside it, pass.
	if (!e && t == PT_PHOT && ((o == PT_BMTL && Rand() < 16383) || TYP(sim.partMap[y][x]) == PT_BMTL))
		e = 2;

	if (!e)
		return (sim.elements[t].Properties & TYPE_ENERGY) ? BlockEnergyParticle(sim, i, x, y, nx, ny, r) : 0;
	if (e == 2)
	{
		// Only these movers do something on the way; the caller moves the particle.
		if (t == PT_PHOT || t == PT_NEUT || t == PT_BIZR || t == PT_BIZRG)
			return ShareWithOccupant(sim, i, x, y, nx, ny, r);
		return 1;
	}

	// e is 1 (or an unresolved 3): the mover enters, absorbed or pushing the occupant aside.
	// The rules up to the start's EHOLE belong to a few movers with rules of their own and a
	// few occupants: for the others, two table reads pass over them all.
	if (ownMoveRule[t] || enteredByRule[o])
	{
		if ((t == PT_NEUT && (sim.elements[o].Properties & PROP_NEUTABSORB)) || o == PT_PVOD || o == PT_VOID)
		{
			sim.KillPart(i);
			return 0;
		}
		if (o == PT_NBHL || o == PT_BHOL)
		{
			if (!sim.legacyEnable)
				sim.parts[j].temp = clamp_float(sim.parts[j].temp + p.temp * 0.5f, MIN_TEMP, MAX_TEMP);
			sim.KillPart(i);
			return 0;
		}
		if ((o == PT_NWHL || o == PT_WHOL) && t == PT_ANAR)
		{
			if (!sim.legacyEnable)
				sim.parts[j].temp = clamp_float(sim.parts[j].temp + (p.temp - MAX_TEMP) * 0.5f, MIN_TEMP, MAX_TEMP);
			sim.KillPart(i);
			return 0;
		}
		if (o == PT_DEUT && t == PT_ELEC)
		{
			if (sim.parts[j].life < 6000)
				sim.parts[j].life++;
			sim.parts[j].temp = 0.0f;
			sim.KillPart(i);
			return 0;
		}
		if ((o == PT_VIBR || o == PT_BVBR) && (sim.elements[t].Properties & TYPE_ENERGY))
		{
			sim.parts[j].tmp = sat_add(sim.parts[j].tmp, 20);
			sim.KillPart(i);
			return 0;
		}
		// CNCT never climbs over CNCT.
		if (t == PT_CNCT && ny > y && y + 1 < YRES && TYP(sim.partMap[y + 1][x]) == PT_CNCT)
			return 0;
	}
	// Out of an unpowered EHOLE only into another unpowered EHOLE.
	if (sim.wallMap[unsigned(y) / CELL][unsigned(x) / CELL] == WL_EHOLE && !sim.electricMap[unsigned(y) / CELL][unsigned(x) / CELL] &&
		!(sim.wallMap[unsigned(ny) / CELL][unsigned(nx) / CELL] == WL_EHOLE && !sim.electricMap[unsigned(ny) / CELL][unsigned(nx) / CELL]))
		return 0;
	if (t == PT_GBMB && p.life > 0)
		return 0;
	if (!r)
		return 1;

	if (t == PT_NEUT)
	{
		// The neutron passes through: the particle it sat in moves on with it and the
		// occupant takes the neutron's old pixel.
		uint32_t const s = sim.partMap[y][x];
		if (!s)
			sim.partMap[ny][nx] = 0;
		else
		{
			if (!(sim.elements[TYP(s)].Properties & PROP_NEUTPENETRATE))
				return 1;
			Particle& q = sim.parts[ID(s)];
			sim.partMap[ny][nx] = PMAP(ID(s), q.type);
			q.x = float(nx);
			q.y = float(ny);
		}
		Particle& occupant = sim.parts[j];
		occupant.x = float(x);
		occupant.y = float(y);
		sim.partMap[y][x] = PMAP(j, occupant.type);
		return 1;
	}

	// Push the occupant back to where the mover came from.
	if (sim.partMap[ny][nx] && ID(sim.partMap[ny][nx]) == j)
		sim.partMap[ny][nx] = 0;
	Particle& occupant = sim.parts[j];
	occupant.x += float(x - nx);
	occupant.y += float(y - ny);
	int const ox = SafePixel(occupant.x), oy = SafePixel(occupant.y);
	if (InWorld(ox, oy))
		sim.partMap[oy][ox] = PMAP(j, occupant.type);
	return 1;
}
}

int Simulation::TryMove(int i, int x, int y, int nx, int ny)
{
	int const plain = PlainMove(*this, i, x, y, nx, ny);
	return plain >= 0 ? plain : TestedMove(*this, i, x, y, nx, ny);
}

int Simulation::MoveToFloat(int i, int x, int y, float fx, float fy)
{
	Particle& p = parts[i];
	if (!p.type)
		return 0;
	int const nx = SafePixel(fx), ny = SafePixel(fy);
	int r = PlainMove(*this, i, x, y, nx, ny);
	if (r < 0)
		r = TestedMove(*this, i, x, y, nx, ny);
	if (!r)
		return 0;
	int const t = p.type;
	if (nx == x && ny == y)
	{
		p.x = fx;
		p.y = fy;
		return r;
	}
	if (InWorld(x, y))
		TakeOffMaps(*this, i, x, y);
	if (!InInnerArea(nx, ny))
	{
		// Killed from its old position, which is a valid pixel; the new one may be NaN.
		KillPart(i);
		p.x = fx;
		p.y = fy;
		return -1;
	}
	p.x = fx;
	p.y = fy;
	if (t > 0 && t < PT_NUM)
		PutOnMap(*this, i, nx, ny, t);
	return r;
}

int Simulation::TypeBetween(int i, int j, int t) const
{
	Particle const& a = parts[i];
	Particle const& b = parts[j];
	if (t == PT_INSL)
	{
		int const ax = SafePixel(a.x), ay = SafePixel(a.y), bx = SafePixel(b.x), by = SafePixel(b.y);
		if (!InWorld(ax, ay) || !InWorld(bx, by))
			return 0;
		uint32_t const e = partMap[(ay + by) / 2][(ax + bx) / 2];
		return e ? parts[ID(e)].type : 0;
	}
	// Midpoint of the two positions, rounded as a pixel.
	float const fx = (a.x + b.x + 1.0f) * 0.5f;
	float const fy = (a.y + b.y + 1.0f) * 0.5f;
	if (!(fx >= 0.0f && fx < float(XRES) && fy >= 0.0f && fy < float(YRES)))
		return 0;
	uint32_t const e = partMap[int(fy)][int(fx)];
	return (e && parts[ID(e)].type == t) ? t : 0;
}

namespace
{
// One horizontal run of the water-equalisation walk: its row and extent, and where the
// search for connected runs above (phase 0) and below (phase 1) has got to.
struct EqualiseRun
{
	int16_t y, left, right, p;
	uint8_t phase;
};

// Kept between calls, so a walk over a large body does not allocate every time.
thread_local std::vector<EqualiseRun> equaliseStack;
}

// The runs are walked depth first with an explicit stack in the order a recursive walk
// would take: a connected body can be as large as the world.
int Simulation::EqualiseWater(int x, int y, int i, int level, int mark)
{
	if (!InWorld(x, y))
		return 1;
	int const visited = !mark;
	int const moverType = parts[i].type;
	auto isLiquid = [this](uint32_t e) { return elements[TYP(e)].Falldown == 2; };
	auto unvisitedLiquid = [&](int px, int py) {
		uint32_t const e = partMap[py][px];
		return isLiquid(e) && parts[ID(e)].tmp2 == mark;
	};

	std::vector<EqualiseRun>& stack = equaliseStack;
	stack.clear();

	// Enters the run through (rx, ry): marks it, or moves particle i to a free pixel above it.
	// Returns 0 when the particle was moved, 1 when there is no run here, 2 when a run was pushed.
	auto enter = [&](int rx, int ry) -> int {
		if (!partMap[ry][rx])
			return 1;
		int left = rx, right = rx;
		if (rx >= CELL)
			while (left > CELL - 1 && isLiquid(partMap[ry][left - 1]))
				left--;
		if (rx < XRES - CELL)
			while (right < XRES - CELL && isLiquid(partMap[ry][right + 1]))
				right++;
		bool const below = level < ry - 1 && ry - 1 >= 0;
		for (int px = left; px <= right; px++)
		{
			uint32_t const e = partMap[ry][px];
			if (e)
				parts[ID(e)].tmp2 = visited;
			if (below && !partMap[ry - 1][px] && TestMoveRaw(moverType, px, ry - 1, nullptr))
			{
				Particle& p = parts[i];
				int const ox = SafePixel(p.x), oy = SafePixel(p.y);
				if (InWorld(ox, oy) && partMap[oy][ox] && ID(partMap[oy][ox]) == i)
					partMap[oy][ox] = 0;
				partMap[ry - 1][px] = PMAP(i, moverType);
				p.x = float(px);
				p.y = float(ry - 1);
				return 0;
			}
		}
		stack.push_back({int16_t(ry), int16_t(left), int16_t(right), int16_t(left), 0});
		return 2;
	};

	int const first = enter(x, y);
	if (first != 2)
		return first;
	while (!stack.empty())
	{
		EqualiseRun& run = stack.back();
		int const ry = run.y;
		int childX = -1, childY = -1;
		if (run.phase == 0)
		{
			if (ry > CELL)
				while (run.p <= run.right)
				{
					int const px = run.p++;
					if (unvisitedLiquid(px, ry - 1))
					{
						childX = px;
						childY = ry - 1;
						break;
					}
				}
			if (childX < 0)
			{
				if (ry > YRES - CELL - 2)
				{
					stack.pop_back();
					continue;
				}
				run.phase = 1;
				run.p = run.left;
			}
		}
		if (childX < 0 && run.phase == 1)
		{
			while (run.p <= run.right)
			{
				int const px = run.p++;
				if (unvisitedLiquid(px, ry + 1))
				{
					childX = px;
					childY = ry + 1;
					break;
				}
			}
			if (childX < 0)
			{
				stack.pop_back();
				continue;
			}
		}
		// run may dangle once enter pushes; nothing below uses it.
		if (enter(childX, childY) == 0)
			return 0;
	}
	return 1;
}
