#pragma once

#include <cstddef>
#include <string>

// Replaces the file at path with the bytes: they go to a new file of that mode in the
// same folder, reach the disk, and are renamed over the old file, so a crash or a full
// disk leaves either the old file or the new one, never part of one. False when
// anything failed; the old file is then untouched. A file that replaces nothing may
// skip waiting for the disk (durable false): a failed write still leaves no part of it.
bool write_file_atomically(const std::string& path, const void* data, size_t size, unsigned int mode,
	bool durable = true);
