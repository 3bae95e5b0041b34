#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "simulation/Element.h"
#include "simulation/ElementIds.h"
#include "simulation/step/LoopElement.h"
#include "simulation/Particle.h"
#include "simulation/SimulationConfig.h"
#include "simulation/StickmanState.h"
#include "simulation/Sign.h"
#include "simulation/CursorSample.h"
#include "simulation/Snapshot.h"
#include "simulation/Tables.h"

class AirField;
class GravityField;
class SimTool;
class Brush;
class BrushShape;
class GameSave;

// The whole world: particles and their maps, cells (walls, fans, electric timers),
// the air and gravity fields, element records, signs, stickmen, portals and settings.
// One fixed block: nothing in it is allocated per frame. Other parts of the simulation
// read and write the members directly. Too big for the stack: always allocate with new.
class Simulation
{
public:
	GravityField* gravityField;          // owned
	AirField* airField;                  // owned
	std::vector<Sign> signs;
	Element elements[PT_NUM];            // by element id
	std::vector<SimTool*> tools;         // owned simulation tools
	WallType wallTypes[WALL_TYPE_COUNT]; // index = wall value
	GolType golTypes[NGOL];
	int32_t golRules[NGOL + 1][10];      // row g (1..24) is type g - 1; column 9 = states
	MenuSection menuSections[MENU_SECTION_COUNT];
	int32_t currentTick;                 // frames run by the update loop

	StickmanState player1, player2;
	StickmanState fighters[MAX_FIGHTERS]; // addressed by a fighter's tmp
	uint8_t fighterCount;                // live fighters

	int32_t lightningCounter;
	bool gravityWallChanged;             // rebuild the gravity mask at the next step

	Particle portalParticles[CHANNELS][PORTAL_DIRECTIONS][PORTAL_SLOTS];
	Particle emptyParticle;              // all zero; copied over a portal slot to empty it
	int32_t portalOffsetX[PORTAL_DIRECTIONS];
	int32_t portalOffsetY[PORTAL_DIRECTIONS];
	int32_t wireless[CHANNELS][2];       // [0] active this frame, [1] active next frame

	uint8_t moveRules[PT_NUM][PT_NUM];   // by moving type, occupant type: 0 blocked, 1 push, 2 share, 3 decide

	int32_t lastActiveIndex;             // highest slot that may be live
	int32_t freeIndex;                   // head of the free chain, -1 = none
	int32_t partCount;                   // live particles at the last map rebuild
	int32_t typeCounts[PT_NUM];          // presence counters, not exact counts
	int32_t wirelessPending;             // frames the wireless channels still shift
	int32_t forceStackingCheck;          // non-zero: the next update loop checks stacking
	int32_t empFlash;                    // EMP flash intensity

	uint8_t golMap[YRES][XRES];          // Game-of-Life type number of live cells this step
	uint8_t golNeighbours[YRES][XRES][NGOL + 1]; // [0] live cells around, [g] of type g

	float* airVelocityX;                 // airField grids, YCELLS x XCELLS
	float* airVelocityY;
	float* airPressure;
	float* airHeat;
	float* gravityX;                     // gravityField grids, refreshed after each exchange
	float* gravityY;
	float* gravityMagnitude;
	float* gravityMass;

	uint8_t wallMap[YCELLS][XCELLS];     // wall type, 0 = none
	uint8_t electricMap[YCELLS][XCELLS]; // electric timer
	bool electricMapAt12 = true;         // some timer may be 12 (powers conductors): derived by the
	                                     // frame's countdown, set by every other writer of a 12
	float fanVelocityX[YCELLS][XCELLS];
	float fanVelocityY[YCELLS][XCELLS];

	Particle parts[NPART];
	uint32_t partMap[YRES][XRES];        // ordinary particles by pixel
	uint32_t energyMap[YRES][XRES];      // TYPE_ENERGY particles by pixel
	int32_t stackCount[YRES][XRES];      // particles on each pixel at the last rebuild

	int32_t edgeMode;                    // 0 void, 1 solid
	int32_t gravityMode;                 // 0 vertical, 1 off, 2 radial
	int32_t legacyEnable;
	int32_t ambientHeatEnable;
	int32_t waterEEnabled;
	int32_t paused;
	int32_t frameStep;                   // single frames still to run while paused
	int32_t prettyPowders;               // vary powder colours at creation
	int32_t sandColour;                  // colour offset for that variation
	int32_t sandColourCounter;

	uint8_t lovePresent;
	int32_t loveCells[PATTERN_XBLOCKS][PATTERN_YBLOCKS];
	uint8_t lolzPresent;
	int32_t lolzCells[PATTERN_XBLOCKS][PATTERN_YBLOCKS];

	Simulation();
	~Simulation();
	Simulation(const Simulation&) = delete;
	Simulation& operator=(const Simulation&) = delete;

	// Empties the world and re-applies the edge mode; settings survive.
	void Clear();

	// One frame: fields, map rebuild, timers, then the particle update loop.
	void Step();

	// --- particle creation and removal ---
	int CreatePart(int slot, int x, int y, int type);
	int CreatePartInFreeSlot(int x, int y, int type);
	void KillPart(int i);
	void DeletePartAt(int x, int y);
	// Retypes particle i at pixel (x, y) to element t (disabled: 0) and moves its map entry to
	// t's map. ChangePartType first refuses a pixel outside the world, an id outside 0..255
	// and a slot outside the array; ChangePartTypeRaw skips those checks, for callers that
	// hold a live particle on its own pixel.
	void ChangePartType(int i, int x, int y, int t);
	void ChangePartTypeRaw(int i, int x, int y, int t);
	int FindNearestPart(int i, int type, int maxDistance);
	int ElementIdByName(const std::string& name) const;
	void UnlinkSoap(int i);

	// Sparks the connected unsparked body of matchElement (-1: derive) from (x, y) by creating
	// fullType over it. 1 when something was created or the start does not qualify, 0 when
	// nothing was, -1 when the work stack overflows.
	int FloodSparkInst(int x, int y, int fullType, int matchElement);

	// --- property flood (TNT's fuse timer, the property editor) ---
	// Writes the 4 bytes at value into the field at byte offset propOffset of every particle
	// of the connected body of the element at (x, y); propType is the PropertyType code
	// (0 element id, 2 int, 3 unsigned, 4 float; other codes write nothing). Always 0.
	int FloodFillProperty(int x, int y, size_t propOffset, const void* propValue, int propType);

	// Gravity at a pixel: the Newtonian force times f plus the gravity mode's pull of strength g.
	void GravityAt(int x, int y, float g, float f, float& gx, float& gy) const;

	// Move test of the move rules (0 blocked, 1 push, 2 share); creation asks it on occupied
	// pixels and wall cells. out receives the pixel's entry with its element id refreshed.
	// It does not check that (x, y) lies in the world; TestMove does.
	int TestMoveRaw(int t, int x, int y, uint32_t* out);

	// --- loading and saving regions (defined by the save library, client/SaveRegion.cpp) ---
	// Places a document at a cell-aligned offset, mapping its palette ids to the running
	// element ids; a document that cannot be parsed throws ParseException before anything
	// changes. Null does nothing. Returns 0.
	int LoadAt(int x, int y, GameSave* save);
	int Load(GameSave* save); // LoadAt(0, 0, save)
	// The cells from corner to corner (any order; the cell holding the far corner is not
	// included) as a new document: particles, palette, signs, walls and fans.
	std::unique_ptr<GameSave> SaveRegion(int x1, int y1, int x2, int y2);
	std::unique_ptr<GameSave> SaveWhole();
	// The four bytes of a and of b, lowest first, and back (portals keep their orbits so).
	static void SplitOrbitBytes(int a, int b, int ba[4], int bb[4]);
	static void JoinOrbitBytes(int& a, int& b, const int ba[4], const int bb[4]);

	// --- particle update loop ---
	// Set by the powered pipe's trigger and by region loading, for every simulation in the
	// process; the next update loop turns the trigger bits into requests and clears it.
	static inline std::atomic<bool> ppipTriggered{false};

	// The frame's particle work: world passes, then each particle's physics, element update
	// and movement, in slot order. Called only by Step; its stages are in step/.
	void UpdateParticles();
	// Frame counter, lightning, stacking, LOVE/LOLZ, WIRE, PPIP, Game of Life, wireless,
	// presence counters, life and kill: the passes that run before any particle moves.
	void RunWorldPasses();

	// Fills moveRules from the element records (and refreshes loopElements); run again after
	// any Weight or Properties change.
	void InitMoveRules();
	// The update loop's compact copy of the element records, by element id; rebuilt at the
	// start of every update loop.
	LoopElement loopElements[PT_NUM];
	// What the map rebuild of a running frame learns for the same frame's life and kill
	// pass, so that pass need not read every particle again: the live particles of each
	// element and the slots whose life it changes or which it removes. The pass uses it when
	// no world pass in between created, removed or retyped a particle.
	struct LifeCensus
	{
		bool valid = false;
		int32_t counts[PT_NUM];      // live particles by element id (enabled elements only)
		std::vector<int32_t> slots;  // in slot order
	};
	LifeCensus lifeCensus;
	// 0 outside the world, else TestMoveRaw.
	int TestMove(int t, int x, int y, uint32_t* out);
	// 1 when particle i at pixel (x, y) may be put at (nx, ny): the occupant was pushed aside
	// or shares the pixel; 0 when it stays or was absorbed on the way.
	int TryMove(int i, int x, int y, int nx, int ny);
	// TryMove to the pixel of (fx, fy); on success the position and the map entry follow.
	// 0 blocked, 1 moved, -1 moved out of the inner area and killed.
	int MoveToFloat(int i, int x, int y, float fx, float fy);
	// For INSL: the element midway between particles i and j; otherwise t when the particle
	// midway is of element t. 0 when nothing matches.
	int TypeBetween(int i, int j, int t) const;
	// Moves liquid particle i to a free pixel lower down in its connected body of liquid.
	// Liquid particles whose tmp2 equals mark are unvisited. 0 when it was moved, else 1.
	int EqualiseWater(int x, int y, int i, int level, int mark);

	// Powers the conductive wall cells connected to cell (cx, cy).
	void SparkConductiveWalls(int cx, int cy);

	// Photon optics. Unit normal of the surface a particle of element t (negative: the glass
	// boundary, for refraction) meets moving from (x, y) along (dx, dy); 0 when none.
	int FindSurfaceNormal(int t, float x, float y, float dx, float dy, float& nx, float& ny);
	// Middle wavelength index of the band a photon refracts with (ctype may narrow to it);
	// -1 for ctype 0.
	static int WavelengthBin(int& ctype);
	void EmitGlowPhoton(int i);      // photon i passing a GLOW particle
	void EmitCherenkovPhoton(int i); // fast neutron i inside GLAS
	// The surface normal from a boundary pixel, and what counts as an obstacle for element t
	// (negative: GLAS, for refraction); the walk along the boundary is the optics' own.
	int SurfaceNormal(int t, int x, int y, float dx, float dy, float& nx, float& ny);
	int IsObstacle(int t, int x, int y);
	static int DirectionMask(float dx, float dy);

	// --- painting: brush stamps, rectangles, lines and boxes of particles (Painting.cpp) ---
	// The type is 32 bits: element id in the low 8, tool data above (CreatePart reads it);
	// 0 deletes. Particles are made with slot -2, placement by a drawing tool.
	int PaintBrush(int x, int y, int type, BrushShape* brush);         // always 0
	int PaintRect(int x, int y, int rx, int ry, int type);             // 1 done, 0 refused or a creation failed
	int PaintRectChecked(int x, int y, int rx, int ry, int type);      // 0 for FIGH and PSEUDO_UNSTAMPED, else PaintRect
	void PaintBrushLine(int x1, int y1, int x2, int y2, int type, BrushShape* brush);
	void PaintRectLine(int x1, int y1, int x2, int y2, int rx, int ry, int type);
	void PaintBox(int x1, int y1, int x2, int y2, int type);
	void ClearArea(int x, int y, int width, int height);               // walls and particles

	// --- walls, fans and edges (Walls.cpp); coordinates are pixels ---
	int SetWallCell(int x, int y, int wall);                           // always 1
	int PaintWallBrush(int x, int y, int rx, int ry, int wall, BrushShape* brush); // always 1; a brush's radius wins
	void PaintWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, BrushShape* brush);
	void PaintWallBox(int x1, int y1, int x2, int y2, int wall);
	// partType and oldWall -1: derived from the start. 0 when there was nothing to erase.
	int FloodFillWalls(int x, int y, int newWall, int partType, int oldWall);
	void SetEdgeMode(int mode);                                        // 0 void, 1 solid

	// --- fills, undo snapshots, tools over areas, decoration, cursor sample (Fills.cpp,
	// Snapshot.cpp, ToolApply.cpp, Decoration.cpp, CursorSample.cpp); coordinates are pixels ---
	// Fills the connected area of matchElement (-1: derive from the type) on cells holding
	// matchWall (-1: the start cell's) by stamping type; type 0 erases. 1 when a stamp
	// succeeded or the start does not match, 0 when nothing was stamped or the start lies
	// outside the world, -1 when the work stack overflows.
	int FloodFillParts(int x, int y, int type, int matchElement, int matchWall);
	// Rebuilds both particle maps, the stack counts, the free chain and partCount from the
	// particle array (the frame step does it every frame).
	void RebuildParticleMaps();
	// A copy of the grids and particle arrays for undo; the caller owns it.
	std::unique_ptr<Snapshot> TakeSnapshot();
	// Writes a snapshot back (it stays unchanged) and rebuilds the maps, the free chain and
	// the counts at once, so creation before the next frame never takes a restored slot.
	void RestoreSnapshot(const Snapshot& snapshot);
	// Simulation tool number tool (index in tools; others do nothing) over a brush, a line of
	// brush stamps and a box with both corners clamped to the world. ApplyToolBrush returns 0.
	int ApplyToolBrush(int x, int y, int tool, BrushShape* brush, float strength);
	void ApplyToolLine(int x1, int y1, int x2, int y2, int tool, BrushShape* brush, float strength);
	void ApplyToolBox(int x1, int y1, int x2, int y2, int tool, float strength);
	// Decoration blend modes 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 smudge, 6 clear;
	// channels 0..255. Only ordinary particles are decorated.
	void DecoratePixel(int x, int y, int r, int g, int b, int a, int mode);
	void DecorateBrush(int x, int y, int r, int g, int b, int a, int mode, BrushShape* brush);
	void DecorateLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, BrushShape* brush);
	void DecorateBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode);
	// What lies under the cursor; a pixel outside the world gives only x, y and the count.
	CursorSample SampleAt(int x, int y) const;
};
