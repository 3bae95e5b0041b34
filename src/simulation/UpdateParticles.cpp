#include "simulation/Simulation.h"

// The particle update loop: world passes, then every particle's physics, update and movement.
void Simulation::UpdateParticles()
{
}
