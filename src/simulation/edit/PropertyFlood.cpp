#include "simulation/Simulation.h"

#include <cstring>

#include "simulation/FloodStack.h"

namespace
{
// The span fill, kept on an explicit stack of pixels to visit so a long thin body cannot
// exhaust the call stack. Every pixel of the body is written once.
struct PropertyFlood
{
	Simulation& sim;
	int element;
	size_t offset;
	const void* value;
	bool writes;
	PixelMarks visited;
	// A pixel is pushed at most once from the row above and once from the row below, so
	// this stack never fills.
	PixelStackOf<2 * XRES * YRES + 2> pending;

	bool Open(int x, int y) const
	{
		return TYP(sim.partMap[y][x]) == element && !visited.Marked(x, y);
	}

	void Run(int x, int y)
	{
		auto open = [this](int px, int py) { return Open(px, py); };
		pending.Push(x, y);
		while (pending.size)
		{
			int x0, y0;
			pending.Pop(x0, y0);
			if (visited.Marked(x0, y0))
				continue;
			int left, right;
			FindSpan(x0, y0, open, left, right);
			for (int px = left; px <= right; px++)
			{
				if (writes)
				{
					Particle& p = sim.parts[ID(sim.partMap[y0][px])];
					std::memcpy(reinterpret_cast<char*>(&p) + offset, value, 4);
				}
				visited.Mark(px, y0);
			}
			// A pixel reached from both sides is pushed twice; the visited check on pop drops
			// the second.
			if (y0 < 379)
				for (int px = right; px >= left; px--)
					if (Open(px, y0 + 1))
						pending.Push(px, y0 + 1);
			if (y0 > 4)
				for (int px = right; px >= left; px--)
					if (Open(px, y0 - 1))
						pending.Push(px, y0 - 1);
		}
	}
};
}

int Simulation::FloodFillProperty(int x, int y, size_t propOffset, const void* propValue, int propType)
{
	if (!InWorld(x, y))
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
