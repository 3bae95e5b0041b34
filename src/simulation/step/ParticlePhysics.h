#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cmath>
#include <initializer_list>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/step/UpdateLoop.h"
#include "simulation/step/UpdateLoopHelpers.h"

// The first half of every particle's step, inline in the update loop: area and walls, its
// push on the air, the forces, the neighbour census, heat exchange and the temperature,
// pressure and gravity transitions. The rare parts stay out of line in ParticlePhysics.cpp.
namespace loop
{
// at, hidden from the optimiser, so that the address of a record found by an index stays in
// a register instead of being worked out again from the index at every use.
template <typename T>
[[gnu::always_inline]] inline T* KeptAddress(T* at)
{
#if defined(__GNUC__)
	asm("" : "+r"(at));
#endif
	return at;
}

// Whether both Newtonian force grids hold +0 in every cell. Nothing in the update loop writes
// them but a script, which only clears them, so the answer holds for the rest of the loop.
bool NewtonianFieldFree(const Simulation& sim);

// Whether particle i of element t may stay in wall w of its cell; false after killing it.
bool PassWallGate(Simulation& sim, int i, int t, int w, int cx, int cy);

// The neighbour average of particle i (temperature p.temp) over the neighbours that share
// heat with element t, when they are not all of t: the new temperature, given to them all.
float ShareHeatMixed(Simulation& sim, int i, const uint32_t* centre, int t);

// The temperature transition of particle i (element t, temperature T after the exchange)
// past its high (high) or low point, given the pressure-shifted th or tl crossed it. t
// follows the change; false when the particle is gone.
bool TransitByTemperature(Simulation& sim, int i, int x, int y, int& t, float T, bool high, int cell);

// What a particle of LAVA keeps of its fuel and life at its temperature.
void UpdateLava(Particle& p);

// Electric contact, pressure ignition and the pressure and gravity-force transitions, for
// the particles that may take part in one. False when the particle is gone.
bool TransitByForce(Simulation& sim, int i, int x, int y, int& t);

// False only when TransitByForce(sim, i, x, y, t) would change nothing: not a spark or a
// conductor, no pressure ignition, and neither pressure nor gravity force past a transition.
// The same tests on the same live element record, so a script's change mid-frame counts at
// once; most particles of such elements then skip the call. Out of line: a leaf call keeps
// the loop's registers for the common elements that have no force rules.
// fieldFree: the Newtonian grids hold +0 in every cell this frame.
[[gnu::noinline]] inline bool ForceMayAct(const Simulation& sim, int t, int cell, bool fieldFree)
{
	Element const& e = *KeptAddress(sim.elements + t);
	if (t == PT_SPRK || (e.Properties & PROP_CONDUCTS))
		return true;
	float const pressure = sim.airPressure[cell];
	if ((e.Explosive & 2) && pressure > 2.5f)
		return true;
	if (pressure > e.HighPressure && e.HighPressureTransition >= 0)
		return true;
	if (pressure < e.LowPressure && e.LowPressureTransition >= 0)
		return true;
	if (e.HighPressureTransition < 0)
		return false;
	float const g = fieldFree ? 0.0f : float(std::fabs(double(sim.gravityX[cell])) + std::fabs(double(sim.gravityY[cell])));
	return g > e.HighPressure * 0.25f;
}

// NBLE and GAS raise the pressure of the four cells (pressure[0], [1], [XCELLS] and
// [XCELLS + 1]) only towards 3.5.
[[gnu::always_inline]] inline void PressureToward3_5(float* pressure, float hot)
{
#if defined(__SSE2__)
	// The four cells in the lanes of one vector: each is raised as below where it is under
	// 3.5 and keeps its value where not (written back as it was).
	__m128 const limit = _mm_set1_ps(3.5f);
	__m128 v = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pressure)));
	v = _mm_loadh_pi(v, reinterpret_cast<const __m64*>(pressure + XCELLS));
	__m128 const below = _mm_cmplt_ps(v, limit);
	__m128 const raised = _mm_add_ps(v, _mm_mul_ps(_mm_sub_ps(limit, v), _mm_set1_ps(hot)));
	v = _mm_or_ps(_mm_and_ps(below, raised), _mm_andnot_ps(below, v));
	_mm_storel_epi64(reinterpret_cast<__m128i*>(pressure), _mm_castps_si128(v));
	_mm_storeh_pi(reinterpret_cast<__m64*>(pressure + XCELLS), v);
#else
	for (int c : {0, 1, XCELLS, XCELLS + 1})
		if (pressure[c] < 3.5f)
			pressure[c] += (3.5f - pressure[c]) * hot;
#endif
}

// Electric contact of a conductor: the cell across the edge the particle lies on, its own
// cell in the middle two rows and columns; by x % 4 (or y % 4).
inline constexpr int contactOffset[CELL] = {-1, 0, 0, 1};
static_assert(CELL == 4);

// The contact cell as an offset from the particle's own cell index, by (y % 4) * 4 + x % 4.
inline constexpr auto contactCell = [] {
	std::array<int, CELL * CELL> offsets{};
	for (int k = 0; k < CELL * CELL; k++)
		offsets[k] = contactOffset[k / CELL] * XCELLS + contactOffset[k % CELL];
	return offsets;
}();

// Whether clamping v to MIN_TEMP..MAX_TEMP leaves it as it is. Non-negative floats order as
// their bits do, so one integer compare decides; negative values, -0, NaN and anything above
// the range fail it and take the float clamp.
inline bool TempInRange(float v)
{
	static_assert(MIN_TEMP == 0.0f);
	return std::bit_cast<uint32_t>(v) <= std::bit_cast<uint32_t>(MAX_TEMP);
}

inline float ClampTemp(float v)
{
	return TempInRange(v) ? v : clamp_float(v, MIN_TEMP, MAX_TEMP);
}

// Census order, as offsets in the particle map: column by column, top to bottom, centre
// left out.
inline constexpr int censusOffset[8] = {-XRES - 1, -1, XRES - 1, -XRES, XRES, -XRES + 1, 1, XRES + 1};

// Element ids whose temperature rules go beyond their element record: salt water and liquid
// nitrogen boil later under pressure, steam condenses later, ice and snow remember what they
// melt into, and lava's life and fuel follow its temperature.
inline constexpr uint64_t ownTemperatureRuleIds = uint64_t(1) << PT_SLTW | uint64_t(1) << PT_LNTG |
	uint64_t(1) << PT_WTRV | uint64_t(1) << PT_ICEI | uint64_t(1) << PT_SNOW | uint64_t(1) << PT_LAVA;
static_assert(PT_SLTW < 64 && PT_LNTG < 64 && PT_WTRV < 64 && PT_ICEI < 64 && PT_SNOW < 64 && PT_LAVA < 64);

inline bool HasOwnTemperatureRules(int t)
{
	return unsigned(t) < 64 && (ownTemperatureRuleIds >> t & 1);
}

// The temperature transitions of particle i (element t, record el) after the exchange left
// it at T, in its cell. OwnRules: t may be one of ownTemperatureRuleIds; without, it is
// not, which leaves out their tests. t follows a change; false when the particle is gone.
template <bool OwnRules>
[[gnu::always_inline]] inline bool TransitAfterExchange(
	Simulation& sim, int i, int x, int y, int& t, const Element& el, float T, int cell)
{
	Particle& p = sim.parts[i];
	// Boiling points rise by 2 K per unit of pressure, and condensing points with them. The
	// pressure is read only for those, which most elements are not.
	float th = T, tl = T;
	auto isStateElement = [&sim](int v, int8_t state) { return v >= 0 && v < PT_NUM && sim.elements[v].State == state; };
	if ((OwnRules && (t == PT_SLTW || t == PT_LNTG)) ||
		(el.State == ST_LIQUID && isStateElement(el.HighTemperatureTransition, ST_GAS)))
		th = T - 2.0f * sim.airPressure[cell];
	else if ((OwnRules && t == PT_WTRV) || (el.State == ST_GAS && isStateElement(el.LowTemperatureTransition, ST_LIQUID)))
		tl = T - 2.0f * sim.airPressure[cell];
	// Ice and snow remember what they melt into; water unless told otherwise.
	if (OwnRules && (t == PT_ICEI || t == PT_SNOW) &&
		(p.ctype <= 0 || p.ctype >= PT_NUM || p.ctype == PT_ICEI || p.ctype == PT_SNOW))
		p.ctype = PT_WATR;
	if (th > el.HighTemperature && el.HighTemperatureTransition >= 0)
	{
		if (!TransitByTemperature(sim, i, x, y, t, T, true, cell))
			return false;
	}
	else if (tl < el.LowTemperature && el.LowTemperatureTransition >= 0)
	{
		if (!TransitByTemperature(sim, i, x, y, t, T, false, cell))
			return false;
	}
	else if (!OwnRules)
		return true; // not lava, and still of its element
	if (t == PT_LAVA)
		UpdateLava(p);
	return true;
}

// TransitAfterExchange<true>, out of line: few particles are of those elements.
bool TransitOwnAfterExchange(Simulation& sim, int i, int x, int y, int& t, float T, int cell);

// v clamped to lo .. hi (lo < hi) as clamp_float does, without branches: maxss and minss
// return their second operand, v, for a NaN, and keep -0 where the compares would.
inline float ClampBetween(float v, float lo, float hi)
{
#if defined(__SSE__) || defined(_M_X64)
	return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(hi), _mm_max_ss(_mm_set_ss(lo), _mm_set_ss(v))));
#else
	return clamp_float(v, lo, hi);
#endif
}

// The particle of map entry e, its address made by one multiply of the id: the compiler's
// own three-instruction form for 56-byte records costs more in a loop of loads. stride is
// sizeof(Particle), hidden from the optimiser by Opaque.
inline Particle& PartOf(Particle* parts, uint32_t e, size_t stride)
{
	return *reinterpret_cast<Particle*>(reinterpret_cast<char*>(parts) + size_t(ID(e)) * stride);
}

inline size_t Opaque(size_t v)
{
#if defined(__GNUC__)
	asm("" : "+r"(v));
#endif
	return v;
}

// Ambient heat, the neighbour average and the temperature transitions of particle i, which
// passed the conduction gate; allSame when its eight neighbours are all of element t. t
// follows a transition; false when the particle is gone. Inline with its common case (all
// neighbours alike, no transition); the rest out of line.
[[gnu::always_inline]] inline bool ExchangeHeat(Simulation& sim, int i, int x, int y, int& t, bool allSame, int cell)
{
	Particle& p = sim.parts[i];
	Element const& el = *KeptAddress(sim.elements + t);
	if (sim.ambientHeatEnable && !(el.Properties & PROP_NOAMBHEAT))
	{
		float const c = ClampBetween(float(double(sim.airHeat[cell] - p.temp) * 0.04), -MAX_TEMP, MAX_TEMP);
		p.temp += c;
		sim.airHeat[cell] -= c;
	}
	// The neighbours' conduction comes from the loop's compact table, which mirrors the
	// element records for the frame, as the conduction gate's does. Their temperatures are
	// summed in census order whichever way the sharing ones are found.
	uint32_t const* const centre = &sim.partMap[y][x];
	LoopElement const* const table = sim.loopElements;
	Particle* const parts = sim.parts;
	float T;
	if (allSame && table[t].heatShare == HEAT_SHARE_ALWAYS)
	{
		// Eight neighbours of its own element: all of them share, and no pair of one element
		// is excluded. Fixed trip counts, unrolled.
		size_t const stride = Opaque(sizeof(Particle));
		uint32_t sharing[8];
		float sum = 0.0f;
#pragma GCC unroll 8
		for (int k = 0; k < 8; k++)
		{
			uint32_t const e = centre[censusOffset[k]];
			sum += PartOf(parts, e, stride).temp;
			sharing[k] = e;
		}
		T = ClampTemp((sum + p.temp) / 9.0f);
		p.temp = T;
#pragma GCC unroll 8
		for (int k = 0; k < 8; k++)
			PartOf(parts, sharing[k], stride).temp = T;
	}
	else
		T = ShareHeatMixed(sim, i, centre, t);
	if (HasOwnTemperatureRules(t))
		return TransitOwnAfterExchange(sim, i, x, y, t, T, cell);
	return TransitAfterExchange<false>(sim, i, x, y, t, el, T, cell);
}

// The census's bits in a byte mask of the rows above, beside and below (four bits a row,
// from x - 1): x - 1 .. x + 1 above and below, x - 1 and x + 1 beside.
inline constexpr unsigned censusPick = 0x757;

// The census's tables, in one record so that one address reaches them all.
struct CensusTables
{
	uint8_t hits[censusPick + 1];   // the number of bits set, for every mask within censusPick
	uint8_t misses[censusPick + 1]; // 8 less that: the census bits not set
	alignas(16) uint8_t typeBytes[PT_NUM][16]; // every element id in all sixteen bytes
};
inline constexpr CensusTables censusTables = [] {
	CensusTables tables{};
	for (unsigned m = 0; m <= censusPick; m++)
	{
		tables.hits[m] = uint8_t(std::popcount(m & censusPick));
		tables.misses[m] = uint8_t(8 - tables.hits[m]);
	}
	for (int t = 0; t < PT_NUM; t++)
		for (uint8_t& b : tables.typeBytes[t])
			b = uint8_t(t);
	return tables;
}();

// Empty neighbours and neighbours not of element t (empty ones included) around a pixel of
// the inner area, whose 3 x 3 block lies inside the map.
inline void CountNeighbours(const uint32_t* centre, int t, int& empty, int& other)
{
#if defined(__SSE2__)
	// Rows above and below: x - 1 .. x + 1; own row: x - 1 and x + 1. The three rows of four
	// entries (the fourth lane is x + 2, still inside the row) are packed to bytes, the
	// lower rows twice over: signed saturation keeps every entry that is not 0 non-zero, and
	// the type bytes, masked first, pack exactly. One byte compare each gives a mask of all
	// twelve; the census picks eight of them and counts them by table.
	__m128i const low = _mm_set1_epi32(0xFF);
	__m128i const up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre - XRES - 1));
	__m128i const mid = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre - 1));
	__m128i const down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre + XRES - 1));
	__m128i const downs = _mm_packs_epi32(down, down);
	__m128i const entries = _mm_packs_epi16(_mm_packs_epi32(up, mid), downs);
	__m128i const downTypes = _mm_packs_epi32(_mm_and_si128(down, low), _mm_and_si128(down, low));
	__m128i const types =
		_mm_packus_epi16(_mm_packs_epi32(_mm_and_si128(up, low), _mm_and_si128(mid, low)), downTypes);
	CensusTables const& tables = censusTables;
	auto mask = [](__m128i bytes, __m128i match) {
		return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, match))) & censusPick;
	};
	empty = tables.hits[mask(entries, _mm_setzero_si128())];
	other = tables.misses[mask(types, _mm_load_si128(reinterpret_cast<const __m128i*>(tables.typeBytes[t])))];
#else
	empty = 0;
	other = 0;
	for (int k = 0; k < 8; k++)
	{
		uint32_t const e = centre[censusOffset[k]];
		empty += e == 0;
		other += int(e & 0xFF) != t;
	}
#endif
}

// Convection: particle p of element t swaps temperatures with the one two pixels above
// (centre is its map entry) when that is of its element and cooler.
[[gnu::always_inline]] inline void Convect(Simulation& sim, Particle& p, const uint32_t* centre, int t)
{
	uint32_t const above = centre[-2 * XRES];
	if (above && TYP(above) == t && sim.parts[ID(above)].temp < p.temp)
		std::swap(sim.parts[ID(above)].temp, p.temp);
}

// The simulation's gravity mode as the physics template takes it: unknown modes pull down.
inline int GravityModeOf(const Simulation& sim)
{
	return sim.gravityMode == 1 || sim.gravityMode == 2 ? sim.gravityMode : 0;
}

// The rest of UpdateParticlePhysics, from the element's record on (el, its flags). Lean: the
// element has no heat rules of its own and, out of gravity mode 2, the Newtonian field is
// free; one test of the flags picks this instance, and its own tests of them go. (Leaving
// out the pressure and diffusion tests too was measured: the gases of a mixed world then
// take the other instance, at a cost above the tests saved.)
template <int GravityMode, bool Legacy, bool Lean>
[[gnu::always_inline]] inline bool UpdateElementPhysics(Simulation& sim, int i, ParticleStep& st, Particle& p, int t,
	int x, int y, int cell, const LoopElement& el, uint32_t flags)
{
	// Locals, because every store into the float grids below could otherwise alias them.
	float vx = p.vx, vy = p.vy;

	// The particle drags the air of its cell and heats (pressurises) four cells.
	float const airVx = sim.airVelocityX[cell] * el.airLoss + vx * el.airDrag;
	float const airVy = sim.airVelocityY[cell] * el.airLoss + vy * el.airDrag;
	sim.airVelocityX[cell] = airVx;
	sim.airVelocityY[cell] = airVy;
	float const hot = el.hotAir;
	float* const pressure = sim.airPressure + cell; // cells (cx, cy), (cx + 1, cy), (cx, cy + 1), (cx + 1, cy + 1)
	if (flags & LOOP_PRESSURE_TO_3_5)
		PressureToward3_5(pressure, hot);
	else
	{
		pressure[0] += hot;
		pressure[XCELLS] += hot;
		pressure[1] += hot;
		pressure[XCELLS + 1] += hot;
	}

	float gx, gy;
	if constexpr (GravityMode == 1)
		gx = gy = 0.0f;
	else if constexpr (GravityMode == 2)
		loop::ModeGravity(2, x, y, el.gravity, gx, gy);
	else
	{
		gx = 0.0f;
		gy = el.gravity;
	}
	// Skipped where the grids are +0 and would change nothing; not in mode 2, whose own pull
	// may be -0, which adding +0 would change.
	if (GravityMode == 2 || (!Lean && !(flags & LOOP_FIELD_FREE)))
	{
		if (flags & LOOP_ANTI_NEWTONIAN)
		{
			gx -= sim.gravityX[cell];
			gy -= sim.gravityY[cell];
		}
		else if (!(flags & LOOP_NO_NEWTONIAN))
		{
			gx += sim.gravityX[cell];
			gy += sim.gravityY[cell];
		}
	}

	if (!(p.flags & FLAG_MOVABLE))
	{
		vx *= el.loss;
		vy *= el.loss;
	}
	vx = airVx * el.advection + vx + gx;
	vy = airVy * el.advection + vy + gy;
	if (flags & LOOP_DIFFUSES)
	{
		float const diffusion = el.diffusion;
		vx += (float(Rand()) * 6.103702e-05f - 1.0f) * diffusion;
		vy += (float(Rand()) * 6.103702e-05f - 1.0f) * diffusion;
	}
	p.vx = vx;
	p.vy = vy;
	// Stored now, so that no register holds them over the calls below.
	st.gx = gx;
	st.gy = gy;

	// The census; nothing changes the map before the heat exchange reads it again.
	uint32_t const* const centre = &sim.partMap[y][x];
	int emptyNeighbours, otherNeighbours;
	CountNeighbours(centre, t, emptyNeighbours, otherNeighbours);
	// The step record is filled in pieces as its values are known: stored together at the
	// end, the compiler would pack them into one vector store at a higher cost.
	st.emptyNeighbours = emptyNeighbours;
	st.otherNeighbours = otherNeighbours;

	if constexpr (!Legacy)
	{
		// The random gate keeps poor conductors cheap (both sides are whole numbers, so the
		// float comparison is the integer one).
		bool exchange;
		if (Lean || !(flags & LOOP_OWN_HEAT_RULES)) [[likely]]
		{
			// Convection: a warmer liquid particle rises through its own kind.
			if (flags & LOOP_CONVECTS)
				Convect(sim, p, centre, t);
			exchange = el.heatConduct > int(unsigned(Rand()) % 250u);
		}
		else
		{
			// GEL conducts and convects by how wet it is; a switched-off HSWC takes no part.
			float const g = t == PT_GEL ? float(p.tmp) * 2.55f : 1.0f;
			if ((flags & LOOP_CONVECTS) && (t != PT_GEL || float(Rand() % 255 + 1) < g))
				Convect(sim, p, centre, t);
			exchange = false;
			if (t != PT_HSWC || p.life == 10)
				exchange = float(el.heatConduct) * g > float(Rand() % 250);
		}
		if (exchange)
		{
			if (!ExchangeHeat(sim, i, x, y, t, otherNeighbours == 0, cell))
				return false;
		}
		else if (!TempInRange(p.temp))
			p.temp = clamp_float(p.temp, MIN_TEMP, MAX_TEMP);
	}

	// Most elements take part in none of the force-driven changes: their transition values
	// are none and they neither conduct nor ignite under pressure. A conductor only when it
	// is idle and the cell across its edge has just been powered. LIFE's cooling shares the
	// flag test.
	if (uint32_t const now = sim.loopElements[t].flags; now & (LOOP_FORCE_RULES | LOOP_CONDUCTS | LOOP_LIFE))
	{
		if (now & LOOP_LIFE)
			p.temp = ClampTemp(p.temp - 50.0f);
		// With force rules the exact pre-test decides (a live conductor passes it); without,
		// only the contact.
		bool const force = now & LOOP_FORCE_RULES ? ForceMayAct(sim, t, cell, now & LOOP_FIELD_FREE)
			: now & LOOP_CONDUCTS
			? sim.electricMapAt12 && p.life == 0 &&
				(&sim.electricMap[0][0])[cell + contactCell[(y & 3) * CELL + (x & 3)]] == 12
			: false;
		if (force && !TransitByForce(sim, i, x, y, t))
			return false;
	}

	st.t = t;
	return true;
}

// The flags UpdateElementPhysics<..., true> leaves out, and which of them it assumes set.
inline constexpr uint32_t leanRuleMask = LOOP_OWN_HEAT_RULES;
template <int GravityMode>
inline constexpr uint32_t leanMask = GravityMode == 2 ? leanRuleMask : leanRuleMask | LOOP_FIELD_FREE;
template <int GravityMode>
inline constexpr uint32_t leanFlags = GravityMode == 2 ? 0 : LOOP_FIELD_FREE;

// Area, walls, air, forces, census, heat and transitions of particle i, for the gravity mode
// and legacy setting of the loop it runs in. False when the particle is gone. Inlined into the
// loop: a call per particle costs more than its own branches.
template <int GravityMode, bool Legacy>
[[gnu::always_inline]] inline bool UpdateParticlePhysics(Simulation& sim, int i, ParticleStep& st)
{
	Particle& p = sim.parts[i];
	int t = p.type;

	int x, y;
	static_assert(offsetof(Particle, y) == offsetof(Particle, x) + sizeof(float));
	loop::SafePixels(&p.x, x, y);
	if (!loop::InInnerArea(x, y) || unsigned(t) >= unsigned(PT_NUM))
	{
		sim.KillPart(i);
		return false;
	}
	st.x = x;
	st.y = y;
	// Inside the inner area, so the coordinates are positive.
	int const cx = unsigned(x) / CELL, cy = unsigned(y) / CELL;
	int const cell = cy * XCELLS + cx;
	// Indexed by the cell already computed: the grid's rows are XCELLS long.
	if (int const w = (&sim.wallMap[0][0])[cell])
		if (!PassWallGate(sim, i, t, w, cx, cy))
			return false;

	LoopElement const& el = *KeptAddress(sim.loopElements + t);
	uint32_t const flags = el.flags;
	if ((flags & leanMask<GravityMode>) == leanFlags<GravityMode>) [[likely]]
		return UpdateElementPhysics<GravityMode, Legacy, true>(sim, i, st, p, t, x, y, cell, el, flags);
	return UpdateElementPhysics<GravityMode, Legacy, false>(sim, i, st, p, t, x, y, cell, el, flags);
}
}
