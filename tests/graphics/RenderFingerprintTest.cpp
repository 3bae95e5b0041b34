// Whole-frame fingerprints of a stepped mixed world in every preset. The renderer's hot
// loops are tuned for speed; these values pin its output pixel for pixel, so a change that
// alters a single pixel of any preset fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/FloatMode.h"
#include "common/Random.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
uint64_t FingerprintOf(const Graphics& g)
{
	uint64_t h = 1469598103934665603ull;
	for (int k = 0; k < Graphics::WIDTH * Graphics::HEIGHT; k++)
	{
		h ^= g.vid[k];
		h *= 1099511628211ull;
	}
	return h;
}

// Bands of powders, liquids, gases, fire, radioactive and solid matter warming from left to
// right, a decorated block, a few steps run; then a gravity field over the left half (zero
// elsewhere) so both sides of the lens are drawn.
struct PresetWorld
{
	std::unique_ptr<Graphics> g = std::make_unique<Graphics>();
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	std::unique_ptr<Renderer> ren;

	PresetWorld()
	{
		fenmoss::SetFlushToZero();
		fenmoss::SeedRandom(7);
		static const int bands[] = {PT_GAS, PT_FIRE, PT_DUST, PT_WATR, PT_OIL, PT_URAN, PT_PLNT, PT_WOOD, PT_METL,
			PT_LAVA, PT_SNOW, PT_SAND};
		int const bandCount = int(sizeof(bands) / sizeof(bands[0]));
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
			{
				int const i = sim->CreatePart(-1, x, y, bands[y * bandCount / YRES]);
				if (i < 0)
					continue;
				Particle& p = sim->parts[i];
				p.temp += float(x);
				if (x >= 400 && x < 520 && y >= 200 && y < 260)
					p.dcolour = 0xA0000000u | uint32_t((x * 3) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | 0x40u;
			}
		for (int k = 0; k < 3; k++)
			sim->Step();
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS / 2; cx++)
			{
				sim->gravityX[cy * XCELLS + cx] = float((cx * 7 + cy * 3) % 11) - 5.0f;
				sim->gravityY[cy * XCELLS + cx] = float((cx * 5 + cy) % 9) - 4.0f;
			}
		ren = std::make_unique<Renderer>(g.get(), sim.get());
	}

	// Two frames, so persistent displays draw over a frame of their own.
	uint64_t Draw(int preset)
	{
		ren->SetRenderModes(ren->presets[preset].RenderModes);
		ren->SetDisplayModes(ren->presets[preset].DisplayModes);
		ren->SetColourMode(ren->presets[preset].ColourMode);
		for (int k = 0; k < 2; k++)
		{
			ren->ClearScreen();
			ren->RenderSimulation();
			ren->RenderZoom();
		}
		return FingerprintOf(*g);
	}
};

TEST(RenderFingerprint, EveryPresetDrawsTheSameFrame)
{
	static const uint64_t expected[Renderer::PRESET_COUNT] = {
		18066531412712479933ull, 15923205764389935986ull, 4121496845518359152ull,
		7755873069454641776ull, 6382061751005954314ull, 6042326422319593552ull,
		7124994472276514213ull, 4827038605127214972ull, 7755873069454641776ull,
		8041821184098897366ull, 17483754161252827927ull,
	};
	PresetWorld w;
	for (int k = 0; k < Renderer::PRESET_COUNT; k++)
		EXPECT_EQ(w.Draw(k), expected[k]) << "preset " << k << " (" << w.ren->presets[k].Name << ")";
}
}
