#pragma once

#include <cstdint>
#include <vector>

#include "simulation/Particle.h"
#include "simulation/PropertyInfo.h"
#include "simulation/RendererView.h" // the pixel-mode bits graphics functions answer with
#include "simulation/SimulationConfig.h"

class Simulation;
class PixelBuffer;

// Per-particle behaviour. Returns non-zero when the particle was removed or replaced
// (the rest of its step is skipped); 0 also when it changed its own type.
using UpdateFunc = int (*)(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES]);

// Drawing decision for one particle. The nine outputs arrive preset (flat pixel, alpha 255,
// the element's colour, no fire). Returns non-zero when the answer depends only on the
// element, so the renderer may keep it for every particle of the element.
using GraphicsFunc = int (*)(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA,
	int* colR, int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB);

// Menu icon of the tool with this id; the caller owns the buffer.
using IconFunc = PixelBuffer* (*)(int toolID, int width, int height);

// Physical state.
constexpr int8_t ST_NONE = 0;
constexpr int8_t ST_SOLID = 1;
constexpr int8_t ST_LIQUID = 2;
constexpr int8_t ST_GAS = 3;

// Kind and property bits of Element::Properties.
constexpr int TYPE_PART = 0x1;               // powder
constexpr int TYPE_LIQUID = 0x2;
constexpr int TYPE_SOLID = 0x4;
constexpr int TYPE_GAS = 0x8;
constexpr int TYPE_ENERGY = 0x10;            // lives in energyMap, not partMap
constexpr int PROP_CONDUCTS = 0x20;          // conducts sparks
constexpr int PROP_BLACK = 0x40;             // for scripts only
constexpr int PROP_NEUTPENETRATE = 0x80;     // neutrons may move into it
constexpr int PROP_NEUTABSORB = 0x100;       // absorbs neutrons that move into it
constexpr int PROP_NEUTPASS = 0x200;         // neutrons pass through it
constexpr int PROP_DEADLY = 0x400;           // harms stickmen and fighters
constexpr int PROP_HOT_GLOW = 0x800;         // glows when hot
constexpr int PROP_LIFE = 0x1000;            // Game-of-Life elements
constexpr int PROP_RADIOACTIVE = 0x2000;     // glows in the default graphics
constexpr int PROP_LIFE_DEC = 0x4000;        // life counts down while positive
constexpr int PROP_LIFE_KILL = 0x8000;       // removed when a frame starts with life <= 0
constexpr int PROP_LIFE_KILL_DEC = 0x10000;  // removed when the count-down reaches 0
constexpr int PROP_SPARKSETTLE = 0x20000;    // embers may rest on it
constexpr int PROP_NOAMBHEAT = 0x40000;      // no heat exchange with the ambient field

// Menu sections.
constexpr int SC_WALL = 0;
constexpr int SC_ELEC = 1;
constexpr int SC_POWERED = 2;
constexpr int SC_SENSOR = 3;
constexpr int SC_FORCE = 4;
constexpr int SC_EXPLOSIVE = 5;
constexpr int SC_GAS = 6;
constexpr int SC_LIQUID = 7;
constexpr int SC_POWDERS = 8;
constexpr int SC_SOLIDS = 9;
constexpr int SC_NUCLEAR = 10;
constexpr int SC_SPECIAL = 11;
constexpr int SC_LIFE = 12;
constexpr int SC_TOOL = 13;
constexpr int SC_DECO = 14;
constexpr int SC_HIDDEN = 15;   // "Quorvel"
constexpr int SC_HIDDEN2 = 16;  // "Quorvel!"

// Transition values: an element id (0 removes), or these.
constexpr int NT = -1; // no transition
constexpr int ST = 256; // decided by element-specific code

// One element's property record. Subclasses (Element_XXXX) only fill it in their
// constructor; after the element list is built only plain records exist.
class Element
{
public:
	const char* Identifier;  // "DEFAULT_PT_" + class short name; not owned
	const char* Name;        // shown on the menu button, matched case-insensitively; not owned
	uint32_t Colour;         // 0x00RRGGBB
	float Advection;         // share of the cell's air velocity added to the particle each frame
	float AirDrag;           // share of the particle's velocity added to the cell's air
	float AirLoss;           // factor on the cell's air velocity each frame (1 = none)
	float Loss;              // factor on the particle's velocity each frame
	float Collision;         // factor on velocity when a move is blocked (negative bounces)
	float Gravity;           // pixels per frame per frame
	float Diffusion;         // amplitude of the random velocity added each frame
	float HotAir;            // pressure added to its cell and the right, lower, lower-right cells
	int32_t Falldown;        // 0 velocity only, 1 powder, 2 liquid
	int32_t Flammable;       // thousandths per frame and flame neighbour; 0 = not flammable
	int32_t Explosive;       // 0 no; non-zero: ignition raises pressure; value 2: pressure ignites it
	int32_t Meltable;        // melting strength against flames and lava
	int32_t Hardness;        // thousandths per frame and acid neighbour; 0 = acid-proof
	int32_t MenuVisible;     // has a menu button in its section
	int32_t Enabled;         // the element exists; creation and lookup refuse disabled ids
	int32_t Weight;          // density rank for displacement
	int32_t MenuSection;     // SC_*
	float Temperature;       // kelvin of a new particle
	uint8_t HeatConduct;     // 0..255, 0 = no heat exchange with neighbours
	const char* Description; // not owned
	int8_t State;            // ST_*
	int32_t Properties;      // TYPE_* | PROP_*
	UpdateFunc Update;       // null = none
	GraphicsFunc Graphics;   // null = flat pixel of Colour
	IconFunc IconGenerator;  // null = no icon of its own
	float HighPressure;
	int32_t HighPressureTransition;    // element id, NT or ST
	float LowPressure;
	int32_t LowPressureTransition;
	float HighTemperature;             // kelvin
	int32_t HighTemperatureTransition;
	float LowTemperature;              // kelvin
	int32_t LowTemperatureTransition;

	Element();
	Element(const Element&) = default;
	Element& operator=(const Element&) = default;
	virtual ~Element() = default;

	// The scriptable fields in the order they are listed; Identifier, Enabled and the
	// functions are not among them.
	static std::vector<PropertyInfo> GetProperties();

	// Radioactive glows, liquids blur, gases are drawn as a haze of half their colour.
	static int defaultGraphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA,
		int* colR, int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB);

	// Legacy heat and element rules; run after Update when legacy mode is on.
	static int legacyUpdate(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
		Particle* parts, uint32_t (*pmap)[XRES]);
};
