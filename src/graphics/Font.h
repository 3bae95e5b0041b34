#pragma once

#include <cstdint>

// The packed tables of the built-in font, generated at build time from
// font/glyphs.txt. A glyph record is one width byte (2 to 12) followed by
// 10 x width coverage values (0 none .. 3 full), 2 bits each, packed four to a
// byte from the lowest bits, running on from row to row.
namespace font
{
constexpr int GLYPH_HEIGHT = 10; // rows of every glyph
constexpr int LINE_HEIGHT = 12;  // pen advance of a line break
constexpr int DATA_SIZE = 4672;  // bytes of glyphData; records fill 4641, the rest is zero

extern const int16_t glyphOffsets[256]; // record start of each byte value in glyphData
extern const uint8_t glyphData[DATA_SIZE];

inline const uint8_t* Glyph(int c)
{
	return glyphData + glyphOffsets[c & 0xFF];
}

inline int Width(int c)
{
	return Glyph(c)[0];
}

// Walks a glyph's coverage stream row by row: plot(column, row, coverage) for
// every pixel of its width x 10 box, the blank ones included.
template <typename Plot>
inline int ForEachPixel(int c, Plot&& plot)
{
	const uint8_t* rec = Glyph(c);
	int width = rec[0];
	const uint8_t* bits = rec + 1;
	int shift = 0;
	for (int row = 0; row < GLYPH_HEIGHT; row++)
		for (int col = 0; col < width; col++)
		{
			plot(col, row, (*bits >> shift) & 3);
			shift += 2;
			if (shift == 8)
			{
				shift = 0;
				bits++;
			}
		}
	return width;
}
}
