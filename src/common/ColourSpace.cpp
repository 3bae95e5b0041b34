#include "common/ColourSpace.h"

#include <cmath>

void hsv_to_rgb(int h, int s, int v, int* r, int* g, int* b)
{
	// Single precision on purpose: element colour tables are built from these values.
	float sector = h / 60.0f;
	float chroma = (s / 255.0f) * (v / 255.0f);
	float second = (1.0f - std::fabs(std::fmod(sector, 2.0f) - 1.0f)) * chroma;
	float base = v / 255.0f - chroma;
	float rf = 0, gf = 0, bf = 0;
	if (sector < 1)
		rf = chroma, gf = second;
	else if (sector < 2)
		rf = second, gf = chroma;
	else if (sector < 3)
		gf = chroma, bf = second;
	else if (sector < 4)
		gf = second, bf = chroma;
	else if (sector < 5)
		rf = second, bf = chroma;
	else if (sector < 6)
		rf = chroma, bf = second;
	int m = int(base * 255.0f);
	*r = int(rf * 255.0f) + m;
	*g = int(gf * 255.0f) + m;
	*b = int(bf * 255.0f) + m;
}

void rgb_to_hsv(int r, int g, int b, int* h, int* s, int* v)
{
	float rr = r / 255.0f, gg = g / 255.0f, bb = b / 255.0f;
	float lo = std::fmin(rr, std::fmin(gg, bb));
	float hi = std::fmax(rr, std::fmax(gg, bb));
	if (lo == hi)
	{
		*h = 0;
		*s = 0;
		*v = int(lo * 255.0f);
		return;
	}
	// Blue is tested before green so that reds with equal green and blue come out
	// at 0 degrees; testing green first would give 360, which no hue sector covers.
	float d, i;
	if (rr == lo)
		d = gg - bb, i = 3;
	else if (bb == lo)
		d = rr - gg, i = 1;
	else
		d = bb - rr, i = 5;
	*h = int((i - d / (hi - lo)) * 60.0f);
	*s = int((hi - lo) / hi * 255.0f);
	*v = int(hi * 255.0f);
}
