/*
 * Replaces the program's own file by renaming, so that each step can be undone. The image goes to
 * a temporary file in the program's folder, the current program moves to its update name, the
 * temporary file takes the free path and is started. If a later step fails, the old file is
 * renamed back. The cleanup works out the same update name from the running program's path and
 * deletes that file.
 */
#include "common/UpdateHandOver.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
std::string testProgram;            // empty: the running program
UpdateStarter testStarter = nullptr;
int retryPauseMs = 500;

std::string RunningProgram()
{
	if (!testProgram.empty())
		return testProgram;
	std::vector<char> buffer(256);
	for (;;)
	{
		const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
		if (n <= 0)
			return "";
		// readlink cuts a long path silently and adds no zero, so a completely filled buffer may
		// hold only part of it; the read is repeated with 512 bytes, then 1024.
		if (size_t(n) < buffer.size())
			return std::string(buffer.data(), size_t(n));
		buffer.resize(buffer.size() * 2);
	}
}

// No shell: the path is started as it is, with itself as its only argument.
int StartProgram(const std::string& path)
{
	if (testStarter)
		return testStarter(path);
	char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
	execv(path.c_str(), argv);
	// Reached only when execv failed, since a successful call replaces the process.
	return 1;
}

bool WriteAll(int fd, const char* data, int size)
{
	while (size > 0)
	{
		const ssize_t n = write(fd, data, size_t(size));
		// A signal can interrupt the write before any byte is taken; that is retried, while a
		// partial write moves on by n bytes.
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return false;
		data += n;
		size -= int(n);
	}
	return true;
}

// A new executable file in the program's folder holding the image, flushed to disk;
// empty when it could not be made (nothing is left behind then).
std::string WriteBeside(const std::string& program, const char* data, int size)
{
	// The same folder is used because rename cannot move a file between file systems.
	const size_t slash = program.rfind('/');
	std::string temp = (slash == std::string::npos ? std::string(".") : program.substr(0, slash)) + "/.update-XXXXXX";
	const int fd = mkstemp(temp.data());
	if (fd < 0)
		return "";
	// mkstemp creates the file without execute permission, so the mode is set before the file can
	// be started.
	const bool ok = WriteAll(fd, data, size) && fsync(fd) == 0 && fchmod(fd, 0755) == 0;
	if (close(fd) != 0 || !ok)
	{
		unlink(temp.c_str());
		return "";
	}
	return temp;
}
}

std::string update_file_name(const std::string& programPath)
{
	const size_t n = programPath.size();
	// "tool.exe" becomes "tool_update.exe", and "tool" becomes "tool_update.exe" as well.
	if (n >= 4 && strcasecmp(programPath.c_str() + n - 4, ".exe") == 0)
		return programPath.substr(0, n - 4) + "_update.exe";
	return programPath + "_update.exe";
}

int install_update(const char* data, int size)
{
	const std::string program = RunningProgram();
	if (program.empty() || !data || size <= 0)
		return 1;
	const std::string temp = WriteBeside(program, data, size);
	if (temp.empty())
		return 1;
	const std::string old = update_file_name(program);
	if (rename(program.c_str(), old.c_str()) != 0)
	{
		unlink(temp.c_str());
		return 1;
	}
	if (rename(temp.c_str(), program.c_str()) == 0)
	{
		if (StartProgram(program) == 0)
			return 0;
		// The new image did not start, so it is removed before the old program is renamed back
		// below.
		unlink(program.c_str());
	}
	else
		unlink(temp.c_str());
	rename(old.c_str(), program.c_str());
	return 1;
}

int cleanup_update()
{
	const std::string program = RunningProgram();
	if (program.empty())
		return 1;
	const std::string old = update_file_name(program);
	for (int attempt = 0; attempt < 60; ++attempt)
	{
		// A missing file counts as done, so a run with no update before it returns without
		// waiting.
		if (unlink(old.c_str()) == 0 || errno == ENOENT)
			return 0;
		std::this_thread::sleep_for(std::chrono::milliseconds(retryPauseMs));
	}
	return 1;
}

int finish_update()
{
	return cleanup_update();
}

void cleanup_update_in_background()
{
	std::thread([] { cleanup_update(); }).detach();
}

void update_set_program_for_tests(const std::string& path, UpdateStarter starter)
{
	testProgram = path;
	testStarter = path.empty() ? nullptr : starter;
}

void update_set_retry_pause_for_tests(int milliseconds)
{
	retryPauseMs = milliseconds;
}
