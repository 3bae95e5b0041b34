#pragma once

#include <cstdint>

namespace ui
{
// One RGBA colour; Alpha 255 is opaque.
struct Colour
{
	uint8_t Red;
	uint8_t Green;
	uint8_t Blue;
	uint8_t Alpha;

	// Leaves the four bytes unset, like any plain record.
	Colour() = default;
	constexpr Colour(uint8_t red, uint8_t green, uint8_t blue) : Red(red), Green(green), Blue(blue), Alpha(255) {}
	constexpr Colour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : Red(red), Green(green), Blue(blue), Alpha(alpha) {}

	constexpr bool operator==(const Colour&) const = default;
};
}
