#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "common/Saturating.h"
#include "simulation/RendererView.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/ElementColours.h"

Element_FIRE::Element_FIRE()
{
	Identifier = "DEFAULT_PT_FIRE";
	Name = "FIRE";
	Colour = 0xFF1000;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 695.15f;
	HeatConduct = 88;
	Description = "Ignites flammable materials. Heats air.";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 2773.0f;
	HighTemperatureTransition = PT_PLSM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FIRE::update;
	Graphics = &Element_FIRE::graphics;
}

namespace
{
// Flames reach through streamlines but not through any other wall.
inline bool BehindWall(const Simulation* sim, int x, int y)
{
	uint8_t const w = sim->wallMap[y / CELL][x / CELL];
	return w != WL_ERASE && w != WL_STREAMLINE;
}

// The neighbours that the flame's 5 x 5 scan would not refuse before any draw: those that
// can burn (surrounded, only the explosive ones), as square bits in scan order; 0 when none,
// so most flames skip the ordered scan. Side-effect free. EVERY_NEIGHBOUR when the scan must
// look at each pixel: near the edges, or when the flame's own element can burn (its element
// stands for the empty pixels). The centre pixel is left out, as the scan leaves it out.
constexpr uint64_t EVERY_NEIGHBOUR = ~0ull;

[[gnu::always_inline]] inline uint64_t MayCatch(const Simulation* sim, int i, int x, int y, int emptyNeighbours,
	const Particle* parts, const uint32_t (*pmap)[XRES])
{
	if (!(x >= 2 && x + 2 < XRES && y >= 3 && y + 2 < YRES))
		return EVERY_NEIGHBOUR;
	Element const* const elements = sim->elements;
	auto canCatch = [&](int t) {
		Element const& target = elements[t];
		return target.Flammable && (emptyNeighbours || target.Explosive);
	};
	int const own = parts[i].type;
	if (canCatch(own))
		return EVERY_NEIGHBOUR;
#if defined(__SSE2__)
	// Each element the neighbours hold is asked once, however many pixels it fills. Most
	// flames have none that can catch: for them the first answer ends the test.
	precheck::NeighbourRecordTypes const types(parts, pmap, x, y, i);
	if (!types.AnyOtherThan(own, canCatch))
		return 0;
	return types.MarkOtherThan(own, canCatch);
#else
	uint64_t marked = 0;
	for (int ry = -2; ry <= 2; ry++)
		for (int rx = -2; rx <= 2; rx++)
		{
			uint32_t const entry = pmap[y + ry][x + rx];
			if ((rx || ry) && entry && canCatch(parts[ID(entry)].type))
				marked |= 1ull << SquareBit(rx, ry);
		}
	return marked;
#endif
}

// The elements that fire and plasma leave alone in the legacy melting rule.
inline bool FireProof(int t)
{
	switch (t)
	{
	case PT_METL:
	case PT_BMTL:
	case PT_PSCN:
	case PT_NSCN:
	case PT_NTCT:
	case PT_PTCT:
	case PT_ETRD:
	case PT_IRON:
	case PT_SALT:
	case PT_BRMT:
	case PT_INWR:
		return true;
	default:
		return false;
	}
}
}

namespace
{
// The update past the quiet case: a flame or plasma at its end, a neighbour that may catch,
// or the legacy rules. Out of line, so the quiet case needs no stack frame. mayCatch: the
// neighbours the pre-check found that may catch (MayCatch), or EVERY_NEIGHBOUR when it has
// not looked yet.
[[gnu::noinline]] int UpdateBusy(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES], uint64_t mayCatch)
{
	Particle& self = parts[i];
	int t = self.type;
	switch (t)
	{
	case PT_PLSM:
		if (self.ctype == PT_NBLE)
		{
			if (self.life <= 1)
			{
				sim->ChangePartType(i, x, y, PT_NBLE);
				self.life = 0;
			}
		}
		else if (self.life <= 1 && (self.tmp & 3) == 3)
		{
			// Plasma fed by both hydrogen and oxygen ends as water.
			sim->ChangePartType(i, x, y, PT_DSTW);
			self.life = 0;
			self.ctype = PT_FIRE;
		}
		break;
	case PT_FIRE:
		if (self.life <= 1)
		{
			if ((self.tmp & 3) == 3)
			{
				sim->ChangePartType(i, x, y, PT_DSTW);
				self.life = 0;
				self.ctype = PT_FIRE;
			}
			else if (self.temp < 625.0f)
			{
				sim->ChangePartType(i, x, y, PT_SMKE);
				self.life = Rand() % 20 + 250;
			}
		}
		break;
	default:
		break;
	}
	t = self.type;

	auto visit = [&](uint32_t entry, int nx, int ny) {
		if (!entry)
			return false;
		int const r = ID(entry);
		int const rt = parts[r].type;
		Element const& target = sim->elements[rt];
		// Every test before the draw only refuses, so the cheapest come first: most neighbours
		// cannot burn. Surrounded, a flame has no air to spread with: only explosives still catch.
		if (!target.Flammable || (!emptyNeighbours && !target.Explosive))
			return false;
		if (BehindWall(sim, nx, ny))
			return false;
		if (t == PT_SPRK && (rt == PT_INSL || rt == PT_RBDM || rt == PT_LRBD))
			return false;
		if (t == PT_PHOT && rt == PT_INSL)
			return false;
		if (rt == PT_SPNG && parts[r].life)
			return false;
		float const pressure = CellAt(sim->airPressure, nx, ny);
		if (Rand() % 1000 < int64_t(target.Flammable) + sat_int(pressure * 10.0f))
		{
			int const flammable = target.Flammable;
			bool const explosive = target.Explosive != 0;
			sim->ChangePartType(r, nx, ny, PT_FIRE);
			parts[r].temp = clamp_float(float(flammable / 2) + sim->elements[PT_FIRE].Temperature, MIN_TEMP, MAX_TEMP);
			parts[r].ctype = 0;
			parts[r].life = Rand() % 80 + 180;
			parts[r].tmp = 0;
			if (explosive)
				CellAt(sim->airPressure, x, y) += 1.0f;
			if (rt == PT_LGAS)
				CellAt(sim->airPressure, x, y) += 10.0f;
		}
		return false;
	};
	if (mayCatch == EVERY_NEIGHBOUR)
		mayCatch = MayCatch(sim, i, x, y, emptyNeighbours, parts, pmap);
	// Only the neighbours that may catch: the scan refuses every other pixel before any draw,
	// and what it does (a neighbour catching, the air pressure rising) lets no pixel yet to
	// come catch that could not.
	if (mayCatch == EVERY_NEIGHBOUR)
		ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) { return visit(pmap[ny][nx], nx, ny); });
	else if (mayCatch)
		VisitMarkedEntries(mayCatch, pmap, x, y, [&](uint32_t entry, int nx, int ny, int, int) { return visit(entry, nx, ny); });

	if (sim->legacyEnable)
		Element_FIRE::UpdateLegacy(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
	return 0;
}
}

int Element_FIRE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle const& self = parts[i];
	// Most flames are neither ending nor near anything that can catch.
	bool const ending = self.life <= 1 && (self.type == PT_FIRE || self.type == PT_PLSM);
	if (ending || sim->legacyEnable)
		return UpdateBusy(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap, EVERY_NEIGHBOUR);
	uint64_t const mayCatch = MayCatch(sim, i, x, y, emptyNeighbours, parts, pmap);
	if (!mayCatch)
		return 0;
	return UpdateBusy(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap, mayCatch);
}

int Element_FIRE::UpdateLegacy(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	int t = parts[i].type;
	if (t == PT_SPRK)
		return 0;

	// Lava that solidifies becomes what melted into it; plain lava becomes stone.
	auto solidify = [&]() {
		int const c = parts[i].ctype ? parts[i].ctype : PT_STNE;
		sim->ChangePartType(i, x, y, c);
		parts[i].life = 0;
		parts[i].ctype = 0;
		t = parts[i].type;
	};

	int result = 0;
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const entry = pmap[ny][nx];
		if (!entry)
			return false;
		if (BehindWall(sim, nx, ny))
			return false;
		int const r = ID(entry);
		int const rt = TYP(entry);

		int const meltable = sim->elements[rt].Meltable;
		if (meltable && !((t == PT_FIRE || t == PT_PLSM) && FireProof(rt)))
		{
			int p = sat_int(CellAt(sim->airPressure, nx, ny));
			if (p <= 0)
				p = 1;
			if (Rand() % 1000 < int64_t(p) * meltable)
			{
				if (t == PT_LAVA && parts[i].life <= 0)
				{
					solidify();
					result = 1;
					return true;
				}
				parts[r].ctype = rt == PT_BRMT ? PT_BMTL : (rt == PT_SAND ? PT_GLAS : rt);
				sim->ChangePartType(r, nx, ny, PT_LAVA);
				parts[r].life = Rand() % 120 + 240;
			}
		}

		if (rt == PT_SNOW || rt == PT_ICEI)
		{
			// Only the record changes; the next map rebuild catches up.
			parts[r].type = PT_WATR;
			if (t == PT_FIRE)
			{
				sim->KillPart(i);
				result = 1;
				return true;
			}
			if (t == PT_LAVA)
			{
				sim->ChangePartType(i, x, y, PT_STNE);
				parts[i].life = 0;
				t = parts[i].type;
			}
		}

		if (rt == PT_WATR || rt == PT_DSTW || rt == PT_SLTW)
		{
			sim->KillPart(r);
			if (t == PT_FIRE)
			{
				sim->KillPart(i);
				result = 1;
				return true;
			}
			if (t == PT_LAVA)
				solidify();
		}
		return false;
	});
	return result;
}

int Element_FIRE::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	FlameLook(*cpart, ren->flamePalette, *pixelMode, *colR, *colG, *colB, *fireA, *fireR, *fireG, *fireB);
	return 0;
}
