#include <benchmark/benchmark.h>

#include <memory>

#include "common/FloatMode.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

// Frame steps of an empty world whose gravity mass moves every frame, so the worker always has
// a new mass grid to transform. The CPU column is the main thread's time only: the transform
// runs on the worker, and the main thread's share is the hand-over, masking and clearing.
namespace
{
void WriteMovingMass(Simulation& sim, int frame)
{
	int const cx = 10 + (frame * 7) % (XCELLS - 20);
	sim.gravityMass[48 * XCELLS + cx] = 5.0f;
	sim.gravityMass[30 * XCELLS + XCELLS - 1 - cx] = -2.0f;
}

void StepWithNewtonianGravity(benchmark::State& state)
{
	auto sim = std::make_unique<Simulation>();
	sim->gravityField->Start();
	int frame = 0;
	int64_t results = 0;
	for (auto _ : state)
	{
		WriteMovingMass(*sim, frame++);
		float const* before = sim->gravityX;
		sim->Step();
		results += sim->gravityX != before ? 1 : 0; // a swap: the frame took new forces
	}
	sim->gravityField->Stop();
	state.counters["new forces per frame"] = double(results) / double(frame);
}
BENCHMARK(StepWithNewtonianGravity)->Unit(benchmark::kMicrosecond);

// The same frames with the field stopped: what the gravity exchange adds.
void StepWithoutNewtonianGravity(benchmark::State& state)
{
	auto sim = std::make_unique<Simulation>();
	int frame = 0;
	for (auto _ : state)
	{
		WriteMovingMass(*sim, frame++);
		sim->Step();
	}
}
BENCHMARK(StepWithoutNewtonianGravity)->Unit(benchmark::kMicrosecond);

// The hand-over alone, as the frame step calls it.
void GravityExchange(benchmark::State& state)
{
	auto sim = std::make_unique<Simulation>();
	GravityField& g = *sim->gravityField;
	g.Start();
	int frame = 0;
	for (auto _ : state)
	{
		int const cx = 10 + (frame++ * 7) % (XCELLS - 20);
		g.mass[48 * XCELLS + cx] = 5.0f;
		g.Exchange();
	}
	g.Stop();
}
BENCHMARK(GravityExchange)->Unit(benchmark::kMicrosecond);

// The worker's computation for a changed mass grid (two transforms and products), run here on
// the benchmark thread: the time each new result takes the worker.
struct ComputeOnly : GravityField
{
	using GravityField::Compute;
};
void GravityComputeChangedMass(benchmark::State& state)
{
	ComputeOnly g;
	int frame = 0;
	for (auto _ : state)
	{
		int const cx = 10 + (frame++ * 7) % (XCELLS - 20);
		g.workerMass[48 * XCELLS + cx] += 1.0f;
		g.Compute();
	}
}
BENCHMARK(GravityComputeChangedMass)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
