#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/Thumbnail.h"
#include "common/Random.h"
#include "graphics/SaveRenderer.h"
#include "simulation/ElementIds.h"
#include "simulation/Particle.h"
#include "simulation/Tables.h"

namespace
{
Particle At(int type, int x, int y, uint32_t dcolour = 0)
{
	Particle p{};
	p.type = type;
	p.x = float(x);
	p.y = float(y);
	p.temp = 300.0f;
	p.life = 50;
	p.dcolour = dcolour;
	return p;
}

uint32_t Pixel(const Thumbnail& t, int x, int y)
{
	return t.Data[y * t.Size.X + x];
}

// A parsed save of 10 x 5 cells: one diamond and one fire particle, and a wall.
std::unique_ptr<GameSave> SmallSave(uint32_t diamondDecoration = 0)
{
	auto save = std::make_unique<GameSave>(10, 5);
	*save << At(PT_DMND, 3, 3, diamondDecoration) << At(PT_FIRE, 30, 10);
	save->wallMap[4][8] = WL_WALL;
	return save;
}

using ThumbPtr = std::unique_ptr<Thumbnail>;
}

TEST(SaveRenderer, ThumbnailIsAsLargeAsTheSave)
{
	struct Row
	{
		int cw, ch;
	};
	for (Row row : {Row{153, 96}, Row{10, 5}, Row{1, 1}})
	{
		GameSave save(row.cw, row.ch);
		ThumbPtr t(SaveRenderer::Instance().Render(&save, true, false));
		ASSERT_NE(t, nullptr);
		EXPECT_EQ(t->Size.X, row.cw * 4);
		EXPECT_EQ(t->Size.Y, row.ch * 4);
		EXPECT_EQ(t->ID, 0);
		EXPECT_EQ(t->Datestamp, 0);
	}
}

TEST(SaveRenderer, ShowsParticlesAndWalls)
{
	ThumbPtr t(SaveRenderer::Instance().Render(SmallSave().get(), true, false));
	ASSERT_NE(t, nullptr);
	EXPECT_EQ(Pixel(*t, 3, 3), 0xCCFFFFu);
	EXPECT_EQ(Pixel(*t, 33, 17), 0x808080u); // a solid wall fills its cell
	EXPECT_EQ(Pixel(*t, 0, 0), 0u);
}

TEST(SaveRenderer, DecorationsOnlyWhenAsked)
{
	auto save = SmallSave(0xFFFF0000);
	ThumbPtr withDeco(SaveRenderer::Instance().Render(save.get(), true, false));
	ThumbPtr without(SaveRenderer::Instance().Render(save.get(), false, false));
	EXPECT_EQ(Pixel(*withDeco, 3, 3), 0xFE0000u); // full-alpha decoration, blended at 255 / 256
	EXPECT_EQ(Pixel(*without, 3, 3), 0xCCFFFFu);
}

TEST(SaveRenderer, FireGlowStartsFreshEachRender)
{
	// A block of fire: a lone particle feeds too little to outlast the decay.
	auto save = SmallSave();
	for (int y = 4; y < 20; y++)
		for (int x = 16; x < 32; x++)
			*save << At(PT_FIRE, x, y);
	fenmoss::SeedRandom(7);
	ThumbPtr plain(SaveRenderer::Instance().Render(save.get(), true, false));
	fenmoss::SeedRandom(7);
	ThumbPtr fire(SaveRenderer::Instance().Render(save.get(), true, true));
	// Beside the block the glow is one frame's worth without the warm-up, fifteen with it.
	EXPECT_GT((Pixel(*fire, 33, 10) >> 16) & 0xFF, ((Pixel(*plain, 33, 10) >> 16) & 0xFF) + 64);

	// A save without fire rendered after one with it shows no leftover glow.
	GameSave empty(10, 5);
	ThumbPtr after(SaveRenderer::Instance().Render(&empty, true, true));
	for (int y = 0; y < after->Size.Y; y++)
		for (int x = 0; x < after->Size.X; x++)
			ASSERT_EQ(Pixel(*after, x, y), 0u) << x << "," << y;
}

TEST(SaveRenderer, BytesOnlySaveStaysBytesOnly)
{
	std::vector<uint8_t> bytes = SmallSave()->ToBytes();
	ASSERT_FALSE(bytes.empty());
	GameSave save(bytes);
	ASSERT_TRUE(save.NeedsParsing());
	ThumbPtr t(SaveRenderer::Instance().Render(&save, true, false));
	ASSERT_NE(t, nullptr);
	EXPECT_EQ(Pixel(*t, 3, 3), 0xCCFFFFu);
	EXPECT_TRUE(save.NeedsParsing());
	EXPECT_TRUE(save.HasBytes());

	// The byte form gives the same picture.
	ThumbPtr fromBytes(SaveRenderer::Instance().Render(bytes.data(), int(bytes.size()), true, false));
	ASSERT_NE(fromBytes, nullptr);
	EXPECT_EQ(Pixel(*fromBytes, 3, 3), 0xCCFFFFu);
}

TEST(SaveRenderer, BadSavesFailAndTheNextRenderWorks)
{
	EXPECT_EQ(SaveRenderer::Instance().Render(static_cast<GameSave*>(nullptr), true, true), nullptr);
	std::vector<uint8_t> junk = {'O', 'P', 'S', '1', 0, 0, 0};
	EXPECT_THROW(SaveRenderer::Instance().Render(junk.data(), int(junk.size()), true, true), ParseException);
	EXPECT_THROW(SaveRenderer::Instance().Render(nullptr, 0, true, true), ParseException);
	EXPECT_THROW(SaveRenderer::Instance().Render(junk.data(), -5, true, true), ParseException);
	ThumbPtr t(SaveRenderer::Instance().Render(SmallSave().get(), true, false));
	ASSERT_NE(t, nullptr);
	EXPECT_EQ(Pixel(*t, 3, 3), 0xCCFFFFu);
}

TEST(SaveRenderer, RendersFromTwoThreads)
{
	// Each thread renders its own save; under the lock every result is the picture of its save.
	auto diamond = SmallSave();
	auto decorated = SmallSave(0xFF00FF00);
	std::vector<uint8_t> bytes = decorated->ToBytes();
	int bad[2] = {0, 0};
	auto work = [&](int k) {
		for (int n = 0; n < 8; n++)
		{
			ThumbPtr t(k == 0 ? SaveRenderer::Instance().Render(diamond.get(), true, n % 2 == 0)
			                  : SaveRenderer::Instance().Render(bytes.data(), int(bytes.size()), true, n % 2 == 0));
			uint32_t const expected = k == 0 ? 0xCCFFFFu : 0x00FE00u;
			if (!t || t->Size.X != 40 || Pixel(*t, 3, 3) != expected)
				bad[k]++;
		}
	};
	std::thread a(work, 0), b(work, 1);
	a.join();
	b.join();
	EXPECT_EQ(bad[0], 0);
	EXPECT_EQ(bad[1], 0);
}
