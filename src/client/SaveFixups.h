#pragma once

#include <cstdint>

#include "simulation/Particle.h"

// Conversions both save readers apply to what older versions wrote.
namespace save_fixups
{
// Wall ids of older saves (122..145, 127/255 for fans, 130 for none) to current ids;
// other values come back unchanged.
uint8_t ConvertOldWall(uint8_t stored);

// Saves of version 80 and older kept ember state in DUST, FIRW and BOMB particles.
void OldEmbers(Particle& part);
}
