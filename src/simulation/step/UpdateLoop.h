#pragma once

#include "simulation/Simulation.h"

// The stages of the particle update loop that one file of step/ hands to another. Nothing
// outside step/ calls them; the loop's entry is Simulation::UpdateParticles.
namespace loop
{
// What the physics stage hands to the element update and movement of one particle.
struct ParticleStep
{
	int x, y;            // pixel at the start of the particle's update
	int t;               // element id after the transitions
	int emptyNeighbours; // empty pixels among the eight neighbours
	int otherNeighbours; // neighbours not of element t, empty ones included
	float gx, gy;        // gravity acceleration applied this frame (mode plus Newtonian)
};

// Fills sim.loopElements from the element records; run at the start of every update loop
// and after the move rules change.
void RefreshLoopElements(Simulation& sim);

// Sets LOOP_HEAT_EXCLUSIONS in sim.loopElements; part of RefreshLoopElements.
void MarkHeatExclusions(Simulation& sim);

// A photon about to cross a GLAS boundary on its way from (x, y) to the target (fx, fy),
// pixel (finX, finY): it refracts, or reflects totally and stays on its pixel (the target
// becomes its own position). False when it was removed (no surface, or no colour left).
bool RefractPhoton(Simulation& sim, int i, int x, int y, float& fx, float& fy, int& finX, int& finY);
}
