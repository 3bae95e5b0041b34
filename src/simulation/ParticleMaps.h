#pragma once

#include "simulation/Simulation.h"

// A particle's entry in the particle maps, as creation, removal and every move keep it.

// Clears particle i's entry at (x, y), a pixel of the world: the ordinary map's when it is
// i's, else the energy map's. An entry of another particle stays.
inline void TakeOffMaps(Simulation& sim, int i, int x, int y)
{
	if (sim.partMap[y][x] && ID(sim.partMap[y][x]) == i)
		sim.partMap[y][x] = 0;
	else if (sim.energyMap[y][x] && ID(sim.energyMap[y][x]) == i)
		sim.energyMap[y][x] = 0;
}

// Enters particle i of element t at (x, y) in the map its element lives in.
inline void PutOnMap(Simulation& sim, int i, int x, int y, int t)
{
	if (sim.elements[t].Properties & TYPE_ENERGY)
		sim.energyMap[y][x] = PMAP(i, t);
	else
		sim.partMap[y][x] = PMAP(i, t);
}
