#pragma once

#include <cstdint>

class Simulation;

// One element's kept graphics answer; isReady 0 = not kept yet.
struct GraphicsCacheEntry
{
	int32_t isReady = 0;
	int32_t pixelMode = 0;
	int32_t colA = 0, colR = 0, colG = 0, colB = 0;
	int32_t fireA = 0, fireR = 0, fireG = 0, fireB = 0;
};

// Draws a Simulation. Only the members that element graphics functions read are here so far.
class Renderer
{
public:
	uint8_t flamePalette[200 * 3] = {};  // RGB triples; FIRE reads them by byte offset
	uint8_t plasmaPalette[200 * 3] = {}; // RGB triples; PLSM reads them by byte offset
	int32_t decorationsEnabled = 1;      // decoration colours are drawn while non-zero
	Simulation* sim = nullptr;           // the simulation drawn, not owned
	GraphicsCacheEntry graphicsCache[256]; // kept answers by element id
};
