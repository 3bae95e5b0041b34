#include "game/brush/EllipseBrush.h"

EllipseBrush::EllipseBrush(ui::Point radius) : Brush(radius, NoShape{})
{
	EllipseBrush::GenerateBitmap();
	GenerateOutline();
}

void EllipseBrush::GenerateBitmap()
{
	bitmap = NewMask();
	int const rx = radiusX, ry = radiusY;
	// A zero radius is a line of pixels, which the ellipse test would leave empty but the ends.
	bool const flat = rx == 0 || ry == 0;
	// Doubles: the products overflow 32 bits long before a brush gets too big to draw.
	double const rx2 = double(rx) * rx, ry2 = double(ry) * ry;
	for (int j = 0; j <= 2 * ry; j++)
		for (int i = 0; i <= 2 * rx; i++)
		{
			double const dx = i - rx, dy = j - ry;
			if (flat || dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2)
				bitmap[j * Width() + i] = 255;
		}
}
