#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The pixel rules shared by the screen and pixel buffers. Channels are ints the
// caller keeps in 0..255; nothing here clamps or masks them.
namespace blend
{
inline uint32_t Pack(int r, int g, int b)
{
	return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Pack of channels each clamped to 0..255 first. The two saturating packs clamp an int to
// 0..255 as the min and max would (the first stops at the 16-bit range, beyond 255 anyway).
inline uint32_t PackClamped(int r, int g, int b)
{
#if defined(__SSE2__)
	__m128i const v = _mm_setr_epi32(b, g, r, 0);
	__m128i const words = _mm_packs_epi32(v, v);
	return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
	auto clamp = [](int c) { return c < 0 ? 0 : c > 255 ? 255 : c; };
	return Pack(clamp(r), clamp(g), clamp(b));
#endif
}

// Rule B. The divisor is 256, not 255, so even alpha 0 darkens every non-zero
// channel by one; callers and pictures rely on that.
inline uint32_t Blend(uint32_t old, int r, int g, int b, int a)
{
	if (a == 255)
		return Pack(r, g, b);
	int oldR = (old >> 16) & 0xFF, oldG = (old >> 8) & 0xFF, oldB = old & 0xFF;
	return Pack((r * a + oldR * (255 - a)) >> 8, (g * a + oldG * (255 - a)) >> 8, (b * a + oldB * (255 - a)) >> 8);
}

// Rule A: additive, saturating at 255.
inline int AddChannel(int c, int a, int old)
{
	int t = c * a + old * 255;
	return t > 65535 ? 255 : t >> 8;
}

inline uint32_t Add(uint32_t old, int r, int g, int b, int a)
{
	return Pack(AddChannel(r, a, (old >> 16) & 0xFF), AddChannel(g, a, (old >> 8) & 0xFF), AddChannel(b, a, old & 0xFF));
}

// Rule X: light grey over dark pixels, dark grey over light ones, so cursors stay
// visible on anything. Not reversible.
inline uint32_t Xor(uint32_t old)
{
	int r = (old >> 16) & 0xFF, g = (old >> 8) & 0xFF, b = old & 0xFF;
	return 2 * r + 3 * g + b < 512 ? 0xC0C0C0u : 0x404040u;
}

// What a glyph pixel of coverage v (0..3) gets of the alpha a.
inline int CoverageAlpha(int a, int v)
{
	return a * v / 3;
}
}
