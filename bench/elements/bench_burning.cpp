#include <benchmark/benchmark.h>

#include <memory>

#include "common/FloatMode.h"
#include "common/Random.h"
#include "simulation/Simulation.h"

// Frame steps of worlds in which the first materials are busy: fire eating through wood and
// dust, and a tank of water boiling into steam. Each scene is rebuilt every SCENE_FRAMES
// frames (outside the timing), so the figures stay those of a busy world.
namespace
{
constexpr int SCENE_FRAMES = 200;

// Wood and dust over most of the world with a third of the pixels left as air, set alight
// at scattered points.
void BuildBurningWorld(Simulation& sim)
{
	sim.Clear();
	fenmoss::SeedRandom(7);
	for (int y = 60; y < 380; y++)
		for (int x = 4; x < 608; x++)
		{
			if ((x + y) % 3 == 0)
				continue;
			int const t = (x / 50 + y / 40) % 2 ? PT_WOOD : PT_DUST;
			sim.CreatePart(-1, x, y, (x * 7 + y * 13) % 97 == 0 ? PT_FIRE : t);
		}
}

// The lower two thirds full of water just at its boiling point, over a floor of lava.
void BuildBoilingWater(Simulation& sim)
{
	sim.Clear();
	fenmoss::SeedRandom(7);
	sim.ambientHeatEnable = 1;
	for (int y = 130; y < 370; y++)
		for (int x = 4; x < 608; x++)
		{
			int const i = sim.CreatePart(-1, x, y, PT_WATR);
			if (i >= 0)
				sim.parts[i].temp = 372.5f;
		}
	for (int y = 370; y < 380; y++)
		for (int x = 4; x < 608; x++)
			sim.CreatePart(-1, x, y, PT_LAVA);
}

template <void (*Build)(Simulation&)>
void StepScene(benchmark::State& state)
{
	auto sim = std::make_unique<Simulation>();
	Build(*sim);
	int frame = 0;
	long long particles = 0, frames = 0;
	for (auto _ : state)
	{
		if (frame == SCENE_FRAMES)
		{
			state.PauseTiming();
			Build(*sim);
			frame = 0;
			state.ResumeTiming();
		}
		sim->Step();
		frame++;
		particles += sim->partCount;
		frames++;
	}
	state.counters["particles"] = frames ? double(particles) / double(frames) : 0.0;
}

void StepBurningWorld(benchmark::State& state)
{
	StepScene<BuildBurningWorld>(state);
}
BENCHMARK(StepBurningWorld)->Unit(benchmark::kMillisecond)->Iterations(SCENE_FRAMES * 3);

void StepBoilingWater(benchmark::State& state)
{
	StepScene<BuildBoilingWater>(state);
}
BENCHMARK(StepBoilingWater)->Unit(benchmark::kMillisecond)->Iterations(SCENE_FRAMES * 3);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
