// BSON reader and writer under hostile input. The input is read as a document (checked,
// then walked with every accessor, printed and re-encoded), walked again without the
// up-front check, and finally used as a script of appends whose finished result must
// always pass the reader's check.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/bson/Bson.h"

namespace
{
// Stands in for both BSON print hooks: the printing code still runs in full, but its output is
// dropped.
int Quiet(const char*, ...)
{
	return 0;
}

void Require(bool ok)
{
	if (!ok)
		__builtin_trap();
}

// Calls the accessors on every element whatever its type, so mismatched reads are exercised too,
// and recurses into nested documents. The sum only gives the results a use.
size_t Walk(BsonIterator* it)
{
	size_t sink = 0;
	while (int type = bson_iter_next(it))
	{
		// Measured without a null test, so these accessors must return a terminated string even
		// for an element of another type. The pointer accessors further down may return null.
		sink += std::strlen(bson_iter_key(it)) + std::strlen(bson_iter_string(it));
		sink += std::strlen(bson_iter_regex(it)) + std::strlen(bson_iter_regex_options(it));
		sink += size_t(bson_iter_int(it)) + size_t(bson_iter_int64(it)) + size_t(bson_iter_bool(it));
		sink += size_t(bson_iter_int_raw(it)) + size_t(bson_iter_int64_raw(it)) + size_t(bson_iter_bool_raw(it));
		sink += size_t(bson_iter_double(it) != 0.0) + size_t(bson_iter_double_raw(it) != 0.0);
		sink += size_t(bson_iter_string_len(it)) + size_t(bson_iter_timestamp(it).increment) + size_t(bson_iter_time(it));
		if (const char* code = bson_iter_code(it))
			sink += std::strlen(code);
		if (const uint8_t* oid = bson_iter_oid(it))
		{
			// An object id is 12 bytes: 24 hex digits plus the terminator, so text[23] is the last
			// digit.
			char text[25];
			bson_oid_to_text(oid, text);
			sink += size_t(bson_oid_time(oid)) + text[23];
		}
		if (const uint8_t* bin = bson_iter_bin_data(it))
		{
			int32_t const n = bson_iter_bin_len(it);
			for (int32_t i = 0; i < n; i++)
				sink += bin[i];
			sink += size_t(bson_iter_bin_type(it));
		}
		BsonIterator sub;
		if (bson_iter_sub(it, &sub) == 0)
			sink += Walk(&sub);
		BsonDocument view;
		if (bson_iter_sub_document(it, &view) == 0)
			sink += size_t(bson_doc_size(&view));
		// Released even when the call failed, because view is filled again just below.
		bson_doc_destroy(&view);
		if (type == BSON_CODEWSCOPE && bson_iter_code_scope(it, &view) == 0)
			sink += size_t(bson_doc_size(&view));
		bson_doc_destroy(&view);
	}
	return sink;
}

void ReadAsDocument(const uint8_t* data, size_t size)
{
	// An exact-size heap copy lets a sanitizer catch a read one byte past the input. It is handed
	// to doc and not freed separately here.
	uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
	if (size)
		std::memcpy(bytes, data, size);
	BsonDocument doc;
	bool const valid = bson_iter_from_data(&doc, bytes, int32_t(size)) == 0;
	BsonIterator it;
	bson_iter_init(&it, &doc);
	// Walked even when the check refused the bytes: a refused document must then be empty, with
	// size 0.
	volatile size_t sink = Walk(&it);
	(void)sink;
	Require(valid || bson_doc_size(&doc) == 0);
	if (valid)
	{
		Require(it.error == BSON_READ_OK);
		bson_doc_print(&doc);
		BsonIterator found;
		bson_find(&found, &doc, "parts");

		// Re-encoding every top-level element gives back the same bytes, unless a key
		// that the reader tolerates is one the writer refuses.
		BsonDocument copy;
		bson_doc_init(&copy);
		bool allCopied = true;
		bson_iter_init(&it, &doc);
		// The append stands left of &&, so later elements are still appended after one is refused.
		while (bson_iter_next(&it))
			allCopied = bson_append_element(&copy, nullptr, &it) == 0 && allCopied;
		if (allCopied && bson_doc_finish(&copy) == 0)
		{
			Require(bson_doc_size(&copy) == bson_doc_size(&doc));
			Require(std::memcmp(bson_doc_data(&copy), bson_doc_data(&doc), size_t(bson_doc_size(&doc))) == 0);
		}
		bson_doc_destroy(&copy);
	}
	bson_doc_destroy(&doc);
}

void ReadWithoutCheck(const uint8_t* data, size_t size)
{
	std::vector<uint8_t> bytes(data, data + size);
	BsonIterator it;
	bson_iter_from_buffer(&it, bytes.data(), int32_t(size));
	volatile size_t sink = Walk(&it);
	(void)sink;
	bson_print_raw(bytes.data(), int32_t(size), 0);
}

// Decodes the input as a stream that never runs dry: past the end byte() gives 0, so int32() with
// only 0x12 0x34 left gives 0x12340000. text() takes its length from one byte, 30 giving 30 % 24 =
// 6 characters, and stops early at the end.
struct Script
{
	const uint8_t* p;
	const uint8_t* end;
	bool more() const { return p < end; }
	uint8_t byte() { return p < end ? *p++ : 0; }
	std::string text()
	{
		size_t n = byte() % 24;
		std::string s;
		while (n-- && more())
			s += char(byte());
		return s;
	}
	int32_t int32()
	{
		uint32_t v = 0;
		for (int i = 0; i < 4; i++)
			v = v << 8 | byte();
		return int32_t(v);
	}
};

void WriteFromScript(const uint8_t* data, size_t size)
{
	Script s{data, data + size};
	BsonDocument scope;
	bson_doc_init(&scope);
	bson_append_int32(&scope, "x", 1);
	bson_doc_finish(&scope);
	BsonDocument doc;
	bson_doc_init(&doc);
	// Each turn reads a key, an operation and its operands, and so uses at least one byte, which
	// ends the loop. An operation byte of 17 gives 17 % 14 = 3, a binary.
	while (s.more())
	{
		std::string const key = s.text();
		switch (s.byte() % 14)
		{
		case 0: bson_append_bool(&doc, key.c_str(), s.byte()); break;
		case 1: bson_append_int32(&doc, key.c_str(), s.int32()); break;
		case 2: bson_append_string(&doc, key.c_str(), s.text().c_str()); break;
		case 3:
		{
			// Read into a local first, since C++ leaves the order of argument evaluation open and
			// the type byte must follow the blob.
			std::string const blob = s.text();
			bson_append_binary(&doc, key.c_str(), s.byte(), blob.data(), int32_t(blob.size()));
			break;
		}
		case 4: bson_start_array(&doc, key.c_str()); break;
		case 5: bson_start_object(&doc, key.c_str()); break;
		case 6: bson_close_nested(&doc); break;
		case 7: bson_append_double(&doc, key.c_str(), double(s.int32()) / 7.0); break;
		case 8:
		{
			std::string const pattern = s.text();
			bson_append_regex(&doc, key.c_str(), pattern.c_str(), s.text().c_str());
			break;
		}
		case 9: bson_append_code_scope(&doc, key.c_str(), s.text().c_str(), &scope); break;
		case 10: bson_append_int64(&doc, key.c_str(), int64_t(s.int32()) << 20); break;
		case 11: bson_append_null(&doc, key.c_str()); break;
		case 12: bson_append_symbol(&doc, key.c_str(), s.text().c_str()); break;
		case 13: bson_append_new_oid(&doc, key.c_str()); break;
		}
	}
	// Closes what the script left open. The nesting bit also ends the loop, so it does not rely on
	// openCount reaching zero.
	while (doc.openCount > 0 && !(doc.errorBits & BSON_ERROR_NESTING))
		bson_close_nested(&doc);
	// Only two failures are acceptable, as the script can cause both: raw bytes that are not
	// UTF-8, and a close with nothing open.
	if (bson_doc_finish(&doc) == 0)
	{
		int32_t error = 0, type = 0;
		Require(bson_validate(bson_doc_data(&doc), bson_doc_size(&doc), &error, &type) == 0);
	}
	else
		Require((doc.errorBits & (BSON_ERROR_NOT_UTF8 | BSON_ERROR_NESTING)) != 0);
	bson_doc_destroy(&doc);
	bson_doc_destroy(&scope);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// A static initialiser runs once, so the hooks are replaced before the first document is read.
	static bool const quiet = [] {
		bson_printf = Quiet;
		bson_errprintf = Quiet;
		return true;
	}();
	(void)quiet;
	// The 1 MiB limit also keeps the int32_t size casts below in range.
	if (size > (1u << 20))
		return 0;
	ReadAsDocument(data, size);
	ReadWithoutCheck(data, size);
	WriteFromScript(data, size);
	return 0;
}
