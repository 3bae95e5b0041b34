#include "simulation/CursorSample.h"

#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

CursorSample Simulation::SampleAt(int x, int y) const
{
	CursorSample sample;
	sample.x = x;
	sample.y = y;
	sample.particleCount = partCount;
	if (!InWorld(x, y))
		return sample;

	// An ordinary particle hides an energy particle on the same pixel.
	uint32_t const e = partMap[y][x] ? partMap[y][x] : energyMap[y][x];
	if (e)
	{
		sample.particleIndex = ID(e);
		sample.particle = parts[ID(e)];
	}

	int const cx = x / CELL, cy = y / CELL, cell = cy * XCELLS + cx;
	sample.wallType = wallMap[cy][cx];
	sample.airPressure = airPressure[cell];
	sample.airHeat = airHeat[cell];
	sample.airVelocityX = airVelocityX[cell];
	sample.airVelocityY = airVelocityY[cell];
	// The grids keep the last forces after gravity is switched off; they mean nothing then.
	if (gravityField->enabled)
	{
		sample.gravityMagnitude = gravityMagnitude[cell];
		sample.gravityX = gravityX[cell];
		sample.gravityY = gravityY[cell];
	}
	return sample;
}
