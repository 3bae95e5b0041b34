// Picture carried across frames: the fire glow buffers and their kernel, the persistent
// display, and the gravity lens of the warp display.
#include <algorithm>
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
// blend::Add of (r, g, b) at each kernel alpha over the 12 x 12 pixels from (left, top), four
// pixels at a time. Each channel's c * a + old * 255 is one 16-bit pair multiply-add, the same
// integer the scalar rule computes, and each pixel still takes its adds in cell order.
void AddFireRows(uint32_t* screen, int left, int top, int r, int g, int b, const __m128i (&multipliers)[12][12])
{
	__m128i const zero = _mm_setzero_si128();
	__m128i const colour = _mm_setr_epi16(short(b), short(g), short(r), 0, short(b), short(g), short(r), 0);
	__m128i const full = _mm_set1_epi32(65535);
	__m128i const top255 = _mm_set1_epi32(255);
	__m128i const rgb = _mm_set1_epi32(0x00FFFFFF);
	auto channels = [&](__m128i t) {
		__m128i const over = _mm_cmpgt_epi32(t, full);
		return _mm_or_si128(_mm_andnot_si128(over, _mm_srli_epi32(t, 8)), _mm_and_si128(over, top255));
	};
	for (int ky = 0; ky < 12; ky++)
	{
		int const y = top + ky;
		if (y < 0)
			continue;
		uint32_t* const row = screen + y * W + left;
		for (int kx = 0; kx < 12; kx += 4)
		{
			__m128i const old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + kx));
			__m128i const lo = _mm_unpacklo_epi8(old, zero), hi = _mm_unpackhi_epi8(old, zero);
			__m128i const t0 = channels(_mm_madd_epi16(_mm_unpacklo_epi16(colour, lo), multipliers[ky][kx]));
			__m128i const t1 = channels(_mm_madd_epi16(_mm_unpackhi_epi16(colour, lo), multipliers[ky][kx + 1]));
			__m128i const t2 = channels(_mm_madd_epi16(_mm_unpacklo_epi16(colour, hi), multipliers[ky][kx + 2]));
			__m128i const t3 = channels(_mm_madd_epi16(_mm_unpackhi_epi16(colour, hi), multipliers[ky][kx + 3]));
			__m128i const packed = _mm_packus_epi16(_mm_packs_epi32(t0, t1), _mm_packs_epi32(t2, t3));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(row + kx), _mm_and_si128(packed, rgb));
		}
	}
}
#else
void AddFireRows(uint32_t*, int, int, int, int, int, int) {}
#endif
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
	// The kernel as pairs for the 16-bit multiply-add; it needs every alpha in 0..32767.
	bool fast = false;
#if defined(__SSE2__)
	__m128i multipliers[12][12];
	fast = true;
	for (int ky = 0; ky < 12; ky++)
		for (int kx = 0; kx < 12; kx++)
		{
			int const a = fireKernel[ky][kx];
			fast = fast && a >= 0 && a <= 32767;
			multipliers[ky][kx] = _mm_set1_epi32(int(uint32_t(a & 0xFFFF) | (255u << 16)));
		}
#else
	int const multipliers = 0;
#endif
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			int const r = fireRed[cy][cx], g = fireGreen[cy][cx], b = fireBlue[cy][cx];
			if ((r || g || b) && fast && cx > 0)
				AddFireRows(screen, cx * CELL - 4, cy * CELL - 4, r, g, b, multipliers);
			else if (r || g || b)
			{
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
			// In place: the cells before this one already hold their new values.
			int sr = 8 * r, sg = 8 * g, sb = 8 * b;
			for (int dy = -1; dy <= 1; dy++)
			{
				int const ny = cy + dy;
				if (ny < 0 || ny >= YCELLS)
					continue;
				for (int dx = -1; dx <= 1; dx++)
				{
					int const nx = cx + dx;
					if ((dx == 0 && dy == 0) || nx < 0 || nx >= XCELLS)
						continue;
					sr += fireRed[ny][nx];
					sg += fireGreen[ny][nx];
					sb += fireBlue[ny][nx];
				}
			}
			fireRed[cy][cx] = Decayed(sr);
			fireGreen[cy][cx] = Decayed(sg);
			fireBlue[cy][cx] = Decayed(sb);
		}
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
