#include "game/brush/Brush.h"

#include <cstring>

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
			bool const interior = x > 0 && y > 0 && x < w - 1 && y < h - 1 && b[k - 1] && b[k + 1] && b[k - w] &&
				b[k + w];
			outline[k] = interior ? 0 : 255;
		}
}
