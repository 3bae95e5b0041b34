#include "simulation/Simulation.h"

#include <bit>
#include <cmath>
#include <initializer_list>
#include <utility>


#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/step/ParticlePhysics.h"

// The first half of every particle's step: area and walls, its push on the air, the forces,
// the neighbour census, heat exchange and the temperature, pressure and gravity transitions.

namespace
{
bool IsStickman(int t)
{
	return t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
}

// Truncates a value known to lie in 0..400 unless it is NaN, which gives 0.
int LavaLife(float temp)
{
	float const v = clamp_float((temp - 700.0f) / 7.0f, 0.0f, 400.0f);
	return v >= 0.0f ? int(v) : 0;
}

// Pairs that never share heat: filters keep their temperature against the light they
// colour, and deuterium against the electrons that feed it.
bool HeatExcluded(int t, int o)
{
	if (t == PT_FILT && (o == PT_BIZR || o == PT_BIZRG || o == PT_BRAY))
		return true;
	if ((t == PT_BIZR || t == PT_BIZRG || t == PT_BRAY || t == PT_PHOT) && o == PT_FILT)
		return true;
	return (t == PT_DEUT && o == PT_ELEC) || (t == PT_ELEC && o == PT_DEUT);
}

// Whether HeatExcluded(t, o) can hold for some o: most elements never test their neighbours.
bool HasHeatExclusions(int t)
{
	return t == PT_FILT || t == PT_BIZR || t == PT_BIZRG || t == PT_BRAY || t == PT_PHOT || t == PT_DEUT || t == PT_ELEC;
}

// A transition value as an element id; none for the codes and for values scripts set out of range.
int TransitionTarget(int v)
{
	return (v >= 0 && v < PT_NUM) ? v : -1;
}

// Changes particle i to s; when s is 0 or not an element that exists, the particle is
// removed properly instead (map entry, counter, stickman record, SOAP links, free slot).
bool ChangeOrRemove(Simulation& sim, int i, int x, int y, int s)
{
	if (s <= 0 || s >= PT_NUM || !sim.elements[s].Enabled)
	{
		sim.KillPart(i);
		return false;
	}
	sim.ChangePartTypeRaw(i, x, y, s);
	return true;
}

// The element a cooling LAVA particle becomes, or -1 while it stays lava.
int LavaSolidifiesInto(Simulation& sim, Particle& p, float T)
{
	int const c = p.ctype;
	if (c <= 0 || c >= PT_NUM || c == PT_LAVA)
		return T < 973.0f ? PT_STNE : -1;
	bool stays;
	if (c == PT_THRM && T >= sim.elements[PT_BMTL].HighTemperature)
		stays = true;
	else if ((c == PT_VIBR || c == PT_BVBR) && T >= 273.15f)
		stays = true;
	else if (sim.elements[c].HighTemperatureTransition == PT_LAVA)
		stays = T >= sim.elements[c].HighTemperature;
	else
		stays = T >= 973.0f;
	if (stays)
		return -1;
	p.ctype = 0;
	if (c == PT_THRM)
	{
		p.tmp = 0;
		return PT_BMTL;
	}
	if (c == PT_PLUT)
	{
		p.tmp = 0;
		return PT_LAVA; // burnt out: stays lava of lava
	}
	return c;
}

}

void loop::MarkHeatExclusions(Simulation& sim)
{
	for (int t = 0; t < PT_NUM; t++)
		if (HasHeatExclusions(t))
			sim.loopElements[t].flags |= LOOP_HEAT_EXCLUSIONS;
}

bool loop::NewtonianFieldFree(const Simulation& sim)
{
	uint32_t bits = 0;
	for (float const* grid : {sim.gravityX, sim.gravityY})
		for (int k = 0; k < XCELLS * YCELLS; k++)
			bits |= std::bit_cast<uint32_t>(grid[k]);
	return bits == 0;
}

bool loop::PassWallGate(Simulation& sim, int i, int t, int w, int cx, int cy)
{
	Element const& el = sim.elements[t];
	bool pass;
	switch (w)
	{
	case WL_STREAMLINE:
	case WL_FAN:
	case WL_CONDUCTOR:
	case WL_EHOLE:
	case WL_GRAVITY_WALL:
		pass = true;
		break;
	case WL_LIQUID_WALL:
		pass = el.Falldown == 2;
		break;
	case WL_POWDER_WALL:
		pass = el.Falldown == 1;
		break;
	case WL_GAS_WALL:
		pass = el.Properties & TYPE_GAS;
		break;
	case WL_ENERGY_WALL:
		pass = el.Properties & TYPE_ENERGY;
		break;
	case WL_EWALL:
		pass = sim.electricMap[cy][cx] != 0;
		break;
	case WL_DETECTOR:
		pass = t != PT_METL && t != PT_SPRK;
		if (pass && sim.electricMap[cy][cx] <= 7)
			sim.SparkConductiveWalls(cx, cy);
		break;
	default:
		pass = false;
		break;
	}
	if (pass || IsStickman(t))
		return true;
	sim.KillPart(i);
	return false;
}

float loop::ShareHeatMixed(Simulation& sim, int i, const uint32_t* centre, int t)
{
	Particle& p = sim.parts[i];
	LoopElement const* const table = sim.loopElements;
	// The sharing neighbours by the byte offsets of their records: one multiply each, and
	// the write-back needs none.
	char* const records = reinterpret_cast<char*>(sim.parts);
	size_t const stride = Opaque(sizeof(Particle));
	auto temp = [records](size_t offset) -> float& { return reinterpret_cast<Particle*>(records + offset)->temp; };
	size_t sharing[8];
	size_t count = 0;
	float sum = 0.0f;
	if (!(table[t].flags & LOOP_HEAT_EXCLUSIONS))
	{
		// Without branches on the neighbours, which mix sharing and other ones at random: each
		// adds its temperature or +0, which leaves the sum as it is (it starts at +0, so it is
		// never -0), and a neighbour that does not share is written back as the particle itself,
		// which holds the new temperature by then. Fixed trip count, unrolled: the census
		// offsets become constants.
		size_t const self = size_t(i) * stride;
#pragma GCC unroll 8
		for (int k = 0; k < 8; k++)
		{
			uint32_t const e = centre[censusOffset[k]];
			uint8_t const share = table[TYP(e)].heatShare;
			size_t const offset = size_t(ID(e)) * stride;
			bool shares = share == HEAT_SHARE_ALWAYS || (share == HEAT_SHARE_ENTRY && e != 0);
			if (share == HEAT_SHARE_SWITCHED) [[unlikely]]
				shares = reinterpret_cast<Particle*>(records + offset)->life == 10;
			float const v = temp(offset);
			sum += shares ? v : 0.0f;
			sharing[k] = shares ? offset : self;
			count += shares;
		}
		float const T = ClampTemp((sum + p.temp) / float(int(count) + 1));
		p.temp = T;
#pragma GCC unroll 8
		for (int k = 0; k < 8; k++)
			temp(sharing[k]) = T;
		return T;
	}
#pragma GCC unroll 8
	for (int k = 0; k < 8; k++)
	{
		uint32_t const e = centre[censusOffset[k]];
		if (!e)
			continue;
		int const o = TYP(e);
		size_t const offset = size_t(ID(e)) * stride;
		if (!table[o].heatConduct || (o == PT_HSWC && reinterpret_cast<Particle*>(records + offset)->life != 10) ||
			HeatExcluded(t, o))
			continue;
		sum += temp(offset);
		sharing[count++] = offset;
	}
	float const T = ClampTemp((sum + p.temp) / float(int(count) + 1));
	p.temp = T;
	for (size_t k = 0; k < count; k++)
		temp(sharing[k]) = T;
	return T;
}
bool loop::TransitByTemperature(Simulation& sim, int i, int x, int y, int& t, float T, bool high, int cell)
{
	Particle& p = sim.parts[i];
	Element const& el = sim.elements[t];
	int s = -1;
	if (high)
	{
		if (el.HighTemperatureTransition != ST)
			s = TransitionTarget(el.HighTemperatureTransition);
		else if (t == PT_ICEI || t == PT_SNOW)
		{
			int const c = p.ctype;
			// Ice of an element that freezes into it melts only above that element's freezing point.
			if (c < PT_NUM && c != t && !(sim.elements[c].LowTemperatureTransition == t && T <= sim.elements[c].LowTemperature))
			{
				p.ctype = 0;
				p.life = 0;
				s = c;
			}
		}
		else if (t == PT_SLTW)
			s = Rand() % 4 == 0 ? PT_SALT : PT_WTRV;
	}
	else
	{
		if (el.LowTemperatureTransition != ST)
			s = TransitionTarget(el.LowTemperatureTransition);
		else if (t == PT_WTRV)
			s = T < 273.0f ? PT_RIME : PT_DSTW;
		else if (t == PT_LAVA)
			s = LavaSolidifiesInto(*&sim, p, T);
	}
	if (s < 0)
		return true;
	int const old = t;
	if (!(s == PT_ICEI && old == PT_FRZW))
		p.life = 0;
	if (s == PT_LAVA || s == PT_ICEI || s == PT_SNOW)
		p.ctype = old;
	if (sim.elements[s].State == ST_GAS && sim.elements[old].State != ST_GAS)
		sim.airPressure[cell] += 0.5f;
	if (!ChangeOrRemove(*&sim, i, x, y, s))
		return false;
	t = s;
	if (s == PT_FIRE || s == PT_PLSM || s == PT_HFLM)
		p.life = Rand() % 50 + 120;
	if (s == PT_LAVA)
	{
		if (p.ctype == PT_BRMT)
			p.ctype = PT_BMTL;
		else if (p.ctype == PT_SAND || p.ctype == PT_BGLA)
			p.ctype = PT_GLAS;
		else if (p.ctype == PT_PQRT)
			p.ctype = PT_QRTZ;
	}
	// T was clamped already; only the change may have moved the temperature.
	p.temp = ClampTemp(p.temp);
	return true;
}
bool loop::TransitOwnAfterExchange(Simulation& sim, int i, int x, int y, int& t, float T, int cell)
{
	return TransitAfterExchange<true>(sim, i, x, y, t, sim.elements[t], T, cell);
}

void loop::UpdateLava(Particle& p)
{
	p.life = LavaLife(p.temp);
	// Molten thermite and plutonium keep burning while their fuel lasts.
	if (p.ctype == PT_THRM && p.tmp > 0)
	{
		p.temp = 3500.0f;
		p.tmp--;
	}
	if (p.ctype == PT_PLUT && p.tmp > 0)
	{
		p.temp = MAX_TEMP;
		p.tmp--;
	}
}
bool loop::TransitByForce(Simulation& sim, int i, int x, int y, int& t)
{
	Particle& p = sim.parts[i];
	int const cx = x / CELL, cy = y / CELL;
	int const cell = cy * XCELLS + cx;

	if (t == PT_SPRK || (sim.elements[t].Properties & PROP_CONDUCTS))
	{
		int const ecx = cx + contactOffset[x & 3];
		int const ecy = cy + contactOffset[y & 3];
		if (t == PT_SPRK)
		{
			int const w = sim.wallMap[ecy][ecx];
			if (w == WL_CONDUCTIVE_WALL || w == WL_EWALL || w == WL_DETECTOR || w == WL_LIQUID_WALL ||
				w == WL_CONDUCTOR || w == WL_EHOLE)
				sim.SparkConductiveWalls(ecx, ecy);
		}
		else if (sim.electricMap[ecy][ecx] == 12 && p.life == 0)
		{
			p.ctype = t;
			p.life = 4;
			if (!ChangeOrRemove(*&sim, i, x, y, PT_SPRK))
				return false;
			t = PT_SPRK;
		}
	}

	if ((sim.elements[t].Explosive & 2) && sim.airPressure[cell] > 2.5f)
	{
		p.life = Rand() % 80 + 180;
		p.temp = ClampTemp(float(sim.elements[t].Flammable / 2) + sim.elements[PT_FIRE].Temperature);
		if (!ChangeOrRemove(*&sim, i, x, y, PT_FIRE))
			return false;
		t = PT_FIRE;
		sim.airPressure[cell] += 0.25f;
	}

	Element const& e = sim.elements[t];
	float const pressure = sim.airPressure[cell];
	int s = -1;
	if (pressure > e.HighPressure && e.HighPressureTransition >= 0)
	{
		if (e.HighPressureTransition != ST)
			s = TransitionTarget(e.HighPressureTransition);
		else if (t == PT_BMTL && (pressure > 2.5f || (pressure > 1.0f && p.tmp == 1)))
			s = PT_BRMT;
	}
	else if (pressure < e.LowPressure && e.LowPressureTransition >= 0)
	{
		if (e.LowPressureTransition != ST)
			s = TransitionTarget(e.LowPressureTransition);
	}
	else if (e.HighPressureTransition >= 0)
	{
		float const g = float(std::fabs(double(sim.gravityX[cell])) + std::fabs(double(sim.gravityY[cell])));
		if (g > e.HighPressure * 0.25f)
		{
			if (e.HighPressureTransition != ST)
				s = TransitionTarget(e.HighPressureTransition);
			else if (t == PT_BMTL && (g > 0.625f || (g > 0.25f && p.tmp == 1)))
				s = PT_BRMT;
		}
	}
	if (s >= 0)
	{
		p.life = 0;
		if (!ChangeOrRemove(*&sim, i, x, y, s))
			return false;
		if (s == PT_FIRE)
			p.life = Rand() % 50 + 120;
		t = s;
	}
	return true;
}
