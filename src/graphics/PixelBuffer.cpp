/*
 * Keeps an image in one heap array and draws into it pixel by pixel. The glyph methods walk a
 * character's pixels and hand each one to the matching pixel method, which drops whatever falls
 * outside the image, so text may hang over an edge. Buffer is released with std::free, so an array
 * put there must come from the C allocator. The format functions pass the bare array and its size
 * on to the encoders.
 */
#include "graphics/PixelBuffer.h"

#include <cstdlib>
#include <cstring>

#include "common/Format.h"
#include "graphics/Blend.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace
{
// Null stands for an empty size as well as a failed allocation, so the constructor treats both
// alike. Widening to size_t first keeps the product from overflowing int, and calloc's zeros are
// black pixels.
uint32_t* AllocatePixels(int width, int height)
{
	if (width <= 0 || height <= 0)
		return nullptr;
	return static_cast<uint32_t*>(std::calloc(size_t(width) * size_t(height), sizeof(uint32_t)));
}
}

PixelBuffer::PixelBuffer(int width, int height)
{
	Width = width > 0 && height > 0 ? width : 0;
	Height = width > 0 && height > 0 ? height : 0;
	Buffer = AllocatePixels(Width, Height);
	if (!Buffer)
		Width = Height = 0;
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : PixelBuffer(other.Width, other.Height)
{
	if (Buffer)
		std::memcpy(Buffer, other.Buffer, sizeof(uint32_t) * size_t(Width) * size_t(Height));
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other)
{
	if (this != &other)
	{
		// The copy is made before anything here changes; after the swaps it holds the old array,
		// which its destructor frees.
		PixelBuffer copy(other);
		std::swap(Buffer, copy.Buffer);
		std::swap(Width, copy.Width);
		std::swap(Height, copy.Height);
	}
	return *this;
}

PixelBuffer::~PixelBuffer()
{
	std::free(Buffer);
}

void PixelBuffer::BlendPixel(int x, int y, int r, int g, int b, int a)
{
	if (!Inside(x, y))
		return;
	uint32_t& p = Buffer[y * Width + x];
	p = blend::Blend(p, r, g, b, a);
}

void PixelBuffer::AddPixel(int x, int y, int r, int g, int b, int a)
{
	if (!Inside(x, y))
		return;
	uint32_t& p = Buffer[y * Width + x];
	p = blend::Add(p, r, g, b, a);
}

void PixelBuffer::SetPixel(int x, int y, int r, int g, int b, int a)
{
	if (!Inside(x, y))
		return;
	// The shift divides by 256, not 255, so even full alpha loses one step: 255 * 255 >> 8 = 254.
	Buffer[y * Width + x] = blend::Pack(r * a >> 8, g * a >> 8, b * a >> 8);
}

int PixelBuffer::BlendChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int col, int row, int v) {
		BlendPixel(x + col, y + row, r, g, b, blend::CoverageAlpha(a, v));
	});
}

int PixelBuffer::AddChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int col, int row, int v) {
		AddPixel(x + col, y + row, r, g, b, blend::CoverageAlpha(a, v));
	});
}

int PixelBuffer::SetChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int col, int row, int v) {
		SetPixel(x + col, y + row, r, g, b, blend::CoverageAlpha(a, v));
	});
}

void PixelBuffer::Resize(float factor, bool resample)
{
	// The casts truncate: a width of 5 at factor 0.5 becomes 2.
	int newWidth = int(float(Width) * factor);
	int newHeight = int(float(Height) * factor);
	uint32_t* pixels = resample ? Graphics::ResampleImage(Buffer, Width, Height, newWidth, newHeight)
	                            : Graphics::ScaleNearest(Buffer, Width, Height, newWidth, newHeight);
	if (!pixels)
		return;
	// The old array is the source of the scaling, so it can go only once the new one exists.
	std::free(Buffer);
	Buffer = pixels;
	Width = newWidth;
	Height = newHeight;
}

namespace format
{
std::vector<unsigned char> pixels_to_png(const PixelBuffer& buffer)
{
	return pixels_to_png(buffer.Buffer, buffer.Width, buffer.Height);
}

std::vector<unsigned char> pixels_to_ppm(const PixelBuffer& buffer)
{
	return pixels_to_ppm(buffer.Buffer, buffer.Width, buffer.Height);
}

std::vector<unsigned char> pixels_to_thumbnail_image(const PixelBuffer& buffer)
{
	int size = 0;
	unsigned char* data = Graphics::PackThumbnailImage(buffer.Buffer, buffer.Width, buffer.Height, &size);
	if (!data)
		return {};
	std::vector<unsigned char> out(data, data + size);
	std::free(data);
	return out;
}
}
