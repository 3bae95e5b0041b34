/*
 * Decodes the "OPS1" save format into a document. The 12-byte header is checked first, then the
 * bzip2 body is unpacked and opened as BSON, and one pass over its keys takes the options, palette
 * and signs and notes where the binary blocks lie. The blocks are decoded only after that pass:
 * walls with fans, then particles, then SOAP links, which refer to particle slots. Everything goes
 * into a separate document that replaces this one's content in the last step, so a ParseException
 * on the way leaves the old content alone. Damage to the structure throws, while a value of the
 * wrong type is mostly just logged and skipped.
 */
#include <bzlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/GameSave.h"
#include "client/OPS1Format.h"
#include "client/SaveFixups.h"
#include "client/bson/Bson.h"
#include "common/SignText.h"
#include "simulation/ElementIds.h"
#include "simulation/Tables.h"

namespace
{
// One binary block of the document: its bytes and length, or none.
struct Block
{
	// Not owned: usable only while the DocumentHolder of the same read is alive.
	const uint8_t* data = nullptr;
	uint32_t length = 0;
	// Stays false both when the key is absent and when its value was refused, so callers treat the
	// two cases alike.
	bool found = false;
};

// Owns the decompressed document; releases it however the read ends.
struct DocumentHolder
{
	BsonDocument doc;
	~DocumentHolder()
	{
		bson_doc_destroy(&doc);
	}
};

// Can be thrown from any depth of the read, because nothing has reached the caller's document
// before TakeContent.
[[noreturn]] void Corrupt()
{
	throw ParseException(ParseException::Corrupt, "Save data corrupt");
}

// Accepts a non-empty binary value of the user-defined subtype. Anything else is logged and leaves
// the block as it was, so the save still loads without that part.
void ReadBlock(const BsonIterator& it, const char* what, Block& block)
{
	int const type = bson_iter_type(&it);
	int const subtype = bson_iter_bin_type(&it);
	int32_t const length = bson_iter_bin_len(&it);
	if (type == BSON_BINDATA && subtype == OPS1_BINARY_SUBTYPE && length > 0)
	{
		block.data = bson_iter_bin_data(&it);
		block.length = uint32_t(length);
		block.found = true;
	}
	else
		fprintf(stderr, "Invalid datatype of %s: %d[%d] %d[%d] %d[%d]\n", what, type, type == BSON_BINDATA, subtype,
			subtype == OPS1_BINARY_SUBTYPE, length, length > 0);
}

// Properties may come in any order; a missing, mistyped or unknown one leaves the zero or empty
// start value. The position is not checked here but in KeepSigns, once all signs are read.
void ReadSign(const BsonIterator& signIt, std::vector<Sign>& signs)
{
	Sign sign{0, 0, 0, std::string()};
	BsonIterator member;
	bson_iter_sub(&signIt, &member);
	while (bson_iter_next(&member))
	{
		const char* key = bson_iter_key(&member);
		int const type = bson_iter_type(&member);
		if (!std::strcmp(key, "text") && type == BSON_STRING)
		{
			char text[256];
			std::strncpy(text, bson_iter_string(&member), 255);
			// strncpy writes no terminator when the text has 255 characters or more, so it is set
			// by hand.
			text[255] = 0;
			clean_sign_text(text, 144);
			sign.text = text;
		}
		else if (!std::strcmp(key, "justification") && type == BSON_INT)
			sign.justification = bson_iter_int(&member);
		else if (!std::strcmp(key, "x") && type == BSON_INT)
			sign.x = bson_iter_int(&member);
		else if (!std::strcmp(key, "y") && type == BSON_INT)
			sign.y = bson_iter_int(&member);
		else
			fprintf(stderr, "Unknown sign property %s\n", key);
	}
	if (bson_iter_error(&member) != BSON_READ_OK)
		Corrupt();
	signs.push_back(std::move(sign));
}

// Reads one particle record at parts[pos] into part; false when it runs past the block.
bool ReadRecord(const Block& parts, uint32_t& pos, Particle& part)
{
	const uint8_t* const d = parts.data;
	uint32_t const end = parts.length;
	// Relies on pos never passing end, as the unsigned subtraction would wrap otherwise; so every
	// advance of pos must follow a successful check.
	auto take = [&](uint32_t n) { return end - pos >= n; };

	// Four bytes is the smallest record: type, two descriptor bytes and at least one temperature
	// byte. This check also covers the one-byte temperature below, which therefore has none of its
	// own.
	if (!take(4))
		return false;
	part.type = d[pos++];
	unsigned const descriptor = unsigned(d[pos]) | unsigned(d[pos + 1]) << 8;
	pos += 2;

	// Records carry no length, so the fields must be consumed in exactly the writer's order, which
	// is not the order of the descriptor bits. One byte too many or too few would shift every
	// record after it.
	if (descriptor & OPS1_TEMP_WIDE)
	{
		if (!take(2))
			return false;
		part.temp = float(unsigned(d[pos]) | unsigned(d[pos + 1]) << 8);
		pos += 2;
	}
	else
		part.temp = float(int8_t(d[pos++])) + 294.15f;

	// The wide bit counts only together with the low one; alone it consumes nothing. An absent
	// field keeps the zero the caller put there.
	if (descriptor & OPS1_LIFE)
	{
		if (!take(1))
			return false;
		uint32_t life = d[pos++];
		if (descriptor & OPS1_LIFE_WIDE)
		{
			if (!take(1))
				return false;
			life |= uint32_t(d[pos++]) << 8;
		}
		part.life = int32_t(life);
	}

	if (descriptor & OPS1_TMP)
	{
		if (!take(1))
			return false;
		uint32_t tmp = d[pos++];
		if (descriptor & OPS1_TMP_WIDE)
		{
			if (!take(1))
				return false;
			tmp |= uint32_t(d[pos++]) << 8;
			// The upper bytes come high one first, after the two low ones: stored 01 02 03 04
			// gives 0x03040201.
			if (descriptor & OPS1_TMP_WIDER)
			{
				if (!take(2))
					return false;
				tmp |= uint32_t(d[pos++]) << 24;
				tmp |= uint32_t(d[pos++]) << 16;
			}
		}
		part.tmp = int32_t(tmp);
	}

	if (descriptor & OPS1_CTYPE)
	{
		if (!take(1))
			return false;
		uint32_t ctype = d[pos++];
		// The low byte comes first and the other three from the top down: stored 01 02 03 04 gives
		// 0x02030401.
		if (descriptor & OPS1_CTYPE_WIDE)
		{
			if (!take(3))
				return false;
			ctype |= uint32_t(d[pos++]) << 24;
			ctype |= uint32_t(d[pos++]) << 16;
			ctype |= uint32_t(d[pos++]) << 8;
		}
		part.ctype = int32_t(ctype);
	}

	if (descriptor & OPS1_DCOLOUR)
	{
		if (!take(4))
			return false;
		part.dcolour = uint32_t(d[pos]) << 24 | uint32_t(d[pos + 1]) << 16 | uint32_t(d[pos + 2]) << 8 | d[pos + 3];
		pos += 4;
	}

	if (descriptor & OPS1_VX)
	{
		if (!take(1))
			return false;
		// 127 stands for rest: 143 gives 1.0 and 0 gives -7.9375.
		part.vx = float(int(d[pos++]) - 127) / 16.0f;
	}
	if (descriptor & OPS1_VY)
	{
		if (!take(1))
			return false;
		part.vy = float(int(d[pos++]) - 127) / 16.0f;
	}

	if (descriptor & OPS1_TMP2)
	{
		if (!take(1))
			return false;
		uint32_t tmp2 = d[pos++];
		if (descriptor & OPS1_TMP2_WIDE)
		{
			if (!take(1))
				return false;
			tmp2 |= uint32_t(d[pos++]) << 8;
		}
		part.tmp2 = int32_t(tmp2);
	}
	return true;
}

// What the 12-byte header tells before the document is opened.
struct Ops1Header
{
	int version;       // the writer's version
	int cellsWide;     // size of the document in cells
	int cellsHigh;
	uint32_t declared; // length of the decompressed document
};

// Checks the header; a save that cannot be read throws.
Ops1Header ReadHeader(const uint8_t* data, size_t length)
{
	// The header must be there before any of it is read.
	if (length < size_t(OPS1_HEADER_SIZE) || std::memcmp(data, "OPS1", 4))
		throw ParseException(ParseException::Corrupt, "Invalid save format");
	Ops1Header h;
	h.version = data[4];
	if (h.version > OPS1_VERSION)
		throw ParseException(ParseException::WrongVersion, "Save from newer version");
	if (data[5] > CELL)
		throw ParseException(ParseException::InvalidDimensions, "Incorrect CELL size");
	h.cellsWide = data[6];
	h.cellsHigh = data[7];
	if (h.cellsWide > XCELLS || h.cellsHigh > YCELLS)
		throw ParseException(ParseException::InvalidDimensions, "Save too large");
	// Little-endian: 00 10 00 00 is 4096 bytes.
	h.declared = uint32_t(data[8]) | uint32_t(data[9]) << 8 | uint32_t(data[10]) << 16 |
		uint32_t(data[11]) << 24;
	// Refused before allocating: no size + 1 wrap, no gigabytes for a forged header.
	if (h.declared > OPS1_MAX_DOCUMENT)
		throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
	return h;
}

// Decompresses the document that follows the header into holder.
void OpenDocument(const uint8_t* data, size_t length, uint32_t declared, DocumentHolder& holder)
{
	// The BSON reader takes ownership of a buffer from the C allocator.
	auto* buffer = static_cast<uint8_t*>(std::malloc(size_t(declared) + 1));
	if (!buffer)
		throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
	// The buffer has one byte more than declared, so this index is valid even when the body fills
	// it.
	buffer[declared] = 0;
	// In: the room in the buffer; out: the bytes produced. A body larger than declared makes bzip2
	// fail, a smaller one is accepted.
	unsigned int decompressed = declared;
	// Cannot wrap, since ReadHeader has refused anything shorter than the header.
	size_t const compressedLength = length - OPS1_HEADER_SIZE;
	if (compressedLength > 0xFFFFFFFFu ||
		BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(buffer), &decompressed,
			const_cast<char*>(reinterpret_cast<const char*>(data + OPS1_HEADER_SIZE)), unsigned(compressedLength), 0,
			0) != BZ_OK)
	{
		// The BSON document does not own the buffer yet, so it must be freed here.
		std::free(buffer);
		throw ParseException(ParseException::Corrupt, "Unable to decompress");
	}
	buffer[decompressed] = 0;

	// Checks every length and terminator of the document against the bytes held.
	if (bson_iter_from_data(&holder.doc, buffer, int32_t(decompressed)) != 0)
		Corrupt();
}

// The members of the "signs" array, each a "sign" object.
void ReadSigns(const BsonIterator& it, std::vector<Sign>& readSigns)
{
	BsonIterator member;
	bson_iter_sub(&it, &member);
	while (bson_iter_next(&member))
	{
		if (std::strcmp(bson_iter_key(&member), "sign"))
			continue;
		if (bson_iter_type(&member) != BSON_OBJECT)
		{
			fprintf(stderr, "Wrong type for %s\n", "sign");
			continue;
		}
		ReadSign(member, readSigns);
	}
	// The loop ends the same way at the end of the array and at a damaged member; only this check
	// tells them apart.
	if (bson_iter_error(&member) != BSON_READ_OK)
		Corrupt();
}

// The wall grid, and the fan velocities of its fan cells, column by column.
void ReadWalls(GameSave& read, const Block& walls, const Block& fans)
{
	int const W = read.cellsWide;
	int const H = read.cellsHigh;
	// One byte per cell is required; surplus bytes are ignored.
	if (walls.length < uint32_t(W * H))
	{
		fprintf(stderr, "Not enough wall data\n");
		Corrupt();
	}
	uint32_t fanPos = 0;
	// Wall bytes are indexed row by row, but fan pairs are stored in column order without
	// positions, so x must stay the outer loop for each pair to meet its cell.
	for (int x = 0; x < W; x++)
		for (int y = 0; y < H; y++)
		{
			// Converted before the fan test, so that an old wall id that maps to a fan also takes
			// its pair.
			uint8_t const wall = save_fixups::ConvertOldWall(walls.data[y * W + x]);
			read.wallMap[y][x] = wall;
			if (wall == WL_FAN && fans.found)
			{
				if (fans.length - fanPos < 2)
				{
					// Not fatal: this fan and the later ones keep zero velocity.
					fprintf(stderr, "Not enough fan data\n");
					continue;
				}
				read.fanVelocityX[y][x] = float(int(fans.data[fanPos]) - 127) / 64.0f;
				read.fanVelocityY[y][x] = float(int(fans.data[fanPos + 1]) - 127) / 64.0f;
				fanPos += 2;
			}
		}
}

// The particles: a count for every pixel in row order, then that many records.
void ReadParticles(GameSave& read, const Block& parts, const Block& partsPos, int version)
{
	int const width = read.cellsWide * CELL;
	int const height = read.cellsHigh * CELL;
	if (partsPos.length < uint32_t(3 * width * height))
	{
		fprintf(stderr, "Not enough particle position data\n");
		Corrupt();
	}
	uint32_t partsPos_i = 0;
	uint32_t pos = 0;
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			const uint8_t* c = partsPos.data + partsPos_i;
			// Big-endian count: 00 01 02 means 258 particles stacked on this pixel.
			uint32_t count = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
			partsPos_i += 3;
			for (; count; count--)
			{
				int const slot = read.particleCount;
				// Also bounds the loop, as a 3-byte count can reach 16777215.
				if (slot >= NPART)
					Corrupt();
				read.particleCount = slot + 1;
				Particle& part = read.particles[slot];
				// ReadRecord writes only the fields its descriptor names, so the others must be
				// zero beforehand.
				std::memset(&part, 0, sizeof(part));
				if (!ReadRecord(parts, pos, part))
					Corrupt();
				part.x = float(x);
				part.y = float(y);
				if (part.type == PT_SOAP)
					part.ctype &= ~6; // links come only from the link block
				if (version <= 80)
					save_fixups::OldEmbers(part);
			}
		}
}

// SOAP links: one 3-byte entry (partner slot + 1, 0 for none) per SOAP particle in slot order.
void ReadSoapLinks(GameSave& read, const Block& soapLinks)
{
	uint32_t linkPos = 0;
	// Must run after ReadParticles, with the slots still in reading order, because entries are
	// matched by position and name their partner by slot.
	for (int i = 0; i < read.particleCount; i++)
	{
		if (read.particles[i].type != PT_SOAP)
			continue;
		// A short block leaves the remaining SOAP without links of their own instead of failing
		// the save.
		if (soapLinks.length - linkPos < 3)
			break;
		const uint8_t* l = soapLinks.data + linkPos;
		uint32_t const link = uint32_t(l[0]) << 16 | uint32_t(l[1]) << 8 | l[2];
		linkPos += 3;
		// Both ends are joined: entry 5 on slot 2 sets tmp of slot 2 to 4 and tmp2 of slot 4 to 2.
		// An entry beyond the last particle is ignored.
		if (link && link <= uint32_t(read.particleCount))
		{
			int const other = int(link) - 1;
			read.particles[i].ctype |= 2;
			read.particles[i].tmp = other;
			read.particles[other].ctype |= 4;
			read.particles[other].tmp2 = i;
		}
	}
}

// A sign must lie on the document (the writer's own rule) to be kept.
void KeepSigns(GameSave& read, std::vector<Sign>& readSigns)
{
	int const width = read.cellsWide * CELL;
	int const height = read.cellsHigh * CELL;
	read.signs.clear();
	for (Sign& sign : readSigns)
	{
		if (int(read.signs.size()) >= GameSave::MaxSigns)
			break;
		// The far edges are inclusive, so x equal to width is kept. Dropped signs do not count
		// towards MaxSigns.
		if (sign.x < 0 || sign.x > width || sign.y < 0 || sign.y > height)
			continue;
		read.signs.push_back(std::move(sign));
	}
}
}

void GameSave::ReadOPS(const uint8_t* data, size_t length)
{
	Ops1Header const header = ReadHeader(data, length);

	// Filled into a document of its own and taken over only when the whole read succeeds.
	GameSave read(header.cellsWide, header.cellsHigh);
	// Must come before the keys are read, or it would overwrite the save's own options.
	CopyOptionsTo(read);

	DocumentHolder holder;
	OpenDocument(data, length, header.declared, holder);

	// Only collected during the pass, since the keys may come in any order while decoding needs
	// several blocks together.
	Block parts, partsPos, walls, fans, soapLinks;
	std::vector<Sign> readSigns;
	BsonIterator it;
	bson_iter_init(&it, &holder.doc);
	while (bson_iter_next(&it))
	{
		const char* key = bson_iter_key(&it);
		int const type = bson_iter_type(&it);
		if (!std::strcmp(key, "signs"))
		{
			if (type != BSON_ARRAY)
			{
				fprintf(stderr, "Wrong type for %s\n", key);
				continue;
			}
			ReadSigns(it, readSigns);
		}
		else if (!std::strcmp(key, "parts"))
			ReadBlock(it, "particle data", parts);
		else if (!std::strcmp(key, "partsPos"))
			ReadBlock(it, "particle position data", partsPos);
		else if (!std::strcmp(key, "wallMap"))
			ReadBlock(it, "wall data", walls);
		else if (!std::strcmp(key, "fanMap"))
			ReadBlock(it, "fan data", fans);
		else if (!std::strcmp(key, "soapLinks"))
			ReadBlock(it, "soap data", soapLinks);
		else if (!std::strcmp(key, "legacyEnable") || !std::strcmp(key, "gravityEnable") ||
			!std::strcmp(key, "waterEEnabled") || !std::strcmp(key, "paused"))
		{
			if (type != BSON_BOOL)
			{
				fprintf(stderr, "Wrong type for %s\n", key);
				continue;
			}
			bool const value = bson_iter_bool(&it);
			if (!std::strcmp(key, "legacyEnable"))
				read.legacyEnable = value;
			else if (!std::strcmp(key, "gravityEnable"))
				read.gravityEnable = value;
			else if (!std::strcmp(key, "waterEEnabled"))
				read.waterEEnabled = value;
			else
				read.paused = value;
		}
		else if (!std::strcmp(key, "gravityMode") || !std::strcmp(key, "airMode"))
		{
			if (type != BSON_INT)
			{
				fprintf(stderr, "Wrong type for %s\n", key);
				continue;
			}
			if (!std::strcmp(key, "gravityMode"))
				read.gravityMode = bson_iter_int(&it);
			else
				read.airMode = bson_iter_int(&it);
		}
		else if (!std::strcmp(key, "palette"))
		{
			// Replaces the copied palette as soon as the key appears, so a palette of the wrong
			// type ends up empty, whereas a save without the key keeps this document's.
			read.palette.clear();
			if (type != BSON_ARRAY)
				continue;
			BsonIterator member;
			bson_iter_sub(&it, &member);
			// One entry per element slot is all a save can need; the rest are ignored.
			while (bson_iter_next(&member))
				if (bson_iter_type(&member) == BSON_INT && read.palette.size() < size_t(PT_NUM))
					read.palette.emplace_back(bson_iter_key(&member), bson_iter_int(&member));
			if (bson_iter_error(&member) != BSON_READ_OK)
				Corrupt();
		}
	}
	if (bson_iter_error(&it) != BSON_READ_OK)
		Corrupt();

	if (walls.found)
		ReadWalls(read, walls, fans);
	// Neither block means anything without the other; if one is absent the save loads with no
	// particles.
	if (parts.found && partsPos.found)
		ReadParticles(read, parts, partsPos, header.version);
	if (soapLinks.found && read.particleCount)
		ReadSoapLinks(read, soapLinks);
	KeepSigns(read, readSigns);

	// Nothing that can refuse the save may be moved below this, as the old content is replaced
	// here.
	TakeContent(read);
}
