#pragma once

// Little-endian loads and stores shared by the BSON writer and reader; not for use
// outside client/bson.

#include <cstdint>

namespace bson_bytes
{
inline constexpr uint8_t EMPTY_DOCUMENT[5] = {5, 0, 0, 0, 0};

inline void StoreInt32(uint8_t* p, int32_t v)
{
	uint32_t const u = uint32_t(v);
	p[0] = uint8_t(u);
	p[1] = uint8_t(u >> 8);
	p[2] = uint8_t(u >> 16);
	p[3] = uint8_t(u >> 24);
}

inline void StoreInt64(uint8_t* p, int64_t v)
{
	uint64_t const u = uint64_t(v);
	for (int i = 0; i < 8; i++)
		p[i] = uint8_t(u >> (8 * i));
}

inline int32_t LoadInt32(const uint8_t* p)
{
	return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

inline int64_t LoadInt64(const uint8_t* p)
{
	uint64_t u = 0;
	for (int i = 7; i >= 0; i--)
		u = u << 8 | p[i];
	return int64_t(u);
}
}
