// The game screen with its Lua interface and console, as the program runs them.
#include "GameScreenFixture.h"

#include <fstream>

#include "scripting/CommandInterface.h"
#include "scripting/Console.h"
#include "simulation/ElementIds.h"
#include "ui/Textbox.h"

struct ScreenScripting : ScreenTest
{
	void TearDown() override
	{
		// The console's window belongs to its controller, not to the fixture.
		while (Top() && Top() != view)
			engine.CloseWindow();
		ScreenTest::TearDown();
	}
	void Type(const std::string& text)
	{
		for (char ch : text)
			Top()->DoKeyPress(ch, uint16_t(ch), false, false, false);
		Top()->DoKeyPress(13, 0, false, false, false);
	}
};

TEST_F(ScreenScripting, AutorunRunsOnTheFirstFrameOnly)
{
	std::ofstream("autorun.lua") << "fnm.create(10, 10, 'dust')\n";
	Frame();
	Frame();
	EXPECT_EQ(Count(PT_DUST), 1);
}

TEST_F(ScreenScripting, TheConsoleKeyOpensTheConsoleOverTheGame)
{
	view->DoKeyPress('`', '`', false, false, false);
	ASSERT_NE(Top(), view);
	Type("!create dust 20,20");
	EXPECT_EQ(Count(PT_DUST), 1);
	Type("!load 1234"); // closes the console and asks the screen for the preview
	EXPECT_EQ(Top(), view);
	ASSERT_EQ(c->previews.size(), 1u);
	EXPECT_EQ(c->previews[0], 1234);

	// The same console comes back, with its history, and the history outlives the screen.
	c->ShowConsole();
	Top()->DoKeyPress(273, 0, false, false, false);
	auto* console = dynamic_cast<ConsoleView*>(Top());
	ASSERT_NE(console, nullptr);
	EXPECT_EQ(console->GetCommandField()->GetText(), "!load 1234");
	engine.CloseWindow();
	c.reset();
	std::vector<std::string> stored = client->GetPrefStringArray("Console.History");
	EXPECT_EQ(stored, (std::vector<std::string>{"!create dust 20,20", "!load 1234"}));
}

TEST_F(ScreenScripting, AScriptCanConsumeAKey)
{
	ASSERT_EQ(c->GetCommandInterface()->Command("fnm.register_keypress(function(k) if k == 'p' then return false end end)"), 0);
	bool paused = model->GetPaused();
	EXPECT_FALSE(c->KeyPress('p', 'p', false, false, false));
	EXPECT_EQ(model->GetPaused(), paused);
}
