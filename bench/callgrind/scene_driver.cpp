// Builds one benchmark scene, runs it for some unmeasured frames, then runs it again inside
// fenmoss_measured, the one function callgrind.sh collects instructions in.
//
//   bench_scene_driver <scene> [warm-up frames] [measured frames]
//
// Scenes: floor, step-sand, step-water, step-mixed, render-default, render-heat,
// render-fancy, render-blob, step-render, step-fancy, step-blob (the last seven draw the mixed
// world of step-mixed; the step- ones step it before each frame).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/FloatMode.h"
#include "common/Random.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "scenes/Scenes.h"
#include "simulation/Simulation.h"

namespace
{
enum Work
{
	FLOOR,
	STEP,
	RENDER,
	STEP_AND_RENDER,
};

struct SceneKind
{
	const char* name;
	Work work;
	int fill;   // element filling every pixel, 0 = the mixed world
	int preset; // render preset, -1 = the renderer as constructed
};

const SceneKind kinds[] = {
	{"floor", FLOOR, 0, -1},
	{"step-sand", STEP, PT_SAND, -1},
	{"step-water", STEP, PT_WATR, -1},
	{"step-mixed", STEP, 0, -1},
	{"step-boiling", STEP, -2, -1},
	{"render-default", RENDER, 0, -1},
	{"render-heat", RENDER, 0, 6},
	{"render-fancy", RENDER, 0, 7},
	{"render-blob", RENDER, 0, 5},
	{"step-render", STEP_AND_RENDER, 0, -1},
	{"step-fancy", STEP_AND_RENDER, 0, 7},
	{"step-blob", STEP_AND_RENDER, 0, 5},
};

struct Scene
{
	const SceneKind& kind;
	bench::FloorKernel floor;
	std::unique_ptr<Graphics> g = std::make_unique<Graphics>();
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	std::unique_ptr<Renderer> ren;
	long long sink = 0;

	explicit Scene(const SceneKind& k) : kind(k)
	{
		fenmoss::SeedRandom(1);
		if (kind.fill == -2)
		{
			static const int kinds[] = {PT_WATR, PT_SLTW, PT_DSTW, PT_WATR, PT_CBNW};
			sim->edgeMode = 1;
			sim->Clear();
			fenmoss::SeedRandom(12345);
			for (int y = YRES / 3; y < YRES - CELL; y++)
				for (int x = CELL; x < XRES - CELL; x++)
				{
					int const i = sim->CreatePart(-1, x, y, kinds[(x / 3 + y / 5 + Rand() % 2) % 5]);
					if (i >= 0)
						sim->parts[i].temp = 360.0f + float(Rand() % 30);
				}
		}
		else if (kind.fill)
		{
			for (int y = 0; y < YRES; y++)
				for (int x = 0; x < XRES; x++)
					sim->CreatePart(-1, x, y, kind.fill);
		}
		else
			bench::FillMixedWorld(*sim);
		ren = std::make_unique<Renderer>(g.get(), sim.get());
		if (kind.preset >= 0)
		{
			const RenderPreset& preset = ren->presets[kind.preset];
			ren->SetRenderModes(preset.RenderModes);
			ren->SetDisplayModes(preset.DisplayModes);
			ren->SetColourMode(preset.ColourMode);
		}
	}

	void Frame()
	{
		if (kind.work == FLOOR)
			sink += floor.Run();
		if (kind.work == STEP || kind.work == STEP_AND_RENDER)
			sim->Step();
		if (kind.work == RENDER || kind.work == STEP_AND_RENDER)
		{
			ren->ClearScreen();
			ren->RenderSimulation();
			ren->RenderZoom();
			sink += g->vid[0];
		}
	}
};
}

extern "C" __attribute__((noinline)) void fenmoss_measured(Scene& scene, int frames)
{
	for (int k = 0; k < frames; k++)
		scene.Frame();
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	const SceneKind* kind = nullptr;
	for (const SceneKind& k : kinds)
		if (argc > 1 && std::strcmp(argv[1], k.name) == 0)
			kind = &k;
	if (!kind)
	{
		std::fprintf(stderr, "usage: %s <scene> [warm-up frames] [measured frames]\nscenes:", argv[0]);
		for (const SceneKind& k : kinds)
			std::fprintf(stderr, " %s", k.name);
		std::fprintf(stderr, "\n");
		return 2;
	}
	int const warmUp = argc > 2 ? std::atoi(argv[2]) : 1;
	int const measured = argc > 3 ? std::atoi(argv[3]) : 2;
	auto scene = std::make_unique<Scene>(*kind);
	for (int k = 0; k < warmUp; k++)
		scene->Frame();
	fenmoss_measured(*scene, measured);
	std::printf("%s particles=%d sink=%lld\n", kind->name, scene->sim->partCount, scene->sink);
	return 0;
}
