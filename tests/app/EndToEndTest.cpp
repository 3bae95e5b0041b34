// The real program under an X server of its own: a menu and an element picked with the mouse,
// a line drawn, pause and step, a screenshot by the program's own key, and a quit through the
// window, all through xdotool and the window manager's close message.
#include "client/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <thread>
#include <vector>

#include "client/Client.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/tool/Tool.h"
#include "graphics/Graphics.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

#include "ProgramUnderX.h"

// Xlib last: its macros would break the headers above.
#include "XvfbServer.h"
#include <X11/Xatom.h>

extern char** environ;

namespace
{
using namespace std::chrono_literals;
using under_x::Image;
using under_x::ReadPng;
using under_x::WaitFor;

int RunProgram(const std::vector<std::string>& words)
{
	std::vector<char*> argv;
	for (const std::string& w : words)
		argv.push_back(const_cast<char*>(w.c_str()));
	argv.push_back(nullptr);
	pid_t pid;
	if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
		return -1;
	int status = 0;
	waitpid(pid, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's top-level window: the one named by its caption.
Window FindWindow(Display* d, Window w)
{
	char* name = nullptr;
	if (XFetchName(d, w, &name) && name)
	{
		bool ours = std::string(name) == "The Fenmoss";
		XFree(name);
		if (ours)
			return w;
	}
	Window root, parent, *children = nullptr;
	unsigned count = 0;
	Window found = 0;
	if (XQueryTree(d, w, &root, &parent, &children, &count))
	{
		for (unsigned i = 0; i < count && !found; i++)
			found = FindWindow(d, children[i]);
		if (children)
			XFree(children);
	}
	return found;
}

// What a window manager sends when the user closes the window.
void CloseWindow(Display* d, Window w)
{
	XEvent e = {};
	e.xclient.type = ClientMessage;
	e.xclient.window = w;
	e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
	e.xclient.format = 32;
	e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
	e.xclient.data.l[1] = CurrentTime;
	XSendEvent(d, w, False, NoEventMask, &e);
	XFlush(d);
}

// Within a few steps of each other in every channel: the renderer may shade a little.
bool Near(uint32_t a, uint32_t b)
{
	for (int shift : {0, 8, 16})
		if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 24)
			return false;
	return true;
}

// How many pixels of row y, from x0 to x1, carry the colour.
int RowMatches(const Image& shot, int y, int x0, int x1, uint32_t colour)
{
	int n = 0;
	for (int x = x0; x <= x1; x++)
		n += Near(shot.At(x, y), colour);
	return n;
}

// A bright solid element whose menu fits the tool row unscrolled, and where its
// button lies: menu index, tool index.
struct Pick
{
	int menu = -1, tool = -1;
	uint32_t colour = 0;
};

Pick ChooseElement()
{
	Graphics g;
	ui::Engine::Ref().g = &g;
	Pick pick;
	{
		Client client;
		GameModel model(client);
		Simulation* sim = model.GetSimulation();
		std::vector<Menu*> menus = model.GetMenuList();
		for (int m = 1; m <= MENU_LAST_ELEMENTS && pick.menu < 0; m++)
		{
			std::vector<Tool*> tools = menus[size_t(m)]->GetToolList();
			if (tools.size() >= 19)
				continue;
			for (size_t t = 0; t < tools.size(); t++)
			{
				const Element& e = sim->elements[tools[t]->GetToolID() & 0xFF];
				bool bright = ((e.Colour >> 16 & 0xFF) + (e.Colour >> 8 & 0xFF) + (e.Colour & 0xFF)) > 200;
				if (tools[t]->GetIdentifier().rfind("DEFAULT_PT_", 0) == 0 &&
					(e.Properties & TYPE_SOLID) && bright)
				{
					pick = {m, int(t), e.Colour};
					break;
				}
			}
		}
	}
	ui::Engine::Ref().g = nullptr;
	return pick;
}

// The real program on an X server of its own. A failed run keeps its pictures for a look.
struct EndToEnd : TempFolder
{
	Xvfb server;
	Display* d = nullptr;
	pid_t game = -1;
	Window w = 0;
	std::string id; // the window, for xdotool

	Pick pick; // the element every test draws with

	static bool ToolsPresent() { return under_x::ToolsPresent(); }
	void SetUp() override
	{
		TempFolder::SetUp();
		if (!ToolsPresent())
			GTEST_SKIP() << "Xvfb, xdotool or netpbm is not installed";
		pick = ChooseElement();
		ASSERT_GE(pick.menu, 0);
		Launch();
	}
	// Starts the server and the program and finds its window.
	void Launch()
	{
		ASSERT_TRUE(server.Start());
		setenv("DISPLAY", server.Name().c_str(), 1);
		d = XOpenDisplay(server.Name().c_str());
		ASSERT_NE(d, nullptr);
		game = under_x::StartProgram(folder, server.Name());
		ASSERT_GT(game, 0);
		ASSERT_TRUE(WaitFor([&] { return (w = FindWindow(d, DefaultRootWindow(d))) != 0; }, 10s));
		std::this_thread::sleep_for(500ms);
		id = std::to_string(w);
	}
	// Runs xdotool with the words, then gives the program a moment.
	void Xdo(std::vector<std::string> words, std::chrono::milliseconds pause)
	{
		words.insert(words.begin(), "xdotool");
		EXPECT_EQ(RunProgram(words), 0);
		std::this_thread::sleep_for(pause);
	}
	void At(int x, int y, std::chrono::milliseconds pause = 150ms)
	{
		Xdo({"mousemove", "--window", id, std::to_string(x), std::to_string(y)}, pause);
	}
	// The element through its menu (menus open on hover), paused, and a line across the
	// world at y from x = 100 to 300. Synthetic clicks are not taken: the pointer is moved
	// and pressed for real.
	void PickPauseAndDrawLine(int y)
	{
		At(620, 152 + 16 * pick.menu + 7);
		At(600, 152 + 16 * pick.menu + 7);
		At(573 - 31 * pick.tool + 15, 394);
		Xdo({"click", "1"}, 150ms);
		Xdo({"key", "--window", id, "space"}, 150ms);
		At(100, y);
		Xdo({"mousedown", "1"}, 150ms);
		for (int x = 120; x <= 300; x += 20)
			At(x, y);
		Xdo({"mouseup", "1"}, 150ms);
	}
	// The program's own screenshot key, with the pointer off the drawing.
	Image Screenshot(int n)
	{
		At(300, 300);
		Xdo({"key", "--window", id, "p"}, 150ms);
		const std::string name = "screenshot_00000" + std::to_string(n) + ".png";
		EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(name); }, 15s)) << name;
		std::this_thread::sleep_for(300ms);
		return ReadPng(name);
	}
	// Closes the window as a window manager would; the program must end with status 0.
	void Quit()
	{
		CloseWindow(d, w);
		int status = -1;
		bool ended = WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 10s);
		if (!ended)
		{
			kill(game, SIGKILL);
			waitpid(game, nullptr, 0);
		}
		game = -1;
		ASSERT_TRUE(ended);
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	}

	void TearDown() override
	{
		if (game > 0)
		{
			kill(game, SIGKILL);
			waitpid(game, nullptr, 0);
		}
		if (d)
			XCloseDisplay(d);
		if (HasFailure())
		{
			std::error_code ignored;
			std::filesystem::path keep = std::filesystem::temp_directory_path() / "fenmoss-e2e-failed";
			std::filesystem::create_directories(keep, ignored);
			for (const char* f : {"screenshot_000000.png", "screenshot_000001.png", "screenshot_000002.png", "window.png"})
				std::filesystem::copy_file(folder / f, keep / f, std::filesystem::copy_options::overwrite_existing, ignored);
			std::fprintf(stderr, "pictures of the failed run: %s\n", keep.c_str());
		}
		TempFolder::TearDown();
	}
};
}

TEST_F(EndToEnd, PickDrawPauseStepScreenshotAndQuit)
{
	PickPauseAndDrawLine(150);
	Xdo({"key", "--window", id, "f"}, 150ms);
	Image shot = Screenshot(0);
	ASSERT_EQ(shot.width, 612);
	ASSERT_EQ(shot.height, 384);
	int onLine = 0;
	for (int x = 110; x <= 290; x++)
		onLine += Near(shot.At(x, 150), pick.colour);
	EXPECT_GT(onLine, 150) << "the line is not in the element's colour " << std::hex << pick.colour;
	int elsewhere = 0;
	for (int x = 110; x <= 290; x++)
		elsewhere += Near(shot.At(x, 250), pick.colour);
	EXPECT_EQ(elsewhere, 0);

	// The window itself, for the toolbar: the pause button and the tool row. Without a window
	// manager it lies at the top left of the screen.
	Image window = under_x::GrabWindow("window.png");
	ASSERT_EQ(window.width, 629);
	ASSERT_EQ(window.height, 424);
	EXPECT_NE(window.At(613, 408), 0u) << "pause button border";
	EXPECT_NE(window.At(573, 385), 0u) << "first tool button";
	EXPECT_NE(window.At(613, 152 + 16 * pick.menu), 0u) << "menu button";
	EXPECT_EQ(window.At(100, 250), 0u) << "empty world";

	Quit();
	EXPECT_TRUE(std::filesystem::exists("fenmoss.pref"));
}

TEST_F(EndToEnd, SaveToComputerClearAndOpenFromTheLocalBrowser)
{
	auto xdo = [&](std::vector<std::string> words) { Xdo(std::move(words), 200ms); };
	auto at = [&](int x, int y) { At(x, y, 200ms); };
	auto screenshot = [&](int n) { return Screenshot(n); };
	// With ctrl held, the toolbar's save and open buttons are the local ones.
	auto ctrlClick = [&](int x, int y) {
		at(x, y);
		xdo({"keydown", "--window", id, "Control_L"});
		xdo({"click", "1"});
		xdo({"keyup", "--window", id, "Control_L"});
	};

	PickPauseAndDrawLine(150);
	Image drawn = screenshot(0);
	ASSERT_EQ(drawn.width, 612);
	EXPECT_GT(RowMatches(drawn, 150, 110, 290, pick.colour), 150);

	// Save through the dialog (the right half of the save button) with a typed name.
	ctrlClick(120, 415);
	xdo({"key", "--window", id, "m", "y", "space", "l", "i", "n", "e"});
	xdo({"key", "--window", id, "Return"});
	ASSERT_TRUE(WaitFor([] { return std::filesystem::exists("Saves/my line.cps"); }, 15s));

	// Clear the world.
	at(478, 415);
	xdo({"click", "1"});
	Image cleared = screenshot(1);
	EXPECT_EQ(RowMatches(cleared, 150, 110, 290, pick.colour), 0) << "the world was not cleared";

	// Open it again from the local save browser: its one tile, once the grid shows.
	ctrlClick(9, 415);
	auto tileShown = [&] {
		Image browser = under_x::GrabWindow("window.png");
		if (browser.width != 629 || browser.At(89, 200) != 0xFFFFFFu)
			return false; // not the browser's white frame yet
		for (int y = 109; y < 109 + 78; y++)
			if (browser.At(95 + 53, y) != 0u)
				return true; // the first tile's outline
		return false;
	};
	ASSERT_TRUE(WaitFor(tileShown, 15s)) << "the local save browser with its tile";
	at(89 + 4 + 2 + 53, 62 + 45 + 2 + 30);
	xdo({"click", "1"});
	Image opened = screenshot(2);
	EXPECT_GT(RowMatches(opened, 150, 110, 290, pick.colour), 150) << "the drawing did not come back";
	EXPECT_EQ(RowMatches(opened, 250, 110, 290, pick.colour), 0);

	Quit();
}

TEST_F(EndToEnd, CopyAndPasteALineWithItsPreview)
{
	auto xdo = [&](std::vector<std::string> words) { Xdo(std::move(words), 200ms); };
	PickPauseAndDrawLine(150);

	// Copy a box around the line, then paste: the copy follows the pointer, half see-through.
	xdo({"key", "--window", id, "ctrl+c"});
	At(90, 140);
	xdo({"mousedown", "1"});
	At(200, 150);
	At(310, 160);
	xdo({"mouseup", "1"});
	xdo({"key", "--window", id, "ctrl+v"});
	At(200, 260);
	At(201, 260, 500ms);
	Image placing = under_x::GrabWindow("window.png");
	ASSERT_EQ(placing.width, 629);
	int shown = 0;
	for (int y = 250; y < 270; y++)
		for (int x = 110; x <= 290; x++)
			shown += placing.At(x, y) != 0u;
	EXPECT_GT(shown, 150) << "no preview of the copy under the pointer";

	xdo({"mousedown", "1"});
	xdo({"mouseup", "1"});
	Image pasted = Screenshot(0);
	ASSERT_EQ(pasted.width, 612);
	EXPECT_GT(RowMatches(pasted, 150, 110, 290, pick.colour), 150) << "the original line";
	int best = 0;
	for (int y = 250; y < 270; y++)
		best = std::max(best, RowMatches(pasted, y, 110, 290, pick.colour));
	EXPECT_GT(best, 150) << "the pasted line";
	Quit();
}
