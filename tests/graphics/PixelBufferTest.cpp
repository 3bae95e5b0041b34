/*
 * Checks the off-screen pixel buffer, the image scalers, the unpacking of compressed images and
 * the file writers against worked values. The scalers and unpackers return plain arrays that the
 * caller must release with free, so successful results go straight into the Pixels wrapper.
 * Failures come back as null, which the tests compare directly. Glyphs drawn into a buffer are
 * held against the same call on a Graphics screen, as both must give the same pixels.
 */
#include <gtest/gtest.h>

#include <bzlib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

namespace
{
// unique_ptr would release an array with delete[], which must not be mixed with memory that
// belongs to free.
struct Freed
{
	void operator()(void* p) const { std::free(p); }
};
using Pixels = std::unique_ptr<uint32_t[], Freed>;

// The colour depends on both x and y, so a read from a neighbouring row or column gives another
// value: (2, 1) is (14, 5, 3).
std::vector<uint32_t> Pattern(int w, int h)
{
	std::vector<uint32_t> out(size_t(w) * h);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			out[size_t(y) * w + x] = Rgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF);
	return out;
}
}

TEST(PixelBuffer, StartsBlackCopiesDeeplyAndClipsEveryPixel)
{
	PixelBuffer a(4, 3);
	ASSERT_NE(a.Buffer, nullptr);
	for (int i = 0; i < 12; i++)
		EXPECT_EQ(a.Buffer[i], 0u);
	// The last pixel, index 2 * 4 + 3 = 11, is the only one drawn inside the buffer.
	a.BlendPixel(3, 2, 10, 20, 30, 255);
	// Without a check on x, (4, 0) would land on index 4, the first pixel of row 1. The loop over
	// the first 11 pixels further down looks for such strays.
	for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {4, 3}})
	{
		a.BlendPixel(x, y, 255, 255, 255, 255);
		a.AddPixel(x, y, 255, 255, 255, 255);
		a.SetPixel(x, y, 255, 255, 255, 255);
	}
	// b is copied before a changes and must keep its pixel; the later assignment then has to bring
	// the change over.
	PixelBuffer b(a);
	a.Buffer[11] = 0;
	EXPECT_EQ(b.Buffer[11], Rgb(10, 20, 30));
	b = a;
	EXPECT_EQ(b.Buffer[11], 0u);
	for (int i = 0; i < 11; i++)
		EXPECT_EQ(a.Buffer[i], 0u) << "something outside the buffer wrapped in";

	// One negative dimension makes both 0, and drawing into such a buffer must do nothing.
	PixelBuffer empty(-3, 5);
	EXPECT_EQ(empty.Width, 0);
	EXPECT_EQ(empty.Height, 0);
	empty.BlendPixel(0, 0, 1, 1, 1, 255);
	empty.SetChar(0, 0, 'A', 1, 1, 1, 255);
}

TEST(PixelBuffer, PixelRules)
{
	PixelBuffer p(1, 1);
	// Blend adds c * a to old * (255 - a), add uses old * 255 instead, and both divide by 256, so
	// alpha 0 still takes 16 down to 15. Adding 255 to a red of 100 gives (65025 + 25500) / 256 =
	// 353, which is capped at 255.
	struct Case
	{
		uint32_t old;
		char op; // b blend, a add, s set
		int r, g, b, a;
		uint32_t expected;
	} cases[] = {
		{Rgb(255, 255, 255), 'b', 255, 255, 255, 128, Rgb(254, 254, 254)},
		{Rgb(16, 32, 48), 'b', 0, 0, 0, 0, Rgb(15, 31, 47)},
		{Rgb(16, 32, 48), 'a', 255, 255, 255, 0, Rgb(15, 31, 47)},
		{Rgb(100, 0, 0), 'a', 255, 255, 255, 255, Rgb(255, 254, 254)},
		{Rgb(99, 99, 99), 's', 255, 128, 2, 255, Rgb(254, 127, 1)}, // c * a / 256, old ignored
		{Rgb(99, 99, 99), 's', 200, 200, 200, 0, 0},
	};
	for (const Case& c : cases)
	{
		p.Buffer[0] = c.old;
		if (c.op == 'b')
			p.BlendPixel(0, 0, c.r, c.g, c.b, c.a);
		else if (c.op == 'a')
			p.AddPixel(0, 0, c.r, c.g, c.b, c.a);
		else
			p.SetPixel(0, 0, c.r, c.g, c.b, c.a);
		EXPECT_EQ(p.Buffer[0], c.expected) << c.op << " over " << std::hex << c.old;
	}
}

TEST(PixelBuffer, GlyphsMatchTheScreensAndSetCharBlanksItsBox)
{
	PixelBuffer p(20, 12);
	Graphics g;
	g.Clear();
	// The result is the x for the next glyph; R is 6 pixels wide.
	EXPECT_EQ(p.BlendChar(2, 1, 'R', 255, 200, 100, 255), 2 + 6);
	g.DrawChar(2, 1, 'R', 255, 200, 100, 255);
	for (int y = 0; y < 12; y++)
		for (int x = 0; x < 20; x++)
			EXPECT_EQ(p.Buffer[y * 20 + x], g.vid[y * Graphics::WIDTH + x]) << x << "," << y;

	PixelBuffer white(8, 10);
	for (int i = 0; i < 80; i++)
		white.Buffer[i] = Rgb(255, 255, 255);
	// SetChar overwrites instead of blending, so the white below must not show through anywhere in
	// the 6 by 10 box.
	EXPECT_EQ(white.SetChar(0, 0, 'A', 255, 0, 0, 255), 6);
	EXPECT_EQ(white.Buffer[0], 0u) << "no coverage writes black";
	EXPECT_EQ(white.Buffer[2], Rgb(254, 0, 0)) << "full coverage: 255 * 255 / 256";
	EXPECT_EQ(white.Buffer[6], Rgb(255, 255, 255)) << "outside the glyph box";

	PixelBuffer add(8, 10);
	add.Buffer[2] = Rgb(10, 10, 10);
	add.AddChar(0, 0, 'A', 255, 255, 255, 255);
	EXPECT_EQ(add.Buffer[2], Rgb(255, 255, 255));
	// W is 8 by 10, so the first call hangs over the top left and the second over the right and
	// bottom edges.
	add.BlendChar(-3, -4, 'W', 1, 1, 1, 255); // clipped
	add.SetChar(5, 8, 'W', 1, 1, 1, 255);
}

TEST(PixelBuffer, ResizeEdgeCases)
{
	PixelBuffer p(3, 3);
	for (int i = 0; i < 9; i++)
		p.Buffer[i] = Rgb(i + 1, 0, 0);
	// 3 * 0.5 = 1.5 is cut to 1 in both directions.
	p.Resize(0.5f, false);
	ASSERT_EQ(p.Width, 1);
	ASSERT_EQ(p.Height, 1);
	EXPECT_EQ(p.Buffer[0], Rgb(1, 0, 0)) << "the pixel (0, 0)";

	p.Resize(0.5f, true); // 0 x 0: nothing comes back, the buffer stays
	EXPECT_EQ(p.Width, 1);
	EXPECT_EQ(p.Buffer[0], Rgb(1, 0, 0));

	PixelBuffer q(4, 2);
	q.Resize(2.0f, true);
	EXPECT_EQ(q.Width, 8);
	EXPECT_EQ(q.Height, 4);
}

TEST(Resample, EqualSizesCopyAndIntegerPositionsReproduceTheSource)
{
	auto src = Pattern(8, 4);
	Pixels same(Graphics::ResampleImage(src.data(), 8, 4, 8, 4));
	ASSERT_TRUE(same);
	EXPECT_EQ(std::vector<uint32_t>(same.get(), same.get() + 32), src);

	// Doubling: even target pixels sit on source pixels; the last ones clamp the
	// second neighbour to the last column and row.
	Pixels up(Graphics::ResampleImage(src.data(), 8, 4, 16, 8));
	ASSERT_TRUE(up);
	for (int y = 0; y < 4; y++)
		for (int x = 0; x < 8; x++)
			EXPECT_EQ(up[(2 * y) * 16 + 2 * x], src[y * 8 + x]);
	// The last target pixel lies beyond the last source pixel, so both of its neighbours are the
	// same corner.
	EXPECT_EQ(up[7 * 16 + 15], src[3 * 8 + 7]);
	// Between two source pixels: the mean, truncated.
	uint32_t a = src[0], b = src[1];
	// Here the reds are 0 and 7, so the result is 3.
	EXPECT_EQ((up[1] >> 16) & 0xFF, (((a >> 16) & 0xFF) + ((b >> 16) & 0xFF)) / 2);
}

TEST(Resample, StepsAndSizes)
{
	struct Case
	{
		int sw, sh, dw, dh;
	} cases[] = {
		{200, 100, 100, 100}, // ratio 2 in one direction: stepped
		{100, 100, 50, 200},  // height reached in the first step, width after two
		{300, 300, 100, 100}, // ratio 3: one pass
		{612, 384, 153, 96},  // four steps
		{5, 5, 1, 1},
		{1, 1, 40, 3},
	};
	// The patterned image shows only that a result comes back; the values are checked on the flat
	// image, where the right answer is known for any path.
	for (const Case& c : cases)
	{
		auto src = Pattern(c.sw, c.sh);
		Pixels out(Graphics::ResampleImage(src.data(), c.sw, c.sh, c.dw, c.dh));
		ASSERT_TRUE(out) << c.sw << "x" << c.sh;
		// A flat image stays flat whatever path it takes (single-precision sums may
		// truncate a channel by one).
		std::vector<uint32_t> flat(size_t(c.sw) * c.sh, Rgb(90, 60, 30));
		Pixels flatOut(Graphics::ResampleImage(flat.data(), c.sw, c.sh, c.dw, c.dh));
		ASSERT_TRUE(flatOut);
		for (int i = 0; i < c.dw * c.dh; i++)
		{
			uint32_t p = flatOut[i];
			ASSERT_NEAR(int(p >> 16), 90, 1) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
			ASSERT_NEAR(int((p >> 8) & 0xFF), 60, 1);
			ASSERT_NEAR(int(p & 0xFF), 30, 1);
		}
	}
	// Stepping is visible in the result: one 612 -> 153 pass would sample every
	// fourth column of a 1-pixel stripe pattern and see only one phase.
	std::vector<uint32_t> stripes(612 * 4);
	for (int y = 0; y < 4; y++)
		for (int x = 0; x < 612; x++)
			stripes[y * 612 + x] = x % 4 == 0 ? Rgb(255, 255, 255) : 0;
	Pixels shrunk(Graphics::ResampleImage(stripes.data(), 612, 4, 153, 1));
	ASSERT_TRUE(shrunk);
	// One column in four is white, so an even mix comes to about 255 / 4 = 64 a pixel. Sampling a
	// single phase would give 0 or 255 throughout, and both fall outside the bounds below.
	int bright = 0;
	for (int x = 0; x < 153; x++)
		bright += (shrunk[x] >> 16) & 0xFF;
	EXPECT_GT(bright / 153, 20);
	EXPECT_LT(bright / 153, 200);

	// Unusable input gives null: no source, a zero or negative target, and a target of 100000 *
	// 100000 = 10000000000 pixels, more than a 32-bit int can count.
	EXPECT_EQ(Graphics::ResampleImage(nullptr, 4, 4, 2, 2), nullptr);
	auto src = Pattern(4, 4);
	EXPECT_EQ(Graphics::ResampleImage(src.data(), 4, 4, 0, 2), nullptr);
	EXPECT_EQ(Graphics::ResampleImage(src.data(), 4, 4, -3, 2), nullptr);
	EXPECT_EQ(Graphics::ResampleImage(src.data(), 4, 4, 100000, 100000), nullptr);
}

TEST(ScaleNearestAndDown, Rules)
{
	auto src = Pattern(6, 4);
	// Target (x, y) reads source (2x, 2y), so (2, 1) takes (4, 2); nothing is averaged.
	Pixels half(Graphics::ScaleNearest(src.data(), 6, 4, 3, 2));
	ASSERT_TRUE(half);
	EXPECT_EQ(half[0], src[0]);
	EXPECT_EQ(half[1], src[2]);
	EXPECT_EQ(half[3 + 2], src[2 * 6 + 4]);

	uint32_t block[] = {Rgb(255, 0, 0), 0, 0, 0};
	int w = 0, h = 0;
	Pixels red(Graphics::ScaleDownByFactor(block, 2, 2, &w, &h, 2));
	ASSERT_TRUE(red);
	EXPECT_EQ(w, 1);
	EXPECT_EQ(h, 1);
	EXPECT_EQ(red[0], Rgb(255, 0, 0)) << "black takes no part";

	uint32_t greys[] = {Rgb(100, 100, 100), 0, 0, Rgb(101, 101, 101)};
	// The two black pixels are left out, so the mean is 100.5 and comes out as 101. With them it
	// would be about 50.
	Pixels grey(Graphics::ScaleDownByFactor(greys, 2, 2, &w, &h, 2));
	EXPECT_EQ(grey[0], Rgb(101, 101, 101));

	// Blocks are cut at the right and bottom edges: 5 x 3 by 2 gives 3 x 2.
	auto odd = Pattern(5, 3);
	// The target size is rounded up, (5 + 1) / 2 = 3 and (3 + 1) / 2 = 2, so that no source column
	// or row is lost.
	Pixels cut(Graphics::ScaleDownByFactor(odd.data(), 5, 3, &w, &h, 2));
	ASSERT_TRUE(cut);
	EXPECT_EQ(w, 3);
	EXPECT_EQ(h, 2);
	EXPECT_EQ(cut[5], odd[2 * 5 + 4]) << "a one-pixel block is that pixel";
	EXPECT_EQ(Graphics::ScaleDownByFactor(odd.data(), 5, 3, &w, &h, 0), nullptr);
}

TEST(UnpackRawImage, DecodesTriplesAndRejectsBadStreams)
{
	// Six RGB triples, enough for 3 by 2 pixels. The last is (5, 10, 15), which the check on
	// img[5] expects.
	std::vector<unsigned char> rgb;
	for (int i = 0; i < 6; i++)
		rgb.insert(rgb.end(), {(unsigned char)i, (unsigned char)(i * 2), (unsigned char)(i * 3)});
	std::vector<char> z(600);
	// Goes in as the room in z and comes back as the compressed length, which the calls on data
	// pass on.
	unsigned zlen = unsigned(z.size());
	ASSERT_EQ(BZ2_bzBuffToBuffCompress(z.data(), &zlen, reinterpret_cast<char*>(rgb.data()), unsigned(rgb.size()), 9, 0, 0),
	          BZ_OK);
	auto* data = reinterpret_cast<const unsigned char*>(z.data());
	Pixels img(Graphics::UnpackRawImage(data, 3, 2, int(zlen)));
	ASSERT_TRUE(img);
	EXPECT_EQ(img[5], Rgb(5, 10, 15));

	// 2 by 2 pixels need 12 bytes, but the stream unpacks to 18.
	EXPECT_EQ(Graphics::UnpackRawImage(data, 2, 2, int(zlen)), nullptr) << "more data than the image holds";
	EXPECT_EQ(Graphics::UnpackRawImage(data, 3, 2, int(zlen) - 5), nullptr) << "truncated stream";
	EXPECT_EQ(Graphics::UnpackRawImage(data, 0, 2, int(zlen)), nullptr);
	// 60000 * 60000 = 3600000000 does not fit a signed 32-bit int, so the size itself has to be
	// refused.
	EXPECT_EQ(Graphics::UnpackRawImage(data, 60000, 60000, int(zlen)), nullptr);
	const unsigned char junk[] = "not bzip2 at all";
	EXPECT_EQ(Graphics::UnpackRawImage(junk, 2, 2, sizeof junk), nullptr);
}

TEST(PixelBufferFiles, WritersTakeTheBuffersSizeAndPixels)
{
	PixelBuffer p(40, 30);
	// Red carries the low byte of the index, so a shifted pixel shows.
	for (int i = 0; i < 40 * 30; i++)
		p.Buffer[i] = Rgb(i & 0xFF, 3, 200);

	auto png = format::pixels_to_png(p);
	// The signature takes 8 bytes and the IHDR chunk 25: length, name, 13 bytes of data and CRC.
	// The data therefore starts at 8 + 4 + 4 = 16, with the width's lowest byte at 19 and the
	// height's at 23.
	ASSERT_GT(png.size(), 33u);
	EXPECT_EQ(png[1], 'P');
	EXPECT_EQ(png[16 + 3], 40); // IHDR width, big-endian
	EXPECT_EQ(png[20 + 3], 30);

	auto ppm = format::pixels_to_ppm(p);
	std::string header = "P6\n40 30\n255\n";
	ASSERT_EQ(ppm.size(), header.size() + 40 * 30 * 3);
	EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + header.size()), header);
	// Pixel 5 starts 15 bytes after the header, and its red equals its index.
	EXPECT_EQ(ppm[header.size() + 3 * 5], 5);

	// Checked by a round trip: all 40 * 30 = 1200 pixels must come back unchanged. A 1 by 1 buffer
	// is refused with an empty result.
	auto fmi = format::pixels_to_thumbnail_image(p);
	ASSERT_FALSE(fmi.empty());
	int w = 0, h = 0;
	Pixels back(Graphics::UnpackThumbnailImage(fmi.data(), int(fmi.size()), &w, &h));
	ASSERT_TRUE(back);
	EXPECT_EQ(std::vector<uint32_t>(back.get(), back.get() + 1200), std::vector<uint32_t>(p.Buffer, p.Buffer + 1200));
	EXPECT_TRUE(format::pixels_to_thumbnail_image(PixelBuffer(1, 1)).empty());
}
