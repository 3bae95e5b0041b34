// The real program under an X server of its own, pointed at the loopback save server, driven
// through xdotool and read from its own window: signing in, a save's preview from a link sign,
// opening and voting; the save browser's tiles and a search.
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
#include "graphics/Graphics.h"

#include "ProgramUnderX.h"

// Xlib last: its macros would break the headers above.
#include "XvfbServer.h"

extern char** environ;

namespace
{
using namespace std::chrono_literals;
using under_x::Shell;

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

// A thumbnail of one colour, as the static server sends it.
std::string Thumbnail(uint32_t colour)
{
	std::vector<uint32_t> pixels(153 * 96, colour);
	int size = 0;
	unsigned char* packed = Graphics::PackThumbnailImage(pixels.data(), 153, 96, &size);
	std::string bytes(reinterpret_cast<const char*>(packed), size_t(size));
	std::free(packed);
	return bytes;
}

std::string Listing(const std::vector<std::pair<int, std::string>>& saves)
{
	std::string list;
	for (const auto& [id, name] : saves)
		list += std::string(list.empty() ? "" : ",") + "{\"ID\":" + std::to_string(id) +
			",\"Date\":1,\"ScoreUp\":3,\"ScoreDown\":1,\"Username\":\"bob\",\"Name\":\"" + name +
			"\",\"Version\":0,\"Published\":true}";
	return "{\"Count\":" + std::to_string(saves.size()) + ",\"Saves\":[" + list + "]}";
}

// How many pixels of the picture have the colour.
int Count(const under_x::Image& picture, uint32_t colour)
{
	int n = 0;
	for (int y = 0; y < picture.height; y++)
		for (int x = 0; x < picture.width; x++)
			n += picture.At(x, y) == colour;
	return n;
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

// The program on an X server of its own, pointed at the loopback server for both hosts.
struct OnlineEndToEnd : TempFolder
{
	LoopbackServer server;
	Xvfb x;
	pid_t game = -1;
	std::string id; // the window, for xdotool

	// Starts the server and the program and finds its window; check with HasFatalFailure.
	void Launch(const std::vector<std::string>& arguments = {})
	{
		ASSERT_TRUE(server.Running());
		ASSERT_TRUE(x.Start());
		setenv("DISPLAY", x.Name().c_str(), 1);
		game = under_x::StartProgram(folder, x.Name(),
			{"FENMOSS_SAVE_SERVER=" + server.Host(), "FENMOSS_STATIC_SERVER=" + server.Host()}, arguments);
		ASSERT_GT(game, 0);
		id = under_x::WaitForWindow(folder);
		ASSERT_FALSE(id.empty());
		std::this_thread::sleep_for(500ms);
	}
	// Runs xdotool with the words, then gives the program a moment.
	void Xdo(const std::string& words)
	{
		EXPECT_EQ(Shell("xdotool " + words + " 2>/dev/null"), 0) << words;
		std::this_thread::sleep_for(300ms);
	}
	void TearDown() override
	{
		under_x::StopProgram(game);
		TempFolder::TearDown();
	}
};

TEST_F(OnlineEndToEnd, SignInPreviewVoteAndLookAtThePreview)
{
	if (!under_x::ToolsPresent())
		GTEST_SKIP() << "Xvfb, xdotool, xwd or netpbm is not installed";
	const std::string world = LinkWorld();
	server.Serve("/1001.cps", 200, world);
	std::ofstream("link.cps", std::ios::binary) << world;

	Launch({"open", "link.cps"});
	ASSERT_FALSE(HasFatalFailure());
	auto xdo = [&](const std::string& words) { Xdo(words); };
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
	under_x::Image before = under_x::GrabWindow("preview-before.png");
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
	under_x::Image after = under_x::GrabWindow("preview-after.png");
	EXPECT_EQ(after.At(61 + 302 - 40, 41 + 197), 0x39bb39u) << "8 up votes: a bar of 40";
	EXPECT_NE(after.At(61 + 302 - 41, 41 + 197), 0x39bb39u);
	std::filesystem::path keep = std::filesystem::temp_directory_path() / "fenmoss-e2e-preview.png";
	std::error_code ignored;
	std::filesystem::copy_file("preview-after.png", keep, std::filesystem::copy_options::overwrite_existing, ignored);

}

TEST_F(OnlineEndToEnd, TheSaveBrowserShowsTilesAndSearches)
{
	if (!under_x::ToolsPresent())
		GTEST_SKIP() << "Xvfb, xdotool, xwd or netpbm is not installed";
	constexpr uint32_t red = 0xe02020, blue = 0x2040e0;
	const std::string firstPage = "/Browse.json?Start=0&Count=20&Search_Query=";
	server.Serve(firstPage, 200, Listing({{1001, "Lava lamp"}, {1002, "Waterfall"}}));
	server.Serve(firstPage + "lava", 200, Listing({{1001, "Lava lamp"}}));
	server.Serve("/1001_small.fmi", 200, Thumbnail(red));
	server.Serve("/1002_small.fmi", 200, Thumbnail(blue));

	Launch();
	ASSERT_FALSE(HasFatalFailure());
	auto xdo = [&](const std::string& words) { Xdo(words); };

	// The toolbar's open button, without ctrl, is the online browser.
	xdo("mousemove --window " + id + " 9 415");
	xdo("click 1");
	under_x::Image grid;
	auto shows = [&](int redPixels, int bluePixels) {
		return under_x::WaitFor(
			[&] {
				grid = under_x::GrabWindow("browser.png");
				int const r = Count(grid, red), b = Count(grid, blue);
				return (redPixels ? r >= redPixels : r == 0) && (bluePixels ? b >= bluePixels : b == 0);
			},
			15s);
	};
	// Each tile shows its thumbnail scaled into the tile: a good part of its area in colour.
	EXPECT_TRUE(shows(2000, 2000)) << "both tiles with their thumbnails";
	std::error_code ignored;
	std::filesystem::copy_file("browser.png", std::filesystem::temp_directory_path() / "fenmoss-e2e-browser.png",
		std::filesystem::copy_options::overwrite_existing, ignored);

	// A query typed into the search field leaves only the matching save.
	xdo("mousemove --window " + id + " 200 18");
	xdo("click 1");
	xdo("type --delay 90 lava");
	xdo("key Return");
	EXPECT_TRUE(shows(2000, 0)) << "only the lava lamp after the search";
	std::filesystem::copy_file("browser.png", std::filesystem::temp_directory_path() / "fenmoss-e2e-search.png",
		std::filesystem::copy_options::overwrite_existing, ignored);
	const std::string sent = Requests(server);
	EXPECT_NE(sent.find("GET " + firstPage + "lava "), std::string::npos) << sent;
	EXPECT_NE(sent.find("GET /1002_small.fmi"), std::string::npos) << sent;

}
