#include "simulation/Simulation.h"

#include <cstdint>

#include "simulation/FloodStack.h"

int Simulation::FloodSparkInst(int x, int y, int fullType, int matchElement)
{
	// Nothing outside the world qualifies, not even as an empty pixel.
	if (!InWorld(x, y))
		return 0;
	int cm = matchElement;
	if (matchElement == -1)
	{
		if ((fullType & 0xFF) == 0)
		{
			cm = TYP(partMap[y][x]);
			if (!cm)
				return 0;
		}
		else
			cm = 0;
	}
	if (TYP(partMap[y][x]) != cm)
		return 1;
	if (parts[ID(partMap[y][x])].life != 0)
		return 1; // already sparked

	// Pixels outside the world are neither: the crossing tests look one column past the span.
	auto like = [&](int px, int py) {
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			return false;
		uint32_t const e = partMap[py][px];
		return TYP(e) == cm || (TYP(e) == PT_SPRK && parts[ID(e)].ctype == cm);
	};
	auto unsparked = [&](int px, int py) {
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			return false;
		uint32_t const e = partMap[py][px];
		return TYP(e) == cm && parts[ID(e)].life == 0;
	};
	// A one-pixel wire meeting a crossing wire in row y + d jumps to row y + 2d.
	auto crossing = [&](int px, int py, int d) {
		return like(px - 1, py + d) && like(px, py + d) && like(px + 1, py + d) && like(px, py + 2 * d) &&
			!like(px - 1, py + 2 * d) && !like(px + 1, py + 2 * d);
	};

	auto stamp = [&](int px, int py) { return CreatePartInFreeSlot(px, py, fullType) >= 0; };
	// Failed pixels keep qualifying: when the first span creates nothing, none will.
	return RunSpanFill(x, y, unsparked, stamp, [&](int left, int right, int py, PixelStack& stack) {
		if (py > 4)
		{
			if (left == right && crossing(left, py, -1))
			{
				if (unsparked(left, py - 2) && !stack.Push(left, py - 2))
					return false;
			}
			else
				for (int px = left; px <= right; px++)
				{
					if (!unsparked(px, py - 1))
						continue;
					if (py <= 378 && px != left && px != right && like(px, py + 1))
						continue; // a vertical wire crosses the span here
					if (!stack.Push(px, py - 1))
						return false;
				}
		}
		if (py < 379)
		{
			if (left == right && crossing(left, py, 1))
			{
				if (unsparked(left, py + 2) && !stack.Push(left, py + 2))
					return false;
			}
			else
				for (int px = left; px <= right; px++)
				{
					if (!unsparked(px, py + 1))
						continue;
					if (px != left && px != right && like(px, py - 1))
						continue;
					if (!stack.Push(px, py + 1))
						return false;
				}
		}
		return true;
	});
}
