#pragma once

// Small shapes that many element functions share. The behaviour that differs stays
// in each element's own file.

#include <cmath>
#include <cstdint>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// --- neighbour pre-check ---
// Which elements a scan reacts to, by element id.
struct ElementSet
{
	bool has[256];
};

template <typename... Ids>
constexpr ElementSet MakeElementSet(Ids... ids)
{
	ElementSet s{};
	((s.has[ids & 0xFF] = true), ...);
	return s;
}

// True when a pixel that ScanNeighbours<R> would visit holds an element of the set. Reading
// row by row without side effects, it lets a function whose scan only reacts to a few
// elements skip the ordered scan when none of them is near.
template <int R>
inline bool AnyNeighbourIn(const uint32_t (*pmap)[XRES], int x, int y, const ElementSet& set)
{
#if defined(__SSE2__)
	// Inside a body of one element that the set does not hold there is nothing to find:
	// four entries at a time, two overlapping loads a row.
	if constexpr (R == 2)
	{
		uint32_t const own = pmap[y][x] & 0xFF;
		if (x >= 2 && x + 2 < XRES && y >= 3 && y + 2 < YRES && !set.has[own])
		{
			__m128i const type = _mm_set1_epi32(int(own));
			// The bits by which a row's type bytes differ from own.
			auto row = [&](int ny) {
				__m128i const a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&pmap[ny][x - 2]));
				__m128i const b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&pmap[ny][x - 1]));
				return _mm_or_si128(_mm_xor_si128(a, type), _mm_xor_si128(b, type));
			};
			__m128i other = _mm_or_si128(_mm_or_si128(row(y - 2), row(y - 1)), _mm_or_si128(row(y + 1), row(y + 2)));
			other = _mm_and_si128(_mm_or_si128(other, row(y)), _mm_set1_epi32(0xFF));
			if (_mm_movemask_epi8(_mm_cmpeq_epi32(other, _mm_setzero_si128())) == 0xFFFF)
				return false;
		}
	}
#endif
	int const x0 = x - R < 0 ? 0 : x - R;
	int const x1 = x + R >= XRES ? XRES - 1 : x + R;
	int const y0 = y - R < 1 ? 1 : y - R;
	int const y1 = y + R >= YRES ? YRES - 1 : y + R;
	bool found = false;
	for (int ny = y0; ny <= y1; ny++)
		for (int nx = x0; nx <= x1; nx++)
			found |= set.has[pmap[ny][nx] & 0xFF] && (nx != x || ny != y);
	return found;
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

// --- neighbour scans that include row 0 ---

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

// As ScanNeighbours, but pixel row 0 is visited too (the burning gases see it).
template <int R, typename Visit>
inline bool ScanNeighboursWithTopRow(int x, int y, Visit&& visit)
{
	return ScanWorldNeighbours<R, false>(x, y, visit);
}

// --- gases, ice, embers and explosives ---

// Creates a particle on a random pixel of the 3 x 3 square around (x, y), the centre
// included. The y offset is drawn before the x offset. Returns the index or -1.
inline int CreateNear(Simulation* sim, int slot, int x, int y, int type)
{
	int const dy = Rand() % 3 - 1;
	int const dx = Rand() % 3 - 1;
	return sim->CreatePart(slot, x + dx, y + dy, type);
}

// --- radiation, radioactive matter and stickmen ---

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

// The energy map's entry first, then the particle map's.
inline uint32_t EnergyOrPartAt(const Simulation* sim, int x, int y)
{
	uint32_t const r = sim->energyMap[y][x];
	return r ? r : sim->partMap[y][x];
}

// Truncation toward zero that saturates at the int range (NaN gives 0): scripts can put any
// value in a field, and a plain conversion of an out-of-range double is undefined.
inline int TruncSat(double v)
{
	if (!(v == v))
		return 0;
	if (v >= 2147483647.0)
		return 2147483647;
	if (v <= -2147483648.0)
		return -2147483647 - 1;
	return int(v);
}

// Colour of a wavelength bit set (photons, filters, rays): bits 18..29 count red, 9..20
// green, 0..11 blue, scaled so a full spectrum is white.
inline void WavelengthColour(int ctype, int& r, int& g, int& b)
{
	uint32_t const c = uint32_t(ctype);
	r = std::popcount((c >> 18) & 0xFFF);
	g = std::popcount((c >> 9) & 0xFFF);
	b = std::popcount(c & 0xFFF);
	int const x = 624 / (r + g + b + 1);
	r *= x;
	g *= x;
	b *= x;
}
