/*
 * Follows command-line words from parsing, through the settings they change in the client's
 * preferences, to the save file or link opened at startup. Preferences stay in the client between
 * ApplyArguments calls, so the order of the checks within a test matters: an empty command line
 * shows what an earlier one stored.
 */
#include "game/GameScreenFixture.h"

#include <filesystem>
#include <fstream>

#include "app/Startup.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "dialogs/ErrorMessage.h"
#include "simulation/ElementIds.h"

namespace
{
ArgumentMap Parse(std::vector<std::string> words)
{
	// There is no closing null pointer, so parsing has to go by the count. The words are taken by
	// value to give writable characters that last for the call.
	std::vector<char*> argv = {const_cast<char*>("fenmoss")};
	for (std::string& w : words)
		argv.push_back(w.data());
	return parse_arguments(int(argv.size()), argv.data());
}

// The message of the error dialog on top, or empty when none is shown.
std::string ShownError(ui::Window* top, GameView* view)
{
	return top && top != view && dynamic_cast<ErrorMessage*>(top) ? "shown" : "";
}
}

TEST(CommandLine, ReadingRules)
{
	ArgumentMap a = Parse({"scale:3", "kioskmode", "proxy:false", "open", "a.cps", "ddir", "/tmp", "fmsave",
		"fmsave:12#x", "sound"});
	// The words above set six options and leave sound unread, yet the map has nine entries:
	// options that were not given have one too.
	EXPECT_EQ(a.size(), 9u);
	EXPECT_EQ(a["scale"], "3");
	EXPECT_EQ(a["kiosk"], "true");
	EXPECT_EQ(a["proxy"], "false");
	EXPECT_EQ(a["open"], "a.cps");
	EXPECT_EQ(a["ddir"], "/tmp");
	EXPECT_EQ(a["fmsave"], "fmsave:12#x");
	EXPECT_EQ(a["sound"], "false"); // after the save link nothing is read

	// A key with nothing after it, at the colon or at the end of the words, gives an empty value.
	ArgumentMap b = Parse({"scale:", "open"});
	EXPECT_EQ(b["scale"], "");
	EXPECT_EQ(b["open"], "");
	EXPECT_EQ(Parse({"fmsave"})["fmsave"], "");
}

TEST_F(ScreenTest, ScaleIsStoredAsGivenAndRunsAtOne)
{
	StartupSettings s = ApplyArguments(Parse({"scale:3"}), *client);
	EXPECT_EQ(s.scale, 1);
	EXPECT_EQ(client->GetPrefInteger("Scale", 0), 3);
	EXPECT_EQ(ApplyArguments(Parse({"scale:2"}), *client).scale, 2);
	// With no argument the scale comes from the preference that the line before stored.
	EXPECT_EQ(ApplyArguments(Parse({}), *client).scale, 2);
}

TEST_F(ScreenTest, KioskPersistsFullScreen)
{
	EXPECT_FALSE(ApplyArguments(Parse({}), *client).fullscreen);
	EXPECT_TRUE(ApplyArguments(Parse({"kiosk"}), *client).fullscreen);
	client->WritePrefs();
	// A second client can know of the kiosk setting only through what WritePrefs saved.
	Client again;
	EXPECT_TRUE(ApplyArguments(Parse({}), again).fullscreen);
}

TEST_F(ScreenTest, ProxyFalseStaysDirect)
{
	// Only the first colon separates key and value, so the port stays in the value.
	EXPECT_EQ(ApplyArguments(Parse({"proxy:host:8080"}), *client).proxy, "host:8080");
	EXPECT_EQ(ApplyArguments(Parse({}), *client).proxy, "host:8080");
	EXPECT_EQ(ApplyArguments(Parse({"proxy:false"}), *client).proxy, "");
	EXPECT_EQ(ApplyArguments(Parse({}), *client).proxy, "");
}

TEST_F(ScreenTest, OpenLoadsALocalSaveAfterDdir)
{
	sim->CreatePart(-1, 50, 50, PT_STNE);
	std::vector<uint8_t> bytes = sim->SaveWhole()->ToBytes();
	// The world is emptied so that the one stone particle counted at the end must come from the
	// file.
	sim->Clear();
	std::filesystem::create_directory("elsewhere");
	std::ofstream("elsewhere/world.cps", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
		std::streamsize(bytes.size()));

	// The folder is named after the file but entered before the file is opened, so the plain name
	// world.cps is found inside it.
	ArgumentMap a = Parse({"open", "world.cps", "ddir", "elsewhere"});
	EnterWorkingDirectory(a);
	OpenStartupFile(*c, a["open"]);
	EXPECT_EQ(Top(), view);
	ASSERT_NE(model->GetSaveFile(), nullptr);
	EXPECT_EQ(model->GetSaveFile()->GetFileName(), "world.cps");
	EXPECT_EQ(Count(PT_STNE), 1);
}

TEST_F(ScreenTest, StartupLoadFailuresShowAMessage)
{
	struct Case
	{
		const char* file;     // written with this content unless null
		const char* content;
		bool shown;
	} files[] = {{nullptr, nullptr, true}, {"empty.cps", "", true}, {"bad.cps", "not a save", true}};
	for (const Case& k : files)
	{
		std::string path = k.file ? k.file : "missing.cps";
		if (k.file)
			std::ofstream(path) << k.content;
		OpenStartupFile(*c, path);
		EXPECT_EQ(ShownError(Top(), view), k.shown ? "shown" : "") << path;
		if (Top() != view)
		{
			// Each dialog is closed and deleted before the next case; one left on top would make
			// that case look as if it had failed to load.
			ui::Window* w = Top();
			engine.CloseWindow();
			delete w;
		}
	}

	// The offline client cannot fetch a save: the link fails; other links are ignored.
	struct Link
	{
		// A link with the fmsave prefix shows the error even when its id is empty or not a number.
		const char* link;
		bool shown;
	} links[] = {{"fmsave:123#Title", true}, {"fmsave:#x", true}, {"fmsave:abc", true}, {"http://x/1", false}};
	for (const Link& k : links)
	{
		OpenStartupLink(*c, *client, k.link);
		EXPECT_EQ(ShownError(Top(), view), k.shown ? "shown" : "") << k.link;
		if (Top() != view)
		{
			ui::Window* w = Top();
			engine.CloseWindow();
			delete w;
		}
	}
	EXPECT_EQ(model->GetSave(), nullptr);
}
