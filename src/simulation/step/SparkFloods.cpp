#include <algorithm>
#include <cstdint>
#include <vector>

#include "simulation/Simulation.h"

namespace
{
bool Conductive(const Simulation& sim, int cx, int cy)
{
	if (cx < 0 || cx >= XCELLS || cy < 0 || cy >= YCELLS)
		return false;
	switch (sim.wallMap[cy][cx])
	{
	case WL_CONDUCTIVE_WALL:
	case WL_EWALL:
	case WL_DETECTOR:
	case WL_LIQUID_WALL:
	case WL_CONDUCTOR:
	case WL_EHOLE:
		return true;
	default:
		return false;
	}
}

// Powered cells stay above 7 for a few frames, so they stop the flood.
bool Powerable(const Simulation& sim, int cx, int cy)
{
	return Conductive(sim, cx, cy) && sim.electricMap[cy][cx] <= 7;
}

// A one-cell wire at column x meets a wire in row cy + d that crosses it, and continues on
// the far side in row cy + 2d.
bool CrossingAhead(const Simulation& sim, int x, int cy, int d)
{
	return Conductive(sim, x - 1, cy + d) && Conductive(sim, x, cy + d) && Conductive(sim, x + 1, cy + d) &&
		Conductive(sim, x, cy + 2 * d) && !Conductive(sim, x - 1, cy + 2 * d) && !Conductive(sim, x + 1, cy + 2 * d);
}

// A vertical wire passes the span at inner cell p: alone in row cy + d and in row cy - d.
bool WirePasses(const Simulation& sim, int p, int cy, int d)
{
	return !Conductive(sim, p - 1, cy + d) && !Conductive(sim, p + 1, cy + d) && Conductive(sim, p, cy - d) &&
		!Conductive(sim, p - 1, cy - d) && !Conductive(sim, p + 1, cy - d);
}

struct Cell
{
	int16_t x, y;
};
}

// A scan-line flood on an explicit stack. Cells are checked when they are taken, so the
// order is that of the recursive fill: the first cell above the span, with everything it
// reaches, then the next, then the cells below. Kept between calls: sparks call it often.
void Simulation::SparkConductiveWalls(int cx, int cy)
{
	if (cx < 0 || cx >= XCELLS || cy < 0 || cy >= YCELLS)
		return;
	thread_local std::vector<Cell> pending;
	pending.clear();
	pending.push_back({int16_t(cx), int16_t(cy)});
	while (!pending.empty())
	{
		Cell const c = pending.back();
		pending.pop_back();
		int const y = c.y;
		if (!Powerable(*this, c.x, y))
			continue;
		int left = c.x, right = c.x;
		while (Powerable(*this, left - 1, y))
			left--;
		while (Powerable(*this, right + 1, y))
			right++;
		for (int p = left; p <= right; p++)
			electricMap[y][p] = 16;

		size_t const mark = pending.size();
		// Below, pushed first so that everything above is done before it.
		if (left == right && y < 94 && CrossingAhead(*this, left, y, 1))
			pending.push_back({int16_t(left), int16_t(y + 2)});
		else if (y <= 94)
			for (int p = left; p <= right; p++)
			{
				bool const inner = p != left && p != right;
				if (Powerable(*this, p, y + 1) && !(inner && y >= 1 && WirePasses(*this, p, y, 1)))
					pending.push_back({int16_t(p), int16_t(y + 1)});
			}
		std::reverse(pending.begin() + mark, pending.end());
		size_t const above = pending.size();
		if (left == right && y > 1 && CrossingAhead(*this, left, y, -1))
			pending.push_back({int16_t(left), int16_t(y - 2)});
		else if (y > 0)
			for (int p = left; p <= right; p++)
			{
				bool const inner = p != left && p != right;
				if (Powerable(*this, p, y - 1) && !(inner && y < 95 && WirePasses(*this, p, y, -1)))
					pending.push_back({int16_t(p), int16_t(y - 1)});
			}
		std::reverse(pending.begin() + above, pending.end());
	}
}
