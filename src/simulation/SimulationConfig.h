#pragma once

// World dimensions and fixed table sizes shared by the whole simulation.
constexpr int XRES = 612;              // pixels per row
constexpr int YRES = 384;              // pixel rows
constexpr int CELL = 4;                // pixels per cell side (air, walls, fans, gravity)
constexpr int XCELLS = XRES / CELL;    // 153 cell columns
constexpr int YCELLS = YRES / CELL;    // 96 cell rows
constexpr int NPART = XRES * YRES;     // 235008 particle slots
constexpr int CHANNELS = 101;          // wireless and portal channels 0..100
constexpr int PORTAL_DIRECTIONS = 8;
constexpr int PORTAL_SLOTS = 80;       // particles held per portal channel and direction
constexpr int MAX_FIGHTERS = 256;
constexpr int NGOL = 24;               // Game-of-Life types
constexpr int PATTERN_BLOCK = 9;       // LOVE/LOLZ pattern block side in pixels
constexpr int PATTERN_XBLOCKS = XRES / PATTERN_BLOCK; // 68
constexpr int PATTERN_YBLOCKS = YRES / PATTERN_BLOCK; // 42
constexpr int MENU_SECTION_COUNT = 15; // sections 0..14 kept by the simulation

// Whether pixel (x, y) lies in the world.
constexpr bool InWorld(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// Temperatures are kelvin, kept within these bounds.
constexpr float MIN_TEMP = 0.0f;
constexpr float MAX_TEMP = 9999.0f;
