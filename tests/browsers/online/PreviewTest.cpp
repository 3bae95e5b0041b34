/*
 * Tests the save preview at two levels. Some tests drive a bare PreviewModel by calling Update and
 * log what it tells its observer; the others open a PreviewController in the engine and tick it.
 * Details, data and comments are fetched by workers and taken over only in an update, so the tests
 * wait by polling instead of expecting results at once. Where the order of arrival matters, the
 * requests are wrapped so that each is held back until the test releases it.
 */
#include "OnlineFixture.h"
#include "Polling.h"
#include "TaskTestUtil.h"

#include "browsers/PreviewController.h"
#include "browsers/PreviewModel.h"
#include "browsers/PreviewView.h"
#include "client/GameSave.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"
#include "client/ThumbnailBroker.h"
#include "game/Notification.h"
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/Textbox.h"

#include <atomic>
#include <functional>

namespace
{
// Logs the notifications it gets, then shows them as the preview does.
struct RecordingView : PreviewView
{
	// Filled in the order the model calls; tests clear it before each step so that it holds that
	// step's notifications alone.
	std::vector<std::string> log;
	void NotifySaveChanged(PreviewModel* m) override { log.push_back("save"); PreviewView::NotifySaveChanged(m); }
	void NotifyCommentsChanged(PreviewModel* m) override { log.push_back("comments"); PreviewView::NotifyCommentsChanged(m); }
	void NotifyCommentsPageChanged(PreviewModel* m) override { log.push_back("page"); PreviewView::NotifyCommentsPageChanged(m); }
	void NotifyCommentBoxEnabledChanged(PreviewModel* m) override { log.push_back("box"); PreviewView::NotifyCommentBoxEnabledChanged(m); }
};

// The Client's requests, each held back until its gate opens.
struct GatedSource
{
	Gate data, details, comments;
	// Atomic, because a worker sets it while the test's thread polls it.
	std::atomic<bool> dataReturned{false};
	// Written by a worker without a lock, so read it only after the model reports the comments as
	// loaded.
	std::vector<int> commentArguments; // first index and count of the last page asked for

	// The workers keep the gates alive: a closed model's workers may outlive the test's copy.
	static PreviewModel::Source Make(std::shared_ptr<GatedSource> self)
	{
		// Each wrapper waits at its gate before passing the call on, so no request is sent while
		// the gate is shut. The lambdas hold copies of the client's functions as well as of self,
		// and so need nothing from this call's stack.
		PreviewModel::Source client = PreviewModel::ClientSource(), gated;
		gated.data = [self, client](int id, int date) {
			self->data.Wait();
			auto bytes = client.data(id, date);
			// Set before the worker has handed the bytes back, so a true value does not yet mean
			// that the model can take them.
			self->dataReturned = true;
			return bytes;
		};
		gated.details = [self, client](int id, int date) {
			self->details.Wait();
			return client.details(id, date);
		};
		gated.comments = [self, client](int id, int first, int count) {
			self->comments.Wait();
			auto list = client.comments(id, first, count);
			self->commentArguments = {first, count};
			return list;
		};
		return gated;
	}
};

struct Exits : ControllerCallback
{
	// The log belongs to the fixture, so the entries can be read whatever has become of the
	// callback.
	std::vector<std::string>* log;
	explicit Exits(std::vector<std::string>* log) : log(log) {}
	void ControllerExit() override { log->push_back("exit"); }
};

struct PreviewTest : OnlineDialogTest
{
	ui::Window* under = nullptr;
	std::unique_ptr<PreviewController> controller;
	std::vector<std::string> exits;

	void SetUp() override
	{
		OnlineDialogTest::SetUp();
		// The window beneath the preview; finding it on top again shows that the preview and its
		// messages have closed.
		under = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(under);
		// A whole empty world stands for save 1001's data.
		server->Serve("/1001.cps", 200, Bytes(GameSave(153, 96).ToBytes()));
	}
	void TearDown() override
	{
		// The controller has to go before the base fixture takes down what it runs on; left to the
		// member's destructor, that would happen too late.
		controller.reset();
		OnlineDialogTest::TearDown();
	}
	static std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

	PreviewView* Open(int id)
	{
		controller = std::make_unique<PreviewController>(id, new Exits(&exits));
		engine.ShowWindow(controller->GetView());
		return controller->GetView();
	}
	// Ticks until the save has its GameSave, its picture is drawn and the comments are in.
	bool Loaded()
	{
		return TickUntil([&] {
			// A finished thumbnail reaches the view only through a flush, so every round of the
			// wait does one.
			ThumbnailBroker::Instance().FlushThumbnails();
			SaveInfo* s = controller->GetSave();
			// An exit also ends the wait, so true does not prove that the save arrived; it keeps a
			// failed load from being waited for in vain.
			return (s && s->GetGameSave() && controller->GetView()->GetPreview() &&
					   controller->GetModel()->GetCommentsLoaded()) ||
				controller->HasExited;
		});
	}
	// The picture comes from the thumbnail broker's worker, so the window opens without
	// waiting for it.
	static bool PreviewDrawn(const PreviewView& view)
	{
		return PollUntil([&] { return view.GetPreview() != nullptr; }, [] { ThumbnailBroker::Instance().FlushThumbnails(); });
	}
	// For a model without a controller, where nothing else calls Update.
	static bool UpdateWhileNot(PreviewModel& model, const std::function<bool()>& done)
	{
		return PollUntil(done, [&] { model.Update(); });
	}
	static void UpdateUntil(PreviewModel& model, RecordingView& view)
	{
		// Stops at the first update that logs something, so clear the log before calling. The
		// result is dropped: a wait that ran out shows as an empty log in the comparison that
		// follows.
		UpdateWhileNot(model, [&] { return !view.log.empty(); });
	}
};

TEST_F(PreviewTest, WhicheverOfDetailsAndDataComesSecondBuildsTheSave)
{
	for (bool detailsFirst : {true, false})
	{
		auto gates = std::make_shared<GatedSource>();
		GatedSource& source = *gates;
		PreviewModel model(GatedSource::Make(gates));
		RecordingView view;
		model.AddObserver(&view);
		// A new observer is told the whole state at once, before any save is asked for.
		EXPECT_EQ(view.log, (std::vector<std::string>{"save", "comments", "page", "box"}));
		view.log.clear();
		model.UpdateSave(1001, 0);
		EXPECT_EQ(view.log, (std::vector<std::string>{"save", "comments"}));
		view.log.clear();
		if (detailsFirst)
		{
			// The comments gate stays shut throughout, so no comments notification can slip into
			// the logs compared here.
			source.details.Open();
			UpdateUntil(model, view);
			EXPECT_EQ(view.log, std::vector<std::string>{"save"});
			ASSERT_NE(model.GetSave(), nullptr);
			// Details alone already give a save to show; it gets its GameSave when the data comes.
			EXPECT_EQ(model.GetSave()->GetGameSave(), nullptr);
			view.log.clear();
			source.data.Open();
			UpdateUntil(model, view);
			EXPECT_EQ(view.log, (std::vector<std::string>{"save", "page"}));
		}
		else
		{
			source.data.Open();
			while (!source.dataReturned)
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			// Data arriving first raises no notification to wait for, so a short pause lets the
			// worker finish handing over its result.
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			model.Update(); // the data is taken over without a word
			EXPECT_TRUE(view.log.empty());
			source.details.Open();
			UpdateUntil(model, view);
			EXPECT_EQ(view.log, (std::vector<std::string>{"page", "save"}));
		}
		ASSERT_NE(model.GetSave(), nullptr);
		EXPECT_NE(model.GetSave()->GetGameSave(), nullptr) << detailsFirst;
		EXPECT_TRUE(PreviewDrawn(view)) << detailsFirst;
		// Opened at the end of each round so that the worker still waiting there can finish.
		source.comments.Open();
	}
}

// Details and data arrive at about the same time, so the data may finish while an update
// takes the details over: the save is still built from the data, never from nothing.
TEST_F(PreviewTest, DataFinishingDuringAnUpdateStillBuildsTheSave)
{
	// The overlap depends on thread timing, so one round proves little; it is tried 200 times.
	for (int round = 0; round < 200; round++)
	{
		// The data is held until the details are on their way back, then follows at once.
		auto detailsBack = std::make_shared<std::atomic<bool>>(false);
		PreviewModel::Source client = PreviewModel::ClientSource(), source = client;
		source.details = [client, detailsBack](int id, int date) {
			auto info = client.details(id, date);
			*detailsBack = true;
			return info;
		};
		source.data = [client, detailsBack](int id, int date) {
			auto bytes = client.data(id, date);
			// The bytes are already fetched, so they follow the details as closely as the threads
			// allow.
			while (!*detailsBack)
				std::this_thread::yield();
			return bytes;
		};
		PreviewModel model(source);
		RecordingView view;
		model.AddObserver(&view);
		model.UpdateSave(1001, 0);
		// A pause of 0 between updates gives the data the best chance of finishing in the middle
		// of one.
		ASSERT_TRUE(PollUntil([&] { return model.GetSave() && model.GetSave()->GetGameSave(); }, [&] { model.Update(); },
			std::chrono::milliseconds(0)))
			<< round;
	}
}

TEST_F(PreviewTest, ShowsTheSaveItsCommentsAndPages)
{
	PreviewView* v = Open(1001);
	ASSERT_TRUE(Loaded());
	EXPECT_EQ(v->Size, ui::Point(506, 342));
	EXPECT_EQ(v->GetSaveNameLabel()->GetText(), "Lava lamp");
	// rfind with position 0 matches only at the start, so the date that follows is left out of the
	// comparison.
	EXPECT_EQ(v->GetAuthorDateLabel()->GetText().rfind("\bgAuthor:\bw alice \bgDate:\bw ", 0), 0u);
	EXPECT_EQ(v->GetSaveIDTextbox()->GetText(), "1001");
	ASSERT_NE(v->GetPreview(), nullptr);
	EXPECT_EQ(v->GetPreview()->Size, ui::Point(306, 192)); // 612 x 384 shown at half size
	ASSERT_EQ(v->GetShownComments().size(), 2u);
	EXPECT_EQ(v->GetShownComments()[0].authorName, "bob");
	EXPECT_EQ(v->GetShownComments()[0].comment, "Mesmerising");
	EXPECT_EQ(v->GetPageInfo()->GetText(), "Page 1 of 1");
	EXPECT_EQ(v->GetSubmitCommentButton()->GetText(), "Login to comment");
	EXPECT_EQ(v->GetCommentBox(), nullptr);
	EXPECT_FALSE(v->GetFavButton()->Enabled);
	EXPECT_FALSE(v->GetReportButton()->Enabled);
	// 7 up and 2 down: bars of 35 and 10 pixels, growing leftward from x = 302.
	engine.Draw();
	// Turns window coordinates into an index into the screen's rows and masks off the top byte,
	// which is not part of the colour.
	auto pixel = [&](int x, int y) { return g.vid[(v->Position.Y + y) * Graphics::WIDTH + v->Position.X + x] & 0xffffff; };
	// A vote is worth 5 pixels here: 7 up votes reach left to x = 267, and x = 266 is already
	// outside the bar.
	EXPECT_EQ(pixel(302 - 35, 197), 0x39bb39u);
	EXPECT_NE(pixel(302 - 36, 197), 0x39bb39u);
	EXPECT_EQ(pixel(302 - 10, 203), 0xbb3939u);
	EXPECT_NE(pixel(302 - 11, 203), 0xbb3939u);
}

TEST_F(PreviewTest, VoteBarLengths)
{
	struct Case
	{
		// Up to 10 votes a side, each counts 5 pixels. Above that the larger side fills 50 and the
		// other is scaled with it, rounded down: 100 and 25 give 50 and 25 * 50 / 100 = 12.
		int up, down, upBar, downBar;
	} cases[] = {{5, 0, 25, 0}, {100, 25, 50, 12}, {10, 10, 50, 50}, {49, 1, 50, 1}, {1000, 0, 50, 0}, {0, 3, 0, 15}};
	for (const Case& c : cases)
		EXPECT_EQ(PreviewView::VoteBars(c.up, c.down), std::make_pair(c.upBar, c.downBar)) << c.up << " " << c.down;
}

TEST_F(PreviewTest, ShortCommentsAreRefusedAndOthersReloadThePage)
{
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	PreviewView* v = Open(1001);
	ASSERT_TRUE(Loaded());
	ASSERT_NE(v->GetCommentBox(), nullptr);
	EXPECT_EQ(v->GetSubmitCommentButton()->GetText(), "Submit");
	// Three characters are refused before anything is sent, which the unchanged request count
	// shows; four are accepted.
	const int before = server->Requests();
	controller->SubmitComment("abc");
	EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string("Comment is too short")));
	EXPECT_EQ(server->Requests(), before);
	Key(13);
	v->GetCommentBox()->SetText("abcd");
	v->submitComment();
	EXPECT_EQ(engine.GetWindow(), v);
	// The page held two comments, so a third means it was fetched again after the submit.
	ASSERT_TRUE(TickUntil([&] { return v->GetShownComments().size() == 3; }));
	EXPECT_EQ(v->GetShownComments()[2].comment, "abcd");
	EXPECT_EQ(v->GetShownComments()[2].authorName, "bob");
	EXPECT_EQ(v->GetCommentBox()->GetText(), "");
	EXPECT_TRUE(v->GetSubmitCommentButton()->Enabled);
}

TEST_F(PreviewTest, FavouriteAndUnfavouriteRoundTrip)
{
	ASSERT_TRUE(SignIn("alice", "pa55word")); // 1002 is among her favourites
	server->Serve("/1002.cps", 200, Bytes(GameSave(153, 96).ToBytes()));
	PreviewView* v = Open(1002);
	ASSERT_TRUE(Loaded());
	EXPECT_EQ(v->GetFavButton()->GetText(), "Unfav");
	// The save starts as a favourite, so the first click takes the mark off and the second puts it
	// back.
	for (bool expected : {false, true})
	{
		Click(v, 0); // "Fav"
		EXPECT_EQ(controller->GetSave()->Favourite, expected);
		EXPECT_EQ(v->GetFavButton()->GetText(), expected ? "Unfav" : "Fav");
		// Fetched afresh, so this checks what the server stored and not just the preview's own
		// copy. The caller owns the returned save.
		std::unique_ptr<SaveInfo> stored(Client::Instance().GetSave(1002, 0));
		ASSERT_NE(stored, nullptr);
		EXPECT_EQ(stored->Favourite, expected);
	}
	// Signed out, the button does nothing.
	SignOut();
	const int before = server->Requests();
	controller->FavouriteSave();
	EXPECT_EQ(server->Requests(), before);
}

TEST_F(PreviewTest, FailedLoadExitsThenShowsWhy)
{
	struct Case
	{
		int id;
		// 9999 fails as a save that cannot be loaded. This test serves no world for 1002, unlike
		// the favourites test, and that load ends in the other message.
		const char* message;
	} cases[] = {{9999, "Unable to load save"}, {1002, "Save file corrupt or from newer version"}};
	for (const Case& c : cases)
	{
		exits.clear();
		PreviewView* v = Open(c.id);
		ASSERT_TRUE(TickUntil([&] { return controller->HasExited; }));
		EXPECT_EQ(exits, std::vector<std::string>{"exit"});
		// The preview is closed before the message appears, so dismissing the message leads
		// straight back to the window beneath.
		EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string(c.message)));
		EXPECT_NE(engine.GetWindow(), v);
		Key(13);
		EXPECT_EQ(engine.GetWindow(), under);
	}
}

TEST_F(PreviewTest, OpenWaitsForTheSaveAndEscapeCloses)
{
	auto gates = std::make_shared<GatedSource>();
	GatedSource& source = *gates;
	controller = std::make_unique<PreviewController>(1001, 0, new Exits(&exits), new PreviewModel(GatedSource::Make(gates)));
	PreviewView* v = controller->GetView();
	engine.ShowWindow(v);
	// Return only records the wish to open. The preview stays through the ticks below and exits by
	// itself once the save is complete.
	Key(13); // "Open" before anything arrived
	EXPECT_TRUE(controller->GetDoOpen());
	for (int i = 0; i < 5; ++i)
		engine.Tick();
	EXPECT_FALSE(controller->HasExited);
	source.details.Open();
	source.data.Open();
	source.comments.Open();
	ASSERT_TRUE(TickUntil([&] { return controller->HasExited; }));
	EXPECT_NE(controller->GetSave()->GetGameSave(), nullptr);
	EXPECT_EQ(engine.GetWindow(), under);

	exits.clear();
	v = Open(1001);
	// Escape closes at once, without waiting for the load, and leaves the wish to open unset.
	Key(27);
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(exits, std::vector<std::string>{"exit"});
	EXPECT_FALSE(controller->GetDoOpen());
}

TEST_F(PreviewTest, ClosingWhileRequestsRunLeavesTheWorkersHarmless)
{
	auto source = std::make_shared<GatedSource>();
	{
		PreviewModel model(GatedSource::Make(source));
		// Starts the requests, which stop at their shut gates, and then the model is destroyed
		// under them.
		model.UpdateSave(1001, 0);
	} // the workers still wait at their gates
	source->data.Open();
	source->details.Open();
	source->comments.Open();
	// Time for the released workers to finish with their model gone. There is no value to compare:
	// the test passes if they get through without a crash.
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	SUCCEED();
}

TEST_F(PreviewTest, CommentPagesAskForTheirRange)
{
	auto gates = std::make_shared<GatedSource>();
	GatedSource& source = *gates;
	source.comments.Open();
	PreviewModel model(GatedSource::Make(gates));
	RecordingView view;
	model.AddObserver(&view);
	model.UpdateSave(1001, 0);
	EXPECT_EQ(model.GetCommentsPageCount(), 1);
	// No update has run yet, so the first page still counts as being fetched. The label changes at
	// once, but no second request is started.
	model.UpdateComments(3);
	EXPECT_EQ(view.GetPageInfo()->GetText(), "Page 3 of 1");
	source.details.Open();
	source.data.Open();
	ASSERT_TRUE(UpdateWhileNot(model, [&] {
		return model.GetSave() && model.GetSave()->GetGameSave() && model.GetCommentsLoaded();
	}));
	// The page being fetched when 3 was asked for is the one that arrives; then page 3.
	EXPECT_EQ(source.commentArguments, (std::vector<int>{0, 20}));
	model.UpdateComments(3);
	ASSERT_TRUE(UpdateWhileNot(model, [&] { return model.GetCommentsLoaded(); }));
	// Pages hold 20 comments, so page 3 starts at index (3 - 1) * 20 = 40. The save has fewer than
	// that, and the list comes back empty.
	EXPECT_EQ(source.commentArguments, (std::vector<int>{40, 20}));
	EXPECT_TRUE(model.GetComments()->empty());
}

TEST_F(PreviewTest, SigningInFromThePreviewOffersTheCommentBox)
{
	PreviewView* v = Open(1001);
	ASSERT_TRUE(Loaded());
	// The comment button is the view's last component, whatever their number.
	Click(v, v->GetComponentCount() - 1); // "Login to comment"
	ui::Window* login = engine.GetWindow();
	ASSERT_NE(login, v);
	for (char ch : std::string("bob"))
		engine.HandleKeyPress(0, uint16_t(ch), false, false, false);
	Key(9);
	for (char ch : std::string("hunter2"))
		engine.HandleKeyPress(0, uint16_t(ch), false, false, false);
	Key(13);
	EXPECT_EQ(engine.GetWindow(), v);
	ASSERT_NE(v->GetCommentBox(), nullptr);
	EXPECT_EQ(v->GetSubmitCommentButton()->GetText(), "Submit");
	EXPECT_FALSE(v->GetReportButton()->Enabled); // decided when the preview opened
	engine.Tick();
	// The login window closes inside its own key event but is kept until the preview's next
	// update.
	EXPECT_EQ(controller->GetLoginWindow(), nullptr); // deleted by the next update
}
}

namespace
{
TEST_F(PreviewTest, ReportClosesThePreviewOnlyWhenAccepted)
{
	PreviewView* v = Open(1001);
	ASSERT_TRUE(Loaded());
	// Called on the controller directly, because the Report button is disabled for a preview
	// opened while signed out.
	controller->Report("a copy of another save"); // signed out: refused
	EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string("Unable file report")));
	Key(13);
	EXPECT_EQ(engine.GetWindow(), v);
	EXPECT_FALSE(controller->HasExited);
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	controller->Report("a copy of another save");
	// Once accepted, the preview exits before the message is shown, so Return leads to the window
	// beneath and not back to the preview.
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(exits, std::vector<std::string>{"exit"});
	EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Information"), std::string("Report submitted")));
	Key(13);
	EXPECT_EQ(engine.GetWindow(), under);
}
}
