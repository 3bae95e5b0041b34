// Arbitrary bytes as a server's answer to the HTTP answer parser. The first byte
// picks the block size the bytes arrive in; the result must not depend on it, and
// nothing a server sends may take the parser beyond its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "client/http/HttpAnswer.h"

namespace
{
struct Outcome
{
	int status;
	bool complete;
	bool closeAnnounced;
	int bodyLength;
	size_t used;
};

Outcome feed(HttpAnswer& answer, const char* data, size_t size, size_t block)
{
	size_t used = 0;
	for (size_t pos = 0; pos < size && !answer.complete; pos += block)
	{
		size_t n = size - pos < block ? size - pos : block;
		size_t took = answer.Feed(data + pos, n);
		if (took > n || (took < n && !answer.complete))
			std::abort();
		used += took;
	}
	if (answer.bodyLength < 0 || answer.bodyLength > HttpMaxBody || answer.headerBytes > HttpMaxHeader)
		std::abort();
	if (answer.body && answer.bodyCapacity <= answer.bodyLength)
		std::abort();
	return {answer.status, answer.complete, answer.closeAnnounced, answer.bodyLength, used};
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
	if (size < 1 || size > (1 << 20))
		return 0;
	size_t block = bytes[0] % 17 + 1;
	const char* data = reinterpret_cast<const char*>(bytes + 1);
	size--;

	HttpAnswer whole, pieces;
	Outcome a = feed(whole, data, size, size ? size : 1);
	Outcome b = feed(pieces, data, size, block);
	if (a.status != b.status || a.complete != b.complete || a.closeAnnounced != b.closeAnnounced ||
		a.bodyLength != b.bodyLength || a.used != b.used)
		std::abort();
	int length = whole.bodyLength;
	char* first = whole.TakeBody();
	char* second = pieces.TakeBody();
	if ((first == nullptr) != (second == nullptr))
		std::abort();
	if (first && (first[length] != 0 || std::memcmp(first, second, size_t(length)) != 0))
		std::abort();
	std::free(first);
	std::free(second);

	// A record is reused for the next answer: after a reset it must parse as new.
	whole.Reset();
	Outcome c = feed(whole, data, size, block);
	if (c.status != b.status || c.bodyLength != b.bodyLength)
		std::abort();
	return 0;
}
