/*
 * Independent helpers for raw memory, C strings and files, which report failure through their
 * results rather than by exceptions of their own.
 */
#include "common/Bytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void mask_bytes(char* buffer, const char* mask, size_t length, size_t maskLength)
{
	if (!buffer || !mask || !maskLength)
		return;
	for (size_t i = 0; i < length; i++)
		buffer[i] &= mask[i % maskLength];
}

char* duplicate_string(const char* text)
{
	if (!text)
		return nullptr;
	size_t size = strlen(text) + 1;
	char* copy = static_cast<char*>(malloc(size));
	// A failed allocation also gives null, so null does not prove that text was null.
	if (copy)
		memcpy(copy, text, size);
	return copy;
}

bool read_whole_file(const std::string& path, std::vector<unsigned char>& data)
{
	data.clear();
	FILE* file = fopen(path.c_str(), "rb");
	if (!file)
		return false;
	unsigned char chunk[65536];
	size_t got;
	while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0)
		data.insert(data.end(), chunk, chunk + got);
	// fread returns 0 both at the end and on an error; only ferror tells them apart, and a partial
	// read is discarded.
	bool ok = !ferror(file);
	fclose(file);
	if (!ok)
		data.clear();
	return ok;
}

std::string leading_string(const void* object, size_t size)
{
	if (!object)
		return std::string();
	const char* text = static_cast<const char*>(object);
	return std::string(text, strnlen(text, size));
}
