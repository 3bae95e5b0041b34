/*
 * Owns the bytes of one PNG chunk: the constructor checks name and length before allocating, the
 * caller then fills Data, and Crc must be called after that, since it reads the bytes as they are
 * at that moment.
 */
#include "graphics/PngChunk.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "common/Crc32.h"

PngChunk::PngChunk(int length, std::string name) : Length(0), Name{}, Data(nullptr)
{
	if (name.size() != 4)
		throw std::runtime_error("Invalid chunk name");
	if (length < 0)
		throw std::runtime_error("Invalid chunk length");
	std::memcpy(Name, name.data(), 4);
	Length = length;
	if (length > 0)
	{
		Data = static_cast<unsigned char*>(std::calloc(size_t(length), 1));
		if (!Data)
			throw std::bad_alloc();
	}
}

PngChunk::~PngChunk()
{
	std::free(Data);
}

uint32_t PngChunk::Crc() const
{
	// The table is the one the PNG writer uses (built once, on first use).
	uint32_t crc = format::crc32_step(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(Name), 4);
	if (Data)
		crc = format::crc32_step(crc, Data, size_t(Length));
	// CRC-32 starts from all ones and is inverted once at the end, so name and data count as one
	// continuous run of bytes.
	return ~crc;
}
