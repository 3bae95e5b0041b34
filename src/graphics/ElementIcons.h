#pragma once

class Simulation;

// Gives the elements that draw their own menu icon their icon function in sim's element
// records (sim may be null). The icons draw into pixel buffers, which the simulation
// library does not link, so the graphics code installs them.
void InstallElementIcons(Simulation* sim);
