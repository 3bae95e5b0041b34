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

// --- solids, liquids, plants, soap, colour sets and shields ---

#include <bit>

// Evens out a stock (water, acid strength, crystal growth) between two particles: half the
// difference moves from mine to theirs, and a difference of one still moves its one unit.
// The difference is taken in 64 bits: scripts may have set either side to an extreme.
inline void ShareHalf(int32_t& mine, int32_t& theirs)
{
	int64_t const e = int64_t(mine) - theirs;
	int64_t const moved = e == 1 ? 1 : e / 2;
	theirs = int32_t(theirs + moved);
	mine = int32_t(mine - moved);
}

// Truncates toward zero like a plain cast, but a value outside the int range (a script can
// set any float field) gives the nearer bound, and NaN gives 0, instead of undefined behaviour.
inline int32_t TruncInt(double v)
{
	if (!(v == v))
		return 0;
	if (v >= 2147483647.0)
		return INT32_MAX;
	if (v <= -2147483648.0)
		return INT32_MIN;
	return int32_t(v);
}

// Set bits of a 30-bit colour set in its three overlapping 12-bit windows: bits 18..29 count
// towards red, 9..20 towards green, 0..11 towards blue.
inline void ColourSetCounts(int32_t colours, int& r, int& g, int& b)
{
	uint32_t const c = uint32_t(colours);
	r = std::popcount((c >> 18) & 0xFFFu);
	g = std::popcount((c >> 9) & 0xFFFu);
	b = std::popcount(c & 0xFFFu);
}
