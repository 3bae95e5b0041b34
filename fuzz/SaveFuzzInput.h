#pragma once

// The input of the save-reader fuzz targets, shared with the test that writes their
// seed corpus. The first byte chooses the form:
// - even: the rest is a save file, handed to the reader as it is;
// - odd: the rest is a header and an uncompressed body, which the target compresses
//   with bzip2 and wraps into a file, so that mutations reach the BSON and plane
//   readers instead of dying in bzip2's checksums.
//   "OPS1" target: version, cell size, cells wide, cells high, then the BSON document.
//   Legacy target: signature ("PSv" when the byte is even, else "fuC"), option bits,
//   version, cell size, cells wide, cells high, then the body.
// In both, the declared size is the body's real size.

#include <bzlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace save_fuzz
{
constexpr size_t OPS1_FIELDS = 4;
constexpr size_t LEGACY_FIELDS = 6;

inline bool Compress(const uint8_t* body, size_t size, std::vector<uint8_t>& out)
{
	unsigned int packed = unsigned(size + size / 100 + 600);
	size_t const start = out.size();
	out.resize(start + packed);
	// Block size 1: the smallest work area; the readers accept any block size.
	if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data() + start), &packed,
			const_cast<char*>(reinterpret_cast<const char*>(body)), unsigned(size), 1, 0, 0) != BZ_OK)
		return false;
	out.resize(start + packed);
	return true;
}

inline void PutSize(std::vector<uint8_t>& file, size_t size)
{
	for (int k = 0; k < 4; k++)
		file.push_back(uint8_t(size >> (8 * k)));
}

// The save file an input stands for; false when it stands for none.
inline bool Ops1File(const uint8_t* data, size_t size, std::vector<uint8_t>& file)
{
	file.clear();
	if (size < 1)
		return false;
	if (!(data[0] & 1))
	{
		file.assign(data + 1, data + size);
		return true;
	}
	if (size < 1 + OPS1_FIELDS)
		return false;
	file = {'O', 'P', 'S', '1', data[1], data[2], data[3], data[4]};
	size_t const body = size - 1 - OPS1_FIELDS;
	PutSize(file, body);
	return Compress(data + 1 + OPS1_FIELDS, body, file);
}

inline bool LegacyFile(const uint8_t* data, size_t size, std::vector<uint8_t>& file)
{
	file.clear();
	if (size < 1)
		return false;
	if (!(data[0] & 1))
	{
		file.assign(data + 1, data + size);
		return true;
	}
	if (size < 1 + LEGACY_FIELDS)
		return false;
	if (data[1] & 1)
		file = {'f', 'u', 'C'};
	else
		file = {'P', 'S', 'v'};
	file.insert(file.end(), data + 2, data + 1 + LEGACY_FIELDS);
	size_t const body = size - 1 - LEGACY_FIELDS;
	PutSize(file, body);
	return Compress(data + 1 + LEGACY_FIELDS, body, file);
}

// The inputs that stand for a given file, or a given header and body.
inline std::vector<uint8_t> RawInput(const std::vector<uint8_t>& file)
{
	std::vector<uint8_t> in = {0};
	in.insert(in.end(), file.begin(), file.end());
	return in;
}

inline std::vector<uint8_t> BodyInput(const std::vector<uint8_t>& fields, const std::vector<uint8_t>& body)
{
	std::vector<uint8_t> in = {1};
	in.insert(in.end(), fields.begin(), fields.end());
	in.insert(in.end(), body.begin(), body.end());
	return in;
}
}
