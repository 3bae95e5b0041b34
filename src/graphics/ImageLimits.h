#pragma once

#include <cstdint>

// Image sizes the image functions accept. Decoded sizes come from outside
// (thumbnail headers say up to 65535 x 65535), so the pixel count is bounded:
// far above any picture of this program (the screen is 629 x 424), far below
// what would exhaust memory.
namespace image_limits
{
constexpr int64_t MAX_PIXELS = int64_t(4096) * 4096;

inline bool Acceptable(int w, int h)
{
	return w > 0 && h > 0 && int64_t(w) * int64_t(h) <= MAX_PIXELS;
}
}
