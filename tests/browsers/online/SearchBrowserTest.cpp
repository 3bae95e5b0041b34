/*
 * Drives the search screen and its model against the fixture's server and checks both what the
 * view shows and which requests went out. Open puts the controller's view on the engine, a test
 * then acts on the view or controller, and Settled ticks until the model has its page and is idle
 * before results are read. RequestsFor turns the server's log into paths that can be counted or
 * searched. Time comes from fakeNow, so the delayed search can be stepped to the millisecond. The
 * last test runs the bulk deletion task without a screen and holds its requests at gates.
 */
#include "OnlineFixture.h"
#include "Polling.h"
#include "TaskTestUtil.h"

#include "browsers/SearchBulkActions.h"
#include "browsers/SearchController.h"
#include "browsers/SearchModel.h"
#include "browsers/SearchView.h"
#include "client/SaveInfo.h"
#include "common/Clock.h"
#include "dialogs/ConfirmPrompt.h"
#include "game/Notification.h"
#include "ui/Button.h"
#include "ui/SaveButton.h"
#include "ui/Textbox.h"

namespace
{
// Milliseconds as FakeClock reports them. SetUp starts a test at 1000 and the test moves the value
// on by hand, so a delay can be checked to the millisecond without real waiting.
uint64_t fakeNow = 0;
uint64_t FakeClock() { return fakeNow; }

// The first page of an empty query sorted by votes, as the model asks for it.
const std::string FirstPage = "/Browse.json?Start=0&Count=20&Search_Query=";

// The total and the list are independent here: Count may say 45 while no save is listed, which is
// enough for tests that look at paging alone.
std::string Listing(int count)
{
	return "{\"Count\":" + std::to_string(count) + ",\"Saves\":[]}";
}

// Takes the place of the screen's owner, so that a test can tell how often closing the screen
// reported an exit.
struct Exits : ControllerCallback
{
	int count = 0;
	void ControllerExit() override { ++count; }
};

// Holds the controller for the length of a test: views and models are reached through it, and it
// stays alive while its window is closed and shown again.
struct SearchBrowserTest : OnlineDialogTest
{
	std::unique_ptr<SearchController> controller;
	Exits exits;

	void SetUp() override
	{
		OnlineDialogTest::SetUp();
		// The clock is in place before a test can build its controller, so times the screen takes
		// while it opens already come from fakeNow.
		fakeNow = 1000;
		fenmoss::SetMillisecondSource(FakeClock);
	}
	void TearDown() override
	{
		// exits is declared after controller and would be destroyed before it. Dropping the
		// controller here makes sure it goes before the callback object it was given.
		controller.reset();
		fenmoss::SetMillisecondSource(nullptr);
		OnlineDialogTest::TearDown();
	}

	// The request lines the server got for a path prefix, in order.
	std::vector<std::string> RequestsFor(const std::string& prefix)
	{
		std::vector<std::string> lines;
		// Cuts each raw request to its first line and keeps what lies between the method and the
		// last space. "GET /Browse.json?Start=0 HTTP/1.1" has its last space at 24, so 24 - 4 = 20
		// characters from index 4 give the path with its query.
		for (int i = 0; i < server->Requests(); ++i)
		{
			std::string raw = server->Request(i);
			raw = raw.substr(0, raw.find("\r\n"));
			// rfind with position 0 can match only at the start, which makes it a prefix test.
			// "/Browse.json" therefore does not pick up "/Browse/Tags.json".
			if (raw.rfind("GET " + prefix, 0) == 0)
				lines.push_back(raw.substr(4, raw.rfind(' ') - 4));
		}
		return lines;
	}
	// A search screen on top with its first page in.
	SearchView* Open()
	{
		controller = std::make_unique<SearchController>(&exits);
		engine.ShowWindow(controller->GetView());
		// EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
		// function that returns a pointer.
		EXPECT_TRUE(Settled());
		return controller->GetView();
	}
	SearchModel* Model() { return controller->GetModel(); }
	bool Settled()
	{
		// Both conditions have to hold, because a model that has its saves may still not be idle.
		// The result is false if that state is not reached, so callers assert it.
		return TickUntil([this] { return Model()->GetSavesLoaded() && Model()->GetIdle(); });
	}
};

TEST_F(SearchBrowserTest, PageCountFollowsTheServersTotal)
{
	// Twenty results fill a page and a started page counts: 20 gives 1, 21 gives 2, 100 gives 5.
	// No results still make one page.
	const struct
	{
		int results, pages;
	} cases[] = {{0, 1}, {20, 1}, {21, 2}, {100, 5}};
	for (const auto& c : cases)
	{
		// The same path is served again with the next total, and a new model asks for it, so no
		// case sees the page count of the one before.
		server->Serve(FirstPage, 200, Listing(c.results));
		SearchModel model;
		model.UpdateSaveList(1, "");
		// The model stands alone here, with no window for the engine to tick, so the second
		// function calls Update by hand while the first is waited for.
		PollUntil([&] { return model.GetSavesLoaded(); }, [&] { model.Update(); });
		ASSERT_TRUE(model.GetSavesLoaded()) << c.results;
		EXPECT_EQ(model.GetPageCount(), c.pages) << c.results;
		EXPECT_EQ(model.GetLastError(), "") << "an empty result is no error";
	}
}

// A page of n listed saves, ids from 1.
std::string SavesListing(int n)
{
	std::string saves;
	// The comma goes in front of the second and later entries, which keeps the list valid JSON for
	// one save and for none.
	for (int i = 1; i <= n; ++i)
		saves += std::string(i > 1 ? "," : "") + "{\"ID\":" + std::to_string(i) +
			",\"Date\":1,\"ScoreUp\":1,\"ScoreDown\":0,\"Username\":\"bob\",\"Name\":\"s\",\"Version\":0,\"Published\":true}";
	return "{\"Count\":" + std::to_string(n) + ",\"Saves\":[" + saves + "]}";
}

TEST_F(SearchBrowserTest, TheGridAndTheFirstPicture)
{
	// Both queries get the same twenty saves, so the fifteen tiles of the first and the twenty of
	// the second differ through the layout alone.
	server->Serve(FirstPage, 200, SavesListing(20));
	server->Serve(FirstPage + "lava", 200, SavesListing(20));
	controller = std::make_unique<SearchController>(&exits);
	SearchView* view = controller->GetView();
	// These checks need the state before the window is shown and ticked: loading text and spinner,
	// the listed buttons disabled and the page buttons hidden.
	ASSERT_NE(view->GetErrorLabel(), nullptr);
	EXPECT_EQ(view->GetErrorLabel()->GetText(), "Loading...");
	EXPECT_TRUE(view->GetLoadingSpinner()->Visible);
	for (ui::Button* b : {view->GetNextButton(), view->GetPreviousButton(), view->GetFavButton(), view->GetSortButton(),
			 view->GetOwnButton()})
		EXPECT_FALSE(b->Enabled) << b->GetText();
	EXPECT_EQ(view->GetPageLabel()->GetText(), "Page 1 of 1");
	EXPECT_FALSE(view->GetNextButton()->Visible);
	EXPECT_FALSE(view->GetPreviousButton()->Visible);

	engine.ShowWindow(view);
	ASSERT_TRUE(Settled());
	ASSERT_EQ(view->GetSaveButtons().size(), 15u) << "three rows under the tag cloud";
	// Rows hold five tiles, so index 5 is the first tile of the second row. Under the tag cloud it
	// sits at y 216 rather than the 123 it has without one.
	EXPECT_EQ(view->GetSaveButtons()[5]->Position, ui::Point(2, 216));
	EXPECT_EQ(view->GetErrorLabel(), nullptr);
	view->Search("lava");
	ASSERT_TRUE(Settled());
	ASSERT_EQ(view->GetSaveButtons().size(), 20u);
	const struct
	{
		// Columns are 125 apart and rows 94. Tile 19 is column 4 of row 3: 2 + 4 * 125 = 502 and
		// 29 + 3 * 94 = 311. A tile of 123 by 92 leaves a gap of two both ways.
		int tile;
		ui::Point position;
	} cells[] = {{0, {2, 29}}, {4, {502, 29}}, {5, {2, 123}}, {19, {502, 311}}};
	for (const auto& c : cells)
		EXPECT_EQ(view->GetSaveButtons()[c.tile]->Position, c.position) << c.tile;
	EXPECT_EQ(view->GetSaveButtons()[0]->Size, ui::Point(123, 92));

	view->Search("nothing-like-this");
	ASSERT_TRUE(Settled());
	// The label was gone while there were tiles, so it has to come back for the empty result.
	ASSERT_NE(view->GetErrorLabel(), nullptr);
	EXPECT_EQ(view->GetErrorLabel()->GetText(), "\bo" "No saves found");
}

TEST_F(SearchBrowserTest, ASecondFetchWhileOneRunsChangesNothing)
{
	SearchModel model;
	// Selection shows which fetch was accepted. Save 7 is dropped by the first UpdateSaveList,
	// while 9, selected during the fetch, survives because the second call is refused before it
	// clears anything.
	model.SelectSave(7);
	model.UpdateSaveList(1, "lava");
	model.SelectSave(9);
	model.UpdateSaveList(3, "sand");
	EXPECT_EQ(model.GetPageNum(), 1);
	EXPECT_EQ(model.GetLastQuery(), "lava");
	EXPECT_EQ(model.GetSelected(), std::vector<int>{9});
	// A new sort is refused as well while the fetch runs, so the value from before stays.
	model.SetSort("new");
	EXPECT_EQ(model.GetSort(), "best") << "the worker reads the sort";
	// Destroyed while its workers may still run: it waits for them.
}

TEST_F(SearchBrowserTest, TagCloudOnlyOnTheFirstPlainPageAndFetchedOnce)
{
	SearchView* view = Open();
	EXPECT_TRUE(Model()->GetShowTags());
	// The tags have a request of their own, which Settled does not wait for.
	EXPECT_TRUE(TickUntil([&] { return !view->GetTagButtons().empty(); }));
	EXPECT_TRUE(view->GetTagsShown());
	EXPECT_LE(view->GetSaveButtons().size(), 15u) << "three rows under the tags";

	struct
	{
		// The actions capture by reference and run one after the other on the same screen, so the
		// second starts from the state the first left.
		const char* what;
		std::function<void()> act;
	} const hiding[] = {
		{"a query", [&] { controller->DoSearch("lava", true); }},
		{"sorted by date", [&] { controller->DoSearch("", true); ASSERT_TRUE(Settled()); controller->ChangeSort(); }},
	};
	// The second action goes back to the empty query and settles before it changes the sort, since
	// the model keeps its sort during a fetch. The ASSERT_TRUE inside it leaves only the lambda,
	// so the loop has to assert again.
	for (const auto& c : hiding)
	{
		c.act();
		ASSERT_TRUE(Settled());
		EXPECT_FALSE(Model()->GetShowTags()) << c.what;
		EXPECT_FALSE(view->GetTagsShown()) << c.what;
		EXPECT_TRUE(view->GetTagButtons().empty()) << c.what;
	}
	// A second ChangeSort returns to the order by votes. The tags are back, yet the log still
	// holds a single tag request, so they were kept and not fetched anew.
	controller->ChangeSort();
	ASSERT_TRUE(Settled());
	EXPECT_TRUE(Model()->GetShowTags());
	EXPECT_EQ(RequestsFor("/Browse/Tags.json").size(), 1u);
}

TEST_F(SearchBrowserTest, BothFiltersAskForTheUsersSavesSignedInAndFavouritesSignedOut)
{
	SearchModel model;
	// The model accepts both flags at once. Category settles the conflict from the session at the
	// time of the call, so signing in changes the answer without touching the flags.
	model.SetShowOwn(true);
	model.SetShowFavourite(true);
	EXPECT_EQ(model.Category(), "Favourites");
	ASSERT_TRUE(SignIn("alice", "pa55word"));
	EXPECT_EQ(model.Category(), "by:alice");
	model.UpdateSaveList(2, "lava");
	PollUntil([&] { return model.GetSavesLoaded(); }, [&] { model.Update(); });
	auto lines = RequestsFor("/Browse.json");
	ASSERT_EQ(lines.size(), 1u);
	// Page 2 starts at (2 - 1) * 20 = 20, and the colon of the category is sent as %3A.
	EXPECT_EQ(lines[0], "/Browse.json?Start=20&Count=20&Search_Query=lava&Category=by%3Aalice");
}

TEST_F(SearchBrowserTest, TypingWaitsForAPauseAndEnterSearchesAtOnce)
{
	SearchView* view = Open();
	// Opening the screen has already asked for a page, so later counts are taken relative to this
	// one.
	const size_t before = RequestsFor("/Browse.json").size();
	// The keystrokes fall at 1000, 1200 and 1400. The false passed to DoSearch asks for the
	// delayed search, and a further keystroke starts the wait again.
	for (const char* text : {"l", "la", "lav"})
	{
		view->GetSearchField()->SetText(text);
		controller->DoSearch(text, false);
		fakeNow += 200;
		engine.Tick();
	}
	fakeNow = 1000 + 400 + 600; // exactly 600 ms after the last keystroke: not yet
	engine.Tick();
	EXPECT_EQ(RequestsFor("/Browse.json").size(), before);
	// At 2000 exactly 600 ms have passed and nothing goes out; 2001 is the first moment that does.
	// One request for three keystrokes, with the last text, shows that the earlier ones were
	// replaced.
	fakeNow += 1;
	engine.Tick();
	ASSERT_TRUE(Settled());
	auto lines = RequestsFor("/Browse.json");
	ASSERT_EQ(lines.size(), before + 1);
	EXPECT_NE(lines.back().find("Search_Query=lav"), std::string::npos) << lines.back();

	// A delayed search is left pending for 100 ms when Enter asks for the same text at once. Five
	// ticks after a further 2000 ms give the pending one its chance, and the total stays at "lav"
	// plus "sand".
	controller->DoSearch("sand", false);
	fakeNow += 100;
	view->GetSearchField()->SetText("sand");
	view->OnTryOkay(0);
	ASSERT_TRUE(Settled());
	fakeNow += 2000;
	for (int i = 0; i < 5; ++i)
		engine.Tick();
	EXPECT_EQ(RequestsFor("/Browse.json").size(), before + 2) << "the delayed search is cancelled";
}

TEST_F(SearchBrowserTest, LongQueriesAreCutAndEncoded)
{
	Open();
	// The input has 408 characters. Cutting it to the limit keeps a long query usable instead of
	// refusing it.
	controller->DoSearch(std::string(400, 'a') + "&Count=1", true);
	ASSERT_TRUE(Settled());
	EXPECT_EQ(Model()->GetLastQuery().size(), SearchController::MaxQueryLength);
	controller->DoSearch("a&b c", true);
	ASSERT_TRUE(Settled());
	// An ampersand sent as it is would end the query and begin another parameter, so it has to
	// arrive as %26 and the space as %20.
	EXPECT_NE(RequestsFor("/Browse.json").back().find("Search_Query=a%26b%20c"), std::string::npos);
}

TEST_F(SearchBrowserTest, TheWheelPagesWithinBounds)
{
	// A total of 45 makes three pages, starting at 0, 20 and 40. The lists are empty because only
	// the total matters for the bounds.
	for (int start : {0, 20, 40})
		server->Serve("/Browse.json?Start=" + std::to_string(start) + "&Count=20&Search_Query=", 200, Listing(45));
	SearchView* view = Open();
	// A turn of -1 goes forward. The third turn finds page 3 to be the last and changes nothing;
	// the way back stops at page 1 in the same manner.
	const int expected[] = {2, 3, 3};
	for (int page : expected)
	{
		view->DoMouseWheel(10, 10, -1);
		ASSERT_TRUE(Settled());
		EXPECT_EQ(Model()->GetPageNum(), page);
	}
	EXPECT_FALSE(view->GetNextButton()->Visible);
	for (int page : {2, 1, 1})
	{
		view->DoMouseWheel(10, 10, 1);
		ASSERT_TRUE(Settled());
		EXPECT_EQ(Model()->GetPageNum(), page);
	}
	EXPECT_FALSE(view->GetPreviousButton()->Visible);
}

TEST_F(SearchBrowserTest, FavouritesAndOwnFiltersExcludeEachOther)
{
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	SearchView* view = Open();
	// Unlike the bare model, which takes both flags, the controller switches one filter off when
	// the other comes on. Both directions are tried.
	controller->ShowFavourite(true);
	ASSERT_TRUE(Settled());
	EXPECT_TRUE(Model()->GetShowFavourite());
	EXPECT_FALSE(view->GetSortButton()->Enabled);
	EXPECT_EQ(view->GetFavouriteSelected()->GetText(), "Unfavourite");
	controller->ShowOwn(true);
	ASSERT_TRUE(Settled());
	EXPECT_TRUE(Model()->GetShowOwn());
	EXPECT_FALSE(Model()->GetShowFavourite());
	controller->ShowFavourite(true);
	ASSERT_TRUE(Settled());
	EXPECT_FALSE(Model()->GetShowOwn());
	EXPECT_TRUE(Model()->GetShowFavourite());

	SignOut();
	controller->ShowFavourite(true);
	ASSERT_TRUE(Settled());
	EXPECT_FALSE(Model()->GetShowFavourite()) << "no filter without a user";
}

TEST_F(SearchBrowserTest, ReopeningShowsThePreviousResultsWithoutASearch)
{
	SearchView* view = Open();
	view->Search("lava");
	ASSERT_TRUE(Settled());
	ASSERT_EQ(view->GetSaveButtons().size(), 1u);
	// Key 27 is Escape. It closes the window but not the controller, so view stays valid and can
	// be shown again.
	view->OnKeyPress(27, 0, false, false, false);
	EXPECT_EQ(exits.count, 1);
	EXPECT_NE(engine.GetWindow(), view);
	const int requests = server->Requests();
	engine.ShowWindow(view);
	// The ticks give the reopened screen time to start a request, so the unchanged count means
	// that it starts none.
	for (int i = 0; i < 10; ++i)
		engine.Tick();
	EXPECT_EQ(server->Requests(), requests);
	EXPECT_EQ(view->GetSaveButtons().size(), 1u);
	EXPECT_EQ(view->GetSearchField()->GetText(), "lava");
}

TEST_F(SearchBrowserTest, AuthorAndHistorySearches)
{
	SearchView* view = Open();
	controller->DoSearch("lava", true);
	ASSERT_TRUE(Settled());
	ASSERT_EQ(view->GetSaveButtons().size(), 1u);
	// The author action puts its query into the field and the model at once; only the request
	// needs waiting for.
	view->GetSaveButtons()[0]->DoAuthorAction();
	EXPECT_EQ(view->GetSearchField()->GetText(), "user:alice");
	EXPECT_EQ(Model()->GetLastQuery(), "user:alice");
	ASSERT_TRUE(Settled());
	EXPECT_NE(RequestsFor("/Browse.json").back().find("Search_Query=user%3Aalice"), std::string::npos);
	// The tile is taken from the view again after the new search, so the test does not depend on a
	// tile outliving the results it was made for.
	view->Search("lava");
	ASSERT_TRUE(Settled());
	ASSERT_EQ(view->GetSaveButtons().size(), 1u);
	view->GetSaveButtons()[0]->DoAltAction();
	EXPECT_EQ(view->GetSearchField()->GetText(), "history:1001");
	ASSERT_TRUE(Settled());
	EXPECT_NE(RequestsFor("/Browse.json").back().find("Search_Query=history%3A1001"), std::string::npos);
}

TEST_F(SearchBrowserTest, OwnerActionsFollowTheSession)
{
	ASSERT_TRUE(SignIn("alice", "pa55word"));
	SearchView* view = Open();
	EXPECT_TRUE(view->GetRemoveSelected()->Enabled) << "moderators delete anywhere";
	EXPECT_TRUE(view->GetUnpublishSelected()->Enabled);
	controller->Selected(1001, true);
	EXPECT_TRUE(view->GetClearSelection()->Visible);
	controller->ShowFavourite(true);
	ASSERT_TRUE(Settled());
	EXPECT_FALSE(view->GetRemoveSelected()->Enabled) << "but not in the favourites list";
	controller->ShowFavourite(false);
	ASSERT_TRUE(Settled());

	// Selected once more because the list has been fetched anew since the first time; the sign-out
	// needs a selection to clear.
	controller->Selected(1001, true);
	SignOut();
	EXPECT_TRUE(Model()->GetSelected().empty());
	for (ui::Button* b : {view->GetOwnButton(), view->GetFavButton(), view->GetFavouriteSelected(),
			 view->GetUnpublishSelected(), view->GetRemoveSelected()})
		EXPECT_FALSE(b->Enabled) << b->GetText();
	for (ui::SaveButton* tile : view->GetSaveButtons())
		EXPECT_FALSE(tile->GetSelectable());
	controller->Selected(1001, true);
	EXPECT_TRUE(Model()->GetSelected().empty()) << "nobody to select for";

	ASSERT_TRUE(SignIn("bob", "hunter2"));
	EXPECT_FALSE(view->GetRemoveSelected()->Enabled) << "an ordinary user only in his own list";
	// The same user gets the button back as soon as the list holds his own saves only, so the
	// right depends on the filter as well as on the session.
	controller->ShowOwn(true);
	ASSERT_TRUE(Settled());
	EXPECT_TRUE(view->GetRemoveSelected()->Enabled);
	SignOut();
	EXPECT_FALSE(Model()->GetShowOwn()) << "the own filter goes with the session";
	EXPECT_FALSE(view->GetOwnButton()->GetToggleState());
}

TEST_F(SearchBrowserTest, ConfirmationsCountTheSavesAndCancelKeepsTheSelection)
{
	ASSERT_TRUE(SignIn("alice", "pa55word"));
	Open();
	const struct
	{
		std::vector<int> saves;
		void (SearchController::*ask)();
		const char* title;
		const char* message;
	} cases[] = {
		{{1001}, &SearchController::RemoveSelected, "Delete saves", "Are you sure you want to delete 1 save"},
		{{1001, 1002, 1003}, &SearchController::UnpublishSelected, "Unpublish saves", "Are you sure you want to hide 3 saves"},
	};
	for (const auto& c : cases)
	{
		// A cancelled prompt leaves its selection in place, so without this the second case would
		// start with the save of the first.
		controller->ClearSelection();
		for (int id : c.saves)
			controller->Selected(id, true);
		(controller.get()->*c.ask)();
		ui::Window* prompt = engine.GetWindow();
		// The cast gives null for another kind of window, so this also catches a prompt that did
		// not open.
		ASSERT_NE(dynamic_cast<ConfirmPrompt*>(prompt), nullptr);
		EXPECT_EQ(Message(prompt), std::make_pair(std::string(c.title), std::string(c.message)));
		prompt->DoKeyPress(27, 0, false, false, false);
		// The engine gets a tick after Escape before its top window is read again. From here on
		// prompt is not used any more.
		engine.Tick();
		EXPECT_EQ(engine.GetWindow(), controller->GetView());
		EXPECT_EQ(Model()->GetSelected(), c.saves);
	}
}

// Each request waits at its own gate, so every status and progress step is seen.
struct GatedRequests
{
	// One gate for each of the four ids in the test. The index comes from counting calls, so a
	// fifth request would run past the array.
	Gate gates[4];
	std::atomic<int> calls{0};
	// The returned function keeps a pointer to this object, which must outlive the task using it;
	// the test declares it before the task for that reason. It blocks in Wait while the test goes
	// on polling, so it has to run on another thread, hence the atomic counter.
	BulkSender Wrap()
	{
		return [this](int id) {
			gates[calls++].Wait();
			return Client::Instance().DeleteSave(id);
		};
	}
};

// Keeps the whole history of progress and status and not just the latest value, so their order can
// be compared at the end.
struct Recorder : TaskListener
{
	std::vector<int> progress;
	std::vector<std::string> status;
	bool done = false, error = false;
	void NotifyProgress(Task* t) override { progress.push_back(t->GetProgress()); }
	void NotifyStatus(Task* t) override { status.push_back(t->GetStatus()); }
	void NotifyDone(Task*) override { done = true; }
	void NotifyError(Task*) override { error = true; }
};

TEST_F(SearchBrowserTest, BulkDeletionReportsEachSaveAndGoesOnAfterAFailure)
{
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	GatedRequests requests;
	// Signed in as bob: 1002 is his and goes, 1001 belongs to alice and is refused, 1003 goes, and
	// the repeated 1002 is gone by then. A failure thus comes both in the middle and at the end.
	std::unique_ptr<Task> task(NewBulkSavesTask(BulkAction::Remove, {1002, 1001, 1003, 1002}, requests.Wrap()));
	Recorder recorder;
	task->AddTaskListener(&recorder);
	task->Start();
	// The condition is evaluated once more after polling, so a wait that ran out gives false and
	// not a silent pass.
	auto poll = [&](auto done) {
		PollUntil(done, [&] { task->Poll(); });
		return done();
	};
	const struct
	{
		const char* status;
		int progress;
	} steps[] = {
		{"Deleting save [1002] ...", 25},
		{"Deleting save [1001] ...", 50},
		{"Deleting save [1003] ...", 75},
		{"Deleting save [1002] ...", 100},
	};
	for (int i = 0; i < 4; ++i)
	{
		// The status must be seen before the gate opens, and the progress before the next round.
		// Four saves make steps of 100 / 4 = 25, counted for failures too.
		ASSERT_TRUE(poll([&] { return !recorder.status.empty() && recorder.status.back() == steps[i].status; })) << i;
		requests.gates[i].Open();
		ASSERT_TRUE(poll([&] { return !recorder.progress.empty() && recorder.progress.back() == steps[i].progress; }))
			<< i;
	}
	ASSERT_TRUE(poll([&] { return recorder.done; }));
	EXPECT_FALSE(recorder.error);
	EXPECT_TRUE(task->GetSuccess()) << "the task succeeds whatever failed";
	EXPECT_EQ(recorder.progress, (std::vector<int>{0, 25, 50, 75, 100})) << "0 when the listener came";
	// The refused second save (another user's) shows only until the next save's status
	// replaces it; the last one (already gone) stays, in the failure colour.
	EXPECT_EQ(recorder.status.back(), "\bo" "Failed to delete [1002] ...");
	EXPECT_EQ(Client::Instance().GetSave(1003, 0), nullptr) << "the third is still deleted";
}
}
