#pragma once

#include <cstddef>
#include <string>

// The parser of a server's answer, apart from the socket so that it can be fed
// bytes directly (the fuzz target does). One per request, reset at every start.
//
// It reads the status line, "Content-Length", "Transfer-Encoding: chunked" and
// "Connection: close" (names and values case as written, nothing else), skips
// "100 Continue" answers, and never reads to the end of the connection: an answer
// without a length and without chunks ends at the empty line after its headers.

// Limits on what a server may make us hold. A save is far smaller than the body
// limit; the header limit applies to the bytes outside the body since the last
// body byte (the header block, chunk-size lines, trailers).
constexpr int HttpMaxBody = 64 << 20;
constexpr int HttpMaxHeader = 64 << 10;

struct HttpAnswer
{
	int status = 600;            // HTTP status of the last status line; 600 until one arrives, 603 when malformed or too large
	bool complete = false;       // the answer has ended; bytes after that point are not taken
	bool chunked = false;        // chunked coding, and the last (size 0) chunk not seen yet
	bool expectChunkSize = false;// the next line is a chunk-size line
	int expected = 0;            // body bytes still to come: of the whole body, or of the current chunk
	int contentLength = 0;       // the "Content-Length" value; 0 when absent
	bool closeAnnounced = false; // "Connection: close" was among the headers
	int headerBytes = 0;         // bytes outside the body since the last body byte (at most HttpMaxHeader)
	std::string line;            // the header line being collected, without its CR
	char* body = nullptr;        // malloc'ed; capacity always leaves room for a closing zero byte
	int bodyLength = 0;          // body bytes received
	int bodyCapacity = 0;        // bytes allocated for the body; 0 until the first body byte

	HttpAnswer() = default;
	HttpAnswer(const HttpAnswer&) = delete;
	HttpAnswer& operator=(const HttpAnswer&) = delete;
	~HttpAnswer();

	// Back to the state before the first byte (status 600); frees the body.
	void Reset();
	// Takes bytes of the answer; returns how many it used, which is all of them
	// unless the answer ended among them.
	size_t Feed(const char* data, size_t size);
	// Hands over the body with a zero byte after it (null when no body byte
	// arrived); the caller frees it with free(). The answer forgets it.
	char* TakeBody();
};
