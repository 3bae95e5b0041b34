#pragma once

#include <cstdint>

#include "simulation/SimulationConfig.h"

class Simulation;

// Pressure, air velocity and ambient heat on the cell grid. Grids are [row][column].
class AirField
{
public:
	Simulation* simulation;            // the owner (its gravityMode drives buoyancy)
	int airMode;                       // 0 on, 1 pressure off, 2 velocity off, 3 off, 4 no update

	uint8_t (*wallMap)[XCELLS];        // the owner's walls
	uint8_t (*electricMap)[XCELLS];    // the owner's electric timers
	float (*fanVelocityX)[XCELLS];     // the owner's fan velocities
	float (*fanVelocityY)[XCELLS];

	float velocityX[YCELLS][XCELLS];   // cells per frame, +x right
	float velocityY[YCELLS][XCELLS];   // cells per frame, +y down
	float nextVelocityX[YCELLS][XCELLS];
	float nextVelocityY[YCELLS][XCELLS];
	float pressure[YCELLS][XCELLS];    // 0 = ambient
	float nextPressure[YCELLS][XCELLS];
	float ambientHeat[YCELLS][XCELLS]; // kelvin
	float nextAmbientHeat[YCELLS][XCELLS];
	uint8_t blocksAir[YCELLS][XCELLS];  // 1: the cell stops air (written by the frame step)
	uint8_t blocksHeat[YCELLS][XCELLS]; // 1: the cell stops ambient heat
	float kernel[3][3];                // smoothing weights by (dy + 1, dx + 1)

	explicit AirField(Simulation* owner);

	void Update();            // one air step
	void UpdateAmbientHeat(); // one ambient-heat step
	void Clear();             // still air at 295.15 K; masks and next grids untouched
	void Invert();            // flips pressure and velocity
	void MakeKernel();
};
