#include "LoopFixture.h"

namespace
{
// A frame whose every pixel differs from its neighbours.
void Pattern(Graphics& g)
{
	for (int y = 0; y < Graphics::HEIGHT; ++y)
		for (int x = 0; x < Graphics::WIDTH; ++x)
			g.vid[y * Graphics::WIDTH + x] = uint32_t((x * 7 + y * 13) & 0xFF) << 16 | uint32_t(x & 0xFF) << 8 | uint32_t(y & 0xFF);
}

uint32_t SurfacePixel(SDL_Surface* s, int x, int y)
{
	return static_cast<const uint32_t*>(s->pixels)[size_t(y) * (s->pitch / 4) + x];
}

struct BlitTest : LoopTest
{
	void SetUp() override
	{
		LoopTest::SetUp();
		ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
		Shell().screen = set_video_mode(1, false);
		ASSERT_NE(Shell().screen, nullptr) << SDL_GetError();
		Pattern(g);
	}
	void TearDown() override
	{
		Shell().screen = nullptr;
		SDL_Quit();
		LoopTest::TearDown();
	}

	// Every frame pixel at scale k covers a k x k block of the surface.
	void ExpectFrameAt(SDL_Surface* s, int k, uint32_t (*convert)(uint32_t))
	{
		ASSERT_EQ(s->w, Graphics::WIDTH * k);
		ASSERT_EQ(s->h, Graphics::HEIGHT * k);
		int wrong = 0;
		for (int y = 0; y < s->h; ++y)
			for (int x = 0; x < s->w; ++x)
				wrong += SurfacePixel(s, x, y) != convert(g.vid[(y / k) * Graphics::WIDTH + x / k]);
		EXPECT_EQ(wrong, 0) << "scale " << k;
	}
};

uint32_t Same(uint32_t p)
{
	return p;
}

TEST_F(BlitTest, FrameIsCopiedAtScaleOneAndDoubledAtScaleTwo)
{
	blit_frame(g.vid);
	ExpectFrameAt(Shell().screen, 1, Same);

	// The screens change the scale through the engine; the loop's next pass sets
	// the mode and copies the same frame into the larger window.
	engine.Scale = 2;
	ScriptedWindow* w = Show();
	w->onFrame = [](ScriptedWindow&) { ui::Engine::Ref().Exit(); };
	run_frame_loop();
	EXPECT_EQ(Shell().scale, 2);
	EXPECT_FLOAT_EQ(Shell().inverseScale, 0.5f);
	// The engine's draw cleared the frame; paint it again and copy.
	Pattern(g);
	blit_frame_scaled(g.vid, 2);
	ExpectFrameAt(Shell().screen, 2, Same);
}

TEST_F(BlitTest, SurfaceOfAnotherLayoutGetsConvertedPixels)
{
	// Blue in the high byte, red in the low one.
	SDL_Surface* bgr = SDL_CreateRGBSurface(SDL_SWSURFACE, Graphics::WIDTH, Graphics::HEIGHT, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0);
	ASSERT_NE(bgr, nullptr);
	Shell().screen = bgr;
	blit_frame(g.vid);
	ExpectFrameAt(bgr, 1, [](uint32_t p) { return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16); });
	Shell().screen = nullptr;
	SDL_FreeSurface(bgr);
}

TEST_F(BlitTest, NoSurfaceOrTooSmallASurfaceIsLeftAlone)
{
	Shell().screen = nullptr;
	blit_frame(g.vid); // nothing to do, nothing to crash
	SDL_Surface* small = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	ASSERT_NE(small, nullptr);
	SDL_FillRect(small, nullptr, 0x123456);
	Shell().screen = small;
	blit_frame_scaled(g.vid, 2);
	EXPECT_EQ(SurfacePixel(small, 99, 99), 0x123456u);
	Shell().screen = nullptr;
	SDL_FreeSurface(small);
}
}
