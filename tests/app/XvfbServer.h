#pragma once

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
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

// The process id an X server wrote into its lock file, or -1.
pid_t LockHolder(int number)
{
	FILE* lock = fopen(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), "r");
	if (!lock)
		return -1;
	long holder = -1;
	if (fscanf(lock, "%ld", &holder) != 1)
		holder = -1;
	fclose(lock);
	return pid_t(holder);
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
				if (Display* d = XOpenDisplay(display.c_str()))
				{
					XCloseDisplay(d);
					// Tests starting at once may pick the same number; the server that
					// answered is ours only when the lock file names our child.
					if (LockHolder(n) == pid)
					{
						number = n;
						return true;
					}
					kill(pid, SIGTERM);
					waitpid(pid, nullptr, 0);
					pid = -1;
					break;
				}
				int status;
				if (waitpid(pid, &status, WNOHANG) == pid) // lost the race for this number
				{
					pid = -1;
					break;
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
