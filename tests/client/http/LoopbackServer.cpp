/*
 * Runs the Python server as a child process and talks to it over two pipes, one command line in
 * and one reply line out. The constructor waits for a line such as "port 8123", and until a
 * positive port is known Command refuses to send. Queuing answers, reading requests and fetching
 * counts all go through Command. Raw bytes travel as hex, so line ends and zero bytes cannot break
 * the line protocol.
 */
#include "client/http/LoopbackServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
std::string to_hex(const std::string& bytes)
{
	static const char digits[] = "0123456789abcdef";
	std::string out;
	for (unsigned char c : bytes)
	{
		out += digits[c >> 4];
		out += digits[c & 15];
	}
	// An empty string becomes "-" so that the field does not vanish from the command line.
	return out.empty() ? "-" : out;
}

std::string from_hex(const std::string& hex)
{
	std::string out;
	for (size_t i = 0; i + 1 < hex.size(); i += 2)
		out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
	return out;
}

// End of file also ends the line, so a dead server gives an empty reply, which fails the
// comparison with "ok".
std::string read_line(FILE* file)
{
	std::string line;
	for (int c; (c = std::fgetc(file)) != EOF && c != '\n';)
		line += char(c);
	return line;
}
}

LoopbackServer::LoopbackServer()
{
	// A server that dies must fail the test, not kill it.
	std::signal(SIGPIPE, SIG_IGN);
	int toServer[2], fromServer[2];
	// Close-on-exec keeps the parent's pipe ends out of the child. If the child held the write end
	// of its own input, closing it here would never look like end of input. The copies made on
	// descriptors 0 and 1 stay open.
	if (pipe2(toServer, O_CLOEXEC) || pipe2(fromServer, O_CLOEXEC))
	{
		ADD_FAILURE() << "no pipes for the loopback server";
		return;
	}
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
	posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
	char python[] = FENMOSS_PYTHON;
	char script[] = FENMOSS_LOOPBACK_SERVER;
	char* argv[] = {python, script, nullptr};
	int failed = posix_spawnp(&pid, python, &actions, nullptr, argv, environ);
	posix_spawn_file_actions_destroy(&actions);
	// The parent drops the child's ends, or reading from a dead server would block instead of
	// reaching end of file.
	close(toServer[0]);
	close(fromServer[1]);
	input = fdopen(toServer[1], "w");
	output = fdopen(fromServer[0], "r");
	if (failed)
	{
		pid = -1;
		ADD_FAILURE() << "cannot start " << python;
		return;
	}
	std::string first = read_line(output);
	if (first.compare(0, 5, "port ") == 0)
		port = std::atoi(first.c_str() + 5);
	if (port <= 0)
		ADD_FAILURE() << "the loopback server did not start: " << first;
}

LoopbackServer::~LoopbackServer()
{
	if (input)
		std::fclose(input); // end of input ends the server
	if (output)
		std::fclose(output);
	if (pid > 0)
	{
		int status = 0;
		// Allows about two seconds, 200 waits of 10 milliseconds, for a normal exit. Once the
		// child is reaped here, the next waitpid returns -1 rather than 0, so the kill is skipped.
		for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; i++)
			usleep(10000);
		if (waitpid(pid, &status, WNOHANG) == 0)
		{
			kill(pid, SIGKILL);
			waitpid(pid, &status, 0);
		}
	}
}

std::string LoopbackServer::Host() const
{
	return "127.0.0.1:" + std::to_string(port);
}

std::string LoopbackServer::Url(const std::string& path) const
{
	return "http://" + Host() + path;
}

std::string LoopbackServer::Command(const std::string& line)
{
	if (!Running())
		return "error not running";
	std::fputs((line + "\n").c_str(), input);
	// Without the flush the command could sit in the buffer while both sides wait for each other.
	std::fflush(input);
	return read_line(output);
}

void LoopbackServer::Next(const std::string& mode)
{
	EXPECT_EQ(Command("next " + mode), "ok");
}

void LoopbackServer::NextRaw(const std::string& bytes)
{
	Next("raw " + to_hex(bytes));
}

void LoopbackServer::Serve(const std::string& path, int status, const std::string& body)
{
	EXPECT_EQ(Command("serve " + path + " " + std::to_string(status) + " " + to_hex(body)), "ok");
}

std::string LoopbackServer::Request(int index)
{
	std::string reply = Command("request " + std::to_string(index));
	if (reply.compare(0, 8, "request ") != 0 || reply == "request -")
		return std::string();
	return from_hex(reply.substr(8));
}

int LoopbackServer::Stat(bool wantConnections)
{
	int connections = -1, requests = -1;
	std::sscanf(Command("stats").c_str(), "connections %d requests %d", &connections, &requests);
	return wantConnections ? connections : requests;
}

std::string printable(const std::string& bytes)
{
	std::string out;
	char hex[8];
	for (unsigned char c : bytes)
	{
		if (c == '\r')
			out += "\\r";
		else if (c == '\n')
			out += "\\n";
		else if (c >= 32 && c < 127)
			out += char(c);
		else
		{
			std::snprintf(hex, sizeof(hex), "\\x%02x", c);
			out += hex;
		}
	}
	return out;
}
