#include <algorithm>
#include <cstdint>
#include <vector>

#include "simulation/BrushShape.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"

namespace
{
bool InGrid(int cx, int cy)
{
	return cx >= 0 && cx < XCELLS && cy >= 0 && cy < YCELLS;
}

// Pixel to cell truncates toward zero, so pixels -3..-1 still fall into cell 0.
int CellOf(int v)
{
	return v / CELL;
}

// A streamline start needs room: none may touch another, diagonals included.
bool StreamlineNear(const uint8_t (&wallMap)[YCELLS][XCELLS], int cx, int cy)
{
	for (int dy = -1; dy <= 1; dy++)
		for (int dx = -1; dx <= 1; dx++)
			if (InGrid(cx + dx, cy + dy) && wallMap[cy + dy][cx + dx] == WL_STREAMLINE)
				return true;
	return false;
}
}

int Simulation::SetWallCell(int x, int y, int wall)
{
	int const cx = CellOf(x), cy = CellOf(y);
	if (!InGrid(cx, cy))
		return 1;
	if (wall == WL_FAN)
	{
		fanVelocityX[cy][cx] = 0.0f;
		fanVelocityY[cy][cx] = 0.0f;
	}
	if (wall == WL_GRAVITY_WALL || wallMap[cy][cx] == WL_GRAVITY_WALL)
		gravityWallChanged = true;
	if (wall != WL_STREAMLINE)
		wallMap[cy][cx] = uint8_t(wall);
	else if (!StreamlineNear(wallMap, cx, cy))
		wallMap[cy][cx] = WL_STREAMLINE;
	return 1;
}

int Simulation::PaintWallBrush(int x, int y, int rx, int ry, int wall, BrushShape* brush)
{
	if (brush)
	{
		// The brush gives the size only: a wall stamp is always the full rectangle of cells.
		rx = brush->RadiusX();
		ry = brush->RadiusY();
	}
	int const cx = CellOf(x), cy = CellOf(y);
	int const crx = rx / CELL, cry = ry / CELL;
	// Only cells inside the grid are visited, so the ranges are clipped to it (in 64 bits,
	// since scripts pass any radius).
	int const firstX = int(std::max<int64_t>(int64_t(cx) - crx, 0));
	int const lastX = int(std::min<int64_t>(int64_t(cx) + crx, XCELLS - 1));
	int const firstY = int(std::max<int64_t>(int64_t(cy) - cry, 0));
	int const lastY = int(std::min<int64_t>(int64_t(cy) + cry, YCELLS - 1));
	for (int px = firstX; px <= lastX; px++)
		for (int py = firstY; py <= lastY; py++)
		{
			if (wall == WL_FAN)
			{
				fanVelocityX[py][px] = 0.0f;
				fanVelocityY[py][px] = 0.0f;
			}
			if (wall == WL_GRAVITY_WALL || wallMap[py][px] == WL_GRAVITY_WALL)
				gravityWallChanged = true;
			if (wall != WL_STREAMLINE)
			{
				wallMap[py][px] = uint8_t(wall);
				continue;
			}
			// A stamp of any size places at most one streamline start, at its centre: the
			// first cell places it, the next finds it and ends the stamp.
			if (!InGrid(cx, cy))
				continue;
			if (StreamlineNear(wallMap, cx, cy))
				return 1;
			wallMap[cy][cx] = WL_STREAMLINE;
		}
	return 1;
}

void Simulation::PaintWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, BrushShape* brush)
{
	// The diagonal steps are closed by the radius asked for, not by the brush's.
	bool const close = int64_t(rx) + ry == 0;
	WalkLine(x1, y1, x2, y2, close, [&](int x, int y) { PaintWallBrush(x, y, rx, ry, wall, brush); });
}

void Simulation::PaintWallBox(int x1, int y1, int x2, int y2, int wall)
{
	// Pixels -3..-1 still belong to cell 0; nothing further out belongs to any cell.
	int const left = std::max(std::min(x1, x2), 1 - CELL), right = std::min(std::max(x1, x2), XRES - 1);
	int const top = std::max(std::min(y1, y2), 1 - CELL), bottom = std::min(std::max(y1, y2), YRES - 1);
	for (int y = top; y <= bottom; y++)
		for (int x = left; x <= right; x++)
			SetWallCell(x, y, wall);
}

int Simulation::FloodFillWalls(int x, int y, int newWall, int partType, int oldWall)
{
	if (!InWorld(x, y))
		return 0;
	if (partType == -1)
		partType = TYP(partMap[y][x]);
	if (oldWall == -1)
	{
		if (newWall != 0)
			oldWall = 0;
		else
		{
			oldWall = wallMap[CellOf(y)][CellOf(x)];
			if (oldWall == 0)
				return 0;
		}
	}

	// Pixels already filled never match again. A fill ends because filled cells stop holding
	// oldWall; STREAMLINE refuses most cells, which keep oldWall, and without this mark the
	// fill would revisit them for ever.
	std::vector<uint8_t> visited(size_t(XRES) * YRES, 0);
	auto matches = [&](int px, int py) {
		return !visited[size_t(py) * XRES + px] && TYP(partMap[py][px]) == partType &&
			wallMap[CellOf(py)][CellOf(px)] == oldWall;
	};
	if (!matches(x, y))
		return 1;

	// A scan-line fill that steps a whole cell up or down. The explicit stack replays the
	// recursive order exactly: a span, then each pixel above it (recursing into the first that
	// matches before looking at the next), then each pixel below it.
	struct Frame
	{
		int16_t y, left, right, next;
		bool down;
	};
	std::vector<Frame> stack;
	auto fillSpan = [&](int sx, int sy) {
		int left = sx, right = sx;
		while (left >= 4 && matches(left - 1, sy))
			left--;
		while (right <= XRES - 5 && matches(right + 1, sy))
			right++;
		for (int px = left; px <= right; px++)
		{
			visited[size_t(sy) * XRES + px] = 1;
			SetWallCell(px, sy, newWall);
		}
		stack.push_back({int16_t(sy), int16_t(left), int16_t(right), int16_t(left), false});
	};

	fillSpan(x, y);
	while (!stack.empty())
	{
		Frame& f = stack.back();
		bool const allowed = f.down ? f.y <= YRES - 9 : f.y >= 2 * CELL;
		int const ny = f.down ? f.y + CELL : f.y - CELL;
		int child = -1;
		if (allowed)
			while (f.next <= f.right && child < 0)
			{
				int const px = f.next++;
				if (matches(px, ny))
					child = px;
			}
		if (child >= 0)
		{
			fillSpan(child, ny); // may move the stack: f is not used after this
			continue;
		}
		if (!f.down)
		{
			f.down = true;
			f.next = f.left;
			continue;
		}
		stack.pop_back();
	}
	return 1;
}

void Simulation::SetEdgeMode(int mode)
{
	if (mode != 0 && mode != 1)
		mode = 0;
	edgeMode = mode;
	// Whatever the border held goes: the ring belongs to the edge mode.
	uint8_t const border = mode == 1 ? WL_WALL : WL_ERASE;
	for (int cx = 0; cx < XCELLS; cx++)
	{
		wallMap[0][cx] = border;
		wallMap[YCELLS - 1][cx] = border;
	}
	for (int cy = 1; cy < YCELLS - 1; cy++)
	{
		wallMap[cy][0] = border;
		wallMap[cy][XCELLS - 1] = border;
	}
}
