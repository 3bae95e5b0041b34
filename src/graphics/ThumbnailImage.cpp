/*
 * Turns a picture of 32-bit pixels into a bzip2-compressed byte image and back. Packing splits the
 * pixels into three byte planes, compresses them as one block and puts a header with the
 * dimensions in front; unpacking checks that header, expands the block and weaves the planes
 * together again. Bits 24 to 31 of a pixel are not stored and come back as zero. Both directions
 * return a malloc buffer that the caller must release with std::free, or null on failure.
 */
#include <bzlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/Graphics.h"
#include "graphics/ImageLimits.h"

namespace
{
constexpr int HEADER_SIZE = 8;
constexpr int MIN_FILE_SIZE = 16;
}

unsigned char* Graphics::PackThumbnailImage(const uint32_t* pixels, int w, int h, int* size)
{
	if (!pixels || !image_limits::Acceptable(w, h))
		return nullptr;
	size_t n = size_t(w) * size_t(h);
	auto* planes = static_cast<unsigned char*>(std::malloc(n * 3));
	auto* out = static_cast<unsigned char*>(std::malloc(HEADER_SIZE + n * 3));
	if (!planes || !out)
	{
		std::free(planes);
		std::free(out);
		return nullptr;
	}
	for (size_t i = 0; i < n; i++)
	{
		// For a 2 x 2 image n is 4, so pixel 1 goes to bytes 1, 5 and 9.
		planes[i] = (pixels[i] >> 16) & 0xFF;
		planes[n + i] = (pixels[i] >> 8) & 0xFF;
		planes[2 * n + i] = pixels[i] & 0xFF;
	}
	// The compressed planes must fit into the room of the raw ones, so tiny
	// images (a stream has a fixed overhead) cannot be encoded.
	unsigned int length = unsigned(n * 3);
	int result = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out + HEADER_SIZE), &length,
	                                      reinterpret_cast<char*>(planes), unsigned(n * 3), 9, 0, 0);
	std::free(planes);
	if (result != BZ_OK)
	{
		std::free(out);
		return nullptr;
	}
	// Each dimension takes two bytes, low byte first: a width of 300 is stored as 44, 1 and read
	// back as 44 | (1 << 8).
	out[0] = 'F', out[1] = 'M', out[2] = 'i', out[3] = 1;
	out[4] = w & 0xFF, out[5] = (w >> 8) & 0xFF;
	out[6] = h & 0xFF, out[7] = (h >> 8) & 0xFF;
	if (size)
		*size = HEADER_SIZE + int(length);
	return out;
}

uint32_t* Graphics::UnpackThumbnailImage(const unsigned char* data, int size, int* w, int* h)
{
	if (!data || size < MIN_FILE_SIZE)
	{
		std::printf("Image empty\n");
		return nullptr;
	}
	if (std::memcmp(data, "FMi", 3) != 0)
	{
		std::printf("Image header invalid\n");
		return nullptr;
	}
	int width = data[4] | (data[5] << 8);
	int height = data[6] | (data[7] << 8);
	if (width == 0 || height == 0)
	{
		std::printf("Image empty\n");
		return nullptr;
	}
	if (!image_limits::Acceptable(width, height))
	{
		std::printf("Image too large, %d x %d\n", width, height);
		return nullptr;
	}
	size_t n = size_t(width) * size_t(height);
	int expected = int(n * 3);
	auto* bytes = static_cast<unsigned char*>(std::malloc(n * 3));
	if (!bytes)
		return nullptr;
	// Goes in as the room available and comes back as the bytes written, so a stream that expands
	// too far fails in the call and a short one is caught by the comparison with expected.
	unsigned int length = unsigned(n * 3);
	int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(bytes), &length,
	                                        const_cast<char*>(reinterpret_cast<const char*>(data + HEADER_SIZE)),
	                                        unsigned(size - HEADER_SIZE), 0, 0);
	if (result != BZ_OK)
	{
		std::printf("Decompression failure, %d\n", result);
		std::free(bytes);
		return nullptr;
	}
	if (length != unsigned(expected))
	{
		std::printf("Result buffer size mismatch, %d != %d\n", int(length), expected);
		std::free(bytes);
		return nullptr;
	}
	auto* pixels = static_cast<uint32_t*>(std::malloc(n * sizeof(uint32_t)));
	if (pixels)
		for (size_t i = 0; i < n; i++)
			pixels[i] = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[n + i]) << 8) | bytes[2 * n + i];
	std::free(bytes);
	if (!pixels)
		return nullptr;
	// Reached only on success, so a failed call leaves the caller's values untouched.
	if (w)
		*w = width;
	if (h)
		*h = height;
	return pixels;
}
