/*
 * Pins the font table, the text measuring functions and the drawing of glyphs, colour codes and
 * icons to worked values. The table tests walk the packed glyph records with a separate list of
 * widths, so an error in the table cannot confirm itself. The colour code and icon tests draw the
 * same picture twice, through DrawText or DrawIcon on one screen and glyph by glyph on a reference
 * screen, and compare the pixels. A last test renders a sheet to look at and is skipped unless an
 * environment variable gives its path.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace
{
// Advance width in pixels of each byte value, 32 to a row: 'A' is 65, so row 2, column 1, which
// holds 6. It is a second copy on purpose; a change to the font's widths has to be repeated here.
const int WIDTHS[256] = {
	5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
	5, 3, 5, 6, 6, 7, 6, 3, 4, 4, 6, 6, 4, 5, 3, 6, 6, 5, 6, 6, 6, 6, 6, 6, 6, 6, 3, 4, 6, 6, 6, 6,
	8, 6, 6, 6, 6, 6, 6, 6, 6, 4, 6, 7, 6, 8, 7, 7, 6, 7, 6, 6, 6, 7, 6, 8, 7, 6, 7, 4, 5, 4, 4, 6,
	3, 5, 5, 5, 5, 5, 4, 5, 5, 4, 4, 5, 4, 6, 5, 5, 5, 5, 4, 5, 4, 5, 5, 6, 5, 5, 5, 4, 2, 4, 6, 4,
	8, 12, 12, 10, 12, 10, 10, 10, 10, 10, 10, 10, 12, 6, 10, 10, 10, 10, 8, 11, 11, 12, 12, 9, 9, 9, 9, 9, 9, 9, 9, 9,
	9, 9, 10, 11, 11, 8, 10, 10, 10, 10, 9, 4, 3, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 3, 5, 6, 6, 10,
	10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 10, 10, 10, 10, 10, 10, 10, 10, 5, 8, 9, 10, 10, 10, 10, 10,
	11, 10, 10, 10, 12, 10, 10, 6, 6, 6, 6, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
};

// A record is one width byte and then ten rows of two-bit pixels, packed without padding between
// rows and rounded up to a whole byte at the end. Width 6 has 60 pixels in 15 bytes, so 16 in all;
// width 5 has 50 pixels, 12.5 bytes rounded up to 13, so 14 in all.
int RecordSize(int c)
{
	return 1 + (10 * WIDTHS[c] + 3) / 4;
}

bool Blank(int c)
{
	// ForEachPixel has no early exit here, so the answer is gathered over the whole glyph: one
	// pixel with coverage turns it false for good.
	bool blank = true;
	font::ForEachPixel(c, [&](int, int, int v) { blank = blank && v == 0; });
	return blank;
}

std::vector<int> Coverage(int c)
{
	// The values keep the order in which ForEachPixel visits them. Two glyphs therefore compare
	// equal only if they have the same number of pixels and the same coverage at each place.
	std::vector<int> out;
	font::ForEachPixel(c, [&](int, int, int v) { out.push_back(v); });
	return out;
}

// A minimal PNG writer for looking at test pictures.
void WritePng(const std::string& path, const uint32_t* pixels, int w, int h, int scale)
{
	std::vector<unsigned char> raw;
	for (int y = 0; y < h * scale; y++)
	{
		// Each PNG scanline starts with a filter type; 0 means that its bytes are stored
		// unfiltered.
		raw.push_back(0);
		for (int x = 0; x < w * scale; x++)
		{
			// Integer division repeats each source pixel scale times in both directions: at scale
			// 2, x = 4 and x = 5 both read column 2.
			uint32_t p = pixels[(y / scale) * w + x / scale];
			raw.push_back((p >> 16) & 0xFF), raw.push_back((p >> 8) & 0xFF), raw.push_back(p & 0xFF);
		}
	}
	// compressBound gives the largest size the result can need. compress2 then puts the real
	// length into zlen, and the buffer is cut to it so that no unused bytes end up in the IDAT
	// chunk.
	uLongf zlen = compressBound(raw.size());
	std::vector<unsigned char> z(zlen);
	compress2(z.data(), &zlen, raw.data(), raw.size(), 9);
	z.resize(zlen);
	// The fixed eight-byte signature that opens a PNG file.
	std::vector<unsigned char> file = {137, 80, 78, 71, 13, 10, 26, 10};
	auto be32 = [&](uint32_t v) {
		for (int s = 24; s >= 0; s -= 8)
			file.push_back((v >> s) & 0xFF);
	};
	auto chunk = [&](const char* name, const std::vector<unsigned char>& data) {
		// The length counts the data alone, while the CRC covers name and data. That is why start
		// is taken after the length has been written and before the name.
		be32(uint32_t(data.size()));
		size_t start = file.size();
		file.insert(file.end(), name, name + 4);
		file.insert(file.end(), data.begin(), data.end());
		be32(uint32_t(crc32(0, file.data() + start, uInt(file.size() - start))));
	};
	std::vector<unsigned char> ihdr;
	for (int v : {w * scale, h * scale})
		for (int s = 24; s >= 0; s -= 8)
			ihdr.push_back((v >> s) & 0xFF);
	// Bit depth 8, colour type 2 (RGB), then the standard compression and filter methods and no
	// interlacing. With the eight bytes of width and height this makes the 13 bytes of IHDR.
	ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
	chunk("IHDR", ihdr);
	chunk("IDAT", z);
	chunk("IEND", {});
	FILE* f = std::fopen(path.c_str(), "wb");
	// ASSERT_NE leaves the enclosing function on failure, which requires a void result and keeps a
	// null file away from fwrite.
	ASSERT_NE(f, nullptr);
	std::fwrite(file.data(), 1, file.size(), f);
	std::fclose(f);
}
}

TEST(FontTable, WidthsAndRecordLayout)
{
	int offset = 0;
	for (int c = 0; c < 256; c++)
	{
		// Records lie back to back in byte order, so the sizes added up so far must equal the
		// table's offset for c.
		EXPECT_EQ(font::glyphOffsets[c], offset) << c;
		EXPECT_EQ(font::glyphData[offset], WIDTHS[c]) << c;
		EXPECT_EQ(Graphics::CharWidth((unsigned char)c), WIDTHS[c]) << c;
		offset += RecordSize(c);
	}
	EXPECT_EQ(font::glyphOffsets[1], 14);
	EXPECT_EQ(font::glyphOffsets[65], 928);
	EXPECT_EQ(offset, 4641);
	// The last record ends at 4641; whatever is left of the array must be zero.
	for (int i = offset; i < font::DATA_SIZE; i++)
		EXPECT_EQ(font::glyphData[i], 0) << i;
	// char(200) is -56 where char is signed, so CharWidth has to go by the unsigned byte value.
	EXPECT_EQ(Graphics::CharWidth(char(200)), 10) << "never taken as negative";
}

TEST(FontTable, LetterAIsTheWorkedExample)
{
	// The whole record of 'A': the width byte and 15 bytes of pixels, as RecordSize(65) computes.
	const uint8_t expected[] = {6, 0x74, 0xD0, 0x1D, 0x47, 0x33, 0x30, 0xFF, 0x33, 0x30, 0x03, 0x03, 0, 0, 0, 0};
	EXPECT_EQ(std::memcmp(font::glyphData + 928, expected, sizeof expected), 0);
}

TEST(FontTable, WhichGlyphsHavePictures)
{
	for (int c = 0; c < 32; c++)
		EXPECT_TRUE(Blank(c)) << c;
	EXPECT_TRUE(Blank(' '));
	for (int c = 33; c < 127; c++)
		EXPECT_FALSE(Blank(c)) << "printable " << char(c);
	// Every glyph an icon, a menu, a widget or a tool draws.
	const int used[] = {129, 130, 131, 132, 133, 134, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148,
	                    149, 150, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 166, 167, 168, 169, 170, 171,
	                    172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189,
	                    190, 191, 193, 194, 195, 196, 197, 198, 200, 202, 203, 204, 205, 206, 207, 208, 209, 210,
	                    211, 212, 213, 214, 215, 216, 217, 218, 219, 222, 223, 224, 225, 226, 227, 228, 229, 230,
	                    231, 232};
	for (int c : used)
		EXPECT_FALSE(Blank(c)) << c;
	// 232 was just found not to be blank, so equality with it also shows that these codes have a
	// picture. 235 is 5 pixels wide where 232 is 6, so their pixel lists differ in length.
	for (int c = 233; c < 256; c++)
	{
		if (c == 235)
			continue;
		EXPECT_EQ(Coverage(c), Coverage(232)) << c << " is the placeholder";
	}
}

TEST(TextMeasure, TextWidthCountsEveryByte)
{
	// The advances of all bytes are added, control codes and line breaks included, and one pixel
	// is taken off at the end. An empty text therefore measures -1, and "\x08w" measures 5 + 6 - 1
	// = 10.
	struct Case
	{
		const char* text;
		int width;
	} cases[] = {
		{"", -1}, {"A", 5}, {"\x08w", 10}, {"ab\ncde", 5 + 5 + 5 + 5 + 5 + 5 - 1}, {"\x0F\x01\x01\x01", 4 * 5 - 1},
		{"\xC8", 9}, {"Ml", 8 + 4 - 1},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Graphics::TextWidth(c.text), c.width) << c.text;
		EXPECT_EQ(Graphics::TextWidth(std::string(c.text)), c.width) << c.text;
	}
}

TEST(TextMeasure, TextSizeSkipsColourCodes)
{
	// The width is that of the widest line, without the pixel that TextWidth takes off. The height
	// is 10 plus 12 for each line break: "abc\nd\n" gives 15 and 10 + 2 * 12 = 34. A colour code
	// is two bytes after 0x08 and four after 0x0F, counting the code byte itself, and adds no
	// width.
	struct Case
	{
		const char* text;
		int width, height;
	} cases[] = {
		{"", 0, 10},
		{"ab\ncde", 15, 22},
		{"\x08rab", 10, 10},
		{"\x0F\x10\x20\x30" "ab", 10, 10},
		{"\x01" "a\x0E", 15, 10},     // 0x01 and 0x0E are measured as 5-pixel glyphs
		{"abc\nd\n", 15, 34},
		{"ab\x0F\x10\x20", 10, 10}, // a cut-short code ends the measuring
		{"ab\x08", 10, 10},
	};
	for (const Case& c : cases)
	{
		// No case expects -7, so an output that was never written shows up.
		int w = -7, h = -7;
		Graphics::TextSize(c.text, &w, &h);
		EXPECT_EQ(w, c.width) << c.text;
		EXPECT_EQ(h, c.height) << c.text;
	}
}

TEST(TextMeasure, PrefixWidthAndIndexAtX)
{
	// The prefix loses one pixel just as TextWidth does, so no glyphs give -1 and two 5-pixel
	// glyphs give 9. An n beyond the text stops at its end.
	EXPECT_EQ(Graphics::TextPrefixWidth("", 3), -1);
	EXPECT_EQ(Graphics::TextPrefixWidth("abc", 0), -1);
	EXPECT_EQ(Graphics::TextPrefixWidth("abc", 2), 9);
	EXPECT_EQ(Graphics::TextPrefixWidth("\x08r" "abc", 2), 9) << "codes do not count towards n";
	EXPECT_EQ(Graphics::TextPrefixWidth("ab", 10), 9);

	// The answer is the first glyph whose left edge plus half its width, rounded down, reaches x.
	// With 5-pixel glyphs x = 2 gives 0, since 0 + 2 >= 2, and x = 3 gives 1. An x beyond the last
	// glyph gives the number of glyphs.
	struct Case
	{
		const char* text;
		int x, index;
	} cases[] = {
		{"abc", 2, 0}, {"abc", 3, 1}, {"abc", 100, 3}, {"abc", -5, 0}, {"", 4, 0},
		{"\x08rabc", 3, 1},                 // codes are skipped and not counted
		{"\x0F\x01\x02\x03" "abc", 8, 2}, // 5 + 2 >= 8 fails, 10 + 2 >= 8 holds
		{"Wi", 4, 0}, {"Wi", 5, 1},         // W is 8 wide: half of it is 4
	};
	for (const Case& c : cases)
		EXPECT_EQ(Graphics::CharIndexAtX(c.text, c.x), c.index) << c.text << " at " << c.x;
}

// Both functions work with byte offsets into the text, colour codes and line breaks included,
// unlike CharIndexAtX, which leaves the codes out of its count. An index from one must not be
// passed on as the other.
TEST(TextMeasure, IndexAtPointAndCaretPosition)
{
	const char* text = "ab\ncd"; // two lines; line tops 0 and 12
	struct Case
	{
		int x, y, index;
	} cases[] = {
		{0, 0, 0}, {3, 5, 1}, {100, 5, 3},  // right of the first line: just after its break
		{0, 14, 3}, {6, 14, 4}, {100, 14, 5}, {100, -3, 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Graphics::CharIndexAtPoint(text, c.x, c.y), c.index) << c.x << "," << c.y;
	EXPECT_EQ(Graphics::CharIndexAtPoint("\x08rab", 3, 0), 3) << "a colour code counts two bytes";
	EXPECT_EQ(Graphics::CharIndexAtPoint("ab\x08", 100, 0), 3) << "a cut-short code ends at the text's end";

	int x = -1, y = -1;
	EXPECT_EQ(Graphics::CharPosition(text, 0, &x, &y), 1);
	EXPECT_EQ(x, 0);
	EXPECT_EQ(y, 0);
	EXPECT_EQ(Graphics::CharPosition(text, 2, &x, &y), 1);
	EXPECT_EQ(x, 10);
	EXPECT_EQ(Graphics::CharPosition(text, 4, &x, &y), 2);
	EXPECT_EQ(x, 5);
	EXPECT_EQ(y, 12);
	EXPECT_EQ(Graphics::CharPosition("\x08rab", 3, &x, &y), 1);
	EXPECT_EQ(x, 5);
	// An index inside a code never reaches 0: the walk runs to the end of the text.
	EXPECT_EQ(Graphics::CharPosition("\x08rab\nc", 1, &x, &y), 2);
	EXPECT_EQ(x, 5);
	EXPECT_EQ(y, 12);
	// The cut-short code ends the walk as the end of the text would, so the caret stays after the
	// two 5-pixel glyphs.
	EXPECT_EQ(Graphics::CharPosition("ab\x0F\x01", 10, &x, &y), 1);
	EXPECT_EQ(x, 10);
}

TEST(TextMeasure, WrappedLayout)
{
	// Each line takes 12 pixels, and an empty text still counts as one line.
	EXPECT_EQ(Graphics::WrappedTextHeight("", 100), 12);
	EXPECT_EQ(Graphics::WrappedTextHeight("short", 100), 12);
	EXPECT_EQ(Graphics::WrappedTextHeight("a\nb", 100), 24);
	// "aaaa " is 25 pixels; at width 30 the second word starts a new line.
	EXPECT_EQ(Graphics::WrappedTextHeight("aaaa bbbb", 30), 24);
	// Index 7 is two glyphs into the second word, so the caret is on the second line at 2 * 5 - 1
	// = 9. The point (0, 14) leads back to index 5, the first letter of that word.
	int x = 0, y = 0;
	Graphics::WrappedCharPosition("aaaa bbbb", 7, 30, &x, &y);
	EXPECT_EQ(y, 12);
	EXPECT_EQ(x, 9);
	EXPECT_EQ(Graphics::CharIndexAtWrappedPoint("aaaa bbbb", 30, 0, 14), 5);
}

TEST_F(GraphicsTest, GlyphBoxIsTouchedEvenWhereBlank)
{
	FillScreen(Rgb(16, 32, 48));
	// Pixels without coverage are still blended, with alpha 0, which keeps old * 255 >> 8: 16
	// becomes 15. A space therefore changes its whole box of 5 by 10 pixels, and the call returns
	// 100 + 5.
	EXPECT_EQ(g->DrawChar(100, 100, ' ', 255, 255, 255, 255), 105);
	Points changed = Changed(Rgb(16, 32, 48));
	EXPECT_EQ(changed.size(), 50u);
	EXPECT_EQ(Px(104, 109), Rgb(15, 31, 47));
	EXPECT_EQ(Px(105, 100), Rgb(16, 32, 48));
}

TEST_F(GraphicsTest, GlyphCoverageScalesAlpha)
{
	// Row 0 of A is (0 1 3 1 0 0): the full pixel takes the colour, a third blends.
	g->DrawChar(0, 0, 'A', 255, 255, 255, 255);
	EXPECT_EQ(Px(2, 0), Rgb(255, 255, 255));
	EXPECT_EQ(Px(1, 0), Rgb(84, 84, 84)); // alpha 85: 255 * 85 >> 8
	EXPECT_EQ(Px(0, 0), 0u);
	g->Clear();
	// AddChar weighs full coverage too: 255 * 255 >> 8 is 254, where DrawChar wrote the colour
	// itself.
	g->AddChar(0, 0, 'A', 255, 255, 255, 255);
	EXPECT_EQ(Px(2, 0), Rgb(254, 254, 254)); // additive over black
	EXPECT_EQ(Px(1, 0), Rgb(84, 84, 84));
}

TEST_F(GraphicsTest, GlyphsClipAtEveryEdge)
{
	// W is 8 by 10 pixels. The pairs cut it at two opposite corners, put it wholly off the left
	// edge, leave one row at the top, and leave two columns or two rows at the right and the
	// bottom.
	for (auto [x, y] : std::vector<std::pair<int, int>>{{-3, -4}, {625, 420}, {-11, 200}, {300, -9}, {627, 0}, {0, 422}})
		g->DrawChar(x, y, 'W', 255, 255, 255, 255);
	g->DrawText(620, 415, "Overhanging\ntext", 255, 255, 255, 255);
	g->DrawIcon(622, 418, 3, 255, false);
	for (auto [x, y] : Changed())
	{
		EXPECT_GE(x, 0);
		EXPECT_LT(x, Graphics::WIDTH);
	}
}

// Compares g with a second screen on which the expected glyphs are drawn one at a time. The
// comparison covers the full 629 by 424 pixels, so both screens must be cleared before a test
// starts another case.
class TextCodes : public GraphicsTest
{
protected:
	std::unique_ptr<Graphics> reference = std::make_unique<Graphics>();
	void SetUp() override
	{
		GraphicsTest::SetUp();
		reference->Clear();
	}
	bool SameAsReference() { return std::memcmp(g->vid, reference->vid, sizeof(uint32_t) * 629 * 424) == 0; }
};

TEST_F(TextCodes, SavedColourBracketsAStretch)
{
	// 0x0F saves the colour and takes the next three bytes as red, green and blue; 0x0E brings the
	// saved colour back. The codes take no width, so the reference passes on the x that each
	// DrawChar returns.
	EXPECT_EQ(g->DrawText(10, 20, "x\x0F\x01\x01\x01y\x0Ez", 200, 100, 50, 255), 10);
	int x = reference->DrawChar(10, 20, 'x', 200, 100, 50, 255);
	x = reference->DrawChar(x, 20, 'y', 1, 1, 1, 255);
	reference->DrawChar(x, 20, 'z', 200, 100, 50, 255);
	EXPECT_TRUE(SameAsReference());
}

TEST_F(TextCodes, InversionAndColourLetters)
{
	// The literals are split because a hex escape takes in every hex digit that follows: "\x01a"
	// would be one character. 0x01 turns each channel c into 255 - c, and a colour letter set
	// while inverted is inverted as well, so red gives (0, 255, 255).
	struct Case
	{
		const char* text;
		int r, g, b; // colour of the glyph a
	} cases[] = {
		{"\x01" "a", 0, 0, 0},
		{"\x01\x08r" "a", 0, 255, 255},
		{"\x08o" "a", 255, 216, 32},
		{"\x08l" "a", 255, 75, 75},
		{"\x08t" "a", 32, 170, 255},
		{"\x08g" "a", 192, 192, 192},
		{"\x08" "b" "a", 0, 0, 255},
		{"\x08w" "a", 255, 255, 255},
		{"\x08z" "a", 255, 255, 255},        // unknown letter keeps the colour
		{"\x01\x08z" "a", 255, 255, 255},    // ...but inverts it again while inverted
		{"\x08r\x0F\x05\x06\x07\x0E" "a", 255, 0, 0},
		{"\x08r\x0E" "a", 255, 255, 255},    // 0x0E alone: the caller's colour
	};
	for (const Case& c : cases)
	{
		g->Clear();
		reference->Clear();
		g->DrawText(0, 0, c.text, 255, 255, 255, 255);
		reference->DrawChar(0, 0, 'a', c.r, c.g, c.b, 255);
		EXPECT_TRUE(SameAsReference()) << "text " << testing::PrintToString(std::string(c.text));
	}
}

TEST_F(TextCodes, LineBreaksAndCutShortCodes)
{
	EXPECT_EQ(g->DrawText(7, 3, "a\nb", 255, 255, 255, 255), 7);
	reference->DrawChar(7, 3, 'a', 255, 255, 255, 255);
	// A line break goes back to the starting x and 12 pixels down: 3 + 12 = 15.
	reference->DrawChar(7, 15, 'b', 255, 255, 255, 255);
	EXPECT_TRUE(SameAsReference());

	g->Clear();
	reference->Clear();
	g->DrawText(0, 0, "a\x0F\x10\x20", 255, 255, 255, 255);
	g->DrawText(0, 30, "a\x08", 255, 255, 255, 255);
	reference->DrawChar(0, 0, 'a', 255, 255, 255, 255);
	reference->DrawChar(0, 30, 'a', 255, 255, 255, 255);
	EXPECT_TRUE(SameAsReference()) << "drawing stops at the cut-short code";

	// DrawText returns the x it started from, not the end of the text, and 0 for an empty text.
	EXPECT_EQ(g->DrawText(50, 50, "", 255, 255, 255, 255), 0);
	EXPECT_EQ(g->DrawText(50, 50, std::string("q"), 255, 255, 255, 255), 50);
}

TEST_F(TextCodes, IconsComposeGlyphs)
{
	g->DrawIcon(40, 40, 37, 255, false);
	reference->DrawChar(40, 39, 116, 255, 255, 255, 255);
	EXPECT_TRUE(SameAsReference()) << "unknown icons draw a t one pixel above";

	g->Clear(), reference->Clear();
	// The last argument turns this icon from white to black, and 200 reaches the glyph as its
	// alpha.
	g->DrawIcon(40, 40, 0, 200, true);
	reference->DrawChar(40, 39, 116, 0, 0, 0, 200);
	EXPECT_TRUE(SameAsReference());

	g->Clear(), reference->Clear();
	g->DrawIcon(40, 40, 9, 255, false);
	reference->AddChar(40, 40, 216, 255, 0, 0, 255);
	reference->AddChar(40, 40, 217, 0, 255, 0, 255);
	reference->AddChar(40, 40, 218, 0, 0, 255, 255);
	EXPECT_TRUE(SameAsReference()) << "the colour discs add up";

	g->Clear(), reference->Clear();
	g->DrawIcon(40, 40, 34, 128, true);
	// The glyphs blend in this order, so the later one lies on top where they overlap. An icon
	// that drew them the other way round would not match.
	reference->DrawChar(43, 39, 190, 255, 0, 0, 128);
	reference->DrawChar(43, 39, 189, 0, 0, 0, 128);
	EXPECT_TRUE(SameAsReference());

	g->Clear(), reference->Clear();
	g->DrawIcon(40, 40, 12, 255, true);
	reference->DrawChar(40, 39, 169, 44, 48, 32, 255);
	reference->DrawChar(40, 39, 168, 32, 44, 32, 255);
	reference->DrawChar(40, 39, 167, 128, 128, 128, 255);
	EXPECT_TRUE(SameAsReference());
}

// Renders the font and the icons into a picture to look at:
// FENMOSS_FONT_SHEET=/tmp/sheet.png ./graphics_tests --gtest_filter='*Sheet*'
TEST_F(GraphicsTest, Sheet)
{
	const char* path = std::getenv("FENMOSS_FONT_SHEET");
	if (!path)
		GTEST_SKIP() << "set FENMOSS_FONT_SHEET to a PNG path to render the sheet";
	g->FillRect(0, 0, 629, 424, 24, 24, 32, 255);
	g->DrawText(4, 4, "The quick brown fox jumps over the lazy dog. 0123456789", 255, 255, 255, 255);
	g->DrawText(4, 16, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!", 255, 255, 255, 255);
	g->DrawText(4, 28, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~  gjpqy Ww Mm Iil1 O0o", 255, 255, 255, 255);
	g->DrawText(4, 40, "\x08oPopular Tags:\x08w sand \x08tlava \x08lfire \x0F\x80\xFF\x80green\x0E back \x01inverted\x01 end",
	            255, 255, 255, 255);
	g->DrawText(4, 52, "Save game as current name  [untitled simulation]  Sign into simulation server", 200, 200,
	            200, 255);
	// Icons 0 to 36, 13 to a row, on dark tiles; the next loop repeats them on light tiles with
	// the last argument set.
	for (int i = 0; i <= 36; i++)
	{
		int x = 4 + (i % 13) * 34, y = 70 + (i / 13) * 24;
		g->FillRect(x, y, 30, 18, 60, 60, 70, 255);
		g->DrawIcon(x + 8, y + 5, i, 255, false);
	}
	for (int i = 0; i <= 36; i++)
	{
		int x = 4 + (i % 13) * 34, y = 150 + (i / 13) * 24;
		g->FillRect(x, y, 30, 18, 230, 230, 230, 255);
		g->DrawIcon(x + 8, y + 5, i, 255, true);
	}
	// 32 codes to a row: code 200 is 72 past 128, so row 2, column 8, drawn at x = 132, y = 258.
	for (int c = 128; c < 256; c++)
	{
		int x = 4 + ((c - 128) % 32) * 16, y = 230 + ((c - 128) / 32) * 14;
		g->DrawChar(x, y, c, 255, 255, 255, 255);
	}
	// The loop ends at the literal's closing zero. The cast matters because DrawChar is given a
	// number, and a plain char above 127 can be negative.
	const char menus[] = "\xC1\xC2\xD6\x99\xE2\xC3\xC5\xC4\xD0\xD1\xC6\xCC\xD2\xD7\xE4\xC8";
	for (int i = 0; menus[i]; i++)
		g->DrawChar(4 + i * 16, 300, (unsigned char)menus[i], 255, 255, 255, 255);
	g->DrawText(4, 316, "Next \x95  \x96 Prev  \x8D\x8D\x8D\x8D  12. \x8E REC  \x9D Left \x9E Centre \x9F Right \xE5", 255, 255,
	            255, 255);
	// The score box of a save tile, as the save button draws it.
	const char background[] = "\xBB\xBC\xBC\xB9\xBA", frame[] = "\xAD\xAE\xAE\xAB\xAC";
	// The background goes first so that the frame and the digits stay visible over it.
	g->DrawText(4, 332, background, 16, 72, 16, 255);
	g->DrawText(4, 332, frame, 192, 192, 192, 255);
	g->DrawText(7, 332, "\xB2-\xB0", 255, 255, 255, 255);
	g->DrawChar(40, 332, 205, 255, 255, 255, 255);
	g->DrawChar(40, 332, 206, 212, 151, 81, 255);
	g->FillRect(60, 333, 7, 8, 255, 255, 255, 255);
	g->DrawChar(59, 332, 166, 200, 100, 80, 255);
	const char* scale = std::getenv("FENMOSS_FONT_SHEET_SCALE");
	// Nothing but the plain fill lies below row 341, so 350 rows are enough. With the scale
	// variable unset the picture is enlarged twice, to 1258 by 700.
	WritePng(path, g->vid, Graphics::WIDTH, 350, scale ? std::atoi(scale) : 2);
}
