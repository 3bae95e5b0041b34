#pragma once

#include <cstdint>

struct SDL_Surface;

// The window the frame buffer is shown in, and what the shell knows about it.
struct ShellState
{
	int scale = 1;               // 1 or 2: each frame pixel becomes scale x scale
	bool fullscreen = false;
	SDL_Surface* screen = nullptr; // the video surface; null when no mode is set
	float inverseScale = 1;      // 1 / scale, maps window to frame-buffer coordinates
	int desktopWidth = 0;        // read at SDL start-up
	int desktopHeight = 0;
	uint32_t lastClientTick = 0; // millisecond clock at the last client tick, shared by nested loops
};

ShellState& Shell();

// Starts SDL's video, reads the desktop size, sets the caption; 0 on success, 1
// (after printing SDL's reason) on failure.
int sdl_startup();
// Records scale and full screen in the shell state and sets a 629*scale x
// 424*scale video mode; returns the new surface (possibly null) without keeping it.
SDL_Surface* set_video_mode(int scale, bool fullscreen);

// Copy the 629 x 424 frame buffer to the shell's surface and show it; nothing
// happens without a surface. The scaled copy repeats each pixel factor times
// across and each row factor times down.
void blit_frame(const uint32_t* pixels);
void blit_frame_scaled(const uint32_t* pixels, int factor);
