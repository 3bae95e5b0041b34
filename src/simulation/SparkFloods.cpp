#include "simulation/Simulation.h"

// Powering connected conductive walls comes with the flood fills; until then a spark that
// reaches a conductive wall, and a detector wall, power nothing.
void Simulation::SparkConductiveWalls(int cx, int cy)
{
}
