#pragma once

#include "simulation/SimulationConfig.h"

// Index of the cell holding pixel (x, y) in a cell grid; -1 outside the world, so a tool
// handed a stray pixel writes nothing.
inline int ToolCell(int x, int y)
{
	if (!InWorld(x, y))
		return -1;
	return (y / CELL) * XCELLS + x / CELL;
}
