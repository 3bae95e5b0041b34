#include "simulation/AirField.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/Tables.h"

namespace
{
constexpr float AMBIENT_TEMP = 295.15f;

// Pressure and air velocity stay within this range, and finite: elements add to them freely
// (a singularity's suction is its life, which a save sets), and one cell at a huge value
// would make every sum of the step infinite. Ordinary play stays far below it.
constexpr float AIR_BOUND = 1.0e6f;

// The values of grid from brought into the bound, written to grid to (which may be from); a
// NaN becomes 0.
void Bound(float (*to)[XCELLS], const float (*from)[XCELLS])
{
#if defined(__SSE2__)
	// Four cells at a time. max(v, low) gives low for a NaN (the second operand wins a
	// comparison with one), which the ordered mask then turns into 0; a negative zero passes
	// both unchanged. So every value comes out as the scalar form gives it.
	static_assert((XCELLS * YCELLS) % 8 == 0);
	float* const out = &to[0][0];
	float const* const in = &from[0][0];
	__m128 const high = _mm_set1_ps(AIR_BOUND), low = _mm_set1_ps(-AIR_BOUND);
	auto bound = [&](__m128 v) { return _mm_and_ps(_mm_min_ps(_mm_max_ps(v, low), high), _mm_cmpord_ps(v, v)); };
	for (int n = 0; n < XCELLS * YCELLS; n += 8)
	{
		__m128 const v0 = _mm_loadu_ps(in + n), v1 = _mm_loadu_ps(in + n + 4);
		_mm_storeu_ps(out + n, bound(v0));
		_mm_storeu_ps(out + n + 4, bound(v1));
	}
#else
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			float const v = from[y][x];
			to[y][x] = v > AIR_BOUND ? AIR_BOUND : (v < -AIR_BOUND ? -AIR_BOUND : (v == v ? v : 0.0f));
		}
#endif
}

// Bilinear sample of a grid at (i + fx, j + fy); the caller keeps i, j inside 2..149 x 2..92.
inline float Bilinear(const float (*g)[XCELLS], int i, int j, float fx, float fy)
{
	return g[j][i] * (1.0f - fx) * (1.0f - fy) + g[j][i + 1] * fx * (1.0f - fy) + g[j + 1][i] * (1.0f - fx) * fy +
		g[j + 1][i + 1] * fx * fy;
}

// Kernel-weighted sums of three grids around cell (x, y). A neighbour outside
// 1..xLimit - 1 by 1..yLimit - 1, or masked, lends the cell's own value, so walls neither
// leak nor soak up what the grids carry. cRow, when given, stands in for c's row y from the
// cell itself rightwards (the ambient-heat pass has already written the rest of that row).
// The SSE2 build does four cells at a time with the same steps (Smooth3x4).
inline void Smooth3(const float (&kernel)[3][3], const uint8_t (*mask)[XCELLS], int xLimit, int yLimit, int x, int y,
	const float (*a)[XCELLS], const float (*b)[XCELLS], const float (*c)[XCELLS], float& sa, float& sb, float& sc,
	const float* cRow = nullptr)
{
	auto cAt = [&](int ny, int nx) { return cRow && ny == y && nx >= x ? cRow[nx] : c[ny][nx]; };
	sa = 0.0f;
	sb = 0.0f;
	sc = 0.0f;
	for (int dy = -1; dy <= 1; dy++)
		for (int dx = -1; dx <= 1; dx++)
		{
			float const w = kernel[dy + 1][dx + 1];
			int const nx = x + dx, ny = y + dy;
			if (nx > 0 && nx < xLimit && ny > 0 && ny < yLimit && !mask[ny][nx])
			{
				sa += a[ny][nx] * w;
				sb += b[ny][nx] * w;
				sc += cAt(ny, nx) * w;
			}
			else
			{
				sa += a[y][x] * w;
				sb += b[y][x] * w;
				sc += cAt(y, x) * w;
			}
		}
}

#if defined(__SSE2__)
// Where a group of four cells lies in its row: Left starts at column 0 (its left neighbours
// start at -1), Right ends at the last column (its right neighbours end one past it).
enum Edge
{
	MIDDLE,
	LEFT,
	RIGHT
};

// The floats row[nx .. nx + 3]. At an edge one lane lies outside the row: it reads 0 instead
// of what lies beside the row, and the caller closes that lane.
template <Edge E>
inline __m128 Load4(const float* row, int nx)
{
	if constexpr (E == LEFT)
		if (nx < 0)
			return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(_mm_loadu_ps(row)), 4));
	if constexpr (E == RIGHT)
		if (nx + 4 > XCELLS)
			return _mm_castsi128_ps(_mm_srli_si128(_mm_castps_si128(_mm_loadu_ps(row + XCELLS - 4)), 4));
	return _mm_loadu_ps(row + nx);
}

// All ones in the lanes whose mask byte row[nx .. nx + 3] is 0; edges as Load4.
template <Edge E>
inline __m128i Unmasked4(const uint8_t* row, int nx)
{
	uint32_t bytes;
	if (E == LEFT && nx < 0)
	{
		std::memcpy(&bytes, row, sizeof(bytes));
		bytes <<= 8;
	}
	else if (E == RIGHT && nx + 4 > XCELLS)
	{
		std::memcpy(&bytes, row + XCELLS - 4, sizeof(bytes));
		bytes >>= 8;
	}
	else
		std::memcpy(&bytes, row + nx, sizeof(bytes));
	__m128i const zero = _mm_setzero_si128();
	__m128i const lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), zero), zero);
	return _mm_cmpeq_epi32(lanes, zero);
}

// How much of Smooth3's test a group of four cells needs.
enum Reach
{
	OPEN,   // every neighbour lies inside the range, and none is masked
	MASKED, // every neighbour lies inside the range
	RANGED  // the group touches the range's border
};

// Smooth3 of cells (x .. x + 3, y) in four lanes: the same adds in the same order in each
// lane, a neighbour outside the range or masked lending the lane's own cell value. A row
// outside the range is read at the cell's own row, all lanes closed.
template <Edge E, Reach R>
inline void Smooth3x4(const __m128 (&weights)[3][3], const uint8_t (*mask)[XCELLS], int xLimit, int yLimit, int x, int y,
	const float (*a)[XCELLS], const float (*b)[XCELLS], const float (*c)[XCELLS], __m128& sa, __m128& sb, __m128& sc,
	const float* cRow)
{
	__m128 const ownA = _mm_loadu_ps(&a[y][x]), ownB = _mm_loadu_ps(&b[y][x]);
	__m128 const ownC = _mm_loadu_ps(cRow ? &cRow[x] : &c[y][x]);
	__m128i inColumns[3];
	if constexpr (R == RANGED)
		for (int dx = -1; dx <= 1; dx++)
		{
			__m128i const nx = _mm_setr_epi32(x + dx, x + dx + 1, x + dx + 2, x + dx + 3);
			inColumns[dx + 1] =
				_mm_and_si128(_mm_cmpgt_epi32(nx, _mm_setzero_si128()), _mm_cmplt_epi32(nx, _mm_set1_epi32(xLimit)));
		}
	sa = _mm_setzero_ps();
	sb = _mm_setzero_ps();
	sc = _mm_setzero_ps();
	// Unrolled: the row and column choices then fold into the loads.
#pragma GCC unroll 3
	for (int dy = -1; dy <= 1; dy++)
	{
		int const ny = y + dy;
		bool const inRows = R != RANGED || (ny > 0 && ny < yLimit);
		int const ry = inRows ? ny : y;
#pragma GCC unroll 3
		for (int dx = -1; dx <= 1; dx++)
		{
			__m128 const w = weights[dy + 1][dx + 1];
			int const nx = x + dx;
			// cRow stands in for c's row y from each lane's own cell rightwards.
			float const* const cFrom = cRow && dy == 0 && dx >= 0 ? cRow : c[ry];
			__m128 na = Load4<E>(a[ry], nx), nb = Load4<E>(b[ry], nx), nc = Load4<E>(cFrom, nx);
			if constexpr (R != OPEN)
			{
				__m128i open = inRows ? Unmasked4<E>(mask[ry], nx) : _mm_setzero_si128();
				if constexpr (R == RANGED)
					open = _mm_and_si128(open, inColumns[dx + 1]);
				__m128 const o = _mm_castsi128_ps(open);
				na = _mm_or_ps(_mm_and_ps(o, na), _mm_andnot_ps(o, ownA));
				nb = _mm_or_ps(_mm_and_ps(o, nb), _mm_andnot_ps(o, ownB));
				nc = _mm_or_ps(_mm_and_ps(o, nc), _mm_andnot_ps(o, ownC));
			}
			sa = _mm_add_ps(sa, _mm_mul_ps(na, w));
			sb = _mm_add_ps(sb, _mm_mul_ps(nb, w));
			sc = _mm_add_ps(sc, _mm_mul_ps(nc, w));
		}
	}
}

// True for each row of grid none of whose cells is `value` (Equal) or other than `value`
// (!Equal). Sixteen bytes at a time: the rows follow each other, so the last load of a row
// ends at its end, overlapping the one before.
template <bool Equal>
void RowsWithout(const uint8_t (*grid)[XCELLS], uint8_t value, bool (&without)[YCELLS])
{
	static_assert(XCELLS >= 16);
	__m128i const v = _mm_set1_epi8(char(value));
	for (int y = 0; y < YCELLS; y++)
	{
		__m128i same = _mm_setzero_si128(), differ = _mm_setzero_si128();
		auto take = [&](int x) {
			__m128i const eq = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&grid[y][x])), v);
			same = _mm_or_si128(same, eq);
			differ = _mm_or_si128(differ, _mm_xor_si128(eq, _mm_set1_epi8(-1)));
		};
		for (int x = 0; x + 16 <= XCELLS; x += 16)
			take(x);
		take(XCELLS - 16);
		without[y] = !_mm_movemask_epi8(Equal ? same : differ);
	}
}

// The kernel's weights in all four lanes, copied once: read from the field they would be
// reloaded after every store to its grids.
struct Weights4
{
	__m128 w[3][3];
	explicit Weights4(const float (&kernel)[3][3])
	{
		for (int dy = 0; dy < 3; dy++)
			for (int dx = 0; dx < 3; dx++)
				w[dy][dx] = _mm_set1_ps(kernel[dy][dx]);
	}
};

// True for each row none of whose cells is masked.
void ClearRows(const uint8_t (*mask)[XCELLS], bool (&clear)[YCELLS])
{
	RowsWithout<false>(mask, 0, clear);
}

// Runs group(Edge, Reach, x) over row y's cells in groups of four, each with the least test
// its cells need. insideRows: every neighbour row of row y lies inside the range; open: and
// none of the three rows has a masked cell. The groups in the middle keep 1 .. xLimit - 1
// for their neighbours when xLimit >= 149. The last group overlaps the one before: the step
// of a cell depends only on the grids as they were, so a cell done twice comes out the same.
template <typename Group>
inline void GroupsOfRow(bool insideRows, bool open, Group&& group)
{
	static_assert(XCELLS == 153);
	group.template operator()<LEFT, RANGED>(0);
	for (int x = 4; x <= XCELLS - 9; x += 4)
	{
		if (!insideRows)
			group.template operator()<MIDDLE, RANGED>(x);
		else if (open)
			group.template operator()<MIDDLE, OPEN>(x);
		else
			group.template operator()<MIDDLE, MASKED>(x);
	}
	group.template operator()<MIDDLE, RANGED>(XCELLS - 5);
	group.template operator()<RIGHT, RANGED>(XCELLS - 4);
}
#endif

// Where what moves with (vx, vy) at cell (x, y) came from, 0.7 frames back: cell (i, j) plus
// the fractions (fx, fy). False near the border, where nothing is carried.
inline bool TraceBack(int x, int y, float vx, float vy, int& i, int& j, float& fx, float& fy)
{
	float const tx = float(x) - 0.7f * vx;
	float const ty = float(y) - 0.7f * vy;
	i = sat_int(tx);
	j = sat_int(ty);
	if (!(i >= 2 && i <= XCELLS - 4 && j >= 2 && j <= YCELLS - 4))
		return false;
	fx = tx - float(i);
	fy = ty - float(j);
	return true;
}

#if defined(__SSE2__)
// TraceBack for cells (x .. x + 3, y), each lane the scalar float operations. The truncation
// gives INT_MIN where sat_int saturates or gives 0, and all of those fail the range test. A
// lane that fails gets sample cell (2, 2), safe to read, and a zero mask lane.
// cell: each lane's j * XCELLS + i, for Sample4.
inline __m128 TraceBack4(
	int x, int y, __m128 vx, __m128 vy, int (&i)[4], int (&j)[4], int (&cell)[4], __m128& fx, __m128& fy)
{
	__m128 const tenths = _mm_set1_ps(0.7f);
	__m128 const tx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), _mm_mul_ps(tenths, vx));
	__m128 const ty = _mm_sub_ps(_mm_set1_ps(float(y)), _mm_mul_ps(tenths, vy));
	__m128i const ti = _mm_cvttps_epi32(tx), tj = _mm_cvttps_epi32(ty);
	__m128i const one = _mm_set1_epi32(1);
	__m128i const ok = _mm_and_si128(
		_mm_and_si128(_mm_cmpgt_epi32(ti, one), _mm_cmplt_epi32(ti, _mm_set1_epi32(XCELLS - 3))),
		_mm_and_si128(_mm_cmpgt_epi32(tj, one), _mm_cmplt_epi32(tj, _mm_set1_epi32(YCELLS - 3))));
	fx = _mm_sub_ps(tx, _mm_cvtepi32_ps(ti));
	fy = _mm_sub_ps(ty, _mm_cvtepi32_ps(tj));
	__m128i const two = _mm_set1_epi32(2);
	__m128i const si = _mm_or_si128(_mm_and_si128(ok, ti), _mm_andnot_si128(ok, two));
	__m128i const sj = _mm_or_si128(_mm_and_si128(ok, tj), _mm_andnot_si128(ok, two));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(i), si);
	_mm_storeu_si128(reinterpret_cast<__m128i*>(j), sj);
	// j and j * XCELLS fit in the low 16 bits of each lane, whose high 16 bits are 0.
	static_assert((YCELLS - 3) * XCELLS < 32768);
	__m128i const rows = _mm_mullo_epi16(sj, _mm_set1_epi32(XCELLS));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(cell), _mm_add_epi32(rows, si));
	return _mm_castsi128_ps(ok);
}

// Bilinear's sum over four lanes' corner samples, in its order.
inline __m128 Bilinear4(__m128 s00, __m128 s10, __m128 s01, __m128 s11, __m128 fx, __m128 fy)
{
	__m128 const one = _mm_set1_ps(1.0f);
	__m128 const gx = _mm_sub_ps(one, fx), gy = _mm_sub_ps(one, fy);
	__m128 r = _mm_mul_ps(_mm_mul_ps(s00, gx), gy);
	r = _mm_add_ps(r, _mm_mul_ps(_mm_mul_ps(s10, fx), gy));
	r = _mm_add_ps(r, _mm_mul_ps(_mm_mul_ps(s01, gx), fy));
	return _mm_add_ps(r, _mm_mul_ps(_mm_mul_ps(s11, fx), fy));
}

// 0.7 v + 0.3 sample where the lane's trace held, else v.
inline __m128 Carried4(__m128 ok, __m128 v, __m128 sample)
{
	__m128 const r = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(0.7f), v), _mm_mul_ps(_mm_set1_ps(0.3f), sample));
	return _mm_or_ps(_mm_and_ps(ok, r), _mm_andnot_ps(ok, v));
}

// Bilinear4 of grid g at the lanes' cells (i, j) plus their fractions. Each lane's two
// corners of a row are one 8-byte load (i + 1 stays in the row), regrouped into lanes.
inline __m128 Sample4(const float (*g)[XCELLS], int const (&cell)[4], __m128 fx, __m128 fy)
{
	float const* const cells = &g[0][0];
	auto pair = [&](int k, int dy) {
		return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cells + cell[k] + dy * XCELLS)));
	};
	__m128 const top01 = _mm_movelh_ps(pair(0, 0), pair(1, 0)), top23 = _mm_movelh_ps(pair(2, 0), pair(3, 0));
	__m128 const low01 = _mm_movelh_ps(pair(0, 1), pair(1, 1)), low23 = _mm_movelh_ps(pair(2, 1), pair(3, 1));
	return Bilinear4(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(2, 0, 2, 0)),
		_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(3, 1, 3, 1)), _mm_shuffle_ps(low01, low23, _MM_SHUFFLE(2, 0, 2, 0)),
		_mm_shuffle_ps(low01, low23, _MM_SHUFFLE(3, 1, 3, 1)), fx, fy);
}
#endif
}

AirField::AirField(Simulation* owner) :
	simulation(owner),
	airMode(0),
	wallMap(nullptr),
	electricMap(nullptr),
	fanVelocityX(nullptr),
	fanVelocityY(nullptr)
{
	// Cleared masks block nothing, which is right for the first air step of a world without walls.
	std::memset(blocksAir, 0, sizeof(blocksAir));
	std::memset(blocksHeat, 0, sizeof(blocksHeat));
	MakeKernel();
}

void AirField::MakeKernel()
{
	// exp(-2 (dx^2 + dy^2)) scaled so the nine weights sum to 1.
	float const c = 0.61934704f;
	for (int dy = -1; dy <= 1; dy++)
		for (int dx = -1; dx <= 1; dx++)
		{
			int const d2 = dx * dx + dy * dy;
			float const w = d2 == 0 ? 1.0f : (d2 == 1 ? 0.13533528f : 0.018315639f);
			kernel[dy + 1][dx + 1] = c * w;
		}
}

void AirField::Update()
{
	// What elements wrote since the last step.
	Bound(pressure, pressure);
	Bound(velocityX, velocityX);
	Bound(velocityY, velocityY);
	if (airMode == 4)
		return;

	// The border band bleeds pressure and velocity away, so air leaves the world at its edges.
	for (int y = 0; y < YCELLS; y++)
	{
		pressure[y][0] *= 0.8f;
		pressure[y][1] *= 0.8f;
		pressure[y][2] *= 0.8f;
		pressure[y][XCELLS - 2] *= 0.8f;
		pressure[y][XCELLS - 1] *= 0.8f;
		velocityX[y][0] = 0.9f * velocityX[y][1];
		velocityX[y][1] = 0.9f * velocityX[y][2];
		velocityX[y][XCELLS - 2] = 0.9f * velocityX[y][XCELLS - 3];
		velocityX[y][XCELLS - 1] = 0.9f * 0.9f * velocityX[y][XCELLS - 3];
		velocityY[y][0] = 0.9f * velocityY[y][1];
		velocityY[y][1] = 0.9f * velocityY[y][2];
		velocityY[y][XCELLS - 2] = 0.9f * velocityY[y][XCELLS - 3];
		velocityY[y][XCELLS - 1] = 0.9f * 0.9f * velocityY[y][XCELLS - 3];
	}
	for (int x = 0; x < XCELLS; x++)
	{
		pressure[0][x] *= 0.8f;
		pressure[1][x] *= 0.8f;
		pressure[2][x] *= 0.8f;
		pressure[YCELLS - 2][x] *= 0.8f;
		pressure[YCELLS - 1][x] *= 0.8f;
		velocityX[0][x] = 0.9f * velocityX[1][x];
		velocityX[1][x] = 0.9f * velocityX[2][x];
		velocityX[YCELLS - 2][x] = 0.9f * velocityX[YCELLS - 3][x];
		velocityX[YCELLS - 1][x] = 0.9f * 0.9f * velocityX[YCELLS - 3][x];
		velocityY[0][x] = 0.9f * velocityY[1][x];
		velocityY[1][x] = 0.9f * velocityY[2][x];
		velocityY[YCELLS - 2][x] = 0.9f * velocityY[YCELLS - 3][x];
		velocityY[YCELLS - 1][x] = 0.9f * 0.9f * velocityY[YCELLS - 3][x];
	}

#if defined(__SSE2__)
	// Rows without a blocking cell skip the wall tests.
	bool clear[YCELLS];
	ClearRows(blocksAir, clear);
#endif

	// No air crosses a blocking cell's faces.
	for (int y = 1; y < YCELLS; y++)
	{
#if defined(__SSE2__)
		if (clear[y])
			continue;
#endif
		for (int x = 1; x < XCELLS; x++)
			if (blocksAir[y][x])
			{
				velocityX[y][x] = 0.0f;
				velocityX[y][x - 1] = 0.0f;
				velocityY[y][x] = 0.0f;
				velocityY[y - 1][x] = 0.0f;
			}
	}

	for (int y = 1; y < YCELLS; y++)
		for (int x = 1; x < XCELLS; x++)
			pressure[y][x] = pressure[y][x] * 0.9999f +
				0.3f * (velocityX[y][x - 1] - velocityX[y][x] + velocityY[y - 1][x] - velocityY[y][x]);

	// The pressure's pull on the air, zero on a blocking cell's faces.
	auto pull = [&](int y, int x) {
		velocityX[y][x] = velocityX[y][x] * 0.999f + 0.4f * (pressure[y][x] - pressure[y][x + 1]);
		velocityY[y][x] = velocityY[y][x] * 0.999f + 0.4f * (pressure[y][x] - pressure[y + 1][x]);
		if (blocksAir[y][x])
		{
			velocityX[y][x] = 0.0f;
			velocityY[y][x] = 0.0f;
		}
		else
		{
			if (blocksAir[y][x + 1])
				velocityX[y][x] = 0.0f;
			if (blocksAir[y + 1][x])
				velocityY[y][x] = 0.0f;
		}
	};
	for (int y = 0; y < YCELLS - 1; y++)
	{
		int x = 0;
#if defined(__SSE2__)
		// Four cells at a time where neither this row nor the next has a blocking cell; each
		// lane the scalar steps.
		static_assert((XCELLS - 1) % 4 == 0);
		if (clear[y] && clear[y + 1])
		{
			__m128 const keep = _mm_set1_ps(0.999f), gain = _mm_set1_ps(0.4f);
			for (; x < XCELLS - 1; x += 4)
			{
				__m128 const p = _mm_loadu_ps(&pressure[y][x]);
				__m128 const vx = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&velocityX[y][x]), keep),
					_mm_mul_ps(gain, _mm_sub_ps(p, _mm_loadu_ps(&pressure[y][x + 1]))));
				__m128 const vy = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&velocityY[y][x]), keep),
					_mm_mul_ps(gain, _mm_sub_ps(p, _mm_loadu_ps(&pressure[y + 1][x]))));
				_mm_storeu_ps(&velocityX[y][x], vx);
				_mm_storeu_ps(&velocityY[y][x], vy);
			}
		}
#endif
		for (; x < XCELLS - 1; x++)
			pull(y, x);
	}

	// Smoothing, then what the air carries along, the fans and the mode, cell by cell.
	// Forced inline: it runs once per cell, and as a call its arguments cost more than its body.
	// After what the air carried along: the fans, the mode and the stores.
	auto settle = [&](int x, int y, float vx, float vy, float p) __attribute__((always_inline)) {
		if (wallMap && wallMap[y][x] == WL_FAN)
		{
			vx += fanVelocityX[y][x];
			vy += fanVelocityY[y][x];
		}

		switch (airMode)
		{
		case 1:
			p = 0.0f;
			break;
		case 2:
			vx = 0.0f;
			vy = 0.0f;
			break;
		case 3:
			vx = 0.0f;
			vy = 0.0f;
			p = 0.0f;
			break;
		default:
			break;
		}

		nextVelocityX[y][x] = vx;
		nextVelocityY[y][x] = vy;
		nextPressure[y][x] = p;
	};
#if !defined(__SSE2__)
	auto finish = [&](int x, int y, float vx, float vy, float p) __attribute__((always_inline)) {
		int i, j;
		float fx, fy;
		if (TraceBack(x, y, vx, vy, i, j, fx, fy))
		{
			vx = 0.7f * vx + 0.3f * Bilinear(velocityX, i, j, fx, fy);
			vy = 0.7f * vy + 0.3f * Bilinear(velocityY, i, j, fx, fy);
		}
		settle(x, y, vx, vy, p);
	};
	auto scalar = [&](int x, int y) {
		float vx, vy, p;
		Smooth3(kernel, blocksAir, XCELLS - 1, YCELLS - 1, x, y, velocityX, velocityY, pressure, vx, vy, p);
		finish(x, y, vx, vy, p);
	};
#endif
#if defined(__SSE2__)
	// Four cells at a time, every lane the scalar steps in the scalar order.
	// Rows without fans settle four cells in one go; the mode's zeroes are stored as the
	// scalar steps store them.
	bool noFans[YCELLS];
	if (wallMap)
		RowsWithout<true>(wallMap, WL_FAN, noFans);
	else
		std::fill(std::begin(noFans), std::end(noFans), true);
	Weights4 const weights4(kernel);
	auto const& weights = weights4.w;
	bool const noPressure = airMode == 1 || airMode == 3;
	bool const noVelocity = airMode == 2 || airMode == 3;
	for (int y = 0; y < YCELLS; y++)
	{
		bool const insideRows = y >= 2 && y <= YCELLS - 3;
		bool const open = insideRows && clear[y - 1] && clear[y] && clear[y + 1];
		GroupsOfRow(insideRows, open, [&]<Edge E, Reach R>(int x) __attribute__((always_inline)) {
			__m128 vx4, vy4, p4;
			Smooth3x4<E, R>(weights, blocksAir, XCELLS - 1, YCELLS - 1, x, y, velocityX, velocityY, pressure, vx4, vy4, p4,
				nullptr);
			int i[4], j[4], cell[4];
			__m128 fx, fy;
			__m128 const ok = TraceBack4(x, y, vx4, vy4, i, j, cell, fx, fy);
			vx4 = Carried4(ok, vx4, Sample4(velocityX, cell, fx, fy));
			vy4 = Carried4(ok, vy4, Sample4(velocityY, cell, fx, fy));
			if (!noFans[y])
			{
				float vx[4], vy[4], p[4];
				_mm_storeu_ps(vx, vx4);
				_mm_storeu_ps(vy, vy4);
				_mm_storeu_ps(p, p4);
				for (int k = 0; k < 4; k++)
					settle(x + k, y, vx[k], vy[k], p[k]);
				return;
			}
			if (noVelocity)
			{
				vx4 = _mm_setzero_ps();
				vy4 = _mm_setzero_ps();
			}
			if (noPressure)
				p4 = _mm_setzero_ps();
			_mm_storeu_ps(&nextVelocityX[y][x], vx4);
			_mm_storeu_ps(&nextVelocityY[y][x], vy4);
			_mm_storeu_ps(&nextPressure[y][x], p4);
		});
	}
#else
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			scalar(x, y);
#endif

	// The new grids, bounded on the way back.
	Bound(velocityX, nextVelocityX);
	Bound(velocityY, nextVelocityY);
	Bound(pressure, nextPressure);
}

void AirField::UpdateAmbientHeat()
{
	// The band is held at ambient temperature: heat drains out of the world at its edges.
	for (int y = 0; y < YCELLS; y++)
	{
		ambientHeat[y][0] = AMBIENT_TEMP;
		ambientHeat[y][1] = AMBIENT_TEMP;
		ambientHeat[y][XCELLS - 3] = AMBIENT_TEMP;
		ambientHeat[y][XCELLS - 2] = AMBIENT_TEMP;
		ambientHeat[y][XCELLS - 1] = AMBIENT_TEMP;
	}
	for (int x = 0; x < XCELLS; x++)
	{
		ambientHeat[0][x] = AMBIENT_TEMP;
		ambientHeat[1][x] = AMBIENT_TEMP;
		ambientHeat[YCELLS - 3][x] = AMBIENT_TEMP;
		ambientHeat[YCELLS - 2][x] = AMBIENT_TEMP;
		ambientHeat[YCELLS - 1][x] = AMBIENT_TEMP;
	}

	bool const buoyancy = simulation && simulation->gravityMode == 0;
#if defined(__SSE2__)
	bool clear[YCELLS];
	ClearRows(blocksHeat, clear);
	Weights4 const weights4(kernel);
	auto const& weights = weights4.w;
	// Without a blocking cell anywhere the carried heat's samples are the grid's own.
	bool blocked = false;
	for (bool const c : clear)
		blocked |= !c;
#else
	// The smoothed velocity feeds only the trace back; the heat itself comes from the grids.
	// Forced inline, as in Update.
	auto finish = [&](int x, int y, float h, float vx, float vy) __attribute__((always_inline)) {
		int i, j;
		float fx, fy;
		if (TraceBack(x, y, vx, vy, i, j, fx, fy))
		{
			// Heat is not carried out of a blocking cell: its samples stand in with the smoothed value.
			float const s00 = blocksHeat[j][i] ? h : ambientHeat[j][i];
			float const s10 = blocksHeat[j][i + 1] ? h : ambientHeat[j][i + 1];
			float const s01 = blocksHeat[j + 1][i] ? h : ambientHeat[j + 1][i];
			float const s11 = blocksHeat[j + 1][i + 1] ? h : ambientHeat[j + 1][i + 1];
			h = 0.7f * h +
				0.3f * (s00 * (1.0f - fx) * (1.0f - fy) + s10 * fx * (1.0f - fy) + s01 * (1.0f - fx) * fy + s11 * fx * fy);
		}
		nextAmbientHeat[y][x] = h;
	};
#endif
	for (int y = 0; y < YCELLS; y++)
	{
		// Warmer air above pulls a cell's air up, written in place, so cells later in the sweep
		// already feel it. That write depends on nothing the sweep computes, so the whole row is
		// written first; the row as it was stays in oldVy for the cells not yet passed.
		float oldVy[XCELLS];
		std::memcpy(oldVy, velocityY[y], sizeof(oldVy));
		if (buoyancy && y >= 1)
		{
			int x = 0;
#if defined(__SSE2__)
			// Four cells at a time, each lane the scalar steps where its test holds.
			__m128 const rate = _mm_set1_ps(0.0002f);
			for (; x + 4 <= XCELLS; x += 4)
			{
				__m128 const above = _mm_loadu_ps(&ambientHeat[y - 1][x]), here = _mm_loadu_ps(&ambientHeat[y][x]);
				__m128 pulled = _mm_cmpgt_ps(above, here);
				if (!clear[y - 1])
					pulled = _mm_and_ps(pulled, _mm_castsi128_ps(Unmasked4<MIDDLE>(blocksHeat[y - 1], x)));
				__m128 const vy = _mm_loadu_ps(&velocityY[y][x]);
				__m128 const moved = _mm_sub_ps(vy, _mm_mul_ps(_mm_sub_ps(above, here), rate));
				_mm_storeu_ps(&velocityY[y][x], _mm_or_ps(_mm_and_ps(pulled, moved), _mm_andnot_ps(pulled, vy)));
			}
#endif
			for (; x < XCELLS; x++)
				if (ambientHeat[y - 1][x] > ambientHeat[y][x] && !blocksHeat[y - 1][x])
					velocityY[y][x] = velocityY[y][x] - (ambientHeat[y - 1][x] - ambientHeat[y][x]) * 0.0002f;
		}

#if defined(__SSE2__)
		// Four cells at a time, every lane the scalar steps in the scalar order.
		bool const insideRows = y >= 2 && y <= YCELLS - 4;
		bool const open = insideRows && clear[y - 1] && clear[y] && clear[y + 1];
		GroupsOfRow(insideRows, open, [&]<Edge E, Reach R>(int x) __attribute__((always_inline)) {
			__m128 h4, vx4, vy4;
			Smooth3x4<E, R>(weights, blocksHeat, XCELLS - 2, YCELLS - 2, x, y, ambientHeat, velocityX, velocityY, h4, vx4,
				vy4, oldVy);
			int i[4], j[4], cell[4];
			__m128 fx, fy;
			__m128 const ok = TraceBack4(x, y, vx4, vy4, i, j, cell, fx, fy);
			__m128 carried;
			if (blocked)
			{
				float h[4];
				_mm_storeu_ps(h, h4);
				auto corner = [&](int dx, int dy) {
					float s[4];
					for (int k = 0; k < 4; k++)
						s[k] = blocksHeat[j[k] + dy][i[k] + dx] ? h[k] : ambientHeat[j[k] + dy][i[k] + dx];
					return _mm_loadu_ps(s);
				};
				carried = Bilinear4(corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1), fx, fy);
			}
			else
				carried = Sample4(ambientHeat, cell, fx, fy);
			_mm_storeu_ps(&nextAmbientHeat[y][x], Carried4(ok, h4, carried));
		});
#else
		for (int x = 0; x < XCELLS; x++)
		{
			float h, vx, vy;
			Smooth3(kernel, blocksHeat, XCELLS - 2, YCELLS - 2, x, y, ambientHeat, velocityX, velocityY, h, vx, vy, oldVy);
			finish(x, y, h, vx, vy);
		}
#endif
	}

	std::memcpy(ambientHeat, nextAmbientHeat, sizeof(ambientHeat));
}

void AirField::Clear()
{
	std::memset(velocityX, 0, sizeof(velocityX));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(pressure, 0, sizeof(pressure));
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			ambientHeat[y][x] = AMBIENT_TEMP;
}

void AirField::Invert()
{
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			pressure[y][x] = -pressure[y][x];
			velocityX[y][x] = -velocityX[y][x];
			velocityY[y][x] = -velocityY[y][x];
		}
}
