#include <cstdint>

#include "simulation/FloodStack.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int FILL_NOOP = 246;   // refused by creation: a fill of it does nothing
constexpr int FILL_HIDDEN = 241; // like FIGH, never stamped by area operations
}

int Simulation::FloodFillParts(int x, int y, int type, int matchElement, int matchWall)
{
	if ((type & 0xFF) == FILL_NOOP)
		return 0;
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return 0;
	if (matchElement == -1)
	{
		if ((type & 0xFF) == 0)
		{
			matchElement = TYP(partMap[y][x]);
			if (!matchElement)
				return 0;
		}
		else
			matchElement = 0;
	}
	if (matchWall == -1)
		matchWall = wallMap[y / CELL][x / CELL];
	if (TYP(partMap[y][x]) != matchElement || wallMap[y / CELL][x / CELL] != matchWall)
		return 1;
	// These are never stamped by area operations, so every stamp of the fill would fail.
	if (type == PT_FIGH || type == FILL_HIDDEN)
		return 0;

	// A pixel whose stamp left its part map entry alone would match for ever: a refused
	// creation, or an energy particle, which never fills the part map. Such pixels are done.
	// Erasing goes on while it removes something: an energy particle goes first, then the
	// particle under it at a later visit.
	PixelMarks stuck;
	auto matches = [&](int px, int py) {
		return !stuck.Marked(px, py) && TYP(partMap[py][px]) == matchElement &&
			wallMap[py / CELL][px / CELL] == matchWall;
	};

	PixelStack stack;
	stack.Push(x, y);
	int result = 0;
	bool first = true;
	while (stack.size > 0)
	{
		int x0, y0;
		stack.Pop(x0, y0);
		int left, right;
		FindSpan(x0, y0, matches, left, right);
		for (int px = left; px <= right; px++)
		{
			uint32_t const part = partMap[y0][px], energy = energyMap[y0][px];
			if (PaintRect(px, y0, 0, 0, type))
				result = 1;
			if (partMap[y0][px] == part && (type != 0 || energyMap[y0][px] == energy))
				stuck.Mark(px, y0);
		}
		// Nothing of the first span took: the element cannot be placed here at all.
		if (first && !result)
			return 0;
		first = false;

		if (y0 > 4)
			for (int px = left; px <= right; px++)
				if (matches(px, y0 - 1) && !stack.Push(px, y0 - 1))
					return -1;
		if (y0 < 379)
			for (int px = left; px <= right; px++)
				if (matches(px, y0 + 1) && !stack.Push(px, y0 + 1))
					return -1;
	}
	return result;
}
