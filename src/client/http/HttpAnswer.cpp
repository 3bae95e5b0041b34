#include "client/http/HttpAnswer.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr int StatusInternalError = 600;
constexpr int StatusMalformed = 603;

bool starts_with(const std::string& line, const char* prefix, size_t length)
{
	return line.compare(0, length, prefix) == 0;
}

int digit_value(char c, int base)
{
	int value = 99;
	if (c >= '0' && c <= '9')
		value = c - '0';
	else if (c >= 'a' && c <= 'f')
		value = c - 'a' + 10;
	else if (c >= 'A' && c <= 'F')
		value = c - 'A' + 10;
	return value < base ? value : -1;
}

// Reads the leading digits at pos (after blanks and tabs, with an optional sign)
// as a number of the base; no digits read as 0. False when the number is above
// limit or below 0, which a server must not make us believe.
bool read_number(const std::string& text, size_t pos, int base, int limit, int* value)
{
	while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
		pos++;
	bool negative = false;
	if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
		negative = text[pos++] == '-';
	long long number = 0;
	for (int d; pos < text.size() && (d = digit_value(text[pos], base)) >= 0; pos++)
	{
		number = number * base + d;
		if (number > limit)
			return false;
	}
	if (negative && number)
		return false;
	*value = int(number);
	return true;
}

// The text after the blanks and tabs that follow a header name.
std::string header_value(const std::string& line, size_t nameLength)
{
	size_t pos = line.find_first_not_of(" \t", nameLength);
	return pos == std::string::npos ? std::string() : line.substr(pos);
}
}

HttpAnswer::~HttpAnswer()
{
	std::free(body);
}

void HttpAnswer::Reset()
{
	std::free(body);
	body = nullptr;
	bodyLength = bodyCapacity = 0;
	status = StatusInternalError;
	complete = chunked = expectChunkSize = closeAnnounced = false;
	expected = contentLength = headerBytes = 0;
	line.clear();
}

char* HttpAnswer::TakeBody()
{
	char* taken = body;
	if (taken)
		taken[bodyLength] = 0;
	body = nullptr;
	bodyLength = bodyCapacity = 0;
	contentLength = 0;
	return taken;
}

namespace
{
// Ends the answer with a status of the transport's own.
void fail(HttpAnswer& a, int status)
{
	a.status = status;
	a.complete = true;
}

// Sets the body bytes to come, refusing a total beyond the body limit.
bool expect_body(HttpAnswer& a, int count)
{
	if (count > HttpMaxBody - a.bodyLength)
	{
		fail(a, StatusMalformed);
		return false;
	}
	a.expected = count;
	return true;
}

// Room for count more body bytes and the closing zero, doubling from 256.
bool reserve_body(HttpAnswer& a, int count)
{
	int needed = a.bodyLength + count + 1;
	if (needed <= a.bodyCapacity)
		return true;
	int capacity = a.bodyCapacity ? a.bodyCapacity : 256;
	while (capacity < needed)
		capacity = capacity > HttpMaxBody / 2 ? HttpMaxBody + 1 : capacity * 2;
	char* grown = static_cast<char*>(std::realloc(a.body, size_t(capacity)));
	if (!grown)
	{
		fail(a, StatusInternalError);
		return false;
	}
	a.body = grown;
	a.bodyCapacity = capacity;
	return true;
}

void handle_line(HttpAnswer& a)
{
	std::string& line = a.line;
	if (a.expectChunkSize)
	{
		size_t semicolon = line.find(';');
		if (semicolon != std::string::npos)
			line.resize(semicolon);
		int size = 0;
		a.expectChunkSize = false;
		if (!read_number(line, 0, 16, HttpMaxBody, &size))
			return fail(a, StatusMalformed);
		if (!expect_body(a, size))
			return;
		if (!size)
			a.chunked = false;
		// The cut line goes on through the tests below like any other line.
	}
	if (line.empty())
	{
		// End of the header block, of a chunk's data, or of the trailer.
		if (!expect_body(a, a.contentLength))
			return;
		a.expectChunkSize = a.chunked;
		if (!a.expected && !a.chunked && a.status != 100)
			a.complete = true;
	}
	else if (starts_with(line, "HTTP/", 5))
	{
		size_t space = line.find(' ');
		int status = 0;
		if (space == std::string::npos || !read_number(line, space + 1, 10, 99999, &status))
			return fail(a, StatusMalformed);
		a.status = status;
	}
	else if (starts_with(line, "Content-Length: ", 16))
	{
		if (!read_number(line, 16, 10, HttpMaxBody, &a.contentLength))
			fail(a, StatusMalformed);
	}
	else if (starts_with(line, "Transfer-Encoding: ", 19))
	{
		if (header_value(line, 19) == "chunked")
			a.chunked = true;
	}
	else if (starts_with(line, "Connection: ", 12))
	{
		if (header_value(line, 12) == "close")
			a.closeAnnounced = true;
	}
}
}

size_t HttpAnswer::Feed(const char* data, size_t size)
{
	size_t used = 0;
	while (used < size && !complete)
	{
		if (expected > 0)
		{
			// Body bytes go in as one block; their count was checked when it was set.
			int count = size - used < size_t(expected) ? int(size - used) : expected;
			if (!reserve_body(*this, count))
				break;
			std::memcpy(body + bodyLength, data + used, size_t(count));
			bodyLength += count;
			expected -= count;
			used += size_t(count);
			headerBytes = 0;
			if (!expected && !chunked)
				complete = true;
			continue;
		}
		char c = data[used++];
		if (++headerBytes > HttpMaxHeader)
		{
			fail(*this, StatusMalformed);
			break;
		}
		if (c == '\r')
			continue;
		if (c != '\n')
		{
			line += c;
			continue;
		}
		handle_line(*this);
		line.clear();
	}
	return used;
}
