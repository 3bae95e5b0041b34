/*
 * Checks the PNG and PPM writers and the CRC-32 routines in format against zlib and against fixed
 * bytes. For PNG, read_chunks splits the file, decode_png inflates the pixel data and undoes the
 * row filter, and the tests compare the result with the pixels that went in. Both helpers return a
 * value, so they cannot use ASSERT: they record a failure with EXPECT and hand back what they have
 * so far. Test images come from noisy_image, which reseeds the generator and so gives the same
 * pixels for the same size.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "common/Crc32.h"
#include "common/Format.h"
#include "common/Random.h"

namespace
{
// PNG numbers put the most significant byte first, so {0, 0, 1, 0} gives 256. Each shifted byte is
// widened first, as shifting a promoted int by 24 could overflow into its sign. Four bytes must be
// readable at p.
uint32_t be32(const unsigned char* p)
{
	return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct Chunk
{
	std::string name;
	std::vector<unsigned char> data;
};

// Splits a PNG file into its chunks, checking the signature, the layout and
// every CRC against zlib's own.
std::vector<Chunk> read_chunks(const std::vector<unsigned char>& file)
{
	static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
	std::vector<Chunk> chunks;
	// EXPECT notes the failure but carries on; the return below is what keeps memcmp from reading
	// past a short file.
	EXPECT_GE(file.size(), 8u);
	if (file.size() < 8)
		return chunks;
	EXPECT_EQ(memcmp(file.data(), signature, 8), 0);
	size_t at = 8;
	while (at < file.size())
	{
		// A chunk takes at least 12 bytes: length, name and CRC of four each. A truncated file
		// ends the loop with the chunks read so far.
		EXPECT_LE(at + 12, file.size());
		if (at + 12 > file.size())
			break;
		uint32_t length = be32(&file[at]);
		// The length comes from the file itself, so it is checked before the data range is built
		// from it.
		EXPECT_LE(at + 12 + length, file.size());
		if (at + 12 + length > file.size())
			break;
		Chunk chunk{std::string(reinterpret_cast<const char*>(&file[at + 4]), 4),
			std::vector<unsigned char>(file.begin() + at + 8, file.begin() + at + 8 + length)};
		// The CRC covers the name and the data but not the length field, hence the start at + 4
		// and the 4 + length bytes.
		uLong crc = crc32(0L, &file[at + 4], 4 + length);
		EXPECT_EQ(be32(&file[at + 8 + length]), crc) << "CRC of " << chunk.name;
		chunks.push_back(std::move(chunk));
		at += 12 + length;
	}
	return chunks;
}

std::vector<unsigned char> inflate_all(const std::vector<unsigned char>& stream, size_t expected)
{
	// One spare byte lets a stream that is a byte too long inflate without error, so the caller
	// sees it as a wrong size.
	std::vector<unsigned char> out(expected + 1);
	uLongf outLength = out.size();
	EXPECT_EQ(uncompress(out.data(), &outLength, stream.data(), stream.size()), Z_OK);
	out.resize(outLength);
	return out;
}

struct Decoded
{
	int width = 0, height = 0;
	std::vector<unsigned char> raw;  // the filtered rows, as inflated
	std::vector<uint32_t> pixels;    // after undoing the filter
};

Decoded decode_png(const std::vector<unsigned char>& file)
{
	Decoded d;
	std::vector<Chunk> chunks = read_chunks(file);
	EXPECT_EQ(chunks.size(), 3u);
	if (chunks.size() != 3)
		return d;
	EXPECT_EQ(chunks[0].name, "IHDR");
	EXPECT_EQ(chunks[1].name, "IDAT");
	EXPECT_EQ(chunks[2].name, "IEND");
	EXPECT_EQ(chunks[0].data.size(), 13u);
	EXPECT_TRUE(chunks[2].data.empty());
	if (chunks[0].data.size() != 13)
		return d;
	const unsigned char* h = chunks[0].data.data();
	d.width = int(be32(h));
	d.height = int(be32(h + 4));
	EXPECT_EQ(h[8], 8);  // bit depth
	EXPECT_EQ(h[9], 2);  // RGB
	EXPECT_EQ(h[10], 0);
	EXPECT_EQ(h[11], 0);
	EXPECT_EQ(h[12], 0);

	// Each row is a filter byte followed by three bytes a pixel: a width of 37 gives 112.
	const size_t rowBytes = 1 + 3 * size_t(d.width);
	d.raw = inflate_all(chunks[1].data, rowBytes * d.height);
	EXPECT_EQ(d.raw.size(), rowBytes * d.height);
	if (d.raw.size() != rowBytes * d.height)
		return d;
	// Up stores each byte as its difference from the byte above, modulo 256, and the row above the
	// first counts as zeros. The cast below does the wrapping: 0xF0 + 0x20 becomes 0x10.
	std::vector<unsigned char> above(rowBytes, 0), row(rowBytes);
	for (int y = 0; y < d.height; y++)
	{
		const unsigned char* in = &d.raw[y * rowBytes];
		EXPECT_EQ(in[0], 2) << "row " << y << " uses the Up filter";
		for (size_t i = 1; i < rowBytes; i++)
			row[i] = (unsigned char)(in[i] + above[i]);
		for (int x = 0; x < d.width; x++)
			d.pixels.push_back(uint32_t(row[1 + 3 * x]) << 16 | uint32_t(row[2 + 3 * x]) << 8 | row[3 + 3 * x]);
		// The next row builds on the decoded bytes, not on the filtered ones.
		above = row;
	}
	return d;
}

// Three fifteen-bit draws fill each pixel: the first lands in bits 17 to 31, the second in bits 2
// to 16, and the top two bits of the third in bits 0 and 1.
std::vector<uint32_t> noisy_image(int width, int height)
{
	fenmoss::SeedRandom(7);
	std::vector<uint32_t> pixels(size_t(width) * height);
	for (uint32_t& p : pixels)
		// Random top bytes too: the writer must ignore them.
		p = uint32_t(Rand()) << 17 ^ uint32_t(Rand()) << 2 ^ uint32_t(Rand()) >> 13;
	return pixels;
}
}

TEST(Crc32, MatchesTheStandardCheckValueAndZlib)
{
	const unsigned char check[] = "123456789";
	EXPECT_EQ(format::crc32_update(check, 9), 0xCBF43926u);
	EXPECT_EQ(format::crc32_update(check, 0), 0u);
	EXPECT_EQ(format::crc32_update(check, -3), 0u);

	std::vector<unsigned char> data(1000);
	fenmoss::SeedRandom(3);
	for (unsigned char& c : data)
		c = (unsigned char)Rand();
	uLong expected = crc32(0L, data.data(), uInt(data.size()));
	EXPECT_EQ(format::crc32_update(data.data(), int(data.size())), expected);
	// Carried across two buffers by the uninverted step.
	uint32_t crc = format::crc32_step(0xFFFFFFFFu, data.data(), 333);
	// The running value goes back in as it is; inverting it between the buffers would change the
	// result. The inversion comes once, at the end.
	crc = format::crc32_step(crc, data.data() + 333, data.size() - 333);
	EXPECT_EQ(~crc, expected);
	EXPECT_EQ(format::crc32_table()[1], 0x77073096u);
}

TEST(Png, RoundTripsThroughZlibForManySizes)
{
	struct Size
	{
		int width, height;
	};
	// 1 x 1 and other tiny images overflow six bytes a pixel of output room.
	for (Size s : {Size{1, 1}, Size{2, 1}, Size{1, 3}, Size{37, 23}, Size{612, 384}})
	{
		SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
		std::vector<uint32_t> pixels = noisy_image(s.width, s.height);
		std::vector<unsigned char> file = format::pixels_to_png(pixels.data(), s.width, s.height);
		ASSERT_FALSE(file.empty());
		Decoded d = decode_png(file);
		EXPECT_EQ(d.width, s.width);
		EXPECT_EQ(d.height, s.height);
		// The loop below indexes both vectors by the same i, so a size mismatch has to stop the
		// test here.
		ASSERT_EQ(d.pixels.size(), pixels.size());
		for (size_t i = 0; i < pixels.size(); i++)
			ASSERT_EQ(d.pixels[i], pixels[i] & 0xFFFFFF) << "pixel " << i;
	}
}

TEST(Png, FileLayoutAndRawRowsOfTwoEqualPixels)
{
	// The pixels differ only in their top bytes, which are not written, so the second row's
	// differences are all zero.
	const uint32_t pixels[2] = {0xFF123456, 0x00123456};
	std::vector<unsigned char> file = format::pixels_to_png(pixels, 1, 2);
	Decoded d = decode_png(file);
	const std::vector<unsigned char> raw = {2, 0x12, 0x34, 0x56, 2, 0, 0, 0};
	EXPECT_EQ(d.raw, raw);

	// Signature, IHDR, IDAT, IEND: 8 + (13 + 12) + (n + 12) + 12 bytes.
	ASSERT_GE(file.size(), 8u + 25 + 12 + 12);
	// The IDAT chunk starts at 8 + 25 = 33, with its length field first.
	uint32_t idatLength = be32(&file[33]);
	EXPECT_EQ(file.size(), 8u + 25 + 12 + idatLength + 12);
	// IEND's CRC covers its name alone.
	EXPECT_EQ(be32(&file[file.size() - 4]), 0xAE426082u);
	EXPECT_EQ(be32(&file[file.size() - 4]), format::crc32_update(reinterpret_cast<const unsigned char*>("IEND"), 4));
}

TEST(Png, UsesASmallWindowAtTheHighestLevel)
{
	std::vector<uint32_t> pixels = noisy_image(8, 8);
	std::vector<Chunk> chunks = read_chunks(format::pixels_to_png(pixels.data(), 8, 8));
	ASSERT_EQ(chunks.size(), 3u);
	ASSERT_GE(chunks[1].data.size(), 2u);
	// zlib header: CINFO 2 is a 1 KB window, FLEVEL 3 the maximum compression.
	EXPECT_EQ(chunks[1].data[0], 0x28);
	// The lower six bits hold a header checksum and a dictionary flag, so only the top two are
	// compared.
	EXPECT_EQ(chunks[1].data[1] >> 6, 3);
}

TEST(Png, RefusesEmptyImages)
{
	uint32_t pixel = 0;
	EXPECT_TRUE(format::pixels_to_png(&pixel, 0, 1).empty());
	EXPECT_TRUE(format::pixels_to_png(&pixel, 1, -1).empty());
	EXPECT_TRUE(format::pixels_to_png(nullptr, 1, 1).empty());
}

TEST(Ppm, HeaderAndBodyOfAWindowSizedFrame)
{
	std::vector<uint32_t> pixels = noisy_image(629, 424);
	std::vector<unsigned char> file = format::pixels_to_ppm(pixels.data(), 629, 424);
	const std::string header = "P6\n629 424\n255\n";
	ASSERT_EQ(header.size(), 15u);
	// Three bytes a pixel: 629 x 424 x 3 = 800088.
	ASSERT_EQ(file.size(), 15u + 800088u);
	EXPECT_EQ(std::string(file.begin(), file.begin() + 15), header);
	for (size_t i = 0; i < pixels.size(); i++)
	{
		const unsigned char* p = &file[15 + 3 * i];
		ASSERT_EQ(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2], pixels[i] & 0xFFFFFF) << "pixel " << i;
	}
	EXPECT_TRUE(format::pixels_to_ppm(pixels.data(), 0, 424).empty());
}
