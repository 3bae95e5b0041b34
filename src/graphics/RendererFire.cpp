// Picture carried across frames: the fire glow buffers and their kernel, the persistent
// display, and the gravity lens of the warp display.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int W = 629;

// New value of one fire channel from its own value and the neighbours around it.
inline uint8_t Decayed(int sum)
{
	int const v = sum / 16;
	return uint8_t(v > 4 ? v - 4 : 0);
}

#if defined(__SSE2__)
// The burning cells of one cell row: their columns, colours as 16-bit lanes (blue, green,
// red, 0, twice) and colours packed, to tell equal neighbours.
struct BurningRow
{
	int count;
	int cx[XCELLS];
	int packed[XCELLS];
	__m128i colour[XCELLS];
};

void FindBurningCells(BurningRow& row, const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
	row.count = 0;
	__m128i const zero = _mm_setzero_si128();
	for (int cx = 0; cx < XCELLS; cx++)
	{
		// Sixteen dark cells at a time are passed over at once.
		if (cx % 16 == 0 && cx + 16 <= XCELLS)
		{
			auto cells = [cx](const uint8_t* channel) {
				return _mm_loadu_si128(reinterpret_cast<const __m128i*>(channel + cx));
			};
			__m128i const any = _mm_or_si128(_mm_or_si128(cells(red), cells(green)), cells(blue));
			if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF)
			{
				cx += 15;
				continue;
			}
		}
		int const r = red[cx], g = green[cx], b = blue[cx];
		if (!(r || g || b))
			continue;
		row.cx[row.count] = cx;
		row.packed[row.count] = r << 16 | g << 8 | b;
		row.colour[row.count++] =
			_mm_setr_epi16(short(b), short(g), short(r), 0, short(b), short(g), short(r), 0);
	}
}

// Every burning cell's 12 x 12 pixels, a pixel row at a time, the cells over it in cell
// order, so each pixel takes its adds in the same order as cell by cell. alphas holds the
// kernel by pixel pairs of a row.
//
// Per channel blend::Add is min(255, (q + 255 o) >> 8) with q = c a below 65536. With
// q = 256 h + l that is min(255, o + h - (l < o)): byte lanes, four pixels a register, and
// h and l depend only on the colour and the kernel row, so a run of cells of one colour
// (most of a haze) splits them once.
void AddFireByRows(uint32_t* screen, const uint8_t (&red)[YCELLS][XCELLS], const uint8_t (&green)[YCELLS][XCELLS],
	const uint8_t (&blue)[YCELLS][XCELLS], const __m128i (&alphas)[12][6])
{
	BurningRow rows[3]; // cell rows by index mod 3: the ones over the pixel row
	__m128i const low = _mm_set1_epi16(0xFF);
	__m128i const one = _mm_set1_epi8(1);
	__m128i const rgb = _mm_set1_epi32(0x00FFFFFF); // blend::Pack leaves the top byte clear
	FindBurningCells(rows[0], red[0], green[0], blue[0]);
	for (int y = 0; y < YRES + 4; y++)
	{
		// Cell row c covers pixel rows 4c - 4 .. 4c + 7.
		int const cLast = (y + 4) / CELL, cFirst = std::max(0, cLast - 2);
		if (y % CELL == 0 && cLast < YCELLS)
			FindBurningCells(rows[cLast % 3], red[cLast], green[cLast], blue[cLast]);
		uint32_t* const line = screen + y * W;
		for (int c = cFirst; c <= cLast && c < YCELLS; c++)
		{
			BurningRow const& row = rows[c % 3];
			__m128i const(&kernelRow)[6] = alphas[y - CELL * c + 4];
			// h and l of the colour last split, for the cell's three chunks of four pixels
			__m128i h0 = one, h1 = one, h2 = one, l0 = one, l1 = one, l2 = one;
			int split = -1; // that colour, packed
			auto splitChunk = [&](__m128i colour, int m, __m128i& h, __m128i& l) {
				__m128i const q0 = _mm_mullo_epi16(colour, kernelRow[2 * m]);
				__m128i const q1 = _mm_mullo_epi16(colour, kernelRow[2 * m + 1]);
				h = _mm_packus_epi16(_mm_srli_epi16(q0, 8), _mm_srli_epi16(q1, 8));
				l = _mm_packus_epi16(_mm_and_si128(q0, low), _mm_and_si128(q1, low));
			};
			auto add = [&](__m128i o, __m128i h, __m128i l) {
				__m128i const below = _mm_min_epu8(_mm_subs_epu8(o, l), one); // l < o
				return _mm_adds_epu8(_mm_sub_epi8(o, below), h);
			};
			auto load = [&](int x) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x)); };
			// The top bytes, which no other byte depends on, are cleared once at the store.
			auto store = [&](int x, __m128i v) {
				_mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), _mm_and_si128(v, rgb));
			};
			// The glow of cells close together overlaps: the chunks at open and open + 4,
			// which the next cell may add to as well, stay in registers until it is known.
			int open = -CELL * 4; // none yet
			__m128i o0 = one, o1 = one;
			for (int n = 0; n < row.count; n++)
			{
				if (row.packed[n] != split)
				{
					split = row.packed[n];
					splitChunk(row.colour[n], 0, h0, l0);
					splitChunk(row.colour[n], 1, h1, l1);
					splitChunk(row.colour[n], 2, h2, l2);
				}
				// A cell's 12 pixels start 4 to its left; left of column 0 is off the screen.
				int const x = CELL * row.cx[n];
				if (open == x - 4) // the cell before
				{
					store(x - 4, add(o0, h0, l0));
					o0 = add(o1, h1, l1);
				}
				else
				{
					if (open == x - 8) // one cell between
					{
						store(x - 8, o0);
						store(x - 4, add(o1, h0, l0));
					}
					else
					{
						if (open >= 0)
						{
							store(open, o0);
							store(open + 4, o1);
						}
						if (x > 0)
							store(x - 4, add(load(x - 4), h0, l0));
					}
					o0 = add(load(x), h1, l1);
				}
				o1 = add(load(x + 4), h2, l2);
				open = x;
			}
			if (open >= 0)
			{
				store(open, o0);
				store(open + 4, o1);
			}
		}
	}
}
#endif

// New values of one fire channel, in place in cell order: each cell from itself (weight 8)
// and its neighbours, the cells before it already new. The sums without the left neighbour
// are formed a row at a time; only the left neighbour's new value is added cell by cell.
void SpreadChannel(uint8_t (&fire)[YCELLS][XCELLS])
{
	// Rows with an empty margin cell at the left and enough empty cells at the right for
	// whole groups of eight, so neither edge needs a test.
	constexpr int GROUPS = (XCELLS + 7) / 8;
	constexpr int ROW = GROUPS * 8 + 8;
	alignas(16) uint8_t above[ROW] = {}, here[ROW] = {}, below[ROW] = {};
	alignas(16) uint16_t partial[GROUPS * 8];
	std::memcpy(below + 1, fire[0], XCELLS);
	for (int cy = 0; cy < YCELLS; cy++)
	{
		std::memcpy(here + 1, below + 1, XCELLS);
		if (cy + 1 < YCELLS)
			std::memcpy(below + 1, fire[cy + 1], XCELLS);
		else
			std::memset(below + 1, 0, XCELLS);
		uint32_t quiet = 0; // bit g: the sums of group g are all 0
#if defined(__SSE2__)
		__m128i const zero = _mm_setzero_si128();
		auto cells = [&](const uint8_t* from) {
			return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)), zero);
		};
		for (int k = 0; k < GROUPS * 8; k += 8)
		{
			__m128i sum = _mm_slli_epi16(cells(here + k + 1), 3);
			sum = _mm_add_epi16(sum, cells(here + k + 2));
			sum = _mm_add_epi16(sum, _mm_add_epi16(cells(above + k), cells(above + k + 1)));
			sum = _mm_add_epi16(sum, _mm_add_epi16(cells(above + k + 2), cells(below + k)));
			sum = _mm_add_epi16(sum, _mm_add_epi16(cells(below + k + 1), cells(below + k + 2)));
			_mm_store_si128(reinterpret_cast<__m128i*>(partial + k), sum);
			quiet |= uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi16(sum, zero)) == 0xFFFF) << (k / 8);
		}
#else
		for (int cx = 0; cx < XCELLS; cx++)
			partial[cx] = uint16_t(8 * here[cx + 1] + here[cx + 2] + above[cx] + above[cx + 1] + above[cx + 2] +
				below[cx] + below[cx + 1] + below[cx + 2]);
#endif
		// The chain from cell to cell is the slow part: one look-up a cell.
		static const std::array<uint8_t, 16 * 255 + 1> decayed = [] {
			std::array<uint8_t, 16 * 255 + 1> out{};
			for (size_t sum = 0; sum < out.size(); sum++)
				out[sum] = Decayed(int(sum));
			return out;
		}();
		static_assert(GROUPS <= 32, "a bit a group");
		unsigned left = 0;
		for (int k = 0; k < XCELLS; k += 8)
		{
			// Eight cells without glow around them, entered with none, stay as they are: 0.
			if (left == 0 && (quiet >> (k / 8) & 1))
				continue;
			for (int cx = k; cx < k + 8 && cx < XCELLS; cx++)
			{
				left = decayed[partial[cx] + left]; // 16 weights of at most 255
				fire[cy][cx] = uint8_t(left);
			}
		}
		std::memcpy(above + 1, fire[cy], XCELLS);
	}
}
}

void Renderer::ClearAccumulation()
{
	std::memset(fireRed, 0, sizeof(fireRed));
	std::memset(fireGreen, 0, sizeof(fireGreen));
	std::memset(fireBlue, 0, sizeof(fireBlue));
	std::fill(persistentScreen.begin(), persistentScreen.end(), 0u);
}

void Renderer::BuildFireKernel(int, float strength)
{
	float table[12][12] = {};
	for (int sy = 0; sy < 4; sy++)
		for (int sx = 0; sx < 4; sx++)
			for (int j = -4; j < 4; j++)
				for (int i = -4; i < 4; i++)
					table[sy + 4 + j][sx + 4 + i] += std::exp(-0.1f * float(i * i + j * j));
	float const scale = strength * 255.0f * 0.0625f;
	for (int y = 0; y < 12; y++)
		for (int x = 0; x < 12; x++)
			fireKernel[y][x] = int32_t(table[y][x] * scale);
}

void Renderer::RenderFire()
{
	if (!(renderMode & FIREMODE) || !screen)
		return;
	// Every cell's glow is drawn from its value before the spread, so the glow of all cells
	// comes first and the spread after, as if cell by cell.
#if defined(__SSE2__)
	// The 16-bit lanes need c a below 65536: every alpha in 0..257.
	bool fast = true;
	__m128i alphas[12][6];
	for (int ky = 0; ky < 12; ky++)
		for (int k = 0; k < 6; k++)
		{
			int const a0 = fireKernel[ky][2 * k], a1 = fireKernel[ky][2 * k + 1];
			fast = fast && a0 >= 0 && a0 <= 257 && a1 >= 0 && a1 <= 257;
			alphas[ky][k] = _mm_setr_epi16(short(a0), short(a0), short(a0), short(a0), short(a1), short(a1), short(a1),
				short(a1));
		}
	if (fast)
		AddFireByRows(screen, fireRed, fireGreen, fireBlue, alphas);
	else
#endif
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			int const r = fireRed[cy][cx], g = fireGreen[cy][cx], b = fireBlue[cy][cx];
			if (!(r || g || b))
				continue;
			// Bottom and right never leave the screen (at most x 615, y 387).
			for (int ky = 0; ky < 12; ky++)
			{
				int const y = cy * CELL + ky - 4;
				if (y < 0)
					continue;
				for (int kx = 0; kx < 12; kx++)
				{
					int const x = cx * CELL + kx - 4;
					if (x < 0)
						continue;
					AddPixelUnchecked(x, y, r, g, b, fireKernel[ky][kx]);
				}
			}
		}
	SpreadChannel(fireRed);
	SpreadChannel(fireGreen);
	SpreadChannel(fireBlue);
}

void Renderer::CopyPersistentScreen()
{
	if (!screen || persistentScreen.size() < size_t(W) * YRES)
		return;
	std::memcpy(screen, persistentScreen.data(), sizeof(uint32_t) * W * YRES);
}

void Renderer::FadePersistentScreen()
{
	if (!screen || persistentScreen.size() < size_t(W) * YRES)
		return;
	for (int i = 0; i < W * YRES; i++)
	{
		uint32_t const p = screen[i];
		int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
		if (r > 0)
			r--;
		if (g > 0)
			g--;
		if (b > 0)
			b--;
		persistentScreen[i] = blend::Pack(r, g, b);
	}
}

namespace
{
// Adds the lens's three source channels to the frame pixel, each saturating at 255.
inline void AddLensed(uint32_t& d, uint32_t red, uint32_t green, uint32_t blue)
{
	int const r = std::min(255u, ((d >> 16) & 0xFF) + ((red >> 16) & 0xFF));
	int const g = std::min(255u, ((d >> 8) & 0xFF) + ((green >> 8) & 0xFF));
	int const b = std::min(255u, (d & 0xFF) + (blue & 0xFF));
	d = blend::Pack(r, g, b);
}

// AddLensed of each pixel's own source pixel over a run of pixels. Saturating byte adds are
// the same sums; the alpha byte is cleared as Pack leaves it.
inline void AddUnbent(uint32_t* line, const uint32_t* sourceLine, int x0, int x1)
{
	int x = x0;
#if defined(__SSE2__)
	__m128i const rgb = _mm_set1_epi32(0x00FFFFFF);
	for (; x + 4 <= x1; x += 4)
	{
		__m128i const d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
		__m128i const s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourceLine + x));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), _mm_and_si128(_mm_adds_epu8(d, s), rgb));
	}
#endif
	for (; x < x1; x++)
		AddLensed(line[x], sourceLine[x], sourceLine[x], sourceLine[x]);
}
}

// Row by row, a cell's run of pixels at a time. Every pixel is independent (the source is a
// separate frame), so the order does not change the result. Where the cell's field is zero
// all three channels read the pixel's own source pixel, which the fast path does directly.
void Renderer::RenderGravityLens(const uint32_t* source)
{
	if (!source || !screen || !sim || !sim->gravityX || !sim->gravityY)
		return;
	auto inX = [](float v) { return v >= 1.0f && v < float(XRES); };
	auto inY = [](float v) { return v >= 1.0f && v < float(YRES); };
	for (int y = 0; y < YRES; y++)
	{
		const float* const rowX = sim->gravityX + (y / CELL) * XCELLS;
		const float* const rowY = sim->gravityY + (y / CELL) * XCELLS;
		uint32_t* const line = screen + y * W;
		const uint32_t* const sourceLine = source + y * W;
		auto still = [&](int cx) { return rowX[cx] == 0.0f && rowY[cx] == 0.0f; };
		for (int cx = 0; cx < XCELLS; cx++)
		{
			float const gx = rowX[cx], gy = rowY[cx];
			int const x0 = cx * CELL, x1 = x0 + CELL;
			if (still(cx))
			{
				// A run of cells without a field is one run of pixels; without a field,
				// pixel row 0 and column 0 fail the range test.
				int last = cx;
				while (last + 1 < XCELLS && still(last + 1))
					last++;
				if (y > 0)
					AddUnbent(line, sourceLine, std::max(1, x0), (last + 1) * CELL);
				cx = last;
				continue;
			}
			for (int x = x0; x < x1; x++)
			{
				float const fx = float(x) + 0.5f, fy = float(y) + 0.5f;
				// Each channel bends by its own amount; NaN or huge forces fail the range test.
				float const rxf = fx - gx * 0.75f, ryf = fy - gy * 0.75f;
				float const gxf = fx - gx * 0.875f, gyf = fy - gy * 0.875f;
				float const bxf = fx - gx, byf = fy - gy;
				if (!(inX(rxf) && inX(gxf) && inX(bxf) && inY(ryf) && inY(gyf) && inY(byf)))
					continue;
				int const rx = int(rxf), ry = int(ryf), gxs = int(gxf), gys = int(gyf), bx = int(bxf), by = int(byf);
				AddLensed(line[x], source[ry * W + rx], source[gys * W + gxs], source[by * W + bx]);
			}
		}
	}
}

void Renderer::ApplyGravityLens()
{
	if ((displayMode & DISPLAY_WARP) && !warpScreen.empty())
		RenderGravityLens(warpScreen.data());
}
