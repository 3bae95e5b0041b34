#include "game/brush/TriangleBrush.h"

#include <cstdint>
#include <cstdlib>

TriangleBrush::TriangleBrush(ui::Point radius) : Brush(radius, NoShape{})
{
	TriangleBrush::GenerateBitmap();
	GenerateOutline();
}

void TriangleBrush::GenerateBitmap()
{
	bitmap = NewMask();
	int64_t const rx = radiusX, ry = radiusY;
	bool const flat = rx == 0 || ry == 0;
	// The three terms are the distances to the three edge lines, scaled so that their sum is
	// exactly 4 rx ry inside and on the triangle. 64 bits so a huge radius cannot overflow.
	for (int64_t j = 0; j <= 2 * ry; j++)
		for (int64_t i = 0; i <= 2 * rx; i++)
		{
			int64_t const x = i - rx, y = j;
			int64_t const sum = std::llabs(rx * y - 2 * ry * x) + std::llabs(rx * y + 2 * ry * x) +
				std::llabs(2 * rx * y - 4 * rx * ry);
			if (flat || sum <= 4 * rx * ry)
				bitmap[j * Width() + i] = 255;
		}
}
