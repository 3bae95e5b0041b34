/*
 * Makes and checks stamp ids, and turns a list of them into index bytes and back; reading drops
 * the records that is_stamp_id refuses, while writing does not check.
 */
#include "client/StampIndex.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr size_t IdLength = 10;
}

bool is_stamp_id(const std::string& id)
{
	return id.size() == IdLength &&
		std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string stamp_id(uint32_t seconds, int counter)
{
	char text[IdLength + 1];
	// The mask keeps the id at ten digits: second 255 with counter 258 gives "000000ff02".
	std::snprintf(text, sizeof text, "%08x%02x", unsigned(seconds), unsigned(counter) & 0xffu);
	return text;
}

std::list<std::string> read_stamp_index(const std::vector<unsigned char>& bytes)
{
	std::list<std::string> ids;
	// Steps by a whole record even after a bad one, so later ids stay aligned.
	for (size_t at = 0; at < bytes.size() && bytes[at] != 0; at += IdLength)
	{
		size_t const end = std::min(bytes.size(), at + IdLength);
		// A record is read as text: it ends early at a zero byte.
		auto const stop = std::find(bytes.begin() + long(at), bytes.begin() + long(end), 0);
		std::string const id(bytes.begin() + long(at), stop);
		if (is_stamp_id(id))
			ids.push_back(id);
	}
	return ids;
}

std::vector<unsigned char> stamp_index_bytes(const std::list<std::string>& ids)
{
	std::vector<unsigned char> bytes;
	bytes.reserve(ids.size() * IdLength + 1);
	for (const std::string& id : ids)
		bytes.insert(bytes.end(), id.begin(), id.begin() + long(std::min(id.size(), IdLength)));
	bytes.push_back(0);
	return bytes;
}
