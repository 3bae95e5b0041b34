/*
 * Times Simulation::Step on an empty world, a world of one element and a mixed one, beside the
 * floor kernel. Each world is built before the timed loop and carries over between iterations, so
 * later ones step a world already evolved. The BENCHMARK lines register during static
 * initialisation, and main sets the float mode before running them.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "common/FloatMode.h"
#include "common/Random.h"
#include "scenes/FloorBenchmark.h"
#include "simulation/Simulation.h"

namespace
{
BENCHMARK(bench::FloorKernelBenchmark)->Name("FloorKernel")->Unit(benchmark::kMillisecond);

void StepEmptyWorld(benchmark::State& state)
{
	auto sim = std::make_unique<Simulation>();
	for (auto _ : state)
		sim->Step();
}
BENCHMARK(StepEmptyWorld)->Unit(benchmark::kMillisecond);

// Every slot holds a particle, one per pixel.
void StepFullWorld(benchmark::State& state)
{
	auto sim = std::make_unique<Simulation>();
	int const type = int(state.range(0));
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			sim->CreatePart(-1, x, y, type);
	// A slot still on the free list means the world is only partly filled, so no time is reported.
	if (sim->freeIndex != -1)
	{
		state.SkipWithError("the world did not fill");
		return;
	}
	for (auto _ : state)
		sim->Step();
	state.counters["particles"] = sim->partCount;
}
BENCHMARK(StepFullWorld)->Arg(PT_SAND)->Arg(PT_WATR)->Unit(benchmark::kMillisecond);

// Tanks of water, sand, oil, plants, fire and wood under gas, every pixel filled.
void StepMixedFullWorld(benchmark::State& state)
{
	// Seeded before filling, so repeated runs start alike.
	fenmoss::SeedRandom(1);
	auto sim = std::make_unique<Simulation>();
	bench::FillMixedWorld(*sim);
	for (auto _ : state)
		sim->Step();
	state.counters["particles"] = sim->partCount;
}
BENCHMARK(StepMixedFullWorld)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
