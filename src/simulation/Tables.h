#pragma once

#include <cstdint>
#include <string>

#include "simulation/Element.h"

constexpr int WALL_TYPE_COUNT = 16;

// One row of the wall-type table; the row index is the value stored in wallMap.
struct WallType
{
	uint32_t colour;      // 0xRRGGBB
	uint32_t glowColour;  // second colour for glowing and patterned walls, 0 = none
	int drawStyle;        // 0..4, the renderer's pattern for the cell and the icon
	IconFunc IconGenerator; // the renderer's wall-icon function
	const char* name;
	const char* description;
};

// One Game-of-Life rule family; number is the row index.
struct GolType
{
	const char* name;
	uint32_t colour;      // 0xRRGGBB
	int32_t number;
	const char* description;
};

// One menu section; the row index is the section number.
struct MenuSection
{
	const char* icon;     // one glyph of the built-in font
	const char* name;
};
