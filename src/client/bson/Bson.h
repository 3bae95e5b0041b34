#pragma once

// BSON documents: a growable document being built, a read-only iterator over a
// finished one, UTF-8 checks of keys and strings. Every multi-byte number is
// little-endian. Documents read from files are checked before and while they are
// walked; nothing here reads outside the bytes a document holds.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

// Element type bytes.
enum BsonType
{
	BSON_EOO = 0, // end of a document (the terminator)
	BSON_DOUBLE = 1,
	BSON_STRING = 2,
	BSON_OBJECT = 3, // embedded document
	BSON_ARRAY = 4,
	BSON_BINDATA = 5,
	BSON_UNDEFINED = 6,
	BSON_OID = 7,
	BSON_BOOL = 8,
	BSON_DATE = 9, // int64 milliseconds since 1970
	BSON_NULL = 10,
	BSON_REGEX = 11,
	BSON_DBREF = 12, // DBPointer: string, then 12-byte ObjectId
	BSON_CODE = 13,
	BSON_SYMBOL = 14,
	BSON_CODEWSCOPE = 15,
	BSON_INT = 16,
	BSON_TIMESTAMP = 17,
	BSON_LONG = 18,
};

// Binary subtypes.
constexpr int BSON_BIN_BINARY_OLD = 2;  // carries a second, inner length
constexpr int BSON_BIN_USER = 128;      // what the save format uses

// Error bits of a document being built (or wrapped).
constexpr int BSON_ERROR_SIZE_OVERFLOW = 1;   // growing past the largest int32 size
constexpr int BSON_ERROR_NOT_UTF8 = 2;        // a key or string that is not UTF-8; cannot finish
constexpr int BSON_ERROR_KEY_HAS_DOT = 4;     // flag only
constexpr int BSON_ERROR_KEY_HAS_DOLLAR = 8;  // flag only: key starts with "$"
constexpr int BSON_ERROR_FINISHED = 16;       // appending to a finished document
constexpr int BSON_ERROR_NESTING = 32;        // more than BSON_MAX_DEPTH open, or a close with none open; cannot finish
constexpr int BSON_ERROR_MALFORMED = 64;      // wrapped bytes failed the structure check; reads as empty

// Open arrays and sub-documents while building, and nesting accepted when reading.
constexpr int BSON_MAX_DEPTH = 32;

// Why reading stopped (iterator `error`, document `readError`).
enum BsonReadError
{
	BSON_READ_OK = 0,
	BSON_READ_SHORT,         // fewer than 5 bytes, or a length below the 5-byte minimum
	BSON_READ_BAD_LENGTH,    // a total length beyond the bytes held
	BSON_READ_NO_TERMINATOR, // a document, string or key without its closing zero byte
	BSON_READ_TRUNCATED,     // an element (or a length inside it) runs past its document's end
	BSON_READ_NEGATIVE,      // a length field below its minimum
	BSON_READ_INCONSISTENT,  // inner lengths of a code-with-scope that do not add up
	BSON_READ_EARLY_END,     // a terminator before the document's stated end
	BSON_READ_UNKNOWN_TYPE,  // a type byte outside 0..18
	BSON_READ_TOO_DEEP,      // nesting deeper than BSON_MAX_DEPTH
};

struct BsonDocument
{
	uint8_t* buffer = nullptr;   // the document bytes; null when there is none
	uint8_t* writePos = nullptr; // where the next byte is appended
	int32_t capacity = 0;        // bytes allocated for buffer (bytes held, for wrapped data)
	int32_t finished = 0;        // 1 once terminated and sized, or when it wraps finished bytes
	int32_t openStack[BSON_MAX_DEPTH] = {}; // offsets of the length fields of open nested values, innermost last
	int32_t openCount = 0;       // entries used in openStack, 0..BSON_MAX_DEPTH
	int32_t errorBits = 0;       // BSON_ERROR_* bits
	const char* errorText = nullptr; // always null
	int32_t ownsBuffer = 0;      // 0 for views (shared empty document, sub-documents, scopes): never released
	int32_t readError = BSON_READ_OK; // why wrapped bytes were refused
	int32_t readErrorType = 0;   // the type byte behind BSON_READ_UNKNOWN_TYPE
};

// Walks one document. Every element it lands on is checked to lie inside [.., end).
struct BsonIterator
{
	const uint8_t* position = nullptr; // type byte of the current element; null reads as the end
	int32_t first = 1;                 // 1 until the first step
	const uint8_t* end = nullptr;      // the terminating zero byte of the document walked
	int32_t depth = 0;                 // nesting of this document: 0 at the top
	int32_t error = BSON_READ_OK;      // why the walk stopped early; it stays at the end afterwards
	int32_t errorType = 0;             // the type byte behind BSON_READ_UNKNOWN_TYPE
};

struct BsonTimestamp
{
	int32_t increment;
	int32_t time; // seconds
};

// Process-wide hooks with their defaults (C allocator, printf to standard output,
// errors to standard error, snprintf). Set only at start, if at all.
using BsonMallocFunc = void* (*)(size_t size);
using BsonReallocFunc = void* (*)(void* pointer, size_t size);
using BsonFreeFunc = void (*)(void* pointer);
using BsonPrintfFunc = int (*)(const char* format, ...);
using BsonSprintfFunc = int (*)(char* buffer, size_t size, const char* format, ...);
using BsonErrorHandler = void (*)(const char* message);
using BsonOidFunc = int (*)();
extern BsonMallocFunc bson_malloc_func;
extern BsonReallocFunc bson_realloc_func;
extern BsonFreeFunc bson_free_func;
extern BsonPrintfFunc bson_printf;    // the document printer
extern BsonPrintfFunc bson_errprintf; // error lines
extern BsonSprintfFunc bson_sprintf;  // numbers of 1000 and more

// --- Building ---------------------------------------------------------------
// Fallible operations return 0 for success and -1 for failure.
void bson_doc_init(BsonDocument* doc);                 // 128-byte buffer
void bson_doc_init_size(BsonDocument* doc, int32_t size); // 0 allocates nothing
void bson_doc_empty(BsonDocument* doc);                // the shared 5-byte empty document
int bson_doc_finish(BsonDocument* doc);
void bson_doc_destroy(BsonDocument* doc);
const uint8_t* bson_doc_data(const BsonDocument* doc);
int32_t bson_doc_size(const BsonDocument* doc);        // 0 for no (or refused) document
int bson_doc_copy(BsonDocument* target, const BsonDocument* source);
int bson_ensure_space(BsonDocument* doc, int64_t bytesNeeded);
int bson_append_header(BsonDocument* doc, int type, const char* key, int64_t valueSize);

int bson_append_bool(BsonDocument* doc, const char* key, int value);
int bson_append_int32(BsonDocument* doc, const char* key, int32_t value);
int bson_append_int64(BsonDocument* doc, const char* key, int64_t value);
int bson_append_double(BsonDocument* doc, const char* key, double value);
int bson_append_date(BsonDocument* doc, const char* key, int64_t milliseconds);
int bson_append_time(BsonDocument* doc, const char* key, time_t seconds);
int bson_append_timestamp(BsonDocument* doc, const char* key, const BsonTimestamp* timestamp);
int bson_append_null(BsonDocument* doc, const char* key);
int bson_append_undefined(BsonDocument* doc, const char* key);
int bson_append_oid(BsonDocument* doc, const char* key, const uint8_t oid[12]);
int bson_append_new_oid(BsonDocument* doc, const char* key);
int bson_append_binary(BsonDocument* doc, const char* key, int subtype, const void* data, int32_t length);
int bson_append_text(BsonDocument* doc, const char* key, const char* text, int32_t length, int type);
int bson_append_string(BsonDocument* doc, const char* key, const char* text);
int bson_append_string_n(BsonDocument* doc, const char* key, const char* text, int32_t length);
int bson_append_symbol(BsonDocument* doc, const char* key, const char* text);
int bson_append_symbol_n(BsonDocument* doc, const char* key, const char* text, int32_t length);
int bson_append_code(BsonDocument* doc, const char* key, const char* text);
int bson_append_code_n(BsonDocument* doc, const char* key, const char* text, int32_t length);
int bson_append_code_scope(BsonDocument* doc, const char* key, const char* code, const BsonDocument* scope);
int bson_append_code_scope_n(BsonDocument* doc, const char* key, const char* code, int32_t length, const BsonDocument* scope);
int bson_append_regex(BsonDocument* doc, const char* key, const char* pattern, const char* options);
int bson_append_document(BsonDocument* doc, const char* key, const BsonDocument* sub);
int bson_append_element(BsonDocument* doc, const char* newKey, const BsonIterator* it); // newKey null keeps the key
int bson_start_array(BsonDocument* doc, const char* key);
int bson_start_object(BsonDocument* doc, const char* key);
int bson_close_nested(BsonDocument* doc);

int bson_check_string(BsonDocument* doc, const char* text, int32_t length);
int bson_check_key(BsonDocument* doc, const char* text, int32_t length);
bool utf8_sequence_valid(const uint8_t* bytes, int length);

// --- Reading ----------------------------------------------------------------
// Takes ownership of bytes (allocated with bson_malloc_func, by default malloc):
// bson_doc_destroy releases them, whether or not they passed the check. size is
// the number of bytes held. The whole document is checked (lengths, terminators,
// types, nesting); refused bytes read as an empty document and the result is -1.
int bson_iter_from_data(BsonDocument* doc, uint8_t* bytes, int32_t size);
int bson_doc_wrap_finished(BsonDocument* doc, uint8_t* bytes, int32_t size);
int bson_validate(const uint8_t* bytes, int32_t size, int32_t* error = nullptr, int32_t* errorType = nullptr);
std::string bson_doc_read_error_text(const BsonDocument* doc);

void bson_iter_init(BsonIterator* it, const BsonDocument* doc);
int bson_iter_from_buffer(BsonIterator* it, const uint8_t* bytes, int32_t size); // checks the header only
int bson_iter_next(BsonIterator* it);  // type of the next element, 0 at the end or on bad data
int bson_iter_more(const BsonIterator* it);
int bson_iter_type(const BsonIterator* it);
int bson_iter_error(const BsonIterator* it);
std::string bson_iter_error_text(const BsonIterator* it);
std::string bson_read_error_text(int error, int type);
int bson_find(BsonIterator* it, const BsonDocument* doc, const char* key);

const char* bson_iter_key(const BsonIterator* it);
const uint8_t* bson_iter_value(const BsonIterator* it); // null when there is no element
int bson_iter_bool(const BsonIterator* it);
int32_t bson_iter_int(const BsonIterator* it);
int64_t bson_iter_int64(const BsonIterator* it);
double bson_iter_double(const BsonIterator* it);
double bson_iter_double_raw(const BsonIterator* it);
int32_t bson_iter_int_raw(const BsonIterator* it);
int64_t bson_iter_int64_raw(const BsonIterator* it);
int bson_iter_bool_raw(const BsonIterator* it);
int64_t bson_iter_date(const BsonIterator* it);
time_t bson_iter_time(const BsonIterator* it);
BsonTimestamp bson_iter_timestamp(const BsonIterator* it);
const char* bson_iter_string(const BsonIterator* it);   // "" for non-text types
int32_t bson_iter_string_len(const BsonIterator* it);   // including the NUL
const char* bson_iter_code(const BsonIterator* it);     // null for non-code types
int bson_iter_code_scope(const BsonIterator* it, BsonDocument* scope);
const uint8_t* bson_iter_oid(const BsonIterator* it);   // null unless an ObjectId
const char* bson_iter_regex(const BsonIterator* it);
const char* bson_iter_regex_options(const BsonIterator* it);
int32_t bson_iter_bin_len(const BsonIterator* it);
int bson_iter_bin_type(const BsonIterator* it);
const uint8_t* bson_iter_bin_data(const BsonIterator* it);
int bson_iter_sub(const BsonIterator* it, BsonIterator* sub);            // -1 unless a document or array
int bson_iter_sub_document(const BsonIterator* it, BsonDocument* doc);  // a view; -1 unless a document or array

// --- ObjectIds, numbers, printing, errors -------------------------------------
void bson_oid_generate(uint8_t oid[12]);
void bson_oid_to_text(const uint8_t oid[12], char text[25]);
void bson_oid_from_text(uint8_t oid[12], const char* text);
time_t bson_oid_time(const uint8_t oid[12]);
void bson_set_oid_counter(BsonOidFunc counter);
void bson_set_oid_random(BsonOidFunc random);
void bson_swap32(void* out, const void* in);
void bson_swap64(void* out, const void* in);
void bson_number_text(char buffer[12], int number); // array keys

void bson_doc_print(const BsonDocument* doc);
void bson_print_raw(const uint8_t* bytes, int32_t size, int depth);

BsonErrorHandler bson_set_error_handler(BsonErrorHandler handler);
void bson_report_error();
[[noreturn]] void bson_fatal(const char* message);
void bson_fatal_if(int ok);                          // fatal when ok is 0
void bson_fatal_unless(int ok, const char* message); // fatal when ok is 0
void* bson_alloc(size_t size);
void* bson_realloc(void* pointer, size_t size);
int bson_error_print(const char* format, ...);
