#include <algorithm>
#include <cstdint>

#include "simulation/BrushShape.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"

namespace
{
// The pseudo-types are compared with the whole 32-bit type, so a value carrying tool data
// above the id never matches.
constexpr int LIGHTNING_MAX_SIZE = 55;
constexpr int TESC_MAX_TMP = 300;

// Lines of these stamp twice on a diagonal step whatever the brush size: they conduct or
// portal through single pixels, and a gap would break the drawn line.
bool ClosesDiagonals(int type)
{
	return (type >= PT_FRZW && type <= PT_ANAR) || type == PT_INVIS;
}

bool SkippedOnLines(int type)
{
	return type == PT_FIGH || type == PSEUDO_UNSTAMPED;
}

bool IsAreaPseudoType(int type)
{
	return (type >= PSEUDO_AIR_PUSH && type <= PSEUDO_AIR_PULL) || type == PSEUDO_MASS_PLUS || type == PSEUDO_MASS_MINUS;
}

// Pixel rows or columns c - r .. c + r, limited to 0 .. n - 1 (64-bit: scripts pass any radius).
struct Span
{
	int first, last;
	bool clipped; // part of the span lies outside the world
};
Span Clip(int c, int r, int n)
{
	int64_t const a = int64_t(c) - r, b = int64_t(c) + r;
	Span s;
	s.first = int(std::max<int64_t>(a, 0));
	s.last = int(std::min<int64_t>(b, n - 1));
	s.clipped = a < 0 || b > n - 1;
	return s;
}
}

int Simulation::PaintBrush(int x, int y, int type, BrushShape* brush)
{
	if (!brush)
		return 0;
	unsigned char const* bitmap = brush->Bitmap();
	if (!bitmap)
		return 0;
	int const rx = brush->RadiusX(), ry = brush->RadiusY();
	int const width = brush->Width(), height = brush->Height();
	for (int j = 0; j < height; j++)
		for (int i = 0; i < width; i++)
		{
			if (!bitmap[j * width + i])
				continue;
			int const px = x - rx + i, py = y - ry + j;
			if (!InWorld(px, py))
				continue;
			if (type == 0)
				DeletePartAt(px, py);
			else
				CreatePart(-2, px, py, type);
		}
	return 0;
}

int Simulation::PaintRect(int x, int y, int rx, int ry, int type)
{
	// A negative radius is an empty rectangle; for lightning it would make a bolt of negative
	// life and temperature, so it makes none.
	if (rx < 0 || ry < 0)
		return 1;
	bool const single = rx == 0 && ry == 0;
	Span const rows = Clip(y, ry, YRES), columns = Clip(x, rx, XRES);

	if (type == 0)
	{
		if (single)
			DeletePartAt(x, y);
		else
			for (int py = rows.first; py <= rows.last; py++)
				for (int px = columns.first; px <= columns.last; px++)
					DeletePartAt(px, py);
		return 1;
	}

	if (type == PT_LIGH)
	{
		// One bolt at the centre, sized by the radius; the counter keeps a held mouse button
		// from firing a bolt every frame.
		if (lightningCounter > 0 && !single)
			return 0;
		int const i = CreatePart(-2, x, y, PT_LIGH);
		if (i < 0)
			return 0;
		int64_t const s = int64_t(rx) + ry;
		if (s <= LIGHTNING_MAX_SIZE)
		{
			parts[i].life = int(s);
			parts[i].temp = float(s * 150);
			lightningCounter += int(s / 2 + 1);
		}
		else
		{
			parts[i].life = LIGHTNING_MAX_SIZE;
			parts[i].temp = float(LIGHTNING_MAX_SIZE * 150);
			lightningCounter += LIGHTNING_MAX_SIZE / 2 + 1;
		}
		return 1;
	}

	if (IsAreaPseudoType(type))
	{
		if (single)
			CreatePart(-2, x, y, type);
		else
			for (int py = rows.first; py <= rows.last; py++)
				for (int px = columns.first; px <= columns.last; px++)
					CreatePart(-2, px, py, type);
		return 1;
	}

	if (single)
	{
		int const i = CreatePart(-2, x, y, type);
		if (i >= 0 && type == PT_TESC)
			parts[i].tmp = 7;
		return i != -1 ? 1 : 0;
	}
	int const tescTmp = int(std::min<int64_t>(4 * (int64_t(rx) + ry) + 7, TESC_MAX_TMP));
	// Pixels outside the world are creations that fail.
	bool failed = rows.clipped || columns.clipped;
	for (int py = rows.first; py <= rows.last; py++)
		for (int px = columns.first; px <= columns.last; px++)
		{
			int const i = CreatePart(-2, px, py, type);
			if (i == -1)
				failed = true;
			else if (type == PT_TESC)
				parts[i].tmp = tescTmp;
		}
	return failed ? 0 : 1;
}

int Simulation::PaintRectChecked(int x, int y, int rx, int ry, int type)
{
	if (SkippedOnLines(type))
		return 0;
	return PaintRect(x, y, rx, ry, type);
}

void Simulation::PaintBrushLine(int x1, int y1, int x2, int y2, int type, BrushShape* brush)
{
	if (type == PSEUDO_NOOP || !brush)
		return;
	bool const close = ClosesDiagonals(type) || brush->RadiusX() + brush->RadiusY() == 0;
	WalkLine(x1, y1, x2, y2, close, [&](int x, int y) { PaintBrush(x, y, type, brush); });
}

void Simulation::PaintRectLine(int x1, int y1, int x2, int y2, int rx, int ry, int type)
{
	if (type == PSEUDO_NOOP)
		return;
	bool const close = ClosesDiagonals(type) || int64_t(rx) + ry == 0;
	bool const stamps = !SkippedOnLines(type);
	WalkLine(x1, y1, x2, y2, close, [&](int x, int y) {
		if (stamps)
			PaintRect(x, y, rx, ry, type);
	});
}

void Simulation::PaintBox(int x1, int y1, int x2, int y2, int type)
{
	if (type == PSEUDO_NOOP || SkippedOnLines(type))
		return;
	// Pixels outside the world would only be refused one by one.
	int const left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), XRES - 1);
	int const top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), YRES - 1);
	for (int y = top; y <= bottom; y++)
		for (int x = left; x <= right; x++)
			PaintRect(x, y, 0, 0, type);
}

void Simulation::ClearArea(int x, int y, int width, int height)
{
	if (width <= 0 || height <= 0)
		return;
	int const left = std::max(x, 0), right = int(std::min<int64_t>(int64_t(x) + width - 1, XRES - 1));
	int const top = std::max(y, 0), bottom = int(std::min<int64_t>(int64_t(y) + height - 1, YRES - 1));
	for (int py = top; py <= bottom; py++)
		for (int px = left; px <= right; px++)
		{
			uint8_t& wall = wallMap[py / CELL][px / CELL];
			if (wall == WL_GRAVITY_WALL)
				gravityWallChanged = true;
			wall = 0;
			DeletePartAt(px, py);
		}
}
