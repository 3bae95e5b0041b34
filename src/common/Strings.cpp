/*
 * Writes and reads length-prefixed strings in binary files, and searches a string list by scanning
 * it from the front.
 */
#include "common/Strings.h"

#include <algorithm>

int write_short_string(FILE* file, const std::string& text)
{
	if (!file || text.size() > 0xFFFF)
		return 1;
	// Low byte first: 300 bytes give 0x2C, 0x01.
	unsigned char length[2] = {(unsigned char)(text.size() & 0xFF), (unsigned char)(text.size() >> 8)};
	if (fwrite(length, 1, 2, file) != 2)
		return 1;
	if (!text.empty() && fwrite(text.data(), 1, text.size(), file) != text.size())
		return 1;
	return 0;
}

int read_short_string(FILE* file, char* buffer, size_t bufferSize)
{
	if (!buffer || !bufferSize)
		return 1;
	buffer[0] = 0;
	unsigned char length[2];
	if (!file || fread(length, 1, 2, file) != 2)
		return 1;
	size_t size = length[0] | (size_t(length[1]) << 8);
	// Equality fails too, because the terminating zero needs a byte: a 16-byte buffer takes at
	// most 15.
	if (size >= bufferSize)
		return 1;
	if (size && fread(buffer, 1, size, file) != size)
	{
		buffer[0] = 0;
		return 1;
	}
	buffer[size] = 0;
	return 0;
}

bool StringList::Contains(const std::string& text) const
{
	return std::find(items.begin(), items.end(), text) != items.end();
}
