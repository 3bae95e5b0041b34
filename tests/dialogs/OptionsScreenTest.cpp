/*
 * Works the options screen as a user would and checks that each choice reaches the simulation, the
 * engine or the stored preferences. Open builds the controller over the fixture's model and client
 * and shows its view; Tick and Choose then send clicks, with Box and List finding the controls.
 * Scale, fullscreen and fast quit live in the engine and not in the screen, so TearDown sets them
 * back. The controller has to go before the model and client it was built on.
 */
#include "GameDialogFixture.h"

#include "dialogs/ErrorMessage.h"
#include "dialogs/OptionsController.h"
#include "dialogs/OptionsView.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"

namespace
{
struct OptionsTest : GameDialogTest
{
	int exits = 0;
	std::unique_ptr<OptionsController> options;
	OptionsView* view = nullptr;

	void Open()
	{
		options = std::make_unique<OptionsController>(model.get(), new ExitCount(&exits), *client);
		view = options->GetView();
		engine.ShowWindow(view);
	}
	void TearDown() override
	{
		// Must come first: the base TearDown destroys the model and the client that the controller
		// was given.
		options.reset();
		engine.SetScale(1);
		engine.SetFullscreen(false);
		engine.SetFastQuit(true);
		GameDialogTest::TearDown();
	}
	// A click on the box's square, as a user ticks it (hints lie over the rest of the line).
	void Tick(ui::Checkbox* box)
	{
		const ui::Point p = box->GetScreenPos();
		ClickAt(p.X + 8, p.Y + 8);
	}
	ui::Checkbox* Box(const std::string& prefix) { return Find<ui::Checkbox>(view, prefix); }
	// The three lists, top to bottom.
	ui::DropDown* List(int index)
	{
		// The count moves only on drop-downs, because the cast is tested first. Index 2 therefore
		// means the third list, whatever lies between them.
		int seen = 0;
		for (unsigned i = 0; i < view->GetComponentCount(); i++)
			if (auto* d = dynamic_cast<ui::DropDown*>(view->GetComponent(i)); d && seen++ == index)
				return d;
		return nullptr;
	}
};

TEST_F(OptionsTest, TheLargeScreenNeedsADesktopTwiceTheWindowsSize)
{
	struct Case
	{
		int desktopWidth, desktopHeight;
		bool accepted;
	};
	// Twice 629 x 424 is 1258 x 848, so 1280 x 800 is wide enough but 48 too low.
	const Case cases[] = {{1280, 1024, true}, {1280, 800, false}, {0, 0, false}}; // 0 x 0: no size reported
	for (const auto& c : cases)
	{
		engine.SetMaxSize(c.desktopWidth, c.desktopHeight);
		Open();
		Tick(Box("Large screen"));
		auto* error = dynamic_cast<ErrorMessage*>(engine.GetWindow());
		EXPECT_EQ(error != nullptr, !c.accepted) << c.desktopHeight;
		EXPECT_EQ(engine.GetScale(), c.accepted ? 2 : 1);
		// After a refusal the box must jump back, or it would show a scale that is not in use.
		EXPECT_EQ(Box("Large screen")->GetChecked(), c.accepted);
		// The default 0 matches neither result, so the preference must really have been written,
		// also after a refusal.
		EXPECT_EQ(client->GetPrefInteger("Scale", 0), c.accepted ? 2 : 1);
		if (error)
		{
			EXPECT_EQ(static_cast<ui::Label*>(error->GetComponent(0))->GetText(), "Screen resolution error");
			EXPECT_EQ(static_cast<ui::Label*>(error->GetComponent(1))->GetText(), "Your screen size is too small to use this scale mode.");
			Key(13);
		}
		EXPECT_EQ(engine.GetWindow(), view);
		options.reset();
		// The next case expects to start at the normal scale.
		engine.SetScale(1);
	}
}

TEST_F(OptionsTest, CheckBoxesWriteTheSimulationAndTheDisplaySettings)
{
	Open();
	Tick(Box("Heat simulation"));
	// The field works the other way round from the box: the first click clears the box and gives
	// 1, the second ticks it and gives 0.
	EXPECT_EQ(sim->legacyEnable, 1);
	Tick(Box("Heat simulation"));
	EXPECT_EQ(sim->legacyEnable, 0);

	Tick(Box("Newtonian gravity"));
	EXPECT_EQ(sim->gravityField->enabled, 1);
	EXPECT_TRUE(Box("Newtonian gravity")->GetChecked());
	Tick(Box("Newtonian gravity"));
	EXPECT_EQ(sim->gravityField->enabled, 0);
	EXPECT_FALSE(Box("Newtonian gravity")->GetChecked());

	Tick(Box("Ambient heat"));
	EXPECT_EQ(sim->ambientHeatEnable, 1);
	Tick(Box("Water equalisation"));
	EXPECT_EQ(sim->waterEEnabled, 1);

	Tick(Box("Fullscreen"));
	EXPECT_TRUE(engine.GetFullscreen());
	EXPECT_TRUE(client->GetPrefBool("Fullscreen", false));
	Tick(Box("Fast Quit"));
	EXPECT_FALSE(engine.GetFastQuit());
	// The default is the opposite of what is expected, so a preference that was never stored
	// fails.
	EXPECT_FALSE(client->GetPrefBool("FastQuit", true));
}

TEST_F(OptionsTest, ListsSetTheAirGravityAndEdgeModes)
{
	Open();
	Choose(List(0), "No Update");
	EXPECT_EQ(sim->airField->airMode, 4);
	Choose(List(1), "Radial");
	EXPECT_EQ(sim->gravityMode, 2);
	Choose(List(2), "Solid");
	// The edge mode is held in the model and in the simulation, and both must follow.
	EXPECT_EQ(model->GetEdgeMode(), 1);
	EXPECT_EQ(sim->edgeMode, 1);
	EXPECT_EQ(List(0)->GetOption().first, "No Update");
	EXPECT_EQ(engine.GetWindow(), view);
}

TEST_F(OptionsTest, OpensShowingTheCurrentState)
{
	// All of this is set before Open, since the test is about what the screen shows at its start.
	sim->ambientHeatEnable = 1;
	sim->legacyEnable = 1;
	sim->gravityMode = 1;
	sim->airField->airMode = 3;
	model->SetEdgeMode(1);
	Open();
	EXPECT_TRUE(Box("Ambient heat")->GetChecked());
	EXPECT_FALSE(Box("Heat simulation")->GetChecked());
	EXPECT_FALSE(Box("Large screen")->GetChecked());
	EXPECT_TRUE(Box("Fast Quit")->GetChecked());
	EXPECT_EQ(List(0)->GetOption().first, "Off");
	EXPECT_EQ(List(1)->GetOption().first, "Off");
	EXPECT_EQ(List(2)->GetOption().first, "Solid");
}

TEST_F(OptionsTest, OkEscapeAndAPressOutsideEndTheScreen)
{
	for (const char* how : {"ok", "escape", "return", "outside"})
	{
		// Started afresh, so that one exit is counted for each way of leaving.
		exits = 0;
		Open();
		const std::string h = how;
		if (h == "ok")
			ClickOn(Find<ui::Button>(view, "OK"));
		else if (h == "outside")
			ClickAt(5, 5);
		else
			Key(h == "escape" ? 27 : 13);
		EXPECT_EQ(exits, 1) << how;
		// The controller outlives its screen and can still be asked; the test frees it below.
		EXPECT_TRUE(options->HasExited) << how;
		EXPECT_EQ(engine.GetWindow(), nullptr) << how;
		options.reset();
	}
}

TEST_F(OptionsTest, LayoutHasTheHintsAfterTheDisplayBoxesAndTheOkBar)
{
	Open();
	EXPECT_EQ(view->Size, ui::Point(300, 290));
	EXPECT_EQ(view->Position, ui::Point((629 - 300) / 2, (424 - 290) / 2));
	const ui::Button* ok = Find<ui::Button>(view, "OK");
	// The bar fills the bottom: 290 - 16 = 274.
	EXPECT_EQ(ok->Position, ui::Point(0, 274));
	EXPECT_EQ(ok->Size, ui::Point(300, 16));
	EXPECT_EQ(List(0)->Position, ui::Point(212, 146));
	EXPECT_EQ(DrawnOutside(view), 0);
}
}
