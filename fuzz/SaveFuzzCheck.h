#pragma once

// What the save-reader fuzz targets do with a file: read it; whatever reads must
// write again, read back with the same particles, survive a rotation for pasting and
// load into a simulation.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "client/GameSave.h"
#include "common/Matrix2D.h"
#include "simulation/Simulation.h"

namespace save_fuzz
{
inline void Require(bool ok)
{
	if (!ok)
		__builtin_trap();
}

inline int LiveParticles(const GameSave& save)
{
	int n = 0;
	for (int i = 0; i < save.particleCount; i++)
		n += save.particles[i].type != 0;
	return n;
}

// One simulation and a few particle arrays serve every input: allocating them per input
// (under the sanitizers) took most of each run.
inline void Initialise()
{
	GameSave::RecycleParticleArrays(4);
}

inline void Check(const std::vector<uint8_t>& file)
{
	static Simulation* sim = new Simulation();
	static int loads = 0;
	std::unique_ptr<GameSave> save;
	try
	{
		save = std::make_unique<GameSave>(file.data(), file.size());
	}
	catch (const ParseException& e)
	{
		Require(e.result >= 1 && e.result <= 4);
		return;
	}
	Require(save->Parsed() && save->particleCount <= NPART && save->signs.size() <= 16);

	std::vector<uint8_t> const again = save->ToBytes();
	Require(!again.empty());
	GameSave reread(again.data(), again.size());
	Require(LiveParticles(reread) == LiveParticles(*save));
	Require(reread.cellsWide == save->cellsWide && reread.cellsHigh == save->cellsHigh);

	GameSave rotated(*save);
	rotated.Transform(matrix2d{0, -1, 1, 0}, v2d_zero);
	Require(!rotated.ToBytes().empty());

	// A dirty simulation also covers the full-array path; it is emptied now and then.
	if (++loads % 64 == 0)
		sim->Clear();
	sim->LoadAt(XRES / 2, YRES / 3, save.get());
}
}
