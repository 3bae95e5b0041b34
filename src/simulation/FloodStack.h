#pragma once

#include <cstdint>
#include <memory>

#include "simulation/SimulationConfig.h"

// The pending pixels of a scan-line flood. Room for every pixel of the world; a push that
// would fill it fails, which means the flood went wrong, so it ends with -1.
struct PixelStack
{
	std::unique_ptr<uint16_t[]> xy{new uint16_t[2 * NPART]};
	int size = 0;

	bool Push(int x, int y)
	{
		if (size + 1 >= NPART)
			return false;
		xy[2 * size] = uint16_t(x);
		xy[2 * size + 1] = uint16_t(y);
		size++;
		return true;
	}
	void Pop(int& x, int& y)
	{
		size--;
		x = xy[2 * size];
		y = xy[2 * size + 1];
	}
};
