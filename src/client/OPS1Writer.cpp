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

// The binary members of the document.
struct Ops1Blocks
{
	std::vector<uint8_t> wallData; // wall id per cell, column by column
	std::vector<uint8_t> fanData;  // two bytes per fan cell, in the same order
	bool hasWalls = false;
	std::vector<uint8_t> posData;   // particle count per pixel, 24 bits each, row by row
	std::vector<uint8_t> partsData; // the records; partsLength bytes of it are used
	size_t partsLength = 0;
	std::vector<uint8_t> soapData;  // SOAP links, 24 bits each
};

// Walls and fans, cells in column order.
void EncodeWalls(const GameSave& save, Ops1Blocks& blocks)
{
	int const W = save.cellsWide;
	int const H = save.cellsHigh;
	blocks.wallData.assign(size_t(W) * size_t(H), 0);
	for (int x = 0; x < W; x++)
		for (int y = 0; y < H; y++)
		{
			uint8_t const wall = save.wallMap[y][x];
			blocks.wallData[size_t(y) * W + x] = wall;
			if (wall)
				blocks.hasWalls = true;
			if (wall == WL_FAN)
			{
				blocks.fanData.push_back(uint8_t(TruncClamped(save.fanVelocityX[y][x] * 64.0f + 127.5f, 0, 255, 127)));
				blocks.fanData.push_back(uint8_t(TruncClamped(save.fanVelocityY[y][x] * 64.0f + 127.5f, 0, 255, 127)));
			}
		}
}

// Groups the particles by pixel, keeping slot order within a pixel (a counting sort), and
// writes the count of each pixel. Particles outside the document cannot be stored and are
// skipped. The slots in record order.
std::vector<int32_t> GroupByPixel(const GameSave& save, Ops1Blocks& blocks)
{
	int const width = save.cellsWide * CELL;
	int const height = save.cellsHigh * CELL;
	int const pixels = width * height;
	std::vector<int32_t> pixelOf(size_t(save.particleCount), -1);
	std::vector<int32_t> pixelStart(size_t(pixels) + 1, 0);
	for (int i = 0; i < save.particleCount; i++)
	{
		const Particle& part = save.particles[i];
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

	blocks.posData.reserve(size_t(pixels) * 3);
	for (int pixel = 0; pixel < pixels; pixel++)
		PutBE24(blocks.posData, uint32_t(pixelStart[pixel + 1]));
	for (int pixel = 0; pixel < pixels; pixel++)
		pixelStart[pixel + 1] += pixelStart[pixel];
	int const written = pixels ? pixelStart[pixels] : 0;
	std::vector<int32_t> order(static_cast<size_t>(written));
	{
		std::vector<int32_t> fill(pixelStart.begin(), pixelStart.end() - 1);
		for (int i = 0; i < save.particleCount; i++)
			if (pixelOf[i] >= 0)
				order[fill[pixelOf[i]]++] = i;
	}
	return order;
}

// Records in pixel order; a particle's saved index is its place in that order, from 1.
void EncodeParticles(const GameSave& save, const std::vector<int32_t>& order, Ops1Blocks& blocks)
{
	int const written = int(order.size());
	blocks.partsData.resize(size_t(written) * OPS1_MAX_RECORD);
	std::vector<int32_t> savedIndex(size_t(save.particleCount), 0);
	for (int k = 0; k < written; k++)
	{
		int const i = order[k];
		savedIndex[i] = k + 1;
		blocks.partsLength += WriteRecord(save.particles[i], blocks.partsData.data() + blocks.partsLength);
	}

	// SOAP links by saved index, one entry per SOAP particle in record order.
	for (int k = 0; k < written; k++)
	{
		const Particle& part = save.particles[order[k]];
		if (part.type != PT_SOAP)
			continue;
		uint32_t link = 0;
		if ((part.ctype & 2) && part.tmp >= 0 && part.tmp < save.particleCount)
			link = uint32_t(savedIndex[part.tmp]);
		PutBE24(blocks.soapData, link);
	}
}

// The options, the blocks, the palette and the signs that lie on the document.
void AppendMembers(const GameSave& save, const Ops1Blocks& blocks, BsonDocument& doc)
{
	bson_append_bool(&doc, "waterEEnabled", save.waterEEnabled);
	bson_append_bool(&doc, "legacyEnable", save.legacyEnable);
	bson_append_bool(&doc, "gravityEnable", save.gravityEnable);
	bson_append_bool(&doc, "paused", save.paused);
	bson_append_int32(&doc, "gravityMode", save.gravityMode);
	bson_append_int32(&doc, "airMode", save.airMode);
	static const uint8_t nothing = 0;
	if (blocks.partsLength)
		bson_append_binary(&doc, "parts", OPS1_BINARY_SUBTYPE, blocks.partsData.data(), int32_t(blocks.partsLength));
	bson_append_binary(&doc, "partsPos", OPS1_BINARY_SUBTYPE, blocks.posData.empty() ? &nothing : blocks.posData.data(),
		int32_t(blocks.posData.size()));
	if (blocks.hasWalls)
		bson_append_binary(&doc, "wallMap", OPS1_BINARY_SUBTYPE, blocks.wallData.data(), int32_t(blocks.wallData.size()));
	if (!blocks.fanData.empty())
		bson_append_binary(&doc, "fanMap", OPS1_BINARY_SUBTYPE, blocks.fanData.data(), int32_t(blocks.fanData.size()));
	if (!blocks.soapData.empty())
		bson_append_binary(&doc, "soapLinks", OPS1_BINARY_SUBTYPE, blocks.soapData.data(),
			int32_t(blocks.soapData.size()));
	if (blocks.partsLength && !save.palette.empty())
	{
		bson_start_array(&doc, "palette");
		// An identifier that is not UTF-8 could not be a key; cleaned, it still names
		// no element, so its particles vanish on loading as unknown elements do.
		for (const GameSave::PaletteItem& item : save.palette)
			bson_append_int32(&doc, ValidUtf8(item.first).c_str(), item.second);
		bson_close_nested(&doc);
	}
	bool anySign = false;
	int const width = save.cellsWide * CELL;
	int const height = save.cellsHigh * CELL;
	for (const Sign& sign : save.signs)
		anySign = anySign || SignQualifies(sign, width, height);
	if (anySign)
	{
		bson_start_array(&doc, "signs");
		for (const Sign& sign : save.signs)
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
}
}

std::unique_ptr<uint8_t[]> GameSave::WriteOPS(unsigned int& size) const
{
	size = 0;
	Ops1Blocks blocks;
	EncodeWalls(*this, blocks);
	EncodeParticles(*this, GroupByPixel(*this, blocks), blocks);

	BsonDocument doc;
	bson_doc_init(&doc);
	AppendMembers(*this, blocks, doc);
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
	out[6] = uint8_t(cellsWide);
	out[7] = uint8_t(cellsHigh);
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
