#include <bzlib.h>

#include <algorithm>
#include <array>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/GameSave.h"
#include "client/SaveFixups.h"
#include "simulation/Element.h"
#include "simulation/ElementIds.h"
#include "simulation/ElementList.h"
#include "simulation/Tables.h"

namespace
{
constexpr int LEGACY_HEADER_SIZE = 16;
constexpr int LEGACY_NEWEST_VERSION = 84;

// The largest body a legacy writer could produce: three cell planes, at most 15 bytes
// of planes per pixel and 255 signs of 255 text bytes. A declared size beyond this
// is refused before anything is allocated.
constexpr uint32_t LEGACY_MAX_BODY = XCELLS * YCELLS * 3 + NPART * 15 + 1 + 255 * (6 + 255);

[[noreturn]] void NotEnoughData(int line)
{
	throw ParseException(ParseException::Corrupt,
		"Not enough data at line " + std::to_string(line) + " in \"client/GameSave\"");
}

// Wall ids of the legacy formats: 1..8 were stored in reverse order, then the
// ids shared with the current format's older versions.
uint8_t ConvertLegacyWall(uint8_t stored)
{
	if (stored >= 1 && stored <= 8)
		return uint8_t(9 - stored);
	return save_fixups::ConvertOldWall(stored);
}

// Reads the body plane by plane; every entry is checked against the body's end.
struct Body
{
	const uint8_t* data;
	uint32_t size;
	uint32_t pos = 0;

	uint8_t Byte(int line)
	{
		if (pos >= size)
			NotEnoughData(line);
		return data[pos++];
	}
	uint32_t BigEndian16(int line)
	{
		if (size - pos < 2 || pos > size)
			NotEnoughData(line);
		uint32_t const v = uint32_t(data[pos]) << 8 | data[pos + 1];
		pos += 2;
		return v;
	}
};

bool CarriesCtype(int type, int version)
{
	switch (type)
	{
	case PT_CLNE: return true;
	case PT_SPRK: return version > 20;
	case PT_LAVA: return version >= 34;
	case PT_PCLN:
	case PT_PIPE: return version > 42;
	case PT_BCLN: return version > 43;
	case PT_LIFE: return version >= 51;
	case PT_PBCN: return version > 51;
	case PT_WIRE: return version > 54;
	case PT_STOR: return version > 58;
	case PT_CONV: return version > 59;
	default: return false;
	}
}

int LegacyGolIndex(const std::vector<int32_t>& golIds, int type)
{
	for (size_t j = 0; j < golIds.size(); j++)
		if (golIds[j] == type)
			return int(j);
	return -1;
}

// The options byte of the header; true when the body holds a temperature plane.
bool ReadLegacyOptions(GameSave& read, int version, int options)
{
	bool hasTemperatures = version >= 34;
	if (version < 34)
		read.legacyEnable = true;
	else if (version < 44)
	{
		if (options < 2)
			read.legacyEnable = options & 1;
		else
			hasTemperatures = false;
	}
	else
	{
		read.legacyEnable = options & 1;
		read.paused = (options >> 1) & 1;
		if (version >= 46)
		{
			read.gravityMode = (options >> 2) & 3;
			read.airMode = (options >> 4) & 7;
		}
		if (version >= 49)
			read.gravityEnable = (options >> 7) & 1;
	}
	return hasTemperatures;
}

// The wall plane and the two fan planes; the stored bytes are kept for the fan planes,
// which follow the walls.
void ReadLegacyWalls(GameSave& read, Body& in, int version)
{
	int const W = read.cellsWide;
	int const H = read.cellsHigh;
	const uint8_t* stored = in.data;
	for (int y = 0; y < H; y++)
		for (int x = 0; x < W; x++)
		{
			uint8_t const b = stored[y * W + x];
			if (!b || (version <= 70 && b == 126))
				continue;
			read.wallMap[y][x] = ConvertLegacyWall(b);
		}
	in.pos = uint32_t(W * H);
	for (int y = 0; y < H; y++)
		for (int x = 0; x < W; x++)
			if (stored[y * W + x] == 127 || stored[y * W + x] == 4)
				read.fanVelocityX[y][x] = float(int(in.Byte(1203)) - 127) / 64.0f;
	for (int y = 0; y < H; y++)
		for (int x = 0; x < W; x++)
			if (stored[y * W + x] == 127 || stored[y * W + x] == 4)
				read.fanVelocityY[y][x] = float(int(in.Byte(1211)) - 127) / 64.0f;
}

// Types: one byte per pixel; each particle takes the next slot, in pixel order. The type
// each particle was stored with, by slot.
std::vector<uint8_t> ReadLegacyTypes(GameSave& read, Body& in)
{
	int const width = read.cellsWide * CELL;
	int const height = read.cellsHigh * CELL;
	std::vector<uint8_t> typeByte; // the type each particle was stored with
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			uint8_t const t = in.Byte(1223);
			if (!t)
				continue;
			int const i = read.particleCount++;
			Particle& part = read.particles[i];
			std::memset(&part, 0, sizeof(part));
			part.type = t;
			part.x = float(x);
			part.y = float(y);
			switch (t)
			{
			case PT_PHOT: part.ctype = 0x3FFFFFFF; break;
			case PT_COAL:
			case PT_FUSE: part.tmp = 50; break;
			case PT_BIZR:
			case PT_BIZRG:
			case PT_BIZRS: part.ctype = 0x47FFFF; break;
			case PT_SOAP: part.ctype = 0; break;
			default: break;
			}
			typeByte.push_back(t);
		}
	return typeByte;
}

// The per-particle planes of velocity, life, tmp, tmp2 and decoration.
void ReadLegacyPlanes(Body& in, Particle* parts, const std::vector<uint8_t>& typeByte, int version,
	const std::vector<int32_t>& golIds)
{
	int const count = int(typeByte.size());
	// Per-particle planes have one entry per particle; slots are in pixel order.
	for (int i = 0; i < count; i++)
	{
		if (in.size - in.pos < 2 || in.pos > in.size)
			NotEnoughData(1258);
		parts[i].vx = float(int(in.data[in.pos]) - 127) / 16.0f;
		parts[i].vy = float(int(in.data[in.pos + 1]) - 127) / 16.0f;
		in.pos += 2;
	}

	for (int i = 0; i < count; i++)
	{
		if (version >= 44)
			parts[i].life = int32_t(in.BigEndian16(1275));
		else
			parts[i].life = int32_t(in.Byte(1286)) * 4;
	}

	std::vector<std::array<int32_t, 10>> const golRules = make_gol_rules();
	if (version >= 44)
		for (int i = 0; i < count; i++)
		{
			int32_t tmp = int32_t(in.BigEndian16(1301));
			int const t = typeByte[i];
			if (version <= 52 && tmp == 0)
			{
				int const j = LegacyGolIndex(golIds, t);
				if (j >= 0 && size_t(j) + 1 < golRules.size() && golRules[j + 1][9] == 2)
					tmp = 1;
			}
			if ((version == 51 || version == 52) && t == PT_PBCN)
			{
				parts[i].tmp2 = tmp;
				tmp = 0;
			}
			parts[i].tmp = tmp;
		}

	if (version >= 53)
		for (int i = 0; i < count; i++)
			if (typeByte[i] == PT_PBCN || (typeByte[i] == PT_TRON && version >= 77))
				parts[i].tmp2 = in.Byte(1331);

	if (version >= 49)
	{
		static const int lines[4] = {1347, 1365, 1383, 1401};
		for (int plane = 0; plane < 4; plane++)
		{
			int const shift = 24 - plane * 8;
			for (int i = 0; i < count; i++)
				parts[i].dcolour |= uint32_t(in.Byte(lines[plane])) << shift;
		}
	}
}

// The temperature plane, or the elements' defaults when the save has none.
void ReadLegacyTemperatures(Body& in, Particle* parts, const std::vector<uint8_t>& typeByte, int version, bool psv,
	bool hasTemperatures)
{
	int const count = int(typeByte.size());
	if (hasTemperatures)
	{
		for (int i = 0; i < count; i++)
		{
			if (version < 42)
				parts[i].temp = float(in.Byte(1421)) * 14.0f;
			else if (psv)
			{
				parts[i].temp = float(in.BigEndian16(1421));
				if (typeByte[i] == PT_PUMP)
					parts[i].temp += 0.15f;
			}
			else
				parts[i].temp = float(in.Byte(1421)) * 39.0f;
		}
	}
	else
	{
		// Default temperatures of the built-in elements; an id beyond them takes the
		// base record's default.
		std::vector<Element> const elements = make_element_list();
		float const fallback = Element().Temperature;
		for (int i = 0; i < count; i++)
		{
			size_t const t = size_t(typeByte[i]);
			parts[i].temp = t < elements.size() ? elements[t].Temperature : fallback;
		}
	}
	for (int i = 0; i < count; i++)
		if (CarriesCtype(typeByte[i], version))
			parts[i].ctype = in.Byte(1463);
}

// What older versions stored differently: movable sponge, retired elements, Game-of-Life
// types of their own, liquid crystal states and old embers.
void FixLegacyParticles(Particle* parts, const std::vector<uint8_t>& typeByte, int version,
	const std::vector<int32_t>& golIds)
{
	int const count = int(typeByte.size());
	for (int i = 0; i < count; i++)
	{
		Particle& part = parts[i];
		int const t = typeByte[i];
		if (version <= 78 && t == PT_SPNG && (part.vx != 0.0f || part.vy != 0.0f))
			part.flags |= FLAG_MOVABLE;
		if (version <= 47 && (t == 147 || (t == PT_BRAY && part.life == 0)))
		{
			part.type = PT_DMND;
			part.dcolour = 0xFF000000;
		}
		bool golConverted = false;
		if (version <= 50 && ((t >= 78 && t <= 89) || (t >= 134 && t <= 146)) && t != 141)
		{
			int const j = LegacyGolIndex(golIds, t);
			if (j >= 0)
			{
				part.type = PT_LIFE;
				part.ctype = j;
				golConverted = true;
			}
		}
		if (!golConverted)
		{
			if (version <= 51 && (t == PT_CLNE || t == PT_PCLN || t == PT_BCLN))
			{
				int const j = LegacyGolIndex(golIds, part.ctype);
				if (j >= 0)
				{
					part.ctype = PT_LIFE;
					part.tmp = j;
				}
			}
			if (t == PT_LCRY)
			{
				if (version <= 66)
				{
					if (part.life >= 10)
					{
						part.life = 10;
						part.tmp2 = 10;
						part.tmp = 3;
					}
					else if (part.life >= 1)
						part.tmp = 1;
					else
					{
						part.life = 0;
						part.tmp2 = 0;
						part.tmp = 0;
					}
				}
				else
					part.tmp2 = part.life;
			}
		}
		if (version <= 80)
			save_fixups::OldEmbers(part);
	}
}

// Signs: a count, then for each x, y (16-bit little-endian), justification, text length
// and the text. A sign that does not lie on the save is not kept.
std::vector<Sign> ReadLegacySigns(Body& in, int width, int height)
{
	std::vector<Sign> readSigns;
	if (in.pos < in.size)
	{
		int const n = in.Byte(1565);
		for (int k = 0; k < n; k++)
		{
			if (in.size - in.pos < 6)
				NotEnoughData(1565);
			const uint8_t* h = in.data + in.pos;
			Sign sign;
			sign.x = int(h[0]) | int(h[1]) << 8;
			sign.y = int(h[2]) | int(h[3]) << 8;
			sign.justification = h[4];
			int const textLength = h[5];
			in.pos += 6;
			if (in.size - in.pos < uint32_t(textLength))
				NotEnoughData(1576);
			const char* text = reinterpret_cast<const char*>(in.data + in.pos);
			sign.text.assign(text, strnlen(text, size_t(std::min(textLength, 254))));
			in.pos += uint32_t(textLength);
			if (int(readSigns.size()) < GameSave::MaxSigns && sign.x <= width && sign.y <= height)
				readSigns.push_back(std::move(sign));
		}
	}
	return readSigns;
}
}

void GameSave::ReadLegacy(const uint8_t* data, size_t length)
{
	if (length < size_t(LEGACY_HEADER_SIZE))
		throw ParseException(ParseException::Corrupt, "No save data");
	bool const psv = !std::memcmp(data, "PSv", 3);
	if (!psv && std::memcmp(data, "fuC", 3))
		throw ParseException(ParseException::Corrupt, "Unknown format");
	int const version = data[4];
	if (version > LEGACY_NEWEST_VERSION)
		throw ParseException(ParseException::WrongVersion, "Save from newer version");

	// Filled into a document of its own and taken over only when the whole read succeeds.
	GameSave read(0, 0);
	CopyOptionsTo(read);

	bool const hasTemperatures = ReadLegacyOptions(read, version, data[3]);

	int const W = data[6];
	int const H = data[7];
	if (data[5] != CELL || W > XCELLS || H > YCELLS)
		throw ParseException(ParseException::InvalidDimensions, "Save too large");

	uint32_t const declared = uint32_t(data[8]) | uint32_t(data[9]) << 8 | uint32_t(data[10]) << 16 |
		uint32_t(data[11]) << 24;
	if (declared > LEGACY_MAX_BODY)
		throw ParseException(ParseException::Corrupt, "Cannot allocate memory");
	std::unique_ptr<uint8_t[]> body(new (std::nothrow) uint8_t[size_t(declared) + 1]);
	if (!body)
		throw ParseException(ParseException::Corrupt, "Cannot allocate memory");
	read.Allocate(W, H);
	unsigned int bodySize = declared;
	size_t const compressedLength = length - 12;
	int const bzResult = compressedLength > 0xFFFFFFFFu ? BZ_PARAM_ERROR :
		BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(body.get()), &bodySize,
			const_cast<char*>(reinterpret_cast<const char*>(data + 12)), unsigned(compressedLength), 0, 0);
	if (bzResult != BZ_OK)
		throw ParseException(ParseException::Corrupt, "Cannot decompress: " + std::to_string(bzResult));

	printf("Parsing %u bytes of data, version %d\n", bodySize, version);

	if (bodySize < uint32_t(W * H))
		throw ParseException(ParseException::Corrupt, "Save data corrupt (missing data)");
	if (version <= 45)
	{
		read.gravityMode = 0;
		read.airMode = 0;
	}

	Body in{body.get(), bodySize};
	ReadLegacyWalls(read, in, version);
	std::vector<uint8_t> const typeByte = ReadLegacyTypes(read, in);
	Particle* const parts = read.particles.get();
	std::vector<int32_t> const golIds = make_legacy_gol_ids();
	ReadLegacyPlanes(in, parts, typeByte, version, golIds);
	ReadLegacyTemperatures(in, parts, typeByte, version, psv, hasTemperatures);
	FixLegacyParticles(parts, typeByte, version, golIds);
	read.signs = ReadLegacySigns(in, W * CELL, H * CELL);

	TakeContent(read);
}
