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

// --- powered machines: the on/off protocol (life 10 on, 9..1 switching off, 0 off) ---

// A machine that is switching off counts down; on and off hold.
inline void CountDownPower(Particle& p)
{
	if (p.life != 10 && p.life != 0)
		p.life--;
}

// An on machine switches on the idle machines of its element within two pixels and starts
// switching off when one of them is switching off. Call only while its own life is 10.
inline void SpreadPower(Simulation* sim, int i, int x, int y, int element)
{
	Particle* const parts = sim->parts;
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = sim->partMap[ny][nx];
		if (TYP(r) != element)
			return false;
		Particle& q = parts[ID(r)];
		if (q.life > 0 && q.life < 10)
			parts[i].life = 9;
		else if (q.life == 0)
			q.life = 10;
		return false;
	});
}
