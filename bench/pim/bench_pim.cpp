#include <benchmark/benchmark.h>

#include <memory>

#include "common/FloatMode.h"
#include "pim/Diagnostics.h"
#include "pim/ElementPrograms.h"
#include "pim/VirtualMachine.h"
#include "simulation/Simulation.h"

// A particle program against the same behaviour written as a C++ update function, on a
// world filled with one still element: read a property, compare, store.
namespace
{
constexpr int StillElement = 200; // a free id, made a still solid without an update of its own

const char* const Program = "function update(particle i, integer x, integer y)\n"
							"  integer t\n"
							"  t = i.life\n"
							"  if t < 100 then i.life = t + 1 else i.life = 0 end\n"
							"end\n";

int NativeUpdate(Simulation*, int i, int, int, int, int, Particle* parts, uint32_t (*)[XRES])
{
	int const t = parts[i].life;
	parts[i].life = t < 100 ? t + 1 : 0;
	return 0;
}

std::unique_ptr<Simulation> FullWorld()
{
	auto sim = std::make_unique<Simulation>();
	Element& el = sim->elements[StillElement];
	el = sim->elements[PT_DMND]; // indestructible, motionless, no heat exchange
	el.Identifier = "BENCH_PT_STILL";
	el.Update = nullptr;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			sim->CreatePart(-1, x, y, StillElement);
	sim->Step();
	return sim;
}

int ParticleCount(const Simulation& sim)
{
	int n = 0;
	for (int i = 0; i <= sim.lastActiveIndex; i++)
		n += sim.parts[i].type == StillElement;
	return n;
}

// The update function alone, called for every particle as the loop would.
void CallEach(benchmark::State& state, Simulation& sim, UpdateFunc update)
{
	int const n = ParticleCount(sim);
	for (auto _ : state)
		for (int i = 0; i <= sim.lastActiveIndex; i++)
			if (sim.parts[i].type)
				update(&sim, i, int(sim.parts[i].x), int(sim.parts[i].y), 0, 0, sim.parts, sim.partMap);
	state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

void BM_NativeUpdate(benchmark::State& state)
{
	auto sim = FullWorld();
	CallEach(state, *sim, NativeUpdate);
}
BENCHMARK(BM_NativeUpdate)->Unit(benchmark::kMillisecond);

void BM_ProgramUpdate(benchmark::State& state)
{
	auto sim = FullWorld();
	pim::SilenceDiagnostics(true);
	auto machine = pim::LoadSourceProgram(*sim, Program);
	pim::AttachProgram(*sim, StillElement, machine.get());
	CallEach(state, *sim, pim::ProgramElementUpdate);
	pim::DetachProgram(*sim, StillElement);
}
BENCHMARK(BM_ProgramUpdate)->Unit(benchmark::kMillisecond);

// Whole frame steps: without an update, with the C++ one, with the program.
void StepWith(benchmark::State& state, int kind)
{
	auto sim = FullWorld();
	pim::SilenceDiagnostics(true);
	auto machine = pim::LoadSourceProgram(*sim, Program);
	if (kind == 1)
		sim->elements[StillElement].Update = NativeUpdate;
	if (kind == 2)
		pim::AttachProgram(*sim, StillElement, machine.get());
	int const n = ParticleCount(*sim);
	for (auto _ : state)
		sim->Step();
	state.SetItemsProcessed(int64_t(state.iterations()) * n);
	pim::DetachProgram(*sim, StillElement);
}

void BM_StepNoUpdate(benchmark::State& state) { StepWith(state, 0); }
void BM_StepNativeUpdate(benchmark::State& state) { StepWith(state, 1); }
void BM_StepProgramUpdate(benchmark::State& state) { StepWith(state, 2); }
BENCHMARK(BM_StepNoUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepNativeUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepProgramUpdate)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	return 0;
}
