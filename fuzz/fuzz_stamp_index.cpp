// The stamp index reader under hostile input: it yields only well-formed ids, and an
// index written from them reads back as the same list.

#include <cstdint>
#include <vector>

#include "client/StampIndex.h"

namespace
{
void Require(bool ok)
{
	if (!ok)
		__builtin_trap();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<unsigned char> const bytes(data, data + size);
	std::list<std::string> const ids = read_stamp_index(bytes);
	Require(ids.size() <= size / 10);
	for (const std::string& id : ids)
		Require(is_stamp_id(id));
	std::vector<unsigned char> const written = stamp_index_bytes(ids);
	Require(written.size() == ids.size() * 10 + 1 && written.back() == 0);
	Require(read_stamp_index(written) == ids);
	return 0;
}
