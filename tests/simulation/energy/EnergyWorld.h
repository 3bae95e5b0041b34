#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "common/Random.h"
#include "simulation/AirField.h"
#include "simulation/World.h"
#include "simulation/elements/Elements.h"

// A world for element functions: still air, and updates called one at a time.
struct EnergyWorld : World
{
	explicit EnergyWorld(uint64_t seed = 1)
	{
		fenmoss::SeedRandom(seed);
		sim->airField->airMode = 4; // still air: pressure stays where the elements put it
	}

	// Type of whatever is on a pixel: the particle map first, then the energy map.
	int typeAt(int x, int y) const
	{
		uint32_t const r = sim->partMap[y][x] ? sim->partMap[y][x] : sim->energyMap[y][x];
		return TYP(r);
	}
};

// The first seed from 1 up whose draws make the probe true; the generator is left seeded
// with it, so the code under test sees exactly the draws the probe saw.
inline uint64_t SeedWhere(const std::function<bool()>& probe, uint64_t limit = 1000000)
{
	for (uint64_t seed = 1; seed <= limit; seed++)
	{
		fenmoss::SeedRandom(seed);
		if (probe())
		{
			fenmoss::SeedRandom(seed);
			return seed;
		}
	}
	ADD_FAILURE() << "no seed found";
	return 0;
}

// Graphics function outputs, preset as the renderer presets them.
struct Look
{
	int pixelMode = PMODE_FLAT, colA = 255, colR, colG, colB, fireA = 0, fireR = 0, fireG = 0, fireB = 0;
	int cacheable;

	Look(const Simulation& sim, Particle p)
	{
		uint32_t const c = sim.elements[p.type].Colour;
		colR = int(c >> 16) & 0xFF;
		colG = int(c >> 8) & 0xFF;
		colB = int(c) & 0xFF;
		cacheable = sim.elements[p.type].Graphics(nullptr, &p, 0, 0, &pixelMode, &colA, &colR, &colG, &colB, &fireA,
			&fireR, &fireG, &fireB);
	}
};
