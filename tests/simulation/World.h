#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "simulation/Simulation.h"

// A simulation to test against; the object is far too big for the stack.
struct World
{
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();

	// Creates an element the ordinary way; returns its index or -1.
	int put(int type, int x, int y) { return sim->CreatePart(-1, x, y, type); }
	void step(int frames = 1)
	{
		for (int k = 0; k < frames; k++)
			sim->Step();
	}
	Particle& part(int i) { return sim->parts[i]; }
	uint32_t map(int x, int y) const { return sim->partMap[y][x]; }
	uint32_t energy(int x, int y) const { return sim->energyMap[y][x]; }
};

// Every live particle in the world sits in the map it belongs to, under its own index.
inline ::testing::AssertionResult MapsMatchParticles(const Simulation& sim)
{
	for (int i = 0; i <= sim.lastActiveIndex; i++)
	{
		Particle const& p = sim.parts[i];
		if (!p.type)
			continue;
		int const x = PixelOf(p.x), y = PixelOf(p.y);
		bool const energy = sim.elements[p.type].Properties & TYPE_ENERGY;
		uint32_t const entry = energy ? sim.energyMap[y][x] : sim.partMap[y][x];
		if (entry != PMAP(i, p.type))
			return ::testing::AssertionFailure() << "particle " << i << " of type " << p.type << " has entry "
												 << entry;
	}
	return ::testing::AssertionSuccess();
}
