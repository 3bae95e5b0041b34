#pragma once

#include <cstdint>

#include "simulation/SimulationConfig.h"

// Newtonian gravity on the cell grid. Grids are YCELLS x XCELLS, row-major; the simulation-side
// grids swap with the worker's at every exchange, so they are separately allocated.
class GravityField
{
public:
	float* previousMass;     // worker: masses of the last computation
	float* workerMass;       // worker: masses being computed from
	float* workerForceX;     // worker results: cells per frame squared, +x right, +y down
	float* workerForceY;
	float* workerMagnitude;
	int changed;             // the last computation produced new results

	uint32_t* mask;          // per cell all ones (forces pass) or 0 (shielded)
	float* mass;             // mass input written during the frame, cleared after each exchange
	float* magnitude;        // simulation-side results
	float* forceY;
	float* forceX;
	uint8_t (*wallMap)[XCELLS]; // the owner's walls
	int enabled;             // 1 while the worker runs

	GravityField();
	~GravityField();
	GravityField(const GravityField&) = delete;
	GravityField& operator=(const GravityField&) = delete;

	void Exchange();  // per-frame hand-over with the worker
	void BuildMask(); // shields regions closed by GRAVITY WALL
	void Clear();     // zero forces and mass, mask all ones
};
