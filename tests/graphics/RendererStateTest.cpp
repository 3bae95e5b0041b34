/*
 * Pins down the renderer's state around drawing: defaults, presets, the render and display mode
 * lists, screen reads, palettes, wall icons, and which buffer the primitives write to. Tests that
 * need a screen build a fresh RenderWorld, so no mode or pixel carries over from one to the next.
 * The mode tests check two things that must stay in step: the ordered list and the single word
 * or'ed together from it. Glow left over from earlier frames is covered by a pair of helpers, one
 * planting values in the accumulating buffers and the other telling whether they were wiped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "RendererWorld.h"
#include "graphics/PixelBuffer.h"

using Modes = std::vector<uint32_t>;

namespace
{
// Looks only at the buffers that build up over frames, the three fire maps and the persistent
// screen; warpScreen is not included.
bool AllZero(const Renderer& ren)
{
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			if (ren.fireRed[y][x] || ren.fireGreen[y][x] || ren.fireBlue[y][x])
				return false;
	for (uint32_t p : ren.persistentScreen)
		if (p)
			return false;
	return true;
}

// Plants values in two different fire maps and in the persistent screen, so a clear that forgets
// one of these buffers still leaves AllZero false.
void Dirty(Renderer& ren)
{
	ren.fireRed[10][20] = 5;
	ren.fireBlue[95][152] = 7;
	ren.persistentScreen[1000] = 0x123456;
}
}

TEST(RendererState, NewRendererHasTheDefaultModes)
{
	RenderWorld w;
	Renderer const& ren = *w.ren;
	EXPECT_EQ(ren.GetRenderModes(), (Modes{RENDER_BASC, RENDER_FIRE}));
	// The or of both default modes: RENDER_BASC alone gives 0xF381, and fire adds the bits
	// 0xFF0000.
	EXPECT_EQ(ren.renderMode, 0xFFF381u);
	EXPECT_TRUE(ren.GetDisplayModes().empty());
	EXPECT_EQ(ren.displayMode, 0u);
	EXPECT_EQ(ren.GetColourMode(), COLOUR_DEFAULT);
	EXPECT_EQ(ren.decorationsEnabled, 1);
	EXPECT_FALSE(ren.blackDecorationsOnly || ren.showLinkLines || ren.showGravityField || ren.showGravityZones);
	EXPECT_EQ(ren.cursorX, -1);
	EXPECT_EQ(ren.cursorY, -1);
	// 32 screen pixels at scale 8 make a zoom window of 256 x 256.
	EXPECT_EQ(ren.zoomSize, 32);
	EXPECT_EQ(ren.zoomScale, 8);
	EXPECT_FALSE(ren.zoomEnabled);
	EXPECT_EQ(ren.GetGridSize(), 0);
	EXPECT_EQ(ren.screen, w.g->vid);
	// The persistent screen has full-width rows but only the 384 rows of the simulation area; the
	// warp screen covers all 424.
	EXPECT_EQ(ren.persistentScreen.size(), 629u * 384u);
	EXPECT_EQ(ren.warpScreen.size(), 629u * 424u);
	EXPECT_TRUE(AllZero(ren));
	for (const GraphicsCacheEntry& e : ren.graphicsCache)
		EXPECT_EQ(e.isReady, 0);
}

TEST(RendererState, ElevenPresets)
{
	struct Row
	{
		const char* name;
		Modes render, display;
		uint32_t colour;
	};
	// The vectors are compared element by element, so the order of modes within a preset counts as
	// well as the order of the presets.
	Row const rows[] = {
		{"Alternative Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRC}, COLOUR_DEFAULT},
		{"Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRV}, COLOUR_DEFAULT},
		{"Pressure Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRP}, COLOUR_DEFAULT},
		{"Persistent Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_PERS}, COLOUR_DEFAULT},
		{"Fire Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BASC}, {}, COLOUR_DEFAULT},
		{"Blob Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BLOB}, {}, COLOUR_DEFAULT},
		{"Heat Display", {RENDER_BASC}, {DISPLAY_AIRH}, COLOUR_HEAT},
		{"Fancy Display", {RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_EFFE, RENDER_BASC}, {DISPLAY_WARP},
			COLOUR_DEFAULT},
		{"Nothing Display", {RENDER_BASC}, {}, COLOUR_DEFAULT},
		{"Heat Gradient Display", {RENDER_BASC}, {}, COLOUR_GRAD},
		{"Life Gradient Display", {RENDER_BASC}, {}, COLOUR_LIFE},
	};
	RenderWorld w;
	// Stops the test on a mismatch, before the loop indexes both tables up to 10.
	ASSERT_EQ(Renderer::PRESET_COUNT, 11);
	for (int k = 0; k < 11; k++)
	{
		SCOPED_TRACE(k);
		EXPECT_EQ(w.ren->presets[k].Name, rows[k].name);
		EXPECT_EQ(w.ren->presets[k].RenderModes, rows[k].render);
		EXPECT_EQ(w.ren->presets[k].DisplayModes, rows[k].display);
		EXPECT_EQ(w.ren->presets[k].ColourMode, rows[k].colour);
	}
}

// The sets overlap: OPTIONS and PSPEC_STICKMAN are in all seven. RENDER_NONE is RENDER_BASC
// without PMODE_ADD and PMODE_BLEND.
TEST(RendererState, RenderModeSetsHoldTheirBits)
{
	EXPECT_EQ(RENDER_EFFE, uint32_t(EFFECT) | OPTIONS | PMODE_SPARK | PMODE_FLARE | PMODE_LFLARE | PSPEC_STICKMAN);
	EXPECT_EQ(RENDER_FIRE, uint32_t(FIREMODE) | OPTIONS | PMODE_ADD | PMODE_BLEND | PSPEC_STICKMAN);
	EXPECT_EQ(RENDER_GLOW, uint32_t(OPTIONS) | PMODE_GLOW | PMODE_ADD | PMODE_BLEND | PSPEC_STICKMAN);
	EXPECT_EQ(RENDER_BLUR, uint32_t(OPTIONS) | PMODE_BLUR | PMODE_ADD | PMODE_BLEND | PSPEC_STICKMAN);
	EXPECT_EQ(RENDER_BLOB, uint32_t(OPTIONS) | PMODE_BLOB | PMODE_ADD | PMODE_BLEND | PSPEC_STICKMAN);
	EXPECT_EQ(RENDER_BASC, uint32_t(OPTIONS) | PMODE_FLAT | PMODE_ADD | PMODE_BLEND | PSPEC_STICKMAN);
	EXPECT_EQ(RENDER_NONE, uint32_t(OPTIONS) | PMODE_FLAT | PSPEC_STICKMAN);
}

TEST(RendererState, RenderModeListAndAccumulation)
{
	RenderWorld w;
	Renderer& ren = *w.ren;

	ren.AddRenderMode(RENDER_BASC); // already there
	EXPECT_EQ(ren.GetRenderModes(), (Modes{RENDER_BASC, RENDER_FIRE}));
	EXPECT_EQ(ren.renderMode, 0xFFF381u);

	// Fire stays on: the glow is kept.
	Dirty(ren);
	ren.AddRenderMode(RENDER_EFFE);
	ren.RemoveRenderMode(RENDER_EFFE);
	EXPECT_FALSE(AllZero(ren));

	ren.RemoveRenderMode(RENDER_FIRE);
	EXPECT_EQ(ren.GetRenderModes(), (Modes{RENDER_BASC}));
	// Fire and basic share bits such as OPTIONS and PMODE_ADD, so the word has to be rebuilt from
	// the remaining list. Masking out RENDER_FIRE's bits would also strip those that RENDER_BASC
	// still needs.
	EXPECT_EQ(ren.renderMode, 0xF381u);
	EXPECT_TRUE(AllZero(ren));

	// A list set directly may hold a mode twice. If removal took only the first copy, fire would
	// stay on and the glow would not be cleared.
	ren.SetRenderModes({RENDER_FIRE, RENDER_BASC, RENDER_FIRE});
	Dirty(ren);
	ren.RemoveRenderMode(RENDER_FIRE); // both copies go
	EXPECT_EQ(ren.GetRenderModes(), (Modes{RENDER_BASC}));
	EXPECT_TRUE(AllZero(ren));

	ren.SetRenderModes({RENDER_FIRE});
	Dirty(ren);
	// Replacing the list counts as turning fire off too, just like removing the mode.
	ren.SetRenderModes({});
	EXPECT_EQ(ren.renderMode, 0u);
	EXPECT_TRUE(AllZero(ren));

	// Without fire before, nothing is cleared.
	Dirty(ren);
	ren.SetRenderModes({RENDER_BASC});
	EXPECT_FALSE(AllZero(ren));
	ren.ClearAccumulation();
	EXPECT_TRUE(AllZero(ren));
}

TEST(RendererState, DisplayModeListKeepsOneAirDisplay)
{
	struct Row
	{
		Modes start;
		uint32_t add;
		Modes expected;
	};
	// Adding a mode drops every other air display, even when the new mode is not one itself: AIRP
	// and AIRV plus PERS leaves only PERS. A mode already listed keeps its place, so AIRV, AIRP,
	// PERS plus AIRP gives AIRP, PERS, while a new one goes to the end.
	Row const rows[] = {
		{{DISPLAY_AIRP, DISPLAY_PERS}, DISPLAY_AIRV, {DISPLAY_PERS, DISPLAY_AIRV}},
		{{DISPLAY_AIRP, DISPLAY_AIRV}, DISPLAY_PERS, {DISPLAY_PERS}},
		{{DISPLAY_WARP}, DISPLAY_WARP, {DISPLAY_WARP}},
		{{}, DISPLAY_AIRH, {DISPLAY_AIRH}},
		{{DISPLAY_AIRV, DISPLAY_AIRP, DISPLAY_PERS}, DISPLAY_AIRP, {DISPLAY_AIRP, DISPLAY_PERS}},
		{{DISPLAY_PERS, DISPLAY_AIRC}, DISPLAY_WARP, {DISPLAY_PERS, DISPLAY_WARP}},
	};
	for (const Row& row : rows)
	{
		RenderWorld w;
		w.ren->SetDisplayModes(row.start);
		w.ren->AddDisplayMode(row.add);
		EXPECT_EQ(w.ren->GetDisplayModes(), row.expected);
		uint32_t all = 0;
		for (uint32_t m : row.expected)
			all |= m;
		EXPECT_EQ(w.ren->displayMode, all);
	}

	RenderWorld w;
	w.ren->SetDisplayModes({DISPLAY_PERS, DISPLAY_AIRV});
	EXPECT_EQ(w.ren->displayMode, 36u);
	w.ren->SetDisplayModes({DISPLAY_PERS, DISPLAY_WARP, DISPLAY_PERS});
	w.ren->RemoveDisplayMode(DISPLAY_PERS);
	EXPECT_EQ(w.ren->GetDisplayModes(), (Modes{DISPLAY_WARP}));
	w.ren->RemoveDisplayMode(DISPLAY_WARP);
	EXPECT_EQ(w.ren->displayMode, 0u);
}

TEST(RendererState, ScreenReadsStayInside)
{
	RenderWorld w;
	w.fill(0x010203);
	w.g->vid[5 * 629 + 7] = 0xABCDEF;
	w.g->vid[383 * 629 + 611] = 0x445566;
	w.g->vid[383 * 629 + 612] = 0xFFFFFF; // outside the simulation area
	EXPECT_EQ(w.ren->GetPixel(7, 5), 0xABCDEFu);
	EXPECT_EQ(w.ren->GetPixel(628, 423), 0x010203u);
	// One point beyond each edge. The non-zero fill matters here: unchecked, (629, 0) would land
	// on pixel (0, 1) and (-1, 5) on (628, 4), both 0x010203, so a result of 0 shows that the
	// coordinates were tested.
	for (auto [x, y] : {std::pair{629, 0}, {-1, 5}, {0, 424}, {0, -1}})
		EXPECT_EQ(w.ren->GetPixel(x, y), 0u);

	// The caller owns the returned buffer. Its rows are packed 612 wide instead of the screen's
	// 629, so the last pixel moves from 383 * 629 + 611 to 383 * 612 + 611.
	std::unique_ptr<PixelBuffer> area(w.ren->CopySimulationArea());
	ASSERT_EQ(area->Width, 612);
	ASSERT_EQ(area->Height, 384);
	EXPECT_EQ(area->Buffer[5 * 612 + 7], 0xABCDEFu);
	EXPECT_EQ(area->Buffer[383 * 612 + 611], 0x445566u);
	EXPECT_EQ(area->Buffer[0], 0x010203u);
}

TEST(RendererState, PalettesRunThroughTheirStops)
{
	RenderWorld w;
	auto entry = [](const uint8_t* palette, int j) { return Rgb(palette[3 * j], palette[3 * j + 1], palette[3 * j + 2]); };
	// Allows each channel to be off by one, so rounding between stops does not matter: 0x5F310E
	// passes for 0x60300F. Channels are compared separately because a difference of one in red is
	// 0x10000 in the packed number.
	auto near = [](uint32_t a, uint32_t b) {
		for (int s = 0; s < 24; s += 8)
			if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 1)
				return false;
		return true;
	};
	EXPECT_EQ(entry(w.ren->flamePalette, 0), 0u);
	EXPECT_PRED2(near, entry(w.ren->flamePalette, 100), 0x60300Fu);
	EXPECT_PRED2(near, entry(w.ren->flamePalette, 180), 0xDFBF6Fu);
	EXPECT_EQ(entry(w.ren->plasmaPalette, 0), 0u);
	EXPECT_PRED2(near, entry(w.ren->plasmaPalette, 50), 0x301040u);
	EXPECT_PRED2(near, entry(w.ren->plasmaPalette, 100), 0x301060u);
	EXPECT_PRED2(near, entry(w.ren->plasmaPalette, 190), 0xAFFFFFu);
}

TEST(RendererState, WallIconIsEveryWallTypesIconFunction)
{
	init_wall_types_global();
	RenderWorld w;
	// Both tables are checked, the simulation's own and the global one filled by the init call
	// above.
	for (const WallType& t : w.sim->wallTypes)
		EXPECT_EQ(t.IconGenerator, &Renderer::WallIcon);
	for (const WallType& t : globalWallTypes)
		EXPECT_EQ(t.IconGenerator, &Renderer::WallIcon);
	// An id without an icon, 16 or -1 here, gives null instead of an empty buffer.
	EXPECT_EQ(Renderer::WallIcon(16, 26, 14), nullptr);
	EXPECT_EQ(Renderer::WallIcon(-1, 26, 14), nullptr);
	std::unique_ptr<PixelBuffer> icon(Renderer::WallIcon(WL_WALL, 26, 14));
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Width, 26);
	EXPECT_EQ(icon->Height, 14);
}

TEST(RendererState, BareRendererDrawsNothing)
{
	// Without a Graphics and a Simulation the screen pointer is null. The calls below pass simply
	// by returning, so each must check for that before touching pixels or particles.
	Renderer bare;
	EXPECT_EQ(bare.decorationsEnabled, 1);
	EXPECT_EQ(bare.screen, nullptr);
	bare.RenderSimulation();
	bare.RenderParticles();
	bare.DrawLine(0, 0, 10, 10, 255, 255, 255, 255);
	bare.BlendPixel(1, 1, 1, 1, 1, 1);
	EXPECT_EQ(bare.GetPixel(1, 1), 0u);
}

TEST(RendererState, PrimitivesDrawIntoScreenNotTheFrameBuffer)
{
	RenderWorld w;
	std::vector<uint32_t> other(629 * 424, 0);
	uint32_t* const own = w.g->vid;
	// The primitives must go through this pointer. The substitute has the same 629 x 424 layout,
	// so the same index arithmetic applies to it.
	w.ren->screen = other.data();
	w.ren->DrawText(10, 10, "Fenmoss", 255, 255, 255, 255);
	w.ren->DrawLineOpaque(0, 100, 50, 100, 10, 20, 30);
	w.ren->FillRect(200, 200, 5, 5, 1, 2, 3, 255);
	w.ren->XorLine(0, 300, 20, 300);
	EXPECT_EQ(w.g->vid, own);
	EXPECT_TRUE(w.changedAround(0, 0).empty());
	EXPECT_EQ(other[100 * 629 + 25], Rgb(10, 20, 30));
	EXPECT_EQ(other[202 * 629 + 202], Rgb(1, 2, 3));
	EXPECT_EQ(other[300 * 629 + 10], 0xC0C0C0u);
	// Counts lit pixels in a 50 x 10 box instead of comparing glyphs, so a change to the font does
	// not break the test.
	int lit = 0;
	for (int y = 10; y < 20; y++)
		for (int x = 10; x < 60; x++)
			lit += other[y * 629 + x] != 0;
	EXPECT_GT(lit, 20);
}

TEST(RendererState, PixelPrimitivesClip)
{
	RenderWorld w;
	w.fill(0x808080);
	w.ren->BlendCross(0, 0, 255, 255, 255);
	// The centre keeps its colour, and the neighbours at negative coordinates are clipped. Side
	// neighbours blend at alpha 112 and diagonal ones at 64, with the old colour weighted by 255
	// minus that alpha.
	EXPECT_EQ(w.changedAround(0, 0, 0x808080), (std::set<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 1}}));
	EXPECT_EQ(w.px(1, 0), Rgb(183, 183, 183)); // (255 * 112 + 128 * 143) >> 8
	EXPECT_EQ(w.px(1, 1), Rgb(159, 159, 159)); // (255 * 64 + 128 * 191) >> 8

	w.fill(0);
	// XorPixel is bounded by the 612 x 384 simulation area, although (612, 10) is still on the
	// screen; AddPixel and BlendPixel are bounded by the full 629 x 424.
	w.ren->XorPixel(612, 10);
	w.ren->XorPixel(10, 384);
	w.ren->AddPixel(629, 0, 255, 0, 0, 255);
	w.ren->BlendPixel(-1, 0, 255, 0, 0, 255);
	EXPECT_TRUE(w.changedAround(0, 0).empty());
	w.ren->XorPixel(611, 383);
	w.ren->AddPixel(628, 423, 255, 0, 0, 255);
	EXPECT_EQ(w.px(611, 383), 0xC0C0C0u);
	EXPECT_EQ(w.px(628, 423), Rgb(254, 0, 0)); // an add of alpha 255 keeps 255 / 256
}

TEST(RendererState, WarpFrameDrawsThroughTheLens)
{
	RenderWorld w;
	// Replaces the fixture's graphics function with none, so the particle shows the plain element
	// colour.
	w.element(RenderWorld::TEST_ELEMENT, 0x204060, TYPE_SOLID, nullptr);
	w.put(RenderWorld::TEST_ELEMENT, 50, 60);
	w.put(RenderWorld::TEST_ELEMENT, 0, 70); // column 0 does not pass the lens
	w.ren->SetDisplayModes({DISPLAY_WARP});
	// A background other than black tells adding from overwriting: 0x010101 + 0x204060 = 0x214161.
	w.fill(0x010101);
	w.ren->RenderSimulation();
	// The particles of a warp frame land in warpScreen first, so the screen pointer must be back
	// on the frame buffer once the frame is done.
	EXPECT_EQ(w.ren->screen, w.g->vid);
	EXPECT_EQ(w.px(50, 60), 0x214161u); // added onto what the caller left
	EXPECT_EQ(w.px(0, 70), 0x010101u);
	EXPECT_EQ(w.ren->warpScreen[60 * 629 + 50], 0x204060u);
}
