/*
 * Builds BSON documents front to back in a growing byte buffer. Each append goes through
 * bson_append_header, which refuses a finished document, reserves room for the type byte, key and
 * value together, and writes the first two; the Put helpers then store the value without further
 * checks. Nested arrays and objects keep the offset of their length field on openStack until
 * bson_close_nested fills it in, and bson_doc_finish does the same for the whole document.
 * Failures return -1, and those recorded as bad UTF-8 or bad nesting stay in errorBits and keep
 * the document from being finished.
 */
#include "client/bson/Bson.h"

#include <climits>
#include <cstring>

#include "client/bson/BsonBytes.h"
#include "client/bson/BsonElement.h"

namespace
{
constexpr int32_t INITIAL_CAPACITY = 128;

int64_t Written(const BsonDocument* doc)
{
	// A document without a buffer still reserves the 4-byte length field.
	return doc->buffer ? doc->writePos - doc->buffer : 4;
}

// The Put helpers move writePos without looking at capacity, so the space must have been reserved
// first.
void PutByte(BsonDocument* doc, uint8_t b)
{
	*doc->writePos++ = b;
}

void PutBytes(BsonDocument* doc, const void* data, size_t n)
{
	// An empty binary value may come with null data, which memcpy must not be given even for zero
	// bytes.
	if (n)
		std::memcpy(doc->writePos, data, n);
	doc->writePos += n;
}

void PutInt32(BsonDocument* doc, int32_t v)
{
	bson_bytes::StoreInt32(doc->writePos, v);
	doc->writePos += 4;
}

void PutInt64(BsonDocument* doc, int64_t v)
{
	bson_bytes::StoreInt64(doc->writePos, v);
	doc->writePos += 8;
}

bool Utf8Valid(const uint8_t* s, int64_t n)
{
	int64_t i = 0;
	while (i < n)
	{
		uint8_t b = s[i];
		// The lead byte decides the length: 0xE2 is 226, so three bytes are expected. Stray
		// continuation bytes get length 1 and leads from 248 up get 5 or 6; utf8_sequence_valid
		// turns both down.
		int len = b < 192 ? 1 : b < 224 ? 2 : b < 240 ? 3 : b < 248 ? 4 : b < 252 ? 5 : 6;
		// The length test comes first so that a sequence cut off at the end of the text is not
		// read past n.
		if (len > n - i || !utf8_sequence_valid(s + i, len))
			return false;
		i += len;
	}
	return true;
}

int AppendFixed(BsonDocument* doc, const char* key, int type, const void* value, int size)
{
	if (bson_append_header(doc, type, key, size))
		return -1;
	PutBytes(doc, value, size);
	return 0;
}

int StartNested(BsonDocument* doc, const char* key, int type)
{
	// A finished document skips this test so that the header call below reports it as finished
	// rather than as badly nested.
	if (!doc->finished && doc->openCount >= BSON_MAX_DEPTH)
	{
		doc->errorBits |= BSON_ERROR_NESTING;
		return -1;
	}
	// Five bytes is the size of an empty nested document: a 4-byte length and the terminator. Only
	// the length is written now, and bson_close_nested reserves the terminator again because
	// elements in between may have used that room.
	if (bson_append_header(doc, type, key, 5))
		return -1;
	// An offset is kept, not a pointer, because a later append may move the buffer.
	doc->openStack[doc->openCount++] = int32_t(doc->writePos - doc->buffer);
	PutInt32(doc, 0);
	return 0;
}

// A document another one may be copied from: finished, with a sane length.
int32_t FinishedSize(const BsonDocument* doc)
{
	if (!doc || !doc->finished)
		return 0;
	int32_t size = bson_doc_size(doc);
	// Zero means unusable. The bound by capacity keeps a wrong length field from making a copy
	// read past the buffer.
	return size >= 5 && size <= doc->capacity ? size : 0;
}

// Depth a finished document adds when embedded: 1 + its own nesting; -1 when unreadable.
int EmbeddedDepth(const BsonDocument* doc, int32_t size)
{
	int32_t error, errorType;
	int depth = 0;
	return bson_element::CheckDocument(doc->buffer, size, &error, &errorType, &depth) ? -1 : depth + 1;
}
}

// Returns true when the caller must give up. With two levels open, a value of depth 1 needs three
// levels in all; a depth of -1, from an unreadable document, is refused as well.
bool bson_element::RefuseDepth(BsonDocument* doc, int valueDepth)
{
	if (doc->finished)
		return false; // the append itself reports the finished document
	if (valueDepth >= 0 && doc->openCount + valueDepth <= BSON_MAX_DEPTH)
		return false;
	doc->errorBits |= BSON_ERROR_NESTING;
	return true;
}

// Expects length to be the one implied by the lead byte. Trailing bytes are checked from the last
// back to the second, whose allowed range depends on the lead.
bool utf8_sequence_valid(const uint8_t* s, int length)
{
	if (length < 1 || length > 4)
		return false;
	uint8_t const first = s[0];
	if (length == 4 && (s[3] < 0x80 || s[3] > 0xBF))
		return false;
	if (length >= 3 && (s[2] < 0x80 || s[2] > 0xBF))
		return false;
	if (length >= 2)
	{
		uint8_t const second = s[1];
		if (second > 0xBF)
			return false;
		switch (first)
		{
		case 0xE0: if (second < 0xA0) return false; break; // overlong 3-byte forms
		case 0xF0: if (second < 0x90) return false; break; // overlong 4-byte forms
		case 0xF4: if (second > 0x8F) return false; break; // beyond U+10FFFF
		default: if (second < 0x80) return false; break;
		}
	}
	// 0xC2 0x80 encodes U+0080, the first character that needs two bytes, so leads 0xC0 and 0xC1
	// could only spell ASCII the long way.
	if (first >= 0x80 && first < 0xC2)
		return false; // stray continuation byte or overlong 2-byte form
	return first <= 0xF4;
}

// The bit it sets outlasts the failed call and makes bson_doc_finish refuse the document, even if
// the caller ignores the -1.
int bson_check_string(BsonDocument* doc, const char* text, int32_t length)
{
	if (!text || length < 0 || !Utf8Valid(reinterpret_cast<const uint8_t*>(text), length))
	{
		doc->errorBits |= BSON_ERROR_NOT_UTF8;
		return -1;
	}
	return 0;
}

// A leading dollar or a dot is only noted: the key "$a.b" sets both bits, yet it is accepted and
// the document can still be finished.
int bson_check_key(BsonDocument* doc, const char* text, int32_t length)
{
	if (!text || length < 0)
	{
		doc->errorBits |= BSON_ERROR_NOT_UTF8;
		return -1;
	}
	if (length > 0 && text[0] == '$')
		doc->errorBits |= BSON_ERROR_KEY_HAS_DOLLAR;
	if (std::memchr(text, '.', length))
		doc->errorBits |= BSON_ERROR_KEY_HAS_DOT;
	return bson_check_string(doc, text, length);
}

void bson_doc_init(BsonDocument* doc)
{
	bson_doc_init_size(doc, INITIAL_CAPACITY);
}

// Overwrites the whole struct without freeing anything, so a document that owns a buffer must be
// destroyed first. With a size of zero or less no buffer is made, and the first append allocates
// one.
void bson_doc_init_size(BsonDocument* doc, int32_t size)
{
	*doc = BsonDocument{};
	if (size > 0)
	{
		// Never fewer bytes than the length field and a terminator.
		doc->capacity = size < 5 ? 5 : size;
		doc->buffer = static_cast<uint8_t*>(bson_alloc(size_t(doc->capacity)));
		doc->ownsBuffer = 1;
		// The length stays 0 until bson_doc_finish fills it in, so bson_doc_size gives 0 for a
		// document still being built.
		bson_bytes::StoreInt32(doc->buffer, 0);
		doc->writePos = doc->buffer + 4;
	}
}

void bson_doc_empty(BsonDocument* doc)
{
	*doc = BsonDocument{};
	doc->buffer = const_cast<uint8_t*>(bson_bytes::EMPTY_DOCUMENT);
	doc->capacity = 5;
	doc->writePos = doc->buffer + 5;
	// Being finished makes bson_append_header refuse the document, so nothing is written through
	// the cast to the shared constant.
	doc->finished = 1;
}

// Makes sure that needed more bytes fit after writePos. Growth may move the buffer, so pointers
// into it must not be kept across a call.
int bson_ensure_space(BsonDocument* doc, int64_t needed)
{
	if (needed < 0)
	{
		doc->errorBits |= BSON_ERROR_SIZE_OVERFLOW;
		return -1;
	}
	int64_t const written = Written(doc);
	if (doc->buffer && written + needed <= doc->capacity)
		return 0;
	if (doc->buffer && !doc->ownsBuffer)
	{
		// A view into bytes owned elsewhere (the shared empty document, a sub-document) never grows.
		doc->errorBits |= BSON_ERROR_FINISHED;
		return -1;
	}
	// BSON lengths are signed 32-bit values, so sizes are added up in 64 bits and compared with
	// INT32_MAX before anything is narrowed.
	int64_t const base = int64_t(doc->capacity) + needed;
	if (base >= INT32_MAX || written + needed > INT32_MAX)
	{
		doc->errorBits |= BSON_ERROR_SIZE_OVERFLOW;
		return -1;
	}
	// Growing by half spares a reallocation on each append: 7 more bytes on a full buffer of 128
	// give 1.5 * 135, cut to 202.
	int64_t newCapacity = int64_t(1.5 * double(base));
	if (newCapacity > INT32_MAX)
		newCapacity = INT32_MAX;
	// Matters for a document with no buffer yet, whose capacity of 0 leaves out the length field.
	// If 7 bytes are needed, 1.5 * 7 gives 10, but 4 + 7 = 11 must fit.
	if (newCapacity < written + needed)
		newCapacity = written + needed;
	bool const fresh = !doc->buffer;
	uint8_t* grown = static_cast<uint8_t*>(bson_realloc(fresh ? nullptr : doc->buffer, size_t(newCapacity)));
	if (fresh)
	{
		bson_bytes::StoreInt32(grown, 0);
		doc->ownsBuffer = 1;
	}
	doc->buffer = grown;
	doc->writePos = grown + written;
	doc->capacity = int32_t(newCapacity);
	return 0;
}

// The checks come before the first write, so a refused element leaves the written bytes as they
// were. On success the caller must write exactly valueSize bytes, or the elements after it cannot
// be found.
int bson_append_header(BsonDocument* doc, int type, const char* key, int64_t valueSize)
{
	if (doc->finished)
	{
		doc->errorBits |= BSON_ERROR_FINISHED;
		return -1;
	}
	if (!key)
		return -1;
	size_t const keyLength = std::strlen(key);
	// An int32 under key "a" reserves 1 type byte, 1 key character, 1 NUL and 4 value bytes, 7 in
	// all.
	if (keyLength >= size_t(INT32_MAX) || bson_ensure_space(doc, 1 + int64_t(keyLength) + 1 + valueSize))
	{
		doc->errorBits |= BSON_ERROR_SIZE_OVERFLOW;
		return -1;
	}
	if (bson_check_key(doc, key, int32_t(keyLength)))
	{
		bson_report_error();
		return -1;
	}
	PutByte(doc, uint8_t(type));
	PutBytes(doc, key, keyLength + 1);
	return 0;
}

// Finishing twice is harmless: the second call writes nothing and returns 0 as long as no blocking
// error bit is set.
int bson_doc_finish(BsonDocument* doc)
{
	// An invalid string, or a nesting mistake, would leave a document that lies.
	if (doc->errorBits & (BSON_ERROR_NOT_UTF8 | BSON_ERROR_NESTING))
		return -1;
	if (!doc->finished && doc->openCount != 0)
	{
		doc->errorBits |= BSON_ERROR_NESTING;
		return -1;
	}
	if (!doc->finished)
	{
		if (bson_ensure_space(doc, 1))
			return -1;
		PutByte(doc, 0);
		// The length counts itself and the terminator, so an empty document stores 5.
		bson_bytes::StoreInt32(doc->buffer, int32_t(doc->writePos - doc->buffer));
		doc->finished = 1;
	}
	return 0;
}

// Leaves the struct marked finished and without a buffer, so later appends fail until it is
// initialised again, and a second destroy frees nothing.
void bson_doc_destroy(BsonDocument* doc)
{
	if (doc->ownsBuffer && doc->buffer)
		bson_free_func(doc->buffer);
	doc->buffer = nullptr;
	doc->writePos = nullptr;
	doc->capacity = 0;
	doc->openCount = 0;
	doc->ownsBuffer = 0;
	doc->errorBits = 0;
	doc->readError = BSON_READ_OK;
	doc->readErrorType = 0;
	doc->finished = 1;
}

const uint8_t* bson_doc_data(const BsonDocument* doc)
{
	return doc ? doc->buffer : nullptr;
}

int32_t bson_doc_size(const BsonDocument* doc)
{
	if (!doc || !doc->buffer || doc->capacity < 4 || (doc->errorBits & BSON_ERROR_MALFORMED))
		return 0;
	return bson_bytes::LoadInt32(doc->buffer);
}

// The target is initialised afresh before the bytes are copied, so it must be a different struct
// from the source and must not own a buffer.
int bson_doc_copy(BsonDocument* target, const BsonDocument* source)
{
	if (!target)
		return -1;
	int32_t const size = FinishedSize(source);
	if (!size)
		return -1;
	bson_doc_init_size(target, size);
	std::memcpy(target->buffer, source->buffer, size_t(size));
	target->writePos = target->buffer + size;
	target->finished = 1;
	return 0;
}

int bson_append_bool(BsonDocument* doc, const char* key, int value)
{
	uint8_t const b = value ? 1 : 0;
	return AppendFixed(doc, key, BSON_BOOL, &b, 1);
}

int bson_append_int32(BsonDocument* doc, const char* key, int32_t value)
{
	if (bson_append_header(doc, BSON_INT, key, 4))
		return -1;
	PutInt32(doc, value);
	return 0;
}

int bson_append_int64(BsonDocument* doc, const char* key, int64_t value)
{
	if (bson_append_header(doc, BSON_LONG, key, 8))
		return -1;
	PutInt64(doc, value);
	return 0;
}

int bson_append_double(BsonDocument* doc, const char* key, double value)
{
	if (bson_append_header(doc, BSON_DOUBLE, key, 8))
		return -1;
	uint64_t bits;
	std::memcpy(&bits, &value, 8);
	PutInt64(doc, int64_t(bits));
	return 0;
}

int bson_append_date(BsonDocument* doc, const char* key, int64_t milliseconds)
{
	if (bson_append_header(doc, BSON_DATE, key, 8))
		return -1;
	PutInt64(doc, milliseconds);
	return 0;
}

// Negative times survive the trip through unsigned arithmetic: -1 second comes out as -1000
// milliseconds.
int bson_append_time(BsonDocument* doc, const char* key, time_t seconds)
{
	// Wraps rather than overflowing for absurd times.
	return bson_append_date(doc, key, int64_t(uint64_t(int64_t(seconds)) * 1000u));
}

int bson_append_timestamp(BsonDocument* doc, const char* key, const BsonTimestamp* timestamp)
{
	if (!timestamp || bson_append_header(doc, BSON_TIMESTAMP, key, 8))
		return -1;
	// The BSON format puts the increment in the low half of the 64-bit timestamp, so it goes
	// before the time.
	PutInt32(doc, timestamp->increment);
	PutInt32(doc, timestamp->time);
	return 0;
}

int bson_append_null(BsonDocument* doc, const char* key)
{
	return bson_append_header(doc, BSON_NULL, key, 0);
}

int bson_append_undefined(BsonDocument* doc, const char* key)
{
	return bson_append_header(doc, BSON_UNDEFINED, key, 0);
}

int bson_append_oid(BsonDocument* doc, const char* key, const uint8_t oid[12])
{
	if (!oid)
		return -1;
	return AppendFixed(doc, key, BSON_OID, oid, 12);
}

int bson_append_new_oid(BsonDocument* doc, const char* key)
{
	uint8_t oid[12];
	bson_oid_generate(oid);
	return bson_append_oid(doc, key, oid);
}

int bson_append_binary(BsonDocument* doc, const char* key, int subtype, const void* data, int32_t length)
{
	if (length < 0 || (length > 0 && !data))
		return -1;
	bool const old = subtype == BSON_BIN_BINARY_OLD;
	// The old subtype repeats the data length inside the payload. Ten data bytes make outer 14,
	// and the value takes 5 + 14 = 19 bytes with the outer length and subtype byte.
	int64_t const outer = old ? int64_t(length) + 4 : length;
	if (outer > INT32_MAX)
	{
		doc->errorBits |= BSON_ERROR_SIZE_OVERFLOW;
		return -1;
	}
	if (bson_append_header(doc, BSON_BINDATA, key, 5 + outer))
		return -1;
	PutInt32(doc, int32_t(outer));
	PutByte(doc, uint8_t(subtype));
	if (old)
		PutInt32(doc, length);
	PutBytes(doc, data, size_t(length));
	return 0;
}

// The text is checked before the header is written, so bad UTF-8 leaves no half-written element
// behind.
int bson_append_text(BsonDocument* doc, const char* key, const char* text, int32_t length, int type)
{
	if (!text || length < 0 || length == INT32_MAX)
		return -1;
	if (bson_check_string(doc, text, length))
		return -1;
	if (bson_append_header(doc, type, key, 4 + int64_t(length) + 1))
		return -1;
	// The stored length includes the NUL: "abc" stores 4 and takes 8 bytes in all. This addition
	// is why a length of INT32_MAX is refused above.
	PutInt32(doc, length + 1);
	PutBytes(doc, text, size_t(length));
	PutByte(doc, 0);
	return 0;
}

namespace
{
// Null and oversized text both give -1, which callers reject as a negative length.
int32_t TextLength(const char* text)
{
	if (!text)
		return -1;
	size_t n = std::strlen(text);
	return n >= size_t(INT32_MAX) ? -1 : int32_t(n);
}
}

int bson_append_string(BsonDocument* doc, const char* key, const char* text)
{
	return bson_append_text(doc, key, text, TextLength(text), BSON_STRING);
}

int bson_append_string_n(BsonDocument* doc, const char* key, const char* text, int32_t length)
{
	return bson_append_text(doc, key, text, length, BSON_STRING);
}

int bson_append_symbol(BsonDocument* doc, const char* key, const char* text)
{
	return bson_append_text(doc, key, text, TextLength(text), BSON_SYMBOL);
}

int bson_append_symbol_n(BsonDocument* doc, const char* key, const char* text, int32_t length)
{
	return bson_append_text(doc, key, text, length, BSON_SYMBOL);
}

int bson_append_code(BsonDocument* doc, const char* key, const char* text)
{
	return bson_append_text(doc, key, text, TextLength(text), BSON_CODE);
}

int bson_append_code_n(BsonDocument* doc, const char* key, const char* text, int32_t length)
{
	return bson_append_text(doc, key, text, length, BSON_CODE);
}

int bson_append_code_scope(BsonDocument* doc, const char* key, const char* code, const BsonDocument* scope)
{
	return bson_append_code_scope_n(doc, key, code, TextLength(code), scope);
}

int bson_append_code_scope_n(BsonDocument* doc, const char* key, const char* code, int32_t length, const BsonDocument* scope)
{
	int32_t const scopeSize = FinishedSize(scope);
	if (!code || length < 0 || !scopeSize)
		return -1;
	if (bson_element::RefuseDepth(doc, EmbeddedDepth(scope, scopeSize)))
		return -1;
	// The total counts its own field, the code length field, the code with its NUL, and the scope.
	// One character of code with an empty scope gives 4 + 4 + 1 + 1 + 5 = 15.
	int64_t const total = 4 + 4 + int64_t(length) + 1 + scopeSize;
	if (total > INT32_MAX)
	{
		doc->errorBits |= BSON_ERROR_SIZE_OVERFLOW;
		return -1;
	}
	if (bson_append_header(doc, BSON_CODEWSCOPE, key, total))
		return -1;
	PutInt32(doc, int32_t(total));
	PutInt32(doc, length + 1);
	PutBytes(doc, code, size_t(length));
	PutByte(doc, 0);
	PutBytes(doc, scope->buffer, size_t(scopeSize));
	return 0;
}

int bson_append_regex(BsonDocument* doc, const char* key, const char* pattern, const char* options)
{
	int32_t const patternLength = TextLength(pattern);
	int32_t const optionsLength = TextLength(options);
	if (patternLength < 0 || optionsLength < 0)
		return -1;
	// Both strings are stored with their NUL and no length in front, so the NULs alone mark where
	// each one ends.
	if (bson_append_header(doc, BSON_REGEX, key, int64_t(patternLength) + 1 + optionsLength + 1))
		return -1;
	// The head is already in place here; bit 2 keeps such a document from finishing.
	if (bson_check_string(doc, pattern, patternLength))
		return -1;
	PutBytes(doc, pattern, size_t(patternLength) + 1);
	PutBytes(doc, options, size_t(optionsLength) + 1);
	return 0;
}

// Copies the finished bytes of sub, its length and terminator included, so sub stays the caller's
// to destroy.
int bson_append_document(BsonDocument* doc, const char* key, const BsonDocument* sub)
{
	int32_t const size = FinishedSize(sub);
	if (!size)
		return -1;
	if (bson_element::RefuseDepth(doc, EmbeddedDepth(sub, size)))
		return -1;
	return AppendFixed(doc, key, BSON_OBJECT, sub->buffer, size);
}

// Elements are appended with the ordinary calls, and the caller supplies the keys "0", "1" and so
// on, which bson_number_text can produce.
int bson_start_array(BsonDocument* doc, const char* key)
{
	return StartNested(doc, key, BSON_ARRAY);
}

int bson_start_object(BsonDocument* doc, const char* key)
{
	return StartNested(doc, key, BSON_OBJECT);
}

int bson_close_nested(BsonDocument* doc)
{
	if (doc->finished)
	{
		doc->errorBits |= BSON_ERROR_FINISHED;
		return -1;
	}
	if (doc->openCount <= 0)
	{
		doc->errorBits |= BSON_ERROR_NESTING;
		return -1;
	}
	// Space is secured before the stack is popped, so a failure here leaves the nested document
	// open.
	if (bson_ensure_space(doc, 1))
		return -1;
	PutByte(doc, 0);
	int32_t const start = doc->openStack[--doc->openCount];
	// The length runs from its own field through the terminator just written. An empty object
	// under key "a" at the start of a document has its length at offset 7 and ends at 12, giving
	// 5.
	bson_bytes::StoreInt32(doc->buffer + start, int32_t(doc->writePos - (doc->buffer + start)));
	return 0;
}
