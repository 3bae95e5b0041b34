#include "simulation/Simulation.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/step/UpdateLoopHelpers.h"

namespace
{
// How the rebuild treats an element; 0 for most elements.
constexpr uint8_t MAP_ENERGY = 0x1;    // in energyMap, not stack-counted
constexpr uint8_t MAP_UNDER = 0x2;     // FILT, INVIS: never displace an earlier particle
constexpr uint8_t MAP_UNSTACKED = 0x4; // EMBR, THDR, PLSM, FIGH: not stack-counted
constexpr uint8_t MAP_SPECIAL = MAP_ENERGY | MAP_UNDER | MAP_UNSTACKED;
constexpr uint8_t LIFE_RULES = 0x8;    // the life pass may have to visit its particles
constexpr uint8_t SLOT_FREE = 0x10;    // id 0: the slot is free
constexpr uint8_t LIFE_AT_ZERO = 0x20; // with LIFE_RULES: a life of 0 is among those visited

// The lives for which the life pass must visit an element's particles, as the range
// life - base < span (unsigned, 64 bits): one test in place of the element's rules. A
// disabled element is visited whatever its life (the pass removes it), PROP_LIFE_KILL at
// life <= 0, PROP_LIFE_DEC above 0.
struct LifeVisit
{
	int64_t base;
	uint64_t span;
};

LifeVisit LifeVisitOf(Element const& el)
{
	constexpr int64_t lowest = INT32_MIN;
	bool const atZero = el.Properties & PROP_LIFE_KILL;
	bool const above = el.Properties & PROP_LIFE_DEC;
	if (!el.Enabled || (atZero && above))
		return {lowest, uint64_t(1) << 32};
	if (atZero)
		return {lowest, uint64_t(-lowest) + 1}; // INT32_MIN .. 0
	if (above)
		return {1, uint64_t(INT32_MAX)};       // 1 .. INT32_MAX
	return {0, 0};
}

// The pixel of a coordinate as SafePixel gives it, for a bounds test and an index: the 64-bit
// truncation needs no sign extension, and whatever SafePixel sends off the world (NaN,
// values beyond the int range, negatives) comes out negative or beyond the world here too,
// so the same particles get entries.
inline uint64_t PixelIndex(float v)
{
#if defined(__SSE2__)
	return uint64_t(_mm_cvttss_si64(_mm_set_ss(v + 0.5f)));
#else
	return uint64_t(int64_t(loop::SafePixel(v)));
#endif
}

// The pixels of four consecutive records: bits 4j .. 4j + 3 of inWorld all set say record j
// lies in the world (all sixteen: the four do), pixel[j] is then its index in the flat grids.
// Each lane converts as PixelIndex does (the same float add, then truncation; whatever falls
// off the 32-bit range comes out as 0x80000000 and off the world, as it does in 64 bits), so
// the same records get entries.
struct FourPixels
{
	uint32_t pixel[4];
	int inWorld;

	bool InWorld(int j) const
	{
		return (inWorld >> (4 * j) & 0xF) == 0xF;
	}
};

#if defined(__SSE2__)
static_assert(offsetof(Particle, y) == offsetof(Particle, x) + 4, "x and y load as one pair");

inline FourPixels PixelsOfFour(Particle const* p)
{
	auto pair = [](Particle const& q) { return _mm_loadl_epi64(reinterpret_cast<__m128i const*>(&q.x)); };
	// Lanes x0, y0, x1, y1 and x2, y2, x3, y3.
	__m128 const half = _mm_set1_ps(0.5f);
	__m128i const a = _mm_cvttps_epi32(_mm_add_ps(_mm_castsi128_ps(_mm_unpacklo_epi64(pair(p[0]), pair(p[1]))), half));
	__m128i const b = _mm_cvttps_epi32(_mm_add_ps(_mm_castsi128_ps(_mm_unpacklo_epi64(pair(p[2]), pair(p[3]))), half));
	// As 16-bit pairs (x, y), saturated: what lies off the world stays off it (negatives and
	// 0x80000000 stay negative, large values become 32767), so subtracting the last pixel
	// with unsigned saturation leaves 0 exactly in the parts inside the world. There
	// x + XRES * y is one multiply-add.
	static_assert(XRES < 32767 && YRES < 32767);
	__m128i const pairs = _mm_packs_epi32(a, b);
	__m128i const beyond = _mm_subs_epu16(pairs, _mm_setr_epi16(XRES - 1, YRES - 1, XRES - 1, YRES - 1, XRES - 1, YRES - 1, XRES - 1, YRES - 1));
	__m128i const pixels = _mm_madd_epi16(pairs, _mm_set1_epi32((XRES << 16) | 1));
	FourPixels f;
	_mm_storeu_si128(reinterpret_cast<__m128i*>(f.pixel), pixels);
	f.inWorld = _mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128()));
	return f;
}
#endif

// Zeroes a whole pixel grid. The same bytes as memset, but in 128-byte steps: the library's
// string-store form runs one step per byte, which is what the instruction counts measure.
template <typename Grid>
void ClearGrid(Grid& grid)
{
#if defined(__SSE2__)
	static_assert(sizeof(Grid) % 128 == 0);
	auto* const out = reinterpret_cast<__m128i*>(&grid);
	__m128i const zero = _mm_setzero_si128();
	// Written out: as a loop the compiler turns it back into the library call.
	for (size_t n = 0; n < sizeof(Grid) / 16; n += 8)
	{
		_mm_storeu_si128(out + n, zero);
		_mm_storeu_si128(out + n + 1, zero);
		_mm_storeu_si128(out + n + 2, zero);
		_mm_storeu_si128(out + n + 3, zero);
		_mm_storeu_si128(out + n + 4, zero);
		_mm_storeu_si128(out + n + 5, zero);
		_mm_storeu_si128(out + n + 6, zero);
		_mm_storeu_si128(out + n + 7, zero);
	}
#else
	std::memset(&grid, 0, sizeof(Grid));
#endif
}

// The map rebuild of RebuildParticleMaps, also filling the census when one is given.
// Later slots win a pixel, except that FILT and INVIS never displace anything.
template <bool Census>
void RebuildMaps(Simulation& sim, Simulation::LifeCensus* census)
{
	uint8_t kind[PT_NUM];
	// Apart, so each is indexed by the id without a scale step.
	int64_t visitBase[PT_NUM];
	uint64_t visitSpan[PT_NUM];
	for (int t = 0; t < PT_NUM; t++)
	{
		Element const& el = sim.elements[t];
		uint8_t k = 0;
		if (el.Properties & TYPE_ENERGY)
			k |= MAP_ENERGY;
		if (t == PT_FILT || t == PT_INVIS)
			k |= MAP_UNDER;
		if (t == PT_EMBR || t == PT_THDR || t == PT_PLSM || t == PT_FIGH)
			k |= MAP_UNSTACKED;
		LifeVisit const visit = LifeVisitOf(el);
		visitBase[t] = visit.base;
		visitSpan[t] = visit.span;
		if (Census && visit.span)
			k |= LIFE_RULES;
		if (Census && uint64_t(-visit.base) < visit.span)
			k |= LIFE_AT_ZERO;
		kind[t] = k;
	}
	kind[0] = SLOT_FREE;
	if constexpr (Census)
	{
		census->valid = true;
		std::memset(census->counts, 0, sizeof(census->counts));
		census->slots.clear();
	}

	ClearGrid(sim.partMap);
	ClearGrid(sim.stackCount);
	ClearGrid(sim.energyMap);
	// Counters in locals: the map stores could otherwise alias them.
	// The live count and the last live slot are derived from the free slots after the loop,
	// which keeps two updates out of every live particle's path.
	int freeCount = 0;
	int const last = sim.lastActiveIndex;
	Particle* const parts = sim.parts;
	// Where the next free slot's index goes: the head of the chain, then the life of the last
	// free slot found.
	int* nextFree = &sim.freeIndex;
	// Disabled elements are counted too; their counts are cleared after the loop.
	auto countAndVisit = [&](uint32_t t, Particle const& p, uint32_t entry) __attribute__((always_inline)) {
		census->counts[t]++;
		if (uint64_t(int64_t(p.life) - visitBase[t]) < visitSpan[t]) [[unlikely]]
			census->slots.push_back(int(entry >> 8));
	};
	uint32_t* const partMap = &sim.partMap[0][0];
	int32_t* const stackCount = &sim.stackCount[0][0];
	uint32_t* const energyMap = &sim.energyMap[0][0];
	// An ordinary, stacked map entry at a pixel of the world.
	auto ordinary = [&](uint32_t pixel, uint32_t full) __attribute__((always_inline)) {
		partMap[pixel] = full;
		stackCount[pixel]++;
	};
	// One slot, its map entry without the element id and its pixel given (inWorld nonzero
	// when it has one; an int, so a mask bit is tested where it is needed).
	auto place = [&](Particle* p, uint32_t entry, int inWorld, uint32_t pixel) __attribute__((always_inline)) {
		// Unsigned, so the id indexes the tables without a sign extension.
		uint32_t const t = uint32_t(p->type);
		if (t >= unsigned(PT_NUM)) [[unlikely]]
		{
			// Only scripts can set such an id: the particle gets no map entry, and the life pass
			// removes it.
			if constexpr (Census)
				census->slots.push_back(int(entry >> 8));
			return;
		}
		// Free slots have a kind of their own, so the common case takes one test.
		uint8_t const k = kind[t];
		if (k == 0) [[likely]]
		{
			// Most elements: an ordinary, stacked entry and no life rules.
			if (inWorld)
				ordinary(pixel, entry | t);
			if constexpr (Census)
				census->counts[t]++;
			return;
		}
		if (!(k & (SLOT_FREE | MAP_SPECIAL)))
		{
			// Elements with life rules only: an ordinary entry, and the life pass may visit.
			if (inWorld)
				ordinary(pixel, entry | t);
			if constexpr (Census)
				countAndVisit(t, *p, entry);
			return;
		}
		if (k & SLOT_FREE)
		{
			*nextFree = int(entry >> 8);
			nextFree = &p->life;
			freeCount++;
			return;
		}
		if (inWorld)
		{
			if (k & MAP_ENERGY)
				energyMap[pixel] = entry | t;
			else
			{
				if (!(k & MAP_UNDER) || !partMap[pixel])
					partMap[pixel] = entry | t;
				if (!(k & MAP_UNSTACKED))
					stackCount[pixel]++;
			}
		}
		if constexpr (Census)
			countAndVisit(t, *p, entry);
	};
	// The slot's map entry without its element id, stepped with the slot: one add per slot
	// instead of a shift.
	uint32_t entry = 0;
	Particle* const end = parts + last + 1;
	Particle* p = parts;
#if defined(__SSE2__)
	// Four slots at a time: their pixels come from one vector conversion, then each slot is
	// placed in turn, in slot order.
	// Where the whole blocks end, worked out once: one compare a block.
	Particle* const blocksEnd = last + 1 >= 4 ? parts + (last + 1) / 4 * 4 : parts;
	for (; p < blocksEnd; p += 4, entry += PMAP(4, 0))
	{
		FourPixels const f = PixelsOfFour(p);
		uint32_t const t[4] = {uint32_t(p[0].type), uint32_t(p[1].type), uint32_t(p[2].type), uint32_t(p[3].type)};
		// The common block: four ordinary entries in the world, with no test per slot. The life
		// test is made for all four when one may be visited, as it answers no for an element
		// without life rules. Most blocks have none, or elements visited only at a life other
		// than 0 (water, metal) while all four lives are 0: no slot is visited.
		static_assert((PT_NUM & (PT_NUM - 1)) == 0, "one test takes all four ids");
		if ((t[0] | t[1] | t[2] | t[3]) < unsigned(PT_NUM) && f.inWorld == 0xFFFF)
		{
			unsigned const kinds = kind[t[0]] | kind[t[1]] | kind[t[2]] | kind[t[3]];
			if (!(kinds & (SLOT_FREE | MAP_SPECIAL)))
			{
				bool const visits = (kinds & LIFE_RULES) &&
					((kinds & LIFE_AT_ZERO) || (p[0].life | p[1].life | p[2].life | p[3].life) != 0);
				if (!visits) [[likely]]
				{
#pragma GCC unroll 4
					for (int j = 0; j < 4; j++)
					{
						ordinary(f.pixel[j], entry + PMAP(j, 0) + t[j]);
						if constexpr (Census)
							census->counts[t[j]]++;
					}
					continue;
				}
#pragma GCC unroll 4
				for (int j = 0; j < 4; j++)
				{
					ordinary(f.pixel[j], entry + PMAP(j, 0) + t[j]);
					if constexpr (Census)
						countAndVisit(t[j], p[j], entry + PMAP(j, 0));
				}
				continue;
			}
		}
#pragma GCC unroll 4
		for (int j = 0; j < 4; j++)
			place(p + j, entry + PMAP(j, 0), f.InWorld(j), f.pixel[j]);
	}
#endif
	for (; p < end; p++, entry += PMAP(1, 0))
	{
		uint64_t const x = PixelIndex(p->x);
		uint64_t const y = PixelIndex(p->y);
		bool const inWorld = x < XRES && y < YRES;
		place(p, entry, inWorld, inWorld ? uint32_t(y * XRES + x) : 0);
	}
	if constexpr (Census)
		for (int t = 0; t < PT_NUM; t++)
			if (!sim.elements[t].Enabled)
				census->counts[t] = 0;
	sim.partCount = last + 1 - freeCount;
	int lastLive = last < 0 ? 0 : last;
	while (lastLive > 0 && parts[lastLive].type == 0)
		lastLive--;
	int const chainEnd = last >= NPART - 1 ? -1 : last + 1;
	*nextFree = chainEnd;
	sim.lastActiveIndex = lastLive;
}

// Electric timers run down, and the air and heat masks follow the walls and the timers.
void UpdateCellMasks(Simulation& sim)
{
	constexpr int cells = XCELLS * YCELLS;
	uint8_t* const timers = &sim.electricMap[0][0];
	uint8_t const* const walls = &sim.wallMap[0][0];
	uint8_t* const air = &sim.airField->blocksAir[0][0];
	uint8_t* const heat = &sim.airField->blocksHeat[0][0];
	int n = 0;
	// Whether a timer reads 12, the one value that sparks an idle conductor: the particle loop
	// skips the per-conductor look-up without one.
	bool any12 = false;
#if defined(__SSE2__)
	// Sixteen cells at a time: a saturating decrement is the timer's "down while above 0",
	// and the byte compares give each mask as the cell loop below does.
	__m128i const one = _mm_set1_epi8(1), zero = _mm_setzero_si128(), twelve = _mm_set1_epi8(12);
	__m128i at12 = zero;
	auto wallIs = [](__m128i w, uint8_t type) { return _mm_cmpeq_epi8(w, _mm_set1_epi8(char(type))); };
	for (; n + 16 <= cells; n += 16)
	{
		__m128i const e = _mm_subs_epu8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(timers + n)), one);
		_mm_storeu_si128(reinterpret_cast<__m128i*>(timers + n), e);
		at12 = _mm_or_si128(at12, _mm_cmpeq_epi8(e, twelve));
		__m128i const w = _mm_loadu_si128(reinterpret_cast<__m128i const*>(walls + n));
		__m128i const unpoweredEwall = _mm_and_si128(wallIs(w, WL_EWALL), _mm_cmpeq_epi8(e, zero));
		__m128i const blocksAir =
			_mm_or_si128(_mm_or_si128(wallIs(w, WL_CONDUCTIVE_WALL), wallIs(w, WL_WALL)), unpoweredEwall);
		__m128i const blocksHeat = _mm_or_si128(blocksAir, wallIs(w, WL_GRAVITY_WALL));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(air + n), _mm_and_si128(blocksAir, one));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(heat + n), _mm_and_si128(blocksHeat, one));
	}
	any12 = _mm_movemask_epi8(at12) != 0;
#endif
	for (; n < cells; n++)
	{
		if (timers[n] > 0)
			timers[n]--;
		any12 |= timers[n] == 12;
		uint8_t const w = walls[n];
		bool const unpoweredEwall = w == WL_EWALL && timers[n] == 0;
		bool const blocksAir = w == WL_CONDUCTIVE_WALL || w == WL_WALL || unpoweredEwall;
		air[n] = blocksAir ? 1 : 0;
		heat[n] = (blocksAir || w == WL_GRAVITY_WALL) ? 1 : 0;
	}
	sim.electricMapAt12 = any12;
}
}

void Simulation::RebuildParticleMaps()
{
	RebuildMaps<false>(*this, nullptr);
}

void Simulation::Step()
{
	bool const running = !paused || frameStep != 0;
	if (running)
	{
		airField->Update();
		if (ambientHeatEnable)
			airField->UpdateAmbientHeat();
		if (gravityField->enabled)
		{
			gravityField->Exchange();
			// The exchange swaps buffers, so the grid pointers are re-read.
			gravityX = gravityField->forceX;
			gravityY = gravityField->forceY;
			gravityMagnitude = gravityField->magnitude;
			gravityMass = gravityField->mass;
			if (gravityWallChanged)
			{
				gravityField->BuildMask();
				gravityWallChanged = false;
			}
		}
		if (empFlash > 0)
			empFlash = empFlash - empFlash / 25 - 2;
		if (empFlash < 0)
			empFlash = 0;
	}

	// Runs while paused too, so creation keeps varying powder colours.
	sandColour = int(20.0 * std::sin(double(float(sandColourCounter)) * (std::numbers::pi / 180.0)));
	sandColourCounter++;

	// Map rebuild, also while paused: edits made meanwhile show in the maps and creation finds
	// free slots.
	if (running)
		RebuildMaps<true>(*this, &lifeCensus);
	else
		RebuildMaps<false>(*this, nullptr);

	if (!running)
		return;

	UpdateCellMasks(*this);

	UpdateParticles();

	if (frameStep > 0)
		frameStep--;
}
