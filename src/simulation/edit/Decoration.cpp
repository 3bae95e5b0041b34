/*
 * Recolours particles through their dcolour, which packs alpha, red, green and blue from the top
 * byte down. Brush, line and box strokes all end in DecoratePixel, which unpacks the old colour to
 * floats, applies the mode and packs the result. Only particles in partMap are reached, so empty
 * pixels and energy particles stay untouched.
 */
#include <algorithm>
#include <cstdint>

#include "simulation/BrushShape.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"

namespace
{
constexpr float INV_255 = 0.003921569f;
// Scales the add, subtract, multiply and divide modes to small steps: a channel of 255 at alpha
// 255 gives 0.01, so adding takes 100 to 103 after rounding. A step under half a byte rounds back
// to the old value.
constexpr float PERCENT = 0.01f;

enum DecorationMode
{
	DECO_SET = 0,
	DECO_ADD = 1,
	DECO_SUBTRACT = 2,
	DECO_MULTIPLY = 3,
	DECO_DIVIDE = 4,
	DECO_SMUDGE = 5,
	DECO_CLEAR = 6,
};

// A channel of 0..1 back to a byte, rounded; clamped before the conversion, since scripts
// may pass channels far outside 0..255.
uint32_t ToByte(float v)
{
	float const t = v * 255.0f + 0.5f;
	// Written as a negated test so that NaN also gives 0 and never reaches the integer conversion.
	if (!(t > 0.0f))
		return 0;
	if (t >= 255.0f)
		return 255;
	return uint32_t(t);
}

uint32_t Pack(float a, float r, float g, float b)
{
	return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
}

float Channel(uint32_t colour, int shift)
{
	return float((colour >> shift) & 0xFF) / 255.0f;
}
}

void Simulation::DecoratePixel(int x, int y, int r, int g, int b, int a, int mode)
{
	if (!InWorld(x, y) || !partMap[y][x])
		return;
	Particle& p = parts[ID(partMap[y][x])];
	float const oldA = Channel(p.dcolour, 24), oldR = Channel(p.dcolour, 16);
	float const oldG = Channel(p.dcolour, 8), oldB = Channel(p.dcolour, 0);
	// Outside DECO_SET the alpha argument is only the strength of the change; the particle keeps
	// its own alpha.
	float const s = float(a) * INV_255;
	float const amountR = float(r) * INV_255 * PERCENT * s;
	float const amountG = float(g) * INV_255 * PERCENT * s;
	float const amountB = float(b) * INV_255 * PERCENT * s;

	switch (mode)
	{
	case DECO_SET:
		p.dcolour = Pack(float(a) * INV_255, float(r) * INV_255, float(g) * INV_255, float(b) * INV_255);
		break;
	case DECO_ADD:
		p.dcolour = Pack(oldA, oldR + amountR, oldG + amountG, oldB + amountB);
		break;
	case DECO_SUBTRACT:
		p.dcolour = Pack(oldA, oldR - amountR, oldG - amountG, oldB - amountB);
		break;
	case DECO_MULTIPLY:
		p.dcolour = Pack(oldA, oldR * (amountR + 1.0f), oldG * (amountG + 1.0f), oldB * (amountB + 1.0f));
		break;
	case DECO_DIVIDE:
		// For arguments of 0 to 255 the divisor lies between 1 and 1.01, so it cannot be zero; 200
		// at full strength becomes 198.
		p.dcolour = Pack(oldA, oldR / (amountR + 1.0f), oldG / (amountG + 1.0f), oldB / (amountB + 1.0f));
		break;
	case DECO_SMUDGE:
	{
		// The average of the decorated particles around, this one included; undecorated
		// ones do not pull the colour towards black.
		float sumA = 0.0f, sumR = 0.0f, sumG = 0.0f, sumB = 0.0f;
		int k = 0;
		for (int nx = x - 1; nx <= x + 1; nx++)
			for (int ny = y - 1; ny <= y + 1; ny++)
			{
				if (!InWorld(nx, ny) || !partMap[ny][nx])
					continue;
				uint32_t const c = parts[ID(partMap[ny][nx])].dcolour;
				if (!c)
					continue;
				sumA += Channel(c, 24);
				sumR += Channel(c, 16);
				sumG += Channel(c, 8);
				sumB += Channel(c, 0);
				k++;
			}
		// With no decorated particle around, k is 0 and the colour stays. Results are written in
		// place, so later pixels of a stroke average colours already smudged.
		if (k)
			p.dcolour = Pack(sumA / float(k), sumR / float(k), sumG / float(k), sumB / float(k));
		break;
	}
	case DECO_CLEAR:
		p.dcolour = 0;
		break;
	default:
		// Packing restores the bytes just unpacked, so an unknown mode leaves the colour as it
		// was.
		p.dcolour = Pack(oldA, oldR, oldG, oldB);
		break;
	}
}

void Simulation::DecorateBrush(int x, int y, int r, int g, int b, int a, int mode, BrushShape* brush)
{
	if (!brush)
		return;
	unsigned char const* bitmap = brush->Bitmap();
	if (!bitmap)
		return;
	int const rx = brush->RadiusX(), ry = brush->RadiusY();
	int const width = brush->Width(), height = brush->Height();
	for (int j = 0; j < height; j++)
		for (int i = 0; i < width; i++)
		{
			// The bitmap's cell (rx, ry) falls on (x, y): with x 10 and rx 2, column 0 lands on
			// pixel 8.
			int const px = x - rx + i, py = y - ry + j;
			if (bitmap[j * width + i] && InWorld(px, py))
				DecoratePixel(px, py, r, g, b, a, mode);
		}
}

void Simulation::DecorateLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, BrushShape* brush)
{
	// Without a brush the walk stamps nothing, so there is nothing to walk.
	if (!brush)
		return;
	bool const close = brush->RadiusX() + brush->RadiusY() == 0;
	WalkLine(x1, y1, x2, y2, close, true, [&](int x, int y) { DecorateBrush(x, y, r, g, b, a, mode, brush); });
}

void Simulation::DecorateBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode)
{
	// The corners may come in any order. A box wholly outside leaves an empty range, as x from 650
	// to 700 gives left 650 and right 611.
	int const left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), XRES - 1);
	int const top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), YRES - 1);
	for (int y = top; y <= bottom; y++)
		for (int x = left; x <= right; x++)
			DecoratePixel(x, y, r, g, b, a, mode);
}
