/*
 * Checks that a PNG chunk starts with zeroed data, computes its CRC over the name followed by the
 * data, and throws for a name that is not four bytes long or for a negative length. Expected CRCs
 * come from zlib, or from the known value for an empty IEND.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "graphics/PngChunk.h"

TEST(PngChunk, CrcCoversNameThenData)
{
	PngChunk end(0, "IEND");
	EXPECT_EQ(end.Data, nullptr);
	EXPECT_EQ(end.Crc(), 0xAE426082u) << "the CRC that ends every PNG file";

	PngChunk header(13, "IHDR");
	ASSERT_NE(header.Data, nullptr);
	for (int i = 0; i < 13; i++)
		EXPECT_EQ(header.Data[i], 0);
	// Big-endian sizes: 2 * 256 + 0x75 = 629 and 256 + 0xA8 = 424.
	const unsigned char ihdr[13] = {0, 0, 2, 0x75, 0, 0, 1, 0xA8, 8, 2, 0, 0, 0}; // 629 x 424
	std::memcpy(header.Data, ihdr, 13);
	unsigned char whole[17];
	std::memcpy(whole, "IHDR", 4);
	std::memcpy(whole + 4, ihdr, 13);
	EXPECT_EQ(header.Crc(), uint32_t(crc32(0, whole, 17)));
}

TEST(PngChunk, NameMustBeFourBytes)
{
	EXPECT_THROW(PngChunk(0, "IEN"), std::runtime_error);
	EXPECT_THROW(PngChunk(0, "IENDS"), std::runtime_error);
	EXPECT_THROW(PngChunk(0, ""), std::runtime_error);
	try
	{
		PngChunk(3, "abc");
	}
	catch (const std::runtime_error& e)
	{
		EXPECT_STREQ(e.what(), "Invalid chunk name");
	}
	// The explicit length keeps the bytes from the zero on; the bare literal would stop after "ab"
	// and be refused.
	PngChunk nul(0, std::string("ab\0d", 4));
	EXPECT_EQ(nul.Name[2], '\0');
	EXPECT_EQ(nul.Crc(), uint32_t(crc32(0, reinterpret_cast<const Bytef*>("ab\0d"), 4)));
	EXPECT_THROW(PngChunk(-1, "IDAT"), std::runtime_error);
}
