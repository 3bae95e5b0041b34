/*
 * Checks the thumbnail encoder and decoder against each other and against damaged input. Picture
 * makes a repeatable image, Pack encodes it into a vector, and Unpack decodes such a vector and
 * hands back the text the decoder printed, so an empty string means success. The rejection cases
 * start from one good file and alter its length, header or stream, which ties each message to one
 * kind of damage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "graphics/Graphics.h"

namespace
{
// Pack and Unpack receive buffers that are released with free, so a plain unique_ptr, which uses
// delete, would not match.
struct Freed
{
	void operator()(void* p) const { std::free(p); }
};

// Channels wrap at a byte and differ by axis, so swapped rows, columns or channels show up; x =
// 153, y = 2 gives (153, 6, 19).
std::vector<uint32_t> Picture(int w, int h)
{
	std::vector<uint32_t> out(size_t(w) * h);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			out[size_t(y) * w + x] = Rgb(x & 0xFF, (y * 3) & 0xFF, (x / 8) & 0xFF);
	return out;
}

std::vector<unsigned char> Pack(const std::vector<uint32_t>& pixels, int w, int h)
{
	int size = -1;
	std::unique_ptr<unsigned char, Freed> data(Graphics::PackThumbnailImage(pixels.data(), w, h, &size));
	if (!data)
		return {};
	return std::vector<unsigned char>(data.get(), data.get() + size);
}

// Decodes and returns what the decoder printed; the pixels through out.
std::string Unpack(const std::vector<unsigned char>& file, std::vector<uint32_t>* out = nullptr, int* w = nullptr,
                   int* h = nullptr)
{
	int width = -1, height = -1;
	testing::internal::CaptureStdout();
	std::unique_ptr<uint32_t, Freed> pixels(
	    Graphics::UnpackThumbnailImage(file.data(), int(file.size()), &width, &height));
	std::string printed = testing::internal::GetCapturedStdout();
	if (pixels && out)
		out->assign(pixels.get(), pixels.get() + size_t(width) * height);
	if (w)
		*w = pixels ? width : -1;
	if (h)
		*h = pixels ? height : -1;
	// A silent failure would otherwise look like success to callers that compare only the text.
	if (!pixels && printed.empty())
		printed = "(null, silent)";
	return printed;
}
}

TEST(ThumbnailImage, RoundTripAndHeader)
{
	auto pixels = Picture(153, 96);
	auto file = Pack(pixels, 153, 96);
	ASSERT_GE(file.size(), 16u);
	EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "FMi");
	EXPECT_EQ(file[3], 1);
	// Width and height are stored low byte first.
	EXPECT_EQ(file[4] | file[5] << 8, 153);
	EXPECT_EQ(file[6] | file[7] << 8, 96);
	EXPECT_EQ(file[8], 'B') << "a bzip2 stream follows";
	std::vector<uint32_t> back;
	int w, h;
	EXPECT_EQ(Unpack(file, &back, &w, &h), "");
	EXPECT_EQ(w, 153);
	EXPECT_EQ(h, 96);
	EXPECT_EQ(back, pixels);

	file[3] = 7; // the version is not checked
	EXPECT_EQ(Unpack(file, &back), "");
	EXPECT_EQ(back, pixels);
}

TEST(ThumbnailImage, EncoderFailures)
{
	auto one = Picture(1, 1);
	EXPECT_TRUE(Pack(one, 1, 1).empty()) << "no bzip2 stream fits into 3 bytes";
	EXPECT_TRUE(Pack(one, 0, 0).empty());
	EXPECT_TRUE(Pack(one, -4, 2).empty());
	int size = 1234;
	EXPECT_EQ(Graphics::PackThumbnailImage(nullptr, 10, 10, &size), nullptr);
	EXPECT_EQ(size, 1234);

	// Sizes above 65535 are stored modulo 65536.
	auto wide = Picture(65536 + 40, 1);
	// 65576 is 0x10028, so the width bytes hold 0x28 and 0x00, which read back as 40.
	auto file = Pack(wide, 65536 + 40, 1);
	ASSERT_FALSE(file.empty());
	EXPECT_EQ(file[4] | file[5] << 8, 40);
}

TEST(ThumbnailImage, BadInputIsRejectedWithItsMessage)
{
	auto good = Pack(Picture(40, 30), 40, 30);
	ASSERT_FALSE(good.empty());

	// The numbers are bzip2 codes: -7 unexpected end, -5 bad stream magic, -8 output buffer full.
	// With three bytes a pixel the picture takes 40 * 30 * 3 = 3600 bytes; a width of 39 leaves
	// room for only 3510, and 41 expects 3690.
	struct Case
	{
		const char* what;
		std::vector<unsigned char> file;
		std::string printed;
	} cases[] = {
		{"15 bytes", std::vector<unsigned char>(good.begin(), good.begin() + 15), "Image empty\n"},
		{"empty", {}, "Image empty\n"},
		{"wrong signature", [&] { auto f = std::vector<unsigned char>(good.begin(), good.begin() + 16); f[1] = 'X'; return f; }(),
		 "Image header invalid\n"},
		{"truncated stream", std::vector<unsigned char>(good.begin(), good.begin() + 40), "Decompression failure, -7\n"},
		{"garbage stream", [&] { auto f = good; for (size_t i = 8; i < f.size(); i++) f[i] ^= 0x5A; return f; }(),
		 "Decompression failure, -5\n"},
		{"header claims fewer pixels", [&] { auto f = good; f[4] = 39; return f; }(), "Decompression failure, -8\n"},
		{"header claims more pixels", [&] { auto f = good; f[4] = 41; return f; }(),
		 "Result buffer size mismatch, 3600 != 3690\n"},
		{"zero width", [&] { auto f = good; f[4] = 0, f[5] = 0; return f; }(), "Image empty\n"},
		{"huge size", [&] { auto f = good; f[4] = f[5] = f[6] = f[7] = 0xFF; return f; }(),
		 "Image too large, 65535 x 65535\n"},
	};
	for (const Case& c : cases)
	{
		int w = 0, h = 0;
		EXPECT_EQ(Unpack(c.file, nullptr, &w, &h), c.printed) << c.what;
		EXPECT_EQ(w, -1) << c.what;
	}

	int w = 77, h = 88;
	testing::internal::CaptureStdout();
	// The buffer is good, but the stated length of 10 is shorter than the smallest accepted file.
	EXPECT_EQ(Graphics::UnpackThumbnailImage(good.data(), 10, &w, &h), nullptr);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(w, 77) << "untouched on failure";
	EXPECT_EQ(h, 88);
}
