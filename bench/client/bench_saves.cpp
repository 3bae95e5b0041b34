// Encoding and decoding a full world in the "OPS1" format. Each benchmark also reports
// the share of its time that bzip2 takes ("bzip2_share"), measured by compressing or
// decompressing the same BSON document on its own.
#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "client/Client.h"
#include "client/FileEncoding.h"
#include "client/GameSave.h"
#include "common/FloatMode.h"
#include "common/Format.h"
#include "common/Random.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Renderer.h"
#include "graphics/SaveRenderer.h"
#include "client/Thumbnail.h"
#include "scenes/Scenes.h"
#include "simulation/ElementIds.h"
#include "simulation/Simulation.h"

namespace
{
using Clock = std::chrono::steady_clock;

// One particle on every pixel. A resting world is sand at room temperature; a busy
// one has varied temperatures, velocities, decorations and element state.
std::unique_ptr<GameSave> FullWorld(bool busy)
{
	fenmoss::SeedRandom(1);
	auto save = std::make_unique<GameSave>(XCELLS, YCELLS);
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			Particle p{};
			p.x = float(x);
			p.y = float(y);
			p.type = busy ? 1 + Rand() % (PT_NUM_BUILTIN - 1) : PT_SAND;
			p.temp = busy ? float(Rand() % 10000) : 294.15f;
			if (busy)
			{
				p.life = Rand() % 400;
				p.tmp = Rand() % 3 ? 0 : Rand();
				p.vx = float(Rand() % 64 - 32) / 16.0f;
				p.vy = float(Rand() % 64 - 32) / 16.0f;
				p.dcolour = Rand() % 4 ? 0 : 0xFF000000u | uint32_t(Rand());
			}
			*save << p;
		}
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			save->wallMap[y][x] = (x + y) % 11 == 0 ? 8 : 0;
	save->palette.emplace_back("DEFAULT_PT_SAND", PT_SAND);
	return save;
}

// The decompressed BSON document of a file.
std::vector<char> Document(const std::vector<uint8_t>& file)
{
	unsigned int size = unsigned(file[8]) | unsigned(file[9]) << 8 | unsigned(file[10]) << 16 | unsigned(file[11]) << 24;
	std::vector<char> doc(size);
	BZ2_bzBuffToBuffDecompress(doc.data(), &size, const_cast<char*>(reinterpret_cast<const char*>(file.data() + 12)),
		unsigned(file.size() - 12), 0, 0);
	return doc;
}

double Seconds(Clock::duration d)
{
	return std::chrono::duration<double>(d).count();
}

void EncodeWorld(benchmark::State& state)
{
	std::unique_ptr<GameSave> save = FullWorld(state.range(0) != 0);
	std::vector<uint8_t> const file = save->ToBytes();
	std::vector<char> doc = Document(file);
	std::vector<char> out(doc.size() * 2 + 600);
	Clock::duration total{}, bzip{};
	for (auto _ : state)
	{
		auto const start = Clock::now();
		unsigned int size = 0;
		std::unique_ptr<uint8_t[]> buffer = save->ToBuffer(size);
		benchmark::DoNotOptimize(buffer.get());
		total += Clock::now() - start;

		state.PauseTiming();
		auto const bzStart = Clock::now();
		unsigned int outSize = unsigned(out.size());
		BZ2_bzBuffToBuffCompress(out.data(), &outSize, doc.data(), unsigned(doc.size()), 9, 0, 0);
		bzip += Clock::now() - bzStart;
		state.ResumeTiming();
	}
	state.counters["file_bytes"] = double(file.size());
	state.counters["document_bytes"] = double(doc.size());
	state.counters["bzip2_share"] = Seconds(bzip) / Seconds(total);
}
BENCHMARK(EncodeWorld)->Arg(0)->Arg(1)->ArgName("busy")->Unit(benchmark::kMillisecond);

void DecodeWorld(benchmark::State& state)
{
	std::vector<uint8_t> const file = FullWorld(state.range(0) != 0)->ToBytes();
	std::vector<char> const doc = Document(file);
	std::vector<char> out(doc.size() + 1);
	Clock::duration total{}, bzip{};
	for (auto _ : state)
	{
		auto const start = Clock::now();
		GameSave save(file.data(), file.size());
		benchmark::DoNotOptimize(save.particleCount);
		total += Clock::now() - start;

		state.PauseTiming();
		auto const bzStart = Clock::now();
		unsigned int outSize = unsigned(out.size());
		BZ2_bzBuffToBuffDecompress(out.data(), &outSize, const_cast<char*>(reinterpret_cast<const char*>(file.data() + 12)),
			unsigned(file.size() - 12), 0, 0);
		bzip += Clock::now() - bzStart;
		state.ResumeTiming();
	}
	state.counters["file_bytes"] = double(file.size());
	state.counters["bzip2_share"] = Seconds(bzip) / Seconds(total);
}
BENCHMARK(DecodeWorld)->Arg(0)->Arg(1)->ArgName("busy")->Unit(benchmark::kMillisecond);

// A hostile save: one particle and 1.5 million palette entries. Loading it into a
// simulation and saving it again must stay far below a second.
void HugePalette(benchmark::State& state)
{
	GameSave built(XCELLS, YCELLS);
	Particle p{};
	p.type = PT_DUST;
	built << p;
	built.palette.reserve(1500000);
	for (int k = 0; k < 1500000; k++)
		built.palette.emplace_back(k % 1000 ? "Q" : "DEFAULT_PT_DUST", k % 256);
	std::vector<uint8_t> const file = built.ToBytes();
	auto sim = std::make_unique<Simulation>();
	for (auto _ : state)
	{
		GameSave save(file.data(), file.size());
		sim->Clear();
		sim->Load(&save);
		std::unique_ptr<GameSave> again = sim->SaveRegion(0, 0, XRES, YRES);
		benchmark::DoNotOptimize(again->ToBytes().size());
	}
	state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(HugePalette)->Unit(benchmark::kMillisecond);

// The mixed full world of the step benchmarks after a few frames, so temperatures,
// velocities and life values have spread.
std::unique_ptr<Simulation> MixedWorld()
{
	fenmoss::SeedRandom(1);
	auto sim = std::make_unique<Simulation>();
	bench::FillMixedWorld(*sim);
	for (int frame = 0; frame < 10; frame++)
		sim->Step();
	return sim;
}

// The two halves of saving the mixed world: the snapshot the main thread must take
// (copying the world into a document) and the encoding (OPS1 and bzip2), which ran on
// the main thread too until it moved to a worker.
void MixedWorldSnapshot(benchmark::State& state)
{
	std::unique_ptr<Simulation> sim = MixedWorld();
	for (auto _ : state)
		benchmark::DoNotOptimize(sim->SaveWhole().get());
}
BENCHMARK(MixedWorldSnapshot)->Unit(benchmark::kMillisecond);

void MixedWorldEncode(benchmark::State& state)
{
	std::unique_ptr<GameSave> save = MixedWorld()->SaveWhole();
	for (auto _ : state)
		benchmark::DoNotOptimize(save->ToBytes().size());
	state.counters["file_bytes"] = double(save->ToBytes().size());
}
BENCHMARK(MixedWorldEncode)->Unit(benchmark::kMillisecond);

// Stamping the whole mixed world as the game model does, timed on the main thread only.
// background 0: the encode and write on the main thread (Client::AddStamp); 1: the
// snapshot, the model's copy and handing it to a worker (Client::AddStampWhenEncoded),
// with the later tick's file write reported as "write_ms" and not in the time.
void StampMixedWorld(benchmark::State& state)
{
	bool const background = state.range(0) != 0;
	std::filesystem::path const previous = std::filesystem::current_path();
	std::string folder = (std::filesystem::temp_directory_path() / "fenmoss-bench-XXXXXX").string();
	if (!mkdtemp(folder.data()))
	{
		state.SkipWithError("no temporary folder");
		return;
	}
	std::filesystem::current_path(folder);
	std::unique_ptr<Simulation> sim = MixedWorld();
	{
		Client client;
		Clock::duration writes{};
		for (auto _ : state)
		{
			std::unique_ptr<GameSave> save = sim->SaveRegion(0, 0, XRES, YRES);
			if (!background)
			{
				benchmark::DoNotOptimize(client.AddStamp(save.get()).size());
				continue;
			}
			client.AddStampWhenEncoded(std::make_unique<GameSave>(*save));
			state.PauseTiming();
			while (client.PendingWriteCount() > 0)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
				auto const tickStart = Clock::now();
				client.Tick();
				writes += Clock::now() - tickStart;
			}
			state.ResumeTiming();
		}
		if (background)
			state.counters["write_ms"] = 1000.0 * Seconds(writes) / double(state.iterations());
	}
	std::filesystem::current_path(previous);
	std::filesystem::remove_all(folder);
}
// A screenshot of the mixed world as drawn in the default preset: the PNG the "p" key
// writes (deflate at level 9), made from the copied simulation area.
void ScreenshotMixedWorld(benchmark::State& state)
{
	std::unique_ptr<Simulation> sim = MixedWorld();
	Graphics g;
	Renderer ren(&g, sim.get());
	ren.ClearScreen();
	ren.RenderSimulation();
	std::unique_ptr<PixelBuffer> area(ren.CopySimulationArea());
	for (auto _ : state)
		benchmark::DoNotOptimize(format::pixels_to_png(*area).size());
}
BENCHMARK(ScreenshotMixedWorld)->Unit(benchmark::kMillisecond);

// The picture of a whole-world stamp that follows the mouse while it is placed, rendered
// from the document on the main thread.
void PastePreviewMixedWorld(benchmark::State& state)
{
	std::unique_ptr<GameSave> save = MixedWorld()->SaveWhole();
	for (auto _ : state)
		std::unique_ptr<Thumbnail>(SaveRenderer::Instance().Render(save.get(), true, true));
}
BENCHMARK(PastePreviewMixedWorld)->Unit(benchmark::kMillisecond);

BENCHMARK(StampMixedWorld)->Arg(0)->Arg(1)->ArgName("background")->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	// The stamp benchmark's Client reads no preferences or servers of the user's.
	setenv("FENMOSS_SAVE_SERVER", "127.0.0.1:1", 1);
	setenv("FENMOSS_STATIC_SERVER", "127.0.0.1:1", 1);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
