#include <bzlib.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "client/GameSave.h"
#include "client/OPS1Format.h"
#include "client/bson/Bson.h"
#include "simulation/ElementIds.h"
#include "simulation/Tables.h"

namespace
{
// trunc(v) limited to [lo, hi]; a NaN gives nanValue. Converting a float outside the
// int range is undefined, so the limits are applied before the truncation.
int TruncClamped(float v, int lo, int hi, int nanValue)
{
	if (std::isnan(v))
		return nanValue;
	if (v <= float(lo))
		return lo;
	if (v >= float(hi))
		return hi;
	return int(v);
}

void PutBE24(std::vector<uint8_t>& out, uint32_t v)
{
	out.push_back(uint8_t(v >> 16));
	out.push_back(uint8_t(v >> 8));
	out.push_back(uint8_t(v));
}

// A copy of the text with every byte that does not start a valid UTF-8 sequence
// replaced by '?'. Valid texts come back unchanged; an invalid one (a legacy sign, a
// palette key read from a file, a script's text) would otherwise make the whole save fail.
std::string ValidUtf8(const std::string& text)
{
	std::string out = text;
	auto* s = reinterpret_cast<uint8_t*>(out.data());
	size_t const n = out.size();
	size_t i = 0;
	while (i < n)
	{
		uint8_t const b = s[i];
		int const len = b < 192 ? 1 : b < 224 ? 2 : b < 240 ? 3 : b < 248 ? 4 : b < 252 ? 5 : 6;
		if (size_t(len) <= n - i && utf8_sequence_valid(s + i, len))
			i += len;
		else
			s[i++] = '?';
	}
	return out;
}

// One particle record into p; returns its length (at most OPS1_MAX_RECORD bytes).
int WriteRecord(const Particle& part, uint8_t* p)
{
	int n = 0;
	unsigned descriptor = 0;
	p[n++] = uint8_t(part.type);
	n += 2; // descriptor, filled in last

	float const temp = part.temp;
	float const fromRoom = temp - 294.15f;
	if (std::isnan(temp))
		p[n++] = 0; // a script's NaN is stored as room temperature
	else if (std::fabs(double(fromRoom)) < 127.0)
		p[n++] = uint8_t(int8_t(int(fromRoom)));
	else
	{
		descriptor |= OPS1_TEMP_WIDE;
		int const t = TruncClamped(temp, 0, 0xFFFF, 0);
		p[n++] = uint8_t(t);
		p[n++] = uint8_t(t >> 8);
	}

	if (part.life)
	{
		descriptor |= OPS1_LIFE;
		p[n++] = uint8_t(part.life);
		if (part.life > 255)
		{
			descriptor |= OPS1_LIFE_WIDE;
			p[n++] = uint8_t(part.life >> 8);
		}
	}

	// A negative tmp or ctype takes the full four bytes, so it reads back unchanged.
	if (part.tmp)
	{
		uint32_t const tmp = uint32_t(part.tmp);
		descriptor |= OPS1_TMP;
		p[n++] = uint8_t(tmp);
		if (part.tmp > 255 || part.tmp < 0)
		{
			descriptor |= OPS1_TMP_WIDE;
			p[n++] = uint8_t(tmp >> 8);
			if (part.tmp > 65535 || part.tmp < 0)
			{
				descriptor |= OPS1_TMP_WIDER;
				p[n++] = uint8_t(tmp >> 24);
				p[n++] = uint8_t(tmp >> 16);
			}
		}
	}

	if (part.ctype)
	{
		uint32_t const ctype = uint32_t(part.ctype);
		descriptor |= OPS1_CTYPE;
		p[n++] = uint8_t(ctype);
		if (part.ctype > 255 || part.ctype < 0)
		{
			descriptor |= OPS1_CTYPE_WIDE;
			p[n++] = uint8_t(ctype >> 24);
			p[n++] = uint8_t(ctype >> 16);
			p[n++] = uint8_t(ctype >> 8);
		}
	}

	if (part.dcolour >> 24)
	{
		descriptor |= OPS1_DCOLOUR;
		p[n++] = uint8_t(part.dcolour >> 24);
		p[n++] = uint8_t(part.dcolour >> 16);
		p[n++] = uint8_t(part.dcolour >> 8);
		p[n++] = uint8_t(part.dcolour);
	}

	if (std::fabs(double(part.vx)) > double(0.001f))
	{
		descriptor |= OPS1_VX;
		p[n++] = uint8_t(TruncClamped(part.vx * 16.0f + 127.5f, 0, 255, 127));
	}
	if (std::fabs(double(part.vy)) > double(0.001f))
	{
		descriptor |= OPS1_VY;
		p[n++] = uint8_t(TruncClamped(part.vy * 16.0f + 127.5f, 0, 255, 127));
	}

	if (part.tmp2)
	{
		descriptor |= OPS1_TMP2;
		p[n++] = uint8_t(part.tmp2);
		if (part.tmp2 > 255)
		{
			descriptor |= OPS1_TMP2_WIDE;
			p[n++] = uint8_t(part.tmp2 >> 8);
		}
	}

	p[1] = uint8_t(descriptor);
	p[2] = uint8_t(descriptor >> 8);
	return n;
}

bool SignQualifies(const Sign& sign, int width, int height)
{
	return !sign.text.empty() && sign.x >= 0 && sign.x <= width && sign.y >= 0 && sign.y <= height;
}
}

std::unique_ptr<uint8_t[]> GameSave::WriteOPS(unsigned int& size) const
{
	size = 0;
	int const W = cellsWide;
	int const H = cellsHigh;
	int const width = W * CELL;
	int const height = H * CELL;
	int const pixels = width * height;

	// Walls and fans, cells in column order.
	std::vector<uint8_t> wallData(size_t(W) * size_t(H), 0);
	std::vector<uint8_t> fanData;
	bool hasWalls = false;
	for (int x = 0; x < W; x++)
		for (int y = 0; y < H; y++)
		{
			uint8_t const wall = wallMap[y][x];
			wallData[size_t(y) * W + x] = wall;
			if (wall)
				hasWalls = true;
			if (wall == WL_FAN)
			{
				fanData.push_back(uint8_t(TruncClamped(fanVelocityX[y][x] * 64.0f + 127.5f, 0, 255, 127)));
				fanData.push_back(uint8_t(TruncClamped(fanVelocityY[y][x] * 64.0f + 127.5f, 0, 255, 127)));
			}
		}

	// Group the particles by pixel, keeping slot order within a pixel (a counting
	// sort). Particles outside the document cannot be stored and are skipped.
	std::vector<int32_t> pixelOf(size_t(particleCount), -1);
	std::vector<int32_t> pixelStart(size_t(pixels) + 1, 0);
	for (int i = 0; i < particleCount; i++)
	{
		const Particle& part = particles[i];
		if (!part.type)
			continue;
		float const fx = part.x + 0.5f;
		float const fy = part.y + 0.5f;
		if (!(fx >= 0.0f && fx < float(width) && fy >= 0.0f && fy < float(height)))
			continue;
		int const pixel = int(fy) * width + int(fx);
		pixelOf[i] = pixel;
		pixelStart[pixel + 1]++;
	}

	std::vector<uint8_t> posData;
	posData.reserve(size_t(pixels) * 3);
	for (int pixel = 0; pixel < pixels; pixel++)
		PutBE24(posData, uint32_t(pixelStart[pixel + 1]));
	for (int pixel = 0; pixel < pixels; pixel++)
		pixelStart[pixel + 1] += pixelStart[pixel];
	int const written = pixels ? pixelStart[pixels] : 0;
	std::vector<int32_t> order(static_cast<size_t>(written));
	{
		std::vector<int32_t> fill(pixelStart.begin(), pixelStart.end() - 1);
		for (int i = 0; i < particleCount; i++)
			if (pixelOf[i] >= 0)
				order[fill[pixelOf[i]]++] = i;
	}

	// Records in pixel order; a particle's saved index is its place in that order, from 1.
	std::vector<uint8_t> partsData(size_t(written) * OPS1_MAX_RECORD);
	std::vector<int32_t> savedIndex(size_t(particleCount), 0);
	size_t partsLength = 0;
	for (int k = 0; k < written; k++)
	{
		int const i = order[k];
		savedIndex[i] = k + 1;
		partsLength += WriteRecord(particles[i], partsData.data() + partsLength);
	}

	std::vector<uint8_t> soapData;
	for (int k = 0; k < written; k++)
	{
		const Particle& part = particles[order[k]];
		if (part.type != PT_SOAP)
			continue;
		uint32_t link = 0;
		if ((part.ctype & 2) && part.tmp >= 0 && part.tmp < particleCount)
			link = uint32_t(savedIndex[part.tmp]);
		PutBE24(soapData, link);
	}

	BsonDocument doc;
	bson_doc_init(&doc);
	bson_append_bool(&doc, "waterEEnabled", waterEEnabled);
	bson_append_bool(&doc, "legacyEnable", legacyEnable);
	bson_append_bool(&doc, "gravityEnable", gravityEnable);
	bson_append_bool(&doc, "paused", paused);
	bson_append_int32(&doc, "gravityMode", gravityMode);
	bson_append_int32(&doc, "airMode", airMode);
	static const uint8_t nothing = 0;
	if (partsLength)
		bson_append_binary(&doc, "parts", OPS1_BINARY_SUBTYPE, partsData.data(), int32_t(partsLength));
	bson_append_binary(&doc, "partsPos", OPS1_BINARY_SUBTYPE, posData.empty() ? &nothing : posData.data(),
		int32_t(posData.size()));
	if (hasWalls)
		bson_append_binary(&doc, "wallMap", OPS1_BINARY_SUBTYPE, wallData.data(), int32_t(wallData.size()));
	if (!fanData.empty())
		bson_append_binary(&doc, "fanMap", OPS1_BINARY_SUBTYPE, fanData.data(), int32_t(fanData.size()));
	if (!soapData.empty())
		bson_append_binary(&doc, "soapLinks", OPS1_BINARY_SUBTYPE, soapData.data(), int32_t(soapData.size()));
	if (partsLength && !palette.empty())
	{
		bson_start_array(&doc, "palette");
		// An identifier that is not UTF-8 could not be a key; cleaned, it still names
		// no element, so its particles vanish on loading as unknown elements do.
		for (const PaletteItem& item : palette)
			bson_append_int32(&doc, ValidUtf8(item.first).c_str(), item.second);
		bson_close_nested(&doc);
	}
	bool anySign = false;
	for (const Sign& sign : signs)
		anySign = anySign || SignQualifies(sign, width, height);
	if (anySign)
	{
		bson_start_array(&doc, "signs");
		for (const Sign& sign : signs)
		{
			if (!SignQualifies(sign, width, height))
				continue;
			bson_start_object(&doc, "sign");
			bson_append_string(&doc, "text", ValidUtf8(sign.text).c_str());
			bson_append_int32(&doc, "justification", sign.justification);
			bson_append_int32(&doc, "x", sign.x);
			bson_append_int32(&doc, "y", sign.y);
			bson_close_nested(&doc);
		}
		bson_close_nested(&doc);
	}

	// An unfinished document is never compressed: it would not read back.
	if (bson_doc_finish(&doc) != 0 || !doc.finished || doc.errorBits & (BSON_ERROR_NOT_UTF8 | BSON_ERROR_SIZE_OVERFLOW))
	{
		printf("Save Error\n");
		bson_doc_destroy(&doc);
		return nullptr;
	}

	uint32_t const docSize = uint32_t(bson_doc_size(&doc));
	// Twice the document, and never less than bzip2's own worst case, so that a small
	// document of incompressible text still fits.
	uint64_t const capacity = std::max<uint64_t>(uint64_t(docSize) * 2, uint64_t(docSize) + docSize / 100 + 600);
	std::unique_ptr<uint8_t[]> out(new uint8_t[OPS1_HEADER_SIZE + capacity]);
	std::memcpy(out.get(), "OPS1", 4);
	out[4] = OPS1_VERSION;
	out[5] = CELL;
	out[6] = uint8_t(W);
	out[7] = uint8_t(H);
	out[8] = uint8_t(docSize);
	out[9] = uint8_t(docSize >> 8);
	out[10] = uint8_t(docSize >> 16);
	out[11] = uint8_t(docSize >> 24);
	unsigned int compressedSize = unsigned(capacity);
	int const result = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.get() + OPS1_HEADER_SIZE), &compressedSize,
		const_cast<char*>(reinterpret_cast<const char*>(bson_doc_data(&doc))), docSize, 9, 0, 0);
	bson_doc_destroy(&doc);
	if (result != BZ_OK)
	{
		printf("Save Error\n");
		return nullptr;
	}
	size = OPS1_HEADER_SIZE + compressedSize;
	return out;
}
