// Rendering a full world (one particle on every pixel, 235,008) in the default render
// settings and in the heat and fancy presets, and one frame of simulation plus drawing.
//
// --png=<folder> (or FENMOSS_BENCH_PNG=<folder>) writes each benchmark's last frame to
// <folder>/<benchmark>.png so a person can look at it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/FloatMode.h"
#include "common/Format.h"
#include "common/Random.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"
#include "scenes/FloorBenchmark.h"

namespace
{
std::string pngFolder;

enum World
{
	SAND_WORLD,
	MIXED_WORLD,
	WATER_WORLD,
	URANIUM_WORLD,
	TANKS_WORLD, // the mixed full world of the step benchmark
};

const char* WorldName(int world)
{
	static const char* const names[] = {"sand", "mixed", "water", "uranium", "tanks"};
	return names[world];
}

enum Setting
{
	DEFAULT_SETTING = -1, // the renderer as constructed
	HEAT_PRESET = 6,
	FANCY_PRESET = 7,
};

const char* SettingName(int setting)
{
	return setting == HEAT_PRESET ? "heat" : setting == FANCY_PRESET ? "fancy" : "default";
}

// Bands of powders, liquids, gases, radioactive and solid elements, warming from left
// to right, with a decorated block, so every colour path of the pass runs.
void Fill(Simulation& sim, World world)
{
	if (world == TANKS_WORLD)
	{
		bench::FillMixedWorld(sim);
		return;
	}
	static const int bands[] = {PT_DUST, PT_WATR, PT_SAND, PT_GAS, PT_URAN, PT_STNE, PT_OIL, PT_PLUT, PT_SNOW,
		PT_WOOD, PT_METL, PT_LAVA};
	int const bandCount = int(sizeof(bands) / sizeof(bands[0]));
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			int const type = world == SAND_WORLD ? PT_SAND
				: world == WATER_WORLD          ? PT_WATR
				: world == URANIUM_WORLD        ? PT_URAN
												: bands[y * bandCount / YRES];
			int const i = sim.CreatePart(-1, x, y, type);
			if (i < 0)
				continue;
			Particle& p = sim.parts[i];
			p.temp = 200.0f + float(x) * 10.0f;
			p.life = (x + y) % 200;
			if (world == MIXED_WORLD && x >= 400 && x < 560 && y >= 40 && y < 120)
				p.dcolour = 0xC0000000u | uint32_t((x * 3) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | 0x80u;
		}
}

void Apply(Renderer& ren, int setting)
{
	if (setting < 0)
		return;
	const RenderPreset& preset = ren.presets[setting];
	ren.SetRenderModes(preset.RenderModes);
	ren.SetDisplayModes(preset.DisplayModes);
	ren.SetColourMode(preset.ColourMode);
}

void WritePng(const Graphics& g, const std::string& name)
{
	if (pngFolder.empty())
		return;
	std::string path = pngFolder + "/" + name + ".png";
	for (char& c : path)
		if (c == ':')
			c = '_';
	std::vector<unsigned char> png = format::pixels_to_png(g.vid, Graphics::WIDTH, Graphics::HEIGHT);
	FILE* f = std::fopen(path.c_str(), "wb");
	if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size())
		std::fprintf(stderr, "Could not write %s\n", path.c_str());
	if (f)
		std::fclose(f);
}

struct Scene
{
	std::unique_ptr<Graphics> g = std::make_unique<Graphics>();
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	std::unique_ptr<Renderer> ren;

	Scene(World world, int setting)
	{
		fenmoss::SeedRandom(1);
		Fill(*sim, world);
		ren = std::make_unique<Renderer>(g.get(), sim.get());
		Apply(*ren, setting);
	}

	int Particles() const
	{
		int n = 0;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			n += sim->parts[i].type != 0;
		return n;
	}

	void Frame()
	{
		ren->ClearScreen();
		ren->RenderSimulation();
		ren->RenderZoom();
	}
};

BENCHMARK(bench::FloorKernelBenchmark)->Name("FloorKernel")->Unit(benchmark::kMillisecond);

void RenderFullWorld(benchmark::State& state)
{
	World const world = World(state.range(0));
	int const setting = int(state.range(1));
	Scene scene(world, setting);
	if (scene.Particles() != NPART)
	{
		state.SkipWithError("the world did not fill");
		return;
	}
	for (auto _ : state)
	{
		scene.Frame();
		benchmark::DoNotOptimize(scene.g->vid[0]);
	}
	state.counters["particles"] = scene.Particles();
	state.SetLabel(std::string(WorldName(world)) + ", " + SettingName(setting));
	WritePng(*scene.g, std::string("render_") + WorldName(world) + "_" + SettingName(setting));
}
BENCHMARK(RenderFullWorld)
	->ArgNames({"world", "setting"})
	->Args({SAND_WORLD, DEFAULT_SETTING})
	->Args({MIXED_WORLD, DEFAULT_SETTING})
	->Args({MIXED_WORLD, HEAT_PRESET})
	->Args({MIXED_WORLD, FANCY_PRESET})
	->Args({WATER_WORLD, FANCY_PRESET})
	->Args({URANIUM_WORLD, FANCY_PRESET})
	->Args({TANKS_WORLD, DEFAULT_SETTING})
	->Args({TANKS_WORLD, FANCY_PRESET})
	->Unit(benchmark::kMillisecond);

// What the game does each frame: one simulation step, then the drawing.
void StepAndRenderFullWorld(benchmark::State& state)
{
	Scene scene(World(state.range(0)), DEFAULT_SETTING);
	for (auto _ : state)
	{
		scene.sim->Step();
		scene.Frame();
		benchmark::DoNotOptimize(scene.g->vid[0]);
	}
	state.counters["particles"] = scene.Particles();
	WritePng(*scene.g, std::string("step_and_render_") + WorldName(int(state.range(0))));
}
BENCHMARK(StepAndRenderFullWorld)->ArgName("world")->Arg(SAND_WORLD)->Arg(MIXED_WORLD)->Arg(TANKS_WORLD)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	if (const char* env = std::getenv("FENMOSS_BENCH_PNG"))
		pngFolder = env;
	// Our own flag is taken out before the benchmark library sees the arguments.
	int kept = 1;
	for (int k = 1; k < argc; k++)
	{
		if (std::strncmp(argv[k], "--png=", 6) == 0)
			pngFolder = argv[k] + 6;
		else
			argv[kept++] = argv[k];
	}
	argc = kept;
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
