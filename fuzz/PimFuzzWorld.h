#pragma once

#include <memory>

#include "pim/Diagnostics.h"
#include "simulation/Simulation.h"

// One small world shared by the particle-program fuzz targets: a row of dust, sand and
// water that programs read, create into and kill. It is rebuilt now and then, so that
// programs keep meeting particles.
namespace pim_fuzz
{
inline Simulation& World()
{
	static std::unique_ptr<Simulation> sim;
	static int uses = 0;
	if (!sim)
	{
		pim::SilenceDiagnostics(true);
		sim = std::make_unique<Simulation>();
	}
	if (uses++ % 512 == 0)
	{
		sim->Clear();
		int const types[] = {PT_DUST, PT_SAND, PT_WATR, PT_METL};
		for (int k = 0; k < 16; k++)
			sim->CreatePart(-1, 100 + k, 100 + (k % 3), types[k % 4]);
	}
	return *sim;
}
}
