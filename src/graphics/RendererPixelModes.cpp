// Second half of the particle pass: each pixel mode draws its own footprint around the
// particle, in a fixed order, then the effects and the feed of the fire buffers.
// Particles lie on 0..611 x 0..383, so only offsets to the left and above can leave
// the screen; offsets to the right and below stay inside the 629 x 424 frame.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Random.h"
#include "graphics/Blend.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int W = 629;
constexpr int H = 424;

inline int TruncSaturated(float v)
{
	if (v != v)
		return 0;
	if (v <= float(INT_MIN))
		return INT_MIN;
	if (v >= float(INT_MAX))
		return INT_MAX;
	return int(v);
}

// A colour with one alpha applied, for footprints that repeat a few alphas over many
// pixels. The results are exactly those of blend::Blend and blend::Add.
struct Tint
{
	uint32_t rb, g; // blending: (c * a) per channel, red and blue packed 16 bits apart, green at bit 8
	int keep;       // blending: 255 - a
	int r, gg, b;   // adding: c * a per channel
};

inline Tint MakeTint(int r, int g, int b, int a)
{
	Tint t;
	// A blend at alpha 255 writes the colour: c * 256 >> 8 with nothing kept.
	int const m = a == 255 ? 256 : a;
	t.rb = uint32_t(r * m) << 16 | uint32_t(b * m);
	t.g = uint32_t(g * m) << 8;
	t.keep = a == 255 ? 0 : 255 - a;
	t.r = r * a, t.gg = g * a, t.b = b * a;
	return t;
}

// (c * a + old * (255 - a)) >> 8 per channel; no lane exceeds 16 bits.
inline void BlendTint(uint32_t& p, const Tint& t)
{
	uint32_t const keep = uint32_t(t.keep);
	uint32_t const rb = ((t.rb + (p & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
	uint32_t const g = ((t.g + (p & 0xFF00u) * keep) >> 8) & 0xFF00u;
	p = rb | g;
}

// min(255, (c * a + old * 255) >> 8) per channel.
inline void AddTint(uint32_t& p, const Tint& t)
{
	int const r = (t.r + int((p >> 16) & 0xFF) * 255) >> 8;
	int const g = (t.gg + int((p >> 8) & 0xFF) * 255) >> 8;
	int const b = (t.b + int(p & 0xFF) * 255) >> 8;
	p = blend::Pack(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
}

#if defined(__SSE2__)
// Footprints far enough from the left and top edges are drawn a row at a time, two
// pixels per register in 16-bit lanes. The results are exactly the scalar ones; the
// glow's add is (c a + o 255) >> 8 = o + ((c a - o) >> 8) for a <= 128, with an
// arithmetic shift (floor) and every intermediate within a signed 16-bit lane.
namespace lanes
{
// (v, v, v, 0) for the blue, green and red lanes of one pixel.
constexpr uint64_t Pixel(int v)
{
	return uint64_t(uint16_t(v)) | uint64_t(uint16_t(v)) << 16 | uint64_t(uint16_t(v)) << 32;
}

inline __m128i Two(uint64_t low, uint64_t high)
{
	return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

inline __m128i Colour(int r, int g, int b)
{
	return _mm_set_epi16(0, short(r), short(g), short(b), 0, short(r), short(g), short(b));
}

inline __m128i Add(__m128i o, __m128i ca)
{
	return _mm_add_epi16(o, _mm_srai_epi16(_mm_sub_epi16(ca, o), 8));
}

// op(o, k) gives the new lanes of the pixels p[k] and p[k + 1] (of p[k] alone at the
// end of an odd span, whose other lane is then dropped).
template <typename Op>
inline void ForPairs(uint32_t* p, int n, Op&& op)
{
	int k = 0;
	for (; k + 2 <= n; k += 2)
	{
		__m128i* q = reinterpret_cast<__m128i*>(p + k);
		__m128i const v = op(_mm_unpacklo_epi8(_mm_loadl_epi64(q), _mm_setzero_si128()), k);
		// The top byte of a pixel is always written 0, as by blend::Pack.
		_mm_storel_epi64(q, _mm_and_si128(_mm_packus_epi16(v, v), _mm_set1_epi32(0x00FFFFFF)));
	}
	if (k < n)
	{
		__m128i const v = op(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p[k])), _mm_setzero_si128()), k);
		p[k] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))) & 0x00FFFFFFu;
	}
}

inline void AddSpan(uint32_t* p, int n, __m128i ca)
{
	ForPairs(p, n, [&](__m128i o, int) { return Add(o, ca); });
}

// The blur stamp as a fixed list of pixel pairs. By distance d from the centre a pixel
// gets a blend at 30 (d <= 1) or 20 (d 2 or 3), then one at 20 (d 1) or 10 (d 2).
// A blend is (c a + o k) >> 8 with k = 255 - a and c a made once per particle; no sum
// reaches 65536, so unsigned 16-bit lanes give the scalar result. A lane without a second
// blend takes c a = 0, k = 256, which keeps it; the top byte's lanes take 0, 0 and so are
// written 0 as by blend::Pack. The footprint has five pairs of distances (3, 2), one
// (1, 0), three (1, 2), and seven single pixels at 3.
struct Tints
{
	__m128i ca, k; // per lane: colour times alpha, and the weight of the old value
};

struct BlurPair
{
	Tints first, second;
};

// The tints of alphas low and high for the two pixels of a pair; -1 keeps the pixel and
// 256 sets it to the colour (c 256 >> 8).
inline Tints MakeTints(__m128i c, int low, int high)
{
	auto keep = [](int a) { return Pixel(a < 0 ? 256 : a > 255 ? 0 : 255 - a); };
	__m128i const a = Two(Pixel(low < 0 ? 0 : low), Pixel(high < 0 ? 0 : high));
	return {_mm_mullo_epi16(c, a), Two(keep(low), keep(high))};
}

inline __m128i BlendLanes(__m128i o, const Tints& t)
{
	return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(o, t.k), t.ca), 8);
}

inline __m128i BlurLanes(__m128i o, const BlurPair& b)
{
	return BlendLanes(BlendLanes(o, b.first), b.second);
}

inline __m128i Widen(__m128i v)
{
	return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}

// op(low, high) turns the lanes of p[0], p[1] and of p[2], p[3] into their new values.
template <typename Op>
inline void OnFour(uint32_t* p, Op&& op)
{
	__m128i* q = reinterpret_cast<__m128i*>(p);
	__m128i const o = _mm_loadu_si128(q);
	__m128i low = Widen(o), high = _mm_unpackhi_epi8(o, _mm_setzero_si128());
	op(low, high);
	_mm_storeu_si128(q, _mm_packus_epi16(low, high));
}

// Four pixels from p: pairs a (p[0], p[1]) and b (p[2], p[3]).
inline void BlurFour(uint32_t* p, const BlurPair& a, const BlurPair& b)
{
	OnFour(p, [&](__m128i& low, __m128i& high) {
		low = BlurLanes(low, a);
		high = BlurLanes(high, b);
	});
}

inline void BlurTwo(uint32_t* p, const BlurPair& a)
{
	__m128i* q = reinterpret_cast<__m128i*>(p);
	__m128i const v = BlurLanes(Widen(_mm_loadl_epi64(q)), a);
	_mm_storel_epi64(q, _mm_packus_epi16(v, v));
}

// Two single pixels at distance 3, wherever they lie: one blend each.
inline void BlurApart(uint32_t* p, uint32_t* q, const Tints& t)
{
	__m128i const o = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(*p)), _mm_cvtsi32_si128(int(*q)));
	__m128i const v = BlendLanes(Widen(o), t);
	__m128i const n = _mm_packus_epi16(v, v);
	*p = uint32_t(_mm_cvtsi128_si32(n));
	*q = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(n, 4)));
}

inline void BlurOne(uint32_t* p, const Tints& t)
{
	__m128i const v = BlendLanes(Widen(_mm_cvtsi32_si128(int(*p))), t);
	*p = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}

inline void DrawBlurStamp(uint32_t* at, __m128i c)
{
	BlurPair const outer{MakeTints(c, 20, 20), MakeTints(c, -1, 10)};  // d 3, 2
	BlurPair const centre{MakeTints(c, 30, 30), MakeTints(c, 20, -1)}; // d 1, 0
	BlurPair const inner{MakeTints(c, 30, 20), MakeTints(c, 20, 10)};  // d 1, 2
	Tints const single = outer.first;                                 // d 3
	BlurFour(at - 3, outer, centre); // row 0: -3 .. 0
	BlurTwo(at + 1, inner);          //        1, 2
	for (int s = -1; s <= 1; s += 2)
	{
		uint32_t* const row1 = at + s * W, * const row2 = at + 2 * s * W;
		BlurFour(row1 - 2, outer, inner); // rows +-1: -2 .. 1
		BlurTwo(row2 - 1, outer);         // rows +-2: -1, 0
	}
	BlurApart(at + 3, at - 3 * W, single);
	BlurApart(at + W + 2, at - W + 2, single);
	BlurApart(at + 2 * W + 1, at - 2 * W + 1, single);
	BlurOne(at + 3 * W, single);
}

// PMODE_BLOB: the pixel set to the colour, its four sides blended at 223 and its corners at
// 112. Each row is the four pixels from the left neighbour on; the fourth is kept.
inline void DrawBlobStamp(uint32_t* at, __m128i c)
{
	Tints const cornerSide = MakeTints(c, 112, 223), cornerKeep = MakeTints(c, 112, -1);
	Tints const sideSet = MakeTints(c, 223, 256), sideKeep = MakeTints(c, 223, -1);
	auto edge = [&](__m128i& low, __m128i& high) {
		low = BlendLanes(low, cornerSide);
		high = BlendLanes(high, cornerKeep);
	};
	OnFour(at - W - 1, edge);
	OnFour(at - 1, [&](__m128i& low, __m128i& high) {
		low = BlendLanes(low, sideSet);
		high = BlendLanes(high, sideKeep);
	});
	OnFour(at + W - 1, edge);
}

// A stamp along a run of particles of one look side by side on one row, left to right:
// each pixel takes the blends of every particle over it in the particles' order, as the
// stamps one by one give it; only the order between different pixels changes, and pixels
// do not depend on each other. Interior pixels, under the whole width of the stamp, all
// take the same blends, compiled out, four pixels at a time.
struct RunShape
{
	int radius;          // rows -radius .. radius
	int half[4];         // by row distance: the columns -half .. half the stamp touches
	int alpha[5];        // blend alphas by index 1..4 (256 sets the colour)
	uint8_t op[4][4][2]; // by row and column distance: up to two blends, in order; 0 is none
};

// DrawBlobStamp's pixels: the centre set, sides at 223, corners at 112. With PMODE_FLAT
// the centre is set twice to the same colour: the same shape.
constexpr RunShape BLOB_RUN = {1, {1, 1, 0, 0}, {0, 256, 223, 112, 0}, {{{1, 0}, {2, 0}}, {{2, 0}, {3, 0}}}};
// A liquid's: its pixel set to the colour, then DrawBlurStamp's blends: by distance d, 30
// (d <= 1) or 20 (d 2 or 3), then 20 (d 1) or 10 (d 2).
constexpr RunShape FLAT_BLUR_RUN = {3, {3, 2, 1, 0}, {0, 30, 20, 10, 256},
	{{{4, 1}, {1, 2}, {2, 3}, {2, 0}}, {{1, 2}, {2, 3}, {2, 0}}, {{2, 3}, {2, 0}}, {{2, 0}}}};

constexpr bool Sets(const RunShape& s, int ady, int e, int k)
{
	int const op = s.op[ady][e < 0 ? -e : e][k];
	return op != 0 && s.alpha[op] >= 256;
}

// Whether blend k of the particle E columns away is overwritten by a set after it.
constexpr bool SetLater(const RunShape& s, int ady, int e, int k)
{
	if (k == 0 && Sets(s, ady, e, 1))
		return true;
	for (int later = e - 1; later >= -s.half[ady]; later--)
		if (Sets(s, ady, later, 0) || Sets(s, ady, later, 1))
			return true;
	return false;
}

using RunTints = Tints[5]; // by alpha index

// The blends an interior pixel of row distance Ady takes, from the particle E columns to
// its left down to the one E columns to its right.
template <const RunShape& S, int Ady, int E>
[[gnu::always_inline]] inline __m128i InteriorBlends(__m128i o, const RunTints& tint)
{
	if constexpr (E < -S.half[Ady])
		return o;
	else
	{
		// What a later set overwrites is left out.
		constexpr int e = E < 0 ? -E : E;
		if constexpr (S.op[Ady][e][0] != 0 && !SetLater(S, Ady, E, 0))
			o = BlendLanes(o, tint[S.op[Ady][e][0]]);
		if constexpr (S.op[Ady][e][1] != 0 && !SetLater(S, Ady, E, 1))
			o = BlendLanes(o, tint[S.op[Ady][e][1]]);
		return InteriorBlends<S, Ady, E - 1>(o, tint);
	}
}

// One pixel near an end of the run: only the particles from eHigh columns to its left
// down to eLow (negative: to its right) lie over it.
inline void EndPixel(uint32_t* p, const RunShape& s, int ady, int eHigh, int eLow, const RunTints& tint)
{
	__m128i o = Widen(_mm_cvtsi32_si128(int(*p)));
	for (int e = eHigh; e >= eLow; e--)
		for (int k = 0; k < 2; k++)
			if (int const op = s.op[ady][e < 0 ? -e : e][k])
				o = BlendLanes(o, tint[op]);
	*p = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(o, o)));
}

// The pixels of one row of the stamps of particles x0 .. x1 (at least 2 half + 1 of them).
template <const RunShape& S, int Ady>
inline void RunRow(uint32_t* line, int x0, int x1, const RunTints& tint)
{
	constexpr int h = S.half[Ady];
	for (int x = x0 - h; x < x0 + h; x++)
		EndPixel(line + x, S, Ady, std::min(h, x - x0), std::max(-h, x - x1), tint);
	int x = x0 + h;
	bool sets = false; // whether an interior pixel is set on the way, so ends the same whatever it was
	for (int e = h; e >= -h; e--)
		sets = sets || Sets(S, Ady, e, 0) || Sets(S, Ady, e, 1);
	if (sets)
	{
		__m128i const v = InteriorBlends<S, Ady, h>(_mm_setzero_si128(), tint);
		__m128i const four = _mm_packus_epi16(v, v);
		__m128i const fill = _mm_unpacklo_epi64(four, four);
		for (; x + 4 <= x1 - h + 1; x += 4)
			_mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), fill);
		for (; x <= x1 - h; x++)
			line[x] = uint32_t(_mm_cvtsi128_si32(four));
	}
	else
	{
		for (; x + 4 <= x1 - h + 1; x += 4)
			OnFour(line + x, [&](__m128i& low, __m128i& high) {
				low = InteriorBlends<S, Ady, h>(low, tint);
				high = InteriorBlends<S, Ady, h>(high, tint);
			});
		for (; x <= x1 - h; x++)
			EndPixel(line + x, S, Ady, h, -h, tint);
	}
	for (x = x1 - h + 1; x <= x1 + h; x++)
		EndPixel(line + x, S, Ady, std::min(h, x - x0), std::max(-h, x - x1), tint);
}

template <const RunShape& S>
void DrawRun(uint32_t* screen, int x0, int x1, int y, __m128i c)
{
	RunTints tint;
	for (int k = 1; k < 5; k++)
		tint[k] = MakeTints(c, S.alpha[k], S.alpha[k]);
	RunRow<S, 0>(screen + y * W, x0, x1, tint);
	auto rows = [&]<int Ady>() {
		if constexpr (Ady <= S.radius)
		{
			RunRow<S, Ady>(screen + (y - Ady) * W, x0, x1, tint);
			RunRow<S, Ady>(screen + (y + Ady) * W, x0, x1, tint);
		}
	};
	rows.template operator()<1>();
	rows.template operator()<2>();
	rows.template operator()<3>();
}
}
#endif

// op on the four direct neighbours of the pixel at, in a fixed order; those left of or
// above the screen are skipped.
template <typename Op>
inline void ForSides(uint32_t* at, int nx, int ny, Op&& op)
{
	op(at[1]);
	if (nx > 0)
		op(at[-1]);
	op(at[W]);
	if (ny > 0)
		op(at[-W]);
}

// PMODE_GLOW: a cross of radius 5 plus a diamond with its tips cut off. The centre gets
// one add, its four neighbours a near add and then a faint one, every other pixel one
// faint add; points left of or above the screen are skipped.
[[gnu::noinline]] void DrawGlow(uint32_t* at, int nx, int ny, int cr, int cg, int cb, int ca)
{
	AddTint(*at, MakeTint(cr, cg, cb, 192 * ca / 255));
	Tint const near = MakeTint(cr, cg, cb, 96 * ca / 255);
	ForSides(at, nx, ny, [&](uint32_t& p) { AddTint(p, near); });
	int const a5 = ca / 51;
#if defined(__SSE2__)
	if (nx >= 5 && ny >= 5)
	{
		static constexpr int halfWidth[6] = {5, 5, 5, 4, 3, 2}; // by |row offset|
		__m128i const faint = _mm_mullo_epi16(lanes::Colour(cr, cg, cb), _mm_set1_epi16(short(a5)));
		for (int y = -5; y <= 5; y++)
		{
			int const w = halfWidth[y < 0 ? -y : y];
			uint32_t* row = at + y * W;
			if (y == 0)
			{
				lanes::AddSpan(row - w, w, faint);
				lanes::AddSpan(row + 1, w, faint);
			}
			else
				lanes::AddSpan(row - w, 2 * w + 1, faint);
		}
		return;
	}
#endif
	Tint const faint = MakeTint(cr, cg, cb, a5);
	for (int x = 1; x <= 5; x++)
	{
		bool const left = nx - x >= 0;
		if (ny - x >= 0)
			AddTint(at[-x * W], faint);
		AddTint(at[x * W], faint);
		if (left)
			AddTint(at[-x], faint);
		AddTint(at[x], faint);
		for (int y = 1; y <= 5 && x + y <= 7; y++)
		{
			bool const up = ny - y >= 0;
			if (up)
				AddTint(at[x - y * W], faint);
			if (left)
				AddTint(at[y * W - x], faint);
			AddTint(at[x + y * W], faint);
			if (left && up)
				AddTint(at[-x - y * W], faint);
		}
	}
}

[[gnu::noinline]] void DrawBlobClipped(uint32_t* at, int nx, int ny, int cr, int cg, int cb)
{
	Tint const side = MakeTint(cr, cg, cb, 223), corner = MakeTint(cr, cg, cb, 112);
	*at = blend::Pack(cr, cg, cb);
	ForSides(at, nx, ny, [&](uint32_t& p) { BlendTint(p, side); });
	if (ny > 0)
		BlendTint(at[1 - W], corner);
	if (nx > 0 && ny > 0)
		BlendTint(at[-1 - W], corner);
	BlendTint(at[1 + W], corner);
	if (nx > 0)
		BlendTint(at[W - 1], corner);
}

// Points left of or above the screen are skipped.
inline void DrawBlob(uint32_t* at, int nx, int ny, int cr, int cg, int cb)
{
#if defined(__SSE2__)
	if (nx > 0 && ny > 0)
	{
		lanes::DrawBlobStamp(at, lanes::Colour(cr, cg, cb));
		return;
	}
#endif
	DrawBlobClipped(at, nx, ny, cr, cg, cb);
}

// PMODE_BLUR: three stacked diamonds of blends, radius 1 at 30, radius 3 at 20 and the
// ring at distance 2 at 10, in that order on each pixel. Near the left and top edges the
// points off the screen are skipped.
[[gnu::noinline]] void DrawBlurClipped(uint32_t* at, int nx, int ny, int cr, int cg, int cb)
{
	Tint const inner = MakeTint(cr, cg, cb, 30), outer = MakeTint(cr, cg, cb, 20), ring = MakeTint(cr, cg, cb, 10);
	for (int x = -3; x <= 3; x++)
	{
		if (nx + x < 0)
			continue;
		for (int y = -3; y <= 3; y++)
		{
			if (ny + y < 0)
				continue;
			int const d = (x < 0 ? -x : x) + (y < 0 ? -y : y);
			if (d > 3)
				continue;
			uint32_t& px = at[y * W + x];
			if (d < 2)
				BlendTint(px, inner);
			if (d >= 1)
				BlendTint(px, outer);
			if (d == 2)
				BlendTint(px, ring);
		}
	}
}

inline void DrawBlur(uint32_t* at, int nx, int ny, int cr, int cg, int cb)
{
#if defined(__SSE2__)
	if (nx >= 3 && ny >= 3)
	{
		lanes::DrawBlurStamp(at, lanes::Colour(cr, cg, cb));
		return;
	}
#endif
	DrawBlurClipped(at, nx, ny, cr, cg, cb);
}

// The alpha of a spark arm is not capped (the add saturates); past 65536 every add of a
// non-zero channel gives 255 anyway, so capping there keeps the products in range.
inline int SparkAlpha(float g)
{
	return g >= 65536.0f ? 65536 : int(g);
}
}

void Renderer::DrawParticle(int i, const Particle& p, int t, int nx, int ny, const ParticleLook& look)
{
	uint32_t const pm = look.pixelMode;
#if defined(__SSE2__)
	// Most particles drawn here are liquids (a blur), burning or gases (fire alone), or every
	// particle of the blob display. This path does what the full one does for them, in the
	// same order, without its spills and its tests.
	if (!(pm & ~uint32_t(OPTIONS | FIREMODE | PMODE_FLAT | PMODE_BLOB | PMODE_BLUR)) && nx >= 3 && ny >= 3)
	{
		uint32_t* const at = screen + ny * W + nx;
		if (pm & PMODE_FLAT)
			*at = blend::Pack(look.colR, look.colG, look.colB);
		if (pm & PMODE_BLOB)
			lanes::DrawBlobStamp(at, lanes::Colour(look.colR, look.colG, look.colB));
		if (pm & PMODE_BLUR)
			lanes::DrawBlurStamp(at, lanes::Colour(look.colR, look.colG, look.colB));
		if (look.fireA)
			FeedFire(nx, ny, look);
		return;
	}
#endif
	DrawParticleModes(i, p, t, nx, ny, look);
}

bool Renderer::DrawsInRuns(const ParticleLook& look)
{
#if defined(__SSE2__)
	uint32_t const body = look.pixelMode & ~uint32_t(OPTIONS | FIREMODE);
	// With PMODE_FLAT the blob's centre is set twice to the same colour.
	return body == PMODE_BLOB || body == (PMODE_FLAT | PMODE_BLOB) || body == (PMODE_FLAT | PMODE_BLUR);
#else
	(void)look;
	return false;
#endif
}

void Renderer::DrawRun(int x0, int count, int y, const ParticleLook& look)
{
#if defined(__SSE2__)
	__m128i const c = lanes::Colour(look.colR, look.colG, look.colB);
	if (look.pixelMode & PMODE_BLOB)
		lanes::DrawRun<lanes::BLOB_RUN>(screen, x0, x0 + count - 1, y, c);
	else
		lanes::DrawRun<lanes::FLAT_BLUR_RUN>(screen, x0, x0 + count - 1, y, c);
	if (look.fireA)
		for (int k = 0; k < count; k++)
			FeedFire(x0 + k, y, look);
#else
	(void)x0, (void)count, (void)y, (void)look;
#endif
}

void Renderer::DrawParticleModes(int, const Particle& p, int t, int nx, int ny, const ParticleLook& look)
{
	uint32_t const pm = look.pixelMode;
	int const cr = look.colR, cg = look.colG, cb = look.colB, ca = look.colA;

	// The rare modes are tested together, before and after the common ones, so a blurred or
	// burning particle pays one branch for each group.
	if (pm & (EFFECT_LINES | PSPEC_STICKMAN))
	{
		if ((pm & EFFECT_LINES) && t == PT_SOAP && (p.ctype & 7) == 7 && p.tmp >= 0 && p.tmp < NPART)
		{
			Particle const& q = sim->parts[p.tmp];
			DrawLine(nx, ny, TruncSaturated(q.x + 0.5f), TruncSaturated(q.y + 0.5f), cr, cg, cb, ca);
		}
		if (pm & PSPEC_STICKMAN)
		{
			// Only the stickman elements have legs to draw; anything else asking for them is not drawn at all.
			if (t != PT_STKM && t != PT_STKM2 && t != PT_FIGH)
				return;
			DrawStickman(p, t, nx, ny, look);
		}
	}

	if (pm & PMODE_FLAT)
		screen[ny * W + nx] = blend::Pack(cr, cg, cb);
	if (pm & PMODE_BLEND)
		BlendPixelUnchecked(nx, ny, cr, cg, cb, ca);
	if (pm & PMODE_ADD)
		AddPixelUnchecked(nx, ny, cr, cg, cb, ca);

	uint32_t* const at = screen + ny * W + nx; // the particle's pixel; offsets stay on the screen as noted

	if (pm & PMODE_BLOB)
		DrawBlob(at, nx, ny, cr, cg, cb);

	if (pm & PMODE_GLOW)
		DrawGlow(at, nx, ny, cr, cg, cb, ca);
	if (pm & PMODE_BLUR)
		DrawBlur(at, nx, ny, cr, cg, cb);

	if (pm & (PMODE_SPARK | PMODE_FLARE | PMODE_LFLARE | EFFECT_GRAVIN | EFFECT_GRAVOUT | EFFECT_DBGLINES))
		DrawEffects(p, t, nx, ny, look);

	if (look.fireA)
		FeedFire(nx, ny, look);
}

void Renderer::DrawEffects(const Particle& p, int t, int nx, int ny, const ParticleLook& look)
{
	uint32_t const pm = look.pixelMode;
	int const cr = look.colR, cg = look.colG, cb = look.colB;

	if (pm & PMODE_SPARK)
	{
		// Flickers even at life 0: the random part alone.
		float g = float(static_cast<long long>(Rand() % 20) + 4LL * p.life);
		for (int x = 0; g > 0.5f; x++)
		{
			int const a = SparkAlpha(g);
			if (nx + x <= W - 1)
				AddPixelUnchecked(nx + x, ny, cr, cg, cb, a);
			if (nx - x >= 0)
				AddPixelUnchecked(nx - x, ny, cr, cg, cb, a);
			if (ny + x <= H - 1)
				AddPixelUnchecked(nx, ny + x, cr, cg, cb, a);
			if (ny - x >= 0)
				AddPixelUnchecked(nx, ny - x, cr, cg, cb, a);
			g *= 0.6666667f;
		}
	}

	// Flares: a blended spot growing with speed, then four additive arms that fade by shrink per pixel.
	auto flare = [&](float shrink) {
		float g = (std::fabs(p.vx) + std::fabs(p.vy)) * 17.0f + float(Rand() % 20);
		if (!(g >= 0.0f))
			return; // a NaN velocity has no size
		BlendPixelUnchecked(nx, ny, cr, cg, cb, g * 4.0f > 255.0f ? 255 : int(g * 4.0f));
		int const side = g * 2.0f > 255.0f ? 255 : int(g * 2.0f);
		BlendPixelUnchecked(nx + 1, ny, cr, cg, cb, side);
		if (nx > 0)
			BlendPixelUnchecked(nx - 1, ny, cr, cg, cb, side);
		BlendPixelUnchecked(nx, ny + 1, cr, cg, cb, side);
		if (ny > 0)
			BlendPixelUnchecked(nx, ny - 1, cr, cg, cb, side);
		if (g > 255.0f)
			g = 255.0f;
		int const corner = int(g);
		if (ny > 0)
			BlendPixelUnchecked(nx + 1, ny - 1, cr, cg, cb, corner);
		if (nx > 0 && ny > 0)
			BlendPixelUnchecked(nx - 1, ny - 1, cr, cg, cb, corner);
		BlendPixelUnchecked(nx + 1, ny + 1, cr, cg, cb, corner);
		if (nx > 0)
			BlendPixelUnchecked(nx - 1, ny + 1, cr, cg, cb, corner);
		for (int x = 1; g > 0.5f; x++)
		{
			int const a = int(g);
			if (nx + x <= W - 1)
				AddPixelUnchecked(nx + x, ny, cr, cg, cb, a);
			if (nx - x >= 0)
				AddPixelUnchecked(nx - x, ny, cr, cg, cb, a);
			if (ny + x <= H - 1)
				AddPixelUnchecked(nx, ny + x, cr, cg, cb, a);
			if (ny - x >= 0)
				AddPixelUnchecked(nx, ny - x, cr, cg, cb, a);
			g *= shrink;
		}
	};
	if (pm & PMODE_FLARE)
		flare(0.8333333f);
	if (pm & PMODE_LFLARE)
		flare(0.990099f);

	if (pm & EFFECT_GRAVIN)
		DrawPortalDots(p, nx, ny, look, PT_PRTI);
	if (pm & EFFECT_GRAVOUT)
		DrawPortalDots(p, nx, ny, look, PT_PRTO);
	if ((pm & EFFECT_DBGLINES) && cursorX == nx && cursorY == ny && showLinkLines)
		DrawLinkLines(p, t);
}

void Renderer::DrawStickman(const Particle& p, int t, int nx, int ny, const ParticleLook& look)
{
	StickmanState const& s = t == PT_STKM ? sim->player1 : t == PT_STKM2 ? sim->player2 : sim->fighters[p.tmp & 0xFF];

	if (cursorX >= nx - 2 && cursorX <= nx + 2 && cursorY >= ny - 2 && cursorY <= ny + 2)
	{
		char health[16];
		std::snprintf(health, sizeof health, "%3d", p.life);
		int const x = cursorX - (p.life >= 100 ? 8 : p.life >= 10 ? 10 : 12);
		DrawText(x, cursorY - 12, health, 255, 255, 255, 255);
	}

	int headR = look.colR, headG = look.colG, headB = look.colB;
	int legR = look.colR, legG = look.colG, legB = look.colB;
	if (colourMode != COLOUR_HEAT)
	{
		// The head shows what the stickman carries.
		if (s.element > 0 && s.element < 256)
		{
			uint32_t const c = sim->elements[s.element].Colour;
			headR = int((c >> 16) & 0xFF), headG = int((c >> 8) & 0xFF), headB = int(c & 0xFF);
		}
		else
			headR = 128, headG = 128, headB = 255;
		if (t == PT_STKM2)
			legR = 100, legG = 100, legB = 255;
		else
			legR = legG = legB = 255;
	}

	if (t == PT_FIGH)
	{
		DrawLineOpaque(nx, ny + 2, nx + 2, ny, headR, headG, headB);
		DrawLineOpaque(nx + 2, ny, nx, ny - 2, headR, headG, headB);
		DrawLineOpaque(nx, ny - 2, nx - 2, ny, headR, headG, headB);
		DrawLineOpaque(nx - 2, ny, nx, ny + 2, headR, headG, headB);
	}
	else
	{
		DrawLineOpaque(nx - 2, ny + 2, nx + 2, ny + 2, headR, headG, headB);
		DrawLineOpaque(nx - 2, ny - 2, nx + 2, ny - 2, headR, headG, headB);
		DrawLineOpaque(nx - 2, ny - 2, nx - 2, ny + 2, headR, headG, headB);
		DrawLineOpaque(nx + 2, ny - 2, nx + 2, ny + 2, headR, headG, headB);
	}

	// Leg points may hold anything (scripts); the lines clip per pixel.
	float const* legs = s.legs;
	int const knee1X = TruncSaturated(legs[0]), knee1Y = TruncSaturated(legs[1]);
	int const foot1X = TruncSaturated(legs[4]), foot1Y = TruncSaturated(legs[5]);
	int const knee2X = TruncSaturated(legs[8]), knee2Y = TruncSaturated(legs[9]);
	int const foot2X = TruncSaturated(legs[12]), foot2Y = TruncSaturated(legs[13]);
	DrawLineOpaque(nx, ny + 3, knee1X, knee1Y, legR, legG, legB);
	DrawLineOpaque(knee1X, knee1Y, foot1X, foot1Y, legR, legG, legB);
	DrawLineOpaque(nx, ny + 3, knee2X, knee2Y, legR, legG, legB);
	DrawLineOpaque(knee2X, knee2Y, foot2X, foot2Y, legR, legG, legB);
}

void Renderer::DrawPortalDots(const Particle& p, int nx, int ny, const ParticleLook& look, int hidingElement)
{
	// Four dots orbit a portal: distances in the bytes of life, angles in those of ctype.
	int distances[4], angles[4];
	Simulation::SplitOrbitBytes(p.life, p.ctype, distances, angles);
	for (int r = 0; r < 4; r++)
	{
		float const dist = float(distances[r]) * 0.0625f;
		float const angle = float(angles[r]) * 0.024609141f;
		int const x = nx + int(dist * std::cos(double(angle)));
		int const y = ny + int(dist * std::sin(double(angle)));
		if (x >= 1 && x <= XRES - 1 && y >= 1 && y <= YRES - 1 && TYP(sim->partMap[y][x]) != hidingElement)
			AddPixelUnchecked(x, y, look.colR, look.colG, look.colB, 255 - distances[r]);
	}
}

void Renderer::DrawLinkLines(const Particle& p, int t)
{
	// Portals link to their opposite kind on the same channel; anything else to its own kind.
	int const partner = t == PT_PRTI ? PT_PRTO : t == PT_PRTO ? PT_PRTI : t;
	Particle const* parts = sim->parts;
	for (int j = 0; j < NPART; j++)
		if (parts[j].type && parts[j].type == partner && parts[j].tmp == p.tmp)
			XorLine(cursorX, cursorY, TruncSaturated(parts[j].x + 0.5f), TruncSaturated(parts[j].y + 0.5f));
}
