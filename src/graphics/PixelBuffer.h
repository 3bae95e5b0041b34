#pragma once

#include <cstdint>
#include <vector>

// An image apart from the screen: thumbnails, tool and wall icons, textures,
// screenshots, saved backgrounds. Every drawing operation clips to the buffer.
class PixelBuffer
{
public:
	uint32_t* Buffer; // Width x Height pixels 0x00RRGGBB, row by row; owned (malloc); null when empty
	int Width;        // pixels; never negative
	int Height;       // pixels; never negative

	// All pixels black. Negative sizes count as 0.
	PixelBuffer(int width, int height);
	PixelBuffer(const PixelBuffer& other);
	PixelBuffer& operator=(const PixelBuffer& other);
	~PixelBuffer();

	void BlendPixel(int x, int y, int r, int g, int b, int a); // a = 255 writes the colour
	void AddPixel(int x, int y, int r, int g, int b, int a);
	void SetPixel(int x, int y, int r, int g, int b, int a);   // each channel c * a / 256, old pixel ignored

	// Glyphs of the built-in font; each returns x + the glyph's width. SetChar
	// writes the whole width x 10 box, black where the glyph has no coverage.
	int BlendChar(int x, int y, int c, int r, int g, int b, int a);
	int AddChar(int x, int y, int c, int r, int g, int b, int a);
	int SetChar(int x, int y, int c, int r, int g, int b, int a);

	// Scales in place to (int)(Width * factor) x (int)(Height * factor), bilinear
	// when resample is set, else nearest neighbour; unchanged when that size is empty.
	void Resize(float factor, bool resample);

private:
	bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

// Image files of a pixel buffer (the plain-array writers are in common/Format.h).
namespace format
{
std::vector<unsigned char> pixels_to_png(const PixelBuffer& buffer); // 8-bit RGB PNG
std::vector<unsigned char> pixels_to_ppm(const PixelBuffer& buffer); // binary PPM
// The thumbnail image format; empty when the encoder fails (tiny images).
std::vector<unsigned char> pixels_to_thumbnail_image(const PixelBuffer& buffer);
}
