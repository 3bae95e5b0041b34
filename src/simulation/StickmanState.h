#pragma once

#include <cstdint>

// Stickman command bits.
constexpr uint8_t STKM_LEFT = 1;
constexpr uint8_t STKM_RIGHT = 2;
constexpr uint8_t STKM_UP = 4;   // jump
constexpr uint8_t STKM_DOWN = 8; // emit

// One stickman or fighter.
struct StickmanState
{
	uint8_t command;         // STKM_* bits held this frame
	uint8_t previousCommand; // command of the previous frame
	int32_t element;         // element the stickman emits
	// (x, y) pairs: knee 1, previous knee 1, foot 1, previous foot 1,
	// knee 2, previous knee 2, foot 2, previous foot 2.
	float legs[16];
	float accelerations[8];  // (x, y) of knee 1, foot 1, knee 2, foot 2
	uint8_t spawned;         // non-zero: the stickman exists
	int32_t frames;          // frames since its last emission
};
