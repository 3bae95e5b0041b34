#pragma once

#include "simulation/Particle.h"

// What lies under the cursor, copied out of the simulation so the heads-up display never
// reads the live world. Every field is 0 after construction.
struct CursorSample
{
	Particle particle{};          // copy of the particle at the pixel; all zero when none
	int particleIndex = 0;        // its slot, 0 when none
	int x = 0, y = 0;             // the sampled pixel
	float airPressure = 0.0f;     // of the pixel's cell
	float airHeat = 0.0f;         // ambient temperature of the cell, kelvin
	float airVelocityX = 0.0f;
	float airVelocityY = 0.0f;
	int wallType = 0;             // wall of the cell, 0 = none
	float gravityMagnitude = 0.0f; // Newtonian gravity of the cell; 0 while it is off
	float gravityX = 0.0f;
	float gravityY = 0.0f;
	int particleCount = 0;        // live particles at the last map rebuild
};
