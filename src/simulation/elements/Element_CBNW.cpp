#include "simulation/elements/Elements.h"

#include "common/Saturating.h"
#include "simulation/elements/WaterCommon.h"

Element_CBNW::Element_CBNW()
{
	Identifier = "DEFAULT_PT_CBNW";
	Name = "BUBW";
	Colour = 0x2030D0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Carbonated water. Conducts electricity. Freezes. Extinguishes fires.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_CBNW::update;
	Graphics = &Element_CBNW::graphics;
}

namespace
{
// The water gives up its gas: CO2 that still holds its water (ctype 5).
inline void Fizz(Simulation* sim, Particle* parts, int i, int x, int y, float pressureRise)
{
	sim->ChangePartType(i, x, y, PT_CO2);
	parts[i].ctype = 5;
	CellAt(sim->airPressure, x, y) += pressureRise;
}
}

int Element_CBNW::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	int const countdownAtEntry = self.tmp;

	if (CellAt(sim->airPressure, x, y) <= 3.0f)
	{
		if (Rand() % 80000 < 20 || CellAt(sim->airPressure, x, y) <= -0.5f)
			Fizz(sim, parts, i, x, y, 0.5f);
	}
	if (self.tmp > 0)
		self.tmp--;
	// The colour offset jumps now and then and drifts back to the middle.
	if (Rand() % 200 == 0)
		self.tmp2 = Rand() % 40;
	else if (self.tmp2 != 20)
		self.tmp2 += self.tmp2 > 20 ? -1 : 1;
	if (countdownAtEntry == 1 && (Rand() & 3) != 0)
		Fizz(sim, parts, i, x, y, 0.2f);

	// Even after fizzing this frame the particle keeps BUBW's rules to the end of the scan.
	// Neighbours of its own kind are most of what it visits; unless scripts made BUBW a powder
	// or a solid, only the countdowns concern them.
	bool const ownKindPlain = !(sim->elements[PT_CBNW].Properties & (TYPE_PART | TYPE_SOLID));
	auto visit = [&](uint32_t entry, int nx, int ny, int rx, int ry) {
		if (!entry)
			return false;
		int const r = ID(entry);
		int const rt = TYP(entry);
		auto const spreadCountdown = [&] {
			// Countdowns spread through touching carbonated water, one frame apart.
			if (self.tmp == 0 && parts[r].tmp != 0)
				self.tmp = i < r ? parts[r].tmp - 1 : parts[r].tmp;
			if (self.tmp != 0 && parts[r].tmp == 0)
				parts[r].tmp = i < r ? self.tmp + 1 : self.tmp;
		};
		if (rt == PT_CBNW && ownKindPlain)
		{
			spreadCountdown();
			return false;
		}
		int const properties = sim->elements[rt].Properties;
		bool countdownStarted = false;
		if ((properties & TYPE_PART) && self.tmp == 0 && Rand() % 250 < 1)
		{
			self.tmp = Rand() % 25;
			countdownStarted = true;
		}
		if (!countdownStarted && (properties & TYPE_SOLID) && rt != PT_DMND && rt != PT_GLAS && self.tmp == 0 &&
			float(Rand() % 20000) < 2.0f - CellAt(sim->airPressure, x, y) && (Rand() & 1) != 0)
			Fizz(sim, parts, i, x, y, 0.2f);
		if (rt == PT_CBNW)
		{
			spreadCountdown();
			return false;
		}
		if (rt == PT_RBDM || rt == PT_LRBD)
			water::BurnWithRubidium(sim, i, x, y);
		else if (rt == PT_FIRE && parts[r].ctype != PT_WATR)
			return PutOutFire(sim, i, r);
		return false;
	};
	// Only the neighbours of elements the scan acts on are visited: most squares hold other
	// waters, which it leaves alone. Its actions change only its own pixel, records, or empty
	// pixels, so the marks stay right while it runs.
	auto const actsOn = [&](int t) {
		return t == PT_CBNW || t == PT_RBDM || t == PT_LRBD || t == PT_FIRE ||
			(sim->elements[t].Properties & (TYPE_PART | TYPE_SOLID));
	};
	uint64_t marked;
#if defined(__SSE2__)
	if (precheck::SquareInside(x, y))
		marked = precheck::MarkByElement(pmap, x, y, actsOn);
	else
#endif
		marked = MarkEach(pmap, x, y, [&](uint32_t entry) { return entry && actsOn(TYP(entry)); });
	bool const removed = VisitMarkedEntries(marked, pmap, x, y, visit);
	return removed ? 1 : 0;
}

int Element_CBNW::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The renderer limits the channels; blue swings widest.
	int64_t const z = int64_t(cpart->tmp2) - 20;
	*colR = sat_clamp(*colR + z);
	*colG = sat_clamp(*colG + 2 * z);
	*colB = sat_clamp(*colB + 8 * z);
	return 0;
}
