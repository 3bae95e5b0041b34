/*
 * Blends text and icons into the frame buffer, and measures text for layout and for placing a
 * caret. Strings carry control bytes among their characters; DrawText acts on them while it moves
 * a pen from glyph to glyph. The unwrapped measures that need lines or colour codes share
 * WalkText, each passing a step that accumulates widths and decides when to stop. The wrapped
 * measures go word by word instead and share one rule for moving a word to a new line, so that
 * height, caret position and hit test break before the same words. Measuring uses only the font's
 * widths and never touches the pixels.
 */
#include <cstring>
#include <string>

#include "graphics/Blend.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace
{
constexpr char INVERT = 0x01;
constexpr char COLOUR = 0x08;   // followed by a colour letter
constexpr char NEWLINE = 0x0A;
constexpr char RESTORE = 0x0E;  // back to the saved colour
constexpr char SET_RGB = 0x0F;  // followed by three non-zero bytes r, g, b

// An unknown letter returns false and leaves r, g and b as they were.
bool ColourOfLetter(char letter, int& r, int& g, int& b)
{
	switch (letter)
	{
	case 'b': r = 0, g = 0, b = 255; return true;
	case 'g': r = 192, g = 192, b = 192; return true;
	case 'l': r = 255, g = 75, b = 75; return true;
	case 'o': r = 255, g = 216, b = 32; return true;
	case 'r': r = 255, g = 0, b = 0; return true;
	case 't': r = 32, g = 170, b = 255; return true;
	case 'w': r = 255, g = 255, b = 255; return true;
	default: return false;
	}
}

// Length of the colour code starting at s (2 or 4), 0 when s starts no colour
// code, -1 when the code is cut short by the end of the text.
int ColourCodeLength(const char* s)
{
	if (*s == COLOUR)
		return s[1] ? 2 : -1;
	// The chain stops at the first zero byte, so it never reads past the terminator. This is also
	// why a channel value of 0 cannot be written in this code.
	if (*s == SET_RGB)
		return s[1] && s[2] && s[3] ? 4 : -1;
	return 0;
}

// Rounds down, so 7 gives 3. The hit tests compare against this midpoint to choose the side of a
// glyph.
int Half(int width)
{
	return width / 2;
}

// What a walk over a text meets, and how the walk ended.
enum class Piece
{
	Glyph,
	LineBreak,
	ColourCode,
};
enum class WalkEnd
{
	End,      // the text ended
	Stopped,  // the step asked to stop
	CutShort, // a colour code was cut short by the end of the text
};

// The text measures' one walk: calls step(piece, bytes, width) for each glyph (bytes 1,
// its width), line break (only when breaks is true; otherwise a newline is a glyph like
// any other) and colour code (its bytes, width 0), in order, while step returns true.
template <class Step>
WalkEnd WalkText(const char* text, bool breaks, Step&& step)
{
	// A null text is walked as an empty one: step is never called and the walk ends with End.
	for (const char* s = text ? text : ""; *s;)
	{
		if (breaks && *s == NEWLINE)
		{
			if (!step(Piece::LineBreak, 1, 0))
				return WalkEnd::Stopped;
			s++;
			continue;
		}
		int const code = ColourCodeLength(s);
		if (code < 0)
			return WalkEnd::CutShort;
		if (code > 0)
		{
			if (!step(Piece::ColourCode, code, 0))
				return WalkEnd::Stopped;
			s += code;
			continue;
		}
		// INVERT and RESTORE are not colour codes to this walk, so they arrive here as one-byte
		// glyphs with the font's width. The cast keeps bytes above 127 from turning negative where
		// char is signed.
		if (!step(Piece::Glyph, 1, font::Width((unsigned char)*s)))
			return WalkEnd::Stopped;
		s++;
	}
	return WalkEnd::End;
}
}

int Graphics::CharWidth(unsigned char c)
{
	return font::Width(c);
}

// Returns the pen position for the next character. Pixels outside the frame are dropped one by
// one, so a glyph across an edge is drawn in part and still advances the pen in full.
int Graphics::DrawChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int col, int row, int v) {
		int px = x + col, py = y + row;
		if (px < 0 || py < 0 || px >= WIDTH || py >= HEIGHT)
			return;
		uint32_t& p = vid[py * WIDTH + px];
		p = blend::Blend(p, r, g, b, blend::CoverageAlpha(a, v));
	});
}

// Clips and advances like DrawChar but adds the colour to what is there, so overlapping glyphs mix
// their channels.
int Graphics::AddChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int col, int row, int v) {
		int px = x + col, py = y + row;
		if (px < 0 || py < 0 || px >= WIDTH || py >= HEIGHT)
			return;
		uint32_t& p = vid[py * WIDTH + px];
		p = blend::Add(p, r, g, b, blend::CoverageAlpha(a, v));
	});
}

// Returns the starting x, not the pen's final position, and 0 when there is nothing to draw. A
// colour code cut short ends the drawing; what came before it stays.
int Graphics::DrawText(int x, int y, const char* text, int r, int g, int b, int a)
{
	if (!text || !*text)
		return 0;
	int startX = x;
	// Starts as the caller's colour, so a RESTORE with no SET_RGB before it returns to that.
	int savedR = r, savedG = g, savedB = b;
	bool inverted = false;
	for (const char* s = text; *s; s++)
	{
		switch (*s)
		{
		case INVERT:
			inverted = !inverted;
			r = 255 - r, g = 255 - g, b = 255 - b;
			break;
		case COLOUR:
			if (!s[1])
				return startX;
			s++;
			ColourOfLetter(*s, r, g, b);
			// The letter table holds uninverted colours, so they are flipped while inversion is
			// on: 'r' then draws as 0, 255, 255.
			if (inverted)
				r = 255 - r, g = 255 - g, b = 255 - b;
			break;
		case NEWLINE:
			x = startX;
			y += font::LINE_HEIGHT;
			break;
		case RESTORE:
			r = savedR, g = savedG, b = savedB;
			break;
		case SET_RGB:
			if (ColourCodeLength(s) < 0)
				return startX;
			// Only one colour is remembered: a second SET_RGB replaces the saved one with the
			// first code's colour. Saving must come before the new values are assigned.
			savedR = r, savedG = g, savedB = b;
			r = (unsigned char)s[1], g = (unsigned char)s[2], b = (unsigned char)s[3];
			// Skips the three colour bytes; the loop's own increment passes the code byte.
			s += 3;
			break;
		default:
			x = DrawChar(x, y, (unsigned char)*s, r, g, b, a);
			break;
		}
	}
	return startX;
}

int Graphics::DrawText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	return DrawText(x, y, text.c_str(), r, g, b, a);
}

// Maps an icon number to one or more font glyphs with fixed colours and small offsets. Layered
// icons depend on call order, since later glyphs are blended over earlier ones. A number without a
// case draws glyph 116.
void Graphics::DrawIcon(int x, int y, int icon, uint8_t alpha, bool inverted)
{
	int a = alpha;
	// "White/black": white normally, black when inverted.
	int wb = inverted ? 0 : 255;
	auto two = [inverted](int normal, int whenInverted) { return inverted ? whenInverted : normal; };
	switch (icon)
	{
	case 1: DrawChar(x, y - 1, 129, wb, wb, wb, a); break;
	case 2: DrawChar(x, y - 1, 145, wb, wb, wb, a); break;
	case 3: DrawChar(x, y - 1, 130, wb, wb, wb, a); break;
	case 4: DrawChar(x, y - 1, 203, 0, two(187, 100), two(18, 0), a); break;
	case 5: DrawChar(x, y - 1, 202, two(187, 100), two(40, 10), 0, a); break;
	case 6: DrawChar(x, y - 1, 131, wb, wb, wb, a); break;
	case 7: DrawChar(x, y - 1, 146, wb, wb, wb, a); break;
	case 8: DrawChar(x, y, 132, wb, wb, wb, a); break;
	case 9:
		// Three discs that add up to white where they overlap.
		if (inverted)
		{
			DrawChar(x, y, 216, 255, 0, 0, a);
			DrawChar(x, y, 217, 0, 255, 0, a);
			DrawChar(x, y, 218, 0, 0, 255, a);
		}
		else
		{
			AddChar(x, y, 216, 255, 0, 0, a);
			AddChar(x, y, 217, 0, 255, 0, a);
			AddChar(x, y, 218, 0, 0, 255, a);
		}
		break;
	case 10: DrawChar(x, y, 207, wb, wb, wb, a); break;
	case 11: DrawChar(x, y - 1, 144, wb, wb, wb, a); break;
	case 12:
		DrawChar(x, y - 1, 169, two(144, 44), 48, 32, a);
		DrawChar(x, y - 1, 168, 32, two(144, 44), 32, a);
		DrawChar(x, y - 1, 167, two(255, 128), two(255, 128), two(255, 128), a);
		break;
	case 13: DrawChar(x, y - 1, 166, two(255, 32), two(255, 32), two(255, 32), a); break;
	case 14:
		DrawChar(x, y - 1, 148, 192, 160, 64, a);
		DrawChar(x, y - 1, 147, two(255, 32), two(255, 32), two(255, 32), a);
		break;
	case 15: DrawChar(x, y - 1, 204, two(192, 100), two(160, 80), two(64, 32), a); break;
	case 16:
		DrawChar(x, y - 1, 142, 30, 30, 180, a);
		DrawChar(x, y - 1, 143, 255, 255, 255, a);
		break;
	case 17:
		DrawChar(x, y - 1, 134, 159, 47, 31, a);
		DrawChar(x, y - 1, 133, wb, wb, wb, a);
		break;
	case 18:
		DrawChar(x, y - 1, 134, 32, 144, 32, a);
		DrawChar(x, y - 1, 137, wb, wb, wb, a);
		break;
	case 19: DrawChar(x, y - 1, 227, two(255, 140), two(255, 140), 0, a); break;
	case 20:
		DrawChar(x, y - 1, 139, 32, 64, 128, a);
		DrawChar(x, y - 1, 138, wb, wb, wb, a);
		break;
	case 21:
		DrawChar(x, y - 1, 140, 160, 144, 32, a);
		DrawChar(x, y - 1, 132, wb, wb, wb, a);
		break;
	case 22: DrawChar(x, y - 1, 170, two(230, 20), two(230, 20), two(230, 20), a); break;
	case 23: DrawChar(x + 1, y - 1, 225, 255, 255, 160, a); break;
	case 24:
		DrawChar(x + 1, y, 155, 255, 0, 0, a);
		DrawChar(x + 1, y, 156, 255, 255, 64, a);
		break;
	case 25: DrawChar(x + 1, y - 1, 223, 200, 255, 255, a); break;
	case 26: DrawChar(x + 1, y - 1, 196, two(100, 50), two(150, 70), two(255, 180), a); break;
	case 27: DrawChar(x + 1, y - 1, 191, 55, two(255, 180), 55, a); break;
	case 28: DrawChar(x + 1, y, 219, two(255, 50), two(255, 50), two(200, 0), a); break;
	case 29:
		DrawChar(x + 1, y, 212, two(255, 180), 55, 55, a);
		DrawChar(x + 1, y, 213, 55, two(255, 180), 55, a);
		break;
	case 30: DrawChar(x + 1, y, 153, two(255, 180), two(212, 160), two(32, 16), a); break;
	case 31: DrawChar(x + 1, y - 1, 152, 128, 160, 255, a); break;
	case 32: DrawChar(x + 1, y - 1, 222, 255, 255, 255, a); break;
	case 33: DrawChar(x + 1, y, 154, two(212, 20), two(212, 20), two(212, 20), a); break;
	case 34:
		DrawChar(x + 3, y - 1, 190, 255, 0, 0, a);
		DrawChar(x + 3, y - 1, 189, wb, wb, wb, a);
		break;
	case 35: DrawChar(x, y, 224, wb, wb, wb, a); break;
	case 36: DrawChar(x + 1, y, 211, two(205, 255), 50, two(205, 255), a); break;
	default: DrawChar(x, y - 1, 116, wb, wb, wb, a); break;
	}
}

// Adds up the width of every byte, control bytes included, and takes one off the total. An empty
// text therefore gives -1, the same as null.
int Graphics::TextWidth(const char* text)
{
	if (!text)
		return -1;
	int width = 0;
	for (const char* s = text; *s; s++)
		width += font::Width((unsigned char)*s);
	return width - 1;
}

int Graphics::TextWidth(const std::string& text)
{
	return TextWidth(text.c_str());
}

// Width is that of the widest line, without the one-pixel deduction TextWidth makes. Height starts
// at one glyph, so an empty text is 0 wide but not 0 high, and a trailing newline still adds a
// line. Either output may be null.
void Graphics::TextSize(const char* text, int* width, int* height)
{
	int widest = 0, line = 0, h = font::GLYPH_HEIGHT;
	WalkText(text, true, [&](Piece piece, int, int w) {
		if (piece == Piece::LineBreak)
		{
			line = 0;
			h += font::LINE_HEIGHT;
		}
		else if (piece == Piece::Glyph)
		{
			line += w;
			if (line > widest)
				widest = line;
		}
		return true;
	});
	if (width)
		*width = widest;
	if (height)
		*height = h;
}

void Graphics::TextSize(const std::string& text, int* width, int* height)
{
	TextSize(text.c_str(), width, height);
}

// Here n counts glyphs and colour codes are free. With glyph widths 5 and 6, n = 2 gives 10, and n
// = 0 gives -1.
int Graphics::TextPrefixWidth(const char* text, int n)
{
	int width = 0;
	WalkText(text, false, [&](Piece piece, int, int w) {
		if (n <= 0)
			return false;
		if (piece == Piece::Glyph)
		{
			width += w;
			n--;
		}
		return true;
	});
	return width - 1;
}

// Returns a count of glyphs, not a byte index, so colour codes do not add to it. With two glyphs 6
// wide, x = 3 gives 0 and x = 4 gives 1, because the first midpoint is at 3.
int Graphics::CharIndexAtX(const char* text, int x)
{
	int p = 0, glyphs = 0;
	WalkText(text, false, [&](Piece piece, int, int w) {
		if (piece != Piece::Glyph)
			return true;
		if (p + Half(w) >= x)
			return false;
		p += w;
		glyphs++;
		return true;
	});
	return glyphs;
}

int Graphics::CharIndexAtX(const std::string& text, int x)
{
	return CharIndexAtX(text.c_str(), x);
}

// Returns a byte offset, so colour codes and newlines count, unlike in CharIndexAtX.
int Graphics::CharIndexAtPoint(const char* text, int x, int y)
{
	if (!text)
		return 0;
	int i = 0, lineTop = 0, p = 0;
	WalkEnd const end = WalkText(text, true, [&](Piece piece, int bytes, int w) {
		if (piece == Piece::LineBreak)
		{
			lineTop += font::LINE_HEIGHT;
			p = 0;
		}
		else if (piece == Piece::Glyph)
		{
			// The first test wants the glyph's midpoint at or past x on a line reaching down to y.
			// The second stops the walk once it is on a line below the point, so x is not matched
			// there.
			if ((p + Half(w) >= x && lineTop + font::GLYPH_HEIGHT >= y) || y < lineTop)
				return false;
			p += w;
		}
		i += bytes;
		return true;
	});
	if (end == WalkEnd::CutShort)
		return int(std::strlen(text)); // a cut-short code: the caret goes to the end
	return i;
}

int Graphics::CharIndexAtPoint(const std::string& text, int x, int y)
{
	return CharIndexAtPoint(text.c_str(), x, y);
}

// Takes a byte index, as CharIndexAtPoint returns it, and gives the number of lines up to that
// place, at least 1. Either output may be null.
int Graphics::CharPosition(const char* text, int index, int* x, int* y)
{
	int lines = 1, px = 0, py = 0;
	WalkText(text, true, [&](Piece piece, int bytes, int w) {
		// Compared with exactly zero, so a negative index never stops the walk and measures the
		// whole text.
		if (index == 0)
			return false;
		if (piece == Piece::LineBreak)
		{
			lines++;
			py += font::LINE_HEIGHT;
			px = 0;
		}
		else if (piece == Piece::Glyph)
			px += w;
		index -= bytes;
		return true;
	});
	if (x)
		*x = px;
	if (y)
		*y = py;
	return lines;
}

int Graphics::CharPosition(const std::string& text, int index, int* x, int* y)
{
	return CharPosition(text.c_str(), index, x, y);
}

namespace
{
// strchr also finds the terminating zero, so c is tested first to keep the end of the text from
// counting as a break.
bool IsBreak(char c)
{
	return c && std::strchr(" .,!?\n", c);
}

// Bytes of the word starting at s: up to and including the next break byte.
int WordLength(const char* s)
{
	int n = 0;
	while (s[n] && !IsBreak(s[n]))
		n++;
	// The break byte belongs to the word before it: "ab, c" gives 3. A non-empty text always
	// yields at least 1, which keeps the callers' loops moving.
	return s[n] ? n + 1 : n;
}

// How many glyphs of the rest of the text fit into space pixels: a glyph fits
// while the width so far plus half its own stays below the space.
int GlyphsThatFit(const char* s, int space)
{
	int count = 0, width = 0;
	for (; *s; s++)
	{
		int code = ColourCodeLength(s);
		if (code < 0)
			break;
		if (code > 0)
		{
			// One less than the code's length, since the loop's increment adds the last byte.
			s += code - 1;
			continue;
		}
		int w = font::Width((unsigned char)*s);
		if (width + Half(w) >= space)
			break;
		width += w;
		count++;
	}
	return count;
}

// Whether the word at s moves to a new line before it is laid out.
bool WrapBeforeWord(const char* s, int wordLength, int lineWidth, int width)
{
	// A word that does not fit moves down only when less than a third of the width is left. At
	// width 90, a line filled to 70 has 20 left and wraps; one filled to 50 has 40 left, so the
	// word starts there and is split.
	int space = width - lineWidth;
	return wordLength > 0 && GlyphsThatFit(s, space) < wordLength && space < width / 3;
}
}

int Graphics::WrappedTextHeight(const char* text, int width)
{
	int height = font::LINE_HEIGHT, line = 0;
	const char* s = text ? text : "";
	while (*s)
	{
		int length = WordLength(s);
		if (WrapBeforeWord(s, length, line, width))
		{
			height += font::LINE_HEIGHT;
			line = 0;
		}
		const char* end = s + length;
		// Tested with < because a colour byte can equal a break byte and end the word inside a
		// code; skipping the whole code then carries s past end.
		while (s < end)
		{
			if (*s == NEWLINE)
			{
				height += font::LINE_HEIGHT;
				line = 0;
				s++;
				continue;
			}
			int code = ColourCodeLength(s);
			if (code < 0)
				return height;
			if (code > 0)
			{
				s += code;
				continue;
			}
			int w = font::Width((unsigned char)*s);
			// A glyph that would reach the width opens the next line and is counted there: at
			// width 50, a line at 45 and a glyph of 5 give a new line already 5 wide.
			if (line + w >= width)
			{
				height += font::LINE_HEIGHT;
				line = w;
			}
			else
				line += w;
			s++;
		}
	}
	return height;
}

// Here n counts bytes, and each byte adds its font width. With n = 0 the result is x = -1, y = 0.
void Graphics::WrappedCharPosition(const char* text, int n, int width, int* x, int* y)
{
	int line = 0, top = 0;
	const char* s = text ? text : "";
	while (*s && n > 0)
	{
		int length = WordLength(s);
		// Decided from the whole word even when n ends inside it, so the caret lands on the line
		// where the word is laid out.
		if (WrapBeforeWord(s, length, line, width))
		{
			top += font::LINE_HEIGHT;
			line = 0;
		}
		for (int k = 0; k < length && n > 0; k++, s++, n--)
		{
			line += font::Width((unsigned char)*s);
			// Reaching the width puts the position at the start of the next line, without carrying
			// the glyph's width over.
			if (line >= width)
			{
				top += font::LINE_HEIGHT;
				line = 0;
			}
		}
	}
	if (x)
		*x = line - 1;
	if (y)
		*y = top;
}

int Graphics::CharIndexAtWrappedPoint(const char* text, int width, int x, int y)
{
	int line = 0, top = 0, passed = 0;
	const char* s = text ? text : "";
	while (*s)
	{
		int length = WordLength(s);
		if (WrapBeforeWord(s, length, line, width))
		{
			top += font::LINE_HEIGHT;
			line = 0;
		}
		for (int k = 0; k < length; k++, s++)
		{
			// This row starts more than 5 pixels below the point, so no earlier glyph matched; the
			// index reached so far is the answer.
			if (top > y + 5)
				return passed;
			int w = font::Width((unsigned char)*s);
			// Needs the glyph's midpoint at or past x, and y no more than 6 pixels below the row's
			// top.
			if (line + Half(w) >= x && top + 6 >= y)
				return passed;
			line += w;
			passed++;
			if (line >= width)
			{
				top += font::LINE_HEIGHT;
				line = 0;
			}
		}
	}
	// A point beyond all the text gives its full length in bytes.
	return passed;
}
