/*
 * Checks the save tile from vote glyphs and name cutting to thumbnails, clicks, selection and the
 * context menu. Input goes through the engine to a tile in a window, and its callbacks append
 * words to one shared list, so a test compares the order of events as strings. Thumbnail requests
 * end in a fake broker that only records them, and a test delivers the picture itself when it
 * needs one. The broker must be installed before a tile is made and stay until the last tile is
 * destroyed, because tiles detach from it on destruction.
 */
#include "UiFixture.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"
#include "client/ThumbnailRequest.h"
#include "ui/Actions.h"
#include "ui/ContextMenu.h"
#include "ui/SaveButton.h"

namespace
{
// Records what is asked of the broker instead of fetching anything.
struct FakeBroker : ThumbnailRequests
{
	std::vector<std::string> calls;
	std::vector<ThumbnailListener*> detached;

	// Never answers the listener, so a tile that asked keeps waiting until the test calls
	// OnThumbnailReady.
	void RetrieveThumbnail(int id, int date, int w, int h, ThumbnailListener*) override
	{
		calls.push_back("retrieve " + std::to_string(id) + " " + std::to_string(date) + " " + std::to_string(w) + "x" + std::to_string(h));
	}
	void RenderThumbnail(GameSave*, int w, int h, ThumbnailListener*) override
	{
		calls.push_back("render " + std::to_string(w) + "x" + std::to_string(h));
	}
	void DetachThumbnailListener(ThumbnailListener* l) override { detached.push_back(l); }
};

// Every tile gets its own instance, but all write to the fixture's list through a pointer they do
// not own.
struct LogAction : ui::SaveButtonAction
{
	std::vector<std::string>* log;
	explicit LogAction(std::vector<std::string>* log) : log(log) {}
	void ActionCallback(ui::SaveButton*) override { log->push_back("open"); }
	void AuthorActionCallback(ui::SaveButton*) override { log->push_back("author"); }
	void AltActionCallback(ui::SaveButton*) override { log->push_back("history"); }
	// Reads the flag during the callback, so the logged word also proves that the flag had changed
	// before the call.
	void SelectedCallback(ui::SaveButton* b) override { log->push_back(b->GetSelected() ? "selected" : "deselected"); }
};

SaveInfo* Online(int id, int up = 0, int down = 0, std::string name = "Name", std::string user = "author")
{
	// The constructor takes the user before the name, the reverse of this helper's parameters.
	return new SaveInfo(id, 0, up, down, std::move(user), std::move(name));
}

struct UiSaveButton : UiTest
{
	LogWindow* w = nullptr;
	FakeBroker broker;
	std::vector<std::string> actions;

	void SetUp() override
	{
		UiTest::SetUp();
		SetThumbnailRequests(&broker);
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
	}
	void TearDown() override
	{
		UiTest::TearDown();
		owned.clear(); // the tiles detach from the broker while it is still installed
		SetThumbnailRequests(nullptr);
	}
	// A tile at (10, 10), 120 x 80, so local coordinates are screen minus 10.
	template<typename T>
	ui::SaveButton* Tile(T* what)
	{
		// The template lets one helper reach both constructors, for SaveInfo and for SaveFile. A
		// null argument therefore has to be cast to one of the two types by the caller.
		auto* b = new ui::SaveButton(ui::Point(10, 10), ui::Point(120, 80), what);
		b->SetActionCallback(new LogAction(&actions));
		w->AddComponent(b);
		return b;
	}
	void Move(int x, int y) { engine.HandleMouseMove(10 + x, 10 + y); }
	void Down(int x, int y, unsigned button = 1) { engine.HandleMouseDown(10 + x, 10 + y, button); }
	void Up(int x, int y, unsigned button = 1) { engine.HandleMouseUp(10 + x, 10 + y, button); }
	void Click(int x, int y, unsigned button = 1)
	{
		Move(x, y);
		Down(x, y, button);
		Up(x, y, button);
	}
};

TEST_F(UiSaveButton, ScoreIsWrittenInSmallDigitGlyphs)
{
	struct Case
	{
		int up, down;
		std::vector<int> background, frame, score;
	};
	// A score digit d is written as byte 175 + d: 7 - 2 = 5 gives 180, and 3 - 15 = -12 gives a
	// minus sign, 176, 177. Background and frame repeat their middle glyph once for each character
	// after the first, so "-12" has two of them and "5" has none.
	const Case cases[] = {
		{7, 2, {187, 185, 186}, {173, 171, 172}, {180}},
		{3, 15, {187, 188, 188, 185, 186}, {173, 174, 174, 171, 172}, {'-', 176, 177}},
		{0, 0, {187, 185, 186}, {173, 171, 172}, {175}},
		{1234, 567, {187, 188, 188, 185, 186}, {173, 174, 174, 171, 172}, {181, 181, 182}},
	};
	auto bytes = [](const std::string& s) {
		std::vector<int> out;
		// Unsigned, because these bytes are above 127 and would come out negative where char is
		// signed.
		for (unsigned char c : s)
			out.push_back(c);
		return out;
	};
	for (const auto& c : cases)
	{
		ui::SaveButton b(ui::Point(0, 0), ui::Point(120, 80), Online(1, c.up, c.down));
		EXPECT_EQ(bytes(b.GetVotesBackground()), c.background) << c.up << "/" << c.down;
		EXPECT_EQ(bytes(b.GetVotesFrame()), c.frame) << c.up << "/" << c.down;
		EXPECT_EQ(bytes(b.GetVotesString()), c.score) << c.up << "/" << c.down;
	}
	// Counts from the server at the ends of the range do not overflow the score.
	ui::SaveButton extreme(ui::Point(0, 0), ui::Point(120, 80), Online(1, INT32_MAX, INT32_MIN));
	EXPECT_EQ(extreme.GetVotesString().size(), 10u); // 4294967295
	EXPECT_EQ(extreme.GetVoteBarHeightUp(), 32);
}

TEST_F(UiSaveButton, VoteBarLengthsScaleToThirtyTwoPixels)
{
	struct Case
	{
		int up, down, upLength, downLength;
	};
	// The larger count sets the scale, growing from 3 pixels at one vote to the full 32 at seven,
	// and the other bar gets its share: 10 against 5 gives 32 and 15. A count of zero gives -1,
	// not 0. Uneven results such as 31 at 35 votes are pinned too, so a change of rounding shows
	// up here.
	const Case cases[] = {{1, 0, 3, -1}, {2, 1, 4, 1}, {3, 0, 5, -1}, {4, 0, 7, -1}, {5, 2, 10, 3}, {6, 0, 15, -1},
		{7, 7, 32, 32}, {10, 5, 32, 15}, {33, 0, 32, -1}, {34, 10, 32, 8}, {35, 0, 31, -1}, {1234, 567, 32, 14},
		{0, 0, -1, -1}, {0, 9, -1, 32}};
	for (const auto& c : cases)
	{
		ui::SaveButton b(ui::Point(0, 0), ui::Point(120, 80), Online(1, c.up, c.down));
		EXPECT_EQ(b.GetVoteBarHeightUp(), c.upLength) << c.up << "/" << c.down;
		EXPECT_EQ(b.GetVoteBarHeightDown(), c.downLength) << c.up << "/" << c.down;
	}
}

TEST_F(UiSaveButton, LongNamesAreCutOnceAtConstruction)
{
	// Names of exactly 100 and 101 pixels, built greedily from the widest glyphs that fit.
	auto ofWidth = [](int target) {
		std::string s;
		// No letter that overshoots is ever added, so the loop can only end at exactly the target
		// width.
		while (Graphics::TextWidth(s) < target)
		{
			char best = 0;
			for (char c = 'a'; c <= 'z'; ++c)
				if (Graphics::TextWidth(s + c) <= target && (!best || Graphics::CharWidth(c) > Graphics::CharWidth(best)))
					best = c;
			// No letter fits the gap that is left. The empty result trips the assertions below
			// instead of looping forever.
			if (!best)
				return std::string();
			s += best;
		}
		return s;
	};
	const std::string exact = ofWidth(100), over = ofWidth(101);
	ASSERT_FALSE(exact.empty());
	ASSERT_FALSE(over.empty());
	// In a tile 100 wide, a name of 100 pixels stays whole and one of 101 is cut at the character
	// found at x 78, with three dots added.
	const std::string cut = over.substr(0, size_t(Graphics::CharIndexAtX(over, 78))) + "...";
	struct Case
	{
		std::string name, shown;
	};
	const Case cases[] = {{exact, exact}, {over, cut}, {"", ""}};
	for (const auto& c : cases)
	{
		ui::SaveButton online(ui::Point(0, 0), ui::Point(100, 80), Online(1, 0, 0, c.name));
		EXPECT_EQ(online.GetName(), c.shown) << c.name;
		auto* f = new SaveFile("Saves/x.cps");
		f->SetDisplayName(c.name);
		ui::SaveButton local(ui::Point(0, 0), ui::Point(100, 80), f);
		EXPECT_EQ(local.GetName(), c.shown) << c.name;
	}
	// The cast picks the online constructor. Even without a save that tile has a menu, which a
	// local tile never gets.
	ui::SaveButton nothing(ui::Point(0, 0), ui::Point(100, 80), static_cast<SaveInfo*>(nullptr));
	EXPECT_EQ(nothing.GetName(), "");
	EXPECT_NE(nothing.GetContextMenu(), nullptr);
}

TEST_F(UiSaveButton, ThumbnailIsAskedForOnceByKindOfSave)
{
	struct Case
	{
		const char* what;
		std::function<ui::SaveButton*()> make;
		std::vector<std::string> calls;
	};
	// The requested size is the 120 x 80 tile less 3 and 25. Content wins over the id: save 5 with
	// a GameSave is rendered, not retrieved. With neither content nor a usable id nothing is
	// asked.
	const std::vector<Case> cases = {
		{"online with content", [&] { auto* s = Online(5); s->SetGameSave(new GameSave(4, 4)); return Tile(s); }, {"render 117x55"}},
		{"online by id", [&] { auto* s = Online(5); s->SetVersion(7); return Tile(s); }, {"retrieve 5 7 117x55"}},
		{"online id 0", [&] { return Tile(Online(0)); }, {}},
		{"null online", [&] { return Tile(static_cast<SaveInfo*>(nullptr)); }, {}},
		{"local with content", [&] { auto* f = new SaveFile("a"); f->SetGameSave(new GameSave(4, 4)); return Tile(f); }, {"render 117x55"}},
		{"local without content", [&] { return Tile(new SaveFile("a")); }, {}},
		{"null local", [&] { return Tile(static_cast<SaveFile*>(nullptr)); }, {}},
	};
	for (const auto& c : cases)
	{
		// Drops the previous case's tile first, or its requests would be logged with the new ones.
		while (w->GetComponentCount())
			w->RemoveComponent(0u);
		broker.calls.clear();
		ui::SaveButton* b = c.make();
		// Several ticks, since a tile that forgot it had already asked would log the request
		// again.
		for (int i = 0; i < 3; ++i)
			engine.Tick();
		EXPECT_EQ(broker.calls, c.calls) << c.what;
		EXPECT_EQ(b->IsWaitingForThumbnail(), !c.calls.empty()) << c.what;
	}
}

TEST_F(UiSaveButton, DeliveredThumbnailIsDrawnAndNullIsIgnored)
{
	auto* b = Tile(Online(5));
	engine.Tick();
	b->OnThumbnailReady(nullptr);
	EXPECT_TRUE(b->IsWaitingForThumbnail());
	std::vector<uint32_t> red(20 * 10, 0xFF0000);
	b->OnThumbnailReady(new Thumbnail(5, 0, red.data(), ui::Point(20, 10)));
	EXPECT_FALSE(b->IsWaitingForThumbnail());
	std::vector<uint32_t> green(20 * 10, 0x00FF00);
	b->OnThumbnailReady(new Thumbnail(5, 0, green.data(), ui::Point(20, 10))); // replaces the first
	// A tick after delivery must not ask again, so the broker still has a single call.
	engine.Tick();
	EXPECT_EQ(broker.calls.size(), 1u);
	engine.Draw();
	// tx = 10 + (120 - 20) / 2 - 3 = 57, ty = 10 + (80 - 21 - 10) / 2 = 34; the frame covers the edge.
	EXPECT_EQ(Pixel(58, 35), 0x00FF00u);
	// The picture covers x 57 to 76 and y 34 to 43, so this is the last pixel inside the frame at
	// the lower right.
	EXPECT_EQ(Pixel(75, 42), 0x00FF00u);
	EXPECT_EQ(Pixel(57, 34), 0xB4B4B4u);
}

TEST_F(UiSaveButton, DestructionDetachesFromTheBroker)
{
	auto* b = Tile(Online(5));
	engine.Tick();
	// Removing the tile destroys it, and the destructor is what reports to the broker.
	w->RemoveComponent(0u);
	EXPECT_EQ(broker.detached, std::vector<ThumbnailListener*>{static_cast<ThumbnailListener*>(b)});
}

TEST_F(UiSaveButton, PlaceholderFrameHasTheSimulationProportion)
{
	Tile(new SaveFile("a"));
	engine.Draw();
	// 87 x 55 at tx = 10 + (120 - 87) / 2 = 26, ty = 10 + (80 - 21 - 55) / 2 = 12.
	const uint32_t grey = 0xB4B4B4;
	// The corners follow from the size: 26 + 87 - 1 = 112 and 12 + 55 - 1 = 66. The pixels one
	// step outside must not be grey, which fixes the size exactly.
	EXPECT_EQ(Pixel(26, 12), grey);
	EXPECT_EQ(Pixel(112, 12), grey);
	EXPECT_EQ(Pixel(26, 66), grey);
	EXPECT_EQ(Pixel(112, 66), grey);
	EXPECT_NE(Pixel(113, 12), grey);
	EXPECT_NE(Pixel(26, 67), grey);
	EXPECT_NE(Pixel(25, 12), grey);
	Move(50, 30);
	engine.Draw();
	EXPECT_EQ(Pixel(26, 12), 0xD2E6FFu); // hover colour
}

TEST_F(UiSaveButton, VoteBarsFillFromTheMiddle)
{
	auto count = [&](uint32_t colour) {
		int n = 0;
		for (int y = 0; y < 100; ++y)
			for (int x = 0; x < 140; ++x)
				n += Pixel(x, y) == colour;
		return n;
	};
	struct Case
	{
		int up, down, upPixels, downPixels;
	};
	// Each bar is 3 pixels wide, so the counts are 3 times the lengths from the scaling test. The
	// length of -1 for no votes must draw nothing.
	const Case cases[] = {{0, 0, 0, 0}, {1, 0, 3 * 3, 0}, {7, 7, 3 * 32, 3 * 32}};
	for (const auto& c : cases)
	{
		while (w->GetComponentCount())
			w->RemoveComponent(0u);
		// Drawing does not clear the canvas, so bars from the case before would be counted again.
		g.Clear();
		Tile(Online(5, c.up, c.down));
		engine.Draw();
		EXPECT_EQ(count(0x39BB39), c.upPixels) << c.up;
		EXPECT_EQ(count(0xBB3939), c.downPixels) << c.up;
	}
}

TEST_F(UiSaveButton, LocalSaveHasNoMenuButAnAuthorLine)
{
	auto* b = Tile(new SaveFile("a"));
	Click(50, 30, 3);
	// With no menu to show, the right click must leave the tile's own window on top.
	EXPECT_EQ(engine.GetWindow(), w);
	EXPECT_EQ(b->GetContextMenu(), nullptr);
	// Local y 75 falls on the author line and y 30 on the picture, which is why the two clicks log
	// different words.
	Click(50, 75);
	Click(50, 30);
	EXPECT_EQ(actions, (std::vector<std::string>{"author", "open"}));
}

TEST_F(UiSaveButton, HistoryMarkOnlyWithVotesShown)
{
	auto* b = Tile(Online(5));
	Click(4, 55); // H - 28 <= y < H - 18, 1 <= x <= 8
	// The click before this, on the same spot, opened the save: while votes are hidden the mark
	// takes no clicks.
	b->SetShowVotes(true);
	Click(4, 55);
	// With H = 80 the mark covers y 52 to 61, and x ends at 8. This click and the next are the
	// first row and the first column outside.
	Click(4, 62);  // below the mark
	Click(9, 55);  // right of it
	EXPECT_EQ(actions, (std::vector<std::string>{"open", "history", "open", "open"}));
}

TEST_F(UiSaveButton, SelectionBoxToggleAndMiddlePress)
{
	auto* b = Tile(Online(5));
	b->SetSelectable(true);
	// A left release on the box toggles even when the press was elsewhere.
	Move(50, 30);
	Down(50, 30);
	Move(105, 10);
	Up(105, 10);
	EXPECT_TRUE(b->GetSelected());
	// The toggle uses up the release but leaves the earlier press pending.
	EXPECT_TRUE(b->IsPressed());
	Click(50, 30, 2); // middle press flips back
	EXPECT_FALSE(b->GetSelected());
	EXPECT_EQ(b->GetContextMenu()->GetItems()[1].Text, "Select");
	EXPECT_EQ(actions, (std::vector<std::string>{"selected", "deselected"}));
	// The box's bounds: x from W - 20 to W - 6, y from 6 to 20.
	struct Case
	{
		int x, y;
		bool toggles;
	};
	// With W = 120 the box covers x 100 to 114 and y 6 to 20, both ends included. The cases take
	// two opposite corners and then one pixel beyond each side. Outside the box the same click
	// opens the save.
	const Case cases[] = {{100, 6, true}, {114, 20, true}, {115, 10, false}, {99, 10, false}, {105, 5, false}, {105, 21, false}};
	for (const auto& c : cases)
	{
		actions.clear();
		const bool before = b->GetSelected();
		Click(c.x, c.y);
		EXPECT_EQ(b->GetSelected() != before, c.toggles) << c.x << "," << c.y;
		EXPECT_EQ(actions, std::vector<std::string>{c.toggles ? (b->GetSelected() ? "selected" : "deselected") : "open"}) << c.x << "," << c.y;
	}
	// Not selectable: the same release opens the save.
	b->SetSelectable(false);
	actions.clear();
	Click(105, 10);
	Click(50, 30, 2);
	// One entry for two clicks: the middle press does nothing on a tile that is not selectable.
	EXPECT_EQ(actions, std::vector<std::string>{"open"});
}

TEST_F(UiSaveButton, ContextMenuOffersTheFourChoices)
{
	auto* b = Tile(Online(5));
	ui::ContextMenu* menu = b->GetContextMenu();
	ASSERT_NE(menu, nullptr);
	std::vector<std::string> labels;
	for (const auto& item : menu->GetItems())
		labels.push_back(item.Text);
	EXPECT_EQ(labels, (std::vector<std::string>{"Open", "Select", "View History", "More by this user"}));
	auto choose = [&](int item) {
		Click(50, 30, 3);
		engine.Tick(); // a chosen entry halts the menu until its next tick
		// Inside a lambda this only leaves the lambda, so a failure skips the one choice and the
		// test goes on.
		ASSERT_EQ(engine.GetWindow(), menu);
		EXPECT_EQ(menu->Position, ui::Point(60, 40)); // under the pointer
		// Rows are 15 high and start 1 pixel down, so item 2 is pressed at 1 + 30 + 8 = 39, the
		// middle of its row.
		const ui::Point at = menu->Position + ui::Point(50, 1 + 15 * item + 8);
		engine.HandleMouseMove(at.X, at.Y);
		engine.HandleMouseDown(at.X, at.Y, 1);
		engine.HandleMouseUp(at.X, at.Y, 1);
		EXPECT_EQ(engine.GetWindow(), w);
	};
	choose(0);
	choose(2);
	choose(3);
	EXPECT_EQ(actions, (std::vector<std::string>{"open", "history", "author"}));
	// "Select" flips even a tile that is not selectable, but reports nothing and
	// draws no highlight.
	actions.clear();
	choose(1);
	EXPECT_TRUE(b->GetSelected());
	EXPECT_EQ(menu->GetItems()[1].Text, "Deselect");
	EXPECT_TRUE(actions.empty());
	// Takes the pointer off the tile, so that only the selection highlight could light the pixel
	// checked next.
	engine.HandleMouseMove(300, 300);
	engine.Draw();
	EXPECT_EQ(Pixel(11, 11), 0u);
	b->SetSelectable(true);
	engine.Draw();
	EXPECT_NE(Pixel(11, 11), 0u);
}

TEST_F(UiSaveButton, PressDraggedOutStaysPending)
{
	auto* b = Tile(Online(5));
	Move(50, 30);
	Down(50, 30);
	engine.HandleMouseMove(300, 300);
	engine.HandleMouseUp(300, 300, 1);
	EXPECT_TRUE(b->IsPressed());
	EXPECT_TRUE(actions.empty());
	Move(50, 30);
	// There is no new press before this release. It completes the one that was left pending when
	// the pointer went outside.
	Up(50, 30);
	EXPECT_EQ(actions, std::vector<std::string>{"open"});
	EXPECT_FALSE(b->IsPressed());
}

TEST_F(UiSaveButton, PrivateSaveGetsItsMarkAndNameColoursFollowThePointer)
{
	auto* s = Online(5, 0, 0, "IIIIIIII", "IIIIIIII");
	s->SetPublished(false);
	Tile(s);
	// Counts one exact colour in a band of screen rows. Name and author use the same letters here,
	// so only the band, 69 to 78 or 80 to 89, tells them apart.
	auto count = [&](uint32_t colour, int y0, int y1) {
		int n = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = 0; x < 140; ++x)
				n += Pixel(x, y) == colour;
		return n;
	};
	engine.Draw();
	EXPECT_GT(count(0xD49751, 0, 20), 0);  // the private mark at the top-left corner
	EXPECT_GT(count(0xB4B4B4, 69, 79), 0); // name, not hovered
	EXPECT_GT(count(0x6482A0, 80, 90), 0); // author, not hovered
	// Pixels of the last frame would otherwise still be there to count.
	g.Clear();
	Move(50, 75);
	engine.Draw();
	EXPECT_GT(count(0xC8E6FF, 80, 90), 0); // author hovered
	EXPECT_EQ(count(0xFFFFFF, 69, 79), 0); // the name stays grey then
	g.Clear();
	Move(50, 30);
	engine.Draw();
	EXPECT_GT(count(0xFFFFFF, 69, 79), 0);
}
}
