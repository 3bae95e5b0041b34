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

void DrawFrames(Renderer& ren, const RenderPreset& preset, int frames)
{
	ren.SetRenderModes(preset.RenderModes);
	ren.SetDisplayModes(preset.DisplayModes);
	ren.SetColourMode(preset.ColourMode);
	for (int k = 0; k < frames; k++)
	{
		ren.ClearScreen();
		ren.RenderSimulation();
		ren.RenderZoom();
	}
}

// Bands of powders, liquids, gases, fire, radioactive and solid matter warming from left to
// right, a decorated block (and, if asked, a block of near-black decorations), a few steps
// run; then a gravity field over the left half (zero elsewhere) so both sides of the lens
// are drawn.
struct PresetWorld
{
	std::unique_ptr<Graphics> g = std::make_unique<Graphics>();
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	std::unique_ptr<Renderer> ren;

	// withEnergy false: the radioactive band is sand, so nothing lies on the energy map.
	explicit PresetWorld(bool blackDecorations = false, bool withEnergy = true)
	{
		// Around the near-black test: black enough and opaque enough, or either not.
		static const uint32_t blacks[] = {0xFF020304u, 0xFA050505u, 0xF9000000u, 0xFF060000u, 0xFF000000u};
		fenmoss::SetFlushToZero();
		fenmoss::SeedRandom(7);
		static const int bands[] = {PT_GAS, PT_FIRE, PT_DUST, PT_WATR, PT_OIL, PT_URAN, PT_PLNT, PT_WOOD, PT_METL,
			PT_LAVA, PT_SNOW, PT_SAND};
		int const bandCount = int(sizeof(bands) / sizeof(bands[0]));
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
			{
				int const band = bands[y * bandCount / YRES];
				int const i = sim->CreatePart(-1, x, y, band == PT_URAN && !withEnergy ? PT_SAND : band);
				if (i < 0)
					continue;
				Particle& p = sim->parts[i];
				p.temp += float(x);
				if (x >= 400 && x < 520 && y >= 200 && y < 260)
					p.dcolour = 0xA0000000u | uint32_t((x * 3) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | 0x40u;
				if (blackDecorations && x >= 40 && x < 160 && y >= 290 && y < 340)
					p.dcolour = blacks[(x + y) % 5];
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
	uint64_t Draw(const RenderPreset& preset)
	{
		DrawFrames(*ren, preset, 2);
		return FingerprintOf(*g);
	}
};

void ExpectEveryPreset(PresetWorld& w, const uint64_t (&expected)[Renderer::PRESET_COUNT])
{
	for (int k = 0; k < Renderer::PRESET_COUNT; k++)
		EXPECT_EQ(w.Draw(w.ren->presets[k]), expected[k]) << "preset " << k << " (" << w.ren->presets[k].Name << ")";
}

TEST(RenderFingerprint, EveryPresetDrawsTheSameFrame)
{
	static const uint64_t expected[Renderer::PRESET_COUNT] = {
		18066531412712479933ull, 15923205764389935986ull, 4121496845518359152ull,
		7755873069454641776ull, 6382061751005954314ull, 6042326422319593552ull,
		7124994472276514213ull, 4827038605127214972ull, 7755873069454641776ull,
		8041821184098897366ull, 17483754161252827927ull,
	};
	PresetWorld w;
	ExpectEveryPreset(w, expected);
}
}

// The same without energy particles, which the pass draws by another loop.
TEST(RenderFingerprint, EveryPresetWithoutEnergy)
{
	static const uint64_t expected[Renderer::PRESET_COUNT] = {
		13905784917101379880ull, 17656539106029773097ull, 11034472686965024626ull,
		3716501344202647410ull, 8711133584489877419ull, 4024643125225160177ull,
		16811681942923147729ull, 862667789493756227ull, 3716501344202647410ull,
		7652159974679495493ull, 11060260951206478037ull,
	};
	PresetWorld w(false, false);
	bool energy = false;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			energy = energy || w.sim->energyMap[y][x];
	ASSERT_FALSE(energy);
	ExpectEveryPreset(w, expected);
}

// Rows of a liquid and of a solid, photons over a few of the liquid's pixels, unstepped, in
// the presets whose particles draw more than their own pixel: a particle under energy is
// not drawn, wherever it lies in its row.
TEST(RenderFingerprint, RowsUnderEnergy)
{
	struct Row
	{
		int preset;
		uint64_t expected;
	};
	Row const rows[] = {{5, 15903224953541066960ull}, {7, 4664928261656122458ull}};
	for (const Row& row : rows)
	{
		auto g = std::make_unique<Graphics>();
		auto sim = std::make_unique<Simulation>();
		for (int y = 100; y < 108; y++)
			for (int x = 20; x < 200; x++)
				sim->CreatePart(-1, x, y, y < 104 ? PT_WATR : PT_METL);
		for (int x : {20, 21, 30, 57, 58, 120, 198, 199})
			for (int y : {101, 102})
				sim->CreatePart(-1, x, y, PT_PHOT);
		ASSERT_NE(sim->energyMap[101][57], 0u);
		ASSERT_NE(sim->energyMap[102][199], 0u);
		auto ren = std::make_unique<Renderer>(g.get(), sim.get());
		DrawFrames(*ren, ren->presets[row.preset], 1);
		EXPECT_EQ(FingerprintOf(*g), row.expected) << ren->presets[row.preset].Name;
	}
}

TEST(RenderFingerprint, SettingsNoPresetHas)
{
	struct Row
	{
		RenderPreset settings;
		int decorationsEnabled;
		bool blackDecorationsOnly;
		uint64_t expected;
	};
	Row const rows[] = {
		{{"basic colours", {RENDER_FIRE, RENDER_EFFE, RENDER_BLOB}, {}, COLOUR_BASC}, 1, false,
			7357297088516948948ull},
		{{"decorations off", {RENDER_BASC, RENDER_FIRE}, {}, COLOUR_DEFAULT}, 0, false,
			713054149818558468ull},
		{{"black decorations", {RENDER_BASC, RENDER_FIRE}, {}, COLOUR_DEFAULT}, 1, true,
			4769826407561330239ull},
		{{"black decorations, gradient", {RENDER_BLUR, RENDER_FIRE}, {}, COLOUR_GRAD}, 1, true,
			17228181915485451247ull},
		{{"heat and gradient", {RENDER_FIRE, RENDER_GLOW}, {}, COLOUR_HEAT | COLOUR_GRAD}, 1, false,
			14238391798082266573ull},
		{{"life and basic", {RENDER_BASC, RENDER_FIRE}, {}, COLOUR_LIFE | COLOUR_BASC}, 1, false,
			11031626250784087086ull},
		{{"gradient and basic", {RENDER_BASC, RENDER_FIRE}, {}, COLOUR_GRAD | COLOUR_BASC}, 1, false,
			17891279813181223123ull},
	};
	PresetWorld w(true);
	for (const Row& row : rows)
	{
		w.ren->decorationsEnabled = row.decorationsEnabled;
		w.ren->blackDecorationsOnly = row.blackDecorationsOnly;
		EXPECT_EQ(w.Draw(row.settings), row.expected) << row.settings.Name;
	}
}

// The fire glow alone over every cell, edges included, at the kernel's own strength and at
// one too strong for 16-bit products; three frames, so the spread feeds later kernels.
TEST(RenderFingerprint, FireGlowOverEveryCell)
{
	struct Row
	{
		float strength;
		uint64_t expected;
	};
	Row const rows[] = {{1.0f, 11228533089783511145ull}, {2.0f, 8879183903540133469ull}};
	for (const Row& row : rows)
	{
		auto g = std::make_unique<Graphics>();
		auto sim = std::make_unique<Simulation>();
		auto ren = std::make_unique<Renderer>(g.get(), sim.get());
		ren->BuildFireKernel(4, row.strength);
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
			{
				ren->fireRed[cy][cx] = uint8_t((cx * 7 + cy * 13) % 256);
				ren->fireGreen[cy][cx] = uint8_t((cx * cy) % 97 * 2);
				ren->fireBlue[cy][cx] = uint8_t((cx + cy) % 5 == 0 ? 0 : 255 - cx);
			}
		g->Clear();
		for (int k = 0; k < 3; k++)
			ren->RenderFire();
		EXPECT_EQ(FingerprintOf(*g), row.expected) << row.strength;
	}
}

// Burning cells with gaps of every width between them along a row (one frame, before the
// spread fills them), so cells whose glow overlaps and cells apart are both drawn.
TEST(RenderFingerprint, FireGlowWithGaps)
{
	auto g = std::make_unique<Graphics>();
	auto sim = std::make_unique<Simulation>();
	auto ren = std::make_unique<Renderer>(g.get(), sim.get());
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			if ((cx * cx + cy * 3) % 7 < 3)
			{
				ren->fireRed[cy][cx] = uint8_t(255 - (cx + cy) % 3 * 40);
				ren->fireGreen[cy][cx] = uint8_t(cy % 2 ? 90 : 200);
				ren->fireBlue[cy][cx] = uint8_t(cx % 4 * 20);
			}
	g->Clear();
	ren->RenderFire();
	EXPECT_EQ(FingerprintOf(*g), 15588463832995840868ull);
}

// Lone strong cells at the ends and starts of groups of eight along a row, with nothing
// around them (in the top row not even the glow of a row above): the spread carries their
// glow into the dark cells to their right. The glow left in the cells counts too, as faint
// glow adds nothing to a black screen.
TEST(RenderFingerprint, FireGlowSpreadsIntoDarkCells)
{
	auto g = std::make_unique<Graphics>();
	auto sim = std::make_unique<Simulation>();
	auto ren = std::make_unique<Renderer>(g.get(), sim.get());
	static const int columns[] = {0, 7, 8, 23, 31, 40, 47, 63, 100, 151, 152};
	for (int cy = 0; cy < YCELLS; cy += 9)
		for (int cx : columns)
		{
			ren->fireRed[cy][cx] = 255;
			ren->fireGreen[cy][cx] = uint8_t(120 + cx % 100);
			ren->fireBlue[cy][cx] = uint8_t(cy * 2);
		}
	g->Clear();
	for (int k = 0; k < 2; k++)
		ren->RenderFire();
	uint64_t h = FingerprintOf(*g);
	for (const auto* channel : {&ren->fireRed, &ren->fireGreen, &ren->fireBlue})
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
			{
				h ^= (*channel)[cy][cx];
				h *= 1099511628211ull;
			}
	EXPECT_EQ(h, 17114998054989056949ull);
}

// Wood and plants from far below freezing to far above their browning, each with and without
// a hotter temperature remembered, and flames of every life, unstepped, in every preset; then
// the same world cooled and drawn in the fire display, where only what each preset's frame
// remembered (charred wood) still shows. Both frames go into each value.
TEST(RenderFingerprint, WoodPlantsAndFlamesOverTheirRange)
{
	static const uint64_t expected[Renderer::PRESET_COUNT] = {
		13284317297008151637ull, 13284317297008151637ull, 13284317297008151637ull,
		13284317297008151637ull, 7385125136242587556ull, 3916928294381034612ull,
		9539126681814421641ull, 15777099155348257339ull, 13284317297008151637ull,
		10613623404202400429ull, 7174727058256422258ull,
	};
	// Wood, charred wood, plants, browned plants, flames.
	static const int bands[] = {PT_WOOD, PT_WOOD, PT_PLNT, PT_PLNT, PT_FIRE};
	int const bandCount = int(sizeof(bands) / sizeof(bands[0]));
	for (int k = 0; k < Renderer::PRESET_COUNT; k++)
	{
		auto g = std::make_unique<Graphics>();
		auto sim = std::make_unique<Simulation>();
		for (int y = 40; y < 340; y++)
			for (int x = 0; x < XRES; x++)
			{
				int const band = (y - 40) * bandCount / 300;
				int const i = sim->CreatePart(-1, x, y, bands[band]);
				ASSERT_GE(i, 0);
				Particle& p = sim->parts[i];
				p.temp = float(x) * 2.0f + float(y % 7) * 0.37f; // 0 K .. about 1224 K
				p.tmp = band == 1 ? 560 + y % 5 * 90 : 0;
				p.tmp2 = band == 3 ? 250 + y % 6 * 60 : 0;
				if (bands[band] == PT_FIRE)
					p.life = x / 2 - 20; // below zero to past the end of the palette
			}
		auto ren = std::make_unique<Renderer>(g.get(), sim.get());
		DrawFrames(*ren, ren->presets[k], 1);
		uint64_t h = FingerprintOf(*g);
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			sim->parts[i].temp = 280.0f;
		DrawFrames(*ren, ren->presets[4], 1);
		h = h * 1099511628211ull ^ FingerprintOf(*g);
		EXPECT_EQ(h, expected[k]) << "preset " << k << " (" << ren->presets[k].Name << ")";
	}
}
