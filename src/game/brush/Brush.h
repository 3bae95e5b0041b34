#pragma once

#include <memory>

#include "simulation/BrushShape.h"
#include "ui/Point.h"

class Renderer;

// The shape a drawing tool stamps: a mask of size = 2 x radius + 1 pixels each way, centred on
// the cursor, row by row, 255 = inside. The base class is the full rectangle; the round and
// triangular brushes replace only GenerateBitmap. The simulation reads it as a BrushShape.
class Brush : public BrushShape
{
public:
	explicit Brush(ui::Point radius);
	~Brush() override;
	Brush(const Brush&) = delete;
	Brush& operator=(const Brush&) = delete;

	// Replaces the bitmap with one for the current radius (every pixel set here).
	void GenerateBitmap() override;

	// Stores the radius (negative components count as 0) and rebuilds bitmap and outline.
	void SetRadius(ui::Point radius);
	ui::Point GetRadius() const { return ui::Point(radiusX, radiusY); }
	ui::Point GetSize() const { return ui::Point(Width(), Height()); }

	// size.X x size.Y bytes, built on first use.
	unsigned char* GetBitmap() { return Bitmap(); }
	unsigned char* GetOutline();

	// Previews of the drawing modes, xor-drawn on the renderer's screen: the box outline, the
	// line, the brush outline centred on the position, and nothing for a fill.
	virtual void RenderRect(Renderer* ren, ui::Point corner1, ui::Point corner2);
	virtual void RenderLine(Renderer* ren, ui::Point from, ui::Point to);
	virtual void RenderPoint(Renderer* ren, ui::Point position);
	virtual void RenderFill(Renderer* ren, ui::Point position) {}

	// The cursor mask: set pixels of the bitmap that are not interior (all four direct
	// neighbours set); diagonals do not count.
	void GenerateOutline();

protected:
	struct NoShape {};
	// For subclasses, whose constructors generate their own shape: a base constructor cannot
	// reach the subclass's GenerateBitmap.
	Brush(ui::Point radius, NoShape);

	// A fresh zeroed mask of the current size.
	std::unique_ptr<unsigned char[]> NewMask() const;

	std::unique_ptr<unsigned char[]> outline; // 255 = draw, 0 = not; none until asked
};
