#pragma once

#include <cstdint>
#include <string>

class PixelBuffer;

// The frame buffer everything is drawn into, and the drawing primitives on it.
// Every primitive clips pixel by pixel and never reports an error. Colours are
// ints r, g, b, a that callers keep in 0..255.
class Graphics
{
public:
	static constexpr int WIDTH = 629;      // screen width in pixels
	static constexpr int HEIGHT = 424;     // screen height in pixels
	static constexpr int SIM_WIDTH = 612;  // the xor primitives stay inside the
	static constexpr int SIM_HEIGHT = 384; // simulation area at the top left

	// WIDTH x HEIGHT pixels 0x00RRGGBB, row by row (pixel (x, y) at y * WIDTH + x).
	// Owned; the renderer and the shell's blit read and write it directly.
	uint32_t* vid;

	Graphics();
	~Graphics();
	Graphics(const Graphics&) = delete;
	Graphics& operator=(const Graphics&) = delete;

	void Clear();
	// Hooks around the composition of a frame; they do nothing.
	void BeginDraw() {}
	void FinishDraw() {}
	void EndDraw() {}

	void BlendPixel(int x, int y, int r, int g, int b, int a);
	void AddPixel(int x, int y, int r, int g, int b, int a);
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	// Outline with corners (x, y) and (x + w - 1, y + h - 1).
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	// Blanks x + 1 .. x + w - 1, y + 1 .. y + h - 1: a dialog clears
	// (x - 2, y - 2, w + 3, h + 3) and then draws its outline (x, y, w, h).
	void ClearRect(int x, int y, int w, int h);
	// An image of w x h pixels with its top-left corner at (x, y); copied when a is
	// 255 or more, blended otherwise. An image whose top is above the screen is
	// not drawn at all.
	void DrawImage(const uint32_t* pixels, int x, int y, int w, int h, int a);
	void DrawImage(const PixelBuffer* buffer, int x, int y, int a);
	void DrawImage(const PixelBuffer& buffer, int x, int y, int a);
	// A new WIDTH x HEIGHT copy of the screen; the caller deletes it.
	PixelBuffer* CopyScreen() const;

	void XorPixel(int x, int y);
	void XorLine(int x1, int y1, int x2, int y2);
	void XorDottedRect(int x, int y, int w, int h);
	// mask: w x h bytes, row by row; non-zero bytes mark the pixels to recolour.
	void XorBitmap(const uint8_t* mask, int x, int y, int w, int h);

	// A table of resolution RGB triples interpolated between colour stops
	// (0x00RRGGBB at positions 0..1). Sorts the caller's two arrays in place. The
	// result belongs to the caller, who releases it with free().
	static uint8_t* GenerateGradient(uint32_t* colours, float* positions, int count, int resolution);

	// Text in the built-in font. Text codes: 0x01 inverts, 0x08 + letter picks a
	// colour (b g l o r t w), 0x0F r g b saves the colour and sets another, 0x0E
	// restores it, 0x0A starts a line 12 pixels lower.
	int DrawChar(int x, int y, int c, int r, int g, int b, int a); // returns x + width
	int AddChar(int x, int y, int c, int r, int g, int b, int a);  // additive; returns x + width
	int DrawText(int x, int y, const char* text, int r, int g, int b, int a);
	int DrawText(int x, int y, const std::string& text, int r, int g, int b, int a);
	// One of the built-in icons 1 to 36; any other number draws a "t".
	void DrawIcon(int x, int y, int icon, uint8_t alpha, bool inverted);

	static int CharWidth(unsigned char c);
	// Every byte's width (codes and line breaks included) minus 1; -1 when empty.
	static int TextWidth(const char* text);
	static int TextWidth(const std::string& text);
	// Widest line (codes skipped) and 10 + 12 per line break.
	static void TextSize(const char* text, int* width, int* height);
	static void TextSize(const std::string& text, int* width, int* height);
	// Width of the first n glyphs (colour codes skipped) minus 1.
	static int TextPrefixWidth(const char* text, int n);
	// Caret index, in glyphs, nearest to x on a one-line text.
	static int CharIndexAtX(const char* text, int x);
	static int CharIndexAtX(const std::string& text, int x);
	// Caret index, in bytes, nearest to (x, y) in a multi-line text.
	static int CharIndexAtPoint(const char* text, int x, int y);
	static int CharIndexAtPoint(const std::string& text, int x, int y);
	// Position of the caret before byte index; returns the lines passed (1 + breaks).
	static int CharPosition(const char* text, int index, int* x, int* y);
	static int CharPosition(const std::string& text, int index, int* x, int* y);
	// Word-wrapped layout at a width (breaks after " .,!?" and at line breaks).
	static int WrappedTextHeight(const char* text, int width);
	static void WrappedCharPosition(const char* text, int n, int width, int* x, int* y);
	static int CharIndexAtWrappedPoint(const char* text, int width, int x, int y);

	// Image arrays: every result is new, belongs to the caller and is released with
	// free(); null when a size is not positive or too large.
	// Bilinear; large shrinks go in steps of 30 % so they do not alias.
	static uint32_t* ResampleImage(const uint32_t* src, int srcW, int srcH, int dstW, int dstH);
	static uint32_t* ScaleNearest(const uint32_t* src, int srcW, int srcH, int dstW, int dstH);
	// Averages of factor x factor blocks in which black pixels take no part.
	static uint32_t* ScaleDownByFactor(const uint32_t* src, int w, int h, int* outW, int* outH, int factor);
	// w x h pixels from a bzip2 stream of RGB byte triples; null on failure.
	static uint32_t* UnpackRawImage(const unsigned char* data, int w, int h, int size);

	// The thumbnail image file: "FMi", version 1, width and height (16-bit little
	// endian), then the bzip2-compressed red, green and blue planes. Null on failure.
	static unsigned char* PackThumbnailImage(const uint32_t* pixels, int w, int h, int* size);
	static uint32_t* UnpackThumbnailImage(const unsigned char* data, int size, int* w, int* h);
};
