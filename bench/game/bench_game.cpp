// One whole game frame on a full mixed world in the default preset: the view's tick (queued
// points, the controller's cursor sample and the simulation step), the engine's draw (the
// renderer and the view's drawing) and the copy to an SDL surface at scale 1.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/Display.h"
#include "client/Client.h"
#include "common/FloatMode.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "simulation/ElementIds.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
	return std::chrono::duration<double, std::milli>(b - a).count();
}

// The game screen in a working folder of its own, on a full world of bands of powders,
// liquids, gases, radioactive and solid elements.
struct Game
{
	std::filesystem::path folder;
	Graphics g;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameController> c;
	Simulation* sim;
	Renderer* ren;

	Game()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "fenmoss-bench-XXXXXX").string();
		folder = mkdtemp(pattern.data());
		std::filesystem::current_path(folder);
		ui::Engine& engine = ui::Engine::Ref();
		engine.g = &g;
		engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		client = std::make_unique<Client>();
		c = std::make_unique<GameController>(*client);
		engine.ShowWindow(c->GetView());
		c->GetView()->OnKeyPress(282, 0, false, false, false); // F1: the intro off
		sim = c->GetModel()->GetSimulation();
		ren = c->GetModel()->GetRenderer();
		static const int bands[] = {PT_DUST, PT_WATR, PT_SAND, PT_GAS, PT_URAN, PT_STNE, PT_OIL, PT_PLUT, PT_SNOW,
			PT_WOOD, PT_METL, PT_LAVA};
		const int count = int(sizeof bands / sizeof bands[0]);
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
				if (int i = sim->CreatePart(-1, x, y, bands[y * count / YRES]); i >= 0)
					sim->parts[i].temp = 200.0f + float(x) * 10.0f;
		engine.HandleMouseMove(300, 200);
	}
	~Game()
	{
		ui::Engine::Ref().CloseWindow();
		c.reset();
		client.reset();
		ui::Engine::Ref().g = nullptr;
		std::filesystem::current_path("/");
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}
};

void BM_GameFrame(benchmark::State& state)
{
	Game game;
	ui::Engine& engine = ui::Engine::Ref();
	double tick = 0, step = 0, draw = 0, render = 0, blit = 0;
	for (auto _ : state)
	{
		auto t0 = Clock::now();
		engine.Tick();
		auto t1 = Clock::now();
		engine.Draw();
		auto t2 = Clock::now();
		blit_frame(game.g.vid);
		auto t3 = Clock::now();
		tick += Ms(t0, t1);
		draw += Ms(t1, t2);
		blit += Ms(t2, t3);

		// The two heavy stages once more on their own, off the clock, to split tick and draw.
		state.PauseTiming();
		auto s0 = Clock::now();
		game.sim->Step();
		auto s1 = Clock::now();
		game.ren->ClearScreen();
		game.ren->RenderSimulation();
		auto s2 = Clock::now();
		step += Ms(s0, s1);
		render += Ms(s1, s2);
		state.ResumeTiming();
	}
	double n = double(state.iterations());
	double frame = (tick + draw + blit) / n;
	state.counters["frame_ms"] = frame;
	state.counters["fps_scale1"] = 1000.0 / frame;
	state.counters["update_ms"] = std::max(0.0, tick - step) / n;
	state.counters["step_ms"] = step / n;
	state.counters["render_ms"] = render / n;
	state.counters["view_ms"] = std::max(0.0, draw - render) / n;
	state.counters["blit_ms"] = blit / n;
	state.counters["particles"] = game.sim->partCount;
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	if (sdl_startup())
		return 1;
	Shell().screen = set_video_mode(1, false);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
