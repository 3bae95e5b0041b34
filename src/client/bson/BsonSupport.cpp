/*
 * Provides the groundwork for the BSON code: replaceable hooks for memory, printing and errors,
 * and helpers for object ids, byte swapping and number text. Allocation goes through the hook
 * pointers, and a null result ends in bson_fatal, so callers of bson_alloc and bson_realloc need
 * no null check of their own. An object id is put together from the time, a random part and a
 * counter, and a callback can replace either of the last two.
 */
#include "client/bson/Bson.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/Random.h"

namespace
{
void* DefaultMalloc(size_t size)
{
	return std::malloc(size);
}

void* DefaultRealloc(void* pointer, size_t size)
{
	return std::realloc(pointer, size);
}

void DefaultFree(void* pointer)
{
	std::free(pointer);
}

int DefaultPrintf(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	int const n = std::vprintf(format, args);
	va_end(args);
	return n;
}

int DefaultSprintf(char* buffer, size_t size, const char* format, ...)
{
	va_list args;
	va_start(args, format);
	int const n = std::vsnprintf(buffer, size, format, args);
	va_end(args);
	return n;
}

BsonErrorHandler errorHandler = nullptr;
BsonOidFunc oidCounter = nullptr;
BsonOidFunc oidRandom = nullptr;
std::atomic<int32_t> processCounter{0};

struct NumberTable
{
	char text[1000][4];
};

constexpr NumberTable MakeNumberTable()
{
	NumberTable t{};
	for (int i = 0; i < 1000; i++)
	{
		// 407 gives '4', then 407 / 10 % 10 = 0 for the middle digit, then '7', while 7 skips both
		// tests and gives a single digit. The longest entry is three digits and a NUL, which fills
		// the slot.
		char* s = t.text[i];
		if (i >= 100)
			*s++ = char('0' + i / 100);
		if (i >= 10)
			*s++ = char('0' + i / 10 % 10);
		*s++ = char('0' + i % 10);
		*s = 0;
	}
	return t;
}

// Array keys are "0", "1", ...; most arrays are short enough for the table.
constexpr NumberTable NUMBER_TEXT = MakeNumberTable();

void StoreBigEndian32(uint8_t* p, uint32_t v)
{
	p[0] = uint8_t(v >> 24);
	p[1] = uint8_t(v >> 16);
	p[2] = uint8_t(v >> 8);
	p[3] = uint8_t(v);
}

int32_t ProcessRandomPart()
{
	// Seeded with the start time like the classic generator, on a copy of this
	// thread's state so the simulation's sequence is left exactly as it was.
	fenmoss::RandomState const saved = fenmoss::randomState;
	fenmoss::SeedRandom(uint64_t(std::time(nullptr)));
	int32_t const value = Rand();
	fenmoss::randomState = saved;
	return value;
}

int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return 0;
}
}

BsonMallocFunc bson_malloc_func = DefaultMalloc;
BsonReallocFunc bson_realloc_func = DefaultRealloc;
BsonFreeFunc bson_free_func = DefaultFree;
BsonPrintfFunc bson_printf = DefaultPrintf;
BsonPrintfFunc bson_errprintf = bson_error_print;
BsonSprintfFunc bson_sprintf = DefaultSprintf;

int bson_error_print(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	int const n = std::vfprintf(stderr, format, args);
	va_end(args);
	return n;
}

BsonErrorHandler bson_set_error_handler(BsonErrorHandler handler)
{
	BsonErrorHandler const previous = errorHandler;
	errorHandler = handler;
	return previous;
}

void bson_report_error()
{
	if (errorHandler)
		errorHandler("BSON error.");
}

// Does not return to the caller: even when the handler comes back, the message is printed and the
// process exits.
void bson_fatal(const char* message)
{
	if (errorHandler)
		errorHandler(message);
	bson_errprintf("error: %s\n", message);
	std::exit(-5);
}

void bson_fatal_if(int ok)
{
	if (!ok)
		bson_fatal("");
}

void bson_fatal_unless(int ok, const char* message)
{
	if (!ok)
		bson_fatal(message);
}

void* bson_alloc(size_t size)
{
	// malloc(0) may return null, which the check below would take for a failure, so at least one
	// byte is requested.
	void* p = bson_malloc_func(size ? size : 1);
	if (!p)
		bson_fatal("malloc() failed");
	return p;
}

void* bson_realloc(void* pointer, size_t size)
{
	void* p = bson_realloc_func(pointer, size ? size : 1);
	if (!p)
		bson_fatal("realloc() failed");
	return p;
}

void bson_set_oid_counter(BsonOidFunc counter)
{
	oidCounter = counter;
}

void bson_set_oid_random(BsonOidFunc random)
{
	oidRandom = random;
}

void bson_oid_generate(uint8_t oid[12])
{
	// The seconds go first and high byte first, so ids compare bytewise in time order until the
	// 32-bit value wraps.
	StoreBigEndian32(oid, uint32_t(std::time(nullptr)));
	int32_t random;
	if (oidRandom)
		random = oidRandom();
	else
	{
		// Initialised once, by the first id that needs it, so ids made without a random callback
		// share this value for the whole run.
		static const int32_t process = ProcessRandomPart();
		random = process;
	}
	std::memcpy(oid + 4, &random, 4); // machine order, as the classic layout does
	int32_t const counter = oidCounter ? oidCounter() : processCounter.fetch_add(1);
	StoreBigEndian32(oid + 8, uint32_t(counter));
}

void bson_oid_to_text(const uint8_t oid[12], char text[25])
{
	static const char digits[] = "0123456789abcdef";
	if (!oid)
	{
		std::memset(text, '0', 24);
		text[24] = 0;
		return;
	}
	for (int i = 0; i < 12; i++)
	{
		text[2 * i] = digits[oid[i] >> 4];
		text[2 * i + 1] = digits[oid[i] & 15];
	}
	text[24] = 0;
}

// Characters pair up as high half, then low half: "4f" stores 0x40, then ORs in 0x0f to give 0x4f.
// The first of each pair overwrites the byte, so oid need not be cleared beforehand.
void bson_oid_from_text(uint8_t oid[12], const char* text)
{
	// A short text stops at its NUL; the missing digits count as 0.
	bool ended = !text;
	for (int i = 0; i < 24; i++)
	{
		int digit = 0;
		if (!ended)
		{
			if (text[i] == 0)
				ended = true;
			else
				digit = HexDigit(text[i]);
		}
		if (i % 2 == 0)
			oid[i / 2] = uint8_t(digit << 4);
		else
			oid[i / 2] |= uint8_t(digit);
	}
}

time_t bson_oid_time(const uint8_t oid[12])
{
	return time_t(uint32_t(oid[0]) << 24 | uint32_t(oid[1]) << 16 | uint32_t(oid[2]) << 8 | uint32_t(oid[3]));
}

void bson_swap32(void* out, const void* in)
{
	const uint8_t* i = static_cast<const uint8_t*>(in);
	// Going through tmp lets out and in be the same address.
	uint8_t tmp[4] = {i[3], i[2], i[1], i[0]};
	std::memcpy(out, tmp, 4);
}

void bson_swap64(void* out, const void* in)
{
	const uint8_t* i = static_cast<const uint8_t*>(in);
	uint8_t tmp[8];
	for (int k = 0; k < 8; k++)
		tmp[k] = i[7 - k];
	std::memcpy(out, tmp, 8);
}

// The table path copies four bytes whatever the digit count. The longest other text, -2147483648,
// takes 11 characters and a NUL, which just fills the buffer.
void bson_number_text(char buffer[12], int number)
{
	if (number >= 0 && number < 1000)
		std::memcpy(buffer, NUMBER_TEXT.text[number], 4);
	else
		bson_sprintf(buffer, 12, "%d", number);
}
