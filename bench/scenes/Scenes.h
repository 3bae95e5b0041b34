#pragma once

// Scenes shared by the step and render benchmarks and the instruction-count driver, so
// every figure is of the same world.

#include <cstdint>
#include <cstring>
#include <vector>

#include "simulation/Particle.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConfig.h"

namespace bench
{
// The memory floor a frame step cannot go below: over a full world of particle records,
// read and write every record once, clear and rebuild both particle maps and count each
// particle's 8 neighbours from the map. No physics; the figure every scene is compared to.
class FloorKernel
{
public:
	FloorKernel() : parts(NPART), partMap(MAP_SIZE), energyMap(MAP_SIZE)
	{
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
			{
				Particle& p = parts[y * XRES + x];
				p = Particle{};
				p.type = 1 + (x + y) % 40;
				p.x = float(x);
				p.y = float(y);
				p.temp = 295.15f;
			}
	}

	// One pass; returns the neighbour total so the work cannot be dropped.
	int64_t Run()
	{
		std::memset(partMap.data(), 0, MAP_SIZE * sizeof(uint32_t));
		std::memset(energyMap.data(), 0, MAP_SIZE * sizeof(uint32_t));
		for (int i = 0; i < NPART; i++)
		{
			const Particle& p = parts[i];
			// A type above 40 never occurs; the test keeps the energy map's write in the loop.
			std::vector<uint32_t>& map = p.type > 40 ? energyMap : partMap;
			map[Slot(p)] = PMAP(i, p.type);
		}
		int64_t total = 0;
		for (int i = 0; i < NPART; i++)
		{
			Particle& p = parts[i];
			const uint32_t* m = &partMap[Slot(p)];
			int const count = (m[-STRIDE - 1] != 0) + (m[-STRIDE] != 0) + (m[-STRIDE + 1] != 0) + (m[-1] != 0)
				+ (m[1] != 0) + (m[STRIDE - 1] != 0) + (m[STRIDE] != 0) + (m[STRIDE + 1] != 0);
			p.tmp2 = count;
			total += count;
		}
		return total;
	}

private:
	// The maps have an empty one-pixel margin, so the neighbour count needs no edge tests.
	static constexpr int STRIDE = XRES + 2;
	static constexpr int MAP_SIZE = STRIDE * (YRES + 2);

	static int Slot(const Particle& p)
	{
		return (int(p.y + 0.5f) + 1) * STRIDE + int(p.x + 0.5f) + 1;
	}

	std::vector<Particle> parts;
	std::vector<uint32_t> partMap, energyMap;
};

// A full world of mixed matter, every pixel filled: metal walls 3 px wide and a metal floor
// split it into four tanks (water over sand, oil over water, water over plants, oil over a
// band of fire over wood) under gas in the top quarter. Air and ambient heat on.
inline void FillMixedWorld(Simulation& sim)
{
	constexpr int WALL = 3;
	constexpr int TANKS = 4;
	constexpr int gasBottom = YRES / 4;
	constexpr int floorTop = YRES - WALL;
	constexpr int tankWidth = (XRES - (TANKS + 1) * WALL) / TANKS;
	// Tank contents from the top down, as fractions of the tank's height in eighths.
	struct Layer
	{
		int type;
		int eighths; // down to this depth
	};
	static const Layer tanks[TANKS][3] = {
		{{PT_WATR, 4}, {PT_SAND, 8}, {0, 8}},
		{{PT_OIL, 4}, {PT_WATR, 8}, {0, 8}},
		{{PT_WATR, 4}, {PT_PLNT, 8}, {0, 8}},
		{{PT_OIL, 3}, {PT_FIRE, 4}, {PT_WOOD, 8}},
	};
	sim.ambientHeatEnable = 1;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			int type = PT_METL;
			int const column = x % (tankWidth + WALL);
			int const tank = x / (tankWidth + WALL);
			bool const wall = column < WALL || tank >= TANKS || x >= XRES - WALL || y >= floorTop;
			if (y < gasBottom)
				type = PT_GAS;
			else if (!wall)
			{
				int const depth = (y - gasBottom) * 8 / (floorTop - gasBottom);
				for (const Layer& layer : tanks[tank])
					if (layer.type && depth < layer.eighths)
					{
						type = layer.type;
						break;
					}
			}
			sim.CreatePart(-1, x, y, type);
		}
}
}
