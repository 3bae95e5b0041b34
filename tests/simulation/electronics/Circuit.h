#pragma once

#include <gtest/gtest.h>

#include "simulation/Look.h"
#include "simulation/World.h"
#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/elements/ElementCommon.h"
#include "simulation/elements/Elements.h"

// A world for circuits: particles are placed the ordinary way and element functions are
// called directly, one particle at a time, so each rule is seen on its own.
struct Circuit : World
{
	Circuit() { fenmoss::SeedRandom(12); }
};

// Calls particle i's graphics function with the presets the renderer gives it.
inline Look LookOf(Circuit& c, int i, int decorations = 1)
{
	return LookOf(c.sim.get(), c.part(i), decorations);
}
