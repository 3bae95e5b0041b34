/*
 * Drives the console window with key presses and checks its history, its rows and when it closes.
 * Keys go to the ConsoleView, the ConsoleController passes a finished line to a command interface,
 * and the model stores the line with its answer. An echo interface stands in for the script
 * language, so the answers are predictable. History is also written to the client preferences,
 * from which a new controller reads it back.
 */
#include "ScriptFixture.h"

#include "scripting/Console.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "simulation/ElementIds.h"

namespace
{
// Remembers the lines it was given and answers each with "ok " and the line.
struct EchoInterface : CommandInterface
{
	std::vector<std::string> lines;
	EchoInterface() : CommandInterface(nullptr, nullptr) {}
	int Command(std::string command) override
	{
		lines.push_back(command);
		lastError = "ok " + command;
		return 0;
	}
};

constexpr int RETURN = 13, ESCAPE = 27, BACKQUOTE = 96, UP = 273, DOWN = 274;
}

struct ConsoleScreen : ScriptFixture
{
	EchoInterface echo;
	std::unique_ptr<ConsoleController> console;
	// A window below the console gives the engine something to return to, so closing the console
	// changes the top window.
	ui::Window base{ui::Point(0, 0), ui::Point(629, 424)};

	void SetUp() override
	{
		ScriptFixture::SetUp();
		ui::Engine::Ref().ShowWindow(&base);
		console = std::make_unique<ConsoleController>(nullptr, &echo, *client);
		ui::Engine::Ref().ShowWindow(console->GetView());
	}
	void TearDown() override
	{
		console.reset();
		// The engine works with pointers to windows that belong to this fixture, so they are
		// closed before the fixture goes away.
		while (ui::Engine::Ref().GetWindow())
			ui::Engine::Ref().CloseWindow();
		ScriptFixture::TearDown();
	}
	ConsoleView* view() { return console->GetView(); }
	void type(const std::string& text)
	{
		// A typed character is sent both as key and as character code. The press function sends 0
		// as the character, so control keys add no text.
		for (char c : text)
			view()->DoKeyPress(c, uint16_t(c), false, false, false);
	}
	void press(int key) { view()->DoKeyPress(key, 0, false, false, false); }
	void enter(const std::string& line)
	{
		type(line);
		press(RETURN);
	}
	bool open() { return ui::Engine::Ref().GetWindow() == view(); }
	std::string field() { return view()->GetCommandField()->GetText(); }
};

TEST_F(ConsoleScreen, HistoryKeepsTheNewest25AcrossARestart)
{
	for (int i = 0; i < 26; i++)
		enter("line" + std::to_string(i));
	// 26 lines are one too many, so line0 drops out.
	auto history = console->GetModel()->GetPreviousCommands();
	ASSERT_EQ(history.size(), 25u);
	EXPECT_EQ(history.front().command, "line1");
	EXPECT_EQ(history.back().result, "ok line25");
	console.reset();
	std::vector<std::string> stored = client->GetPrefStringArray("Console.History");
	ASSERT_EQ(stored.size(), 25u);
	EXPECT_EQ(stored.back(), "line25");

	// The first client is shut down before the second is built, so that the new one reads the
	// saved preferences.
	client->Shutdown();
	Client restarted;
	ConsoleController again(nullptr, &echo, restarted);
	history = again.GetModel()->GetPreviousCommands();
	ASSERT_EQ(history.size(), 25u);
	EXPECT_EQ(history.front().command, "line1");
	EXPECT_EQ(history.back().result, ""); // results are not kept
}

TEST_F(ConsoleScreen, ALongStoredHistoryKeepsItsNewest25)
{
	std::vector<std::string> stored;
	for (int i = 0; i < 30; i++)
		stored.push_back("s" + std::to_string(i));
	client->SetPrefStringArray("Console.History", stored);
	ConsoleController second(nullptr, &echo, *client);
	auto history = second.GetModel()->GetPreviousCommands();
	ASSERT_EQ(history.size(), 25u);
	EXPECT_EQ(history.front().command, "s5");
	// The index 25 is one past the newest entry, the place of the line still being typed.
	EXPECT_EQ(second.GetModel()->GetCurrentCommandIndex(), 25);
}

TEST_F(ConsoleScreen, UpAndDownWalkTheHistory)
{
	press(UP);
	press(DOWN);
	EXPECT_EQ(field(), "");
	enter("a");
	enter("b");
	// The index starts at 2. Up moves it to 1 and 0 and then holds, so the third press still shows
	// "a". Down leads back to 1 and 2, where the field is empty, and holds there too.
	press(UP);
	EXPECT_EQ(field(), "b");
	press(UP);
	press(UP);
	EXPECT_EQ(field(), "a");
	press(DOWN);
	press(DOWN);
	EXPECT_EQ(field(), "");
	press(DOWN);
	EXPECT_EQ(console->GetModel()->GetCurrentCommandIndex(), 2);
}

TEST_F(ConsoleScreen, RowsShowTheNewestEight)
{
	for (int i = 0; i < 9; i++)
		enter("c" + std::to_string(i));
	// Each entry has two rows, the result at an even index and the command after it, newest first.
	// Eight entries fit, so c0 is gone and row 15 is the command of the eighth newest, c1. The
	// pairs are 16 pixels apart: 118 - 7 * 16 = 6.
	const auto& rows = view()->GetCommandList();
	ASSERT_EQ(rows.size(), 16u);
	EXPECT_EQ(rows[0]->Position, ui::Point(314, 118)); // the newest result, right above the line
	EXPECT_EQ(rows[1]->GetText(), "c8");
	EXPECT_EQ(rows[15]->GetText(), "c1");
	EXPECT_EQ(rows[15]->Position.Y, 6);
}

TEST_F(ConsoleScreen, KeysThatClose)
{
	type("ab");
	// The key closes the window without being typed, so the text is still there when the console
	// is shown again.
	press(BACKQUOTE);
	EXPECT_FALSE(open());
	EXPECT_EQ(field(), "ab");
	ui::Engine::Ref().ShowWindow(view());
	press(ESCAPE);
	EXPECT_FALSE(open());

	ui::Engine::Ref().ShowWindow(view());
	view()->GetCommandField()->SetText("");
	press(RETURN); // an empty line runs, adds nothing and closes
	EXPECT_FALSE(open());
	EXPECT_EQ(echo.lines.back(), "");
	EXPECT_TRUE(console->GetModel()->GetPreviousCommands().empty());

	ui::Engine::Ref().ShowWindow(view());
	// The blank after "!load" matters: without it the line is run like any other and the console
	// stays open.
	enter("!load1234");
	EXPECT_TRUE(open());
	enter("!load 1234");
	EXPECT_FALSE(open());
	EXPECT_EQ(echo.lines.back(), "!load 1234");
}

TEST_F(ConsoleScreen, TheLineIsColouredAsItIsTyped)
{
	// The local controller hides the fixture's member of the same name, hence this->lua for the
	// interface.
	ConsoleController lua(nullptr, this->lua.get(), *client);
	ui::Textbox* box = lua.GetView()->GetCommandField();
	for (char c : std::string("!kill 5"))
		lua.GetView()->DoKeyPress(c, uint16_t(c), false, false, false);
	// The colour marks must stay out of the field's text, since that text is what gets run and
	// stored. They appear only in the formatted copy.
	EXPECT_EQ(box->GetText(), "!kill 5");
	EXPECT_EQ(lua.FormatCommand(box->GetText()), "!\x08tkill \x08o5 ");
	// The Lua interface behind a real console runs the command.
	put(PT_DUST, 10, 10);
	lua.EvaluateCommand("!set type all dust");
	EXPECT_EQ(lua.GetModel()->GetPreviousCommands().back().result, "1");
}
