#pragma once

// Builds save files byte by byte for the reader tests.

#include <bzlib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "client/GameSave.h"
#include "client/bson/Bson.h"

namespace savetest
{
using Bytes = std::vector<uint8_t>;

inline Bytes Bzip(const Bytes& in)
{
	unsigned int size = unsigned(in.size() + in.size() / 100 + 600);
	Bytes out(size);
	int const r = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &size,
		const_cast<char*>(reinterpret_cast<const char*>(in.data())), unsigned(in.size()), 9, 0, 0);
	EXPECT_EQ(r, BZ_OK);
	out.resize(size);
	return out;
}

inline Bytes Bunzip(const uint8_t* data, size_t length, size_t capacity)
{
	Bytes out(capacity);
	unsigned int size = unsigned(capacity);
	int const r = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out.data()), &size,
		const_cast<char*>(reinterpret_cast<const char*>(data)), unsigned(length), 0, 0);
	EXPECT_EQ(r, BZ_OK);
	out.resize(size);
	return out;
}

inline void PutLE32(Bytes& b, size_t at, uint32_t v)
{
	for (int k = 0; k < 4; k++)
		b[at + k] = uint8_t(v >> (8 * k));
}

// Header fields of an "OPS1" file; the document size is the real one unless given.
struct OpsHeader
{
	int version = 84;
	int cellSize = 4;
	int cellsWide = 1;
	int cellsHigh = 1;
	int64_t declaredSize = -1;
};

// An "OPS1" file around raw document bytes.
inline Bytes OpsFileFromDocument(const Bytes& document, const OpsHeader& h = {})
{
	Bytes file = {'O', 'P', 'S', '1', uint8_t(h.version), uint8_t(h.cellSize), uint8_t(h.cellsWide),
		uint8_t(h.cellsHigh), 0, 0, 0, 0};
	PutLE32(file, 8, h.declaredSize >= 0 ? uint32_t(h.declaredSize) : uint32_t(document.size()));
	Bytes const packed = Bzip(document);
	file.insert(file.end(), packed.begin(), packed.end());
	return file;
}

// An "OPS1" file whose BSON document the callback fills.
inline Bytes OpsFile(const std::function<void(BsonDocument*)>& fill, const OpsHeader& h = {})
{
	BsonDocument doc;
	bson_doc_init(&doc);
	fill(&doc);
	EXPECT_EQ(bson_doc_finish(&doc), 0);
	Bytes const document(bson_doc_data(&doc), bson_doc_data(&doc) + bson_doc_size(&doc));
	bson_doc_destroy(&doc);
	return OpsFileFromDocument(document, h);
}

// The decompressed BSON document of a written "OPS1" file.
inline Bytes OpsDocument(const Bytes& file)
{
	EXPECT_GE(file.size(), 12u);
	uint32_t const size = uint32_t(file[8]) | uint32_t(file[9]) << 8 | uint32_t(file[10]) << 16 |
		uint32_t(file[11]) << 24;
	return Bunzip(file.data() + 12, file.size() - 12, size);
}

// Top-level keys of a document, in order.
inline std::vector<std::string> Keys(Bytes document)
{
	std::vector<std::string> keys;
	BsonIterator it;
	EXPECT_EQ(bson_iter_from_buffer(&it, document.data(), int32_t(document.size())), 0);
	while (bson_iter_next(&it))
		keys.emplace_back(bson_iter_key(&it));
	return keys;
}

// The bytes of a binary element of a document; empty when there is none.
inline Bytes Binary(const Bytes& document, const char* key)
{
	BsonIterator it;
	EXPECT_EQ(bson_iter_from_buffer(&it, document.data(), int32_t(document.size())), 0);
	while (bson_iter_next(&it))
		if (!std::strcmp(bson_iter_key(&it), key) && bson_iter_type(&it) == BSON_BINDATA)
		{
			const uint8_t* d = bson_iter_bin_data(&it);
			return Bytes(d, d + bson_iter_bin_len(&it));
		}
	return {};
}

inline void AppendBinary(BsonDocument* doc, const char* key, const Bytes& data)
{
	bson_append_binary(doc, key, 128, data.data(), int32_t(data.size()));
}

inline void ExpectParseError(const Bytes& file, int code, const std::string& message)
{
	try
	{
		GameSave save(file.data(), file.size());
		ADD_FAILURE() << "no ParseException; expected " << message;
	}
	catch (const ParseException& e)
	{
		EXPECT_EQ(e.result, code) << e.what();
		EXPECT_EQ(std::string(e.what()), message);
	}
}

inline Particle MakeParticle(int type, float x, float y)
{
	Particle p;
	std::memset(&p, 0, sizeof(p));
	p.type = type;
	p.x = x;
	p.y = y;
	p.temp = 294.15f;
	return p;
}
}
