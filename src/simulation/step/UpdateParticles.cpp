#include "simulation/Simulation.h"

#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Random.h"
#include "simulation/step/MoveTest.h"
#include "simulation/step/ParticlePhysics.h"
#include "simulation/GravityField.h"
#include "simulation/ParticleMaps.h"
#include "simulation/step/UpdateLoopHelpers.h"
#include "simulation/elements/Elements.h"

using loop::InInnerArea;
using loop::SafePixel;

void loop::RefreshLoopElements(Simulation& sim)
{
	bool const fieldFree = loop::NewtonianFieldFree(sim);
	for (int t = 0; t < PT_NUM; t++)
	{
		Element const& el = sim.elements[t];
		LoopElement& le = sim.loopElements[t];
		le = LoopElement{};
		le.airLoss = el.AirLoss;
		le.airDrag = el.AirDrag;
		le.hotAir = el.HotAir;
		le.gravity = el.Gravity;
		le.loss = el.Loss;
		le.advection = el.Advection;
		le.diffusion = el.Diffusion;
		le.collision = el.Collision;
		le.properties = el.Properties;
		le.falldown = el.Falldown;
		le.heatConduct = el.HeatConduct;
		le.update = el.Update;
		uint32_t f = 0;
		bool const stickman = t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
		if (stickman)
			f |= LOOP_STICKMAN;
		if (t == PT_NBLE || t == PT_GAS)
			f |= LOOP_PRESSURE_TO_3_5;
		if (t == PT_ANAR)
			f |= LOOP_ANTI_NEWTONIAN;
		else if ((el.Properties & TYPE_SOLID) || stickman)
			f |= LOOP_NO_NEWTONIAN;
		if (el.Properties & TYPE_ENERGY)
			f |= LOOP_ENERGY;
		if (el.Properties & TYPE_LIQUID)
			f |= LOOP_CONVECTS;
		if (t == PT_GEL || t == PT_HSWC)
			f |= LOOP_OWN_HEAT_RULES;
		if (t == PT_SPRK || (el.Explosive & 2) || el.HighPressureTransition >= 0 || el.LowPressureTransition >= 0)
			f |= LOOP_FORCE_RULES;
		if (el.Properties & PROP_CONDUCTS)
			f |= LOOP_CONDUCTS;
		if (t == PT_LIFE)
			f |= LOOP_LIFE;
		if (le.diffusion != 0.0f)
			f |= LOOP_DIFFUSES;
		// x + 0 is x except for -0; x - 0 is x; NaNs are left to the adds.
		if (fieldFree && !std::isnan(el.Gravity) && (t == PT_ANAR || std::bit_cast<uint32_t>(el.Gravity) != 0x80000000u))
			f |= LOOP_FIELD_FREE;
		le.flags = f;
		le.heatShare = !el.HeatConduct ? HEAT_SHARE_NEVER
			: t == 0                   ? HEAT_SHARE_ENTRY
			: t == PT_HSWC             ? HEAT_SHARE_SWITCHED
									   : HEAT_SHARE_ALWAYS;
	}
	loop::MarkHeatExclusions(sim);
}

namespace
{
bool IsStickman(int t)
{
	return t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
}

// What is left of a photon's colour after it meets element e; unchanged for most.
int FilterColour(int e, int ctype)
{
	switch (e)
	{
	case PT_PSCN:
	case PT_NSCN:
	case PT_SPRK:
	case PT_COAL:
	case PT_BCOL:
		return 0;
	case PT_PLEX: return ctype & 0x1F00003E;
	case PT_NITR:
	case PT_PLNT: return ctype & 0x0007C000;
	case PT_NBLE: return ctype & 0x3FFF8000;
	case PT_LAVA: return ctype & 0x3FF00000;
	case PT_ACID: return ctype & 0x1FE001FE;
	case PT_DUST: return ctype & 0x3FFFFFC0;
	case PT_SNOW: return ctype & 0x03FFFFFF;
	case PT_GOO: return ctype & 0x3FFAAA00;
	case PT_PLUT: return ctype & 0x001FCE00;
	case PT_URAN: return ctype & 0x003FC000;
	default: return ctype;
	}
}
}

// MoveToFloat, with its commonest case inline: a slow particle whose target is still its
// own pixel only updates its position.
static inline int Move(Simulation& sim, int i, int x, int y, float fx, float fy)
{
	Particle& p = sim.parts[i];
	if (p.type && SafePixel(fx) == x && SafePixel(fy) == y)
	{
		p.x = fx;
		p.y = fy;
		return 1;
	}
	return sim.MoveToFloat(i, x, y, fx, fy);
}

namespace
{
// MoveToFloat for the moves of one particle of a non-energy element from one start pixel,
// as a blocked particle tries its alternatives. Refused, such a mover changes nothing (no
// draw, no exchange with the occupant), so a refusal by the move test is answered here, and
// a pixel refused once is not asked again while nothing else has happened in between.
class MatterMover
{
public:
	MatterMover(Simulation& sim, int i, int x, int y) : sim(sim), p(sim.parts[i]), i(i), x(x), y(y) {}

	int operator()(float fx, float fy)
	{
		if (!p.type)
			return 0;
		int const nx = SafePixel(fx), ny = SafePixel(fy);
		if (nx == x && ny == y)
		{
			p.x = fx;
			p.y = fy;
			return 1;
		}
		if (nx == refusedX && ny == refusedY)
			return 0;
		int r;
		if (InWorld(nx, ny) && loop::MoveRefused(sim, p.type, nx, ny))
			r = 0;
		else
			r = sim.MoveToFloat(i, x, y, fx, fy);
		if (!r)
		{
			refusedX = nx;
			refusedY = ny;
		}
		return r;
	}

private:
	Simulation& sim;
	Particle& p;
	int const i, x, y;
	int refusedX = -1, refusedY = -1;
};

// Whether cells c0..c1 of both wall rows hold no wall (0 <= c0 <= c1 < XCELLS).
inline bool CellsFree(const uint8_t* a, const uint8_t* b, int c0, int c1)
{
#if defined(__SSE2__)
	// The common spans (up to 16 cells) in one load a row, when it stays inside the row.
	int const n = c1 - c0 + 1;
	if (n <= 16 && c0 + 16 <= XCELLS)
	{
		__m128i const walls = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + c0)),
			_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c0)));
		unsigned const none = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(walls, _mm_setzero_si128())));
		unsigned const span = (1u << n) - 1;
		return (none & span) == span;
	}
#endif
	for (int c = c0; c <= c1; c++)
		if (a[c] || b[c])
			return false;
	return true;
}

// From j (lo <= j < hi, hi - lo >= N), stepping by dir, the first pixel whose bit is set in
// differs(from), the mask of the N pixels from..from + N - 1; lo - 1 or hi when there is none.
// Whole blocks until one holds a change; then the block that ends at the edge of the range
// (it may go over pixels already passed, whose bits are dropped). Each block stays inside
// lo..hi - 1.
template <int N, class Differs>
[[gnu::always_inline]] inline int FirstSetInBlocks(Differs differs, int j, int dir, int lo, int hi)
{
	if (dir > 0)
	{
		for (; j + N <= hi; j += N)
			if (unsigned const m = differs(j))
				return j + __builtin_ctz(m);
		if (j == hi)
			return hi;
		unsigned const m = differs(hi - N) >> (j - (hi - N));
		return m ? j + __builtin_ctz(m) : hi;
	}
	for (; j - (N - 1) >= lo; j -= N)
		if (unsigned const m = differs(j - (N - 1)))
			return j - (N - 1) + (31 - __builtin_clz(m));
	if (j < lo)
		return j;
	unsigned const m = differs(lo) & ((2u << (j - lo)) - 1);
	return m ? lo + (31 - __builtin_clz(m)) : lo - 1;
}

#if defined(__SSE2__)
// For four pixels from a and from b: their map entries XORed with `type` (t in every lane),
// ORed; the low byte of a lane is 0 where both entries hold t by their type byte.
[[gnu::always_inline]] inline __m128i TypesDiffer4(const uint32_t* a, const uint32_t* b, __m128i type)
{
	return _mm_or_si128(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)), type),
		_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), type));
}
#endif

// From j, stepping by dir within lo <= j < hi, the first pixel where row a or row b does not
// hold element t (by the map entry's own type byte); lo or hi when there is none. Long is for
// a search that mostly runs its whole range through a body of liquid: blocks of sixteen then,
// which cost more where the change comes early.
template <bool Long>
[[gnu::always_inline]] inline int SkipOwnKind(const uint32_t* a, const uint32_t* b, int t, int j, int dir, int lo, int hi)
{
	if (j < lo || j >= hi)
		return j;
#if defined(__SSE2__)
	// Sixteen or eight pixels at a time. For four pixels from `at`: the type bytes of both
	// rows XORed with t, ORed, moved to the top of each entry (zero where both hold t).
	__m128i const type = _mm_set1_epi32(t);
	auto differs4 = [&](int at) { return _mm_slli_epi32(TypesDiffer4(a + at, b + at, type), 24); };
	// Packed to a byte a pixel, then to a bit: saturation keeps a non-zero entry non-zero.
	auto bits = [](__m128i bytes) {
		return unsigned(~_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
	};
	auto differs16 = [&](int from) {
		return bits(_mm_packs_epi16(_mm_packs_epi32(differs4(from), differs4(from + 4)),
				   _mm_packs_epi32(differs4(from + 8), differs4(from + 12)))) &
			0xFFFFu;
	};
	if (Long)
	{
		// Most searches run 1 to 32 pixels from j to their end: one or two blocks of sixteen
		// cover them, the one from j (its pixels past the end dropped) and the one at the end
		// (overlapping pixels hold no change, or the first block would have found it). The
		// side drawn only picks the blocks and the end of the mask to read, without a branch
		// on the draw. A first block past the row's ends takes the general way.
		int const n = dir > 0 ? hi - j : j - lo + 1;
		int from = dir > 0 ? j : j - 15;
		if (n <= 32 && from >= 0 && from + 16 <= XRES)
		{
			unsigned const side = n >= 16 ? 0xFFFFu : dir > 0 ? (1u << n) - 1 : (0xFFFFu << (16 - n)) & 0xFFFFu;
			unsigned m = differs16(from) & side;
			if (!m)
			{
				if (n <= 16)
					return dir > 0 ? hi : lo - 1;
				from = dir > 0 ? hi - 16 : lo;
				m = differs16(from);
				if (!m)
					return dir > 0 ? hi : lo - 1;
			}
			return dir > 0 ? from + __builtin_ctz(m) : from + (31 - __builtin_clz(m));
		}
		if (hi - lo >= 16)
			return FirstSetInBlocks<16>(differs16, j, dir, lo, hi);
	}
	if (hi - lo >= 8)
		return FirstSetInBlocks<8>([&](int from) {
			return bits(_mm_packs_epi16(_mm_packs_epi32(differs4(from), differs4(from + 4)), _mm_setzero_si128())) &
				0xFFu;
		}, j, dir, lo, hi);
#endif
	while (j >= lo && j < hi && !((a[j] ^ uint32_t(t)) & 0xFF) && !((b[j] ^ uint32_t(t)) & 0xFF))
		j += dir;
	return j;
}

// The same as a call, for the rarer callers: the scan is large to copy into each. The
// commonest, SettleLiquidFromStart, has it inline.
[[gnu::noinline]] int SkipOwnKindOutOfLine(const uint32_t* a, const uint32_t* b, int t, int j, int dir, int lo, int hi)
{
	return SkipOwnKind<false>(a, b, t, j, dir, lo, hi);
}

// From row j (lo <= j < hi), stepping by Dir, the first row where column x of the particle
// map does not hold element t (by the entry's type byte) or whose cell holds a wall; lo - 1
// or hi when there is none. The walls are read once a cell, to cut the range short.
template <int Dir>
int SkipOwnColumn(const Simulation& sim, int x, int t, int j, int lo, int hi)
{
	// Pixels and rows of the world: the divisions need no sign fix.
	uint8_t const* const walls = &sim.wallMap[0][unsigned(x) / CELL];
	int end = Dir > 0 ? hi : lo - 1;
	int const firstCell = int(unsigned(j) / CELL), lastCell = int(unsigned(Dir > 0 ? end - 1 : end + 1) / CELL);
	// Most columns have no wall in reach: the cells' walls ORed together say so without a
	// branch a cell; only when one is there is it looked for.
	int const c0 = std::min(firstCell, lastCell), c1 = std::max(firstCell, lastCell);
	// Four cells a step, then one by one: less of the loop's own work a cell.
	unsigned any = 0;
	int c = c0;
	for (; c + 3 <= c1; c += 4)
		any |= walls[c * XCELLS] | walls[(c + 1) * XCELLS] | walls[(c + 2) * XCELLS] | walls[(c + 3) * XCELLS];
	for (; c <= c1; c++)
		any |= walls[c * XCELLS];
	if (any)
		for (int c = firstCell; Dir > 0 ? c <= lastCell : c >= lastCell; c += Dir)
			if (walls[c * XCELLS])
			{
				end = Dir > 0 ? std::max(j, c * CELL) : std::min(j, c * CELL + CELL - 1);
				break;
			}
	// Four rows at a time while four are left, each a compare of its type byte in memory;
	// the row that differs is then found one by one.
	static_assert(std::endian::native == std::endian::little, "the type byte is the entry's first");
	constexpr int step = Dir * XRES * int(sizeof(uint32_t));
	uint8_t const* at = reinterpret_cast<const uint8_t*>(&sim.partMap[j][x]);
	uint8_t const own = uint8_t(t);
	int left = (end - j) * Dir;
	auto ownFour = [&](const uint8_t* from) {
		return from[0] == own && from[step] == own && from[2 * step] == own && from[3 * step] == own;
	};
	// Eight rows a step while eight are left: less of the loop's own work a row.
	while (left >= 8 && ownFour(at) && ownFour(at + 4 * step))
	{
		at += 8 * step;
		left -= 8;
	}
	if (left >= 4 && ownFour(at))
	{
		at += 4 * step;
		left -= 4;
	}
	for (; left > 0 && *at == own; left--)
		at += step;
	return end - left * Dir;
}
}

// Unit direction of gravity at pixel (px, py): the mode's pull plus the Newtonian field.
// False when there is (almost) none.
static bool GravityDirection(const Simulation& sim, int px, int py, float gravity, float& gx, float& gy)
{
	loop::ModeGravity(sim.gravityMode, px, py, gravity, gx, gy);
	int const cell = (unsigned(py) / CELL) * XCELLS + unsigned(px) / CELL;
	gx += sim.gravityX[cell];
	gy += sim.gravityY[cell];
	float const m = std::max(std::fabs(gx), std::fabs(gy));
	if (m < 0.0001f)
		return false;
	gx /= m;
	gy /= m;
	return true;
}

namespace
{
// The first pixel from clearX + dir, stepping by dir within lo..hi - 1, where the sideways
// flow along the ground may try something. Inside a body of liquid every pixel of both rows
// holds its own kind, and nothing is tried there: such pixels are skipped quickly while the
// cells of the search hold no wall. Outside lo..hi - 1 when the whole search is of them.
inline int FirstFlowTry(const Simulation& sim, int t, int dir, int finY, int clearX, int clearY, int lo, int hi)
{
	int const j = clearX + dir;
	// Rows and pixels of the world: the divisions need no sign fix.
	uint8_t const* const wallRows = &sim.wallMap[0][0];
	if (lo < hi && CellsFree(wallRows + loop::wallRowStart[finY], wallRows + loop::wallRowStart[clearY],
					   unsigned(lo) / CELL, unsigned(hi - 1) / CELL))
		return SkipOwnKindOutOfLine(sim.partMap[finY], sim.partMap[clearY], t, j, dir, lo, hi);
	return j;
}

// A blocked liquid's sideways flow in plain vertical gravity from pixel j on (given by
// FirstFlowTry, inside lo..hi - 1): the first gap in the rows of the target and of the clear
// point, then as far down as the liquid is open. The move's result: 1 moved, 0 not, -1 gone.
int FlowAlongGround(Simulation& sim, MatterMover& move, int i, int t, int dir, int rt, int finY, int clearY, float fy,
	float clearFy, int j, int lo, int hi)
{
	Particle& p = sim.parts[i];
	uint32_t const* const finRow = sim.partMap[finY];
	uint32_t const* const clearRow = sim.partMap[clearY];
	// Rows of the world, their rows of cells by table.
	uint8_t const* const finWalls = &sim.wallMap[0][0] + loop::wallRowStart[finY];
	uint8_t const* const clearWalls = &sim.wallMap[0][0] + loop::wallRowStart[clearY];
	int s = 0;
	for (; j >= lo && j < hi; j += dir)
	{
		unsigned const jc = unsigned(j) / CELL;
		bool const clearOwn = TYP(clearRow[j]) == t;
		if (TYP(finRow[j]) == t && !finWalls[jc] && clearOwn && !clearWalls[jc])
			continue;
		if (TYP(finRow[j]) != t || finWalls[jc])
		{
			s = move(float(j), fy);
			if (s)
				break;
		}
		if (finY != clearY && (TYP(clearRow[j]) != t || clearWalls[jc]))
		{
			s = move(float(j), clearFy);
			if (s)
				break;
		}
		int const w = clearWalls[jc];
		if (TYP(clearRow[j]) != t || (w && w != WL_STREAMLINE))
			break;
	}
	if (s == 1)
	{
		int const nx = SafePixel(p.x), ny = SafePixel(p.y);
		int const down = p.vy > 0 ? 1 : -1;
		MatterMover moveOn(sim, i, nx, ny);
		int const lo = std::max(0, ny - rt), hi = std::min(YRES, ny + rt);
		// Most of the column is the liquid's own kind without a wall, where nothing is tried:
		// such rows are passed over quickly.
		int j = ny + down;
		if (j >= lo && j < hi)
			j = down > 0 ? SkipOwnColumn<1>(sim, nx, t, j, lo, hi) : SkipOwnColumn<-1>(sim, nx, t, j, lo, hi);
		for (; j >= lo && j < hi; j += down)
		{
			int const w = sim.wallMap[unsigned(j) / CELL][unsigned(nx) / CELL];
			if ((TYP(sim.partMap[j][nx]) != t || w) && moveOn(float(nx), float(j)))
				break;
			if (TYP(sim.partMap[j][nx]) != t || (w && w != WL_STREAMLINE))
				break;
		}
	}
	return s;
}

// Under radial or Newtonian gravity: flow across the local gravity direction, then along it.
int FlowAcrossGravity(Simulation& sim, MatterMover& move, int i, int t, int dir, int rt, float gravity, int clearX,
	int clearY, float clearFx, float clearFy)
{
	Particle& p = sim.parts[i];
	float pfx = clearFx, pfy = clearFy;
	int px = clearX, py = clearY;
	int s = 0;
	float gx, gy, prevGx = 0.0f, prevGy = 0.0f;
	for (int j = 0; j < rt; j++)
	{
		if (!GravityDirection(sim, px, py, gravity, gx, gy))
			break;
		if (j)
		{
			// Following the change of direction keeps liquid balls round in radial gravity.
			pfx += float(dir) * (gy * 2.0f - prevGy);
			pfy -= float(dir) * (gx * 2.0f - prevGx);
		}
		else
		{
			pfx += float(dir) * gy;
			pfy -= float(dir) * gx;
		}
		prevGx = gx;
		prevGy = gy;
		px = SafePixel(pfx);
		py = SafePixel(pfy);
		if (!InWorld(px, py))
			break;
		if (TYP(sim.partMap[py][px]) != t || sim.wallMap[unsigned(py) / CELL][unsigned(px) / CELL])
		{
			s = move(pfx, pfy);
			if (s)
				break;
			if (sim.wallMap[unsigned(py) / CELL][unsigned(px) / CELL] != WL_STREAMLINE)
				break;
		}
	}
	if (s == 1)
	{
		px = SafePixel(p.x);
		py = SafePixel(p.y);
		MatterMover moveOn(sim, i, px, py);
		for (int j = 0; j < rt; j++)
		{
			if (!GravityDirection(sim, px, py, gravity, gx, gy))
				break;
			pfx += gx;
			pfy += gy;
			px = SafePixel(pfx);
			py = SafePixel(pfy);
			if (!InWorld(px, py))
				break;
			if (TYP(sim.partMap[py][px]) != t || sim.wallMap[unsigned(py) / CELL][unsigned(px) / CELL])
			{
				if (moveOn(pfx, pfy) || sim.wallMap[unsigned(py) / CELL][unsigned(px) / CELL] != WL_STREAMLINE)
					break;
			}
		}
	}
	return s;
}

// Where a move goes: the target, and the clear point before the first obstacle on the way,
// as positions and as pixels.
struct MovePath
{
	float fx, fy, clearFx, clearFy;
	int finX, finY, clearX, clearY;
};

// The end of MoveMatter for a powder or liquid once the side to search first is drawn: a
// diagonal slide, unless the particle sits still in a block of its own kind; liquids flow,
// along the ground in plain vertical gravity, else across the local gravity; what has not
// moved tries the last clear position of its path, else remembers being stuck. The
// collision follows, unless the particle is gone.
// Inline in both callers: the one for slow movers knows the clear point is the start.
// Slides is true where the caller has shown the slides are to be tried.
template <bool Slides = false>
[[gnu::always_inline]] inline void SlideFlowOrSettle(Simulation& sim, MatterMover& move, int i,
	const loop::ParticleStep& st, int x, int y, int t, const MovePath& path, bool stagnant, int dir)
{
	Particle& p = sim.parts[i];
	LoopElement const& el = sim.loopElements[t];
	int const finX = path.finX, finY = path.finY, clearX = path.clearX, clearY = path.clearY;
	float const clearFx = path.clearFx, clearFy = path.clearFy;
	auto collide = [&p, &el] {
		if (p.type)
		{
			p.vx *= el.collision;
			p.vy *= el.collision;
		}
	};
	if (Slides || ((clearX != x || clearY != y || st.otherNeighbours || st.emptyNeighbours) &&
					  (std::fabs(p.vx) > 0.01f || std::fabs(p.vy) > 0.01f)))
	{
		float dx = p.vx - p.vy * float(dir);
		float dy = p.vy + p.vx * float(dir);
		float const m = std::max(std::fabs(dx), std::fabs(dy));
		dx /= m;
		dy /= m;
		if (int const r = move(clearFx + dx, clearFy + dy))
		{
			if (r > 0)
				collide();
			return;
		}
		if (int const r = move(clearFx + dy * float(dir), clearFy - dx * float(dir)))
		{
			if (r > 0)
				collide();
			return;
		}
	}

	int flowed = 0;
	bool const clearInWorld = InWorld(clearX, clearY) && InWorld(finX, finY);
	if (el.falldown == 2 && clearInWorld)
	{
		bool const newtonian = sim.gravityField && sim.gravityField->enabled;
		int const rt = (stagnant && !st.otherNeighbours) ? 10 : 30;
		if (!newtonian && sim.gravityMode == 0 && p.vy > std::fabs(p.vx))
		{
			// Inline up to the first pixel to try: inside a body of liquid there is none.
			int const reach = t == PT_GEL ? int(float(p.tmp) * 0.2f + 5.0f) : rt;
			int const lo = std::max(0, clearX - reach), hi = std::min(XRES, clearX + reach);
			int const j = FirstFlowTry(sim, t, dir, finY, clearX, clearY, lo, hi);
			if (j >= lo && j < hi)
				flowed = FlowAlongGround(sim, move, i, t, dir, reach, finY, clearY, path.fy, clearFy, j, lo, hi);
		}
		else if (std::fabs(p.vx * st.gx + p.vy * st.gy) > std::fabs(p.vx * st.gy - p.vy * st.gx))
			flowed = FlowAcrossGravity(sim, move, i, t, dir, rt, el.gravity, clearX, clearY, clearFx, clearFy);
	}
	if (flowed == 0 && !((clearX != x || clearY != y) && move(clearFx, clearFy)))
		p.flags |= FLAG_STAGNANT;
	collide();
}

// The movement of a particle of a non-energy element other than the stickmen along its path:
// solids without a fall mode bounce; powders and liquids that are blocked slide diagonally,
// flow sideways, or settle.
void MoveMatter(Simulation& sim, int i, const loop::ParticleStep& st, int x, int y, int t, const MovePath& path,
	bool stagnant)
{
	Particle& p = sim.parts[i];
	LoopElement const& el = sim.loopElements[t];
	float const fx = path.fx, fy = path.fy, clearFx = path.clearFx, clearFy = path.clearFy;
	int const finX = path.finX, finY = path.finY;
	MatterMover move(sim, i, x, y);
	if (el.falldown == 0)
	{
		if (move(fx, fy) || !p.type)
			return;
		// Bounce off what blocked it.
		int const bx = std::clamp(finX, x - 2, x + 2);
		int const by = std::clamp(finY, y - 2, y + 2);
		int r = move(float(2 * x - bx) + 0.25f, float(by) + 0.25f);
		if (r)
		{
			if (r > 0)
				p.vx *= el.collision;
			return;
		}
		r = move(float(bx) + 0.25f, float(2 * y - by) + 0.25f);
		if (r)
		{
			if (r > 0)
				p.vy *= el.collision;
			return;
		}
		if (p.type)
		{
			p.vx *= el.collision;
			p.vy *= el.collision;
		}
		return;
	}

	// Powders and liquids.
	if (sim.waterEEnabled && el.falldown == 2 && Rand() % 400 <= 1)
	{
		if (!sim.EqualiseWater(x, y, i, y, p.tmp2))
			return;
	}
	if (move(fx, fy) || !p.type)
		return;

	auto collide = [&p, &el] {
		if (p.type)
		{
			p.vx *= el.collision;
			p.vy *= el.collision;
		}
	};
	// A blocked move first keeps one axis of its target.
	if (finX != x)
	{
		if (int const r = move(fx, clearFy))
		{
			if (r > 0)
				collide();
			return;
		}
	}
	if (finY != y)
	{
		if (int const r = move(clearFx, fy))
		{
			if (r > 0)
				collide();
			return;
		}
	}

	int const dir = Rand() % 2 * 2 - 1; // search left or right first
	SlideFlowOrSettle(sim, move, i, st, x, y, t, path, stagnant, dir);
}

// The path of a move by velocity from pixel (x, y): the target, and the clear point before
// the first obstacle. Fast particles step 2 pixels at a time and stop at the first obstacle,
// so nothing tunnels through occupied pixels or blocking walls; a detector wall on the way
// is sparked.
MovePath TracePath(Simulation& sim, const Particle& p, int x, int y, int t)
{
	float const vx = p.vx, vy = p.vy;
	float fx, fy, clearFx, clearFy;
	int clearX, clearY;
	// The larger of the two speeds; a NaN one gives way to the other, as fmax does.
	float mv = std::fabs(vx);
	if (std::fabs(vy) > mv || mv != mv)
		mv = std::fabs(vy);
	if (mv < 2.0f)
	{
		clearFx = p.x;
		clearFy = p.y;
		clearX = x;
		clearY = y;
		fx = p.x + vx;
		fy = p.y + vy;
	}
	else
	{
		float const sx = 2.0f * vx / mv, sy = 2.0f * vy / mv;
		fx = p.x;
		fy = p.y;
		// Ends within about 300 steps: each one moves 2 pixels along the larger axis, and a
		// NaN or infinite step leaves the area at once.
		for (;;)
		{
			mv -= 2.0f;
			fx += sx;
			fy += sy;
			if (mv <= 0.0f)
			{
				fx = p.x + vx;
				fy = p.y + vy;
				break;
			}
			int const px = SafePixel(fx), py = SafePixel(fy);
			if (!InInnerArea(px, py) || sim.partMap[py][px])
				break;
			int const w = sim.wallMap[unsigned(py) / CELL][unsigned(px) / CELL];
			if (w && (w == WL_ABSORB_WALL || !sim.TestMoveRaw(t, px, py, nullptr)))
				break;
			if (w == WL_DETECTOR && sim.electricMap[unsigned(py) / CELL][unsigned(px) / CELL] <= 7)
				sim.SparkConductiveWalls(unsigned(px) / CELL, unsigned(py) / CELL);
		}
		clearFx = fx - sx;
		clearFy = fy - sy;
		clearX = SafePixel(clearFx);
		clearY = SafePixel(clearFy);
	}
	return MovePath{fx, fy, clearFx, clearFy, SafePixel(fx), SafePixel(fy), clearX, clearY};
}

// The stickman engine does its own collisions; the head goes wherever it is pushed.
void MoveStickman(Simulation& sim, int i, int x, int y, int t)
{
	Particle& p = sim.parts[i];
	float const nxf = p.x + p.vx, nyf = p.y + p.vy;
	int const nx = SafePixel(nxf), ny = SafePixel(nyf);
	if (nx != x || ny != y)
	{
		TakeOffMaps(sim, i, x, y);
		if (!InInnerArea(nx, ny))
		{
			sim.KillPart(i);
			p.x = nxf;
			p.y = nyf;
			return;
		}
		PutOnMap(sim, i, nx, ny, t);
	}
	p.x = nxf;
	p.y = nyf;
}

// An energy particle: refraction into or out of glass, the move, and when it is blocked
// the pipe that takes it, the colour filter of what it met and a reflection.
void MoveEnergy(Simulation& sim, int i, int x, int y, int t, const MovePath& path, bool stagnant)
{
	Particle& p = sim.parts[i];
	float fx = path.fx, fy = path.fy;
	int finX = path.finX, finY = path.finY;
	if (t == PT_PHOT && (p.flags & FLAG_SKIPMOVE))
	{
		p.flags &= ~(FLAG_SKIPMOVE | FLAG_STAGNANT);
		return;
	}
	if (t == PT_PHOT && InWorld(finX, finY) && !loop::RefractPhoton(sim, i, x, y, fx, fy, finX, finY))
		return;

	if (stagnant)
	{
		// Blocked last frame too: one try at the target pixel's centre, else it is gone.
		if (!Move(sim, i, x, y, float(finX), float(finY)) && p.type)
			sim.KillPart(i);
		return;
	}
	if (Move(sim, i, x, y, fx, fy))
		return;
	p.flags |= FLAG_STAGNANT;
	if (t == PT_NEUT && Rand() % 1000 < 100)
	{
		sim.KillPart(i);
		return;
	}
	if (!p.type || !InWorld(finX, finY))
		return; // absorbed or taken by a portal on the way
	uint32_t const target = sim.partMap[finY][finX];
	int const o = TYP(target);
	if ((o == PT_PIPE || o == PT_PPIP) && !(sim.parts[ID(target)].tmp & 0xFF))
	{
		Element_PIPE::StoreInPipe(p, sim.parts[ID(target)]);
		sim.KillPart(i);
		return;
	}
	p.ctype = FilterColour(o, p.ctype);
	float nx, ny;
	if (!sim.FindSurfaceNormal(t, p.x, p.y, p.vx, p.vy, nx, ny))
	{
		if (t != PT_NEUT)
			sim.KillPart(i);
		return;
	}
	// Reflect now; the move waits for the next frame, so fast particles reflect and
	// refract from where they are.
	float const d = p.vy * ny + nx * p.vx;
	p.vx -= 2.0f * nx * d;
	p.vy -= 2.0f * ny * d;
	if (t != PT_ELEC && t != PT_NEUT && !(p.ctype & 0x3FFFFFFF))
		sim.KillPart(i);
}

// The path of a slow particle of matter on pixel (x, y): the single step to its target, from
// the start as the clear point. Rebuilt by the out-of-line movers from the record, which has
// not changed since the loop added the same speeds to the same position, so the loop keeps
// nothing in memory for them.
MovePath SlowPath(const Particle& p, int x, int y)
{
	float const fx = p.x + p.vx, fy = p.y + p.vy;
	return MovePath{fx, fy, p.x, p.y, SafePixel(fx), SafePixel(fy), x, y};
}

// MoveMatter for a slow particle from its own pixel.
[[gnu::noinline]] void MoveMatterFromStart(Simulation& sim, int i, const loop::ParticleStep& st, int x, int y, int t,
	bool stagnant)
{
	MoveMatter(sim, i, st, x, y, t, SlowPath(sim.parts[i], x, y), stagnant);
}

// MoveMatterFromStart where the move test allows the target: MoveMatter's first move, made
// without its setup. Where it moves or removes the particle, MoveMatter goes no further;
// refused all the same (by a rule beyond the test), it changed nothing, and MoveMatter makes
// it again.
[[gnu::noinline]] void MoveToTargetFromStart(Simulation& sim, int i, const loop::ParticleStep& st, int x, int y,
	int t, bool stagnant)
{
	Particle& p = sim.parts[i];
	MovePath const path = SlowPath(p, x, y);
	if (sim.MoveToFloat(i, x, y, path.fx, path.fy) || !p.type)
		return;
	MoveMatter(sim, i, st, x, y, t, path, stagnant);
}

// SlideFlowOrSettle from the pixel a slow mover started on; out of line, so the refusal tests
// of SettleIfBlocked stay inline in the loop and only the slides and flows pay for a call.
// The start is the step's pixel, the element the record's, as for SettleLiquidFromStart.
// Slides as for SlideFlowOrSettle.
template <bool Slides = false>
[[gnu::noinline]] void SlideFlowOrSettleFromStart(Simulation& sim, int i, const loop::ParticleStep& st, bool stagnant,
	int dir)
{
	int const x = st.x, y = st.y, t = sim.parts[i].type;
	MatterMover move(sim, i, x, y);
	SlideFlowOrSettle<Slides>(sim, move, i, st, x, y, t, SlowPath(sim.parts[i], x, y), stagnant, dir);
}

// The end of SlideFlowOrSettle for a liquid on its start pixel that neither slides nor flows
// across gravity, once FirstFlowTry has found pixel j to try: the flow along the ground, then
// the settling. Out of line, as most blocked liquids find nothing to try.
[[gnu::noinline]] void FlowFromStart(Simulation& sim, int i, int x, int y, int t, int dir, int reach, int finY, float fy,
	float clearFy, int j, int lo, int hi)
{
	Particle& p = sim.parts[i];
	MatterMover move(sim, i, x, y);
	if (FlowAlongGround(sim, move, i, t, dir, reach, finY, y, fy, clearFy, j, lo, hi) == 0)
		p.flags |= FLAG_STAGNANT;
	if (p.type)
	{
		float const collision = sim.loopElements[t].collision;
		p.vx *= collision;
		p.vy *= collision;
	}
}

// A liquid that stays on its pixel: stagnant, its velocity (vx, vy as read) slowed by its
// collision.
[[gnu::always_inline]] inline void SettleInPlace(Simulation& sim, Particle& p, int t, float vx, float vy)
{
	p.flags |= FLAG_STAGNANT;
	float const collision = sim.loopElements[t].collision;
	p.vx = vx * collision;
	p.vy = vy * collision;
}

// SlideFlowOrSettleFromStart for a liquid without a diagonal slide to try. Most blocked liquids
// do not flow across gravity either, and inside their body the search for a pixel to flow to
// along the ground finds none: they only settle, without the setup of the general path.
// Its start pixel is the step's, its element the record's (both as the caller has them):
// few arguments, all in registers, for the commonest mover of a body of liquid.
[[gnu::noinline]] void SettleLiquidFromStart(Simulation& sim, int i, const loop::ParticleStep& st, bool stagnant, int dir)
{
	Particle& p = sim.parts[i];
	int const x = st.x, y = st.y, t = p.type;
	float const vx = p.vx, vy = p.vy;
	if ((sim.gravityField && sim.gravityField->enabled) || sim.gravityMode != 0 || !(vy > std::fabs(vx)))
	{
		SlideFlowOrSettleFromStart(sim, i, st, stagnant, dir);
		return;
	}
	MovePath const path = SlowPath(p, x, y);
	// The flow along the ground of SlideFlowOrSettle, up to its first pixel to try. The
	// target is in the world (the move test refused it).
	int const rt = (stagnant && !st.otherNeighbours) ? 10 : 30;
	int const reach = t == PT_GEL ? int(float(p.tmp) * 0.2f + 5.0f) : rt;
	int const lo = std::max(0, x - reach), hi = std::min(XRES, x + reach);
	int const finY = path.finY;
	uint32_t const* const finRow = sim.partMap[finY];
	uint32_t const* const row = sim.partMap[y];
	int j = x + dir;
	// The rows of cells by table, as the move test finds them.
	uint8_t const* const wallRows = &sim.wallMap[0][0];
	if (lo < hi && CellsFree(wallRows + loop::wallRowStart[finY], wallRows + loop::wallRowStart[y], unsigned(lo) / CELL,
					   unsigned(hi - 1) / CELL))
	{
		j = SkipOwnKind<true>(finRow, row, t, j, dir, lo, hi);
		// Where the flow's first pixel holds other matter in both rows, and the move test's
		// table refuses both (no cell of the search has a wall), FlowAlongGround's first step
		// is refused and ends the flow: beside another body or a wall of matter, most do so.
		// Its second move goes to the row of the position, which is y unless an update
		// changed it.
		if (j >= lo && j < hi && TYP(finRow[j]) != t && TYP(row[j]) != t)
		{
			uint8_t const* const rules = sim.moveRules[t];
			if (loop::TableRefuses(sim, rules, finRow[j]) &&
				(finY == y || (SafePixel(p.y) == y && loop::TableRefuses(sim, rules, row[j]))))
				j = lo - 1;
		}
	}
	if (j >= lo && j < hi)
	{
		FlowFromStart(sim, i, x, y, t, dir, reach, finY, path.fy, path.clearFy, j, lo, hi);
		return;
	}
	SettleInPlace(sim, p, t, vx, vy);
}

// SettleLiquidFromStart's commonest answer, found without its scans: a stagnant liquid inside
// its own body (no other neighbour, so its search reaches 10 pixels each way) whose rows of
// the target and of the start hold its own kind (by the map's type byte, as the scan reads
// them) over the whole search, in cells without a wall, settles whichever side was drawn.
// False where that is not shown; SettleLiquidFromStart then decides as before.
[[gnu::always_inline]] inline bool SettledInsideBody(Simulation& sim, Particle& p, const loop::ParticleStep& st, int x,
	int y, int t, int finY, bool stagnant)
{
	constexpr int reach = 10;
	// Up to x = XRES - 19 the eight wall cells read from the search's first stay inside its
	// row of cells; the few pixels beyond take the general path.
	constexpr int lastX = (XCELLS - 8) * CELL + reach + CELL - 1;
	static_assert(lastX + reach <= XRES);
	if (!stagnant || st.otherNeighbours || t == PT_GEL || unsigned(x - reach) > unsigned(lastX - reach))
		return false;
	float const vx = p.vx, vy = p.vy;
	if ((sim.gravityField && sim.gravityField->enabled) || sim.gravityMode != 0 || !(vy > std::fabs(vx)))
		return false;
#if defined(__SSE2__)
	// The cells of x - 10 .. x + 9 are five or six from the first: six are tested, as a
	// wall in a sixth only sends the particle the general way (rows of the world: the
	// division needs no sign fix).
	unsigned const c0 = unsigned(x - reach) / CELL;
	uint8_t const* const wallRows = &sim.wallMap[0][0];
	__m128i const walls =
		_mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(wallRows + loop::wallRowStart[finY] + c0)),
			_mm_loadl_epi64(reinterpret_cast<const __m128i*>(wallRows + loop::wallRowStart[y] + c0)));
	if ((_mm_movemask_epi8(_mm_cmpeq_epi8(walls, _mm_setzero_si128())) & 0x3F) != 0x3F)
		return false;
	// Twenty pixels of both rows, four at a time: the type bytes XORed with t, all ORed.
	uint32_t const* const a = &sim.partMap[finY][x - reach];
	uint32_t const* const b = &sim.partMap[y][x - reach];
	__m128i const type = _mm_set1_epi32(t);
	static_assert(2 * reach == 20);
	__m128i const d = _mm_or_si128(_mm_or_si128(_mm_or_si128(TypesDiffer4(a, b, type), TypesDiffer4(a + 4, b + 4, type)),
									   _mm_or_si128(TypesDiffer4(a + 8, b + 8, type), TypesDiffer4(a + 12, b + 12, type))),
		TypesDiffer4(a + 16, b + 16, type));
	if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_slli_epi32(d, 24), _mm_setzero_si128())) != 0xFFFF)
		return false;
#else
	return false;
#endif
	SettleInPlace(sim, p, t, vx, vy);
	return true;
}

// A slow particle of matter moving from its own pixel (the clear point of its path), when
// every pixel MoveMatter tries before drawing the side to search first refuses it: goes on
// as MoveMatter would after those tries, with the same draws (1). Inside a body of matter
// this is the commonest case, and the tries refused change nothing, so when one is not
// refused MoveMatter starts over (0), or, when that is its first move, to the target, the
// caller makes that move (-1). Inline in the loop: most calls end in a few table reads,
// where a call's entry and exit cost as much. The callees rebuild the path (SlowPath).
[[gnu::always_inline]] inline int SettleIfBlocked(Simulation& sim, int i, const loop::ParticleStep& st, int x, int y,
	int t, const LoopElement& el, int finX, int finY, bool stagnant)
{
	// MoveMatter draws for water equalisation first.
	if (el.falldown == 2 && sim.waterEEnabled)
		return 0;
	// What MatterMover answers 0 without moving: a pixel of the world other than the start
	// that the move test refuses.
	uint8_t const* const rules = sim.moveRules[t];
	auto refusedElsewhere = [&](int nx, int ny) {
		return unsigned(nx) < unsigned(XRES) && unsigned(ny) < unsigned(YRES) && loop::MoveRefused(sim, rules, t, nx, ny);
	};
	auto refused = [&](int nx, int ny) { return (nx != x || ny != y) && refusedElsewhere(nx, ny); };
	Particle& p = sim.parts[i];
	// The target is not the start (the caller moved those).
	if (!refusedElsewhere(finX, finY))
		return -1;
	if (el.falldown == 0)
	{
		// The two bounces, to n + 0.25 for pixels n within 2 of the start: in the inner area
		// those are not negative, so n is the pixel.
		int const bx = std::clamp(finX, x - 2, x + 2);
		int const by = std::clamp(finY, y - 2, y + 2);
		// Where the target keeps one axis of the start, one bounce goes to the target itself,
		// which is refused again. The bounces lie within 2 of the start, inside the world.
		auto bounceRefused = [&](int nx, int ny) {
			return (nx == finX && ny == finY) || ((nx != x || ny != y) && loop::MoveRefused(sim, rules, t, nx, ny));
		};
		if (!bounceRefused(2 * x - bx, by) || !bounceRefused(bx, 2 * y - by))
			return 0;
		p.vx *= el.collision;
		p.vy *= el.collision;
		return 1;
	}
	// Each axis of the target (a pixel already refused is refused again: the test only reads
	// the world), then, beside other matter or space, the diagonal slides, which depend on
	// the draw: those are left to MoveMatter.
	if (finX != x)
	{
		int const ay = SafePixel(p.y);
		if (ay != finY && !refused(finX, ay))
			return 0;
	}
	if (finY != y)
	{
		int const ax = SafePixel(p.x);
		if (ax != finX && !refused(ax, finY))
			return 0;
	}
	int const dir = Rand() % 2 * 2 - 1;
	bool const slides =
		(st.otherNeighbours || st.emptyNeighbours) && (std::fabs(p.vx) > 0.01f || std::fabs(p.vy) > 0.01f);
	if (el.falldown == 2 || slides)
	{
		if (slides)
			SlideFlowOrSettleFromStart<true>(sim, i, st, stagnant, dir);
		else if (!SettledInsideBody(sim, p, st, x, y, t, finY, stagnant))
			SettleLiquidFromStart(sim, i, st, stagnant, dir);
		return 1;
	}
	// A powder without a slide to try: nothing uses the side drawn.
	p.flags |= FLAG_STAGNANT;
	p.vx *= el.collision;
	p.vy *= el.collision;
	return 1;
}

// Whether both speeds compare equal to 0, out of line so the common case above does not
// pay for the float compares.
[[gnu::noinline, gnu::cold]] bool BothZero(float vx, float vy)
{
	return vx == 0.0f && vy == 0.0f;
}

// Movement by velocity of what the fast path of UpdateParticleMotion leaves: one mover for
// each kind of particle.
void MoveByVelocity(Simulation& sim, int i, const loop::ParticleStep& st, int x, int y, int t)
{
	MovePath const path = TracePath(sim, sim.parts[i], x, y, t);
	Particle& p = sim.parts[i];
	bool const stagnant = p.flags & FLAG_STAGNANT;
	p.flags &= ~FLAG_STAGNANT;
	if (IsStickman(t))
		MoveStickman(sim, i, x, y, t);
	else if (sim.elements[t].Properties & TYPE_ENERGY)
		MoveEnergy(sim, i, x, y, t, path, stagnant);
	else
		MoveMatter(sim, i, st, x, y, t, path, stagnant);
}

// The legacy rules, then movement by velocity, of a particle at (x, y) after its element's
// update function.
[[gnu::always_inline]] inline void MoveAfterUpdate(Simulation& sim, int i, const loop::ParticleStep& st, int x, int y)
{
	Particle& p = sim.parts[i];
	if (sim.legacyEnable)
		Element::legacyUpdate(&sim, i, x, y, st.emptyNeighbours, st.otherNeighbours, sim.parts, sim.partMap);

	// An update that changed the particle's element moves it as the new element.
	int const t = p.type;
	float const vx = p.vx, vy = p.vy;
	// The speeds' magnitudes as bits, which order as the floats do (a NaN above all). Only
	// when both are 0 or denormal does the float test decide whether the particle stands
	// still (denormals read as 0 in the simulation's float mode).
	uint32_t const ax = std::bit_cast<uint32_t>(vx) & 0x7FFFFFFFu, ay = std::bit_cast<uint32_t>(vy) & 0x7FFFFFFFu;
	if (unsigned(t) - 1u >= unsigned(PT_NUM - 1))
		return;
	if ((ax | ay) == 0 || ((ax | ay) < 0x00800000u && BothZero(vx, vy)))
		return;

	// Most particles of matter move less than two pixels: their path is the single step to
	// the target, and when that is their own pixel the move needs no test (the general path
	// would do just this). 2.0f is 1 << 30 as bits, so both are below it when their OR is.
	LoopElement const& el = sim.loopElements[t];
	if ((ax | ay) < std::bit_cast<uint32_t>(2.0f) && !(el.flags & (LOOP_ENERGY | LOOP_STICKMAN)))
	{
		static_assert(std::bit_cast<uint32_t>(2.0f) == 1u << 30);
		float const fx = p.x + vx, fy = p.y + vy;
		int const finX = SafePixel(fx), finY = SafePixel(fy);
		if (finX == x && finY == y)
		{
			p.flags &= ~FLAG_STAGNANT;
			if (el.falldown == 2 && sim.waterEEnabled && Rand() % 400 <= 1 && !sim.EqualiseWater(x, y, i, y, p.tmp2))
				return;
			p.x = fx;
			p.y = fy;
			return;
		}
		bool const stagnant = p.flags & FLAG_STAGNANT;
		p.flags &= ~FLAG_STAGNANT;
		int const settled = SettleIfBlocked(sim, i, st, x, y, t, el, finX, finY, stagnant);
		if (settled > 0)
			return;
		if (settled < 0)
			MoveToTargetFromStart(sim, i, st, x, y, t, stagnant);
		else
			MoveMatterFromStart(sim, i, st, x, y, t, stagnant);
		return;
	}
	MoveByVelocity(sim, i, st, x, y, t);
}

// The element's update function, the legacy rules, then movement by velocity; inline in each
// of the update loops. True when an update function ran: only those can run a script, which
// may switch the gravity mode or the legacy setting the loop was chosen for.
[[gnu::always_inline]] inline bool UpdateParticleMotion(Simulation& sim, int i, loop::ParticleStep& st)
{
	Particle& p = sim.parts[i];
	int x = st.x, y = st.y;
	int const t = st.t;
	UpdateFunc const update = sim.loopElements[t].update;
	if (update)
	{
		if (update(&sim, i, x, y, st.emptyNeighbours, st.otherNeighbours, sim.parts, sim.partMap))
			return true;
		if (t == PT_WARP)
		{
			// WARP moves itself in its update.
			x = SafePixel(p.x);
			y = SafePixel(p.y);
			// The movers take the step's pixel as the start.
			st.x = x;
			st.y = y;
			if (p.type && !InInnerArea(x, y))
			{
				sim.KillPart(i);
				return true;
			}
		}
	}
	MoveAfterUpdate(sim, i, st, x, y);
	return update != nullptr;
}
}

namespace
{
// Every particle from slot `from` on, in slot order, with the physics of one gravity mode and
// legacy setting. An element's script may change either mid-frame; the loop then stops after
// that particle and returns the slot to go on from, so the caller picks the matching loop.
template <int GravityMode, bool Legacy>
int UpdateParticlesFrom(Simulation& sim, int from)
{
	int32_t const gravityMode = sim.gravityMode, legacy = sim.legacyEnable;
	loop::ParticleStep step;
	for (int i = from; i <= sim.lastActiveIndex; i++)
	{
		if (!sim.parts[i].type)
			continue;
		if (loop::UpdateParticlePhysics<GravityMode, Legacy>(sim, i, step) && UpdateParticleMotion(sim, i, step) &&
			(sim.gravityMode != gravityMode || sim.legacyEnable != legacy))
			return i + 1;
	}
	return -1;
}
}

// The particle update loop: world passes, then every particle in slot order. The bound is
// re-read after each particle, so particles created in higher slots run in the same frame.
void Simulation::UpdateParticles()
{
	loop::RefreshLoopElements(*this);
	RunWorldPasses();
	using Loop = int (*)(Simulation&, int);
	static constexpr Loop loops[3][2] = {
		{UpdateParticlesFrom<0, false>, UpdateParticlesFrom<0, true>},
		{UpdateParticlesFrom<1, false>, UpdateParticlesFrom<1, true>},
		{UpdateParticlesFrom<2, false>, UpdateParticlesFrom<2, true>},
	};
	for (int i = 0; i >= 0;)
		i = loops[loop::GravityModeOf(*this)][legacyEnable != 0](*this, i);
}
