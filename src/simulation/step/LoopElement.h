#pragma once

#include <cstdint>

#include "simulation/Element.h"

// What the per-particle pass of the update loop reads of an element on every particle,
// gathered from the element record into one 64-byte entry, with the element-id special
// cases of the physics and the movement turned into flag bits. The entries are rebuilt at
// the start of every update loop and by InitMoveRules, so a change to an element record
// takes effect from the next frame, or at once when InitMoveRules follows it.
struct LoopElement
{
	float airLoss, airDrag, hotAir, gravity; // the record's AirLoss, AirDrag, HotAir, Gravity
	float loss, advection, diffusion, collision;
	int32_t properties;                      // TYPE_* | PROP_*
	uint32_t flags;                          // LOOP_* below
	int32_t falldown;                        // 0 velocity only, 1 powder, 2 liquid
	int32_t heatConduct;                     // 0..255
	UpdateFunc update;                       // null = none
	uint8_t heatShare;                       // HEAT_SHARE_* below: as a neighbour in heat exchange
	uint8_t padding[7];
};
static_assert(sizeof(LoopElement) == 64, "one cache line an element");

constexpr uint32_t LOOP_STICKMAN = 0x1;        // STKM, STK2, FIGH: walls let them be, moves are direct
constexpr uint32_t LOOP_PRESSURE_TO_3_5 = 0x2; // NBLE, GAS: raise the pressure only towards 3.5
constexpr uint32_t LOOP_ANTI_NEWTONIAN = 0x4;  // ANAR: falls up the Newtonian field
constexpr uint32_t LOOP_NO_NEWTONIAN = 0x8;    // solids and stickmen: the Newtonian field leaves them alone
constexpr uint32_t LOOP_ENERGY = 0x10;         // TYPE_ENERGY
constexpr uint32_t LOOP_CONVECTS = 0x20;       // TYPE_LIQUID: warmer particles rise through their own kind
constexpr uint32_t LOOP_OWN_HEAT_RULES = 0x40; // GEL (wetness scales its conduction), HSWC (switched)
constexpr uint32_t LOOP_FORCE_RULES = 0x80;    // SPRK, pressure ignition or a pressure transition
constexpr uint32_t LOOP_CONDUCTS = 0x100;      // PROP_CONDUCTS: sparked by a powered cell
constexpr uint32_t LOOP_HEAT_EXCLUSIONS = 0x200; // some neighbours never share heat with it
constexpr uint32_t LOOP_DIFFUSES = 0x400;      // diffusion is not 0: random pushes every frame
constexpr uint32_t LOOP_FIELD_FREE = 0x800;    // Newtonian grids all +0 this frame, and adding them
                                               // to the gravity of modes 0 and 1 changes nothing
constexpr uint32_t LOOP_LIFE = 0x1000;         // LIFE: cools by 50 K every frame

// Whether a neighbour of this element takes part in a heat exchange.
constexpr uint8_t HEAT_SHARE_NEVER = 0;    // no conduction
constexpr uint8_t HEAT_SHARE_ALWAYS = 1;
constexpr uint8_t HEAT_SHARE_SWITCHED = 2; // HSWC: only while switched on (life 10)
constexpr uint8_t HEAT_SHARE_ENTRY = 3;    // element 0 (it conducts): entries that are not empty
