#include <zlib.h>

#include <algorithm>
#include <climits>

#include "common/Crc32.h"
#include "common/Format.h"

namespace format
{
namespace
{
void put_be32(std::vector<unsigned char>& out, uint32_t v)
{
	out.push_back((unsigned char)(v >> 24));
	out.push_back((unsigned char)(v >> 16));
	out.push_back((unsigned char)(v >> 8));
	out.push_back((unsigned char)v);
}

// Length, name, data, then the CRC of name and data.
void put_chunk(std::vector<unsigned char>& out, const char name[4], const unsigned char* data, size_t length)
{
	put_be32(out, uint32_t(length));
	const unsigned char* nameBytes = reinterpret_cast<const unsigned char*>(name);
	out.insert(out.end(), nameBytes, nameBytes + 4);
	if (length)
		out.insert(out.end(), data, data + length);
	uint32_t crc = crc32_step(0xFFFFFFFFu, nameBytes, 4);
	crc = crc32_step(crc, data, length);
	put_be32(out, ~crc);
}
}

std::vector<unsigned char> pixels_to_png(const uint32_t* pixels, int width, int height)
{
	if (!pixels || width <= 0 || height <= 0)
		return {};
	const size_t rowBytes = 1 + 3 * size_t(width);
	const size_t rawSize = rowBytes * size_t(height);
	// One deflate call takes 32-bit sizes; keep the room (up to twice the raw size) inside them.
	if (rawSize > UINT_MAX / 4)
		return {};

	// Every row uses the "Up" filter: the difference to the row above, which for
	// the first row is all zero.
	std::vector<unsigned char> raw(rawSize);
	for (int y = 0; y < height; y++)
	{
		unsigned char* row = raw.data() + size_t(y) * rowBytes;
		const uint32_t* line = pixels + size_t(y) * size_t(width);
		const uint32_t* above = y ? line - width : nullptr;
		*row++ = 2;
		for (int x = 0; x < width; x++)
		{
			uint32_t p = line[x];
			uint32_t q = above ? above[x] : 0;
			*row++ = (unsigned char)(((p >> 16) & 0xFF) - ((q >> 16) & 0xFF));
			*row++ = (unsigned char)(((p >> 8) & 0xFF) - ((q >> 8) & 0xFF));
			*row++ = (unsigned char)((p & 0xFF) - (q & 0xFF));
		}
	}

	// Level 9 for size, but a 1 KB window and memory level 1 keep zlib's own memory small.
	z_stream zs{};
	if (deflateInit2(&zs, 9, Z_DEFLATED, 10, 1, Z_DEFAULT_STRATEGY) != Z_OK)
		return {};
	// Six bytes a pixel is ample for large images, but the stream's fixed overhead
	// outgrows it for tiny ones; deflateBound guarantees one finishing call fits.
	const size_t room = std::max(size_t(width) * size_t(height) * 6, size_t(deflateBound(&zs, uLong(rawSize))));
	std::vector<unsigned char> stream(room);
	zs.next_in = raw.data();
	zs.avail_in = uInt(rawSize);
	zs.next_out = stream.data();
	zs.avail_out = uInt(room);
	int result = deflate(&zs, Z_FINISH);
	const size_t streamLength = room - zs.avail_out;
	deflateEnd(&zs);
	if (result != Z_STREAM_END)
		return {};

	std::vector<unsigned char> out;
	out.reserve(8 + 25 + 12 + streamLength + 12);
	static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
	out.insert(out.end(), signature, signature + 8);

	unsigned char header[13] = {
		(unsigned char)(width >> 24), (unsigned char)(width >> 16), (unsigned char)(width >> 8), (unsigned char)width,
		(unsigned char)(height >> 24), (unsigned char)(height >> 16), (unsigned char)(height >> 8), (unsigned char)height,
		8, // bit depth
		2, // colour type: RGB
		0, // compression: deflate
		0, // filter method: adaptive
		0, // no interlace
	};
	put_chunk(out, "IHDR", header, sizeof(header));
	put_chunk(out, "IDAT", stream.data(), streamLength);
	put_chunk(out, "IEND", nullptr, 0);
	return out;
}
}
