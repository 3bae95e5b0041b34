#pragma once

#include <cstdint>

#include "game/tool/Tool.h"

// Decoration blend modes.
constexpr int DECO_DRAW = 0;     // set, no blending
constexpr int DECO_ADD = 1;
constexpr int DECO_SUBTRACT = 2;
constexpr int DECO_MULTIPLY = 3;
constexpr int DECO_DIVIDE = 4;
constexpr int DECO_SMUDGE = 5;
constexpr int DECO_CLEAR = 6;

// Colours particles with the decoration colour in one blend mode. The model writes the colour
// bytes whenever the decoration colour changes.
class DecorationTool : public Tool
{
public:
	int decoMode;                    // DECO_*
	uint8_t Red = 0, Green = 0, Blue = 0, Alpha = 0;

	DecorationTool(int mode, std::string name, std::string description, int r, int g, int b,
		std::string identifier);
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	void DrawFill(Simulation*, Brush*, ui::Point) override {}
};
