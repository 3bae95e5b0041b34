#include <array>

#include "graphics/Renderer.h"

namespace
{
struct Anchor
{
	int entry;
	int r, g, b;
};

// The colours the table must pass through; entries between two anchors are
// interpolated linearly (rounded), which keeps the ramp smooth.
constexpr Anchor anchors[] = {
	{0, 43, 0, 255}, {1, 43, 0, 255}, {2, 40, 4, 255}, {3, 36, 8, 255},
	{64, 0, 222, 251}, {128, 0, 255, 140}, {192, 0, 255, 25}, {256, 70, 255, 1},
	{320, 142, 255, 0}, {384, 204, 251, 0}, {448, 245, 227, 0}, {512, 255, 182, 0},
	{576, 255, 123, 0}, {640, 255, 65, 0}, {704, 255, 11, 0}, {768, 255, 0, 23},
	{832, 255, 0, 76}, {896, 255, 0, 126}, {960, 255, 0, 177}, {1023, 255, 0, 212},
};

constexpr int Lerp(int from, int to, int num, int den)
{
	// Rounded to nearest; num / den lies in 0..1.
	int v = from * den + (to - from) * num;
	return v >= 0 ? (2 * v + den) / (2 * den) : -((-2 * v + den) / (2 * den));
}

constexpr std::array<std::array<uint8_t, 3>, 1024> BuildTable()
{
	std::array<std::array<uint8_t, 3>, 1024> table{};
	for (unsigned k = 0; k + 1 < sizeof(anchors) / sizeof(anchors[0]); k++)
	{
		Anchor a = anchors[k], b = anchors[k + 1];
		int span = b.entry - a.entry;
		for (int e = a.entry; e <= b.entry; e++)
		{
			int n = e - a.entry;
			table[e] = {uint8_t(Lerp(a.r, b.r, n, span)), uint8_t(Lerp(a.g, b.g, n, span)), uint8_t(Lerp(a.b, b.b, n, span))};
		}
	}
	return table;
}
}

// Constant-initialised at compile time.
const std::array<std::array<uint8_t, 3>, 1024> heatColourTable = BuildTable();
