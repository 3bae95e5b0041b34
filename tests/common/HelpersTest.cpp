/*
 * Checks the small common helpers one by one, with the weight on their edges: NaN, overflow, empty
 * input, missing terminators and truncated files. Many tests run a table of inputs and expected
 * results and name the failing case in the message. The tests share no state, apart from the
 * instance counter that the singleton test keeps in its own class.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "common/Bytes.h"
#include "common/ColourSpace.h"
#include "common/Maths.h"
#include "common/Matrix2D.h"
#include "common/Regex.h"
#include "common/Saturating.h"
#include "common/SignText.h"
#include "common/Singleton.h"
#include "common/Strings.h"

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(Maths, ClampSignAndByteRange)
{
	EXPECT_EQ(clamp_float(5, 0, 1), 1.0f);
	EXPECT_EQ(clamp_float(-1, 0, 1), 0.0f);
	EXPECT_EQ(clamp_float(0.5f, 0, 1), 0.5f);
	EXPECT_EQ(clamp_float(10000.0f, 0, 9999), 9999.0f);
	// A NaN is neither below nor above: it comes back unchanged.
	EXPECT_TRUE(std::isnan(clamp_float(NaN, 0, 9999)));

	EXPECT_EQ(float_sign(-0.001f), -1);
	EXPECT_EQ(float_sign(3.0f), 1);
	EXPECT_EQ(float_sign(0.0f), 0);
	EXPECT_EQ(float_sign(-0.0f), 0);
	EXPECT_EQ(float_sign(NaN), 0);

	// The result is truncated, not rounded: 0.5 * 255 is 127.5 and gives 127, and 180 / 359 * 255
	// is about 127.9 and gives 127 too.
	EXPECT_EQ(float_to_byte_range(0.5f, 0, 1), 127);
	EXPECT_EQ(float_to_byte_range(-0.1f, 0, 1), 0);
	EXPECT_EQ(float_to_byte_range(1.1f, 0, 1), 255);
	EXPECT_EQ(float_to_byte_range(1.0f, 0, 1), 255);
	EXPECT_EQ(float_to_byte_range(359, 0, 359), 255);
	EXPECT_EQ(float_to_byte_range(180, 0, 359), 127);
	EXPECT_EQ(float_to_byte_range(NaN, 0, 1), 0);
	EXPECT_EQ(float_to_byte_range(1, 1, 1), 0); // empty range: 0 / 0
}

TEST(Saturating, StopsAtTheEndsAndMatchesThePlainOperatorsInside)
{
	// Results beyond either end stick there: 100 minus the minimum would be 2147483748, so it
	// becomes the maximum, and so does the negated minimum. Conversions drop the fraction towards
	// zero, -3.9 giving -3. The value 2147483520 is the largest float below 2^31, so it must pass
	// through exactly.
	int32_t const lo = INT32_MIN, hi = INT32_MAX;
	struct Case
	{
		int32_t got, want;
	} const cases[] = {
		{sat_add(hi, 20), hi},
		{sat_add(lo, -1), lo},
		{sat_add(-7, 12), 5},
		{sat_sub(lo, 1), lo},
		{sat_sub(100, lo), hi},
		{sat_sub(3, 10), -7},
		{sat_mul(lo, 19), lo},
		{sat_mul(hi, -2), lo},
		{sat_mul(-12, 4), -48},
		{sat_neg(lo), hi},
		{sat_neg(5), -5},
		{sat_int(std::numeric_limits<float>::quiet_NaN()), 0},
		{sat_int(std::numeric_limits<float>::infinity()), hi},
		{sat_int(-1.7e10f), lo},
		{sat_int(2147483520.0f), 2147483520},
		{sat_int(-3.9f), -3},
		{sat_int(1.0e300), hi},
		{sat_int(-2147483648.0), lo},
		{sat_int(2147483647.9), hi},
	};
	for (size_t k = 0; k < std::size(cases); k++)
		EXPECT_EQ(cases[k].got, cases[k].want) << "case " << k;
}

TEST(ColourSpace, KnownColours)
{
	struct Case
	{
		int h, s, v, r, g, b;
	};
	// At these multiples of 60 degrees each channel is exactly 0 or 255, so both directions can be
	// compared without a tolerance.
	const Case cases[] = {
		{0, 255, 255, 255, 0, 0},
		{60, 255, 255, 255, 255, 0},
		{120, 255, 255, 0, 255, 0},
		{180, 255, 255, 0, 255, 255},
		{240, 255, 255, 0, 0, 255},
		{300, 255, 255, 255, 0, 255},
	};
	for (const Case& c : cases)
	{
		int r, g, b, h, s, v;
		hsv_to_rgb(c.h, c.s, c.v, &r, &g, &b);
		EXPECT_EQ(r, c.r) << "hue " << c.h;
		EXPECT_EQ(g, c.g) << "hue " << c.h;
		EXPECT_EQ(b, c.b) << "hue " << c.h;
		rgb_to_hsv(c.r, c.g, c.b, &h, &s, &v);
		EXPECT_EQ(h, c.h);
		EXPECT_EQ(s, 255);
		EXPECT_EQ(v, 255);
	}
	// No saturation: grey of the value at any hue.
	for (int h : {0, 90, 359})
		for (int v = 0; v < 256; v++)
		{
			int r, g, b;
			hsv_to_rgb(h, 0, v, &r, &g, &b);
			ASSERT_TRUE(r == v && g == v && b == v) << "hue " << h << " value " << v;
		}
	// A hue past the last sector gives defined channels.
	int r = -1, g = -1, b = -1;
	hsv_to_rgb(360, 255, 255, &r, &g, &b);
	EXPECT_TRUE(r == g && g == b);
}

TEST(ColourSpace, RoundTripsStayCloseAndHueStaysBelow360)
{
	// The steps 17, 15 and 51 all divide 255, so each channel reaches both 0 and 255. That makes
	// 16 * 18 * 6 = 1728 colours.
	for (int r = 0; r < 256; r += 17)
		for (int g = 0; g < 256; g += 15)
			for (int b = 0; b < 256; b += 51)
			{
				int h, s, v, r2, g2, b2;
				rgb_to_hsv(r, g, b, &h, &s, &v);
				ASSERT_GE(h, 0);
				ASSERT_LT(h, 360) << r << "," << g << "," << b;
				hsv_to_rgb(h, s, v, &r2, &g2, &b2);
				// Truncation at each step, and whole degrees of hue, cost a few steps.
				EXPECT_NEAR(r2, r, 6) << r << "," << g << "," << b;
				EXPECT_NEAR(g2, g, 6) << r << "," << g << "," << b;
				EXPECT_NEAR(b2, b, 6) << r << "," << g << "," << b;
			}
	// Reds with equal green and blue sit at 0 degrees, not 360.
	int h, s, v;
	rgb_to_hsv(200, 50, 50, &h, &s, &v);
	EXPECT_EQ(h, 0);
}

TEST(Matrix2D, ApplyMultiplyScaleAndVectors)
{
	const matrix2d rotate = matrix2d_new(0, 1, -1, 0); // a quarter turn
	const matrix2d mirror = matrix2d_new(-1, 0, 0, 1);
	// The first row gives x and the second gives y: 0 * 3 + 1 * 5 = 5 and -1 * 3 + 0 * 5 = -3.
	vector2d v = matrix2d_apply(rotate, vector2d_new(3, 5));
	EXPECT_EQ(v.x, 5.0f);
	EXPECT_EQ(v.y, -3.0f);

	// Applying a product is applying the right factor first.
	matrix2d both = matrix2d_multiply(mirror, rotate);
	// These two matrices do not commute, so the order shows. Rotating (2, 7) first gives (7, -2)
	// and then (-7, -2); mirroring first would end at (7, 2).
	vector2d p = vector2d_new(2, 7);
	vector2d once = matrix2d_apply(both, p);
	vector2d twice = matrix2d_apply(mirror, matrix2d_apply(rotate, p));
	EXPECT_EQ(once.x, twice.x);
	EXPECT_EQ(once.y, twice.y);
	// Four different results pin down rows times columns: a is 1 * 5 + 2 * 7 = 19 and d is 3 * 6 +
	// 4 * 8 = 50.
	matrix2d m = matrix2d_multiply(matrix2d_new(1, 2, 3, 4), matrix2d_new(5, 6, 7, 8));
	EXPECT_EQ(m.a, 19.0f);
	EXPECT_EQ(m.b, 22.0f);
	EXPECT_EQ(m.c, 43.0f);
	EXPECT_EQ(m.d, 50.0f);

	vector2d id = matrix2d_apply(m2d_identity, p);
	EXPECT_EQ(id.x, 2.0f);
	EXPECT_EQ(id.y, 7.0f);
	matrix2d s = matrix2d_scale(matrix2d_new(1, 2, 3, 4), 0.5f);
	EXPECT_EQ(s.a, 0.5f);
	EXPECT_EQ(s.d, 2.0f);

	vector2d sum = vector2d_add(p, vector2d_new(1, -1));
	vector2d diff = vector2d_sub(p, vector2d_new(1, -1));
	vector2d scaled = vector2d_scale(p, -2);
	EXPECT_EQ(sum.x, 3.0f);
	EXPECT_EQ(sum.y, 6.0f);
	EXPECT_EQ(diff.x, 1.0f);
	EXPECT_EQ(diff.y, 8.0f);
	EXPECT_EQ(scaled.x, -4.0f);
	EXPECT_EQ(scaled.y, -14.0f);
	EXPECT_EQ(vector2d_add(p, v2d_zero).x, p.x);
}

TEST(Regex, LinkSignPattern)
{
	// Zero means a match. The braces and the bar outside the brackets are literal characters in
	// this pattern, and the digits may be absent, so "{c:|}" matches. The anchors refuse even a
	// single space before or after the link.
	const char* link = "^{[c|t]:[0-9]*|.*}$";
	EXPECT_EQ(regex_match("{c:123|Label}", link), 0);
	EXPECT_EQ(regex_match("{t:9|Thread title}", link), 0);
	EXPECT_EQ(regex_match("{c:|}", link), 0);
	EXPECT_NE(regex_match("{x:123|Label}", link), 0);
	EXPECT_NE(regex_match("{c:12a|Label}", link), 0);
	EXPECT_NE(regex_match(" {c:123|Label}", link), 0);
	EXPECT_NE(regex_match("{c:123|Label} ", link), 0);
	EXPECT_NE(regex_match("plain text", link), 0);
	// A pattern that does not compile reports 1.
	EXPECT_EQ(regex_match("abc", "[abc"), 1);
	EXPECT_EQ(regex_match("abc", "a\\(b"), 1);
	EXPECT_EQ(regex_match(nullptr, link), 1);
}

TEST(SignText, CutsToWidthAndBlanksUnprintableBytes)
{
	struct Case
	{
		const char* text;
		int width;
		const char* expected;
	};
	// The expected texts keep one character for each full 10 units of width: 144 leaves 14 and 30
	// leaves 3. Tabs, line breaks and bytes outside printable ASCII each become one space, so
	// blanking does not change the length. The split literal stops the \x7f escape from taking in
	// the following d.
	const Case cases[] = {
		{"abcdefghijklmnopqrst", 144, "abcdefghijklmn"},
		{"abcdefghijklmn", 144, "abcdefghijklmn"},
		{"a\tb\nc\x7f" "d\xe9", 144, "a b c d "},
		{"abcdefghijklmno\t", 144, "abcdefghijklmn"},
		{"short", 30, "sho"},
		{"short", 0, ""},
		{"short", -50, ""}, // never cuts before the text
		{"", 144, ""},
	};
	for (const Case& c : cases)
	{
		// The text is cleaned in place, so each case is first copied to a writable buffer.
		char buffer[64];
		strcpy(buffer, c.text);
		clean_sign_text(buffer, c.width);
		EXPECT_STREQ(buffer, c.expected) << '"' << c.text << "\" width " << c.width;
	}
}

TEST(Bytes, MaskRepeatsAndDuplicateCopies)
{
	char buffer[10];
	memset(buffer, 0xFF, sizeof(buffer));
	const char mask[4] = {0x01, 0x02, 0x04, 0x08};
	// Starting from 0xFF, each byte keeps just the bits of its mask byte. The mask starts over
	// every four bytes, so the tenth byte uses mask[9 % 4], which is 2.
	mask_bytes(buffer, mask, sizeof(buffer), sizeof(mask));
	const char expected[10] = {1, 2, 4, 8, 1, 2, 4, 8, 1, 2};
	EXPECT_EQ(memcmp(buffer, expected, 10), 0);
	mask_bytes(buffer, mask, sizeof(buffer), 0); // an empty mask changes nothing
	EXPECT_EQ(memcmp(buffer, expected, 10), 0);

	const char* original = "Fenmoss";
	char* copy = duplicate_string(original);
	ASSERT_NE(copy, nullptr);
	EXPECT_NE(copy, original);
	EXPECT_STREQ(copy, original);
	free(copy);
	EXPECT_EQ(duplicate_string(nullptr), nullptr);

	// There is no zero byte to stop at, so the given length alone must end the read.
	const char unterminated[4] = {'a', 'b', 'c', 'd'};
	EXPECT_EQ(leading_string(unterminated, 4), "abcd");
	EXPECT_EQ(leading_string("ab\0cd", 5), "ab");
}

TEST(Strings, ShortStringsInFilesAndTheStringList)
{
	FILE* file = tmpfile();
	ASSERT_NE(file, nullptr);
	// Each string is stored behind a two-byte length, low byte first, so "stamp" begins with 5, 0.
	// The 300 characters fit that length, but 70000 is above 65535 and is refused with 1.
	EXPECT_EQ(write_short_string(file, "stamp"), 0);
	EXPECT_EQ(write_short_string(file, std::string(300, 'x')), 0);
	EXPECT_EQ(write_short_string(file, std::string(70000, 'x')), 1);
	rewind(file);
	unsigned char length[2];
	ASSERT_EQ(fread(length, 1, 2, file), 2u);
	EXPECT_EQ(length[0], 5);
	EXPECT_EQ(length[1], 0);
	rewind(file);

	char buffer[64];
	EXPECT_EQ(read_short_string(file, buffer, sizeof(buffer)), 0);
	EXPECT_STREQ(buffer, "stamp");
	// 300 bytes do not fit in 64: refused, empty text.
	EXPECT_EQ(read_short_string(file, buffer, sizeof(buffer)), 1);
	EXPECT_STREQ(buffer, "");
	fclose(file);

	// A length that promises more than the file holds.
	file = tmpfile();
	ASSERT_NE(file, nullptr);
	const unsigned char truncated[] = {10, 0, 'a', 'b'};
	fwrite(truncated, 1, sizeof(truncated), file);
	rewind(file);
	// The old text makes sure that the empty string seen after the failure was written by the
	// call.
	strcpy(buffer, "old");
	EXPECT_EQ(read_short_string(file, buffer, sizeof(buffer)), 1);
	EXPECT_STREQ(buffer, "");
	fclose(file);

	StringList list;
	list.Push("alpha");
	list.Push("beta");
	EXPECT_TRUE(list.Contains("alpha"));
	EXPECT_TRUE(list.Contains("beta"));
	EXPECT_FALSE(list.Contains("alph"));
	list.Clear();
	EXPECT_FALSE(list.Contains("alpha"));
}

TEST(Bytes, ReadWholeFile)
{
	std::string path = testing::TempDir() + "fenmoss_read_whole_file.bin";
	FILE* file = fopen(path.c_str(), "wb");
	ASSERT_NE(file, nullptr);
	// Multiplying by 7 and keeping the low byte runs through all 256 values, zero and line ends
	// included, so text handling or a stop at a zero byte would show.
	std::vector<unsigned char> content(100000);
	for (size_t i = 0; i < content.size(); i++)
		content[i] = (unsigned char)(i * 7);
	fwrite(content.data(), 1, content.size(), file);
	fclose(file);
	std::vector<unsigned char> data;
	EXPECT_TRUE(read_whole_file(path, data));
	EXPECT_EQ(data, content);
	remove(path.c_str());
	// The vector still holds the first read, so finding it empty afterwards shows that a failed
	// read clears it.
	EXPECT_FALSE(read_whole_file(path, data));
	EXPECT_TRUE(data.empty());
}

namespace
{
// Counts its own constructions. The constructor is private and Singleton is a friend, so outside
// code has to go through Instance. The counter is atomic because the first use may come from
// several threads at once.
class Counted : public Singleton<Counted>
{
public:
	static inline std::atomic<int> constructed{0};
	int value = 0;

private:
	friend class Singleton<Counted>;
	Counted() { constructed++; }
};
}

TEST(Singleton, OneInstanceEvenUnderConcurrentFirstUse)
{
	std::vector<std::thread> threads;
	// Sized before the threads start, so each one stores the address it got in its own slot; the
	// slots are read after the joins.
	std::vector<Counted*> seen(8);
	for (int i = 0; i < 8; i++)
		threads.emplace_back([&seen, i] { seen[i] = &Singleton<Counted>::Instance(); });
	for (std::thread& t : threads)
		t.join();
	for (Counted* c : seen)
		EXPECT_EQ(c, &Counted::Instance());
	// Equal addresses alone would not reveal a second object that was built and then dropped, so
	// the constructions are counted as well.
	EXPECT_EQ(Counted::constructed.load(), 1);
}
