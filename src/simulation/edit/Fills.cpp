#include <cstdint>

#include "simulation/FloodStack.h"
#include "simulation/Simulation.h"

int Simulation::FloodFillParts(int x, int y, int type, int matchElement, int matchWall)
{
	if ((type & 0xFF) == PSEUDO_NOOP)
		return 0;
	if (!InWorld(x, y))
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
	if (type == PT_FIGH || type == PSEUDO_UNSTAMPED)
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

	auto stamp = [&](int px, int py) {
		uint32_t const part = partMap[py][px], energy = energyMap[py][px];
		bool const made = PaintRect(px, py, 0, 0, type) != 0;
		if (partMap[py][px] == part && (type != 0 || energyMap[py][px] == energy))
			stuck.Mark(px, py);
		return made;
	};
	// A first span where nothing took means the element cannot be placed here at all.
	return RunSpanFill(x, y, matches, stamp, [&](int left, int right, int py, PixelStack& stack) {
		if (py > 4)
			for (int px = left; px <= right; px++)
				if (matches(px, py - 1) && !stack.Push(px, py - 1))
					return false;
		if (py < 379)
			for (int px = left; px <= right; px++)
				if (matches(px, py + 1) && !stack.Push(px, py + 1))
					return false;
		return true;
	});
}
