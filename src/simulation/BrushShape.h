#pragma once

#include <memory>

// What the simulation reads of a brush: its radius and its mask of (2 rx + 1) x (2 ry + 1)
// bytes, row by row, non-zero inside the shape. The game's brushes derive from it and supply
// the shape; the simulation asks for the mask to be generated when there is none yet.
class BrushShape
{
public:
	virtual ~BrushShape();

	// Replaces the mask with one for the current radius.
	virtual void GenerateBitmap() = 0;

	int RadiusX() const { return radiusX; }
	int RadiusY() const { return radiusY; }
	int Width() const { return 2 * radiusX + 1; }
	int Height() const { return 2 * radiusY + 1; }

	// The mask, generated on first use.
	unsigned char* Bitmap()
	{
		if (!bitmap)
			GenerateBitmap();
		return bitmap.get();
	}

protected:
	std::unique_ptr<unsigned char[]> bitmap; // 255 = inside, 0 = outside; none until generated
	int radiusX = 0;                         // half-extent in pixels, 0 or more
	int radiusY = 0;
};
