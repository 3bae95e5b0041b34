/*
 * Runs one frame after another: pending events go to the engine, which then ticks and draws; the
 * loop sleeps to hold the frame limit, gives the periodic client tick, follows display-mode
 * changes and copies the frame buffer to the window. Time, sleep and events come through the
 * replaceable pointers in services, which nested loops share along with the shell state. A nested
 * loop ends through the engine's break flag, looked at before and after event handling.
 */
#include "app/FrameLoop.h"

#include <cstdio>

#include "app/Display.h"
#include "graphics/Graphics.h"
#include "ui/Engine.h"

#include <SDL/SDL.h>

namespace
{
FrameLoopServices services = {SDL_GetTicks, SDL_Delay, SDL_PollEvent, nullptr};

// Only the left-hand modifiers reach the screens.
struct Modifiers
{
	bool shift, ctrl, alt;
};

Modifiers LeftModifiers(SDLMod mod)
{
	return {(mod & KMOD_LSHIFT) != 0, (mod & KMOD_LCTRL) != 0, (mod & KMOD_LALT) != 0};
}

int ToFrame(int windowCoordinate)
{
	// At scale 2 the factor is 0.5, so window x 301 becomes frame x 150; the cast drops the
	// fraction.
	return int(float(windowCoordinate) * Shell().inverseScale);
}

void Dispatch(ui::Engine& engine, const SDL_Event& event)
{
	switch (event.type)
	{
	case SDL_KEYDOWN:
	case SDL_KEYUP:
	{
		const Modifiers m = LeftModifiers(event.key.keysym.mod);
		const int key = event.key.keysym.sym;
		const uint16_t character = event.key.keysym.unicode;
		if (event.type == SDL_KEYDOWN)
			engine.HandleKeyPress(key, character, m.shift, m.ctrl, m.alt);
		else
			engine.HandleKeyRelease(key, character, m.shift, m.ctrl, m.alt);
		break;
	}
	case SDL_MOUSEMOTION:
		engine.HandleMouseMove(ToFrame(event.motion.x), ToFrame(event.motion.y));
		break;
	case SDL_MOUSEBUTTONDOWN:
	{
		const int x = ToFrame(event.button.x), y = ToFrame(event.button.y);
		if (event.button.button == SDL_BUTTON_WHEELUP)
			engine.HandleMouseWheel(x, y, 1);
		else if (event.button.button == SDL_BUTTON_WHEELDOWN)
			engine.HandleMouseWheel(x, y, -1);
		else
			engine.HandleMouseDown(x, y, event.button.button);
		break;
	}
	case SDL_MOUSEBUTTONUP:
		// The wheel's clicks already arrived as wheel steps.
		if (event.button.button != SDL_BUTTON_WHEELUP && event.button.button != SDL_BUTTON_WHEELDOWN)
			engine.HandleMouseUp(ToFrame(event.button.x), ToFrame(event.button.y), event.button.button);
		break;
	case SDL_QUIT:
		if (engine.GetFastQuit() || engine.CloseWindow())
			engine.Exit();
		break;
	default:
		break;
	}
}

// Follows a scale or full-screen change the screens made through the engine.
void ApplyDisplayMode(ui::Engine& engine)
{
	ShellState& shell = Shell();
	if (engine.Scale == shell.scale && engine.Fullscreen == shell.fullscreen)
		return;
	// set_video_mode overwrites both values in the shell, even when it fails, so they are saved
	// first.
	const int oldScale = shell.scale;
	const bool oldFullscreen = shell.fullscreen;
	SDL_Surface* surface = set_video_mode(engine.Scale, engine.Fullscreen);
	if (!surface)
	{
		// A mode the display refuses must not leave the game without a window.
		std::fprintf(stderr, "Could not change the video mode: %s\n", SDL_GetError());
		// Restoring the engine's values also keeps the next frame from trying the refused mode
		// again.
		engine.Scale = oldScale;
		engine.Fullscreen = oldFullscreen;
		surface = set_video_mode(oldScale, oldFullscreen);
	}
	shell.screen = surface;
	shell.inverseScale = 1.0f / float(engine.Scale);
}
}

FrameLoopServices& LoopServices()
{
	return services;
}

void UseSdlLoopServices()
{
	services.ticks = SDL_GetTicks;
	services.delay = SDL_Delay;
	services.pollEvent = SDL_PollEvent;
}

void run_frame_loop()
{
	ui::Engine& engine = ui::Engine::Ref();
	// Each level of nesting measures its own frames.
	float averageFrameTime = 0;
	// Includes the sleep and feeds the reported rate; averageFrameTime covers the work alone and
	// decides how long to sleep.
	float averageCorrectedTime = 0;
	while (engine.Running())
	{
		if (engine.Broken())
		{
			engine.UnBreak();
			return;
		}
		SDL_Event event;
		while (services.pollEvent(&event))
			Dispatch(engine, event);
		// A handler may have set the flag just now; leaving here avoids another tick and draw.
		// Clearing it keeps the enclosing loop from ending too.
		if (engine.Broken())
		{
			engine.UnBreak();
			return;
		}

		const uint32_t frameStart = services.ticks();
		engine.Tick();
		engine.Draw();
		const uint32_t frameTime = services.ticks() - frameStart;
		averageFrameTime = 0.8f * averageFrameTime + 0.2f * float(frameTime);

		uint32_t correctedTime = frameTime;
		if (engine.FpsLimit > 2)
		{
			// With a limit of 60 and an average of 5 ms, wait is about 11.67 and the sleep 12 ms.
			const float wait = 1000.0f / engine.FpsLimit - averageFrameTime;
			if (wait > 0)
			{
				services.delay(uint32_t(wait + 0.5f));
				correctedTime = services.ticks() - frameStart;
			}
		}
		averageCorrectedTime = 0.95f * averageCorrectedTime + 0.05f * float(correctedTime);
		engine.SetFps(1000.0f / averageCorrectedTime);

		// Signed: a frame that began before a nested loop ticked the client is
		// not 49 days later than that tick.
		if (int32_t(frameStart - Shell().lastClientTick) > 250)
		{
			// Stored before the call, so a nested loop opened by the tick does not tick again at
			// once.
			Shell().lastClientTick = frameStart;
			if (services.clientTick)
				services.clientTick();
		}

		// Done before the copy, so that the surface already has the size the engine's scale calls
		// for.
		ApplyDisplayMode(engine);
		if (engine.g)
		{
			if (engine.Scale == 2)
				blit_frame_scaled(engine.g->vid, 2);
			else
				blit_frame(engine.g->vid);
		}
	}
}
