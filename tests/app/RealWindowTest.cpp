// One real window on an X server of its own: what reaches the screen after a copy.
#include "LoopFixture.h"
#include "XvfbServer.h"

#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Xlib keeps a few bytes of its own for the life of the process (its locale
// names); the leak checker is told they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libX11.so\n";
}

namespace
{
// The window's pixels as the X server shows them, 0x00RRGGBB.
std::vector<uint32_t> Grab(Display* d, Window w, int width, int height)
{
	std::vector<uint32_t> out;
	XImage* image = XGetImage(d, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
	if (!image)
		return out;
	out.reserve(size_t(width) * height);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			out.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
	XDestroyImage(image);
	return out;
}

TEST(RealWindow, CopyReachesTheScreenAtScaleOneAndTwo)
{
	if (system("command -v Xvfb >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "Xvfb is not installed";
	Xvfb server;
	ASSERT_TRUE(server.Start());
	// Later tests in this process go back to the dummy driver.
	struct Restore
	{
		std::string driver, display;
		~Restore()
		{
			setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
			if (display.empty())
				unsetenv("DISPLAY");
			else
				setenv("DISPLAY", display.c_str(), 1);
		}
	} restore{std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "dummy",
	          std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""};
	setenv("SDL_VIDEODRIVER", "x11", 1);
	setenv("DISPLAY", server.Name().c_str(), 1);
	ASSERT_EQ(sdl_startup(), 0);
	Display* viewer = XOpenDisplay(server.Name().c_str());
	ASSERT_NE(viewer, nullptr);

	Graphics g;
	for (int y = 0; y < Graphics::HEIGHT; ++y)
		for (int x = 0; x < Graphics::WIDTH; ++x)
			g.vid[y * Graphics::WIDTH + x] = (x < 300 ? 0xFF0000u : 0x0000FFu) | (y < 200 ? 0x00FF00u : 0);
	for (int scale : {1, 2})
	{
		Shell().screen = set_video_mode(scale, false);
		ASSERT_NE(Shell().screen, nullptr) << SDL_GetError();
		SDL_SysWMinfo wm;
		SDL_VERSION(&wm.version);
		ASSERT_EQ(SDL_GetWMInfo(&wm), 1);
		// Let the window be mapped before drawing into it.
		for (int i = 0; i < 20; ++i)
		{
			SDL_PumpEvents();
			usleep(20000);
		}
		if (scale == 2)
			blit_frame_scaled(g.vid, 2);
		else
			blit_frame(g.vid);
		wm.info.x11.lock_func();
		XSync(wm.info.x11.display, False);
		wm.info.x11.unlock_func();

		const int w = Graphics::WIDTH * scale, h = Graphics::HEIGHT * scale;
		const std::vector<uint32_t> shown = Grab(viewer, wm.info.x11.window, w, h);
		ASSERT_EQ(shown.size(), size_t(w) * h);
		int wrong = 0;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
				wrong += shown[size_t(y) * w + x] != g.vid[(y / scale) * Graphics::WIDTH + x / scale];
		EXPECT_EQ(wrong, 0) << "scale " << scale;
		// Frame pixel (350, 300) is blue; at scale 2 window pixel (599, 399) shows
		// frame pixel (299, 199), red and green.
		const int probeX = scale == 1 ? 350 : 599, probeY = scale == 1 ? 300 : 399;
		EXPECT_EQ(shown[size_t(probeY) * w + probeX], scale == 1 ? 0x0000FFu : 0xFFFF00u) << scale;
	}
	XCloseDisplay(viewer);
	Shell().screen = nullptr;
	SDL_Quit();
}
}
