/*
 * Builds a brush's mask and outline and draws its previews. The outline is derived from the mask,
 * and both are indexed with the current width, so a change of radius has to rebuild the two
 * together, mask first. The previews invert pixels, which means that drawing the same pixel twice
 * erases it.
 */
#include "game/brush/Brush.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "graphics/Renderer.h"

namespace
{
// A negative radius would give a negative mask size; the brush-size controls never go below 0.
ui::Point NonNegative(ui::Point r)
{
	return ui::Point(r.X < 0 ? 0 : r.X, r.Y < 0 ? 0 : r.Y);
}
}

Brush::Brush(ui::Point radius, NoShape)
{
	ui::Point const r = NonNegative(radius);
	radiusX = r.X;
	radiusY = r.Y;
}

Brush::Brush(ui::Point radius) : Brush(radius, NoShape{})
{
	Brush::GenerateBitmap();
	GenerateOutline();
}

Brush::~Brush() = default;

std::unique_ptr<unsigned char[]> Brush::NewMask() const
{
	return std::make_unique<unsigned char[]>(size_t(Width()) * size_t(Height()));
}

void Brush::GenerateBitmap()
{
	bitmap = NewMask();
	std::memset(bitmap.get(), 255, size_t(Width()) * size_t(Height()));
}

void Brush::SetRadius(ui::Point r)
{
	ui::Point const n = NonNegative(r);
	radiusX = n.X;
	radiusY = n.Y;
	// A virtual call, so a subclass refills the mask with its own shape before the outline is
	// traced.
	GenerateBitmap();
	GenerateOutline();
}

unsigned char* Brush::GetOutline()
{
	if (!outline)
		GenerateOutline();
	return outline.get();
}

void Brush::GenerateOutline()
{
	if (!bitmap)
		GenerateBitmap();
	if (!bitmap)
		return;
	outline = NewMask();
	int const w = Width(), h = Height();
	unsigned char const* b = bitmap.get();
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
		{
			int const k = y * w + x;
			if (!b[k])
				continue;
			// The border tests come first and stop the neighbour reads from leaving the mask. A
			// full 3 x 3 mask has one interior pixel, the centre, so eight are outlined.
			bool const interior = x > 0 && y > 0 && x < w - 1 && y < h - 1 && b[k - 1] && b[k + 1] && b[k - w] &&
				b[k + w];
			outline[k] = interior ? 0 : 255;
		}
}

void Brush::RenderRect(Renderer* ren, ui::Point a, ui::Point b)
{
	// The corners may come in any order: (5,2) and (1,4) give columns 1 to 5 and rows 2 to 4.
	int const left = std::min(a.X, b.X), width = std::abs(b.X - a.X), right = left + width;
	int const top = std::min(a.Y, b.Y), height = std::abs(b.Y - a.Y), bottom = top + height;
	// The vertical edges leave out the corner rows, so no pixel is inverted twice.
	ren->XorLine(left, top, right, top);
	// A flat box has one row, and a second line over it would erase the first.
	if (height == 0)
		return;
	ren->XorLine(left, bottom, right, bottom);
	// With no row between the edges, the vertical lines would run backwards over the corner rows.
	if (height == 1)
		return;
	ren->XorLine(right, top + 1, right, bottom - 1);
	if (width == 0)
		return;
	ren->XorLine(left, top + 1, left, bottom - 1);
}

void Brush::RenderLine(Renderer* ren, ui::Point from, ui::Point to)
{
	ren->XorLine(from.X, from.Y, to.X, to.Y);
}

void Brush::RenderPoint(Renderer* ren, ui::Point position)
{
	unsigned char const* mask = GetOutline();
	if (!mask)
		return;
	// Radius 4 at x = 100 starts at 96 and covers 9 pixels, up to 104.
	ren->XorBitmap(mask, position.X - radiusX, position.Y - radiusY, Width(), Height());
}
