#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One CRC-32 (reflected polynomial 0xEDB88320) for every writer that needs it:
// the PNG writer here and the chunk records of graphics.
namespace format
{
// The 256-entry table, built on first use (thread-safe).
const std::array<uint32_t, 256>& crc32_table();

// One incremental step over a buffer, without the initial and final inversion,
// so a CRC can be carried across several buffers: start with 0xFFFFFFFF and
// complement the end result.
uint32_t crc32_step(uint32_t crc, const unsigned char* data, size_t length);

// The whole CRC-32 of a buffer (initial 0xFFFFFFFF, final complement); 0 when
// the length is 0 or less.
unsigned crc32_update(const unsigned char* data, int length);
}
