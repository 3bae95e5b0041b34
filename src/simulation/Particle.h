#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "simulation/PropertyInfo.h"

// Particle flags.
constexpr uint32_t FLAG_STAGNANT = 0x1;      // liquid that found no sideways move last frame
constexpr uint32_t FLAG_SKIPMOVE = 0x2;      // skip the movement stage once (set by elements that moved it)
constexpr uint32_t FLAG_MOVABLE = 0x4;       // may be displaced even if it would normally block
constexpr uint32_t FLAG_PIPEMOVED = 0x10000; // a pipe that already received a particle in this frame's push

// One particle: 56 bytes, field order fixed (saves, scripts and the pipe storage rely on it).
struct Particle
{
	int32_t type;             // element id; 0 = free slot
	int32_t life;             // element counter; in a free slot, the next free slot (-1 = none)
	int32_t ctype;            // element-specific second type or value
	float x, y;               // position in pixels; the pixel is (int)(x + 0.5f), (int)(y + 0.5f)
	float vx, vy;             // velocity in pixels per frame
	float temp;               // kelvin, 0..9999
	float pressureMemory[2];  // element-specific stored values (not scriptable)
	uint32_t flags;           // FLAG_*
	int32_t tmp, tmp2;        // element-specific values
	uint32_t dcolour;         // decoration colour 0xAARRGGBB, 0 = none

	// The scriptable fields in the order they are listed (the pressure memory is not).
	static std::vector<PropertyInfo> GetProperties();
};
static_assert(sizeof(Particle) == 56, "particle record is 56 bytes");

// Map entries pack (index << 8) | element id; 0 means empty.
constexpr uint32_t PMAP(int i, int type)
{
	return (uint32_t(i) << 8) | uint32_t(type);
}
constexpr int TYP(uint32_t entry)
{
	return int(entry & 0xFF);
}
constexpr int ID(uint32_t entry)
{
	return int(entry >> 8);
}

// The pixel a coordinate lies on: plus 0.5, truncated toward zero. NaN and values beyond
// the int range (scripts can set any position) give INT_MIN, which every bounds test
// refuses, instead of an undefined conversion.
inline int PixelOf(float v)
{
	float const f = v + 0.5f;
	return (f > -2147483520.0f && f < 2147483520.0f) ? int(f) : INT32_MIN;
}
