#pragma once

#include <benchmark/benchmark.h>

#include "scenes/Scenes.h"

namespace bench
{
// The memory floor every full-world scene is read against; each benchmark program
// registers it so the ratio comes from one run on one machine state.
inline void FloorKernelBenchmark(benchmark::State& state)
{
	FloorKernel kernel;
	for (auto _ : state)
		benchmark::DoNotOptimize(kernel.Run());
	state.counters["particles"] = NPART;
}
}
