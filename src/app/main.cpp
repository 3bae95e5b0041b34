// The fenmoss program: reads the command line and the preferences, opens the window, shows
// the game screen, runs the frame loop, and takes everything down in order.
#include <cstdio>

#include <SDL/SDL.h>

#include "app/Display.h"
#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "client/Client.h"
#include "client/ThumbnailBroker.h"
#include "client/OnlineClient.h"
#include "common/FloatMode.h"
#include "game/GameController.h"
#include "game/GameView.h"
#include "graphics/Graphics.h"
#include "ui/Engine.h"
#include "ui/StyleColours.h"

namespace
{
// A plain function, as the loop's clientTick pointer cannot hold a member function.
void ClientTick()
{
	Client::Instance().Tick();
}

// The box shown while a save link loads, before the frame loop runs.
void ShowLoadingBox(Graphics* g, int scale)
{
	const int w = ui::Engine::Ref().GetWidth(), h = ui::Engine::Ref().GetHeight();
	const char* text = "Loading save...";
	// The fill reaches one pixel past the outline on each side: 202 x 52 around 200 x 50.
	g->FillRect(w / 2 - 101, h / 2 - 26, 202, 52, 0, 0, 0, 210);
	g->DrawRect(w / 2 - 100, h / 2 - 25, 200, 50, 255, 255, 255, 180);
	ui::Colour c = ui::StyleColours::InfoTitle;
	g->DrawText(w / 2 - Graphics::TextWidth(text) / 2, h / 2 - 5, text, c.Red, c.Green, c.Blue, 255);
	if (scale == 2)
		blit_frame_scaled(g->vid, 2);
	else
		blit_frame(g->vid);
}
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	ArgumentMap arguments = parse_arguments(argc, argv);
	EnterWorkingDirectory(arguments);

	Client& client = Client::Instance();
	// Comes before Initialise, which is given the proxy chosen here.
	StartupSettings settings = ApplyArguments(arguments, client);
	client.Initialise(settings.proxy);
	ConnectThumbnailBroker(client);

	if (sdl_startup())
		return 1;
	// set_video_mode does not keep the surface; the blit functions do nothing until it is stored
	// here.
	Shell().screen = set_video_mode(settings.scale, settings.fullscreen);
	if (!Shell().screen)
	{
		std::fprintf(stderr, "Could not set the video mode %dx%d: %s\n", Graphics::WIDTH * settings.scale,
			Graphics::HEIGHT * settings.scale, SDL_GetError());
		return 1;
	}

	auto* g = new Graphics();
	ui::Engine& engine = ui::Engine::Ref();
	engine.g = g;
	// Scale here and Fullscreen below must match what set_video_mode recorded, or the first frame
	// would set the mode again.
	engine.Scale = settings.scale;
	Shell().inverseScale = 1.0f / float(settings.scale);
	engine.Fullscreen = settings.fullscreen;
	// Read by sdl_startup before any mode was set, while SDL still reports the desktop's size
	// rather than the window's.
	engine.SetMaxSize(Shell().desktopWidth, Shell().desktopHeight);
	engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	engine.FastQuit = client.GetPrefBool("FastQuit", true);
	engine.SetFrameLoop(run_frame_loop);
	LoopServices().clientTick = ClientTick;

	auto* controller = new GameController();
	engine.ShowWindow(controller->GetView());

	if (!arguments["open"].empty())
		OpenStartupFile(*controller, arguments["open"]);
	if (!arguments["fmsave"].empty())
	{
		ShowLoadingBox(g, settings.scale);
		OpenStartupLink(*controller, client, arguments["fmsave"]);
	}

	run_frame_loop();

	engine.CloseWindow();
	delete controller;
	// Cleared before the delete, so the engine is not left pointing at a freed frame buffer; the
	// controller goes earlier, while g still exists.
	engine.g = nullptr;
	delete g;
	client.Shutdown();
	return 0;
}
