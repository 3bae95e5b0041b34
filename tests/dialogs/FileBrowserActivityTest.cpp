/*
 * Runs the save browser over real files in the Saves folder and checks its grid, search, closing
 * and choice of a save. Opening the browser starts a load that advances with engine ticks, so
 * tests call Settle before they look at the tiles. A chosen save arrives through SelectedLog in
 * the fixture's chosen pointer, which outlives the browser. When the browser closes, the window
 * called under is current again.
 */
#include "SaveDialogFixture.h"

#include "client/Client.h"
#include "client/SaveFile.h"
#include "dialogs/DialogueCallbacks.h"
#include "dialogs/FileBrowserActivity.h"
#include "dialogs/LoadFilesTask.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"

#include <memory>

namespace
{
// Keeps the copy it is handed.
struct SelectedLog : FileSelectedCallback
{
	std::unique_ptr<SaveFile>* chosen;
	explicit SelectedLog(std::unique_ptr<SaveFile>* chosen) : chosen(chosen) {}
	// Takes ownership of the file and frees one received earlier.
	void FileSelected(SaveFile* file) override { chosen->reset(file); }
};

struct FileBrowserTest : SaveDialogTest
{
	std::unique_ptr<SaveFile> chosen;

	// The files share the same contents and differ only in name. The names are given without
	// folder or extension.
	void Saves(const std::vector<std::string>& names)
	{
		for (const auto& name : names)
			Write("Saves/" + name + ".cps", SaveBytes());
	}
	FileBrowserActivity* Open() { return new FileBrowserActivity("Saves/", new SelectedLog(&chosen)); }
	// Ticks the browser until its grid (or "No saves found") shows.
	void Settle(FileBrowserActivity* b)
	{
		// Waits for the load to end and for the bar to disappear. The limit of 4000 rounds, at
		// least 0.8 seconds of sleeping, keeps a stuck load from hanging the tests.
		for (int i = 0; i < 4000 && (b->Loading() || b->GetProgressBar()->Visible); ++i)
		{
			engine.Tick();
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
		// A failed ASSERT leaves only this helper; the calling test carries on.
		ASSERT_FALSE(b->Loading());
		ASSERT_FALSE(b->GetProgressBar()->Visible);
	}
	static std::vector<std::string> Names(FileBrowserActivity* b)
	{
		std::vector<std::string> names;
		for (ui::SaveButton* tile : b->GetTiles())
			names.push_back(tile->GetSaveFile()->GetDisplayName());
		return names;
	}
};

TEST_F(FileBrowserTest, LayoutOfTheBrowser)
{
	FileBrowserActivity* b = Open();
	EXPECT_EQ(b->Size, ui::Point(450, 300));
	EXPECT_EQ(static_cast<ui::Label*>(b->GetComponent(0))->GetText(), "Save Browser");
	EXPECT_EQ(Pos(b, 1), ui::Point(8, 25));
	EXPECT_EQ(b->GetItemList()->Position, ui::Point(4, 45));
	EXPECT_EQ(b->GetItemList()->Size, ui::Point(442, 247));
	EXPECT_EQ(b->GetProgressBar()->Position, ui::Point(125, 162));
	EXPECT_EQ(b->GetProgressBar()->GetStatus(), "Loading files");
	EXPECT_FALSE(b->GetInfoText()->Visible);
	EXPECT_EQ(b->GetButtonSize(), ui::Point(106, 78));
}

TEST_F(FileBrowserTest, GridGrowsByRowsOfFourAndScrollsPastThree)
{
	struct Case
	{
		int saves;
		int innerHeight;
		int maxScroll;
	};
	// A row takes 82 pixels: 13 saves need four rows, 328, which is 81 more than the panel's 247.
	// Three rows take 246 and just fit.
	const Case cases[] = {{13, 328, 81}, {12, 246, 0}, {1, 82, 0}};
	for (const auto& c : cases)
	{
		// The counts go down from case to case, so files left from the previous one would add
		// tiles.
		std::filesystem::remove_all("Saves");
		std::vector<std::string> names;
		for (int i = 0; i < c.saves; ++i)
			names.push_back("save" + std::to_string(i));
		Saves(names);
		FileBrowserActivity* b = Open();
		Settle(b);
		const auto& tiles = b->GetTiles();
		ASSERT_EQ(int(tiles.size()), c.saves);
		EXPECT_EQ(b->GetItemList()->InnerSize.Y, c.innerHeight) << c.saves;
		EXPECT_EQ(std::max(0, b->GetItemList()->InnerSize.Y - b->GetItemList()->Size.Y), c.maxScroll);
		for (int i = 0; i < c.saves; ++i)
		{
			// Tiles are 4 pixels apart, giving steps of 106 + 4 and 78 + 4. Tile 5 is in column 1
			// of row 1, at (112, 84).
			EXPECT_EQ(tiles[i]->Position, ui::Point(2 + 110 * (i % 4), 2 + 82 * (i / 4))) << c.saves << " " << i;
			EXPECT_EQ(tiles[i]->Size, ui::Point(106, 78));
		}
		Key(27); // Escape does not close it
		EXPECT_EQ(engine.GetWindow(), b);
		// A press outside the window is what closes the browser.
		engine.HandleMouseDown(1, 1, 1);
		EXPECT_EQ(engine.GetWindow(), under);
	}
}

TEST_F(FileBrowserTest, SavesAppearInTheReverseOfTheFolderOrder)
{
	Saves({"A", "B", "C"});
	std::vector<std::string> listed;
	// The folder's order depends on the file system, so the expected list comes from the same
	// search, turned round by inserting at the front.
	for (const auto& path : Client::DirectorySearch("Saves/", "", ".cps"))
		listed.insert(listed.begin(), LoadFilesTask::DisplayName(path));
	FileBrowserActivity* b = Open();
	Settle(b);
	EXPECT_EQ(Names(b), listed);
}

TEST_F(FileBrowserTest, DamagedAndForeignFilesAreLeftOut)
{
	Saves({"good1", "good2"});
	// Each of these four fails in its own way: damaged contents, no contents, a good save with
	// another extension, and a name where .cps is not at the end.
	Write("Saves/broken.cps", {'O', 'P', 'S', '1', 0, 0, 0, 0, 9, 9, 9, 9, 1, 2, 3});
	Write("Saves/empty.cps", {});
	Write("Saves/notes.txt", SaveBytes());
	Write("Saves/good3.cps.bak", SaveBytes());
	FileBrowserActivity* b = Open();
	Settle(b);
	std::vector<std::string> names = Names(b);
	// Sorted because only the set of names matters here, not the folder's order.
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, (std::vector<std::string>{"good1", "good2"}));
}

TEST_F(FileBrowserTest, SearchMatchesThePathWithLetterCase)
{
	Saves({"Lava", "lava2", "water"});
	struct Case
	{
		const char* search;
		std::vector<std::string> names;
	};
	const Case cases[] = {
		{"lava", {"lava2"}},
		{"Lava", {"Lava"}},
		{"Saves", {"Lava", "lava2", "water"}}, // the folder is part of the path
		{"ice", {}},
	};
	FileBrowserActivity* b = Open();
	Settle(b);
	for (const auto& c : cases)
	{
		b->DoSearch(c.search);
		// The load has to be under way already, or Settle would return at once with the old tiles.
		EXPECT_TRUE(b->Loading());
		Settle(b);
		std::vector<std::string> names = Names(b);
		std::sort(names.begin(), names.end());
		EXPECT_EQ(names, c.names) << c.search;
		EXPECT_EQ(b->GetInfoText()->Visible, c.names.empty()) << c.search;
	}
}

TEST_F(FileBrowserTest, SearchWhileLoadingIsIgnored)
{
	Saves({"lava", "water"});
	FileBrowserActivity* b = Open();
	b->DoSearch("lava"); // the first load has not been polled yet
	Settle(b);
	// Both saves are listed, so the search was dropped and not kept for later.
	EXPECT_EQ(Names(b).size(), 2u);
}

TEST_F(FileBrowserTest, MissingFolderShowsNoSavesFound)
{
	FileBrowserActivity* b = Open();
	Settle(b);
	EXPECT_TRUE(b->GetInfoText()->Visible);
	EXPECT_EQ(b->GetInfoText()->GetText(), "No saves found");
	EXPECT_TRUE(b->GetTiles().empty());
}

TEST_F(FileBrowserTest, PressesOnTheEdgeLinesCountAsOutside)
{
	struct Case
	{
		int dx, dy;
		bool closes;
	};
	// The browser is 450 x 300. Offsets 0 and 450 lie on or past its edge and close it, while 1
	// and 449 are the outermost columns that count as inside.
	const Case cases[] = {{0, 100, true}, {100, 0, true}, {450, 100, true}, {1, 1, false}, {449, 299, false}};
	for (const auto& c : cases)
	{
		FileBrowserActivity* b = Open();
		Settle(b);
		// Worked out before the press, as b may be gone after it.
		const int x = b->Position.X + c.dx, y = b->Position.Y + c.dy;
		engine.HandleMouseDown(x, y, 1); // a press that closes deletes the browser
		EXPECT_EQ(engine.GetWindow() == under, c.closes) << c.dx << "," << c.dy;
		engine.HandleMouseUp(x, y, 1);
		// Only the address is compared, so this also works after b was deleted. A browser still
		// open is taken down by hand, because Escape does not close it.
		if (engine.GetWindow() == b)
		{
			engine.CloseWindow();
			delete b;
		}
	}
}

TEST_F(FileBrowserTest, ChoosingASaveHandsOverACopyAndCloses)
{
	Saves({"only"});
	FileBrowserActivity* b = Open();
	Settle(b);
	ASSERT_EQ(b->GetTiles().size(), 1u);
	// Used only as an address later on, since the record goes away with the browser.
	SaveFile* shown = b->GetTiles()[0]->GetSaveFile();
	// The panel is at (4, 45) and the first tile at (2, 2) within it; 50 and 30 more land well
	// inside the tile's 106 x 78.
	const int x = b->Position.X + 4 + 2 + 50, y = b->Position.Y + 45 + 2 + 30;
	engine.HandleMouseMove(x, y);
	engine.HandleMouseDown(x, y, 1);
	engine.HandleMouseUp(x, y, 1);
	EXPECT_EQ(engine.GetWindow(), under); // closed and deleted, with its own record
	ASSERT_NE(chosen, nullptr);
	// A different address shows that the callback got a copy and not the browser's own record,
	// which would dangle by now.
	EXPECT_NE(chosen.get(), shown);
	EXPECT_EQ(chosen->GetFileName(), "Saves/only.cps");
	EXPECT_EQ(chosen->GetDisplayName(), "only");
	ASSERT_NE(chosen->GetGameSave(), nullptr);
	EXPECT_EQ(chosen->GetGameSave()->cellsWide, 4);
}

TEST_F(FileBrowserTest, DisplayNameOfAPath)
{
	// Only the last extension goes, so "my.save.cps" keeps its inner dot. A name without an
	// extension stays as it is, and a path that ends in a slash comes back whole.
	const std::pair<const char*, const char*> cases[] = {
		{"Saves/my.save.cps", "my.save"}, {"Saves/a.cps", "a"}, {"plain", "plain"}, {"Saves/", "Saves/"}};
	for (const auto& [path, name] : cases)
		EXPECT_EQ(LoadFilesTask::DisplayName(path), name) << path;
}
}
