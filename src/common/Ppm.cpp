/*
 * Builds the whole image in memory: a text header, then three bytes per pixel in red, green, blue
 * order without row padding.
 */
#include <cstdio>

#include "common/Format.h"

namespace format
{
std::vector<unsigned char> pixels_to_ppm(const uint32_t* pixels, int width, int height)
{
	if (!pixels || width <= 0 || height <= 0)
		return {};
	char header[64];
	int headerLength = snprintf(header, sizeof(header), "P6\n%d %d\n255\n", width, height);
	// Widened before multiplying, because the product of two ints could overflow.
	const size_t count = size_t(width) * size_t(height);
	std::vector<unsigned char> out;
	out.reserve(size_t(headerLength) + count * 3);
	out.insert(out.end(), header, header + headerLength);
	for (size_t i = 0; i < count; i++)
	{
		uint32_t p = pixels[i];
		out.push_back((unsigned char)(p >> 16));
		out.push_back((unsigned char)(p >> 8));
		out.push_back((unsigned char)p);
	}
	return out;
}
}
