#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// The constant tables. Each call returns a fresh copy of the rows; the count is the size.
std::vector<GolType> make_gol_types();                   // 24 rows, number = row index
std::vector<std::array<int32_t, 10>> make_gol_rules();  // 25 rows; row g is type g - 1; columns 0..8 by
                                                         // live neighbours (bit 1 survive, bit 2 birth), 9 = states
std::vector<int32_t> make_legacy_gol_ids();              // 24 element ids old saves used per Game-of-Life type
std::vector<MenuSection> make_menu_sections();           // the 15 sections the simulation keeps
std::vector<WallType> make_wall_types();                 // 16 rows, row index = wall value

// A copy of the wall table for the renderer's wall-icon function; filled once at start-up.
extern std::vector<WallType> globalWallTypes;
void init_wall_types_global();

// Wall values (rows of the wall table).
constexpr uint8_t WL_ERASE = 0;
constexpr uint8_t WL_CONDUCTIVE_WALL = 1;
constexpr uint8_t WL_EWALL = 2;
constexpr uint8_t WL_DETECTOR = 3;
constexpr uint8_t WL_STREAMLINE = 4;
constexpr uint8_t WL_FAN = 5;
constexpr uint8_t WL_LIQUID_WALL = 6;
constexpr uint8_t WL_ABSORB_WALL = 7;
constexpr uint8_t WL_WALL = 8;
constexpr uint8_t WL_AIRONLY_WALL = 9;
constexpr uint8_t WL_POWDER_WALL = 10;
constexpr uint8_t WL_CONDUCTOR = 11;
constexpr uint8_t WL_EHOLE = 12;
constexpr uint8_t WL_GAS_WALL = 13;
constexpr uint8_t WL_GRAVITY_WALL = 14;
constexpr uint8_t WL_ENERGY_WALL = 15;
