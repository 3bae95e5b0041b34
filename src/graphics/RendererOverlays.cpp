// The cell-based state drawn under and over the particles: air displays, the gravity
// field and zones, walls and the EMP flash, and the menu icons of the wall types.
//
// Not drawn yet; the overlays come with their own work. The frame already calls each
// of them in its place.
#include "graphics/PixelBuffer.h"
#include "graphics/Renderer.h"
#include "simulation/Tables.h"

void Renderer::DrawAirField()
{
}

void Renderer::DrawGravityField()
{
}

void Renderer::DrawWalls()
{
}

void Renderer::DrawGravityZones()
{
}

void Renderer::DrawEmpFlash()
{
}

PixelBuffer* Renderer::WallIcon(int wallType, int width, int height)
{
	if (wallType < 0 || wallType >= WALL_TYPE_COUNT)
		return nullptr;
	// A black icon until the wall patterns are drawn.
	return new PixelBuffer(width, height);
}
