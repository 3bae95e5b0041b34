#pragma once

#include <cstdio>
#include <forward_list>
#include <string>

// Strings stored in a file as a 2-byte little-endian length and the bytes.
// 0 on success, 1 on failure (a text longer than 65535 bytes is not written).
int write_short_string(FILE* file, const std::string& text);

// Reads one such string into a buffer of bufferSize bytes, zero-terminated. A
// string that would not fit, or a short read, leaves an empty string and gives 1.
int read_short_string(FILE* file, char* buffer, size_t bufferSize);

// A list of copied strings: newest first, membership by exact comparison.
class StringList
{
public:
	void Push(const std::string& text) { items.push_front(text); }
	bool Contains(const std::string& text) const;
	void Clear() { items.clear(); }

private:
	std::forward_list<std::string> items;
};
