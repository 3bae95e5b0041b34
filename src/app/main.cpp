// The fenmoss program until the game screen exists: the window, the frame loop
// and one message over an empty screen.
#include "app/Display.h"
#include "app/FrameLoop.h"
#include "common/FloatMode.h"
#include "dialogs/InformationMessage.h"
#include "graphics/Graphics.h"
#include "ui/Engine.h"
#include "ui/Window.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The screen under the message; once the message is gone the program ends.
class Backdrop : public ui::Window
{
public:
	Backdrop() : ui::Window(ui::Point(0, 0), ui::Point(Graphics::WIDTH, Graphics::HEIGHT)) {}
	void OnTick(float) override { ui::Engine::Ref().Exit(); }
};

int ScaleArgument(int argc, char** argv)
{
	for (int i = 1; i < argc; ++i)
		if (std::strncmp(argv[i], "scale:", 6) == 0)
			return std::atoi(argv[i] + 6) == 2 ? 2 : 1;
	return 1;
}
}

int main(int argc, char** argv)
{
	fenmoss::SetFlushToZero();
	const int scale = ScaleArgument(argc, argv);
	if (sdl_startup())
		return 1;
	Shell().screen = set_video_mode(scale, false);

	auto* g = new Graphics();
	ui::Engine& engine = ui::Engine::Ref();
	engine.g = g;
	engine.Scale = scale;
	Shell().inverseScale = 1.0f / float(scale);
	engine.Fullscreen = false;
	engine.SetMaxSize(Shell().desktopWidth, Shell().desktopHeight);
	engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	engine.SetFrameLoop(run_frame_loop);

	auto* backdrop = new Backdrop();
	engine.ShowWindow(backdrop);
	new InformationMessage("Fenmoss", "The game screen is on its way.");

	run_frame_loop();

	engine.CloseWindow();
	delete backdrop;
	engine.g = nullptr;
	delete g;
	return 0;
}
