#include <benchmark/benchmark.h>

#include <memory>

#include "common/FloatMode.h"
#include "common/Random.h"
#include "simulation/Simulation.h"

// Frame steps of the particle update loop on four scenes. Scenes that settle or die out
// are rebuilt (outside the timing) every `refresh` steps, so every timed step sees the
// motion the scene is meant to show.
namespace
{
std::unique_ptr<Simulation> SolidWorld()
{
	auto sim = std::make_unique<Simulation>();
	sim->edgeMode = 1;
	sim->Clear();
	return sim;
}

void Fill(Simulation& sim, int type, int count)
{
	int placed = 0;
	for (int y = CELL; y < YRES - CELL && placed < count; y++)
		for (int x = CELL; x < XRES - CELL && placed < count; x++)
			placed += sim.CreatePart(-1, x, y, type) >= 0;
}

void Scatter(Simulation& sim, int type, int count)
{
	int placed = 0;
	while (placed < count)
		placed += sim.CreatePart(-1, CELL + Rand() % (XRES - 2 * CELL), CELL + Rand() % (YRES - 2 * CELL), type) >= 0;
}

template <typename Build>
void RunScene(benchmark::State& state, Build build, int refresh)
{
	fenmoss::SeedRandom(1);
	auto sim = SolidWorld();
	build(*sim);
	sim->Step();
	int steps = 0;
	for (auto _ : state)
	{
		if (refresh && ++steps % refresh == 0)
		{
			state.PauseTiming();
			sim->Clear();
			build(*sim);
			sim->Step();
			state.ResumeTiming();
		}
		sim->Step();
	}
	state.counters["particles"] = sim->partCount;
}

// (a) 100,000 grains falling from the top of the world onto the floor.
void SandFalling(benchmark::State& state)
{
	RunScene(state, [](Simulation& sim) { Fill(sim, PT_SAND, 100000); }, 40);
}

// (b) Every pixel of the inner area holds water.
void WorldFullOfWater(benchmark::State& state)
{
	RunScene(state, [](Simulation& sim) { Fill(sim, PT_WATR, NPART); }, 0);
}

// (c) 50,000 gas particles diffusing through the world.
void Gas(benchmark::State& state)
{
	RunScene(state, [](Simulation& sim) { Scatter(sim, PT_GAS, 50000); }, 0);
}

// (d) Half of the inner area filled at random with Conway's Game of Life.
void GameOfLife(benchmark::State& state)
{
	RunScene(
		state,
		[](Simulation& sim) {
			for (int y = CELL; y < YRES - CELL; y++)
				for (int x = CELL; x < XRES - CELL; x++)
					if (Rand() & 1)
						sim.CreatePart(-1, x, y, PT_LIFE);
		},
		50);
}

BENCHMARK(SandFalling)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WorldFullOfWater)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Gas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GameOfLife)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
