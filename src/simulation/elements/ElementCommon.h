#pragma once

// Small shapes that many element functions share. The behaviour that differs stays
// in each element's own file.

#include <array>
#include <cmath>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"

// The value of a cell grid (air pressure, velocity, heat, gravity) under pixel (x, y).
inline float& CellAt(float* grid, int x, int y)
{
	return grid[(y / CELL) * XCELLS + x / CELL];
}

// Neighbour scans visit pixels inside the world and leave out row 0.
inline bool InScan(int x, int y)
{
	return x >= 0 && x < XRES && y > 0 && y < YRES;
}

// "1 in n": exactly one draw, true when it is 0 modulo n.
inline bool OneIn(int n)
{
	return Rand() % n == 0;
}

// An offset of the square around a particle.
struct SquareOffset
{
	int8_t rx, ry;
};

// The offsets of the (2R+1) x (2R+1) square in scan order, column by column, without the centre.
template <int R>
struct SquareOffsets
{
	static constexpr int COUNT = (2 * R + 1) * (2 * R + 1) - 1;
	static constexpr std::array<SquareOffset, COUNT> table = [] {
		std::array<SquareOffset, COUNT> t{};
		int k = 0;
		for (int rx = -R; rx <= R; rx++)
			for (int ry = -R; ry <= R; ry++)
				if (rx || ry)
					t[k++] = SquareOffset{int8_t(rx), int8_t(ry)};
		return t;
	}();
};

// Visits the (2R+1) x (2R+1) square around (x, y) column by column (x offset outer,
// left to right; y offset inner, top to bottom), without the centre and outside
// pixels. The visitor returns true to stop the scan; the result says whether it did.
template <int R, typename Visit>
inline bool ScanNeighbours(int x, int y, Visit&& visit)
{
	// One loop over a table of the offsets: a square inside the scanned world, the common
	// case, needs no test per pixel, and the visitor is inlined once.
	bool const inside = x >= R && x + R < XRES && y > R && y + R < YRES;
	for (SquareOffset const o : SquareOffsets<R>::table)
	{
		int const nx = x + o.rx, ny = y + o.ry;
		if (!inside && !InScan(nx, ny))
			continue;
		if (visit(nx, ny, int(o.rx), int(o.ry)))
			return true;
	}
	return false;
}

// --- neighbour pre-check ---
// Which elements a scan reacts to, by element id, and the same ids as a list for the
// vector test.
struct ElementSet
{
	static constexpr int MAX_IDS = 8;
	bool has[256];
	uint8_t ids[MAX_IDS]; // the members, count of them used
	int count;
};

template <typename... Ids>
constexpr ElementSet MakeElementSet(Ids... ids)
{
	static_assert(sizeof...(Ids) <= ElementSet::MAX_IDS, "the vector pre-check holds at most MAX_IDS elements");
	ElementSet s{};
	auto add = [&s](int id) {
		// The vector test blanks the centre pixel with 0, so 0 must never be a member.
		if ((id & 0xFF) == 0)
			throw "an element set holds elements, never the empty type";
		s.has[id & 0xFF] = true;
		s.ids[s.count++] = uint8_t(id);
	};
	(add(int(ids)), ...);
	return s;
}

// The pixels of the 5 x 5 square around a particle as bits, column by column: column c
// (x offset c - 2) in byte c, row r (y offset r - 2) in bit r, so increasing bit order is
// ScanNeighbours<2>'s order. The centre (bit 18) is never set.
constexpr int SquareBit(int rx, int ry)
{
	return (rx + 2) * 8 + ry + 2;
}

// The same bits with rows and columns swapped (an 8 x 8 bit transpose): byte r, bit c
// becomes byte c, bit r.
constexpr uint64_t SwapRowsAndColumns(uint64_t m)
{
	uint64_t t = (m ^ (m >> 7)) & 0x00AA00AA00AA00AAull;
	m ^= t ^ (t << 7);
	t = (m ^ (m >> 14)) & 0x0000CCCC0000CCCCull;
	m ^= t ^ (t << 14);
	t = (m ^ (m >> 28)) & 0x00000000F0F0F0F0ull;
	return m ^ t ^ (t << 28);
}
static_assert(SwapRowsAndColumns(1ull << (8 * 1 + 4)) == 1ull << SquareBit(2, -1));
static_assert(SwapRowsAndColumns(1ull << (8 * 4 + 0)) == 1ull << SquareBit(-2, 2));

// Offsets of the square's pixels from its centre in a map row of XRES entries, by square bit.
inline constexpr std::array<int16_t, 40> SQUARE_ENTRY_OFFSETS = [] {
	std::array<int16_t, 40> t{};
	for (int k = 0; k < 40; k++)
		t[k] = int16_t(((k & 7) - 2) * XRES + (k >> 3) - 2);
	return t;
}();

// Visits the marked pixels (square bits) in scan order, reading each one's map entry as it
// comes to it (an earlier visit may have changed it) by a table offset from the centre:
// visit(entry, nx, ny, rx, ry) returns true to stop; the result says whether it did.
template <typename Visit>
[[gnu::always_inline]] inline bool VisitMarkedEntries(
	uint64_t marked, const uint32_t (*pmap)[XRES], int x, int y, Visit&& visit)
{
	const uint32_t* const centre = &pmap[y][x];
	for (uint64_t m = marked; m; m &= m - 1)
	{
		int const k = std::countr_zero(m);
		int const rx = (k >> 3) - 2, ry = (k & 7) - 2;
		if (visit(centre[SQUARE_ENTRY_OFFSETS[k]], x + rx, y + ry, rx, ry))
			return true;
	}
	return false;
}

// The pixels ScanNeighbours<2> would visit whose map entry `wanted` accepts, pixel by pixel
// (for squares that reach over an edge).
template <typename Wanted>
inline uint64_t MarkEach(const uint32_t (*pmap)[XRES], int x, int y, Wanted&& wanted)
{
	uint64_t m = 0;
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		if (wanted(pmap[ny][nx]))
			m |= 1ull << SquareBit(rx, ry);
		return false;
	});
	return m;
}

#if defined(__SSE2__)
namespace precheck
{
// The type bytes of a row of the 5 x 5 square, given its entry in the centre column, as
// 16-bit lanes: entries x-2..x+1, then x-1..x+2 (the overlap is harmless to a membership test).
inline __m128i RowTypes(const uint32_t* centre)
{
	__m128i const low = _mm_set1_epi32(0xFF);
	__m128i const a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre - 2));
	__m128i const b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre - 1));
	return _mm_packs_epi32(_mm_and_si128(a, low), _mm_and_si128(b, low));
}

// Whether the 5 x 5 square around (x, y) lies inside the scanned world (row 0 left out).
inline bool SquareInside(int x, int y)
{
	return x >= 2 && x + 2 < XRES && y >= 3 && y + 2 < YRES;
}

// The type bytes of the 5 x 5 square, each row as 8 lanes (RowTypes). The square must lie
// inside the scanned world.
struct SquareTypes
{
	__m128i outer; // rows y-2 (lanes 0..7) and y-1 (8..15)
	__m128i inner; // rows y+1 and y+2
	__m128i mid;   // row y twice, its centre (lanes 2 and 5 of each half) blanked to 0

	[[gnu::always_inline]] SquareTypes(const uint32_t (*pmap)[XRES], int x, int y)
	{
		// Every row from one pointer at the centre: the row offsets become constant displacements.
		const uint32_t* const c = &pmap[y][x];
		outer = _mm_packus_epi16(RowTypes(c - 2 * XRES), RowTypes(c - XRES));
		inner = _mm_packus_epi16(RowTypes(c + XRES), RowTypes(c + 2 * XRES));
		__m128i const mid16 = _mm_and_si128(RowTypes(c), _mm_set_epi16(-1, -1, 0, -1, -1, 0, -1, -1));
		mid = _mm_packus_epi16(mid16, mid16);
	}

	// True when every byte is 0 or own: a byte t is of no interest when min(t, t ^ own) is 0.
	[[gnu::always_inline]] bool OnlyOwnOrEmpty(uint32_t own) const
	{
		__m128i const o = _mm_set1_epi8(char(own));
		__m128i const rest = _mm_or_si128(_mm_or_si128(_mm_min_epu8(outer, _mm_xor_si128(outer, o)),
											  _mm_min_epu8(inner, _mm_xor_si128(inner, o))),
			_mm_min_epu8(mid, _mm_xor_si128(mid, o)));
		return _mm_movemask_epi8(_mm_cmpeq_epi8(rest, _mm_setzero_si128())) == 0xFFFF;
	}
};

// Bits of lanes (lanes 0..15 of outer, 0..7 of mid, 0..15 of inner, in that order: byte r
// is row r, where lanes 0..3 are columns 0..3, lane 7 is column 4 and lanes 4..6 repeat 1..3)
// as square bits in scan order.
[[gnu::always_inline]] inline uint64_t SquareBitsOfLanes(uint64_t lanes)
{
	return SwapRowsAndColumns((lanes & 0x0F0F0F0F0Full) | ((lanes >> 3) & 0x1010101010ull));
}

// The lane bits of three vectors' hits (0xFF).
[[gnu::always_inline]] inline uint64_t LaneBits(__m128i outer, __m128i inner, __m128i mid)
{
	return uint64_t(uint32_t(_mm_movemask_epi8(outer))) | (uint64_t(uint32_t(_mm_movemask_epi8(mid)) & 0xFF) << 16) |
		(uint64_t(uint32_t(_mm_movemask_epi8(inner))) << 24);
}

// Lanes of the three vectors that hit (0xFF) as square bits in scan order.
[[gnu::always_inline]] inline uint64_t MarkHits(__m128i outer, __m128i inner, __m128i mid)
{
	return SquareBitsOfLanes(LaneBits(outer, inner, mid));
}

// The pixels of the square holding an element of the set, in scan order; 0 when none.
[[gnu::always_inline]] inline uint64_t MarkMembers(const SquareTypes& s, const ElementSet& set)
{
	__m128i outer = _mm_setzero_si128(), inner = _mm_setzero_si128(), mid = _mm_setzero_si128();
#pragma GCC unroll 8
	for (int k = 0; k < set.count; k++)
	{
		__m128i const id = _mm_set1_epi8(char(set.ids[k]));
		outer = _mm_or_si128(outer, _mm_cmpeq_epi8(s.outer, id));
		inner = _mm_or_si128(inner, _mm_cmpeq_epi8(s.inner, id));
		mid = _mm_or_si128(mid, _mm_cmpeq_epi8(s.mid, id));
	}
	if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(outer, inner), mid)) == 0)
		return 0;
	return MarkHits(outer, inner, mid);
}

// The lanes whose type byte is t, as lane bits (SquareBitsOfLanes).
[[gnu::always_inline]] inline uint64_t LanesOfType(const SquareTypes& s, uint32_t t)
{
	__m128i const v = _mm_set1_epi8(char(t));
	return LaneBits(_mm_cmpeq_epi8(s.outer, v), _mm_cmpeq_epi8(s.inner, v), _mm_cmpeq_epi8(s.mid, v));
}

// The occupied pixels of the 5 x 5 square around (x, y) whose element `wanted(t)` accepts,
// as square bits in scan order. Each element present is asked once, however many pixels it
// fills, so a scan that acts on few elements of a crowded square skips the rest cheaply.
// The square must lie inside the scanned world.
template <typename Wanted>
[[gnu::always_inline]] inline uint64_t MarkByElement(const uint32_t (*pmap)[XRES], int x, int y, Wanted&& wanted)
{
	SquareTypes const s(pmap, x, y);
	// The type bytes in lane-bit order, so that a lane bit indexes its byte; the loop stays in
	// lane bits and turns the marks into square bits once.
	alignas(16) uint8_t bytes[48];
	_mm_store_si128(reinterpret_cast<__m128i*>(bytes), s.outer);
	_mm_store_si128(reinterpret_cast<__m128i*>(bytes + 16), s.mid);
	_mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 24), s.inner);
	uint64_t rest = ~LanesOfType(s, 0) & 0xFFFFFFFFFFull; // occupied (the centre's lanes hold 0)
	uint64_t marked = 0;
	while (rest)
	{
		uint32_t const t = bytes[std::countr_zero(rest)];
		uint64_t const same = LanesOfType(s, t);
		if (wanted(int(t)))
			marked |= same;
		rest &= ~same;
	}
	return SquareBitsOfLanes(marked);
}

// The pixels of the 5 x 5 square around (x, y) that hold an element of the set, as square
// bits in scan order (VisitMarkedEntries); 0 when none. The square must lie inside the scanned
// world. A scan that only acts on those elements visits just these pixels, as long as
// nothing it does puts a member on a pixel it has yet to visit.
// Usual: the element the centre nearly always holds (0: none); the test for it then uses
// a constant in place of the centre's byte spread over a vector.
template <int Usual = 0>
[[gnu::always_inline]] inline uint64_t MarkInSquare(const uint32_t (*pmap)[XRES], int x, int y, const ElementSet& set)
{
	SquareTypes const s(pmap, x, y);
	uint32_t const own = pmap[y][x] & 0xFF;
	if (Usual && own == uint32_t(Usual) ? !set.has[Usual] && s.OnlyOwnOrEmpty(Usual)
										 : !set.has[own] && s.OnlyOwnOrEmpty(own))
		return 0;
	return MarkMembers(s, set);
}

// The element of the record that each of the 24 neighbours of (x, y) in the 5 x 5 square
// points to, read from the particle records themselves (a map entry's type byte can be
// stale). An empty pixel counts as the record `self`; the centre pixel is left out. The
// records' offsets are worked out four pixels at a time and every type is read without a
// branch, so a flame among flames costs no mispredicted jumps. The square must lie inside
// the scanned world; record types are element ids (0..255), as the element table needs.
struct NeighbourRecordTypes
{
	static constexpr uint32_t ALL = 0xFFFFFF; // one bit a neighbour, in no particular order
	__m128i low;                               // bytes 0..15: neighbours 0..15
	__m128i high;                              // bytes 0..7: neighbours 16..23 (8..15 repeat them)

	[[gnu::always_inline]] NeighbourRecordTypes(const Particle* parts, const uint32_t (*pmap)[XRES], int x, int y, int self)
	{
		const uint32_t* const c = &pmap[y][x];
		__m128i const selfEntry = _mm_set1_epi32(int(uint32_t(self) << 8));
		alignas(16) uint32_t sevenths[24]; // record index x 7: a record is 7 x 8 bytes
		auto store = [&](int k, __m128i e) {
			__m128i const id = _mm_srli_epi32(_mm_or_si128(e, _mm_and_si128(_mm_cmpeq_epi32(e, _mm_setzero_si128()), selfEntry)), 8);
			_mm_store_si128(reinterpret_cast<__m128i*>(&sevenths[4 * k]), _mm_sub_epi32(_mm_slli_epi32(id, 3), id));
		};
		auto four = [c](int ry, int rx) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + ry * XRES + rx)); };
		auto one = [c](int ry) { return _mm_cvtsi32_si128(int(c[ry * XRES + 2])); };
		store(0, four(-2, -2));
		store(1, four(-1, -2));
		store(2, four(1, -2));
		store(3, four(2, -2));
		// Row y without the centre: x-2, x-1, x+2, x+1.
		__m128i const midLeft = four(0, -2);
		store(4, _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(midLeft),
					 _mm_castsi128_ps(_mm_unpackhi_epi32(midLeft, four(0, -1))), _MM_SHUFFLE(2, 3, 1, 0))));
		// Column x+2 of the other rows.
		store(5, _mm_unpacklo_epi64(_mm_unpacklo_epi32(one(-2), one(-1)), _mm_unpacklo_epi32(one(1), one(2))));
		// Read back through memory, one load a pixel: cheaper than the compiler's lane shuffles.
		asm("" : : "r"(sevenths) : "memory");
		const char* const base = reinterpret_cast<const char*>(parts);
		auto eight = [&]<int... L>(int from, std::integer_sequence<int, L...>) {
			__m128i v = _mm_setzero_si128();
			// The low half of the type field: the whole id, given the range above.
			((v = _mm_insert_epi16(v, TypeAt(base + size_t(sevenths[from + L]) * 8), L)), ...);
			return v;
		};
		auto const lanes = std::make_integer_sequence<int, 8>{};
		low = _mm_packus_epi16(eight(0, lanes), eight(8, lanes));
		__m128i const rest = eight(16, lanes);
		high = _mm_packus_epi16(rest, rest);
	}

	// The neighbours whose record holds element t, as bits of ALL.
	[[gnu::always_inline]] uint32_t Of(int t) const
	{
		__m128i const v = _mm_set1_epi8(char(t));
		return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(low, v))) |
			(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(high, v)) & 0xFF) << 16);
	}

	// Calls visit(t) once for each element held by a neighbour's record and not by `own`,
	// until it returns true; the result says whether it did.
	template <typename Visit>
	[[gnu::always_inline]] bool AnyOtherThan(int own, Visit&& visit) const
	{
		alignas(16) uint8_t bytes[32];
		_mm_store_si128(reinterpret_cast<__m128i*>(bytes), low);
		_mm_store_si128(reinterpret_cast<__m128i*>(bytes + 16), high);
		for (uint32_t rest = ALL & ~Of(own); rest;)
		{
			int const t = bytes[std::countr_zero(rest)];
			if (visit(t))
				return true;
			rest &= ~Of(t);
		}
		return false;
	}

	// The neighbours whose record holds an element `wanted(t)` accepts, `own` left out, as
	// square bits in scan order (VisitMarkedEntries); each element is asked once.
	template <typename Wanted>
	[[gnu::always_inline]] uint64_t MarkOtherThan(int own, Wanted&& wanted) const
	{
		uint32_t found = 0;
		AnyOtherThan(own, [&](int t) {
			if (wanted(t))
				found |= Of(t);
			return false;
		});
		uint64_t marked = 0;
		for (; found; found &= found - 1)
			marked |= 1ull << SQUARE_BITS[std::countr_zero(found)];
		return marked;
	}

private:
	// The square bit of each neighbour, in the order the constructor stores them.
	static constexpr uint8_t SQUARE_BITS[24] = {
		SquareBit(-2, -2), SquareBit(-1, -2), SquareBit(0, -2), SquareBit(1, -2),
		SquareBit(-2, -1), SquareBit(-1, -1), SquareBit(0, -1), SquareBit(1, -1),
		SquareBit(-2, 1), SquareBit(-1, 1), SquareBit(0, 1), SquareBit(1, 1),
		SquareBit(-2, 2), SquareBit(-1, 2), SquareBit(0, 2), SquareBit(1, 2),
		SquareBit(-2, 0), SquareBit(-1, 0), SquareBit(2, 0), SquareBit(1, 0),
		SquareBit(2, -2), SquareBit(2, -1), SquareBit(2, 1), SquareBit(2, 2)};

	static int TypeAt(const char* record)
	{
		uint16_t t;
		std::memcpy(&t, record + offsetof(Particle, type), sizeof t);
		return t;
	}
};

// True when a pixel of the 5 x 5 square around (x, y), the centre left out, holds an
// element of the set. The square must lie inside the scanned world.
[[gnu::always_inline]] inline bool AnyInSquare(const uint32_t (*pmap)[XRES], int x, int y, const ElementSet& set)
{
	SquareTypes const s(pmap, x, y);
	// Most squares hold only the particle's own element and empty pixels.
	uint32_t const own = pmap[y][x] & 0xFF;
	if (!set.has[own] && s.OnlyOwnOrEmpty(own))
		return false;
	__m128i hit = _mm_setzero_si128();
#pragma GCC unroll 8
	for (int k = 0; k < set.count; k++)
	{
		__m128i const id = _mm_set1_epi8(char(set.ids[k]));
		hit = _mm_or_si128(hit, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(s.outer, id), _mm_cmpeq_epi8(s.inner, id)),
									_mm_cmpeq_epi8(s.mid, id)));
	}
	return _mm_movemask_epi8(hit) != 0;
}
}
#endif

// True when a pixel that ScanNeighbours<R> would visit holds an element of the set. Reading
// without side effects, it lets a function whose scan only reacts to a few elements skip
// the ordered scan when none of them is near.
template <int R>
[[gnu::always_inline]] inline bool AnyNeighbourIn(const uint32_t (*pmap)[XRES], int x, int y, const ElementSet& set)
{
#if defined(__SSE2__)
	// Away from the edges, the whole square at once in type bytes.
	if constexpr (R == 2)
		if (precheck::SquareInside(x, y))
			return precheck::AnyInSquare(pmap, x, y, set);
#endif
	int const x0 = x - R < 0 ? 0 : x - R;
	int const x1 = x + R >= XRES ? XRES - 1 : x + R;
	int const y0 = y - R < 1 ? 1 : y - R;
	int const y1 = y + R >= YRES ? YRES - 1 : y + R;
	bool found = false;
	for (int ny = y0; ny <= y1; ny++)
		for (int nx = x0; nx <= x1; nx++)
			found |= set.has[pmap[ny][nx] & 0xFF] && (nx != x || ny != y);
	return found;
}

// MarkInSquare for squares that reach over an edge of the world, pixel by pixel.
inline uint64_t MarkMembersNearEdge(const uint32_t (*pmap)[XRES], int x, int y, const ElementSet& set)
{
	return MarkEach(pmap, x, y, [&](uint32_t entry) { return set.has[entry & 0xFF]; });
}

// --- powered machines: the on/off protocol (life 10 on, 9..1 switching off, 0 off) ---

// A machine that is switching off counts down; on and off hold.
inline void CountDownPower(Particle& p)
{
	if (p.life != 10 && p.life != 0)
		p.life = sat_sub(p.life, 1);
}

// An on machine switches on the idle machines of its element within two pixels and starts
// switching off when one of them is switching off. Call only while its own life is 10.
inline void SpreadPower(Simulation* sim, int i, int x, int y, int element)
{
	Particle* const parts = sim->parts;
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = sim->partMap[ny][nx];
		if (TYP(r) != element)
			return false;
		Particle& q = parts[ID(r)];
		if (q.life > 0 && q.life < 10)
			parts[i].life = 9;
		else if (q.life == 0)
			q.life = 10;
		return false;
	});
}

// A machine of `element` follows PSCN (on) and NSCN (off) sparks within two pixels, and
// its neighbours of the same element switching on or off.
inline void FollowPower(Simulation* sim, Particle& self, int x, int y, int element)
{
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = sim->partMap[ny][nx];
		if (!r)
			return false;
		Particle const& q = sim->parts[ID(r)];
		if (TYP(r) == PT_SPRK && q.life > 0 && q.life < 4)
		{
			if (q.ctype == PT_PSCN)
				self.life = 10;
			else if (q.ctype == PT_NSCN)
				self.life = 9;
		}
		else if (TYP(r) == element)
		{
			if (self.life == 10 && q.life > 0 && q.life < 10)
				self.life = 9;
			else if (self.life == 0 && q.life == 10)
				self.life = 10;
		}
		return false;
	});
}

// --- portals: channel of a temperature ---

// 0..100, as the wireless channels count them; NaN and anything below the first channel
// give 0, so the result always indexes the channel tables.
inline int ChannelOfTemperature(float temp)
{
	double const c = (double(temp) - 73.15) * 0.01 + 1.0;
	if (!(c >= 0.0))
		return 0;
	if (c >= double(CHANNELS - 1))
		return CHANNELS - 1;
	return int(c);
}

// --- neighbour scans that include row 0 ---

// As ScanNeighbours, but over every pixel of the world, row 0 included; with Centre the
// particle's own pixel is visited too (in its place in the column order).
template <int R, bool Centre, typename Visit>
inline bool ScanWorldNeighbours(int x, int y, Visit&& visit)
{
	for (int rx = -R; rx <= R; rx++)
		for (int ry = -R; ry <= R; ry++)
		{
			if (!Centre && !rx && !ry)
				continue;
			int const nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			if (visit(nx, ny, rx, ry))
				return true;
		}
	return false;
}

// As ScanNeighbours, but pixel row 0 is visited too (the burning gases see it).
template <int R, typename Visit>
inline bool ScanNeighboursWithTopRow(int x, int y, Visit&& visit)
{
	return ScanWorldNeighbours<R, false>(x, y, visit);
}

// --- gases, ice, embers and explosives ---

// Creates a particle on a random pixel of the 3 x 3 square around (x, y), the centre
// included. The y offset is drawn before the x offset. Returns the index or -1.
inline int CreateNear(Simulation* sim, int slot, int x, int y, int type)
{
	int const dy = Rand() % 3 - 1;
	int const dx = Rand() % 3 - 1;
	return sim->CreatePart(slot, x + dx, y + dy, type);
}

// --- radiation, radioactive matter and stickmen ---

// The particle-map entry at a pixel inside the world, or the energy-map entry when the
// particle map is empty there.
inline uint32_t PartOrEnergyAt(const Simulation* sim, int x, int y)
{
	uint32_t const r = sim->partMap[y][x];
	return r ? r : sim->energyMap[y][x];
}

// Velocity of the given speed in the direction angle (radians): vx = cos, vy = sin.
inline void SetPolarVelocity(Particle& p, float speed, float angle)
{
	p.vx = float(speed * std::cos(double(angle)));
	p.vy = float(speed * std::sin(double(angle)));
}

// Evens out a stored amount between two particles: one unit when they differ by one,
// else half the difference (rounded down) goes from `from` to `to`. The difference is
// taken in 64 bits, so script-set extremes cannot overflow it.
inline void ShareDifference(int32_t& from, int32_t& to)
{
	int64_t const d = int64_t(from) - to;
	if (d == 1)
	{
		to += 1;
		from -= 1;
	}
	else
	{
		to = int32_t(to + d / 2);
		from = int32_t(from - d / 2);
	}
}

// A float coordinate truncated toward zero, or -1 for NaN and values far outside the world
// (whose conversion to int would be undefined); TestMove and the bounds checks refuse -1.
inline int TruncPixel(float v)
{
	return (v > -1.0e6f && v < 1.0e6f) ? int(v) : -1;
}

// The pixel of a float coordinate (plus 0.5, truncated), with the same guard.
inline int RoundPixel(float v)
{
	return TruncPixel(v + 0.5f);
}

// The energy map's entry first, then the particle map's.
inline uint32_t EnergyOrPartAt(const Simulation* sim, int x, int y)
{
	uint32_t const r = sim->energyMap[y][x];
	return r ? r : sim->partMap[y][x];
}

// Truncation toward zero that saturates at the int range (NaN gives 0): scripts can put any
// value in a field, and a plain conversion of an out-of-range double is undefined.
inline int TruncSat(double v)
{
	if (!(v == v))
		return 0;
	if (v >= 2147483647.0)
		return 2147483647;
	if (v <= -2147483648.0)
		return -2147483647 - 1;
	return int(v);
}

// Colour of a wavelength bit set (photons, filters, rays): bits 18..29 count red, 9..20
// green, 0..11 blue, scaled so a full spectrum is white.
inline void WavelengthColour(int ctype, int& r, int& g, int& b)
{
	uint32_t const c = uint32_t(ctype);
	r = std::popcount((c >> 18) & 0xFFF);
	g = std::popcount((c >> 9) & 0xFFF);
	b = std::popcount(c & 0xFFF);
	int const x = 624 / (r + g + b + 1);
	r *= x;
	g *= x;
	b *= x;
}

// --- accelerators and decelerators ---

// Scales the velocity of every movable particle on the four sides by f; tmp tells the
// graphics whether anything was touched.
inline void ScaleTouching(Simulation* sim, Particle& self, int x, int y, float f)
{
	static constexpr int sideX[4] = {-1, 0, 0, 1};
	static constexpr int sideY[4] = {0, -1, 1, 0};
	self.tmp = 0;
	for (int k = 0; k < 4; k++)
	{
		int const nx = x + sideX[k], ny = y + sideY[k];
		if (!InScan(nx, ny))
			continue;
		uint32_t const r = PartOrEnergyAt(sim, nx, ny);
		if (!r || ID(r) >= NPART)
			continue;
		if (!(sim->elements[TYP(r)].Properties & (TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)))
			continue;
		self.tmp = 1;
		Particle& p = sim->parts[ID(r)];
		p.vx *= f;
		p.vy *= f;
	}
}

// --- putting out fire (waters, carbon dioxide) ---

// Particle i smothers the fire particle f and is used up by it one time in 150; true when
// i is gone (the caller's scan then ends).
inline bool PutOutFire(Simulation* sim, int i, int f)
{
	sim->KillPart(f);
	if (Rand() % 150 < 1)
	{
		sim->KillPart(i);
		return true;
	}
	return false;
}

// --- semiconductors (NTCT, PTCT) ---

// They cool down towards room temperature on their own.
inline void CoolSemiconductor(Particle& p)
{
	if (p.temp > 295.0f)
		p.temp -= 2.5f;
}

// --- radioactive matter (PLUT, URAN) ---

// One frame in 1000 it gives off `common`, one in 100000 `rare`. The radiation starts
// inside the matter, so it is made without the pixel checks.
inline void EmitRadiation(Simulation* sim, int x, int y, int common, int rare)
{
	if (Rand() % 1000 == 0)
		sim->CreatePart(-3, x, y, common);
	if (Rand() % 100000 == 0)
		sim->CreatePart(-3, x, y, rare);
}

// --- sensors (DTEC, TSNS) ---

// True when a pixel of the square of side 2r + 1 around (x, y), its centre and row 0 left
// out, holds an entry (the particle map's first) that `found` accepts; the search stops at
// the first. A negative radius searches nothing.
template <typename Found>
inline bool SenseSquare(const Simulation* sim, int x, int y, int r, Found&& found)
{
	for (int rx = r < 0 ? 1 : -r; rx <= r; rx++)
		for (int ry = -r; ry <= r; ry++)
		{
			int const nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || !InScan(nx, ny))
				continue;
			uint32_t const e = PartOrEnergyAt(sim, nx, ny);
			if (e && found(e))
				return true;
		}
	return false;
}

// --- spawn points (SPAWN, SPAWN2) ---

// Makes the stickman of `type` on its spawn point while it is not in the world; creation
// lets it stand there.
inline void RespawnFigure(Simulation* sim, const StickmanState& figure, int x, int y, int type)
{
	if (!figure.spawned)
		sim->CreatePart(-1, x, y, type);
}

// --- glows (radiation, sparks) ---

// Draws the particle's glow of alpha a and colour (r, g, b) added over its pixel.
inline void AddFireGlow(int* pixelMode, int* fireA, int* fireR, int* fireG, int* fireB, int a, int r, int g, int b)
{
	*fireA = a;
	*fireR = r;
	*fireG = g;
	*fireB = b;
	*pixelMode |= FIRE_ADD;
}

// --- random neighbours, vines ---

// A random pixel of the (2R+1) x (2R+1) square around (x, y), the x offset drawn before the
// y offset. False when it is the centre or outside the scan (the draws are made anyway).
template <int R>
inline bool RandomNeighbour(int x, int y, int& nx, int& ny)
{
	int const a = Rand();
	int const b = Rand();
	int const rx = a % (2 * R + 1) - R, ry = b % (2 * R + 1) - R;
	nx = x + rx;
	ny = y + ry;
	return (rx || ry) && InScan(nx, ny);
}

// A new vine tip at (x, y) at the temperature of the plant it grows from; its index or -1.
inline int SproutVine(Simulation* sim, int x, int y, float temp)
{
	int const j = sim->CreatePart(-1, x, y, PT_VINE);
	if (j >= 0)
		sim->parts[j].temp = temp;
	return j;
}

// --- isotope Z (ISOZ, ISZS) ---

// Under negative pressure it decays into a fast photon.
inline void DecayUnderSuction(Simulation* sim, int i, int x, int y)
{
	if (Rand() % 200 == 0 && Rand() % 1000 < sat_int(-4.0f * CellAt(sim->airPressure, x, y)))
	{
		sim->CreatePart(i, x, y, PT_PHOT);
		float const speed = (Rand() % 228 + 128) * 0.007874016f;
		float const angle = (Rand() % 360) * 0.01745328f;
		SetPolarVelocity(sim->parts[i], speed, angle);
	}
}
