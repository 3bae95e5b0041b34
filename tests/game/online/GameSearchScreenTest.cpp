/*
 * Drives the save browser from the game screen against a fake server: opens it, searches, opens
 * one result through its preview and checks that the game model gets the save once. Replies arrive
 * only while the engine ticks, so results are read after TickUntil has reported success. The
 * browser must survive the return to the game, which the second visit checks by pointer and tile
 * count.
 */
#include "GameOnlineFixture.h"

#include "browsers/PreviewController.h"
#include "browsers/SearchController.h"
#include "browsers/SearchModel.h"
#include "browsers/SearchView.h"
#include "client/GameSave.h"
#include "client/SaveInfo.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "ui/SaveButton.h"

namespace
{
struct GameSearchTest : GameScreenOnlineTest
{
	void SetUp() override
	{
		GameScreenOnlineTest::SetUp();
		// The browser asks for the listed version (the fixture's "Version" 84).
		server->Serve("/1001_84.cps", 200, [] {
			auto bytes = GameSave(153, 96).ToBytes();
			return std::string(bytes.begin(), bytes.end());
		}());
	}
	bool Settled(SearchModel* m)
	{
		// Waits for both flags, as loaded results alone do not say that the model is idle.
		return TickUntil([m] { return m->GetSavesLoaded() && m->GetIdle(); });
	}
};

TEST_F(GameSearchTest, ASaveOpenedFromTheBrowserIsLoadedOnceAndTheBrowserKept)
{
	c->OpenSearch();
	SearchController* search = c->GetSearch();
	ASSERT_NE(search, nullptr);
	SearchView* view = search->GetView();
	ASSERT_EQ(engine.GetWindow(), view);
	view->Search("lava");
	ASSERT_TRUE(Settled(search->GetModel()));
	ui::SaveButton* lamp = nullptr;
	for (ui::SaveButton* tile : view->GetSaveButtons())
		if (tile->GetSave()->GetID() == 1001)
			lamp = tile;
	ASSERT_NE(lamp, nullptr);
	// Counted before the preview opens, so that the second visit has something to compare with.
	const size_t tiles = view->GetSaveButtons().size();

	lamp->DoAction();
	ASSERT_NE(search->GetPreview(), nullptr);
	search->GetPreview()->DoOpen();
	ASSERT_TRUE(TickUntil([&] { return engine.GetWindow() == c->GetView(); }));
	ASSERT_NE(model->GetSave(), nullptr);
	EXPECT_EQ(model->GetSave()->GetID(), 1001);
	EXPECT_EQ(search->GetLoadedSave(), nullptr) << "handed over once";

	// Back in the browser: the same screen and results; leaving opens nothing again.
	SaveInfo* const loaded = model->GetSave(); // the model's own copy; a second load replaces it
	c->OpenSearch();
	EXPECT_EQ(c->GetSearch(), search);
	EXPECT_EQ(view->GetSaveButtons().size(), tiles);
	// Key 27 is Escape.
	view->DoKeyPress(27, 0, false, false, false);
	engine.Tick();
	EXPECT_EQ(engine.GetWindow(), c->GetView());
	EXPECT_EQ(model->GetSave(), loaded);
}
}
