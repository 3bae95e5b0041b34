/*
 * Checks the BSON writer, reader, printer and object ids against exact bytes, and the reader
 * against damaged input. Documents come from the library's own append functions through Built, or
 * byte by byte through Hex, Raw and DocOf where the writer would refuse to make them. Wrapped
 * passes such bytes through the structure check, and WalkAll then reads whatever the iterator
 * offers. A document has to be initialised, filled, closed at all levels and finished before its
 * bytes can be read, embedded or copied. Tests that replace the library's print, error or id
 * functions put them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "client/bson/Bson.h"
#include "common/Random.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Spaces may stand between pairs of digits but not inside one. The digits must come in whole
// pairs, because p moves on by two and would step over the closing NUL after a single one.
Bytes Hex(const char* text)
{
	Bytes out;
	for (const char* p = text; *p;)
	{
		if (*p == ' ')
		{
			p++;
			continue;
		}
		out.push_back(uint8_t(std::strtoul(std::string(p, 2).c_str(), nullptr, 16)));
		p += 2;
	}
	return out;
}

// Little builder for hand-made (and broken) documents.
struct Raw
{
	// The calls return the object itself, so an element can be written as one chain. Nothing is
	// checked, which is what allows wrong lengths and cut values.
	Bytes b;
	Raw& u8(int v) { b.push_back(uint8_t(v)); return *this; }
	// Lowest byte first, as BSON stores it: 50 becomes 32 00 00 00. The cast to unsigned gives
	// negative lengths a defined shift, so -1 becomes FF FF FF FF.
	Raw& i32(int32_t v)
	{
		for (int i = 0; i < 4; i++)
			b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
		return *this;
	}
	Raw& text(const char* s) { b.insert(b.end(), s, s + std::strlen(s) + 1); return *this; } // with its NUL
	Raw& bytes(const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); return *this; }
};

// A whole document around a body: the length, the body, the terminator.
Bytes DocOf(const Bytes& body)
{
	Raw r;
	// Five more than the body: four bytes for the length itself and one for the terminator. An
	// empty body gives 05 00 00 00 00.
	r.i32(int32_t(body.size() + 5)).bytes(body).u8(0);
	return r.b;
}

// Copies the bytes, so the result can be kept after the document has changed or been destroyed.
Bytes BytesOf(const BsonDocument& doc)
{
	const uint8_t* p = bson_doc_data(&doc);
	return Bytes(p, p + bson_doc_size(&doc));
}

// Ties a writable document to a scope. It must not be copied, since two destructors would then
// release one buffer.
struct Built
{
	BsonDocument d;
	Built() { bson_doc_init(&d); }
	~Built() { bson_doc_destroy(&d); }
	Bytes bytes() const { return BytesOf(d); }
};

// Bytes handed to the reader in a heap block of exactly their size, so a read past
// the end shows up under AddressSanitizer.
struct Wrapped
{
	BsonDocument d;
	int result;
	explicit Wrapped(const Bytes& b)
	{
		// Empty input is handed over as a null pointer with length 0, so the reader has to judge
		// the length before it looks at the data.
		uint8_t* p = nullptr;
		if (!b.empty())
		{
			p = static_cast<uint8_t*>(std::malloc(b.size()));
			std::memcpy(p, b.data(), b.size());
		}
		// Nothing here frees p: the block is left to the document, whether or not the bytes are
		// accepted, and goes with bson_doc_destroy.
		result = bson_iter_from_data(&d, p, int32_t(b.size()));
	}
	~Wrapped() { bson_doc_destroy(&d); }
};

// Touches every accessor of every element, descending into documents, arrays and scopes.
int WalkAll(BsonIterator* it)
{
	// Containers count as well as their contents: an array holding two numbers adds three.
	int count = 0;
	while (int type = bson_iter_next(it))
	{
		count++;
		// Volatile keeps the compiler from dropping reads whose result nobody uses. The text
		// accessors are called whatever the type is, so they have to return a string, if only an
		// empty one, and not null.
		volatile size_t sink = std::strlen(bson_iter_key(it)) + std::strlen(bson_iter_string(it)) +
			std::strlen(bson_iter_regex(it)) + std::strlen(bson_iter_regex_options(it));
		sink = sink + size_t(bson_iter_int(it)) + size_t(bson_iter_int64(it)) + size_t(bson_iter_bool(it)) +
			size_t(bson_iter_int_raw(it)) + size_t(bson_iter_int64_raw(it)) + size_t(bson_iter_bool_raw(it)) +
			size_t(bson_iter_string_len(it)) + size_t(bson_iter_bin_type(it)) + size_t(bson_iter_timestamp(it).time);
		(void)bson_iter_double(it);
		(void)bson_iter_double_raw(it);
		// Code, object id and binary data do give null for an element of another type, so these
		// three are tested before use.
		if (const char* code = bson_iter_code(it))
			sink = sink + std::strlen(code);
		if (const uint8_t* oid = bson_iter_oid(it))
			sink = sink + oid[11];
		if (const uint8_t* bin = bson_iter_bin_data(it))
		{
			int32_t n = bson_iter_bin_len(it);
			// Reads the data to its last byte, so a length that reaches past the block is noticed
			// here.
			for (int32_t i = 0; i < n; i++)
				sink = sink + bin[i];
		}
		BsonIterator sub;
		// Succeeds for elements that hold a document or array; for the others the call fails and
		// sub stays unused.
		if (bson_iter_sub(it, &sub) == 0)
			count += WalkAll(&sub);
		BsonDocument scope;
		// The type is tested first, so the scope is asked for only where the element has one. It
		// is walked like a document of its own and then destroyed.
		if (type == BSON_CODEWSCOPE && bson_iter_code_scope(it, &scope) == 0)
		{
			BsonIterator s;
			bson_iter_init(&s, &scope);
			count += WalkAll(&s);
			bson_doc_destroy(&scope);
		}
	}
	return count;
}

std::string captured;
// Has the signature of printf so that it can take the place of the library's output functions. It
// appends, because one printout takes several calls, and a piece longer than 511 characters is
// cut.
int CapturePrintf(const char* format, ...)
{
	char buffer[512];
	va_list args;
	va_start(args, format);
	int n = std::vsnprintf(buffer, sizeof buffer, format, args);
	va_end(args);
	captured += buffer;
	return n;
}

// Copies the message, so it can be compared after the handler has returned.
std::string lastHandlerMessage;
void RecordingHandler(const char* message)
{
	lastHandlerMessage = message;
}
}

TEST(BsonWriter, KnownDocumentsHaveExactBytes)
{
	struct Case
	{
		const char* name;
		std::function<void(BsonDocument*)> build;
		const char* bytes;
	};
	// The leading length covers the whole document. For "bool a = true" that is 4 for the length,
	// 1 for the type, 2 for the key with its NUL, 1 for the value and 1 for the terminator,
	// together 9.
	const Case cases[] = {
		{"empty", [](BsonDocument*) {}, "05000000 00"},
		{"bool a = true", [](BsonDocument* d) { bson_append_bool(d, "a", 1); }, "09000000 08 6100 01 00"},
		{"bool from any non-zero", [](BsonDocument* d) { bson_append_bool(d, "a", -7); }, "09000000 08 6100 01 00"},
		{"array of one sign",
			[](BsonDocument* d) {
				// The nested length counts only its own part: 4 + 1 + 5 + 4 + 1 = 15, which is 0F.
				// Around it come 4 + 1 + 6 + 15 + 1 = 27, which is 1B.
				bson_start_array(d, "signs");
				bson_append_int32(d, "sign", 7);
				bson_close_nested(d);
			},
			"1B000000 04 7369676E7300 0F000000 10 7369676E00 07000000 00 00"},
		{"save-like options and blocks",
			[](BsonDocument* d) {
				bson_append_bool(d, "paused", 0);
				bson_append_int32(d, "airMode", 2);
				const uint8_t parts[] = {1, 2, 3};
				// The subtype 128 stands after the length as 80 and is not counted in it: three
				// bytes of data give a length of 3. The string "hi", in contrast, counts its NUL
				// and also has length 3.
				bson_append_binary(d, "parts", 128, parts, 3);
				bson_append_string(d, "text", "hi");
			},
			"37000000 08 70617573656400 00 10 6169724D6F646500 02000000 05 706172747300 03000000 80 010203"
			" 02 7465787400 03000000 686900 00"},
		{"old binary carries an inner length",
			[](BsonDocument* d) {
				// Subtype 2 holds a second length in front of the data, and the outer one includes
				// it: 4 + 1 = 5 for a single byte.
				const uint8_t b[] = {0xAA};
				bson_append_binary(d, "b", 2, b, 1);
			},
			"12000000 05 6200 05000000 02 01000000 AA 00"},
		{"int64, double and null",
			[](BsonDocument* d) {
				// Negative numbers are stored in two's complement with the lowest byte first, so
				// -2 begins with FE and goes on with FF.
				bson_append_int64(d, "l", -2);
				bson_append_double(d, "d", 1.5);
				bson_append_null(d, "n");
			},
			"1E000000 12 6C00 FEFFFFFFFFFFFFFF 01 6400 000000000000F83F 0A 6E00 00"},
	};
	for (const Case& c : cases)
	{
		Built b;
		c.build(&b.d);
		ASSERT_EQ(bson_doc_finish(&b.d), 0) << c.name;
		EXPECT_EQ(b.bytes(), Hex(c.bytes)) << c.name;
	}
}

TEST(BsonRoundTrip, EveryValueTypeReadsBackAsWritten)
{
	// Both embedded documents are finished before they are used, since an unfinished one is
	// refused.
	BsonDocument scope;
	bson_doc_init(&scope);
	bson_append_int32(&scope, "x", 9);
	bson_doc_finish(&scope);
	BsonDocument inner;
	bson_doc_init(&inner);
	bson_append_string(&inner, "k", "v");
	bson_doc_finish(&inner);

	const uint8_t oid[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	const uint8_t blob[] = {0, 255, 7, 128};
	BsonTimestamp const ts{17, 1700000000};
	Built b;
	BsonDocument* d = &b.d;
	ASSERT_EQ(bson_append_double(d, "double", -2.75), 0);
	ASSERT_EQ(bson_append_string(d, "string", "h\xC3\xA9llo"), 0);
	// The variants with a length take only that many bytes, here "abc", and add the NUL
	// themselves.
	ASSERT_EQ(bson_append_string_n(d, "string_n", "abcdef", 3), 0);
	ASSERT_EQ(bson_start_object(d, "object"), 0);
	ASSERT_EQ(bson_append_int32(d, "inner", -5), 0);
	ASSERT_EQ(bson_start_array(d, "deeper"), 0);
	ASSERT_EQ(bson_append_bool(d, "0", 1), 0);
	// Closes "deeper" first and "object" second: a close applies to the innermost level still
	// open.
	ASSERT_EQ(bson_close_nested(d), 0);
	ASSERT_EQ(bson_close_nested(d), 0);
	ASSERT_EQ(bson_append_binary(d, "bin", 128, blob, 4), 0);
	ASSERT_EQ(bson_append_binary(d, "bin_old", 2, blob, 4), 0);
	// With a length of 0 no data is needed, so a null pointer is accepted.
	ASSERT_EQ(bson_append_binary(d, "bin_empty", 128, nullptr, 0), 0);
	ASSERT_EQ(bson_append_undefined(d, "undefined"), 0);
	ASSERT_EQ(bson_append_oid(d, "oid", oid), 0);
	ASSERT_EQ(bson_append_bool(d, "false", 0), 0);
	ASSERT_EQ(bson_append_date(d, "date", -123456789012LL), 0);
	// Given in seconds but stored as a date in milliseconds: 1234567 becomes 1234567000, and
	// bson_iter_time divides it back.
	ASSERT_EQ(bson_append_time(d, "time", 1234567), 0);
	ASSERT_EQ(bson_append_null(d, "null"), 0);
	ASSERT_EQ(bson_append_regex(d, "regex", "^a.*b$", "im"), 0);
	ASSERT_EQ(bson_append_code(d, "code", "return 1"), 0);
	ASSERT_EQ(bson_append_code_n(d, "code_n", "xyz", 2), 0);
	ASSERT_EQ(bson_append_symbol(d, "symbol", "sym"), 0);
	ASSERT_EQ(bson_append_symbol_n(d, "symbol_n", "sym", 1), 0);
	ASSERT_EQ(bson_append_code_scope(d, "scope", "f(x)", &scope), 0);
	ASSERT_EQ(bson_append_int32(d, "int32", INT32_MIN), 0);
	ASSERT_EQ(bson_append_timestamp(d, "timestamp", &ts), 0);
	ASSERT_EQ(bson_append_int64(d, "int64", INT64_MAX), 0);
	ASSERT_EQ(bson_append_document(d, "document", &inner), 0);
	ASSERT_EQ(bson_doc_finish(d), 0);

	// Reads the elements in the order they were appended. It runs on the document as built and
	// again on the same bytes after the structure check, so both ways of reading have to agree.
	auto check = [&](const BsonDocument* doc) {
		BsonIterator it;
		bson_iter_init(&it, doc);
		// An ASSERT in here leaves only this lambda. The checks after it still run, so the first
		// failure in the output is the one to look at.
		auto next = [&](int type, const char* key) {
			ASSERT_EQ(bson_iter_next(&it), type) << key;
			ASSERT_STREQ(bson_iter_key(&it), key);
			ASSERT_EQ(bson_iter_type(&it), type);
		};
		next(BSON_DOUBLE, "double");
		EXPECT_EQ(bson_iter_double(&it), -2.75);
		EXPECT_EQ(bson_iter_double_raw(&it), -2.75);
		next(BSON_STRING, "string");
		EXPECT_STREQ(bson_iter_string(&it), "h\xC3\xA9llo");
		// The length counts the NUL: six bytes of text, with two for the accented letter, and one
		// more.
		EXPECT_EQ(bson_iter_string_len(&it), 7);
		next(BSON_STRING, "string_n");
		EXPECT_STREQ(bson_iter_string(&it), "abc");
		next(BSON_OBJECT, "object");
		{
			BsonIterator sub;
			ASSERT_EQ(bson_iter_sub(&it, &sub), 0);
			ASSERT_EQ(bson_iter_next(&sub), BSON_INT);
			EXPECT_EQ(bson_iter_int(&sub), -5);
			ASSERT_EQ(bson_iter_next(&sub), BSON_ARRAY);
			BsonIterator arr;
			ASSERT_EQ(bson_iter_sub(&sub, &arr), 0);
			ASSERT_EQ(bson_iter_next(&arr), BSON_BOOL);
			EXPECT_STREQ(bson_iter_key(&arr), "0");
			EXPECT_EQ(bson_iter_bool(&arr), 1);
			EXPECT_EQ(bson_iter_next(&arr), BSON_EOO);
			// The end of the inner array does not move the iterator around it; that one reports
			// its own end.
			EXPECT_EQ(bson_iter_next(&sub), BSON_EOO);
		}
		next(BSON_BINDATA, "bin");
		EXPECT_EQ(bson_iter_bin_type(&it), 128);
		ASSERT_EQ(bson_iter_bin_len(&it), 4);
		EXPECT_EQ(Bytes(bson_iter_bin_data(&it), bson_iter_bin_data(&it) + 4), Bytes(blob, blob + 4));
		next(BSON_BINDATA, "bin_old");
		EXPECT_EQ(bson_iter_bin_type(&it), 2);
		ASSERT_EQ(bson_iter_bin_len(&it), 4); // without the inner length
		EXPECT_EQ(Bytes(bson_iter_bin_data(&it), bson_iter_bin_data(&it) + 4), Bytes(blob, blob + 4));
		next(BSON_BINDATA, "bin_empty");
		EXPECT_EQ(bson_iter_bin_len(&it), 0);
		next(BSON_UNDEFINED, "undefined");
		// Undefined counts as true, while null further down counts as false.
		EXPECT_EQ(bson_iter_bool(&it), 1);
		next(BSON_OID, "oid");
		EXPECT_EQ(std::memcmp(bson_iter_oid(&it), oid, 12), 0);
		next(BSON_BOOL, "false");
		EXPECT_EQ(bson_iter_bool(&it), 0);
		next(BSON_DATE, "date");
		EXPECT_EQ(bson_iter_date(&it), -123456789012LL);
		next(BSON_DATE, "time");
		EXPECT_EQ(bson_iter_date(&it), 1234567000LL);
		EXPECT_EQ(bson_iter_time(&it), 1234567);
		next(BSON_NULL, "null");
		EXPECT_EQ(bson_iter_bool(&it), 0);
		next(BSON_REGEX, "regex");
		EXPECT_STREQ(bson_iter_regex(&it), "^a.*b$");
		EXPECT_STREQ(bson_iter_regex_options(&it), "im");
		next(BSON_CODE, "code");
		EXPECT_STREQ(bson_iter_code(&it), "return 1");
		// The text of a code element can be read through the string accessor too. The reverse does
		// not hold: for a symbol bson_iter_code gives null.
		EXPECT_STREQ(bson_iter_string(&it), "return 1");
		next(BSON_CODE, "code_n");
		EXPECT_STREQ(bson_iter_code(&it), "xy");
		next(BSON_SYMBOL, "symbol");
		EXPECT_STREQ(bson_iter_string(&it), "sym");
		EXPECT_EQ(bson_iter_code(&it), nullptr);
		next(BSON_SYMBOL, "symbol_n");
		EXPECT_STREQ(bson_iter_string(&it), "s");
		next(BSON_CODEWSCOPE, "scope");
		EXPECT_STREQ(bson_iter_code(&it), "f(x)");
		{
			BsonDocument s;
			ASSERT_EQ(bson_iter_code_scope(&it, &s), 0);
			EXPECT_EQ(BytesOf(s), BytesOf(scope));
			BsonIterator si;
			EXPECT_EQ(bson_find(&si, &s, "x"), BSON_INT);
			EXPECT_EQ(bson_iter_int(&si), 9);
			bson_doc_destroy(&s); // a view: must not release the bytes
		}
		next(BSON_INT, "int32");
		EXPECT_EQ(bson_iter_int(&it), INT32_MIN);
		// Widening keeps the sign, so the smallest int32 stays the same number as an int64.
		EXPECT_EQ(bson_iter_int64(&it), INT32_MIN);
		next(BSON_TIMESTAMP, "timestamp");
		EXPECT_EQ(bson_iter_timestamp(&it).increment, 17);
		EXPECT_EQ(bson_iter_timestamp(&it).time, 1700000000);
		next(BSON_LONG, "int64");
		EXPECT_EQ(bson_iter_int64(&it), INT64_MAX);
		EXPECT_EQ(bson_iter_int64_raw(&it), INT64_MAX);
		next(BSON_OBJECT, "document");
		{
			BsonDocument sub;
			ASSERT_EQ(bson_iter_sub_document(&it, &sub), 0);
			EXPECT_EQ(BytesOf(sub), BytesOf(inner));
			bson_doc_destroy(&sub);
		}
		EXPECT_EQ(bson_iter_next(&it), BSON_EOO);
		EXPECT_EQ(bson_iter_error(&it), BSON_READ_OK);
	};

	check(&b.d);
	// The same bytes read back from outside pass the structure check and read the same.
	Wrapped w(b.bytes());
	// The failure message carries the reader's own error text, which names what was wrong with the
	// bytes.
	ASSERT_EQ(w.result, 0) << bson_doc_read_error_text(&w.d);
	check(&w.d);
	// Copying every element through the iterator rebuilds the identical document.
	Built copy;
	BsonIterator it;
	bson_iter_init(&it, &w.d);
	// The null key makes the copy keep the element's own key; with another key the bytes could not
	// come out identical.
	while (bson_iter_next(&it))
		ASSERT_EQ(bson_append_element(&copy.d, nullptr, &it), 0);
	ASSERT_EQ(bson_doc_finish(&copy.d), 0);
	EXPECT_EQ(copy.bytes(), b.bytes());

	// Not released earlier, because check compares the embedded bytes with these two documents.
	bson_doc_destroy(&scope);
	bson_doc_destroy(&inner);
}

TEST(BsonWriter, KeyFlagsDoNotStopTheDocumentButBadUtf8Does)
{
	{
		Built b;
		EXPECT_EQ(bson_append_int32(&b.d, "a.b", 1), 0);
		EXPECT_EQ(bson_append_int32(&b.d, "$c", 2), 0);
		// The two flags add up and stay on record, but the elements are written and the document
		// can be finished.
		EXPECT_EQ(b.d.errorBits, BSON_ERROR_KEY_HAS_DOT | BSON_ERROR_KEY_HAS_DOLLAR);
		EXPECT_EQ(bson_doc_finish(&b.d), 0);
	}
	{
		Built b;
		bson_append_int32(&b.d, "ok", 1);
		// The write position is the proof that a refused string leaves neither type byte nor key
		// behind.
		uint8_t* const before = b.d.writePos;
		EXPECT_EQ(bson_append_string(&b.d, "s", "bad \xC0 byte"), -1);
		EXPECT_EQ(b.d.errorBits, BSON_ERROR_NOT_UTF8);
		EXPECT_EQ(b.d.writePos, before); // nothing appended
		// The error stays with the document: although the refused element left no trace, finishing
		// fails, so the caller cannot overlook the loss.
		EXPECT_EQ(bson_doc_finish(&b.d), -1);
		EXPECT_EQ(b.d.finished, 0);
	}
	{
		Built b;
		// The handler is shared by the whole program, so the previous one is put back right after
		// the call under test.
		BsonErrorHandler previous = bson_set_error_handler(RecordingHandler);
		lastHandlerMessage.clear();
		EXPECT_EQ(bson_append_bool(&b.d, "k\xFF", 1), -1);
		bson_set_error_handler(previous);
		EXPECT_EQ(lastHandlerMessage, "BSON error.");
		EXPECT_EQ(b.d.errorBits, BSON_ERROR_NOT_UTF8);
		EXPECT_EQ(bson_doc_finish(&b.d), -1);
	}
	{
		// The pattern is checked after the element head is in place; the document
		// then refuses to finish, so the half element never leaves it.
		Built b;
		EXPECT_EQ(bson_append_regex(&b.d, "r", "\xC1", ""), -1);
		EXPECT_EQ(b.d.errorBits, BSON_ERROR_NOT_UTF8);
		EXPECT_EQ(bson_doc_finish(&b.d), -1);
	}
}

TEST(BsonWriter, FinishedAndDestroyedDocumentsRefuseAppends)
{
	// One function for each way of changing a document that is tried, closing a level included.
	// They share a key, since only the refusal matters.
	const std::function<int(BsonDocument*)> appends[] = {
		[](BsonDocument* d) { return bson_append_bool(d, "a", 1); },
		[](BsonDocument* d) { return bson_append_int32(d, "a", 1); },
		[](BsonDocument* d) { return bson_append_string(d, "a", "x"); },
		[](BsonDocument* d) { return bson_append_binary(d, "a", 128, "x", 1); },
		[](BsonDocument* d) { return bson_start_array(d, "a"); },
		[](BsonDocument* d) { return bson_close_nested(d); },
	};
	for (const auto& append : appends)
	{
		Built b;
		bson_append_int32(&b.d, "n", 3);
		ASSERT_EQ(bson_doc_finish(&b.d), 0);
		Bytes const before = b.bytes();
		EXPECT_EQ(append(&b.d), -1);
		EXPECT_EQ(b.d.errorBits, BSON_ERROR_FINISHED);
		EXPECT_EQ(b.bytes(), before);
		// A second finish is no error even after a refused append, and it writes no second
		// terminator.
		EXPECT_EQ(bson_doc_finish(&b.d), 0); // finishing again changes nothing
		EXPECT_EQ(b.bytes(), before);

		// The destructor of Built destroys the document once more at the end of the round, so
		// destroying twice has to be harmless.
		bson_doc_destroy(&b.d);
		EXPECT_EQ(bson_doc_size(&b.d), 0);
		// A destroyed document still counts as finished, which is what keeps later appends away
		// from the released buffer.
		EXPECT_EQ(b.d.finished, 1);
		EXPECT_EQ(append(&b.d), -1);
	}
	// The shared empty document is finished and never released.
	BsonDocument empty;
	bson_doc_empty(&empty);
	EXPECT_EQ(BytesOf(empty), Hex("0500000000"));
	EXPECT_EQ(bson_append_bool(&empty, "a", 1), -1);
	EXPECT_EQ(empty.errorBits, BSON_ERROR_FINISHED);
	EXPECT_EQ(bson_ensure_space(&empty, 10), -1); // must not reallocate the shared bytes
	bson_doc_destroy(&empty);
}

TEST(BsonWriter, NestingIsBoundedAndBalanced)
{
	{
		Built b;
		for (int i = 0; i < BSON_MAX_DEPTH; i++)
			ASSERT_EQ(bson_start_object(&b.d, "o"), 0);
		EXPECT_EQ(bson_start_array(&b.d, "a"), -1);
		EXPECT_EQ(b.d.errorBits, BSON_ERROR_NESTING);
		// The refused start is not counted as open, so exactly BSON_MAX_DEPTH closes bring the
		// document back into balance.
		EXPECT_EQ(b.d.openCount, BSON_MAX_DEPTH);
		for (int i = 0; i < BSON_MAX_DEPTH; i++)
			ASSERT_EQ(bson_close_nested(&b.d), 0);
		EXPECT_EQ(bson_doc_finish(&b.d), -1); // the refused level would have lost content
	}
	{
		Built b;
		for (int i = 0; i < BSON_MAX_DEPTH; i++)
			ASSERT_EQ(bson_start_array(&b.d, "a"), 0);
		for (int i = 0; i < BSON_MAX_DEPTH; i++)
			ASSERT_EQ(bson_close_nested(&b.d), 0);
		ASSERT_EQ(bson_doc_finish(&b.d), 0);
		Wrapped w(b.bytes()); // the deepest document we write is one we read
		EXPECT_EQ(w.result, 0) << bson_doc_read_error_text(&w.d);
	}
	{
		// Embedded documents and scopes count toward the depth the reader accepts, so
		// what the writer finishes always reads back.
		BsonDocument deep;
		bson_doc_init(&deep);
		for (int i = 0; i < 3; i++)
			bson_start_array(&deep, "a");
		for (int i = 0; i < 3; i++)
			bson_close_nested(&deep);
		bson_doc_finish(&deep); // nesting 3 inside, 4 once embedded
		BsonDocument flat;
		bson_doc_init(&flat);
		bson_doc_finish(&flat);
		struct Case
		{
			const char* name;
			int open;
			std::function<int(BsonDocument*)> append;
			bool accepted;
		};
		// Copies the outermost array out of deep. Unlike embedding the document itself, this adds
		// no level around it, so it weighs 3 and not 4.
		auto copyFirst = [&](BsonDocument* d) {
			BsonIterator it;
			bson_iter_init(&it, &deep);
			bson_iter_next(&it);
			return bson_append_element(d, nullptr, &it); // an array of nesting 3
		};
		// With the limit at 32: a document of weight 4 fits at 28 open levels (28 + 4 = 32) and
		// not at 29; an empty scope weighs 1 and fits at 31; the copied array weighs 3 and fits at
		// 29.
		const Case cases[] = {
			{"document fits", BSON_MAX_DEPTH - 4, [&](BsonDocument* d) { return bson_append_document(d, "d", &deep); }, true},
			{"document too deep", BSON_MAX_DEPTH - 3, [&](BsonDocument* d) { return bson_append_document(d, "d", &deep); }, false},
			{"scope fits", BSON_MAX_DEPTH - 1, [&](BsonDocument* d) { return bson_append_code_scope(d, "c", "f", &flat); }, true},
			{"scope too deep", BSON_MAX_DEPTH, [&](BsonDocument* d) { return bson_append_code_scope(d, "c", "f", &flat); }, false},
			{"copied element fits", BSON_MAX_DEPTH - 3, copyFirst, true},
			{"copied element too deep", BSON_MAX_DEPTH - 2, copyFirst, false},
		};
		for (const Case& c : cases)
		{
			Built b;
			for (int i = 0; i < c.open; i++)
				bson_start_object(&b.d, "o");
			EXPECT_EQ(c.append(&b.d), c.accepted ? 0 : -1) << c.name;
			for (int i = 0; i < c.open; i++)
				bson_close_nested(&b.d);
			// The levels are balanced again in both cases. Finishing still fails after a refused
			// append, because the content would be incomplete.
			ASSERT_EQ(bson_doc_finish(&b.d), c.accepted ? 0 : -1) << c.name;
			if (c.accepted)
			{
				Wrapped w(b.bytes());
				EXPECT_EQ(w.result, 0) << c.name << ": " << bson_doc_read_error_text(&w.d);
			}
		}
		bson_doc_destroy(&deep);
		bson_doc_destroy(&flat);
	}
	{
		Built b;
		// A close without an open level is an error that stays with the document, although no byte
		// was written.
		EXPECT_EQ(bson_close_nested(&b.d), -1);
		EXPECT_EQ(b.d.errorBits, BSON_ERROR_NESTING);
		EXPECT_EQ(bson_doc_finish(&b.d), -1);
	}
	{
		Built b;
		bson_start_object(&b.d, "open");
		// An unfinished level would leave a nested length unwritten, so the document stays open
		// and refuses to finish.
		EXPECT_EQ(bson_doc_finish(&b.d), -1);
		EXPECT_EQ(b.d.finished, 0);
	}
}

TEST(BsonWriter, Utf8SequencesAreJudgedLikeTheFormatAsks)
{
	struct Case
	{
		const char* bytes;
		bool valid;
	};
	// The refused ones include forms longer than needed (C0 80), sequences cut short (E2 82),
	// stray continuation bytes (80) and values past the top: F4 8F BF BF is U+10FFFF, the last
	// code point, and F4 90 80 80 is the one after it.
	const Case cases[] = {
		{"", true}, {"plain ascii", true}, {"\xC3\xA9", true}, {"\xE2\x82\xAC", true},
		{"\xF0\x9F\x98\x80", true}, {"\xE0\xA0\x80", true}, {"\xF0\x90\x80\x80", true},
		{"\xF4\x8F\xBF\xBF", true}, {"\xED\xA0\x80", true}, // surrogate forms are not restricted
		{"\xC0\x80", false}, {"\xC1\xBF", false}, {"\x80", false}, {"\xBF", false},
		{"\xE0\x80\x80", false}, {"\xF0\x80\x80\x80", false}, {"\xF4\x90\x80\x80", false},
		{"\xF5\x80\x80\x80", false}, {"\xF8\x88\x80\x80\x80", false}, {"\xFC\x84\x80\x80\x80\x80", false},
		{"\xC3", false}, {"\xE2\x82", false}, {"\xC3\x28", false}, {"\xE2\x28\xA1", false},
		{"\xF0\x9F\x98\x28", false}, {"\xFE", false}, {"ok\xC3\xA9ok\xC3", false},
	};
	for (const Case& c : cases)
	{
		// The document is left uninitialised, so the check has to set errorBits itself, to 0 for
		// valid text as well.
		BsonDocument d;
		EXPECT_EQ(bson_check_string(&d, c.bytes, int32_t(std::strlen(c.bytes))), c.valid ? 0 : -1) << c.bytes;
		EXPECT_EQ(d.errorBits, c.valid ? 0 : BSON_ERROR_NOT_UTF8);
	}
}

TEST(BsonWriter, GrowsByHalfAgainAndRefusesToPassTheInt32Limit)
{
	Built b;
	EXPECT_EQ(b.d.capacity, 128);
	Bytes const big(200, 'x');
	ASSERT_EQ(bson_append_binary(&b.d, "b", 128, big.data(), 200), 0);
	// The growth starts from the capacity and not from the bytes in use: 128 + 208 = 336, and half
	// as much again is 504.
	EXPECT_EQ(b.d.capacity, 504); // 1.5 x (128 + 1 + 2 + 5 + 200)

	// The real capacity is kept aside and restored below, since the buffer has this size whatever
	// the field is made to say.
	int32_t const real = b.d.capacity;
	b.d.capacity = INT32_MAX - 10; // pretend; no allocation happens on this path
	EXPECT_EQ(bson_ensure_space(&b.d, INT32_MAX), -1);
	EXPECT_EQ(bson_ensure_space(&b.d, 100), 0); // still fits in the pretended capacity
	b.d.capacity = 1000;
	// Cleared so that the bit tested next comes from this call and not from the refusal before it.
	b.d.errorBits = 0;
	// 1000 + (INT32_MAX - 1000) reaches the limit exactly, and that is refused already.
	EXPECT_EQ(bson_ensure_space(&b.d, INT32_MAX - 1000), -1);
	EXPECT_EQ(b.d.errorBits, BSON_ERROR_SIZE_OVERFLOW);
	b.d.capacity = real;

	BsonDocument none;
	bson_doc_init_size(&none, 0);
	// A size of 0 allocates nothing, so the first append has to cope with a null buffer and get
	// one itself.
	EXPECT_EQ(none.buffer, nullptr);
	ASSERT_EQ(bson_append_bool(&none, "a", 1), 0);
	ASSERT_EQ(bson_doc_finish(&none), 0);
	EXPECT_EQ(BytesOf(none), Hex("09000000 08 6100 01 00"));
	bson_doc_destroy(&none);
}

namespace
{
// Prints the size to stderr, where a death test looks for its text, and fails like an exhausted
// heap.
void* FailingRealloc(void*, size_t size)
{
	std::fprintf(stderr, "wanted %zu\n", size);
	return nullptr;
}
}

// The statement runs in a child process, which ends with code 251. The replaced realloc function
// ends with it, so nothing needs to be put back here.
TEST(BsonWriterDeathTest, ExhaustedMemoryEndsTheProgram)
{
	// 1.5 x (capacity + n) passes the int32 limit, so the capacity asked for is the limit itself.
	EXPECT_EXIT(
		{
			Built b;
			b.d.capacity = 800000000;
			bson_realloc_func = FailingRealloc;
			bson_ensure_space(&b.d, 800000000);
		},
		::testing::ExitedWithCode(251), "wanted 2147483647\nerror: realloc\\(\\) failed");
}

TEST(BsonReader, ConversionsFollowTheValueType)
{
	Built b;
	bson_append_double(&b.d, "d29", 2.9);
	bson_append_double(&b.d, "dm29", -2.9);
	bson_append_double(&b.d, "nan", std::nan(""));
	bson_append_double(&b.d, "huge", 1e300);
	bson_append_double(&b.d, "tiny", -1e300);
	bson_append_int32(&b.d, "zero", 0);
	bson_append_string(&b.d, "str", "");
	bson_append_int64(&b.d, "wide", 0x100000005LL);
	bson_append_double(&b.d, "dzero", 0.0);
	bson_append_bool(&b.d, "flag", 1);
	bson_doc_finish(&b.d);
	struct Case
	{
		const char* key;
		int32_t asInt;
		int64_t asInt64;
		int asBool;
	};
	// Doubles are cut toward zero and held to the range of the target; NaN gives 0 but counts as
	// true. An int64 read as int32 keeps its low half, so 0x100000005 gives 5. Strings and
	// booleans give 0 as numbers, and even an empty string is true.
	const Case cases[] = {
		{"d29", 2, 2, 1}, {"dm29", -2, -2, 1}, {"nan", 0, 0, 1},
		{"huge", INT32_MAX, INT64_MAX, 1}, {"tiny", INT32_MIN, INT64_MIN, 1},
		{"zero", 0, 0, 0}, {"str", 0, 0, 1}, {"wide", 5, 0x100000005LL, 1},
		{"dzero", 0, 0, 0}, {"flag", 0, 0, 1},
	};
	for (const Case& c : cases)
	{
		BsonIterator it;
		// A successful find leaves the iterator on the element, so the accessors can be used
		// without a further step.
		ASSERT_NE(bson_find(&it, &b.d, c.key), BSON_EOO) << c.key;
		EXPECT_EQ(bson_iter_int(&it), c.asInt) << c.key;
		EXPECT_EQ(bson_iter_int64(&it), c.asInt64) << c.key;
		EXPECT_EQ(bson_iter_bool(&it), c.asBool) << c.key;
	}
	BsonIterator it;
	EXPECT_EQ(bson_find(&it, &b.d, "missing"), BSON_EOO);
	ASSERT_EQ(bson_find(&it, &b.d, "zero"), BSON_INT);
	EXPECT_EQ(bson_iter_double(&it), 0.0);
	// The raw accessors look at the stored type and give 0 for another width, which keeps them
	// inside the element.
	EXPECT_EQ(bson_iter_int64_raw(&it), 0); // a 4-byte value is not read as 8
	ASSERT_EQ(bson_find(&it, &b.d, "flag"), BSON_BOOL);
	EXPECT_EQ(bson_iter_int_raw(&it), 0); // nor a 1-byte value as 4, next to the terminator
	EXPECT_EQ(bson_iter_bool_raw(&it), 1);
}

TEST(BsonReader, IteratorStepsAndStaysOnTheTerminator)
{
	Built b;
	bson_append_int32(&b.d, "a", 1);
	bson_append_int32(&b.d, "b", 2);
	bson_doc_finish(&b.d);
	BsonIterator it;
	bson_iter_init(&it, &b.d);
	EXPECT_EQ(bson_iter_more(&it), BSON_INT); // already on the first element
	EXPECT_EQ(bson_iter_next(&it), BSON_INT);
	EXPECT_STREQ(bson_iter_key(&it), "a"); // the first step does not move
	EXPECT_EQ(bson_iter_next(&it), BSON_INT);
	EXPECT_STREQ(bson_iter_key(&it), "b");
	// Stepping on from the terminator is allowed and stays there, so a loop that asks once too
	// often does not leave the document.
	for (int i = 0; i < 3; i++)
		EXPECT_EQ(bson_iter_next(&it), BSON_EOO);
	EXPECT_EQ(bson_iter_more(&it), BSON_EOO);
	// The key is an empty string rather than null, while the value is null.
	EXPECT_STREQ(bson_iter_key(&it), "");
	EXPECT_EQ(bson_iter_value(&it), nullptr);

	// An unfinished document reads as empty rather than as its unwritten length.
	Built open;
	bson_append_int32(&open.d, "a", 1);
	bson_iter_init(&it, &open.d);
	EXPECT_EQ(bson_iter_next(&it), BSON_EOO);
	EXPECT_EQ(bson_doc_size(&open.d), 0);
}

TEST(BsonReader, ReadsADbPointerItCannotWrite)
{
	Raw body;
	// The element holds a string with its length, 3 for "ns" and the NUL, followed by twelve bytes
	// of id.
	body.u8(BSON_DBREF).text("p").i32(3).text("ns").bytes(Bytes(12, 0xAB));
	body.u8(BSON_INT).text("after").i32(42);
	Wrapped w(DocOf(body.b));
	ASSERT_EQ(w.result, 0) << bson_doc_read_error_text(&w.d);
	BsonIterator it;
	bson_iter_init(&it, &w.d);
	EXPECT_EQ(bson_iter_next(&it), BSON_DBREF);
	// Finding the next element shows that the whole DBPointer was skipped by the right number of
	// bytes.
	EXPECT_EQ(bson_iter_next(&it), BSON_INT);
	EXPECT_EQ(bson_iter_int(&it), 42);
}

namespace
{
Bytes Nested(int levels)
{
	// Starts with an empty document and puts one array around it per level. A level adds 8 bytes:
	// 5 for the document frame, 1 for the type and 2 for the key "0". One level thus makes 13
	// bytes.
	Bytes inner = DocOf({});
	for (int i = 0; i < levels; i++)
	{
		Raw body;
		body.u8(BSON_ARRAY).text("0").bytes(inner);
		inner = DocOf(body.b);
	}
	return inner;
}
}

TEST(BsonReader, MalformedDocumentsAreRefusedCleanly)
{
	// Gives the parts a correct length and terminator, so the fault under test is the only one in
	// the bytes.
	auto doc = [](std::initializer_list<Raw> parts) {
		Raw body;
		for (const Raw& p : parts)
			body.bytes(p.b);
		return DocOf(body.b);
	};
	Bytes const nestedShortEnd = [] {
		// The inner document ends right after a key, though its parent has bytes to spare.
		Raw inner;
		// The stated 8 bytes are the length, the type, the key "b" and the terminator. The int32
		// would have to take its value from the 0x11 bytes of the parent, so a check against the
		// parent's end alone would miss it.
		inner.i32(8).u8(BSON_INT).text("b").u8(0);
		Raw body;
		body.u8(BSON_OBJECT).text("o").bytes(inner.b).bytes(Bytes(8, 0x11));
		return DocOf(body.b);
	}();
	// States 8 bytes but has its terminator at the fifth, with three left over.
	Bytes const earlyEnd = Hex("08000000 00 000000");
	Bytes const noTerminator = Hex("05000000 01");
	struct Case
	{
		const char* name;
		Bytes bytes;
		int error;
		const char* text;
	};
	// Lengths are tried just below the smallest valid one and beyond the data. In "lengths
	// disagree" the total 15 fits 4 + 4 + 2 + 5, but the scope claims 6 for itself.
	const Case cases[] = {
		{"nothing", {}, BSON_READ_SHORT, nullptr},
		{"four bytes", Hex("05000000"), BSON_READ_SHORT, nullptr},
		{"length below five", Hex("04000000 00"), BSON_READ_SHORT, nullptr},
		{"negative length", Hex("FFFFFFFF 00"), BSON_READ_SHORT, nullptr},
		{"length beyond data", Hex("06000000 00"), BSON_READ_BAD_LENGTH, nullptr},
		{"huge length", Hex("FFFFFF7F 00"), BSON_READ_BAD_LENGTH, nullptr},
		{"missing terminator", noTerminator, BSON_READ_NO_TERMINATOR, nullptr},
		{"key without NUL", DocOf(Raw().u8(BSON_INT).u8('a').u8('b').b), BSON_READ_NO_TERMINATOR, nullptr},
		{"truncated int32", doc({Raw().u8(BSON_INT).text("a").u8(1).u8(0)}), BSON_READ_TRUNCATED, nullptr},
		{"truncated double", doc({Raw().u8(BSON_DOUBLE).text("a").i32(0)}), BSON_READ_TRUNCATED, nullptr},
		{"truncated ObjectId", doc({Raw().u8(BSON_OID).text("a").i32(0).i32(0)}), BSON_READ_TRUNCATED, nullptr},
		{"string length negative", doc({Raw().u8(BSON_STRING).text("a").i32(-1)}), BSON_READ_NEGATIVE, nullptr},
		{"string length zero", doc({Raw().u8(BSON_STRING).text("a").i32(0)}), BSON_READ_NEGATIVE, nullptr},
		{"string past end", doc({Raw().u8(BSON_STRING).text("a").i32(16).text("x")}), BSON_READ_TRUNCATED, nullptr},
		{"string length field cut", doc({Raw().u8(BSON_STRING).text("a").u8(2)}), BSON_READ_TRUNCATED, nullptr},
		{"string without NUL", doc({Raw().u8(BSON_STRING).text("a").i32(2).u8('x').u8('y')}), BSON_READ_NO_TERMINATOR, nullptr},
		{"int32 string length overflow", doc({Raw().u8(BSON_SYMBOL).text("a").i32(INT32_MAX).text("x")}), BSON_READ_TRUNCATED, nullptr},
		{"nested past parent", doc({Raw().u8(BSON_OBJECT).text("o").i32(50).u8(0)}), BSON_READ_TRUNCATED, nullptr},
		{"nested length below five", doc({Raw().u8(BSON_ARRAY).text("a").i32(4).u8(0)}), BSON_READ_NEGATIVE, nullptr},
		{"nested without terminator", doc({Raw().u8(BSON_OBJECT).text("o").i32(6).u8(0x0A).u8(0x41)}), BSON_READ_NO_TERMINATOR, nullptr},
		{"nested element past nested end", nestedShortEnd, BSON_READ_TRUNCATED, nullptr},
		{"binary negative length", doc({Raw().u8(BSON_BINDATA).text("b").i32(-5).u8(128)}), BSON_READ_NEGATIVE, nullptr},
		{"binary past end", doc({Raw().u8(BSON_BINDATA).text("b").i32(100).u8(128).u8(1)}), BSON_READ_TRUNCATED, nullptr},
		{"binary header cut", doc({Raw().u8(BSON_BINDATA).text("b").i32(0)}), BSON_READ_TRUNCATED, nullptr},
		{"old binary without inner length", doc({Raw().u8(BSON_BINDATA).text("b").i32(3).u8(2).u8(1).u8(2).u8(3)}), BSON_READ_NEGATIVE, nullptr},
		{"code scope too short", doc({Raw().u8(BSON_CODEWSCOPE).text("c").i32(13).i32(1).u8(0).i32(5)}), BSON_READ_NEGATIVE, nullptr},
		{"code scope lengths disagree", doc({Raw().u8(BSON_CODEWSCOPE).text("c").i32(15).i32(2).text("x").i32(6).u8(0)}), BSON_READ_INCONSISTENT, nullptr},
		{"code scope code past total", doc({Raw().u8(BSON_CODEWSCOPE).text("c").i32(14).i32(100).u8(0).i32(5).u8(0)}), BSON_READ_INCONSISTENT, nullptr},
		{"regex options unterminated", doc({Raw().u8(BSON_REGEX).text("r").text("p").u8('i')}), BSON_READ_NO_TERMINATOR, nullptr},
		{"DBPointer without its id", doc({Raw().u8(BSON_DBREF).text("p").i32(2).text("n").i32(0)}), BSON_READ_TRUNCATED, nullptr},
		{"type 19", doc({Raw().u8(19).text("x")}), BSON_READ_UNKNOWN_TYPE, "unknown type: 19"},
		{"type 127", doc({Raw().u8(BSON_INT).text("a").i32(1), Raw().u8(0x7F).text("max")}), BSON_READ_UNKNOWN_TYPE, "unknown type: 127"},
		{"type 255", doc({Raw().u8(0xFF).text("min")}), BSON_READ_UNKNOWN_TYPE, "unknown type: 255"},
		{"unknown type nested", doc({Raw().u8(BSON_ARRAY).text("a").bytes(DocOf(Raw().u8(42).text("0").b))}), BSON_READ_UNKNOWN_TYPE, "unknown type: 42"},
		{"terminator before stated end", earlyEnd, BSON_READ_EARLY_END, nullptr},
		{"nesting too deep", Nested(BSON_MAX_DEPTH + 1), BSON_READ_TOO_DEEP, "nesting deeper than 32 levels"},
	};
	for (const Case& c : cases)
	{
		Wrapped w(c.bytes);
		EXPECT_EQ(w.result, -1) << c.name;
		EXPECT_EQ(w.d.readError, c.error) << c.name << ": " << bson_doc_read_error_text(&w.d);
		// The text is compared only where the case gives one, which is where it contains a number.
		if (c.text)
		{
			EXPECT_EQ(bson_doc_read_error_text(&w.d), c.text) << c.name;
		}
		// A refused document has size 0 and reads as empty. The iterator hands on the error, so a
		// caller who skipped the result still learns of it.
		EXPECT_EQ(bson_doc_size(&w.d), 0) << c.name;
		EXPECT_NE(w.d.errorBits & BSON_ERROR_MALFORMED, 0) << c.name;
		BsonIterator it;
		bson_iter_init(&it, &w.d);
		EXPECT_EQ(bson_iter_next(&it), BSON_EOO) << c.name;
		EXPECT_EQ(bson_iter_error(&it), c.error) << c.name;

		// Walking the same bytes without the up-front check stops at the fault, in bounds.
		if (!c.bytes.empty())
		{
			// An exact copy on the heap again, but bson_iter_from_buffer only borrows it, so it is
			// freed by hand after the walk.
			uint8_t* copy = static_cast<uint8_t*>(std::malloc(c.bytes.size()));
			std::memcpy(copy, c.bytes.data(), c.bytes.size());
			BsonIterator raw;
			bson_iter_from_buffer(&raw, copy, int32_t(c.bytes.size()));
			WalkAll(&raw);
			std::free(copy);
		}
	}
	// The limit itself is accepted; the case above had one level more.
	Wrapped deepest(Nested(BSON_MAX_DEPTH));
	EXPECT_EQ(deepest.result, 0) << bson_doc_read_error_text(&deepest.d);
}

namespace
{
Bytes RichDocument()
{
	BsonDocument scope;
	bson_doc_init(&scope);
	bson_append_string(&scope, "s", "v");
	bson_doc_finish(&scope);
	Built b;
	const uint8_t oid[12] = {};
	bson_append_bool(&b.d, "paused", 1);
	bson_append_int32(&b.d, "gravityMode", 2);
	bson_append_binary(&b.d, "parts", 128, "\x01\x02\x03\x04", 4);
	bson_append_binary(&b.d, "old", 2, "\x05\x06", 2);
	bson_start_array(&b.d, "signs");
	bson_start_object(&b.d, "sign");
	bson_append_string(&b.d, "text", "hello");
	bson_append_int32(&b.d, "x", 10);
	bson_close_nested(&b.d);
	bson_close_nested(&b.d);
	bson_append_code_scope(&b.d, "cs", "c", &scope);
	bson_append_regex(&b.d, "re", "a", "b");
	bson_append_oid(&b.d, "id", oid);
	bson_append_double(&b.d, "d", 0.5);
	bson_append_null(&b.d, "n");
	bson_append_int64(&b.d, "l", 1);
	bson_doc_finish(&b.d);
	// The scope can go before the bytes are read, because appending copied it into the document.
	bson_doc_destroy(&scope);
	// Returns a copy, so nothing refers to b once it is destroyed.
	return b.bytes();
}
}

TEST(BsonReader, EveryTruncationAndByteDamageIsSurvived)
{
	Bytes const good = RichDocument();
	{
		Wrapped w(good);
		ASSERT_EQ(w.result, 0);
		BsonIterator it;
		bson_iter_init(&it, &w.d);
		// Ten elements at the top, the array's object, its two members, the scope's string and the
		// array itself make 15.
		EXPECT_EQ(WalkAll(&it), 15);
	}
	for (size_t n = 0; n < good.size(); n++)
	{
		Bytes cut(good.begin(), good.begin() + long(n));
		Wrapped w(cut);
		EXPECT_EQ(w.result, -1) << "cut at " << n;
		// The same cut with a length that agrees: refused or, if it happens to hold
		// together, walked without leaving the bytes.
		if (n >= 5)
		{
			// One byte is enough to correct the length: the document has 186 bytes, so the upper
			// three length bytes are 0. Below 5 there would be no room for length and terminator.
			cut[0] = uint8_t(n);
			cut[n - 1] = 0;
			Wrapped fixed(cut);
			BsonIterator it;
			bson_iter_init(&it, &fixed.d);
			WalkAll(&it);
		}
	}
	// The values include 0 and both sides of the sign bit, 0x7F and 0x80, so a damaged length
	// turns up zero, very large and negative.
	const uint8_t damage[] = {0x00, 0x01, 0x05, 0x7F, 0x80, 0xFF};
	for (size_t i = 0; i < good.size(); i++)
		for (uint8_t v : damage)
		{
			Bytes bad = good;
			bad[i] = v;
			// The result is not checked, since damage to a plain value leaves a valid document.
			// What counts is that both walks end without leaving the bytes.
			Wrapped w(bad);
			BsonIterator it;
			bson_iter_init(&it, &w.d);
			WalkAll(&it);
			BsonIterator raw;
			bson_iter_from_buffer(&raw, bad.data(), int32_t(bad.size()));
			WalkAll(&raw);
		}
}

TEST(BsonPrint, OneElementPerLineNestedOneTabDeeper)
{
	Built b;
	bson_append_int32(&b.d, "a", 1);
	bson_append_string(&b.d, "s", "x");
	bson_start_array(&b.d, "arr");
	bson_append_bool(&b.d, "0", 1);
	bson_close_nested(&b.d);
	bson_append_null(&b.d, "n");
	bson_doc_finish(&b.d);

	// Both output functions are replaced, because the printer reports faults through the second.
	// They are restored before the first EXPECT.
	BsonPrintfFunc const savedOut = bson_printf, savedErr = bson_errprintf;
	bson_printf = CapturePrintf;
	bson_errprintf = CapturePrintf;
	captured.clear();
	bson_doc_print(&b.d);
	std::string const printed = captured;

	// A DBPointer cannot be printed; too deep a document stops at the limit.
	captured.clear();
	Bytes const dbref = DocOf(Raw().u8(BSON_DBREF).text("p").i32(1).u8(0).bytes(Bytes(12, 0)).b);
	bson_print_raw(dbref.data(), int32_t(dbref.size()), 0);
	std::string const dbrefPrinted = captured;
	captured.clear();
	// Five levels past the limit, handed over without the structure check, so the printer has to
	// stop by itself.
	Bytes const deep = Nested(BSON_MAX_DEPTH + 5);
	bson_print_raw(deep.data(), int32_t(deep.size()), 0);
	std::string const deepPrinted = captured;
	bson_printf = savedOut;
	bson_errprintf = savedErr;

	// A line has one tab more than its depth, then the key, the type number and the value. An
	// array shows no value of its own; its elements follow one tab deeper, and an empty line
	// closes them.
	EXPECT_EQ(printed, "\ta : 16 \t 1\n\ts : 2 \t x\n\tarr : 4 \t \n\t\t0 : 8 \t true\n\n\tn : 10 \t BSON_NULL\n");
	EXPECT_EQ(dbrefPrinted, "\tp : 12 \t can't print type : 12\n\n");
	EXPECT_NE(deepPrinted.find("nesting deeper than 32 levels"), std::string::npos);
}

TEST(BsonObjectId, TextRoundTripAndGeneratedLayout)
{
	const uint8_t oid[12] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xFF};
	// Twenty-four digits and the NUL. The text is written in lower case, while reading takes upper
	// case too.
	char text[25];
	bson_oid_to_text(oid, text);
	EXPECT_STREQ(text, "00112233445566778899aaff");
	uint8_t back[12];
	bson_oid_from_text(back, "00112233445566778899AAFF");
	EXPECT_EQ(std::memcmp(back, oid, 12), 0);
	bson_oid_from_text(back, "zz1"); // other characters count as 0, a short text stops
	EXPECT_EQ(back[0], 0);
	// The two z fill the first byte with 0. The 1 is then the high half of the second byte, and
	// with the text at its end the low half stays 0, which gives 0x10.
	EXPECT_EQ(back[1], 0x10);
	EXPECT_EQ(back[11], 0);
	// The time is in the first four bytes, highest byte first.
	EXPECT_EQ(bson_oid_time(oid), time_t(0x00112233));

	// The default random part leaves this thread's simulation sequence untouched.
	fenmoss::SeedRandom(5);
	// The first number after seeding. Seeding again and making two ids must leave the same number
	// next in line.
	int const expected = Rand();
	fenmoss::SeedRandom(5);
	uint8_t a[12], b[12];
	bson_oid_generate(a);
	bson_oid_generate(b);
	EXPECT_EQ(Rand(), expected);
	EXPECT_EQ(std::memcmp(a + 4, b + 4, 4), 0); // one value per process
	// The counter stands in the last four bytes, highest first. The first byte is cast before its
	// shift, because a value from 0x80 up would not fit a signed int when moved by 24 bits.
	uint32_t const ca = uint32_t(a[8]) << 24 | a[9] << 16 | a[10] << 8 | a[11];
	uint32_t const cb = uint32_t(b[8]) << 24 | b[9] << 16 | b[10] << 8 | b[11];
	EXPECT_EQ(cb, ca + 1);
	time_t const now = std::time(nullptr);
	// The few seconds allow for a slow run between making the id and reading the clock.
	EXPECT_LE(std::llabs((long long)(bson_oid_time(a) - now)), 5);

	bson_set_oid_counter([] { return 0x01020304; });
	bson_set_oid_random([] { return 0x0A0B0C0D; });
	uint8_t c[12];
	bson_oid_generate(c);
	// Null removes the replacements, so ids made later, such as the one below, do not use these
	// fixed numbers.
	bson_set_oid_counter(nullptr);
	bson_set_oid_random(nullptr);
	EXPECT_EQ(Bytes(c + 8, c + 12), Hex("01020304"));
	int32_t random;
	// Compared as a number copied from memory, since this part is stored in the machine's own byte
	// order, unlike the counter.
	std::memcpy(&random, c + 4, 4);
	EXPECT_EQ(random, 0x0A0B0C0D);

	Built d;
	ASSERT_EQ(bson_append_new_oid(&d.d, "_id"), 0);
	bson_doc_finish(&d.d);
	BsonIterator it;
	EXPECT_EQ(bson_find(&it, &d.d, "_id"), BSON_OID);
}

TEST(BsonSupport, NumberTextSwapsAndCopies)
{
	struct Case
	{
		int number;
		const char* text;
	};
	const Case cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {999, "999"}, {1000, "1000"}, {-1, "-1"}, {INT_MAX, "2147483647"}};
	for (const Case& c : cases)
	{
		// Room for the longest int: a sign, ten digits and the NUL.
		char buffer[12];
		bson_number_text(buffer, c.number);
		EXPECT_STREQ(buffer, c.text);
	}
	uint8_t const in4[4] = {1, 2, 3, 4};
	uint8_t const in8[8] = {1, 2, 3, 4, 5, 6, 7, 8};
	uint8_t out[8];
	bson_swap32(out, in4);
	EXPECT_EQ(Bytes(out, out + 4), Hex("04030201"));
	bson_swap64(out, in8);
	EXPECT_EQ(Bytes(out, out + 8), Hex("0807060504030201"));

	Built src;
	bson_append_int32(&src.d, "a", 1);
	BsonDocument target;
	// target is still uninitialised, which is allowed because the copy sets it up. A source that
	// is not finished is refused, and so is a null target.
	EXPECT_EQ(bson_doc_copy(&target, &src.d), -1); // unfinished source
	EXPECT_EQ(bson_doc_copy(nullptr, &src.d), -1);
	bson_doc_finish(&src.d);
	ASSERT_EQ(bson_doc_copy(&target, &src.d), 0);
	EXPECT_EQ(BytesOf(target), src.bytes());
	// The copy of a finished document is finished too, and it is destroyed separately from its
	// source.
	EXPECT_EQ(target.finished, 1);
	bson_doc_destroy(&target);

	BsonDocument scopeless;
	EXPECT_EQ(bson_append_code_scope(&src.d, "c", "x", nullptr), -1);
	bson_doc_init(&scopeless);
	// The document is refused as its own child because it is not finished, so it is not read while
	// it grows.
	EXPECT_EQ(bson_append_document(&scopeless, "d", &scopeless), -1); // unfinished
	bson_doc_destroy(&scopeless);
}
