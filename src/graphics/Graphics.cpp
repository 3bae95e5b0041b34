/*
 * Implements the drawing primitives on the frame buffer vid, which the constructor allocates
 * zeroed and the destructor releases. Shapes are first cut to the visible range, in 64-bit
 * arithmetic where coordinates may be extreme, and their pixels then go through the rules in the
 * blend namespace. The xor primitives use the same buffer but stop at the smaller simulation area.
 * GenerateGradient stands apart: it touches no screen and only builds a colour table.
 */
#include "graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "graphics/Blend.h"
#include "graphics/PixelBuffer.h"

namespace
{
inline bool OnScreen(int x, int y)
{
	return x >= 0 && y >= 0 && x < Graphics::WIDTH && y < Graphics::HEIGHT;
}

inline bool InSimulationArea(int x, int y)
{
	return x >= 0 && y >= 0 && x < Graphics::SIM_WIDTH && y < Graphics::SIM_HEIGHT;
}

// The stepping shared by DrawLine and XorLine, so a cursor outline and a drawn line
// cover the same pixels. plot(x, y) clips. Coordinates come from scripts too, so the
// walk stops once it has left the screen for good and jumps over a start far off
// screen; lines with on-screen-sized coordinates are walked pixel by pixel.
template <typename Plot>
void WalkLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t lastX, int64_t lastY, Plot&& plot)
{
	// The walk advances one x per step, so a line taller than it is wide has its axes exchanged
	// here and exchanged back when plotting. The last visible coordinates are exchanged too, as
	// they must match the axis being walked.
	bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
	if (steep)
	{
		std::swap(x1, y1);
		std::swap(x2, y2);
		std::swap(lastX, lastY);
	}
	// Walking towards larger x whichever end was given first makes a line cover the same pixels in
	// both directions, and lets the loop stop at lastX.
	if (x1 > x2)
	{
		std::swap(x1, x2);
		std::swap(y1, y2);
	}
	float de = x2 != x1 ? float(std::llabs(y2 - y1)) / float(x2 - x1) : 0.0f;
	int64_t sy = y1 < y2 ? 1 : -1;
	float e = 0.0f;
	int64_t y = y1;
	int64_t x = x1;
	constexpr int64_t FAR_OFF = 4096;
	if (x < -FAR_OFF)
	{
		// The jump has to leave y and e as the single steps would. With de = 0.25 and skip = 10,
		// travelled is 2.5 and steps is 3, so e becomes -0.5, just as after ten steps of the loop.
		int64_t skip = -FAR_OFF - x;
		double travelled = double(skip) * double(de);
		int64_t steps = int64_t(std::floor(travelled + 0.5));
		y += sy * steps;
		e = float(travelled - double(steps));
		x += skip;
	}
	for (; x <= x2 && x <= lastX; x++)
	{
		// The range test on y comes before the narrowing to int, since a 64-bit y could otherwise
		// wrap round onto the screen.
		if (x >= 0 && y >= INT32_MIN && y <= INT32_MAX)
		{
			if (steep)
				plot(int(y), int(x));
			else
				plot(int(x), int(y));
		}
		e += de;
		// e is the distance between the true line and the current row; past half a pixel the walk
		// moves one row and the error drops by a whole one.
		if (e >= 0.5f)
		{
			y += sy;
			e -= 1.0f;
		}
	}
}

// [from, to] cut to [0, limit - 1], in 64 bits so that x + w cannot overflow.
inline void ClipSpan(int64_t from, int64_t to, int limit, int& outFrom, int& outTo)
{
	// A span that misses the screen comes out with outFrom above outTo, for example 700 and 628
	// for a start of 700 and a limit of 629, so the callers' loops do not run.
	outFrom = int(std::max<int64_t>(from, 0));
	outTo = int(std::min<int64_t>(to, limit - 1));
}
}

Graphics::Graphics() : vid(new uint32_t[WIDTH * HEIGHT]())
{
}

Graphics::~Graphics()
{
	delete[] vid;
}

void Graphics::Clear()
{
	std::memset(vid, 0, sizeof(uint32_t) * WIDTH * HEIGHT);
}

void Graphics::BlendPixel(int x, int y, int r, int g, int b, int a)
{
	if (!OnScreen(x, y))
		return;
	uint32_t& p = vid[y * WIDTH + x];
	p = blend::Blend(p, r, g, b, a);
}

void Graphics::AddPixel(int x, int y, int r, int g, int b, int a)
{
	if (!OnScreen(x, y))
		return;
	uint32_t& p = vid[y * WIDTH + x];
	p = blend::Add(p, r, g, b, a);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	WalkLine(x1, y1, x2, y2, WIDTH - 1, HEIGHT - 1, [&](int x, int y) { BlendPixel(x, y, r, g, b, a); });
}

void Graphics::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	// Only the on-screen stretch of each edge is walked; the pixels plotted, and how
	// often, are those of the full walk.
	int64_t right = int64_t(x) + w - 1, bottom = int64_t(y) + h - 1;
	int i0, i1, j0, j1;
	if (w >= 1)
	{
		ClipSpan(x, right, WIDTH, i0, i1);
		for (int i = i0; i <= i1; i++)
		{
			BlendPixel(i, y, r, g, b, a);
			if (bottom >= INT32_MIN && bottom <= INT32_MAX)
				BlendPixel(i, int(bottom), r, g, b, a);
		}
	}
	// The side edges leave out the top and bottom rows, which were drawn above; blending the
	// corners again would make them stand out when a is below 255.
	ClipSpan(int64_t(y) + 1, bottom - 1, HEIGHT, j0, j1);
	for (int j = j0; j <= j1; j++)
	{
		BlendPixel(x, j, r, g, b, a);
		if (right >= INT32_MIN && right <= INT32_MAX)
			BlendPixel(int(right), j, r, g, b, a);
	}
}

void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	if (w <= 0 || h <= 0)
		return;
	int x0, x1, y0, y1;
	ClipSpan(x, int64_t(x) + w - 1, WIDTH, x0, x1);
	ClipSpan(y, int64_t(y) + h - 1, HEIGHT, y0, y1);
	// The ends become exclusive here, as the emptiness test, the loops and std::fill expect.
	x1++, y1++;
	if (x0 >= x1 || y0 >= y1)
		return;
	// At full alpha Blend returns the packed colour unchanged, so filling directly gives the same
	// picture without reading the old pixels.
	if (a == 255)
	{
		uint32_t c = blend::Pack(r, g, b);
		for (int j = y0; j < y1; j++)
			std::fill(vid + j * WIDTH + x0, vid + j * WIDTH + x1, c);
		return;
	}
	for (int j = y0; j < y1; j++)
		for (int i = x0; i < x1; i++)
		{
			uint32_t& p = vid[j * WIDTH + i];
			p = blend::Blend(p, r, g, b, a);
		}
}

void Graphics::ClearRect(int x, int y, int w, int h)
{
	if (w < 2 || h < 2)
		return;
	int x0, x1, y0, y1;
	// The cleared area starts one pixel in from x and y, so a width of 2 clears a single column
	// and anything smaller clears nothing.
	ClipSpan(int64_t(x) + 1, int64_t(x) + w - 1, WIDTH, x0, x1);
	ClipSpan(int64_t(y) + 1, int64_t(y) + h - 1, HEIGHT, y0, y1);
	x1++, y1++;
	if (x0 >= x1 || y0 >= y1)
		return;
	for (int j = y0; j < y1; j++)
		std::memset(vid + j * WIDTH + x0, 0, sizeof(uint32_t) * (x1 - x0));
}

void Graphics::DrawImage(const uint32_t* pixels, int x, int y, int w, int h, int a)
{
	if (!pixels || h == 0 || y < 0 || w <= 0)
		return;
	if (y + h > HEIGHT)
		h = HEIGHT - y;
	// Columns left and right of the screen are skipped; rows still advance by w.
	int c0 = std::max(0, -x), c1 = std::min(w, WIDTH - x);
	if (c0 >= c1)
		return;
	for (int row = 0; row < h; row++)
	{
		// Rows are located with the full width w even when columns are cut off, since the source
		// layout does not change with clipping. At x = -10 and w = 50, columns 10 to 49 are
		// copied.
		const uint32_t* src = pixels + size_t(row) * w;
		uint32_t* dst = vid + (y + row) * WIDTH + x;
		if (a >= 255)
			std::memcpy(dst + c0, src + c0, sizeof(uint32_t) * (c1 - c0));
		else
			for (int i = c0; i < c1; i++)
			{
				uint32_t s = src[i];
				dst[i] = blend::Blend(dst[i], (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF, a);
			}
	}
}

void Graphics::DrawImage(const PixelBuffer* buffer, int x, int y, int a)
{
	if (buffer)
		DrawImage(buffer->Buffer, x, y, buffer->Width, buffer->Height, a);
}

void Graphics::DrawImage(const PixelBuffer& buffer, int x, int y, int a)
{
	DrawImage(buffer.Buffer, x, y, buffer.Width, buffer.Height, a);
}

PixelBuffer* Graphics::CopyScreen() const
{
	auto* copy = new PixelBuffer(WIDTH, HEIGHT);
	// This copies the whole block at once, which relies on the new buffer having the same size and
	// row order as the screen.
	std::memcpy(copy->Buffer, vid, sizeof(uint32_t) * WIDTH * HEIGHT);
	return copy;
}

void Graphics::XorPixel(int x, int y)
{
	if (!InSimulationArea(x, y))
		return;
	uint32_t& p = vid[y * WIDTH + x];
	p = blend::Xor(p);
}

void Graphics::XorLine(int x1, int y1, int x2, int y2)
{
	WalkLine(x1, y1, x2, y2, SIM_WIDTH - 1, SIM_HEIGHT - 1, [&](int x, int y) { XorPixel(x, y); });
}

void Graphics::XorDottedRect(int x, int y, int w, int h)
{
	// Walked only over the simulation area, keeping the dots' phase.
	auto firstDot = [](int64_t start, int64_t from) { return from <= start ? start : start + ((from - start + 1) & ~int64_t(1)); };
	if (w >= 1)
	{
		// The last dot lies an even distance from x: w = 6 gives dots at x, x + 2 and x + 4. In
		// the loop, firstDot moves a start of -3 to 1, not 0, so the pattern does not shift as the
		// rectangle crosses the screen edge.
		int64_t last = std::min<int64_t>(int64_t(x) + ((int64_t(w) - 1) & ~int64_t(1)), SIM_WIDTH - 1);
		int64_t bottom = int64_t(y) + h - 1;
		for (int64_t i = firstDot(x, 0); i <= last; i += 2)
		{
			XorPixel(int(i), y);
			if (bottom >= 0 && bottom < SIM_HEIGHT)
				XorPixel(int(i), int(bottom));
		}
	}
	if (h >= 3)
	{
		// The sides start two rows down because the top edge already has its dot in row y.
		int64_t start = int64_t(y) + 2;
		int64_t last = std::min<int64_t>(start + ((int64_t(h) - 3) & ~int64_t(1)), SIM_HEIGHT - 1);
		int64_t right = int64_t(x) + w - 1;
		for (int64_t j = firstDot(start, 0); j <= last; j += 2)
		{
			XorPixel(x, int(j));
			if (right >= 0 && right < SIM_WIDTH)
				XorPixel(int(right), int(j));
		}
	}
}

void Graphics::XorBitmap(const uint8_t* mask, int x, int y, int w, int h)
{
	if (!mask)
		return;
	for (int m = 0; m < h; m++)
		for (int j = 0; j < w; j++)
		{
			int64_t px = int64_t(x) + j, py = int64_t(y) + m;
			if (mask[size_t(m) * w + j] && px >= 0 && py >= 0 && px < SIM_WIDTH && py < SIM_HEIGHT)
				XorPixel(int(px), int(py));
		}
}

uint8_t* Graphics::GenerateGradient(uint32_t* colours, float* positions, int count, int resolution)
{
	if (resolution <= 0)
		return nullptr;
	// The table comes from calloc because the caller releases it with free(), and because without
	// usable stops it is returned as it is, all black.
	auto* table = static_cast<uint8_t*>(std::calloc(size_t(resolution), 3));
	if (!table || count <= 0 || !colours || !positions)
		return table;
	// Bubble sort: the caller's arrays come back sorted, colours with their positions.
	for (int pass = 0; pass < count - 1; pass++)
		for (int k = 0; k < count - 1 - pass; k++)
			if (positions[k] > positions[k + 1])
			{
				std::swap(positions[k], positions[k + 1]);
				std::swap(colours[k], colours[k + 1]);
			}
	// With a single stop both indices stay 0, the span is 0 and f is 1, so the whole table takes
	// that one colour.
	int lower = 0, upper = count > 1 ? 1 : 0;
	float step = 1.0f / float(resolution);
	for (int j = 0; j < resolution; j++)
	{
		// t stays below 1: a resolution of 4 samples 0, 0.25, 0.5 and 0.75. Between black at 0 and
		// a channel value of 200 at 1, entry 1 is therefore 50.
		float t = float(j) * step;
		if (t > positions[upper] && upper + 1 < count)
		{
			lower++;
			upper++;
		}
		float span = positions[upper] - positions[lower];
		float f = span != 0.0f ? (t - positions[lower]) / span : 1.0f;
		// Past the last stop f would exceed 1; holding it there keeps the last colour to the end
		// of the table.
		if (f > 1.0f)
			f = 1.0f;
		uint32_t lc = colours[lower], uc = colours[upper];
		for (int ch = 0; ch < 3; ch++)
		{
			int shift = 16 - 8 * ch;
			float v = float((uc >> shift) & 0xFF) * f + float((lc >> shift) & 0xFF) * (1.0f - f);
			// Before the first stop f goes below 0 and the byte wraps; keep the
			// conversion itself defined even for stops almost on top of each other.
			v = std::clamp(v, -1.0e9f, 1.0e9f);
			table[j * 3 + ch] = static_cast<uint8_t>(int(v));
		}
	}
	return table;
}
