// The real program under an X server of its own, pointed at the loopback save server: sign in
// through the login screen, open a save's preview from a link sign, open the save, vote on it,
// and look at the preview again, through xdotool and the program's own window.
#include "client/TempFolder.h"
#include "client/http/LoopbackServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <thread>
#include <vector>

#include "client/GameSave.h"

// Xlib last: its macros would break the headers above.
#include "XvfbServer.h"

extern char** environ;

namespace
{
using namespace std::chrono_literals;

int Shell(const std::string& command)
{
	return std::system(command.c_str());
}

// The window's picture as 8-bit RGB rows, through xwd and netpbm.
struct Picture
{
	int width = 0, height = 0;
	std::vector<uint8_t> rgb;
	uint32_t At(int x, int y) const
	{
		const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
		return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
	}
};

Picture Grab(const std::string& png)
{
	Picture picture;
	// Through PNG, which holds 8 bits a channel whatever the X server's depth.
	if (Shell("xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut 0 0 629 424 | pnmtopng > " + png + " && pngtopnm " + png +
			" > shot.ppm") != 0)
		return picture;
	std::ifstream in("shot.ppm", std::ios::binary);
	std::string magic;
	int maxValue = 0;
	in >> magic >> picture.width >> picture.height >> maxValue;
	in.get();
	picture.rgb.resize(size_t(picture.width) * picture.height * 3);
	in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
	return picture;
}

std::string Requests(LoopbackServer& server)
{
	std::string all;
	for (int i = 0, n = server.Requests(); i < n; ++i)
	{
		const std::string r = server.Request(i);
		all += r.substr(0, r.find("\r\n")) + "\n";
	}
	return all;
}

// A whole empty world with one link sign to save 1001 in the middle.
std::string LinkWorld()
{
	GameSave save(153, 96);
	Sign sign{};
	sign.x = 300;
	sign.y = 200;
	sign.justification = 1;
	sign.text = "{c:1001|Lava}";
	save.signs.push_back(sign);
	const std::vector<uint8_t> bytes = save.ToBytes();
	return std::string(bytes.begin(), bytes.end());
}
}

struct OnlineEndToEnd : TempFolder
{
};

TEST_F(OnlineEndToEnd, SignInPreviewVoteAndLookAtThePreview)
{
	if (Shell("command -v Xvfb && command -v xdotool && command -v xwd && command -v pnmtopng >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "Xvfb, xdotool, xwd or netpbm is not installed";
	LoopbackServer server;
	ASSERT_TRUE(server.Running());
	const std::string world = LinkWorld();
	server.Serve("/1001.cps", 200, world);
	std::ofstream("link.cps", std::ios::binary) << world;

	Xvfb x;
	ASSERT_TRUE(x.Start());
	setenv("DISPLAY", x.Name().c_str(), 1);
	std::ofstream("leaks.supp") << "leak:libX11.so\nleak:libSDL-1.2.so\n";
	std::string program = FENMOSS_EXE;
	std::vector<std::string> env = {"DISPLAY=" + x.Name(), "HOME=" + folder.string(),
		"XDG_CONFIG_HOME=" + (folder / "home/config").string(), "XDG_DATA_HOME=" + (folder / "home/data").string(),
		"PATH=/usr/bin:/bin", "LSAN_OPTIONS=suppressions=" + (folder / "leaks.supp").string(),
		"FENMOSS_SAVE_SERVER=" + server.Host(), "FENMOSS_STATIC_SERVER=" + server.Host()};
	if (const char* asan = std::getenv("ASAN_OPTIONS"))
		env.push_back(std::string("ASAN_OPTIONS=") + asan);
	std::vector<char*> envp;
	for (std::string& e : env)
		envp.push_back(e.data());
	envp.push_back(nullptr);
	char open[] = "open", file[] = "link.cps";
	char* argv[] = {program.data(), open, file, nullptr};
	pid_t game;
	ASSERT_EQ(posix_spawn(&game, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

	std::string id;
	for (int i = 0; i < 100 && id.empty(); ++i)
	{
		std::this_thread::sleep_for(100ms);
		if (Shell("xdotool search --name 'The Fenmoss' > window.id 2>/dev/null") == 0)
			std::getline(std::ifstream("window.id"), id);
	}
	ASSERT_FALSE(id.empty());
	std::this_thread::sleep_for(500ms);
	auto xdo = [&](const std::string& words) {
		EXPECT_EQ(Shell("xdotool " + words), 0) << words;
		std::this_thread::sleep_for(300ms);
	};
	auto click = [&](int wx, int wy) {
		xdo("mousemove --window " + id + " " + std::to_string(wx) + " " + std::to_string(wy));
		xdo("click 1");
	};

	// Sign in through the game screen's login button.
	click(535, 415);
	xdo("type --delay 40 bob");
	xdo("key Tab");
	xdo("type --delay 40 hunter2");
	xdo("key Return");
	// The link sign opens the preview, centred: 506 x 342 at (61, 41).
	click(300, 189);
	std::this_thread::sleep_for(1500ms);
	Picture before = Grab("preview-before.png");
	ASSERT_EQ(before.width, 629);
	EXPECT_EQ(before.At(61, 41), 0xffffffu) << "preview frame";
	EXPECT_EQ(before.At(61 + 505, 41 + 341), 0xffffffu) << "preview frame";
	EXPECT_EQ(before.At(61 + 302 - 35, 41 + 197), 0x39bb39u) << "7 up votes: a bar of 35";

	// "Open" loads the save into the game; then the up-vote button.
	xdo("key Return");
	std::this_thread::sleep_for(1000ms);
	click(195, 415);
	std::this_thread::sleep_for(500ms);
	const std::string sent = Requests(server);
	EXPECT_NE(sent.find("POST /Login.json"), std::string::npos) << sent;
	EXPECT_NE(sent.find("GET /Browse/View.json?ID=1001"), std::string::npos) << sent;
	EXPECT_NE(sent.find("POST /Vote.api"), std::string::npos) << sent;

	// The preview again: 8 up and 2 down now, a bar of 40.
	click(300, 189);
	std::this_thread::sleep_for(1500ms);
	Picture after = Grab("preview-after.png");
	EXPECT_EQ(after.At(61 + 302 - 40, 41 + 197), 0x39bb39u) << "8 up votes: a bar of 40";
	EXPECT_NE(after.At(61 + 302 - 41, 41 + 197), 0x39bb39u);
	std::filesystem::path keep = std::filesystem::temp_directory_path() / "fenmoss-e2e-preview.png";
	std::error_code ignored;
	std::filesystem::copy_file("preview-after.png", keep, std::filesystem::copy_options::overwrite_existing, ignored);

	kill(game, SIGTERM);
	int status = 0;
	for (int i = 0; i < 100 && waitpid(game, &status, WNOHANG) != game; ++i)
		std::this_thread::sleep_for(100ms);
	if (kill(game, 0) == 0)
	{
		kill(game, SIGKILL);
		waitpid(game, nullptr, 0);
	}
}
