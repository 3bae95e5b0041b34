#pragma once

#include <cstdint>
#include <string>

// One chunk of a PNG file as the screenshot writer assembles it.
class PngChunk
{
public:
	int Length;          // number of data bytes
	char Name[4];        // chunk type, exactly four bytes, no terminator
	unsigned char* Data; // Length zeroed bytes to be filled in; null when Length is 0

	// Throws std::runtime_error("Invalid chunk name") unless the name is exactly four
	// bytes, and std::runtime_error("Invalid chunk length") for a negative length.
	PngChunk(int length, std::string name);
	PngChunk(const PngChunk&) = delete;
	PngChunk& operator=(const PngChunk&) = delete;
	~PngChunk();

	// CRC-32 over the name and then the data, as the PNG standard has it.
	uint32_t Crc() const;
};
