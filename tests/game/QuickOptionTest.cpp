/*
 * Checks the row of quick option buttons against the settings behind them. The fixture builds the
 * options on the model with a console opener that counts its calls. Perform flips a setting, and
 * the tests then compare the setting itself, the option's toggle, the state a listener heard and
 * the info tip. Changes made through the model must reach the listeners too.
 */
#include "GameFixture.h"

#include "game/QuickOption.h"
#include "graphics/Renderer.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

namespace
{
struct ConsoleCounter : ConsoleOpener
{
	int shown = 0;
	void ShowConsole() override { shown++; }
};

// What a toggle button copies: the state at each call.
struct StateListener : QuickOptionListener
{
	std::vector<bool> states;
	void OnValueChanged(QuickOption* option) override { states.push_back(option->GetToggle()); }
};

struct QuickOptionTest : GameTest
{
	ConsoleCounter console;
	void SetUp() override
	{
		GameTest::SetUp();
		model->BuildQuickOptionMenu(&console);
	}
	void TearDown() override
	{
		// The field is reached through the model's simulation, so it has to be stopped before the
		// base fixture is torn down.
		model->GetSimulation()->gravityField->Stop();
		GameTest::TearDown();
	}
	// Finds an option by its one-letter icon and gives null when none has it.
	QuickOption* Option(const std::string& icon)
	{
		for (QuickOption* q : model->GetQuickOptions())
			if (q->GetIcon() == icon)
				return q;
		return nullptr;
	}
};
}

TEST_F(QuickOptionTest, SixOptionsInOrder)
{
	std::vector<std::string> icons, descriptions;
	for (QuickOption* q : model->GetQuickOptions())
	{
		icons.push_back(q->GetIcon());
		descriptions.push_back(q->GetDescription());
		EXPECT_EQ(q->GetType(), QuickOption::Toggle);
	}
	EXPECT_EQ(icons, (std::vector<std::string>{"P", "G", "D", "N", "A", "C"}));
	EXPECT_EQ(descriptions, (std::vector<std::string>{"Sand effect", "Draw gravity field", "Draw decorations",
								"Newtonian Gravity", "Ambient heat", "Show Console"}));
}

TEST_F(QuickOptionTest, EachToggleFlipsItsSettingAndShowsIt)
{
	Simulation* sim = model->GetSimulation();
	Renderer* ren = model->GetRenderer();
	struct Case
	{
		const char* icon;
		std::function<bool()> setting;
		const char* tipOn;  // info tip after switching on; null: the tip is left alone
		const char* tipOff;
	};
	const Case cases[] = {
		{"P", [&] { return sim->prettyPowders != 0; }, nullptr, nullptr},
		{"G", [&] { return ren->showGravityField; }, "Gravity Grid: On", "Gravity Grid: Off"},
		{"D", [&] { return ren->decorationsEnabled != 0; }, "Decorations Layer: On", "Decorations Layer: Off"},
		{"N", [&] { return sim->gravityField->enabled != 0; }, "Newtonian Gravity: On", "Newtonian Gravity: Off"},
		{"A", [&] { return sim->ambientHeatEnable != 0; }, "Ambient Heat: On", "Ambient Heat: Off"},
	};
	for (const Case& c : cases)
	{
		QuickOption* q = Option(c.icon);
		ASSERT_NE(q, nullptr);
		StateListener listener;
		q->AddListener(&listener);
		// Two flips cover both directions whatever state the setting starts in, and leave it as it
		// was.
		for (int flip = 0; flip < 2; flip++)
		{
			bool const before = c.setting();
			model->SetInfoTip("unchanged");
			q->Perform();
			EXPECT_EQ(c.setting(), !before) << c.icon;
			EXPECT_EQ(q->GetToggle(), !before) << c.icon;
			ASSERT_FALSE(listener.states.empty());
			EXPECT_EQ(listener.states.back(), !before) << c.icon;
			// A setting that was on before the flip is now off, so before = true picks tipOff and
			// false picks tipOn. A case without tips expects the marker text set above to survive.
			std::string const expected = c.tipOn ? (before ? c.tipOff : c.tipOn) : "unchanged";
			EXPECT_EQ(model->GetInfoTip(), expected) << c.icon;
		}
	}
}

TEST_F(QuickOptionTest, ConsoleOptionOpensTheConsoleAndStaysOff)
{
	QuickOption* c = Option("C");
	StateListener listener;
	c->AddListener(&listener);
	c->Perform();
	EXPECT_EQ(console.shown, 1);
	// One notice with the value false: the listener is told, but the toggle does not switch on.
	EXPECT_EQ(listener.states, (std::vector<bool>{false}));
}

TEST_F(QuickOptionTest, ModelChangesRefreshTheButtons)
{
	StateListener heat;
	Option("A")->AddListener(&heat);
	model->SetAHeatEnable(true); // as from a shortcut or the options screen
	EXPECT_EQ(heat.states, (std::vector<bool>{true}));
	model->ClearSimulation();
	// Clearing the simulation is heard as well; just the count is checked here, 1 before and 2
	// after.
	EXPECT_EQ(heat.states.size(), 2u);
	RecordingView view;
	model->AddObserver(&view); // registering refreshes them once
	EXPECT_EQ(heat.states.size(), 3u);
	model->RemoveObserver(&view);
}
