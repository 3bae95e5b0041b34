/*
 * Turns gestures into wall painting on the simulation's cell grid, with toolID as the wall type.
 * One case differs: a straight fan line begun on a fan flood-fills that fan with a temporary mark,
 * then scans the grid to give the marked cells a velocity and turn them back into fans.
 */
#include "game/tool/WallTool.h"

#include <utility>

#include "game/brush/Brush.h"
#include "simulation/Simulation.h"

namespace
{
// Marks a fan area while its velocity is set; no wall type uses it.
constexpr int FAN_MARK = 255;

bool IsFanCell(const Simulation& sim, ui::Point pixel)
{
	// This must come before the division, which rounds towards zero: pixel -3 would otherwise
	// count as cell 0.
	if (pixel.X < 0 || pixel.Y < 0 || pixel.X >= XRES || pixel.Y >= YRES)
		return false;
	return sim.wallMap[pixel.Y / CELL][pixel.X / CELL] == WL_FAN;
}
}

WallTool::WallTool(int id, std::string name, std::string description, int r, int g, int b,
	std::string identifier, IconFunc textureGen) :
	Tool(id, std::move(name), std::move(description), r, g, b, std::move(identifier), textureGen)
{
	resolution = CELL;
}

void WallTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->PaintWallBrush(position.X, position.Y, 1, 1, toolID, brush);
}

void WallTool::DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool dragging)
{
	if (dragging || toolID != WL_FAN || !IsFanCell(*sim, from))
	{
		sim->PaintWallLine(from.X, from.Y, to.X, to.Y, 1, 1, toolID, brush);
		return;
	}
	// A straight line from a fan aims the whole connected fan along it.
	sim->FloodFillWalls(from.X, from.Y, FAN_MARK, -1, WL_FAN);
	float const scale = 0.005f * strength;
	float const vx = float(to.X - from.X) * scale;
	float const vy = float(to.Y - from.Y) * scale;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			if (sim->wallMap[cy][cx] == FAN_MARK)
			{
				sim->fanVelocityX[cy][cx] = vx;
				sim->fanVelocityY[cy][cx] = vy;
				sim->wallMap[cy][cx] = WL_FAN;
			}
}

void WallTool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	sim->PaintWallBox(corner1.X, corner1.Y, corner2.X, corner2.Y, toolID);
}

void WallTool::DrawFill(Simulation* sim, Brush*, ui::Point position)
{
	sim->FloodFillWalls(position.X, position.Y, toolID, -1, -1);
}
