/*
 * Walks BSON bytes in place and hands out values from them. bson_iter_next lands on elements that
 * Parse has measured against the end of their document, and the value getters repeat that check
 * through Current. CheckDocument uses the same steps to verify a whole document before
 * bson_iter_from_data accepts it. When a step meets bad bytes, the iterator moves to the end and
 * keeps the reason, so loops finish normally and the error has to be asked for afterwards.
 * Pointers to values lead into the document's buffer and last only as long as it does.
 */
#include "client/bson/Bson.h"

#include <climits>
#include <cstring>

#include "client/bson/BsonBytes.h"
#include "client/bson/BsonElement.h"

using bson_bytes::LoadInt32;
using bson_bytes::LoadInt64;

namespace
{
const uint8_t* EmptyEnd()
{
	return bson_bytes::EMPTY_DOCUMENT + 4;
}

// Leaves the iterator at the end, remembering why; every later step returns 0.
void Park(BsonIterator* it, int error, int type)
{
	if (!it->end)
		it->end = EmptyEnd();
	it->position = it->end;
	it->first = 0;
	it->error = error;
	it->errorType = type;
}

void StartEmpty(BsonIterator* it, int error, int type)
{
	*it = BsonIterator{};
	it->position = it->end = EmptyEnd();
	it->error = error;
	it->errorType = type;
}

// Parses the element under the iterator afresh; false at the end or on bad bytes, which the
// getters turn into their default value. It works before the first bson_iter_next too, since a new
// iterator already stands on the first element.
bool Current(const BsonIterator* it, bson_element::Element& e)
{
	if (!it->position || !it->end || it->position >= it->end || *it->position == BSON_EOO)
		return false;
	int badType = 0;
	return bson_element::Parse(it->position, it->end, e, badType) == BSON_READ_OK;
}

// Header of a document of `size` held bytes: the stated length fits and ends in a zero byte.
int CheckHeader(const uint8_t* bytes, int64_t size, const uint8_t** end)
{
	if (!bytes || size < 5)
		return BSON_READ_SHORT;
	int32_t const length = LoadInt32(bytes);
	if (length < 5)
		return BSON_READ_SHORT;
	// Held bytes beyond the stated length are allowed and ignored: the document ends where its own
	// length says.
	if (length > size)
		return BSON_READ_BAD_LENGTH;
	if (bytes[length - 1] != 0)
		return BSON_READ_NO_TERMINATOR;
	*end = bytes + length - 1;
	return BSON_READ_OK;
}

// Iterator over a nested document of a checked element (its length and terminator hold).
void StartNested(BsonIterator* sub, const uint8_t* nested, int depth)
{
	*sub = BsonIterator{};
	// The first element follows the 4-byte length. For an empty document of length 5 both pointers
	// are nested + 4, so the walk is over at once.
	sub->position = nested + 4;
	sub->end = nested + LoadInt32(nested) - 1;
	sub->depth = depth;
}

// The scope follows the two 4-byte lengths and the code with its NUL: code "x" has length 2, so
// its scope starts at offset 10.
const uint8_t* ScopeOf(const bson_element::Element& e)
{
	return e.value + 8 + LoadInt32(e.value + 4);
}

// Casting an out-of-range double is undefined behaviour, so NaN becomes 0 and large values stop at
// the limits: 3e9 gives 2147483647, while -3.9 is cut to -3.
int32_t TruncToInt32(double d)
{
	if (d != d)
		return 0;
	if (d >= 2147483647.0)
		return INT32_MAX;
	if (d <= -2147483648.0)
		return INT32_MIN;
	return int32_t(d);
}

int64_t TruncToInt64(double d)
{
	if (d != d)
		return 0;
	// The bound is 2^63 because INT64_MAX has no exact double; -2^63 has one, so it may pass to
	// the cast.
	if (d >= 9223372036854775808.0)
		return INT64_MAX;
	if (d < -9223372036854775808.0)
		return INT64_MIN;
	return int64_t(d);
}

double LoadDouble(const uint8_t* p)
{
	uint64_t bits = uint64_t(LoadInt64(p));
	double d;
	std::memcpy(&d, &bits, 8);
	return d;
}

bool IsText(int type)
{
	return type == BSON_STRING || type == BSON_CODE || type == BSON_SYMBOL;
}
}

namespace bson_element
{
// Finds the key's end, works out the value's size from its type, and fills valueSize last, once
// the value is known to fit. Containers are checked for their lengths and closing zeros only; the
// elements inside are checked when they are walked or by CheckDocument.
int Parse(const uint8_t* p, const uint8_t* end, Element& e, int& badType)
{
	e.type = *p;
	if (e.type > BSON_LONG)
	{
		badType = e.type;
		return BSON_READ_UNKNOWN_TYPE;
	}
	const uint8_t* const keyStart = p + 1;
	// The search stops short of end, so the document's own terminator cannot pass for the key's.
	const void* nul = std::memchr(keyStart, 0, size_t(end - keyStart));
	if (!nul)
		return BSON_READ_NO_TERMINATOR;
	e.key = reinterpret_cast<const char*>(keyStart);
	e.value = static_cast<const uint8_t*>(nul) + 1;
	const uint8_t* const v = e.value;
	int64_t const avail = end - v;
	int64_t size = 0;
	switch (e.type)
	{
	case BSON_UNDEFINED:
	case BSON_NULL:
		size = 0;
		break;
	case BSON_BOOL:
		size = 1;
		break;
	case BSON_INT:
		size = 4;
		break;
	case BSON_DOUBLE:
	case BSON_DATE:
	case BSON_TIMESTAMP:
	case BSON_LONG:
		size = 8;
		break;
	case BSON_OID:
		size = 12;
		break;
	case BSON_STRING:
	case BSON_CODE:
	case BSON_SYMBOL:
	case BSON_DBREF:
	{
		if (avail < 4)
			return BSON_READ_TRUNCATED;
		int64_t const length = LoadInt32(v);
		if (length < 1)
			return BSON_READ_NEGATIVE;
		// 64-bit arithmetic keeps a length of 2147483647 from overflowing: a string's size becomes
		// 2147483651 and is refused below.
		size = 4 + length + (e.type == BSON_DBREF ? 12 : 0);
		if (size > avail)
			return BSON_READ_TRUNCATED;
		if (v[4 + length - 1] != 0)
			return BSON_READ_NO_TERMINATOR;
		break;
	}
	case BSON_BINDATA:
	{
		if (avail < 5)
			return BSON_READ_TRUNCATED;
		int64_t const length = LoadInt32(v);
		// Old binary data carries its inner 4-byte length inside the outer one, which therefore
		// cannot be less than 4.
		if (length < 0 || (v[4] == BSON_BIN_BINARY_OLD && length < 4))
			return BSON_READ_NEGATIVE;
		size = 5 + length;
		break;
	}
	case BSON_OBJECT:
	case BSON_ARRAY:
	{
		if (avail < 4)
			return BSON_READ_TRUNCATED;
		size = LoadInt32(v);
		if (size < 5)
			return BSON_READ_NEGATIVE;
		if (size > avail)
			return BSON_READ_TRUNCATED;
		if (v[size - 1] != 0)
			return BSON_READ_NO_TERMINATOR;
		break;
	}
	case BSON_CODEWSCOPE:
	{
		// int32 total, int32 code length, code and NUL, then a whole scope document.
		if (avail < 4)
			return BSON_READ_TRUNCATED;
		size = LoadInt32(v);
		if (size < 4 + 4 + 1 + 5)
			return BSON_READ_NEGATIVE;
		if (size > avail)
			return BSON_READ_TRUNCATED;
		int64_t const codeLength = LoadInt32(v + 4);
		if (codeLength < 1)
			return BSON_READ_NEGATIVE;
		// Leaves room for at least a 5-byte scope, so its length can be read next. Code "x" with
		// an empty scope has 8 + 2 + 5 = 15 bytes, and 15 - 8 - 2 gives back the 5 the scope must
		// state.
		if (8 + codeLength + 5 > size)
			return BSON_READ_INCONSISTENT;
		if (v[8 + codeLength - 1] != 0)
			return BSON_READ_NO_TERMINATOR;
		const uint8_t* const scope = v + 8 + codeLength;
		int64_t const scopeLength = LoadInt32(scope);
		if (scopeLength != size - 8 - codeLength)
			return BSON_READ_INCONSISTENT;
		if (scope[scopeLength - 1] != 0)
			return BSON_READ_NO_TERMINATOR;
		break;
	}
	case BSON_REGEX:
	{
		const uint8_t* const pattern = static_cast<const uint8_t*>(std::memchr(v, 0, size_t(avail)));
		if (!pattern)
			return BSON_READ_NO_TERMINATOR;
		const uint8_t* const options = static_cast<const uint8_t*>(std::memchr(pattern + 1, 0, size_t(end - (pattern + 1))));
		if (!options)
			return BSON_READ_NO_TERMINATOR;
		size = options + 1 - v;
		break;
	}
	default:
		break;
	}
	if (size > avail)
		return BSON_READ_TRUNCATED;
	e.valueSize = size;
	return BSON_READ_OK;
}
}

std::string bson_read_error_text(int error, int type)
{
	switch (error)
	{
	case BSON_READ_OK: return "";
	case BSON_READ_SHORT: return "document shorter than 5 bytes";
	case BSON_READ_BAD_LENGTH: return "document length beyond its data";
	case BSON_READ_NO_TERMINATOR: return "missing terminator";
	case BSON_READ_TRUNCATED: return "element runs past the end of its document";
	case BSON_READ_NEGATIVE: return "length below its minimum";
	case BSON_READ_INCONSISTENT: return "inconsistent code-with-scope lengths";
	case BSON_READ_EARLY_END: return "document ends before its stated length";
	case BSON_READ_UNKNOWN_TYPE: return "unknown type: " + std::to_string(type);
	case BSON_READ_TOO_DEEP: return "nesting deeper than " + std::to_string(BSON_MAX_DEPTH) + " levels";
	}
	return "bad document";
}

// Walks the levels with bson_iter_next. A container's iterator stays on the stack while its
// contents are walked, then steps over the container by its length. The three out pointers must
// not be null, since they are written at once.
int bson_element::CheckDocument(const uint8_t* bytes, int64_t size, int32_t* error, int32_t* errorType, int* depth)
{
	auto fail = [&](int why, int type) {
		*error = why;
		*errorType = type;
		return -1;
	};
	*error = BSON_READ_OK;
	*errorType = 0;
	*depth = 0;
	const uint8_t* end = nullptr;
	if (int why = CheckHeader(bytes, size, &end))
		return fail(why, 0);
	// An explicit stack instead of recursion: the depth of a hostile document is
	// bounded here, not by the call stack.
	BsonIterator stack[BSON_MAX_DEPTH + 1];
	int top = 0;
	StartNested(&stack[0], bytes, 0);
	while (top >= 0)
	{
		BsonIterator* it = &stack[top];
		int const type = bson_iter_next(it);
		if (type == BSON_EOO)
		{
			if (it->error)
				return fail(it->error, it->errorType);
			// The step also stops at a zero type byte, so the walk may end before the stated
			// length; the leftover bytes make the document invalid.
			if (it->position != it->end)
				return fail(BSON_READ_EARLY_END, 0);
			top--;
			continue;
		}
		if (type != BSON_OBJECT && type != BSON_ARRAY && type != BSON_CODEWSCOPE)
			continue;
		// Index 32 is the last slot of the stack, so the check must come before the push.
		// Thirty-two nested levels pass, a thirty-third is refused.
		if (top == BSON_MAX_DEPTH)
			return fail(BSON_READ_TOO_DEEP, 0);
		Element e;
		Current(it, e);
		StartNested(&stack[top + 1], type == BSON_CODEWSCOPE ? ScopeOf(e) : e.value, top + 1);
		top++;
		if (top > *depth)
			*depth = top;
	}
	return 0;
}

// Parse leaves the elements inside containers unchecked, so they are checked in full here. An
// array holding one flat document has inner depth 1 and gives 2.
int bson_element::ValueDepth(const Element& e)
{
	int32_t error, errorType;
	int depth = 0;
	if (e.type == BSON_OBJECT || e.type == BSON_ARRAY)
		return CheckDocument(e.value, e.valueSize, &error, &errorType, &depth) ? -1 : depth + 1;
	if (e.type == BSON_CODEWSCOPE)
	{
		const uint8_t* const scope = ScopeOf(e);
		return CheckDocument(scope, LoadInt32(scope), &error, &errorType, &depth) ? -1 : depth + 1;
	}
	return 0;
}

int bson_validate(const uint8_t* bytes, int32_t size, int32_t* error, int32_t* errorType)
{
	int32_t why = 0, type = 0;
	int depth = 0;
	int const result = bson_element::CheckDocument(bytes, size, &why, &type, &depth);
	if (error)
		*error = why;
	if (errorType)
		*errorType = type;
	return result;
}

// Whatever doc held before is overwritten without being released. A null pointer or a size of 0 or
// less becomes capacity 0 and fails as too short.
int bson_iter_from_data(BsonDocument* doc, uint8_t* bytes, int32_t size)
{
	*doc = BsonDocument{};
	doc->buffer = bytes;
	doc->capacity = bytes && size > 0 ? size : 0;
	doc->writePos = bytes ? bytes + doc->capacity : nullptr;
	doc->finished = 1;
	doc->ownsBuffer = bytes ? 1 : 0;
	if (bson_validate(bytes, doc->capacity, &doc->readError, &doc->readErrorType))
	{
		doc->errorBits |= BSON_ERROR_MALFORMED;
		return -1;
	}
	return 0;
}

int bson_doc_wrap_finished(BsonDocument* doc, uint8_t* bytes, int32_t size)
{
	return bson_iter_from_data(doc, bytes, size);
}

std::string bson_doc_read_error_text(const BsonDocument* doc)
{
	return bson_read_error_text(doc->readError, doc->readErrorType);
}

// No document or an unfinished one starts at the end without an error, while a refused one passes
// on its readError.
void bson_iter_init(BsonIterator* it, const BsonDocument* doc)
{
	if (!doc || (doc->errorBits & BSON_ERROR_MALFORMED))
	{
		StartEmpty(it, doc ? doc->readError : BSON_READ_OK, doc ? doc->readErrorType : 0);
		return;
	}
	const uint8_t* end = nullptr;
	// An unfinished document reads as empty; its length field is not written yet.
	if (!doc->finished || CheckHeader(doc->buffer, doc->capacity, &end) != BSON_READ_OK)
	{
		StartEmpty(it, BSON_READ_OK, 0);
		return;
	}
	StartNested(it, doc->buffer, 0);
}

int bson_iter_from_buffer(BsonIterator* it, const uint8_t* bytes, int32_t size)
{
	const uint8_t* end = nullptr;
	if (int why = CheckHeader(bytes, size, &end))
	{
		StartEmpty(it, why, 0);
		return -1;
	}
	StartNested(it, bytes, 0);
	return 0;
}

// The first call checks the element the iterator already stands on; later calls parse the current
// element again for its size and move past it. An int32 with key "a" takes 1 + 2 + 4 = 7 bytes, so
// the position goes from offset 4 to 11.
int bson_iter_next(BsonIterator* it)
{
	if (!it->position || !it->end)
		return BSON_EOO;
	bson_element::Element e;
	int badType = 0;
	if (it->first)
		it->first = 0;
	else
	{
		if (it->position >= it->end || *it->position == BSON_EOO)
			return BSON_EOO; // the terminator stays where it is
		if (int why = bson_element::Parse(it->position, it->end, e, badType))
		{
			Park(it, why, badType);
			return BSON_EOO;
		}
		it->position = e.value + e.valueSize;
	}
	if (it->position >= it->end || *it->position == BSON_EOO)
		return BSON_EOO;
	if (int why = bson_element::Parse(it->position, it->end, e, badType))
	{
		Park(it, why, badType);
		return BSON_EOO;
	}
	return e.type;
}

int bson_iter_more(const BsonIterator* it)
{
	return bson_iter_type(it);
}

// Gives the raw type byte without checking the element, so it can be non-zero where bson_iter_next
// would stop with an error.
int bson_iter_type(const BsonIterator* it)
{
	if (!it->position || !it->end || it->position >= it->end)
		return BSON_EOO;
	return *it->position;
}

int bson_iter_error(const BsonIterator* it)
{
	return it->error;
}

std::string bson_iter_error_text(const BsonIterator* it)
{
	return bson_read_error_text(it->error, it->errorType);
}

// The first match wins when a key occurs twice. On 0 the error field tells a missing key from bad
// data; a null key leaves the iterator before its first step.
int bson_find(BsonIterator* it, const BsonDocument* doc, const char* key)
{
	bson_iter_init(it, doc);
	if (!key)
		return BSON_EOO;
	while (int type = bson_iter_next(it))
		if (std::strcmp(bson_iter_key(it), key) == 0)
			return type;
	return BSON_EOO;
}

const char* bson_iter_key(const BsonIterator* it)
{
	bson_element::Element e;
	return Current(it, e) ? e.key : "";
}

const uint8_t* bson_iter_value(const BsonIterator* it)
{
	bson_element::Element e;
	return Current(it, e) ? e.value : nullptr;
}

int bson_iter_bool(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e))
		return 0;
	switch (e.type)
	{
	case BSON_NULL: return 0;
	case BSON_DOUBLE: return LoadDouble(e.value) != 0.0;
	case BSON_BOOL: return e.value[0];
	case BSON_INT: return LoadInt32(e.value) != 0;
	case BSON_LONG: return LoadInt64(e.value) != 0;
	// Other types count as true by being present, even an empty string or BSON_UNDEFINED.
	default: return 1;
	}
}

int32_t bson_iter_int(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e))
		return 0;
	switch (e.type)
	{
	case BSON_DOUBLE: return TruncToInt32(LoadDouble(e.value));
	case BSON_INT: return LoadInt32(e.value);
	// Keeps the low 32 bits, so 4294967297 reads as 1; doubles are clamped instead.
	case BSON_LONG: return int32_t(uint32_t(uint64_t(LoadInt64(e.value))));
	default: return 0;
	}
}

int64_t bson_iter_int64(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e))
		return 0;
	switch (e.type)
	{
	case BSON_DOUBLE: return TruncToInt64(LoadDouble(e.value));
	case BSON_INT: return LoadInt32(e.value);
	case BSON_LONG: return LoadInt64(e.value);
	default: return 0;
	}
}

double bson_iter_double(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e))
		return 0.0;
	switch (e.type)
	{
	case BSON_DOUBLE: return LoadDouble(e.value);
	case BSON_INT: return double(LoadInt32(e.value));
	case BSON_LONG: return double(LoadInt64(e.value));
	default: return 0.0;
	}
}

// The raw readers take the value bytes as they are, but never more than the value holds.
double bson_iter_double_raw(const BsonIterator* it)
{
	bson_element::Element e;
	return Current(it, e) && e.valueSize >= 8 ? LoadDouble(e.value) : 0.0;
}

// No type check: on the string "ab" this returns 3, its length field, and on a bool 0, as one byte
// is too few.
int32_t bson_iter_int_raw(const BsonIterator* it)
{
	bson_element::Element e;
	return Current(it, e) && e.valueSize >= 4 ? LoadInt32(e.value) : 0;
}

int64_t bson_iter_int64_raw(const BsonIterator* it)
{
	bson_element::Element e;
	return Current(it, e) && e.valueSize >= 8 ? LoadInt64(e.value) : 0;
}

int bson_iter_bool_raw(const BsonIterator* it)
{
	bson_element::Element e;
	return Current(it, e) && e.valueSize >= 1 ? e.value[0] : 0;
}

// Goes by size, not type: an int64 reads as milliseconds, an int32 as 0.
int64_t bson_iter_date(const BsonIterator* it)
{
	return bson_iter_int64_raw(it);
}

time_t bson_iter_time(const BsonIterator* it)
{
	// Division cuts toward zero: -1500 ms becomes -1 second.
	return time_t(bson_iter_date(it) / 1000);
}

BsonTimestamp bson_iter_timestamp(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || e.valueSize < 8)
		return BsonTimestamp{0, 0};
	return BsonTimestamp{LoadInt32(e.value), LoadInt32(e.value + 4)};
}

const char* bson_iter_string(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || !IsText(e.type))
		return "";
	return reinterpret_cast<const char*>(e.value + 4);
}

// Can exceed strlen + 1, since Parse looks at the last byte only and text may hold zero bytes
// inside.
int32_t bson_iter_string_len(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || !IsText(e.type))
		return 0;
	return LoadInt32(e.value);
}

const char* bson_iter_code(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e))
		return nullptr;
	if (e.type == BSON_STRING || e.type == BSON_CODE)
		return reinterpret_cast<const char*>(e.value + 4);
	if (e.type == BSON_CODEWSCOPE)
		return reinterpret_cast<const char*>(e.value + 8);
	return nullptr;
}

// The scope is a view: nothing is copied and ownsBuffer stays 0, so the walked document must
// outlive it. Iterators opened on it count their depth from 0 again.
int bson_iter_code_scope(const BsonIterator* it, BsonDocument* scope)
{
	bson_element::Element e;
	if (!Current(it, e) || e.type != BSON_CODEWSCOPE)
	{
		bson_doc_empty(scope);
		return -1;
	}
	const uint8_t* const bytes = ScopeOf(e);
	*scope = BsonDocument{};
	scope->buffer = const_cast<uint8_t*>(bytes);
	scope->capacity = LoadInt32(bytes);
	scope->writePos = scope->buffer + scope->capacity;
	scope->finished = 1;
	return 0;
}

const uint8_t* bson_iter_oid(const BsonIterator* it)
{
	bson_element::Element e;
	return Current(it, e) && e.type == BSON_OID ? e.value : nullptr;
}

const char* bson_iter_regex(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || e.type != BSON_REGEX)
		return "";
	return reinterpret_cast<const char*>(e.value);
}

const char* bson_iter_regex_options(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || e.type != BSON_REGEX)
		return "";
	const char* pattern = reinterpret_cast<const char*>(e.value);
	return pattern + std::strlen(pattern) + 1;
}

int32_t bson_iter_bin_len(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || e.type != BSON_BINDATA)
		return 0;
	int32_t const length = LoadInt32(e.value);
	// Three bytes of old binary data have an outer length of 7; taking off the inner length field
	// leaves 3.
	return e.value[4] == BSON_BIN_BINARY_OLD ? length - 4 : length;
}

int bson_iter_bin_type(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || e.type != BSON_BINDATA)
		return 0;
	return e.value[4];
}

const uint8_t* bson_iter_bin_data(const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e) || e.type != BSON_BINDATA)
		return nullptr;
	return e.value[4] == BSON_BIN_BINARY_OLD ? e.value + 9 : e.value + 5;
}

// Both failures give an empty iterator, but only the depth limit sets its error; a wrong type
// leaves it at BSON_READ_OK.
int bson_iter_sub(const BsonIterator* it, BsonIterator* sub)
{
	bson_element::Element e;
	if (!Current(it, e) || (e.type != BSON_OBJECT && e.type != BSON_ARRAY))
	{
		StartEmpty(sub, BSON_READ_OK, 0);
		return -1;
	}
	if (it->depth >= BSON_MAX_DEPTH)
	{
		StartEmpty(sub, BSON_READ_TOO_DEEP, 0);
		return -1;
	}
	StartNested(sub, e.value, it->depth + 1);
	return 0;
}

int bson_iter_sub_document(const BsonIterator* it, BsonDocument* doc)
{
	bson_element::Element e;
	*doc = BsonDocument{};
	if (!Current(it, e) || (e.type != BSON_OBJECT && e.type != BSON_ARRAY))
	{
		bson_doc_empty(doc);
		return -1;
	}
	doc->buffer = const_cast<uint8_t*>(e.value);
	doc->capacity = int32_t(e.valueSize);
	doc->writePos = doc->buffer + doc->capacity;
	doc->finished = 1;
	return 0;
}

// Copies the value's bytes unchanged. The depth check comes first, so a refused value adds no
// header to doc.
int bson_append_element(BsonDocument* doc, const char* newKey, const BsonIterator* it)
{
	bson_element::Element e;
	if (!Current(it, e))
		return -1;
	if (bson_element::RefuseDepth(doc, bson_element::ValueDepth(e)))
		return -1;
	// valueSize goes along to reserve room for the value too; the copy below does no check of its
	// own.
	if (bson_append_header(doc, e.type, newKey ? newKey : e.key, e.valueSize))
		return -1;
	if (e.valueSize)
		std::memcpy(doc->writePos, e.value, size_t(e.valueSize));
	doc->writePos += e.valueSize;
	return 0;
}

int bson_element::ScopeIterator(const BsonIterator* it, BsonIterator* scope)
{
	bson_element::Element e;
	if (!Current(it, e) || e.type != BSON_CODEWSCOPE)
	{
		StartEmpty(scope, BSON_READ_OK, 0);
		return -1;
	}
	if (it->depth >= BSON_MAX_DEPTH)
	{
		StartEmpty(scope, BSON_READ_TOO_DEEP, 0);
		return -1;
	}
	StartNested(scope, ScopeOf(e), it->depth + 1);
	return 0;
}
