// Console command lines against a small world: whatever the lines do, nothing may crash, and
// after the next frame every entry of the particle maps names a live particle of its element.

#include <cstdint>
#include <memory>
#include <string>

#include "client/Client.h"
#include "game/GameModel.h"
#include "scripting/FNMScriptInterface.h"
#include "simulation/ElementIds.h"
#include "simulation/Simulation.h"

namespace
{
void Require(bool ok)
{
	if (!ok)
		__builtin_trap();
}

struct World
{
	Client client;
	GameModel model{client};
	FNMScriptInterface console{nullptr, &model};
};

World& TheWorld()
{
	static World* world = new World();
	return *world;
}

void CheckMap(const Simulation& sim, const uint32_t (&map)[YRES][XRES])
{
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			uint32_t entry = map[y][x];
			if (!entry)
				continue;
			int i = ID(entry);
			Require(i >= 0 && i < NPART);
			Require(sim.parts[i].type == TYP(entry));
		}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > 4096)
		return 0;
	World& w = TheWorld();
	Simulation& sim = *w.model.GetSimulation();
	sim.Clear();
	for (int x = 100; x < 140; x++)
	{
		sim.CreatePart(-1, x, 100, PT_DUST);
		sim.CreatePart(-1, x, 101, PT_WATR);
		sim.CreatePart(-1, x, 102, PT_METL);
	}
	sim.CreatePart(-1, 120, 90, PT_PHOT);

	std::string input(reinterpret_cast<const char*>(data), size);
	size_t start = 0;
	for (int lines = 0; start <= input.size() && lines < 16; lines++)
	{
		size_t end = input.find('\n', start);
		if (end == std::string::npos)
			end = input.size();
		w.console.Command(input.substr(start, end - start));
		start = end + 1;
	}
	sim.Step();
	CheckMap(sim, sim.partMap);
	CheckMap(sim, sim.energyMap);
	return 0;
}
