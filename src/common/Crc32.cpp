/*
 * Computes CRC-32 through a lookup table: the update function wraps the two inversions around the
 * step function, which folds in one byte per lookup.
 */
#include "common/Crc32.h"

namespace format
{
const std::array<uint32_t, 256>& crc32_table()
{
	static const std::array<uint32_t, 256> table = [] {
		std::array<uint32_t, 256> t{};
		for (uint32_t n = 0; n < 256; n++)
		{
			// Eight shifts done here in advance spare the step function a loop over bits.
			uint32_t c = n;
			for (int k = 0; k < 8; k++)
				c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
			t[n] = c;
		}
		return t;
	}();
	return table;
}

uint32_t crc32_step(uint32_t crc, const unsigned char* data, size_t length)
{
	const auto& table = crc32_table();
	for (size_t i = 0; i < length; i++)
		crc = (crc >> 8) ^ table[(crc ^ data[i]) & 0xFF];
	return crc;
}

unsigned crc32_update(const unsigned char* data, int length)
{
	// A negative length would otherwise turn into a huge size_t below.
	if (length <= 0 || !data)
		return 0;
	return ~crc32_step(0xFFFFFFFFu, data, size_t(length));
}
}
