#include "common/Desktop.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::mutex inProcessMutex;
std::string inProcessText;

// Nothing larger is taken from another program.
constexpr size_t maxPulledBytes = 16 << 20;
// The whole exchange with a helper ends within this time; a helper still
// running then is killed.
constexpr int helperTimeoutMs = 2000;

bool OnPath(const char* name)
{
	const char* path = std::getenv("PATH");
	if (!path || !*path)
		return false;
	std::string dirs(path);
	size_t start = 0;
	while (start <= dirs.size())
	{
		size_t end = dirs.find(':', start);
		if (end == std::string::npos)
			end = dirs.size();
		std::string dir = dirs.substr(start, end - start);
		if (dir.empty())
			dir = ".";
		const std::string full = dir + "/" + name;
		if (access(full.c_str(), X_OK) == 0)
			return true;
		start = end + 1;
	}
	return false;
}

enum class Helper
{
	None,
	Xclip,
	Xsel
};

Helper DesktopHelper()
{
	const char* display = std::getenv("DISPLAY");
	if (!display || !*display)
		return Helper::None;
	if (OnPath("xclip"))
		return Helper::Xclip;
	if (OnPath("xsel"))
		return Helper::Xsel;
	return Helper::None;
}

// Starts argv[0] from the PATH with its standard input and output on the given
// descriptors (-1: /dev/null) and its errors discarded, in a process group of its
// own so that whatever it starts can be killed with it. The pid, or -1.
pid_t Spawn(char* const argv[], int in, int out)
{
	const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
	if (devNull < 0)
		return -1;
	const pid_t pid = fork();
	if (pid == 0)
	{
		setpgid(0, 0);
		dup2(in >= 0 ? in : devNull, 0);
		dup2(out >= 0 ? out : devNull, 1);
		dup2(devNull, 2);
		execvp(argv[0], argv);
		_exit(127);
	}
	if (pid > 0)
		setpgid(pid, pid); // also here, so a kill right away already finds the group
	close(devNull);
	return pid;
}

using Deadline = std::chrono::steady_clock::time_point;

// Milliseconds left until the deadline, at least 0.
int MsLeft(Deadline deadline)
{
	const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
	return left.count() > 0 ? int(left.count()) : 0;
}

// Waits until fd is ready for the events or the deadline passes. False at the deadline.
bool WaitReady(int fd, short events, Deadline deadline)
{
	for (;;)
	{
		pollfd p{fd, events, 0};
		const int ready = poll(&p, 1, MsLeft(deadline));
		if (ready > 0)
			return true;
		if (ready == 0 || errno != EINTR)
			return false;
	}
}

// Waits for the child until the deadline; kills it and its group when it runs
// longer. True when it ended by itself with status 0.
bool Reap(pid_t pid, Deadline deadline)
{
	int status = 0;
	for (;;)
	{
		const pid_t r = waitpid(pid, &status, WNOHANG);
		if (r == pid)
			return WIFEXITED(status) && WEXITSTATUS(status) == 0;
		if (r < 0 && errno != EINTR)
			return false;
		if (MsLeft(deadline) == 0)
		{
			kill(-pid, SIGKILL);
			kill(pid, SIGKILL);
			while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
			{
			}
			return false;
		}
		usleep(5000);
	}
}

// A pipe whose end on our side does not block.
bool HelperPipe(int fds[2], int ourEnd)
{
	if (pipe2(fds, O_CLOEXEC) != 0)
		return false;
	fcntl(fds[ourEnd], F_SETFL, fcntl(fds[ourEnd], F_GETFL) | O_NONBLOCK);
	return true;
}

bool PullFromHelper(Helper helper, std::string& result)
{
	const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(helperTimeoutMs);
	char xclip[] = "xclip", xsel[] = "xsel", sel[] = "-selection", clip[] = "clipboard", o[] = "-o",
		 clipboard[] = "--clipboard", output[] = "--output";
	char* xclipArgs[] = {xclip, sel, clip, o, nullptr};
	char* xselArgs[] = {xsel, clipboard, output, nullptr};
	int fds[2];
	if (!HelperPipe(fds, 0))
		return false;
	const pid_t pid = Spawn(helper == Helper::Xclip ? xclipArgs : xselArgs, -1, fds[1]);
	close(fds[1]);
	if (pid < 0)
	{
		close(fds[0]);
		return false;
	}
	bool ok = true;
	char buffer[4096];
	for (;;)
	{
		const ssize_t n = read(fds[0], buffer, sizeof buffer);
		if (n < 0 && (errno == EINTR || errno == EAGAIN))
		{
			if (errno == EAGAIN && !WaitReady(fds[0], POLLIN, deadline))
			{
				ok = false;
				break;
			}
			continue;
		}
		if (n <= 0)
			break;
		if (result.size() + size_t(n) > maxPulledBytes)
		{
			ok = false;
			break;
		}
		result.append(buffer, size_t(n));
	}
	close(fds[0]);
	// Non-zero exit: no text on the clipboard (an image only, or nothing).
	if (!Reap(pid, ok ? deadline : std::chrono::steady_clock::now()))
		ok = false;
	return ok;
}

bool PushToHelper(Helper helper, const char* text)
{
	const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(helperTimeoutMs);
	char xclip[] = "xclip", xsel[] = "xsel", sel[] = "-selection", clip[] = "clipboard", i[] = "-i",
		 clipboard[] = "--clipboard", input[] = "--input";
	char* xclipArgs[] = {xclip, sel, clip, i, nullptr};
	char* xselArgs[] = {xsel, clipboard, input, nullptr};
	int fds[2];
	if (!HelperPipe(fds, 1))
		return false;
	const pid_t pid = Spawn(helper == Helper::Xclip ? xclipArgs : xselArgs, fds[0], -1);
	close(fds[0]);
	if (pid < 0)
	{
		close(fds[1]);
		return false;
	}
	// A helper that exits early must not end this process with SIGPIPE.
	struct sigaction ignore = {}, previous = {};
	ignore.sa_handler = SIG_IGN;
	sigaction(SIGPIPE, &ignore, &previous);
	size_t left = std::strlen(text);
	while (left > 0)
	{
		const ssize_t n = write(fds[1], text, left);
		if (n < 0 && (errno == EINTR || errno == EAGAIN))
		{
			if (errno == EAGAIN && !WaitReady(fds[1], POLLOUT, deadline))
				break;
			continue;
		}
		if (n <= 0)
			break;
		text += n;
		left -= size_t(n);
	}
	close(fds[1]);
	sigaction(SIGPIPE, &previous, nullptr);
	// Both helpers leave a background copy serving the selection and return.
	const bool ended = Reap(pid, left == 0 ? deadline : std::chrono::steady_clock::now());
	return ended && left == 0;
}

char* Copy(const std::string& s)
{
	char* out = static_cast<char*>(std::malloc(s.size() + 1));
	if (!out)
		return nullptr;
	std::memcpy(out, s.data(), s.size());
	out[s.size()] = 0;
	return out;
}
}

char* clipboard_pull_text()
{
	const Helper helper = DesktopHelper();
	std::string text;
	if (helper != Helper::None)
	{
		if (!PullFromHelper(helper, text))
			text.clear();
	}
	else
	{
		std::lock_guard<std::mutex> lock(inProcessMutex);
		text = inProcessText;
	}
	// Plain text ends at its first NUL.
	return Copy(std::string(text.c_str()));
}

bool clipboard_push_text(const char* text)
{
	if (!text)
		return false;
	const Helper helper = DesktopHelper();
	if (helper != Helper::None)
		return PushToHelper(helper, text);
	std::lock_guard<std::mutex> lock(inProcessMutex);
	inProcessText = text;
	return true;
}
