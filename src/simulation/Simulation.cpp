/*
 * Builds, empties and tears down the world, and packs portal orbit bytes. The constructor zeroes
 * the settings, creates the two field objects, fills the element, wall, tool and rule tables, and
 * only then calls Clear, which needs the fields and the edge mode in place. Clear is also the way
 * back to an empty world later on, leaving tables and settings alone.
 */
#include "simulation/Simulation.h"

#include <cstring>

#include "simulation/AirField.h"
#include "simulation/ElementList.h"
#include "simulation/GravityField.h"
#include "simulation/tools/SimTool.h"

Simulation::Simulation()
{
	// Everything construction does not set explicitly starts at zero.
	currentTick = 0;
	std::memset(&player1, 0, sizeof(player1));
	std::memset(&player2, 0, sizeof(player2));
	fighterCount = 0;
	lightningCounter = 0;
	gravityWallChanged = false;
	std::memset(&emptyParticle, 0, sizeof(emptyParticle));
	std::memset(moveRules, 0, sizeof(moveRules));
	lastActiveIndex = 0;
	freeIndex = 0;
	partCount = 0;
	wirelessPending = 0;
	forceStackingCheck = 0;
	empFlash = 0;
	std::memset(golMap, 0, sizeof(golMap));
	std::memset(stackCount, 0, sizeof(stackCount));
	edgeMode = 0;
	gravityMode = 0;
	legacyEnable = 0;
	ambientHeatEnable = 0;
	waterEEnabled = 0;
	sandColour = 0;
	lovePresent = 0;
	lolzPresent = 0;
	std::memset(loveCells, 0, sizeof(loveCells));
	std::memset(lolzCells, 0, sizeof(lolzCells));

	// Directions run clockwise on screen from the upper left, y growing downwards. Opposite
	// directions are four apart: 0 is (-1, -1) and 4 is (1, 1).
	static const int32_t offsetX[PORTAL_DIRECTIONS] = {-1, 0, 1, 1, 1, 0, -1, -1};
	static const int32_t offsetY[PORTAL_DIRECTIONS] = {-1, -1, -1, 0, 1, 1, 1, 0};
	for (int d = 0; d < PORTAL_DIRECTIONS; d++)
	{
		portalOffsetX[d] = offsetX[d];
		portalOffsetY[d] = offsetY[d];
	}
	paused = 0;
	frameStep = 0;
	prettyPowders = 0;
	sandColourCounter = 0;
	std::memset(typeCounts, 0, sizeof(typeCounts));

	gravityField = new GravityField();
	// The field shares this object's wall map by pointer, and the gravity pointers below alias the
	// field's own grids, so neither side holds a copy.
	gravityField->wallMap = wallMap;
	gravityX = gravityField->forceX;
	gravityY = gravityField->forceY;
	gravityMagnitude = gravityField->magnitude;
	gravityMass = gravityField->mass;

	airField = new AirField(this);
	airField->wallMap = wallMap;
	airField->electricMap = electricMap;
	airField->fanVelocityX = fanVelocityX;
	airField->fanVelocityY = fanVelocityY;
	airVelocityX = &airField->velocityX[0][0];
	airVelocityY = &airField->velocityY[0][0];
	airPressure = &airField->pressure[0][0];
	airHeat = &airField->ambientHeat[0][0];

	std::vector<MenuSection> const sections = make_menu_sections();
	for (int k = 0; k < MENU_SECTION_COUNT; k++)
		menuSections[k] = sections[k];
	std::vector<WallType> const walls = make_wall_types();
	for (int k = 0; k < WALL_TYPE_COUNT; k++)
		wallTypes[k] = walls[k];

	std::vector<Element> const list = make_element_list();
	// Ids past the end of the list get a default record, so every id below PT_NUM can be indexed.
	for (int id = 0; id < PT_NUM; id++)
		elements[id] = id < int(list.size()) ? list[id] : Element();

	tools = make_sim_tool_list();

	std::vector<std::array<int32_t, 10>> const rules = make_gol_rules();
	for (int r = 0; r < NGOL + 1; r++)
		for (int c = 0; c < 10; c++)
			golRules[r][c] = rules[r][c];
	std::vector<GolType> const types = make_gol_types();
	for (int k = 0; k < NGOL; k++)
		golTypes[k] = types[k];

	// Must follow the element table, since the rules are derived from its records.
	InitMoveRules();

	Clear();
	gravityField->BuildMask();
}

Simulation::~Simulation()
{
	delete gravityField;
	delete airField;
	for (SimTool* tool : tools)
		delete tool;
	tools.clear();
}

void Simulation::Clear()
{
	empFlash = 0;
	signs.clear();
	std::memset(wallMap, 0, sizeof(wallMap));
	std::memset(electricMap, 0, sizeof(electricMap));

	std::memset(parts, 0, sizeof(parts));
	// Free slots are chained through life, each naming the next: 0 to 1, 1 to 2, up to the last
	// slot, whose -1 ends the chain. The memset has to come first or it would wipe these links.
	for (int i = 0; i < NPART - 1; i++)
		parts[i].life = i + 1;
	parts[NPART - 1].life = -1;
	freeIndex = 0;
	lastActiveIndex = 0;

	std::memset(partMap, 0, sizeof(partMap));
	std::memset(fanVelocityX, 0, sizeof(fanVelocityX));
	std::memset(fanVelocityY, 0, sizeof(fanVelocityY));
	std::memset(energyMap, 0, sizeof(energyMap));
	std::memset(wireless, 0, sizeof(wireless));
	std::memset(golNeighbours, 0, sizeof(golNeighbours));
	std::memset(portalParticles, 0, sizeof(portalParticles));
	std::memset(fighters, 0, sizeof(fighters));
	std::memset(typeCounts, 0, sizeof(typeCounts));

	fighterCount = 0;
	// Only the spawned flag is reset for the two players; their other fields keep their values,
	// unlike the fighters, which are zeroed whole.
	player1.spawned = 0;
	player2.spawned = 0;

	if (gravityField)
		gravityField->Clear();
	if (airField)
		airField->Clear();

	// Runs after the wall map is zeroed, so that anything the mode writes there is not wiped.
	SetEdgeMode(edgeMode);
}

void Simulation::SplitOrbitBytes(int a, int b, int ba[4], int bb[4])
{
	for (int k = 0; k < 4; k++)
	{
		// The mask removes the sign bits that shifting a negative number brings in, so each byte
		// lands in 0..255: 0x04030201 splits into 1, 2, 3, 4.
		ba[k] = (a >> (8 * k)) & 0xFF;
		bb[k] = (b >> (8 * k)) & 0xFF;
	}
}

void Simulation::JoinOrbitBytes(int& a, int& b, const int ba[4], const int bb[4])
{
	// Unsigned, so a top byte of 128 or more does not overflow the shift.
	a = int(uint32_t(ba[3]) << 24 | uint32_t(ba[2] & 0xFF) << 16 | (uint32_t(ba[1]) << 8 & 0xFFFF) | uint32_t(ba[0] & 0xFF));
	// Excess bits of an entry never reach its neighbours: bytes 0 and 2 are masked first, byte 1
	// after its shift, and byte 3 loses them off the top. An entry of 0x1FF counts as 0xFF.
	b = int(uint32_t(bb[3]) << 24 | uint32_t(bb[2] & 0xFF) << 16 | (uint32_t(bb[1]) << 8 & 0xFFFF) | uint32_t(bb[0] & 0xFF));
}
