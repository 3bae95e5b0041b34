#pragma once

#include <cstdint>

namespace ui
{
// Four widths in pixels, used for margins and border lines.
struct Border
{
	int32_t Top;
	int32_t Right;
	int32_t Bottom;
	int32_t Left;

	constexpr explicit Border(int32_t all) : Top(all), Right(all), Bottom(all), Left(all) {}
	constexpr Border(int32_t vertical, int32_t horizontal) : Top(vertical), Right(horizontal), Bottom(vertical), Left(horizontal) {}
	constexpr Border(int32_t top, int32_t right, int32_t bottom, int32_t left) : Top(top), Right(right), Bottom(bottom), Left(left) {}

	constexpr bool operator==(const Border& o) const { return Top == o.Top && Right == o.Right && Bottom == o.Bottom && Left == o.Left; }
	constexpr bool operator!=(const Border& o) const { return !(*this == o); }
	// Widgets ask "border == 1" to choose one rectangle over four lines.
	constexpr bool operator==(int32_t n) const { return Top == n && Right == n && Bottom == n && Left == n; }
};
}
