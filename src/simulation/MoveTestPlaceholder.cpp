#include "simulation/Simulation.h"

// Stand-in until the move rules exist: creation on an occupied pixel or a wall cell is
// refused. Weak, so the real move test replaces it; delete this file when it lands.
__attribute__((weak)) int Simulation::TestMoveRaw(int t, int x, int y, uint32_t* out)
{
	if (out)
		*out = partMap[y][x];
	return 0;
}
