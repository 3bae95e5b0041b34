#pragma once

#include <cstdint>
#include <vector>

#include "simulation/Particle.h"

// The undo copy of the world's grids and particle arrays, filled by
// Simulation::TakeSnapshot in this order. Signs, settings, element records, stickmen and
// counters are not in it. An empty array restores nothing.
class Snapshot
{
public:
	std::vector<float> airPressure;      // YCELLS x XCELLS each, row by row
	std::vector<float> airVelocityX;
	std::vector<float> airVelocityY;
	std::vector<float> airHeat;
	std::vector<Particle> particles;     // NPART
	std::vector<Particle> portalParticles; // CHANNELS x PORTAL_DIRECTIONS x PORTAL_SLOTS
	std::vector<int32_t> wireless;       // CHANNELS x 2
	std::vector<float> gravityX;
	std::vector<float> gravityY;
	std::vector<float> gravityMagnitude;
	std::vector<float> gravityMass;
	std::vector<uint8_t> wallMap;
	std::vector<uint8_t> electricMap;
	std::vector<float> fanVelocityX;
	std::vector<float> fanVelocityY;

	virtual ~Snapshot();
};
