#include "simulation/Simulation.h"

#include <cstring>
#include <memory>
#include <utility>

namespace
{
// The recursive span fill, kept on an explicit stack of rows to visit so a long thin body
// cannot exhaust the call stack. Every pixel of the body is written once either way.
struct PropertyFlood
{
	Simulation& sim;
	int element;
	size_t offset;
	const void* value;
	bool writes;
	std::unique_ptr<uint8_t[]> visited{new uint8_t[XRES * YRES]()};
	// A pixel is pushed at most once from the row above and once from the row below.
	static constexpr int capacity = 2 * XRES * YRES + 1;
	std::unique_ptr<std::pair<uint16_t, uint16_t>[]> pending{new std::pair<uint16_t, uint16_t>[capacity]};
	int pendingCount = 0;

	bool Open(int x, int y) const
	{
		return TYP(sim.partMap[y][x]) == element && !visited[y * XRES + x];
	}

	void Run(int x, int y)
	{
		pending[pendingCount++] = {uint16_t(x), uint16_t(y)};
		while (pendingCount)
		{
			auto const [x0, y0] = pending[--pendingCount];
			if (visited[y0 * XRES + x0])
				continue;
			int left = x0, right = x0;
			if (x0 >= 4)
				while (left > 3 && Open(left - 1, y0))
					left--;
			if (x0 < 608)
				while (right < 608 && Open(right + 1, y0))
					right++;
			for (int px = left; px <= right; px++)
			{
				if (writes)
				{
					Particle& p = sim.parts[ID(sim.partMap[y0][px])];
					std::memcpy(reinterpret_cast<char*>(&p) + offset, value, 4);
				}
				visited[y0 * XRES + px] = 1;
			}
			// A pixel reached from both sides is pushed twice; the visited check on pop drops
			// the second.
			if (y0 < 379)
				for (int px = right; px >= left; px--)
					if (Open(px, y0 + 1) && pendingCount < capacity)
						pending[pendingCount++] = {uint16_t(px), uint16_t(y0 + 1)};
			if (y0 > 4)
				for (int px = right; px >= left; px--)
					if (Open(px, y0 - 1) && pendingCount < capacity)
						pending[pendingCount++] = {uint16_t(px), uint16_t(y0 - 1)};
		}
	}
};
}

int Simulation::FloodFillProperty(int x, int y, size_t propOffset, const void* propValue, int propType)
{
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return 0;
	int const element = TYP(partMap[y][x]);
	if (!element)
		return 0;
	bool const writes = propType == 0 || propType == 2 || propType == 3 || propType == 4;
	if (propOffset + 4 > sizeof(Particle))
		return 0;
	PropertyFlood flood{*this, element, propOffset, propValue, writes};
	flood.Run(x, y);
	return 0;
}
