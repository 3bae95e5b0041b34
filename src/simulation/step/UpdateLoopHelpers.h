#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "simulation/SimulationConfig.h"

// Small helpers of the particle update loop's files.
namespace loop
{
using ::InWorld; // the world's own test, under the loop's name too

// The pixel a coordinate lies on (plus 0.5, truncated toward zero). NaN and values beyond
// the int range give a negative number, never a pixel of the world; scripts can set any
// float, and a plain conversion of those would be undefined.
inline int SafePixel(float v)
{
	float const f = v + 0.5f;
#if defined(__SSE__) || defined(_M_X64)
	return _mm_cvtt_ss2si(_mm_set_ss(f)); // INT_MIN when out of range
#else
	return (f > -1.0f && f < 1.0e6f) ? int(f) : -1;
#endif
}

// SafePixel of both coordinates at once, from xy[0] and xy[1] (a particle's x and y): the
// same add and truncation in two lanes of one vector.
inline void SafePixels(const float* xy, int& x, int& y)
{
#if defined(__SSE2__) && defined(__x86_64__)
	__m128 const f = _mm_add_ps(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(xy))), _mm_set1_ps(0.5f));
	uint64_t const both = uint64_t(_mm_cvtsi128_si64(_mm_cvttps_epi32(f)));
	x = int(uint32_t(both));
	y = int(uint32_t(both >> 32));
#else
	x = SafePixel(xy[0]);
	y = SafePixel(xy[1]);
#endif
}

// Particles live only here; one found or moved outside is removed.
inline bool InInnerArea(int x, int y)
{
	return x >= CELL && x < XRES - CELL && y >= CELL && y < YRES - CELL;
}

// Gravity of the simulation's gravity mode at pixel (x, y) for an element of this Gravity:
// 0 (and unknown modes) straight down, 1 none, 2 towards the centre of the world.
inline void ModeGravity(int mode, int x, int y, float gravity, float& gx, float& gy)
{
	switch (mode)
	{
	case 1:
		gx = 0.0f;
		gy = 0.0f;
		break;
	case 2:
	{
		float const dx = float(x - XRES / 2), dy = float(y - YRES / 2);
		float const d = float(std::sqrt(double(dx) * dx + double(dy) * dy));
		gx = dx / (0.01f - d) * gravity;
		gy = dy / (0.01f - d) * gravity;
		break;
	}
	default:
		gx = 0.0f;
		gy = gravity;
		break;
	}
}
}
