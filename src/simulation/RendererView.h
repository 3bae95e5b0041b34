#pragma once

#include <cstdint>

class Simulation;

// What of the renderer an element's graphics function sees: the pixel-mode bits it
// answers with, and the few renderer fields some graphics functions read. The renderer
// derives from RendererView; the simulation includes only this header, never the
// renderer's own.

// Pixel-mode bits that element graphics functions set.
constexpr int PMODE = 0x00000FFF;
constexpr int PMODE_NONE = 0x00000000;
constexpr int PMODE_FLAT = 0x00000001;
constexpr int PMODE_BLOB = 0x00000002;
constexpr int PMODE_BLUR = 0x00000004;
constexpr int PMODE_GLOW = 0x00000008;
constexpr int PMODE_SPARK = 0x00000010;
constexpr int PMODE_FLARE = 0x00000020;
constexpr int PMODE_LFLARE = 0x00000040;
constexpr int PMODE_ADD = 0x00000080;
constexpr int PMODE_BLEND = 0x00000100;
constexpr int PSPEC_STICKMAN = 0x00000200;
constexpr int OPTIONS = 0x0000F000;
constexpr int NO_DECO = 0x00001000;
constexpr int DECO_FIRE = 0x00002000;
constexpr int FIREMODE = 0x00FF0000;
constexpr int FIRE_ADD = 0x00010000;
constexpr int FIRE_BLEND = 0x00020000;
constexpr int EFFECT = 0xFF000000;
constexpr int EFFECT_GRAVIN = 0x01000000;
constexpr int EFFECT_GRAVOUT = 0x02000000;
constexpr int EFFECT_LINES = 0x04000000;
constexpr int EFFECT_DBGLINES = 0x08000000;

// One element's kept graphics answer; isReady 0 = not kept yet. Scripting clears an
// entry when the element's properties or graphics change.
struct GraphicsCacheEntry
{
	int32_t isReady = 0;
	int32_t pixelMode = 0;
	int32_t colA = 0, colR = 0, colG = 0, colB = 0;
	int32_t fireA = 0, fireR = 0, fireG = 0, fireB = 0;
};

// A default-constructed view has zero palettes and no simulation: enough for graphics
// functions under test that read none of them.
struct RendererView
{
	Simulation* sim = nullptr;             // the simulation drawn, not owned
	uint8_t flamePalette[200 * 3] = {};    // RGB triples; FIRE reads them by byte offset
	uint8_t plasmaPalette[200 * 3] = {};   // RGB triples; PLSM reads them by byte offset
	int32_t decorationsEnabled = 1;        // decoration colours are drawn while non-zero
	GraphicsCacheEntry graphicsCache[256]; // kept answers by element id; PIPE copies the carried element's
};
