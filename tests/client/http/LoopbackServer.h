#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// The scripted HTTP/1.1 server of tests/support/loopback_server.py, started on
// 127.0.0.1 on a free port for the life of the object. Commands go to it line by
// line; each waits for the server's answer, so a mode queued with Next is in
// place before the test's request goes out.
class LoopbackServer
{
public:
	LoopbackServer();  // a test failure when the server does not come up
	~LoopbackServer(); // stops it
	LoopbackServer(const LoopbackServer&) = delete;
	LoopbackServer& operator=(const LoopbackServer&) = delete;

	bool Running() const { return port > 0; }
	int Port() const { return port; }
	std::string Host() const; // "127.0.0.1:port"
	std::string Url(const std::string& path) const; // "http://127.0.0.1:port" + path

	// One command line; returns the server's answer line.
	std::string Command(const std::string& line);
	// The next request gets this misbehaviour (see the server's modes).
	void Next(const std::string& mode);
	// The next request is answered with exactly these bytes, then the connection closes.
	void NextRaw(const std::string& bytes);
	// Requests for the path (with its query) get this status and body.
	void Serve(const std::string& path, int status, const std::string& body);
	// The raw bytes of request index (from 0; -1 the last); empty when there is none.
	std::string Request(int index = -1);
	int Connections() { return Stat(true); }
	int Requests() { return Stat(false); }
	void Reset() { Command("reset"); }

private:
	int Stat(bool connections);

	pid_t pid = -1;
	int port = 0;
	FILE* input = nullptr;  // the server's standard input
	FILE* output = nullptr; // the server's standard output
};

// The bytes as text for messages and comparisons: printable ASCII kept, CR and LF
// shown as \r and \n, others as \xNN.
std::string printable(const std::string& bytes);
