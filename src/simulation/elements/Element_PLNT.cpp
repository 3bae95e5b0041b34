#include "simulation/elements/Elements.h"

#include <algorithm>
#include <cstdlib>

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/ElementColours.h"


Element_PLNT::Element_PLNT()
{
	Identifier = "DEFAULT_PT_PLNT";
	Name = "PLNT";
	Colour = 0x0CAC00;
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
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 65;
	Description = "Plant, drinks water and grows.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_PLNT::update;
	Graphics = &Element_PLNT::graphics;
}

namespace
{
// The only neighbours the scan acts on; wood only while the plant has room for a vine.
constexpr ElementSet REACTIVE = MakeElementSet(PT_WATR, PT_LAVA, PT_SMKE, PT_CO2);
constexpr ElementSet REACTIVE_WITH_ROOM = MakeElementSet(PT_WATR, PT_LAVA, PT_SMKE, PT_CO2, PT_WOOD);

// The hottest temperature above 400 K stays in tmp2 (it browns the plant).
inline void KeepHottest(Particle& self)
{
	if (self.temp > 400.0f && self.temp > float(self.tmp2))
		self.tmp2 = TruncSat(self.temp);
}

// Everything but the quiet case: a plant with something near to act on, breath to give out,
// or a square over an edge of the world. Out of line, so the update of a plant inside a
// mass of plants needs no stack frame. marked: the pixels of the square holding an element
// the scan acts on (square bits); edge: not found yet, the square reaches over an edge.
[[gnu::noinline]] int UpdateBusy(Simulation* sim, int i, int x, int y, int emptyNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES], uint64_t marked, bool edge)
{
	Particle& self = parts[i];
	if (edge)
		marked = MarkMembersNearEdge(pmap, x, y, emptyNeighbours ? REACTIVE_WITH_ROOM : REACTIVE);
	// Only the marked pixels: the scan does nothing on any other, and nothing it does puts an
	// element it acts on onto a pixel yet to come (water becomes plant, smoke is removed, vines
	// grow on empty pixels).
	if (marked)
		VisitMarkedEntries(marked, pmap, x, y, [&](uint32_t e, int nx, int ny, int rx, int ry) {
			if (!e)
				return false;
			int const rt = TYP(e), r = ID(e);
			switch (rt)
			{
			case PT_WATR:
				if (Rand() % 250 == 0)
				{
					// The plant grows into the water's own slot.
					int const np = sim->CreatePart(r, nx, ny, PT_PLNT);
					if (np >= 0)
						parts[np].life = 0;
					return false;
				}
				break;
			case PT_LAVA:
				if (Rand() % 250 == 0)
				{
					sim->ChangePartType(i, x, y, PT_FIRE);
					self.life = 4;
				}
				return false;
			case PT_SMKE:
			case PT_CO2:
				if (Rand() % 250 == 0)
				{
					sim->KillPart(r);
					self.life = Rand() % 60 + 60;
					return false;
				}
				break;
			default:
				break;
			}
			// Plant left by a vine lets new vines climb along wood.
			if (emptyNeighbours && rt == PT_WOOD && Rand() % 20 == 0 && std::abs(rx + ry) <= 2 && self.tmp == 1)
			{
				int vx, vy;
				if (RandomNeighbour<1>(nx, ny, vx, vy) && !pmap[vy][vx])
					SproutVine(sim, vx, vy, self.temp);
			}
			return false;
		});

	// The breath taken in comes out as oxygen when the timer reaches 2.
	if (self.life == 2)
	{
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			if (!pmap[ny][nx])
				sim->CreatePart(-1, nx, ny, PT_O2);
			return false;
		});
		self.life = 0;
	}
	KeepHottest(self);
	return 0;
}
}

int Element_PLNT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
#if defined(__SSE2__)
	// Inside a mass of plants the scan finds nothing to act on: it is skipped, draws and all.
	if (precheck::SquareInside(x, y))
	{
		// Each set as a constant, and plant as the usual centre, so the test inside a mass of
		// plants is against constant vectors.
		uint64_t const marked = emptyNeighbours ? precheck::MarkInSquare<PT_PLNT>(pmap, x, y, REACTIVE_WITH_ROOM)
												: precheck::MarkInSquare<PT_PLNT>(pmap, x, y, REACTIVE);
		Particle& self = parts[i];
		if (marked || self.life == 2)
			return UpdateBusy(sim, i, x, y, emptyNeighbours, parts, pmap, marked, false);
		KeepHottest(self);
		return 0;
	}
#endif
	return UpdateBusy(sim, i, x, y, emptyNeighbours, parts, pmap, 0, true);
}

int Element_PLNT::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	PlantColour(*cpart, *colR, *colG, *colB);
	return 0;
}
