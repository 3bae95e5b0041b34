#pragma once

// Small shapes that many element functions share. The behaviour that differs stays
// in each element's own file.

#include <cmath>
#include <cstdint>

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

// --- portals: channel of a temperature ---

// 0..100, as the wireless channels count them; NaN and anything below the first channel
// give 0, so the result always indexes the channel tables.
inline int ChannelOfTemperature(float temp)
{
	double const c = (double(temp) - 73.15) * 0.01 + 1.0;
	if (!(c >= 0.0))
		return 0;
	if (c >= double(CHANNELS - 1))
		return CHANNELS - 1;
	return int(c);
}

// --- radiation, radioactive matter and stickmen ---

// As ScanNeighbours, but over every pixel of the world, row 0 included; with Centre the
// particle's own pixel is visited too (in its place in the column order).
template <int R, bool Centre, typename Visit>
inline bool ScanWorldNeighbours(int x, int y, Visit&& visit)
{
	for (int rx = -R; rx <= R; rx++)
		for (int ry = -R; ry <= R; ry++)
		{
			if (!Centre && !rx && !ry)
				continue;
			int const nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			if (visit(nx, ny, rx, ry))
				return true;
		}
	return false;
}

// The particle-map entry at a pixel inside the world, or the energy-map entry when the
// particle map is empty there.
inline uint32_t PartOrEnergyAt(const Simulation* sim, int x, int y)
{
	uint32_t const r = sim->partMap[y][x];
	return r ? r : sim->energyMap[y][x];
}

// Velocity of the given speed in the direction angle (radians): vx = cos, vy = sin.
inline void SetPolarVelocity(Particle& p, float speed, float angle)
{
	p.vx = float(speed * std::cos(double(angle)));
	p.vy = float(speed * std::sin(double(angle)));
}

// Evens out a stored amount between two particles: one unit when they differ by one,
// else half the difference (rounded down) goes from `from` to `to`. The difference is
// taken in 64 bits, so script-set extremes cannot overflow it.
inline void ShareDifference(int32_t& from, int32_t& to)
{
	int64_t const d = int64_t(from) - to;
	if (d == 1)
	{
		to += 1;
		from -= 1;
	}
	else
	{
		to = int32_t(to + d / 2);
		from = int32_t(from - d / 2);
	}
}

// A float coordinate truncated toward zero, or -1 for NaN and values far outside the world
// (whose conversion to int would be undefined); TestMove and the bounds checks refuse -1.
inline int TruncPixel(float v)
{
	return (v > -1.0e6f && v < 1.0e6f) ? int(v) : -1;
}

// The pixel of a float coordinate (plus 0.5, truncated), with the same guard.
inline int RoundPixel(float v)
{
	return TruncPixel(v + 0.5f);
}
