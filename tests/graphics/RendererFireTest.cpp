#include <gtest/gtest.h>

#include <cstring>

#include "RendererWorld.h"

namespace
{
// The 3 x 3 fire-channel block around (cx, cy).
std::array<int, 9> Block(const uint8_t (&buf)[YCELLS][XCELLS], int cx, int cy)
{
	std::array<int, 9> out{};
	for (int j = -1; j <= 1; j++)
		for (int i = -1; i <= 1; i++)
			out[(j + 1) * 3 + i + 1] = buf[cy + j][cx + i];
	return out;
}
}

TEST(RendererFire, KernelIsASoftSquareSpot)
{
	RenderWorld w;
	auto& k = w.ren->fireKernel;
	EXPECT_EQ(k[5][5], 193);
	EXPECT_EQ(k[5][6], 193);
	EXPECT_EQ(k[6][5], 193);
	EXPECT_EQ(k[6][6], 193);
	EXPECT_EQ(k[5][0], 11);
	EXPECT_EQ(k[0][5], 11);
	EXPECT_EQ(k[0][0], 0);
	for (int i = 0; i < 12; i++)
	{
		EXPECT_EQ(k[11][i], 0) << i;
		EXPECT_EQ(k[i][11], 0) << i;
	}

	w.ren->BuildFireKernel(4, 0.0f);
	for (auto& row : k)
		for (int v : row)
			EXPECT_EQ(v, 0);
}

TEST(RendererFire, DecayWorksInPlace)
{
	RenderWorld w;
	w.ren->fireRed[50][70] = 255;
	w.ren->RenderFire();
	EXPECT_EQ(Block(w.ren->fireRed, 70, 50), (std::array<int, 9>{11, 12, 12, 13, 126, 5, 4, 5, 4}));

	// A weak lone cell dies at once.
	RenderWorld w2;
	w2.ren->fireGreen[10][10] = 9;
	w2.ren->RenderFire();
	EXPECT_EQ(w2.ren->fireGreen[10][10], 0);
}

TEST(RendererFire, SpreadsOntoTheScreenOnlyWithAFireMode)
{
	struct Row
	{
		bool fireMode;
		float strength;
		bool drawn, decays;
	};
	Row const rows[] = {{true, 1.0f, true, true}, {true, 0.0f, false, true}, {false, 1.0f, false, false}};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << row.fireMode << " " << row.strength);
		RenderWorld w;
		if (!row.fireMode)
			w.ren->SetRenderModes({RENDER_BASC});
		w.ren->BuildFireKernel(4, row.strength);
		w.ren->fireRed[20][30] = 200;
		w.ren->fireBlue[20][30] = 100;
		w.ren->RenderFire();
		// The middle of the cell gets 200 and 100 at alpha 193.
		uint32_t const expected = row.drawn ? Rgb(200 * 193 >> 8, 0, 100 * 193 >> 8) : 0u;
		EXPECT_EQ(w.px(121, 81), expected);
		EXPECT_EQ(w.px(120 + 8, 80), row.drawn ? w.px(120 + 8, 80) : 0u);
		EXPECT_EQ(w.px(120 + 9, 80), 0u); // column 11 of the kernel is empty
		EXPECT_EQ(w.ren->fireRed[20][30] != 200, row.decays);
	}
}

TEST(RendererFire, CellsAtTheTopLeftEdgeAreClipped)
{
	RenderWorld w;
	for (int c = 0; c < XCELLS; c++)
	{
		w.ren->fireRed[0][c] = 255;
		w.ren->fireRed[YCELLS - 1][c] = 255;
	}
	for (int r = 0; r < YCELLS; r++)
	{
		w.ren->fireGreen[r][0] = 255;
		w.ren->fireGreen[r][XCELLS - 1] = 255;
	}
	w.ren->RenderFire(); // under the sanitizer: no write outside the screen
	EXPECT_NE(w.px(0, 0), 0u);
	EXPECT_NE(w.px(614, 386), 0u);
	EXPECT_EQ(w.px(616, 388), 0u);
}

TEST(RendererFire, PersistentDisplayFadesOneLevelPerFrame)
{
	RenderWorld w;
	w.ren->SetRenderModes({RENDER_BASC});
	w.ren->AddDisplayMode(DISPLAY_PERS);
	w.ren->persistentScreen[7 * 629 + 5] = Rgb(10, 0, 3);
	uint32_t const expected[] = {Rgb(10, 0, 3), Rgb(9, 0, 2), Rgb(8, 0, 1), Rgb(7, 0, 0)};
	for (int frame = 0; frame < 11; frame++)
	{
		w.g->Clear();
		w.ren->RenderSimulation();
		if (frame < 4)
		{
			EXPECT_EQ(w.px(5, 7), expected[frame]) << frame;
		}
	}
	EXPECT_EQ(w.px(5, 7), 0u);

	// Particles leave trails.
	w.element(RenderWorld::TEST_ELEMENT, 0x808080, TYPE_SOLID, nullptr);
	w.put(RenderWorld::TEST_ELEMENT, 20, 20);
	w.g->Clear();
	w.ren->RenderSimulation();
	w.sim->parts[0].type = 0;
	w.g->Clear();
	w.ren->RenderSimulation();
	EXPECT_EQ(w.px(20, 20), Rgb(127, 127, 127));
	// Rows below the simulation area are not part of the trails.
	w.g->vid[400 * 629 + 3] = 0x123456;
	w.ren->RenderSimulation();
	EXPECT_EQ(w.px(3, 400), 0x123456u);
}

TEST(RendererFire, LensBendsEachChannelByItsOwnAmount)
{
	RenderWorld w;
	std::vector<uint32_t> source(629 * 424, 0);
	for (int y = 0; y < 424; y++)
		for (int x = 0; x < 629; x++)
			source[y * 629 + x] = Rgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);

	// Zero field: an exact copy added to the screen, except column 0 and row 0.
	w.fill(Rgb(1, 1, 1));
	w.ren->RenderGravityLens(source.data());
	EXPECT_EQ(w.px(0, 5), Rgb(1, 1, 1));
	EXPECT_EQ(w.px(5, 0), Rgb(1, 1, 1));
	EXPECT_EQ(w.px(5, 7), Rgb(6, 8, 13));
	EXPECT_EQ(w.px(300, 300), Rgb(45, 45, 89));

	// A pull of 8 to the right in one cell: red from 6, green from 7, blue from 8 to the left.
	w.g->Clear();
	w.sim->gravityX[25 * XCELLS + 25] = 8.0f;
	w.ren->RenderGravityLens(source.data());
	EXPECT_EQ(w.px(101, 101), Rgb(95, 101, 194));
	// Sources left of column 1 leave the pixel alone.
	w.g->Clear();
	w.sim->gravityX[25 * XCELLS + 0] = 8.0f;
	w.ren->RenderGravityLens(source.data());
	EXPECT_EQ(w.px(2, 101), 0u);
	EXPECT_EQ(w.px(3, 101), 0u); // blue source would be column -5
	EXPECT_EQ(w.px(3, 102), 0u);
	EXPECT_EQ(w.px(9, 101), Rgb(9, 101, 110));
	w.sim->gravityX[25 * XCELLS + 0] = 0.0f;
	w.sim->gravityX[25 * XCELLS + 25] = 0.0f;
}

TEST(RendererFire, WarpFrameIsDrawnThroughTheLens)
{
	RenderWorld w;
	w.element(RenderWorld::TEST_ELEMENT, 0x204060, TYPE_SOLID, nullptr);
	w.put(RenderWorld::TEST_ELEMENT, 50, 60);
	w.ren->AddDisplayMode(DISPLAY_WARP);
	w.fill(Rgb(1, 2, 3));
	w.ren->RenderSimulation();
	EXPECT_EQ(w.px(50, 60), Rgb(0x21, 0x42, 0x63));
	EXPECT_EQ(w.px(0, 60), Rgb(1, 2, 3));
}
