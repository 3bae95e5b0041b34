#pragma once

// One element of a document, as the reader checks it; not for use outside client/bson.

#include <cstdint>

#include "client/bson/Bson.h"

namespace bson_element
{
struct Element
{
	int type;                  // 1..18
	const char* key;           // NUL-terminated inside the document
	const uint8_t* value;      // first byte after the key's NUL
	int64_t valueSize;         // value + valueSize <= the document's terminator
};

// Checks the element whose type byte is at p (p < end, *p != 0) against the
// document ending at end (its terminator): key, lengths and inner structure.
// Returns BSON_READ_OK or why it is refused; badType gets an unknown type byte.
int Parse(const uint8_t* p, const uint8_t* end, Element& e, int& badType);

// Checks a whole document of `size` bytes; depth gets its deepest nesting (0 when flat).
int CheckDocument(const uint8_t* bytes, int64_t size, int32_t* error, int32_t* errorType, int* depth);

// Nesting a checked element's value adds: 0 for plain values, 1 + the inner depth
// for documents, arrays and code scopes; -1 when the value does not check out.
int ValueDepth(const Element& e);

// Whether a value of that depth, appended at the document's current level, would nest
// deeper than the reader accepts (or is unreadable); sets BSON_ERROR_NESTING if so.
bool RefuseDepth(BsonDocument* doc, int valueDepth);

// Iterator over the scope of the current code-with-scope element, one level deeper.
int ScopeIterator(const BsonIterator* it, BsonIterator* scope);
}
