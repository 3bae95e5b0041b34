/*
 * Checks the overlays that the renderer lays over a frame: air, gravity, walls, the EMP flash and
 * wall icons. Most tests write a few cells straight into the simulation's arrays, call one draw
 * method and compare pixels, so a failure points at that method rather than at a whole frame. No
 * test calls Step, so the values written are the values drawn. Wall icons come from a static
 * function and need no world. The last test pushes a crowded scene through RenderSimulation and
 * RenderZoom into a PNG for the eye, and runs only on request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "RendererWorld.h"
#include "graphics/PixelBuffer.h"
#include "simulation/GravityField.h"
#include "simulation/Tables.h"

namespace
{
// The air, gravity and mask arrays are flat and row by row, hence this index. The wall and
// electric maps are two-dimensional and take [cy][cx], row first, so the same cell reads the other
// way round there.
int Cell(int cx, int cy)
{
	return cy * XCELLS + cx;
}

// Every pixel of the 4 x 4 block of a cell has colour c.
void ExpectBlock(const RenderWorld& w, int cx, int cy, uint32_t c)
{
	// Cell (cx, cy) covers pixels cx * 4 to cx * 4 + 3 across and the same down: cell (10, 20)
	// starts at pixel (40, 80).
	for (int j = 0; j < 4; j++)
		for (int i = 0; i < 4; i++)
			EXPECT_EQ(w.px(cx * 4 + i, cy * 4 + j), c) << i << "," << j;
}

// The 16 pixels of a cell's block, row by row.
std::array<uint32_t, 16> BlockOf(const RenderWorld& w, int cx, int cy)
{
	std::array<uint32_t, 16> out{};
	for (int j = 0; j < 4; j++)
		for (int i = 0; i < 4; i++)
			out[j * 4 + i] = w.px(cx * 4 + i, cy * 4 + j);
	return out;
}
}

TEST(RendererOverlays, AirDisplayColoursEachCell)
{
	struct Row
	{
		uint32_t mode;
		float vx, vy, p, h;
		uint32_t colour;
	};
	// A magnitude of 8 fills a channel and the result is truncated: pressure 4 gives 4 / 8 * 255 =
	// 127.5, drawn as 127, and -20 stays at 255. In the velocity display red is the size of vx,
	// blue the size of vy and green the positive pressure, so -3 leaves green at 0.
	Row const rows[] = {
		{DISPLAY_AIRP, 0, 0, 4, 0, Rgb(127, 0, 0)},
		{DISPLAY_AIRP, 0, 0, -8, 0, Rgb(0, 0, 255)},
		{DISPLAY_AIRP, 0, 0, -20, 0, Rgb(0, 0, 255)},
		{DISPLAY_AIRP, 0, 0, 0, 0, Rgb(0, 0, 0)},
		{DISPLAY_AIRV, -4, 8, 2, 0, Rgb(127, 63, 255)},
		{DISPLAY_AIRV, 1, 0, -3, 0, Rgb(31, 0, 0)},
		{DISPLAY_AIRC, 12, -10, 8, 0, Rgb(255, 255, 254)},
		{DISPLAY_AIRC, 2.4f, 0, -4, 0, Rgb(25, 30, 25 + 63)},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << row.mode << " " << row.vx << " " << row.vy << " " << row.p);
		// A new world for each row, as display modes are added to those already set and pixels of
		// an earlier row would remain.
		RenderWorld w;
		w.ren->AddDisplayMode(row.mode);
		w.sim->airVelocityX[Cell(10, 20)] = row.vx;
		w.sim->airVelocityY[Cell(10, 20)] = row.vy;
		w.sim->airPressure[Cell(10, 20)] = row.p;
		w.ren->DrawAirField();
		ExpectBlock(w, 10, 20, row.colour);
	}
}

TEST(RendererOverlays, HeatDisplayNeedsAmbientHeat)
{
	for (int ambient = 0; ambient < 2; ambient++)
	{
		RenderWorld w;
		w.sim->ambientHeatEnable = ambient;
		// Both modes are set together. Without ambient heat the whole air display stays off,
		// pressure included, and the fill shows through; with it, pressure decides the colour, not
		// heat.
		w.ren->SetDisplayModes({DISPLAY_AIRH | DISPLAY_AIRP});
		w.sim->airPressure[Cell(3, 3)] = 4;
		w.fill(0x010203);
		w.ren->DrawAirField();
		ExpectBlock(w, 3, 3, ambient ? Rgb(127, 0, 0) : 0x010203u);
	}
	RenderWorld w;
	w.sim->ambientHeatEnable = 1;
	w.ren->SetDisplayModes({DISPLAY_AIRH});
	w.sim->airHeat[Cell(5, 5)] = 5000.0f;
	// A NaN temperature must still land inside the colour table; entry 0 is expected.
	w.sim->airHeat[Cell(6, 5)] = std::nanf("");
	w.ren->DrawAirField();
	// Table colours are dimmed to 0.7 and truncated per channel, so the expected values need the
	// same int conversion.
	auto const& c = heatColourTable[HeatColourEntry(5000.0f)];
	ExpectBlock(w, 5, 5, Rgb(int(c[0] * 0.7f), int(c[1] * 0.7f), int(c[2] * 0.7f)));
	auto const& c0 = heatColourTable[0];
	ExpectBlock(w, 6, 5, Rgb(int(c0[0] * 0.7f), int(c0[1] * 0.7f), int(c0[2] * 0.7f)));
}

TEST(RendererOverlays, GravityStreaksPointAwayFromThePull)
{
	RenderWorld w;
	w.ren->showGravityField = true;
	// Too weak to leave a pixel. The set comparison below fails if this cell, or one with no
	// field, draws anything.
	w.sim->gravityX[Cell(10, 10)] = 0.0005f;
	w.sim->gravityY[Cell(10, 10)] = 0.0005f;
	w.sim->gravityX[Cell(20, 10)] = 2.0f;
	w.sim->gravityY[Cell(0, 0)] = 1e30f; // far off the screen: skipped, no overflow
	w.ren->DrawGravityField();
	// One additive blend over black. A streak pixel drawn twice would be brighter and fail.
	uint32_t const a40 = blend::Add(0, 255, 255, 255, 40);
	// Cell (20, 10) starts at pixel (80, 40). Its pull is to the right, so the streak runs left
	// from 79 to 76, and the starting pixel itself stays dark.
	Points expected{{79, 40}, {78, 40}, {77, 40}, {76, 40}};
	Points changed;
	for (int y = 0; y < 424; y++)
		for (int x = 0; x < 629; x++)
			if (w.px(x, y))
			{
				changed.insert({x, y});
				EXPECT_EQ(w.px(x, y), a40);
			}
	EXPECT_EQ(changed, expected);

	w.ren->showGravityField = false;
	w.g->Clear();
	w.ren->DrawGravityField();
	EXPECT_EQ(w.px(79, 40), 0u);
}

TEST(RendererOverlays, WallPatternsByType)
{
	uint32_t const g = 0x808080, c = 0xC0C0C0, _ = 0, d = 0x242424;
	struct Row
	{
		int wall;
		bool powered;
		std::array<uint32_t, 16> block;
	};
	// Blocks are listed row by row, four pixels each. Power swaps the lit and dark pixels of
	// WL_EWALL and WL_EHOLE: the first loses its odd-odd pixels when unpowered and keeps only
	// those when powered. WL_GRAVITY_WALL has its bright colour where x equals y and the darker
	// one a pixel to the right, wrapping to x = 0 in the last row.
	Row const rows[] = {
		{WL_WALL, false, {g, g, g, g, g, g, g, g, g, g, g, g, g, g, g, g}},
		{WL_CONDUCTIVE_WALL, false, {c, g, c, g, g, g, g, g, c, g, c, g, g, g, g, g}},
		{WL_EWALL, false, {g, g, g, g, g, _, g, _, g, g, g, g, g, _, g, _}},
		{WL_EWALL, true, {_, _, _, _, _, g, _, g, _, _, _, _, _, g, _, g}},
		{WL_EHOLE, false, {d, _, d, _, _, _, _, _, d, _, d, _, _, _, _, _}},
		{WL_EHOLE, true, {_, d, _, d, d, d, d, d, _, d, _, d, d, d, d, d}},
		{WL_FAN, false, {0x8080FF, _, 0x8080FF, _, _, _, _, _, _, 0x8080FF, _, 0x8080FF, _, _, _, _}},
		{WL_CONDUCTOR, false, {0xFFFF22, _, 0xFFFF22, _, _, _, _, _, 0xFFFF22, _, 0xFFFF22, _, _, _, _, _}},
		{WL_GRAVITY_WALL, false,
			{0xFFEE00, 0xAA9900, 0x202020, 0x202020, 0x202020, 0xFFEE00, 0xAA9900, 0x202020, 0x202020, 0x202020,
				0xFFEE00, 0xAA9900, 0xAA9900, 0x202020, 0x202020, 0xFFEE00}},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << row.wall << " powered " << row.powered);
		RenderWorld w;
		w.sim->wallMap[8][9] = uint8_t(row.wall);
		w.sim->electricMap[8][9] = row.powered ? 3 : 0;
		w.ren->DrawWalls();
		EXPECT_EQ(BlockOf(w, 9, 8), row.block);
	}
}

TEST(RendererOverlays, PoweredWallsFeedTheFireGlow)
{
	struct Row
	{
		int wall;
		bool powered;
		int r, g, b;
	};
	Row const rows[] = {
		{WL_EWALL, true, 128, 128, 128}, {WL_EWALL, false, 0, 0, 0}, {WL_DETECTOR, true, 255, 32, 8},
		{WL_WALL, true, 0, 0, 0},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << row.wall << " powered " << row.powered);
		RenderWorld w;
		w.sim->wallMap[8][9] = uint8_t(row.wall);
		w.sim->electricMap[8][9] = row.powered ? 1 : 0;
		w.ren->DrawWalls();
		EXPECT_EQ(w.ren->fireRed[8][9], row.r);
		EXPECT_EQ(w.ren->fireGreen[8][9], row.g);
		EXPECT_EQ(w.ren->fireBlue[8][9], row.b);
		// The glow adds to what the cell already holds: 128 becomes 256 and is cut to 255, which a
		// wrapping byte would turn into 0.
		w.ren->DrawWalls(); // capped at 255
		EXPECT_EQ(w.ren->fireRed[8][9], std::min(255, 2 * row.r));
	}
}

TEST(RendererOverlays, StreamlineFollowsTheAir)
{
	// Still air: one dot at the start, added 1024 times, and the glyph above it.
	RenderWorld w;
	// The trace starts in the middle of the cell: 30 * 4 + 2 = 122 across and 20 * 4 + 2 = 82
	// down, the pixel set by hand in the reference world below.
	w.sim->wallMap[20][30] = WL_STREAMLINE;
	w.ren->DrawWalls();
	uint32_t dot = 0;
	for (int k = 0; k < 1024; k++)
		dot = blend::Add(dot, 255, 255, 255, 64);
	// The reference holds the dot before the text is drawn, since blending over a pixel depends on
	// what is already there.
	RenderWorld glyphOnly;
	char const glyph[2] = {char(0x8D), 0};
	glyphOnly.g->vid[82 * 629 + 122] = dot;
	glyphOnly.ren->DrawText(120, 78, glyph, 255, 255, 255, 128);
	for (int y = 0; y < 424; y++)
		for (int x = 0; x < 629; x++)
			ASSERT_EQ(w.px(x, y), glyphOnly.px(x, y)) << x << "," << y;

	// A flow to the right carries the trace off the area; it stops at the edge.
	RenderWorld flow;
	// The whole field flows, because the trace reads the air along its way and not just in its
	// first cell. It starts at 140 * 4 + 2 = 562 and must end before column 612, where the
	// simulation area stops.
	for (int i = 0; i < XCELLS * YCELLS; i++)
		flow.sim->airVelocityX[i] = 8.0f;
	flow.sim->wallMap[20][140] = WL_STREAMLINE;
	flow.ren->DrawWalls();
	EXPECT_NE(flow.px(562, 82), 0u);
	EXPECT_NE(flow.px(610, 82), 0u);
	EXPECT_EQ(flow.px(612, 82), 0u);

	// A runaway flow is stopped without an out-of-range conversion.
	RenderWorld wild;
	// NaN compares false with everything, so a plain range test written the wrong way round would
	// let it through. Returning from DrawWalls is all that is checked here.
	wild.sim->airVelocityY[Cell(5, 5)] = std::nanf("");
	wild.sim->wallMap[5][5] = WL_STREAMLINE;
	wild.ren->DrawWalls();
}

TEST(RendererOverlays, EmpFlashTintsTheArea)
{
	struct Row
	{
		int flash;
		uint32_t renderMode;
		int r, g, a; // a < 0: nothing drawn
	};
	// Red and alpha double from flash 20 to 40 while green goes from 130 to 160; 400 looks the
	// same as 40, so the strength is capped. The last two rows draw nothing: no flash left, or no
	// effect mode.
	Row const rows[] = {
		{20, RENDER_EFFE, 50, 130, 46}, {40, RENDER_EFFE, 100, 160, 92}, {400, RENDER_EFFE, 100, 160, 92},
		{0, RENDER_EFFE, 0, 0, -1}, {20, RENDER_BASC, 0, 0, -1},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.flash);
		RenderWorld w;
		w.ren->SetRenderModes({row.renderMode});
		w.sim->empFlash = row.flash;
		w.fill(0x102030);
		w.ren->DrawEmpFlash();
		uint32_t const expected = row.a < 0 ? 0x102030u : blend::Blend(0x102030, row.r, row.g, 255, row.a);
		EXPECT_EQ(w.px(0, 0), expected);
		EXPECT_EQ(w.px(611, 383), expected);
		EXPECT_EQ(w.px(612, 383), 0x102030u);
		EXPECT_EQ(w.px(611, 384), 0x102030u);
		// Drawing only reads the counter; a frame drawn twice must not shorten the flash.
		EXPECT_EQ(w.sim->empFlash, row.flash);
	}
}

TEST(RendererOverlays, GravityZonesShowUnshieldedCells)
{
	RenderWorld w;
	w.ren->showGravityZones = true;
	// Clears every cell first, so that only the one set below can show. It covers pixels 8 to 11
	// across from row 12, and the probes at 7 and 12 check both sides of it.
	for (int i = 0; i < XCELLS * YCELLS; i++)
		w.sim->gravityField->mask[i] = 0;
	w.sim->gravityField->mask[Cell(2, 3)] = 0xFFFFFFFF;
	w.ren->DrawGravityZones();
	EXPECT_EQ(w.px(8, 12), blend::Blend(0, 255, 200, 0, 120));
	EXPECT_EQ(w.px(9, 12), blend::Blend(0, 32, 32, 32, 120));
	EXPECT_EQ(w.px(7, 12), 0u);
	EXPECT_EQ(w.px(12, 12), 0u);
}

TEST(RendererOverlays, WallIconsByDrawStyle)
{
	// Types outside the known range give a null pointer. Otherwise the caller owns the buffer and
	// must delete it.
	EXPECT_EQ(Renderer::WallIcon(16, 26, 14), nullptr);
	EXPECT_EQ(Renderer::WallIcon(-1, 26, 14), nullptr);

	// Icon pixels pass through a multiply by 255 and a shift by 8, which loses a little: 0x80
	// becomes 128 * 255 >> 8 = 0x7F and 0xFF becomes 0xFE. The plain numbers among the probes,
	// such as 0x1F1F1F for 0x202020, already include this loss.
	auto set = [](uint32_t c) {
		return blend::Pack(((c >> 16) & 0xFF) * 255 >> 8, ((c >> 8) & 0xFF) * 255 >> 8, (c & 0xFF) * 255 >> 8);
	};
	struct Probe
	{
		int wall, x, y;
		uint32_t colour;
	};
	// The three red WL_ERASE probes lie on two diagonals, from (9, 3) and (17, 3), that would meet
	// at (13, 7), the middle of a 26 x 14 icon.
	Probe const probes[] = {
		{WL_WALL, 0, 0, set(0x808080)}, {WL_WALL, 25, 13, set(0x808080)},
		{WL_FAN, 0, 0, set(0x8080FF)}, {WL_FAN, 1, 0, 0}, {WL_FAN, 1, 2, set(0x8080FF)}, {WL_FAN, 0, 1, 0},
		{WL_CONDUCTOR, 2, 2, set(0xFFFF22)}, {WL_CONDUCTOR, 1, 2, 0},
		{WL_GRAVITY_WALL, 0, 0, set(0xFFEE00)}, {WL_GRAVITY_WALL, 1, 0, set(0xAA9900)},
		{WL_GRAVITY_WALL, 0, 3, set(0xAA9900)}, {WL_GRAVITY_WALL, 2, 0, 0x1F1F1F},
		{WL_CONDUCTIVE_WALL, 0, 0, set(0xC0C0C0)}, {WL_CONDUCTIVE_WALL, 1, 0, 0x7F7F7F},
		{WL_CONDUCTIVE_WALL, 0, 1, 0x7F7F7F},
		// b = 26 / 4 + y: left of it everything but odd-odd pixels, right only those.
		{WL_EWALL, 0, 0, set(0x808080)}, {WL_EWALL, 1, 1, 0}, {WL_EWALL, 20, 1, 0}, {WL_EWALL, 21, 1, set(0x808080)},
		{WL_EHOLE, 1, 1, set(0x242424)}, {WL_EHOLE, 0, 0, 0}, {WL_EHOLE, 20, 0, set(0x242424)},
		{WL_ERASE, 1, 0, set(0x808080)}, {WL_ERASE, 2, 0, 0}, {WL_ERASE, 2, 2, set(0x808080)},
		{WL_ERASE, 13, 1, set(0x808080)}, {WL_ERASE, 9, 3, 0xFE0000}, {WL_ERASE, 17, 3, 0xFE0000},
		{WL_ERASE, 12, 6, 0xFE0000},
		{WL_STREAMLINE, 5, 0, 0x9F9F9F}, {WL_STREAMLINE, 0, 5, set(0xA0A0A0)}, {WL_STREAMLINE, 25, 5, set(0xA0A0A0)},
	};
	for (const Probe& p : probes)
	{
		SCOPED_TRACE(testing::Message() << p.wall << " at " << p.x << "," << p.y);
		std::unique_ptr<PixelBuffer> icon(Renderer::WallIcon(p.wall, 26, 14));
		ASSERT_NE(icon, nullptr);
		ASSERT_EQ(icon->Width, 26);
		EXPECT_EQ(icon->Buffer[p.y * 26 + p.x], p.colour);
	}

	// The streamline's wave, from a third of the width on.
	std::unique_ptr<PixelBuffer> stream(Renderer::WallIcon(WL_STREAMLINE, 26, 14));
	// The cast truncates toward zero, so the wave stays within rows 4 to 10. At x = 8, cos(2.4) *
	// 3.9 is about -2.88, which becomes -2 and gives row 5.
	for (int x = 26 / 3; x < 26; x++)
		EXPECT_EQ(stream->Buffer[(int(std::cos(x * 0.3) * 3.9) + 7) * 26 + x], 0xFEFEFEu) << x;

	// Tiny and empty icons draw nothing outside their buffer.
	for (int t = 0; t < WALL_TYPE_COUNT; t++)
		for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 2}, std::pair{-5, 4}})
			delete Renderer::WallIcon(t, w, h);
}

// A picture to look at: FENMOSS_RENDER_PICTURE=/tmp/render.png ./graphics_tests --gtest_filter='*Picture*'
TEST(RendererOverlays, Picture)
{
	const char* path = std::getenv("FENMOSS_RENDER_PICTURE");
	if (!path)
		GTEST_SKIP() << "set FENMOSS_RENDER_PICTURE to a PNG path to render the picture";
	RenderWorld w;
	w.ren->AddRenderMode(RENDER_EFFE);
	w.ren->AddDisplayMode(DISPLAY_AIRP);
	w.ren->showGravityField = true;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			// Air circles cell (110, 30), its velocity being at right angles to the offset, while
			// gravity pulls towards it. The 4 added to d2 keeps the centre cell from dividing by
			// zero and limits the pull to 3, reached two cells out.
			float const dx = float(cx - 110), dy = float(cy - 30);
			w.sim->airPressure[Cell(cx, cy)] = 6.0f * std::sin(cx * 0.05f) * std::cos(cy * 0.07f);
			w.sim->airVelocityX[Cell(cx, cy)] = -dy * 0.08f;
			w.sim->airVelocityY[Cell(cx, cy)] = dx * 0.08f;
			float const d2 = dx * dx + dy * dy + 4.0f;
			w.sim->gravityX[Cell(cx, cy)] = -dx / d2 * 12.0f;
			w.sim->gravityY[Cell(cx, cy)] = -dy / d2 * 12.0f;
		}
	for (int t = 1; t < WALL_TYPE_COUNT; t++)
		for (int k = 0; k < 3; k++)
		{
			// Each type gets two columns and a gap: type 1 takes 8 and 9, type 2 takes 11 and 12.
			// Only the right column is powered, so both states stand side by side.
			w.sim->wallMap[70 + k][5 + 3 * t] = uint8_t(t);
			w.sim->wallMap[70 + k][6 + 3 * t] = uint8_t(t);
			w.sim->electricMap[70 + k][6 + 3 * t] = 1;
		}
	w.sim->wallMap[30][100] = WL_STREAMLINE;
	w.sim->wallMap[20][110] = WL_STREAMLINE;
	// A camp fire.
	w.element(PT_FIRE, 0xFF1000, TYPE_GAS, w.sim->elements[PT_FIRE].Graphics);
	for (int y = 200; y < 240; y++)
		for (int x = 60; x < 120; x++)
			if ((x * 7 + y * 13) % 3 == 0)
			{
				Particle& p = w.put(PT_FIRE, float(x), float(y));
				p.life = 20 + (x * y) % 100;
			}
	w.sim->signs.push_back(Sign("{p}", 300, 200, Sign::Centre));
	w.sim->signs.push_back(Sign("{c:123|A linked save}", 300, 10, Sign::Left));
	w.sim->signs.push_back(Sign("Plain sign", 500, 300, Sign::Right));
	// The screen is cleared each time but the fire channels are not, so the glow builds up and
	// spreads over the frames.
	for (int frame = 0; frame < 10; frame++)
	{
		w.g->Clear();
		w.ren->RenderSimulation();
	}
	// Zoom comes after the last frame, as it enlarges what is already on the screen; the scope
	// lies inside the camp fire.
	w.ren->zoomEnabled = true;
	w.ren->zoomScope = {84, 204};
	w.ren->zoomSize = 16;
	w.ren->zoomWindow = {400, 40};
	w.ren->RenderZoom();
	for (int t = 0; t < WALL_TYPE_COUNT; t++)
	{
		std::unique_ptr<PixelBuffer> icon(Renderer::WallIcon(t, 26, 14));
		// Row 395 is below the 384 rows of the simulation area, and a step of 30 leaves 4 pixels
		// between icons.
		w.g->DrawImage(icon->Buffer, 4 + t * 30, 395, 26, 14, 255);
	}
	// The copy takes the screen as one block, so this buffer must have exactly its width and
	// height.
	PixelBuffer out(629, 424);
	std::memcpy(out.Buffer, w.g->vid, sizeof(uint32_t) * 629 * 424);
	std::vector<unsigned char> png = format::pixels_to_png(out);
	FILE* f = std::fopen(path, "wb");
	ASSERT_NE(f, nullptr);
	std::fwrite(png.data(), 1, png.size(), f);
	std::fclose(f);
}
