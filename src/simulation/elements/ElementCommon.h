#pragma once

// Small shapes that many element functions share. The behaviour that differs stays
// in each element's own file.

#include "common/Random.h"
#include "simulation/Simulation.h"

// The value of a cell grid (air pressure, velocity, heat, gravity) under pixel (x, y).
inline float& CellAt(float* grid, int x, int y)
{
	return grid[(y / CELL) * XCELLS + x / CELL];
}

// Neighbour scans visit pixels inside the world and leave out row 0.
inline bool InScan(int x, int y)
{
	return x >= 0 && x < XRES && y > 0 && y < YRES;
}

// "1 in n": exactly one draw, true when it is 0 modulo n.
inline bool OneIn(int n)
{
	return Rand() % n == 0;
}

// Visits the (2R+1) x (2R+1) square around (x, y) column by column (x offset outer,
// left to right; y offset inner, top to bottom), without the centre and outside
// pixels. The visitor returns true to stop the scan; the result says whether it did.
template <int R, typename Visit>
inline bool ScanNeighbours(int x, int y, Visit&& visit)
{
	for (int rx = -R; rx <= R; rx++)
		for (int ry = -R; ry <= R; ry++)
		{
			if (!rx && !ry)
				continue;
			int const nx = x + rx, ny = y + ry;
			if (!InScan(nx, ny))
				continue;
			if (visit(nx, ny, rx, ry))
				return true;
		}
	return false;
}

// --- gases, ice, embers and explosives ---

// As ScanNeighbours, but pixel row 0 is visited too (the burning gases see it).
template <int R, typename Visit>
inline bool ScanNeighboursWithTopRow(int x, int y, Visit&& visit)
{
	for (int rx = -R; rx <= R; rx++)
		for (int ry = -R; ry <= R; ry++)
		{
			if (!rx && !ry)
				continue;
			int const nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			if (visit(nx, ny, rx, ry))
				return true;
		}
	return false;
}

// Creates a particle on a random pixel of the 3 x 3 square around (x, y), the centre
// included. The y offset is drawn before the x offset. Returns the index or -1.
inline int CreateNear(Simulation* sim, int slot, int x, int y, int type)
{
	int const dy = Rand() % 3 - 1;
	int const dx = Rand() % 3 - 1;
	return sim->CreatePart(slot, x + dx, y + dy, type);
}
