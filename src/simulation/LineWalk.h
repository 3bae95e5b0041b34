#pragma once

#include <cstdlib>
#include <utility>

// Coordinates beyond this many pixels from the world are refused by the line walk: such a
// line, handed in by a script, would otherwise walk for billions of steps.
constexpr int LINE_COORDINATE_LIMIT = 1 << 20;

// The line walk every line operation shares (particles, walls, tools, decoration): one stamp
// per step along the major axis, the minor coordinate advanced by a single-precision error
// term at the 0.5 threshold. With closeDiagonals, a diagonal step stamps a second time at the
// new minor coordinate, so that a one-pixel line has no gaps a particle could slip through.
// The order of the stamps is the order of creation, which fixes the slots particles get.
// The second stamp is left out where it would pass the end point, unless pastEnd is set
// (decoration, which never had that test).
template <class Stamp>
void WalkLine(int x1, int y1, int x2, int y2, bool closeDiagonals, bool pastEnd, Stamp&& stamp)
{
	for (int v : {x1, y1, x2, y2})
		if (v < -LINE_COORDINATE_LIMIT || v > LINE_COORDINATE_LIMIT)
			return;
	bool const steep = std::abs(y2 - y1) > std::abs(x2 - x1);
	if (steep)
	{
		std::swap(x1, y1);
		std::swap(x2, y2);
	}
	if (x1 > x2)
	{
		std::swap(x1, x2);
		std::swap(y1, y2);
	}
	int const dx = x2 - x1;
	int const dy = std::abs(y2 - y1);
	float const slope = dx ? float(dy) / float(dx) : 0.0f;
	int const step = y1 < y2 ? 1 : -1;
	float e = 0.0f;
	int y = y1;
	auto at = [&](int major, int minor) {
		if (steep)
			stamp(minor, major);
		else
			stamp(major, minor);
	};
	for (int x = x1; x <= x2; x++)
	{
		at(x, y);
		e += slope;
		if (e >= 0.5f)
		{
			y += step;
			if (closeDiagonals && (pastEnd || (y1 < y2 ? y <= y2 : y >= y2)))
				at(x, y);
			e -= 1.0f;
		}
	}
}

template <class Stamp>
void WalkLine(int x1, int y1, int x2, int y2, bool closeDiagonals, Stamp&& stamp)
{
	WalkLine(x1, y1, x2, y2, closeDiagonals, false, std::forward<Stamp>(stamp));
}
