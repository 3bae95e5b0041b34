/*
 * Checks what a GameModel takes from the preferences and the Client when it is built, and what it
 * leaves behind when it is destroyed. Several tests change the model, call Restart and read the
 * new model, so a value has to pass through the preferences file and not just through memory.
 * Restart replaces both client and model, so a pointer fetched from the old pair has to be fetched
 * again. The sign-in and stamp tests rebuild only the model on the same Client, because those
 * values reach the next model through the Client.
 */
#include "GameFixture.h"
#include "client/ClientWrites.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "game/GameModelException.h"
#include "game/tool/DecorationTool.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

TEST_F(GameTest, RendererStartsWithFireEffectsAndBasicWithoutStoredModes)
{
	Renderer* ren = model->GetRenderer();
	EXPECT_EQ(ren->GetRenderModes(), (std::vector<uint32_t>{RENDER_FIRE, RENDER_EFFE, RENDER_BASC}));
	EXPECT_TRUE(ren->GetDisplayModes().empty());
	EXPECT_EQ(ren->GetColourMode(), COLOUR_DEFAULT);
	EXPECT_FALSE(ren->showGravityField);
	EXPECT_TRUE(model->GetDecoration());
	EXPECT_EQ(model->GetEdgeMode(), 0);

	// Stored modes replace the defaults exactly; empty lists keep them.
	Restart(R"({"Renderer": {"RenderModes": ["f381"], "DisplayModes": [], "ColourMode": "1"}})");
	// Modes are stored as hexadecimal text, so "f381" is read as 0xF381. The list of one entry
	// replaces all three defaults instead of adding to them.
	EXPECT_EQ(model->GetRenderer()->GetRenderModes(), (std::vector<uint32_t>{RENDER_BASC}));
	EXPECT_TRUE(model->GetRenderer()->GetDisplayModes().empty());
	EXPECT_EQ(model->GetRenderer()->GetColourMode(), COLOUR_HEAT);
	Restart(R"({"Renderer": {"RenderModes": []}})");
	EXPECT_EQ(model->GetRenderer()->GetRenderModes().size(), 3u);
}

TEST_F(GameTest, DecorationColourFromPreferences)
{
	struct Case
	{
		const char* prefs;
		ui::Colour colour;
	};
	// A channel that is missing or unusable keeps its own default, so one bad entry does not spoil
	// the other three. "ffffffff" gives 255, so it is not taken as -1 and raised to 0.
	const Case cases[] = {
		{R"({})", ui::Colour(200, 100, 50, 255)},
		{R"({"Decoration": {"Red": "12c"}})", ui::Colour(255, 100, 50, 255)}, // 300 is capped
		{R"({"Decoration": {"Red": "ffffffff", "Blue": "7", "Alpha": "0"}})", ui::Colour(255, 100, 7, 0)},
		{R"({"Decoration": {"Green": 12, "Alpha": true}})", ui::Colour(200, 100, 50, 255)}, // not hex text
	};
	for (const Case& c : cases)
	{
		Restart(c.prefs);
		EXPECT_EQ(model->GetColourSelectorColour(), c.colour) << c.prefs;
		// The stored colour has to reach the decoration tools as well as the selector, since the
		// tools hold channels of their own.
		auto* set = dynamic_cast<DecorationTool*>(model->GetToolFromIdentifier("DEFAULT_DECOR_SET"));
		ASSERT_NE(set, nullptr);
		EXPECT_EQ(ui::Colour(set->Red, set->Green, set->Blue, set->Alpha), c.colour) << c.prefs;
	}
}

TEST_F(GameTest, SettingsSurviveARestart)
{
	Renderer* ren = model->GetRenderer();
	ren->SetRenderModes({RENDER_BLOB, RENDER_EFFE});
	ren->SetDisplayModes({DISPLAY_AIRP, DISPLAY_PERS});
	ren->SetColourMode(COLOUR_GRAD);
	model->ShowGravityGrid(true);
	model->SetDecoration(false);
	model->SetColourSelectorColour(ui::Colour(1, 2, 3, 4));
	model->SetEdgeMode(1);
	Restart();
	// The renderer came from the model that Restart destroyed, so the old pointer must not be used
	// any more.
	ren = model->GetRenderer();
	EXPECT_EQ(ren->GetRenderModes(), (std::vector<uint32_t>{RENDER_BLOB, RENDER_EFFE}));
	EXPECT_EQ(ren->GetDisplayModes(), (std::vector<uint32_t>{DISPLAY_AIRP, DISPLAY_PERS}));
	EXPECT_EQ(ren->GetColourMode(), COLOUR_GRAD);
	EXPECT_TRUE(model->GetGravityGrid());
	EXPECT_FALSE(model->GetDecoration());
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(1, 2, 3, 4));
	EXPECT_EQ(model->GetEdgeMode(), 1);
	EXPECT_EQ(model->GetSimulation()->edgeMode, 1);
	EXPECT_EQ(client->GetPrefString("Simulation.EdgeMode", ""), "1"); // stored as hexadecimal text
}

TEST_F(GameTest, ASolidEdgeIsStoredAsVoidAfterALoad)
{
	model->SetEdgeMode(1);
	SaveFile file("Saves/a.cps");
	file.SetGameSave(model->GetSimulation()->SaveWhole().release());
	// Loading sets the simulation's edge mode to 0 while the model's own mode stays 1. The 0 is
	// what ends up in the preferences.
	model->SetSaveFile(&file);
	Restart();
	EXPECT_EQ(model->GetEdgeMode(), 0);
	// The fallback of -1 tells a stored 0 from a missing entry.
	EXPECT_EQ(client->GetPrefInteger("Simulation.EdgeMode", -1), 0);
}

TEST_F(GameTest, SignedInUserComesFromTheClient)
{
	EXPECT_EQ(model->GetUser().ID, 0);
	RecordingView view;
	model->AddObserver(&view);
	// AddObserver sends a first round of notifications at once; clearing them leaves just those
	// caused by the calls below.
	view.heard.clear();
	model->SetUser(User(42, "sam"));
	EXPECT_EQ(client->GetAuthUser().ID, 42);
	EXPECT_EQ(view.heard, (std::vector<std::string>{"User"}));
	model->RemoveObserver(&view);
	// A later model starts with the Client's signed-in user.
	model.reset();
	model = std::make_unique<GameModel>(*client);
	EXPECT_EQ(model->GetUser().ID, 42);
	EXPECT_EQ(model->GetUser().Username, "sam");
}

TEST_F(GameTest, VotingWithoutAnOnlineSaveDoesNothingAndAFailedVoteThrows)
{
	EXPECT_NO_THROW(model->SetVote(1));
	SaveInfo save(9, 0, 0, 0, "user", "name");
	model->SetSave(&save);
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	// The exception is caught by hand because its text is compared with the Client's last error.
	try
	{
		model->SetVote(1);
		FAIL() << "the vote cannot succeed offline";
	}
	catch (const GameModelException& e)
	{
		EXPECT_FALSE(client->GetLastError().empty());
		EXPECT_EQ(std::string(e.what()), "Could not vote: " + client->GetLastError());
	}
	// A failed vote leaves the current save's vote at 0 and notifies nobody, so no view shows a
	// vote that did not count.
	EXPECT_EQ(model->GetSave()->GetVote(), 0);
	EXPECT_TRUE(view.heard.empty());
	model->RemoveObserver(&view);
}

TEST_F(GameTest, StampsAreStoredAndTheNewestIsTheLastStampOfTheNextModel)
{
	EXPECT_EQ(model->GetStamp(), nullptr);
	GameSave* save = model->GetSimulation()->SaveWhole().release();
	model->AddStamp(save); // taken over, not copied
	EXPECT_EQ(model->GetStamp(), save);
	ASSERT_TRUE(TickUntilWritten(*client)); // compressed on a worker
	ASSERT_EQ(client->GetStampsCount(), 1);
	// The new model asks the same Client for its newest stamp, so the write has to be finished
	// before this point.
	model.reset();
	model = std::make_unique<GameModel>(*client);
	ASSERT_NE(model->GetStamp(), nullptr);
}
