#pragma once

#include <cstddef>
#include <string>
#include <vector>

// ANDs byte i of the first length bytes with mask[i mod maskLength]; an empty
// mask leaves the buffer alone.
void mask_bytes(char* buffer, const char* mask, size_t length, size_t maskLength);

// A malloc'ed copy the caller frees with free(); null for null.
char* duplicate_string(const char* text);

// The whole file; false (and an empty buffer) when it cannot be read.
bool read_whole_file(const std::string& path, std::vector<unsigned char>& data);

// Copy of the zero-terminated text at the start of an object, reading at most
// size bytes of it.
std::string leading_string(const void* object, size_t size);
