// The answer parser on its own: the same bytes must give the same result whether
// they arrive in one block or one at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/http/HttpAnswer.h"
#include "client/http/LoopbackServer.h"

namespace
{
struct Parsed
{
	int status;
	bool complete;
	bool hasBody;
	std::string body;
	bool closeAnnounced;
	int contentLength;
	size_t used;
};

// Feeds the bytes block by block until the answer is complete; 12 bytes in blocks of 7 go in as 7
// and 5. The block size must not be 0, or the loop would not advance. What Feed reports as taken
// is added up, so bytes after the end do not count.
Parsed parse(const std::string& bytes, size_t blockSize)
{
	HttpAnswer answer;
	size_t used = 0;
	for (size_t pos = 0; pos < bytes.size() && !answer.complete; pos += blockSize)
		used += answer.Feed(bytes.data() + pos, std::min(blockSize, bytes.size() - pos));
	Parsed p{answer.status, answer.complete, answer.body != nullptr, "", answer.closeAnnounced, answer.contentLength, used};
	// Read before TakeBody, which hands the buffer over; from then on this function has to free
	// it.
	int length = answer.bodyLength;
	char* body = answer.TakeBody();
	if (body)
	{
		EXPECT_EQ(body[length], 0) << "the body is followed by a zero byte";
		p.body.assign(body, size_t(length));
	}
	std::free(body);
	return p;
}

struct AnswerCase
{
	const char* name;
	std::string bytes;
	int status;
	bool complete;
	const char* body; // null: no body byte arrived
};

// Must stand above AnswerCases, which is built from it at start-up: within one file such objects
// are initialised in order of definition.
const std::string Ok = "HTTP/1.1 200 OK\r\n";

// Refused answers end complete with status 603, while an answer without a status line keeps 600.
// The body limit is 67108864 bytes (64 << 20): that length is accepted and waits for its bytes,
// one more is refused. Header names and values must match in case to count.
const AnswerCase AnswerCases[] = {
	{"length", Ok + "Content-Length: 5\r\n\r\nhello", 200, true, "hello"},
	{"chunked with an extension", Ok + "Transfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", 200, true, "hello world"},
	{"chunked with a trailer", Ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Sum: 1\r\n\r\n", 200, true, "abc"},
	{"upper-case hexadecimal chunk", Ok + "Transfer-Encoding:  chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n", 200, true, "0123456789"},
	{"no length ends after the headers", Ok + "\r\nmore bytes", 200, true, nullptr},
	{"lower-case length is ignored", Ok + "content-length: 5\r\n\r\nhello", 200, true, nullptr},
	{"lower-case chunked is ignored", Ok + "Transfer-Encoding: Chunked\r\n\r\n5\r\nhello", 200, true, nullptr},
	{"100 Continue, then the answer", "HTTP/1.1 100 Continue\r\n\r\n" + Ok + "Content-Length: 2\r\n\r\nhi", 200, true, "hi"},
	{"bare LF line ends", "HTTP/1.1 404 Not Found\nContent-Length: 3\n\nabc", 404, true, "abc"},
	{"no status line", "Content-Length: 2\r\n\r\nhi", 600, true, "hi"},
	{"status line without a space", "HTTP/1.1\r\n\r\n", 603, true, nullptr},
	{"length above the body limit", Ok + "Content-Length: 67108865\r\n\r\n", 603, true, nullptr},
	{"length at the body limit waits for the body", Ok + "Content-Length: 67108864\r\n\r\nab", 200, false, "ab"},
	{"length that does not fit an int", Ok + "Content-Length: 99999999999999999999\r\n\r\n", 603, true, nullptr},
	{"negative length", Ok + "Content-Length: -5\r\n\r\nhello", 603, true, nullptr},
	{"chunk size beyond the limit", Ok + "Transfer-Encoding: chunked\r\n\r\nffffffffffff\r\nab", 603, true, nullptr},
	{"negative chunk size", Ok + "Transfer-Encoding: chunked\r\n\r\n-5\r\nhello\r\n", 603, true, nullptr},
	{"chunk size without digits is the last chunk", Ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n\r\n", 200, true, nullptr},
	{"status that does not fit", "HTTP/1.1 99999999999 Big\r\n\r\n", 603, true, nullptr},
	{"header block beyond the header limit", Ok + std::string(70000, 'x') + "\r\n\r\n", 603, true, nullptr},
	{"endless 100 Continue answers", [] {
		 // Each of these answers has 25 bytes, so 2800 of them make 70000. None is long by itself;
		 // together they must still run into the header limit.
		 std::string s;
		 while (s.size() < 70000)
			 s += "HTTP/1.1 100 Continue\r\n\r\n";
		 return s;
	 }(), 603, true, nullptr},
	{"incomplete body", Ok + "Content-Length: 10\r\n\r\nhello", 200, false, "hello"},
};

TEST(HttpAnswer, ParsesEveryAnswerTheSameInAnyBlockSize)
{
	for (const AnswerCase& c : AnswerCases)
	{
		// Single bytes cut the input at every place, and blocks of 7 cut line ends and chunk sizes
		// at shifting places.
		for (size_t block : {c.bytes.size(), size_t(1), size_t(7)})
		{
			SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
			Parsed p = parse(c.bytes, block);
			EXPECT_EQ(p.status, c.status);
			EXPECT_EQ(p.complete, c.complete);
			EXPECT_EQ(p.hasBody, c.body != nullptr);
			if (c.body)
			{
				EXPECT_EQ(printable(p.body), printable(c.body));
			}
		}
	}
}

TEST(HttpAnswer, TakesNoByteAfterTheEnd)
{
	std::string answer = Ok + "Content-Length: 2\r\n\r\nhi";
	std::string bytes = answer + "HTTP/1.1 500 Later\r\n\r\n";
	// Both answers arrive in one block. Feed must stop after "hi", and the status must not change
	// to the 500 that follows.
	Parsed p = parse(bytes, bytes.size());
	EXPECT_EQ(p.used, answer.size());
	EXPECT_EQ(p.status, 200);
}

TEST(HttpAnswer, NotesTheAnnouncedCloseAndLength)
{
	Parsed p = parse(Ok + "Connection: close\r\nContent-Length: 3\r\n\r\nabc", 1);
	EXPECT_TRUE(p.closeAnnounced);
	EXPECT_EQ(p.contentLength, 3);
	EXPECT_FALSE(parse(Ok + "Connection: keep-alive\r\n\r\n", 1).closeAnnounced);
	// A chunked answer announces no length, so the field stays 0 although a body byte arrived.
	EXPECT_EQ(parse(Ok + "Transfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n", 1).contentLength, 0);
}

TEST(HttpAnswer, ChunksTogetherBeyondTheBodyLimitAreRefused)
{
	// 48 << 20 is 50331648, below the body limit of 67108864, so one chunk passes; two would make
	// 100663296.
	const int chunk = 48 << 20;
	char size[16];
	std::snprintf(size, sizeof(size), "%x\r\n", chunk);
	// Ends with the second chunk's size line and none of its data, so the refusal has to come from
	// the announced size.
	std::string bytes = Ok + "Transfer-Encoding: chunked\r\n\r\n" + size + std::string(size_t(chunk), 'a') + "\r\n" + size;
	HttpAnswer answer;
	answer.Feed(bytes.data(), bytes.size());
	EXPECT_TRUE(answer.complete);
	EXPECT_EQ(answer.status, 603);
	// The first chunk was stored in full before the refusal, and nothing was added for the second.
	EXPECT_EQ(answer.bodyLength, chunk);
}

TEST(HttpAnswer, ResetForgetsTheLastAnswer)
{
	HttpAnswer answer;
	std::string bytes = Ok + "Connection: close\r\nContent-Length: 3\r\n\r\nabc";
	answer.Feed(bytes.data(), bytes.size());
	// The body has not been taken, so Reset has to drop it as well as the fields.
	answer.Reset();
	// 600 is the status before a status line has been read, as in the "no status line" case.
	EXPECT_EQ(answer.status, 600);
	EXPECT_FALSE(answer.complete || answer.closeAnnounced);
	EXPECT_EQ(answer.TakeBody(), nullptr);
}
}
