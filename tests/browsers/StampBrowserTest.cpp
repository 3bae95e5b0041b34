/*
 * Drives the local stamp browser through the engine with mouse, wheel and key events, then checks
 * its model, its view and the stamps folder. Each test adds stamps through the fixture's Client,
 * opens a controller on that Client and shows the controller's view above the window called under.
 * Stamps are added oldest first but listed newest first, so with n stamps tile i of page 1 is
 * ids[n - 1 - i]. Work the browser puts off, such as closing after a choice or removing files, is
 * finished by ticking the engine.
 */
#include "dialogs/SaveDialogFixture.h"

#include "browsers/LocalBrowserController.h"
#include "browsers/LocalBrowserModel.h"
#include "browsers/LocalBrowserView.h"
#include "client/Client.h"
#include "client/SaveFile.h"
#include "dialogs/TaskWindow.h"
#include "game/Notification.h"
#include "ui/Label.h"
#include "ui/SaveButton.h"

#include <memory>

namespace
{
// Not set back between tests, so later tests in the same run get later seconds.
uint32_t stampSecond = 0x60000000u;
// Every stamp in a second of its own, so ids are plain to predict and sort.
uint32_t NextSecond()
{
	return stampSecond++;
}

struct ExitLog : ControllerCallback
{
	// The count lives in the fixture, so a test can read it without keeping hold of the callback
	// it handed over.
	int* exits;
	explicit ExitLog(int* exits) : exits(exits) {}
	void ControllerExit() override { ++*exits; }
};

struct StampBrowserTest : SaveDialogTest
{
	std::unique_ptr<Client> client;
	std::unique_ptr<LocalBrowserController> browser;
	int exits = 0;

	void SetUp() override
	{
		SaveDialogTest::SetUp();
		// In place before the first AddStamp: with the counter as clock, stamps made within one
		// real second still get different seconds.
		Client::SetStampClock(NextSecond);
		client = std::make_unique<Client>();
		client->Initialise("");
	}
	void TearDown() override
	{
		// The browser was built on *client, so it goes first. The clock is static and would
		// otherwise stay in force for later tests.
		browser.reset();
		Client::SetStampClock(nullptr);
		client.reset();
		SaveDialogTest::TearDown();
	}

	// Stamps with cellsWide 1, 2, ... n, the last made the newest.
	std::vector<std::string> AddStamps(int n)
	{
		std::vector<std::string> ids;
		for (int i = 1; i <= n; ++i)
		{
			// Stamp i is i % 40 + 1 cells wide, which stays within 1 to 40: ids[0] is 2 wide,
			// ids[1] is 3, ids[39] is 1. A test can tell by the width which stamp it was given.
			GameSave save(i % 40 + 1, 2);
			ids.push_back(client->AddStamp(&save));
		}
		return ids;
	}
	LocalBrowserView* Open()
	{
		browser = std::make_unique<LocalBrowserController>(new ExitLog(&exits), *client);
		engine.ShowWindow(browser->GetView());
		return browser->GetView();
	}
	LocalBrowserModel* Model() { return browser->GetModel(); }
	std::vector<std::string> TileIDs()
	{
		std::vector<std::string> ids;
		for (ui::SaveButton* tile : browser->GetView()->GetTiles())
			ids.push_back(tile->GetSaveFile()->GetFileName());
		return ids;
	}
	// A click on a tile's middle, or on its selection box.
	void ClickTile(unsigned index, bool selectionBox = false)
	{
		// at() throws when the page has no such tile. For tile 0 at (2, 52), 121 wide, the middle
		// click lands on (62, 82) and the selection box click on (111, 64).
		ui::SaveButton* tile = browser->GetView()->GetTiles().at(index);
		const int x = tile->Position.X + (selectionBox ? tile->Size.X - 12 : tile->Size.X / 2);
		const int y = tile->Position.Y + (selectionBox ? 12 : 30);
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
		engine.HandleMouseUp(x, y, 1);
	}
	// The casts are unchecked: call these two only while a prompt is on top, with its title as
	// component 0 and its message as component 1.
	std::string PromptMessage() { return static_cast<ui::Label*>(engine.GetWindow()->GetComponent(1))->GetText(); }
	std::string PromptTitle() { return static_cast<ui::Label*>(engine.GetWindow()->GetComponent(0))->GetText(); }
	void TickUntil(const std::function<bool()>& done)
	{
		// A failed assertion here leaves only this helper; the calling test goes on with its next
		// line.
		PollUntil(done, [&] { engine.Tick(); });
		ASSERT_TRUE(done());
	}
};

TEST_F(StampBrowserTest, PagesOfTwentyWithTheirButtons)
{
	struct Case
	{
		int stamps;
		int pages;
		std::vector<int> tilesPerPage;
	};
	// 45 stamps make pages of 20, 20 and 5. An exact 20 makes no empty second page, and no stamps
	// at all still count as one page without tiles.
	const Case cases[] = {{45, 3, {20, 20, 5}}, {20, 1, {20}}, {7, 1, {7}}, {0, 1, {0}}};
	for (const auto& c : cases)
	{
		// Each case starts without a stamps folder and with a new Client, so nothing from the case
		// before is counted.
		std::filesystem::remove_all("stamps");
		client = std::make_unique<Client>();
		client->Initialise("");
		std::vector<std::string> ids = AddStamps(c.stamps);
		LocalBrowserView* v = Open();
		EXPECT_EQ(Model()->GetPageCount(), c.pages) << c.stamps;
		for (int page = 1; page <= c.pages; ++page)
		{
			EXPECT_EQ(v->GetPageLabel()->GetText(), "Page " + std::to_string(page) + " of " + std::to_string(c.pages));
			EXPECT_EQ(v->GetPreviousButton()->Visible, page > 1) << c.stamps << " page " << page;
			EXPECT_EQ(v->GetNextButton()->Visible, page < c.pages) << c.stamps << " page " << page;
			// With 45 stamps, page 2 must begin with ids[45 - 1 - 20], which is ids[24].
			ASSERT_EQ(int(v->GetTiles().size()), c.tilesPerPage[page - 1]) << c.stamps << " page " << page;
			// Newest first.
			for (size_t i = 0; i < v->GetTiles().size(); ++i)
				EXPECT_EQ(TileIDs()[i], ids[ids.size() - 1 - (size_t(page - 1) * 20 + i)]);
			engine.HandleMouseWheel(300, 200, -1); // the wheel down turns to the next page
		}
		// The loop turned the wheel once on each page, the last one included, so the final turn
		// had nowhere to go.
		EXPECT_EQ(Model()->GetPageNum(), c.pages); // no page past the last
		engine.HandleMouseWheel(300, 200, 1);
		EXPECT_EQ(Model()->GetPageNum(), std::max(1, c.pages - 1));
		browser.reset();
		EXPECT_EQ(engine.GetWindow(), under); // the controller closes its view
	}
}

TEST_F(StampBrowserTest, TilesFillAFiveByFourGrid)
{
	AddStamps(20);
	LocalBrowserView* v = Open();
	// Tiles are 121 x 85 with 4 pixels between them, hence steps of 125 and 89. Tile 7 is column
	// 2, row 1, at (252, 141).
	const int xs[] = {2, 127, 252, 377, 502}, ys[] = {52, 141, 230, 319};
	ASSERT_EQ(v->GetTiles().size(), 20u);
	for (int i = 0; i < 20; ++i)
	{
		EXPECT_EQ(v->GetTiles()[i]->Position, ui::Point(xs[i % 5], ys[i / 5])) << i;
		EXPECT_EQ(v->GetTiles()[i]->Size, ui::Point(121, 85));
		EXPECT_TRUE(v->GetTiles()[i]->GetSelectable());
	}
	EXPECT_EQ(v->GetPageLabel()->Position, ui::Point(51, 406));
	EXPECT_EQ(v->GetNextButton()->GetText(), "Next \x95");
	EXPECT_EQ(v->GetPreviousButton()->GetText(), "\x96 Prev");
	EXPECT_EQ(v->GetRescanButton()->GetText(), "Rescan");
	EXPECT_FALSE(v->GetDeleteButton()->Visible);
}

TEST_F(StampBrowserTest, SelectionIsKeptOnceAndShowsDelete)
{
	std::vector<std::string> ids = AddStamps(3);
	LocalBrowserView* v = Open();
	ClickTile(0, true);
	EXPECT_EQ(Model()->GetSelected(), std::vector<std::string>{ids[2]});
	EXPECT_TRUE(v->GetTiles()[0]->GetSelected());
	EXPECT_TRUE(v->GetDeleteButton()->Visible);
	Model()->SelectSave(ids[2]); // twice: one entry
	EXPECT_EQ(Model()->GetSelected().size(), 1u);

	// Deselecting what is not selected tells nobody: a mark set by hand stays.
	v->GetTiles()[1]->SetSelected(true);
	Model()->DeselectSave("nothing");
	EXPECT_TRUE(v->GetTiles()[1]->GetSelected());
	v->GetTiles()[1]->SetSelected(false);

	ClickTile(0, true); // deselects the last one
	EXPECT_TRUE(Model()->GetSelected().empty());
	EXPECT_FALSE(v->GetDeleteButton()->Visible);
	EXPECT_FALSE(v->GetTiles()[0]->GetSelected());
	// Clicks on the selection box choose no stamp, so the browser has not reported an exit.
	EXPECT_EQ(exits, 0);
}

TEST_F(StampBrowserTest, DeletingAsksThenRemovesFilesAndIndexEntriesOnEveryPage)
{
	std::vector<std::string> ids = AddStamps(25); // page 1: ids[24..5], page 2: ids[4..0]
	LocalBrowserView* v = Open();
	ClickTile(0, true);
	v->GetDeleteButton()->DoAction();
	EXPECT_EQ(PromptTitle(), "Delete stamps");
	EXPECT_EQ(PromptMessage(), "Are you sure you want to delete 1 stamp");
	Key(27); // cancelled: nothing deleted
	EXPECT_EQ(engine.GetWindow(), v);
	EXPECT_EQ(client->GetStampsCount(), 25);

	// Tile 0 is still selected after the cancelled prompt; clicking its box again would deselect
	// it. The selection also outlives the page turn, so three ids from two pages are deleted
	// together.
	ClickTile(1, true);
	engine.HandleMouseWheel(300, 200, -1);
	engine.Tick(); // the new page's tiles take events from the next frame
	ClickTile(0, true);
	EXPECT_EQ(Model()->GetSelected(), (std::vector<std::string>{ids[24], ids[23], ids[4]}));
	v->GetDeleteButton()->DoAction();
	EXPECT_EQ(PromptMessage(), "Are you sure you want to delete 3 stamps");
	Key(13);
	auto* taskWindow = engine.GetWindow();
	EXPECT_EQ(static_cast<ui::Label*>(taskWindow->GetComponent(0))->GetText(), "Removing saves");
	TickUntil([&] { return engine.GetWindow() == v; });

	for (const std::string& gone : {ids[24], ids[23], ids[4]})
	{
		EXPECT_FALSE(std::filesystem::exists("stamps/" + gone + ".stm")) << gone;
		EXPECT_EQ(Read("stamps/stamps.def").find(gone), std::string::npos) << gone;
	}
	EXPECT_EQ(client->GetStampsCount(), 22);
	EXPECT_TRUE(Model()->GetSelected().empty());
	EXPECT_FALSE(v->GetDeleteButton()->Visible);
	// Of the 22 left, page 1 takes ids[22] to ids[5], then ids[3] and ids[2], which leaves ids[1]
	// and ids[0] for page 2.
	EXPECT_EQ(Model()->GetPageNum(), 2); // the page was read again: the two left over
	EXPECT_EQ(TileIDs(), (std::vector<std::string>{ids[1], ids[0]}));
	EXPECT_EQ(v->GetPageLabel()->GetText(), "Page 2 of 2");
}

TEST_F(StampBrowserTest, RescanRebuildsTheListOnlyWhenConfirmed)
{
	std::vector<std::string> ids = AddStamps(2);
	// The index is gone from disk and a third stamp file appears, yet the open Client goes on
	// listing its two stamps until a rescan is confirmed.
	std::filesystem::remove("stamps/stamps.def");
	std::filesystem::copy_file("stamps/" + ids[0] + ".stm", "stamps/0123456789.stm");
	LocalBrowserView* v = Open();
	EXPECT_EQ(TileIDs().size(), 2u);
	v->GetRescanButton()->DoAction();
	EXPECT_EQ(PromptTitle(), "Rescan");
	// The length and the first 30 characters stand in for comparing the whole message.
	EXPECT_EQ(PromptMessage().size(), 208u);
	EXPECT_EQ(PromptMessage().substr(0, 30), "Rescanning the stamps folder c");
	Answer(engine.GetWindow(), "cancel", 2);
	EXPECT_EQ(TileIDs().size(), 2u);

	v->GetRescanButton()->DoAction();
	Answer(engine.GetWindow(), "okay", 2);
	EXPECT_EQ(engine.GetWindow(), v);
	EXPECT_EQ(TileIDs(), (std::vector<std::string>{ids[1], ids[0], "0123456789"}));
}

TEST_F(StampBrowserTest, EscapeLeavesWithoutAStampAndReturnDoesNothing)
{
	AddStamps(2);
	LocalBrowserView* v = Open();
	Key(13);
	// Choosing a stamp closes the browser only on the next tick, so one tick must pass before
	// Return can be said to have done nothing.
	engine.Tick();
	EXPECT_EQ(engine.GetWindow(), v);
	EXPECT_FALSE(browser->HasExited);
	Key(27);
	EXPECT_EQ(engine.GetWindow(), under);
	EXPECT_TRUE(browser->HasExited);
	EXPECT_EQ(exits, 1);
	EXPECT_EQ(browser->GetSave(), nullptr);
}

TEST_F(StampBrowserTest, ClickingATileChoosesACopyAndClosesOnTheNextTick)
{
	std::vector<std::string> ids = AddStamps(3);
	LocalBrowserView* v = Open();
	ClickTile(1);
	EXPECT_EQ(engine.GetWindow(), v); // still open until the next tick
	ASSERT_NE(browser->GetSave(), nullptr);
	// The chosen save must be an object apart from the tile's own, as it is still read after the
	// view has closed.
	EXPECT_NE(browser->GetSave(), v->GetTiles()[1]->GetSaveFile());
	engine.Tick();
	EXPECT_EQ(engine.GetWindow(), under);
	EXPECT_TRUE(browser->HasExited);
	EXPECT_EQ(exits, 1);
	EXPECT_EQ(browser->GetSave()->GetFileName(), ids[1]);
	ASSERT_NE(browser->GetSave()->GetGameSave(), nullptr);
	// ids[1] was made with i = 2, and 2 % 40 + 1 is 3.
	EXPECT_EQ(browser->GetSave()->GetGameSave()->cellsWide, 3);
	engine.Tick(); // the callback is told once
	EXPECT_EQ(exits, 1);
}
}
