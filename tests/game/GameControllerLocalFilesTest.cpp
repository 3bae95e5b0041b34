/*
 * Exercises saving to and loading from local files through the real dialogs and browsers, starting
 * at the controller and ending at the files, the model and the particle counts. Writing, loading
 * and thumbnails finish some time after the request, so the tests run frames or client ticks until
 * a condition holds instead of expecting results at once. The world save goes through a dialog and
 * a file browser; stamps go through the client's list and a browser of their own, which ends in
 * the model's place save.
 */
#include "GameScreenFixture.h"
#include "Polling.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "browsers/LocalBrowserView.h"
#include "client/ClientWrites.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/ThumbnailBroker.h"
#include "dialogs/FileBrowserActivity.h"
#include "dialogs/LocalSaveActivity.h"
#include "simulation/ElementIds.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"
#include "ui/Textbox.h"

namespace
{
struct LocalFilesTest : ScreenTest
{
	void SetUp() override
	{
		ScreenTest::SetUp();
		ThumbnailBroker::Instance(); // the tiles ask it for their pictures
	}
	void TearDown() override
	{
		ScreenTest::TearDown();
		// Flushed after the base teardown, when the screen and its windows have been dealt with.
		ThumbnailBroker::Instance().FlushThumbnails();
	}
	void Type(const std::string& text)
	{
		for (char ch : text)
			engine.HandleKeyPress(ch, uint16_t(ch), false, false, false);
	}
	void Click(int x, int y)
	{
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
		engine.HandleMouseUp(x, y, 1);
	}
	// Tile positions are relative to their container, so origin has to be that container's place
	// on the screen. The click lands in the middle of the tile's width, 30 pixels below its top.
	void ClickTile(const ui::SaveButton* tile, ui::Point origin)
	{
		Click(origin.X + tile->Position.X + tile->Size.X / 2, origin.Y + tile->Position.Y + 30);
	}
	// Frames until the local browser shows its grid.
	FileBrowserActivity* SettledBrowser()
	{
		// Gives null when another kind of window is on top, so callers assert on the result. Both
		// conditions are polled because the end of loading alone doesn't mean that the progress
		// bar has made way for the tiles.
		auto* b = dynamic_cast<FileBrowserActivity*>(Top());
		if (b)
			PollUntil([&] { return !b->Loading() && !b->GetProgressBar()->Visible; }, [&] { Frame(); });
		return b;
	}
	void DrawSand()
	{
		for (int x = 100; x < 140; ++x)
			for (int y = 200; y < 210; ++y)
				sim->CreatePart(-1, x, y, PT_SAND);
	}
};

TEST_F(LocalFilesTest, SavedThroughTheDialogAndOpenedFromTheBrowser)
{
	DrawSand();
	const int drawn = Count(PT_SAND);
	// 40 columns by 10 rows: every creation must have succeeded, or the count compared after
	// loading would mean little.
	ASSERT_EQ(drawn, 400);
	c->OpenLocalSaveWindow(false);
	auto* dialog = dynamic_cast<LocalSaveActivity*>(Top());
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->GetFilenameField()->GetText(), ""); // no current file yet
	Type("castle");
	engine.HandleKeyPress(13, 0, false, false, false);
	// The dialog shows "Saving..." while the world is compressed; its tick writes it.
	PollUntil([&] { return Top() != dialog || !dialog->Saving(); }, [&] { Frame(); });
	EXPECT_EQ(Top(), view);
	ASSERT_TRUE(std::filesystem::exists("Saves/castle.cps"));
	ASSERT_NE(model->GetSaveFile(), nullptr);
	EXPECT_EQ(model->GetSaveFile()->GetFileName(), "Saves/castle.cps");
	EXPECT_EQ(model->GetSaveFile()->GetDisplayName(), "castle");

	// Empties the world first, so that sand found later can only come from the file.
	c->ClearSim();
	EXPECT_EQ(Count(PT_SAND), 0);
	c->OpenLocalBrowse();
	FileBrowserActivity* browser = SettledBrowser();
	ASSERT_NE(browser, nullptr);
	ASSERT_EQ(browser->GetTiles().size(), 1u);
	// The tiles lie in a panel inside the window, hence the sum of both positions.
	ClickTile(browser->GetTiles()[0], browser->Position + browser->GetItemList()->Position);
	EXPECT_EQ(Top(), view);
	EXPECT_EQ(Count(PT_SAND), drawn);
	EXPECT_EQ(model->GetSaveFile()->GetDisplayName(), "castle");

	// Saving again offers the current file's name.
	std::filesystem::resize_file("Saves/castle.cps", 0);
	c->OpenLocalSaveWindow(true); // writes over it without a dialog
	EXPECT_EQ(Top(), view);
	// Without a dialog the write is completed by client ticks, so the file can't be checked right
	// after the request.
	ASSERT_TRUE(TickUntilWritten(*client));
	// The file was cut to 0 bytes above, so any larger size proves a new write, not a leftover.
	EXPECT_GT(std::filesystem::file_size("Saves/castle.cps"), 12u);
	model->SetSaveFile(nullptr);
	c->OpenLocalSaveWindow(true); // no current file: the dialog after all
	EXPECT_NE(dynamic_cast<LocalSaveActivity*>(Top()), nullptr);
}

TEST_F(LocalFilesTest, ChosenStampBecomesThePlaceSave)
{
	// Width and height differ, so swapped dimensions would show in the checks below.
	GameSave stamp(3, 2);
	client->AddStamp(&stamp);
	c->OpenStamps();
	auto* browser = dynamic_cast<LocalBrowserView*>(Top());
	ASSERT_NE(browser, nullptr);
	ASSERT_EQ(browser->GetTiles().size(), 1u);
	ClickTile(browser->GetTiles()[0], ui::Point(0, 0));
	Frame(); // the browser closes on its tick
	EXPECT_EQ(Top(), view);
	// Choosing a stamp sets two things in the model: the save being placed and the current stamp.
	ASSERT_NE(model->GetPlaceSave(), nullptr);
	EXPECT_EQ(model->GetPlaceSave()->cellsWide, 3);
	ASSERT_NE(model->GetStamp(), nullptr);
	EXPECT_EQ(model->GetStamp()->cellsHigh, 2);
	Frame(); // the game screen collects the exited browser
	Frame();
}

TEST_F(LocalFilesTest, LeavingTheStampBrowserPlacesNothing)
{
	GameSave stamp(3, 2);
	client->AddStamp(&stamp);
	c->OpenStamps();
	// Escape leaves the browser without a choice, so no place save may appear.
	engine.HandleKeyPress(27, 0, false, false, false);
	EXPECT_EQ(Top(), view);
	EXPECT_EQ(model->GetPlaceSave(), nullptr);
	// Lets the game screen collect the closed browser before another is opened.
	Frame();
	c->OpenStamps(); // a new one each time
	EXPECT_NE(dynamic_cast<LocalBrowserView*>(Top()), nullptr);
	engine.HandleKeyPress(27, 0, false, false, false); // its view is the controller's to delete
}
}
