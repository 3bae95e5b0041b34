#pragma once

#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
bool Exists(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0;
}

// The pid written in a display's lock file, or -1.
pid_t LockHolder(int n)
{
	const int fd = open(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), O_RDONLY);
	if (fd < 0)
		return -1;
	char text[32] = {};
	const ssize_t got = read(fd, text, sizeof(text) - 1);
	close(fd);
	return got > 0 ? pid_t(std::atol(text)) : -1;
}

// Starts Xvfb on the first display number nobody holds and stops it again.
// Without -noreset the server restarts itself whenever its last client leaves,
// and a connection made just then is refused.
class Xvfb
{
	pid_t pid = -1;
	int number = -1;

public:
	bool Start()
	{
		for (int n = 57; n < 120 && pid < 0; ++n)
		{
			if (Exists("/tmp/.X" + std::to_string(n) + "-lock") || Exists("/tmp/.X11-unix/X" + std::to_string(n)))
				continue;
			const std::string display = ":" + std::to_string(n);
			pid = fork();
			if (pid == 0)
			{
				// Its chatter stays out of the test's output, and its own output
				// pipe does not keep a reader of the test's waiting.
				const int null = open("/dev/null", O_WRONLY);
				dup2(null, 1);
				dup2(null, 2);
				execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset",
				       static_cast<char*>(nullptr));
				_exit(127);
			}
			for (int tries = 0; tries < 100; ++tries)
			{
				int status;
				if (waitpid(pid, &status, WNOHANG) == pid) // lost the race for this number
				{
					pid = -1;
					break;
				}
				// A server that answers may be another test's that won the race for
				// this number while ours is still failing: only the lock naming our
				// pid makes the display ours.
				if (LockHolder(n) != pid)
				{
					usleep(50000);
					continue;
				}
				if (Display* d = XOpenDisplay(display.c_str()))
				{
					XCloseDisplay(d);
					number = n;
					return true;
				}
				usleep(50000);
			}
		}
		return false;
	}
	std::string Name() const { return ":" + std::to_string(number); }
	~Xvfb()
	{
		if (pid > 0)
		{
			kill(pid, SIGTERM);
			waitpid(pid, nullptr, 0);
		}
	}
};

}
