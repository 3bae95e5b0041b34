#pragma once

// What the tests of the real program share: running helper commands, waiting, starting the
// program on a display of its own with a clean home, and reading what the screen shows.
// Include after the project's headers and before XvfbServer.h (Xlib's macros).

#include "Polling.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace under_x
{
using namespace std::chrono_literals;

inline int Shell(const std::string& command)
{
	return std::system(command.c_str());
}

inline bool ToolsPresent()
{
	return Shell("{ command -v Xvfb && command -v xdotool && command -v xwd && command -v pngtopnm; } >/dev/null 2>&1") == 0;
}

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
	return PollUntil(done, [] {}, 50ms, limit);
}

// 8-bit RGB rows.
struct Image
{
	int width = 0, height = 0;
	std::vector<uint8_t> rgb;
	uint32_t At(int x, int y) const
	{
		const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
		return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
	}
};

// A PNG through netpbm's converter into a binary PPM.
inline Image ReadPng(const std::string& path)
{
	Image image;
	const std::string ppm = path + ".ppm";
	if (Shell("pngtopnm '" + path + "' > '" + ppm + "'") != 0)
		return image;
	std::ifstream in(ppm, std::ios::binary);
	std::string magic;
	int maxValue = 0;
	in >> magic >> image.width >> image.height >> maxValue;
	in.get();
	if (magic != "P6" || maxValue != 255)
		return image;
	image.rgb.resize(size_t(image.width) * image.height * 3);
	in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
	return image;
}

// The window as the screen shows it, kept in the PNG file. Without a window manager it lies
// at the top left; PNG holds 8 bits a channel whatever the server's depth.
inline Image GrabWindow(const std::string& png)
{
	if (Shell("xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut 0 0 629 424 | pnmtopng > '" + png + "'") != 0)
		return {};
	return ReadPng(png);
}

// The program in the test's working folder with a home of its own there, on the given
// display, with more environment and arguments. Under the leak checker, what the X and SDL
// libraries keep for the life of the process is not ours.
inline pid_t StartProgram(const std::filesystem::path& folder, const std::string& display,
	const std::vector<std::string>& moreEnvironment = {}, const std::vector<std::string>& arguments = {})
{
	std::ofstream(folder / "leaks.supp") << "leak:libX11.so\nleak:libSDL-1.2.so\n";
	std::string program = FENMOSS_EXE;
	std::vector<std::string> env = {"DISPLAY=" + display, "HOME=" + folder.string(),
		"XDG_CONFIG_HOME=" + (folder / "home/config").string(), "XDG_DATA_HOME=" + (folder / "home/data").string(),
		"PATH=/usr/bin:/bin", "LSAN_OPTIONS=suppressions=" + (folder / "leaks.supp").string()};
	if (const char* asan = std::getenv("ASAN_OPTIONS"))
		env.push_back(std::string("ASAN_OPTIONS=") + asan);
	env.insert(env.end(), moreEnvironment.begin(), moreEnvironment.end());
	std::vector<char*> envp;
	for (std::string& e : env)
		envp.push_back(e.data());
	envp.push_back(nullptr);
	std::vector<std::string> words = arguments;
	words.insert(words.begin(), program);
	std::vector<char*> argv;
	for (std::string& w : words)
		argv.push_back(w.data());
	argv.push_back(nullptr);
	pid_t game = -1;
	if (posix_spawn(&game, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
		return -1;
	return game;
}

// The program's window id for xdotool, once it shows; empty when it never does.
inline std::string WaitForWindow(const std::filesystem::path& folder)
{
	std::string id;
	const std::string file = (folder / "window.id").string();
	WaitFor(
		[&] {
			if (Shell("xdotool search --name 'The Fenmoss' > '" + file + "' 2>/dev/null") == 0)
				std::getline(std::ifstream(file), id);
			return !id.empty();
		},
		10s);
	return id;
}

// Asks the program to end and waits; kills it when it does not.
inline void StopProgram(pid_t game)
{
	if (game <= 0)
		return;
	kill(game, SIGTERM);
	int status = 0;
	if (!WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 10s))
	{
		kill(game, SIGKILL);
		waitpid(game, nullptr, 0);
	}
}
}
