/*
 * Sends saves through the upload dialog to the loopback server and checks the prompts, the
 * messages and the ids that come back. Return starts an upload, a task carries it out while the
 * engine ticks, and on success the callback appends the new id and author to the fixture's uploads
 * list. Tests therefore sign in first, open the dialog, press the key and tick until the top
 * window changes. A plain window lies underneath, so a dialog that has closed can be told from one
 * that is still open.
 */
#include "OnlineFixture.h"

#include "client/GameSave.h"
#include "client/SaveInfo.h"
#include "client/ThumbnailBroker.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/ServerSaveActivity.h"
#include "ui/Checkbox.h"
#include "ui/Textbox.h"

namespace
{
// What the dialog reported: the ids of the uploaded saves and their authors.
struct UploadLog : ServerSaveActivity::SaveUploadedCallback
{
	// Points at the fixture's list, so the results can still be read once the dialog and its
	// callback are gone.
	std::vector<std::pair<int, std::string>>* uploads;
	explicit UploadLog(std::vector<std::pair<int, std::string>>* uploads) : uploads(uploads) {}
	void SaveUploaded(SaveInfo save) override { uploads->emplace_back(save.GetID(), save.GetUserName()); }
};

struct ServerSaveTest : OnlineDialogTest
{
	std::vector<std::pair<int, std::string>> uploads;
	ui::Window* under = nullptr;

	void SetUp() override
	{
		OnlineDialogTest::SetUp();
		ThumbnailBroker::Instance();
		under = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(under);
	}
	void TearDown() override
	{
		OnlineDialogTest::TearDown();
		// Comes after the base teardown so that thumbnail results still queued are not left for
		// the next test.
		ThumbnailBroker::Instance().FlushThumbnails();
	}
	// Builds a save with a whole world of 153 x 96 cells. The author and the published flag decide
	// how the "Publish" box starts out and whether saving asks first.
	static SaveInfo World(const std::string& author, bool published, int id = 1001)
	{
		SaveInfo save(id, 0, 0, 0, 0, author, "Lava lamp", "Wax", published, {});
		save.SetGameSave(new GameSave(153, 96));
		return save;
	}
	ServerSaveActivity* Open(const SaveInfo& save) { return new ServerSaveActivity(save, new UploadLog(&uploads)); }
	// The uploads the server holds: the id and author of the newest.
	std::string NewestUpload() { return server->Request(); }
};

TEST_F(ServerSaveTest, LayoutAndTheDescriptionLimit)
{
	// The sign-in has to come before Open, because the box's starting state depends on whether the
	// save belongs to the signed-in user.
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	ServerSaveActivity* d = Open(World("bob", true));
	EXPECT_EQ(engine.GetWindow(), d);
	EXPECT_EQ(d->Size, ui::Point(440, 200));
	EXPECT_EQ(d->GetNameField()->GetText(), "Lava lamp");
	EXPECT_EQ(d->GetNameField()->Position, ui::Point(8, 25));
	EXPECT_EQ(d->GetDescriptionField()->Size, ui::Point(204, 115));
	EXPECT_EQ(d->GetDescriptionField()->GetLimit(), 254u);
	EXPECT_EQ(Pos(d, 5), ui::Point(0, 184));   // "Cancel"
	// "Cancel" covers x 0 to 144 and "Save" starts at 144, so the two buttons share one column of
	// pixels.
	EXPECT_EQ(Size(d, 5), ui::Point(145, 16));
	EXPECT_EQ(Pos(d, 6), ui::Point(144, 184)); // "Save"
	EXPECT_TRUE(d->GetPublishedCheckbox()->GetChecked()); // the user's own published save
}

TEST_F(ServerSaveTest, PublishPromptOnlyForAnotherAuthorsSaveWithPublishTicked)
{
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	struct Case
	{
		const char* author;
		bool published;
		bool tick;          // the user ticks "Publish" before saving
		const char* answer; // to the prompt, "" when none is expected
		bool uploaded;
	} cases[] = {
		{"bob", true, false, "", true},      // own save: ticked, never asks
		{"alice", true, false, "", true},    // another's: unticked, uploads as it is
		{"alice", true, true, "cancel", false},
		{"alice", false, true, "okay", true},
	};
	// The server's first new id is 2001, and the number moves on only when a case uploads. The
	// four cases give 2001, 2002, none for the cancelled one, and 2003.
	int expectedId = 2000;
	for (const Case& c : cases)
	{
		uploads.clear();
		ServerSaveActivity* d = Open(World(c.author, c.published));
		EXPECT_EQ(d->GetPublishedCheckbox()->GetChecked(), std::string(c.author) == "bob") << c.author;
		if (c.tick)
			d->GetPublishedCheckbox()->SetChecked(true);
		Key(13); // Return presses "Save"
		ui::Window* top = engine.GetWindow();
		// An empty answer means that no prompt is expected, and the upload starts straight from
		// Return.
		if (*c.answer)
		{
			ASSERT_NE(dynamic_cast<ConfirmPrompt*>(top), nullptr) << c.author;
			EXPECT_EQ(Message(top).first, "Publish");
			// Searching backwards from position 0 can match only at the start, so this is a prefix
			// test and the rest of the prompt's text stays open.
			EXPECT_EQ(Message(top).second.rfind("This save was created by alice, you're about to publish", 0), 0u);
			Answer(top, c.answer, 2);
			engine.Tick();
		}
		if (c.uploaded)
		{
			// Uploaded in a task while the dialog keeps ticking.
			ASSERT_TRUE(TickUntil([&] { return engine.GetWindow() != d; })) << c.author;
			// The reported author is the signed-in user, even where the save was opened as
			// alice's.
			EXPECT_EQ(uploads, (std::vector<std::pair<int, std::string>>{{++expectedId, "bob"}})) << c.author;
			EXPECT_EQ(engine.GetWindow(), under);
		}
		else
		{
			// Refusing the prompt leads back to the dialog with nothing sent, so the user can
			// still change the save or leave.
			EXPECT_TRUE(uploads.empty());
			EXPECT_EQ(engine.GetWindow(), d);
			Key(27); // "Cancel"
		}
		engine.Tick();
	}
}

TEST_F(ServerSaveTest, FailedUploadClosesTheDialogAndShowsWhy)
{
	ServerSaveActivity* d = Open(World("bob", true)); // nobody signed in
	Key(13);
	ASSERT_TRUE(TickUntil([&] { return engine.GetWindow() != d; }));
	EXPECT_TRUE(uploads.empty());
	// The dialog has already closed when this message appears, so dismissing it uncovers the
	// window underneath and not the form.
	EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string("Upload failed with error:\nNot authenticated")));
	Key(13);
	engine.Tick();
	EXPECT_EQ(engine.GetWindow(), under);
	// The server's own refusal.
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	// The refusal comes with status 200, so the failure has to be recognised from the body of the
	// answer.
	server->Serve("/Save.api", 200, "Save is too large");
	d = Open(World("bob", true));
	Key(13);
	ASSERT_TRUE(TickUntil([&] { return engine.GetWindow() != d; }));
	EXPECT_EQ(Message(engine.GetWindow()).second, "Upload failed with error:\nSave is too large");
	Key(13);
}

TEST_F(ServerSaveTest, TheDialogTicksWhileTheUploadRunsAndCancelWaitsForIt)
{
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	ServerSaveActivity* d = Open(World("bob", true));
	Key(13);
	// The request returned at once; the dialog stays on top, saying so, until the task ends.
	EXPECT_EQ(engine.GetWindow(), d);
	// No tick has run since Return, so the dialog has not yet had the chance to notice the end of
	// the task, however fast the server is.
	EXPECT_TRUE(d->Uploading());
	EXPECT_EQ(ButtonText(d, 6), "Saving...");
	Key(13); // a second "Save" starts nothing
	Key(27); // nor does "Cancel" drop the upload
	EXPECT_EQ(engine.GetWindow(), d);
	ASSERT_TRUE(TickUntil([&] { return engine.GetWindow() != d; }));
	// Exactly one entry shows that the second Return did not start another upload and that
	// "Cancel" did not lose the first.
	EXPECT_EQ(uploads, (std::vector<std::pair<int, std::string>>{{2001, "bob"}}));
	EXPECT_EQ(engine.GetWindow(), under);
}

TEST_F(ServerSaveTest, EmptyNameIsRefusedAndTheDialogStays)
{
	ASSERT_TRUE(SignIn("bob", "hunter2"));
	ServerSaveActivity* d = Open(World("bob", true));
	d->GetNameField()->SetText("");
	// Taken before Return, so an equal count afterwards shows that the empty name was refused
	// without asking the server.
	const int before = server->Requests();
	Key(13);
	EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string("You must specify a save name.")));
	EXPECT_EQ(server->Requests(), before);
	Key(13);
	EXPECT_EQ(engine.GetWindow(), d);
	Key(27); // "Cancel"
}

TEST_F(ServerSaveTest, UploadWindowReuploadsInATaskAndReportsTheNewId)
{
	for (bool signedIn : {true, false})
	{
		uploads.clear();
		if (signedIn)
			ASSERT_TRUE(SignIn("bob", "hunter2"));
		else
			SignOut();
		// The second argument selects the small window, which has no name field and starts
		// uploading without a key press.
		auto* w = new ServerSaveActivity(World("bob", true, 1002), true, new UploadLog(&uploads));
		EXPECT_EQ(w->Size, ui::Point(200, 50));
		EXPECT_EQ(w->GetNameField(), nullptr);
		ASSERT_TRUE(TickUntil([&] { return engine.GetWindow() != w; }));
		if (signedIn)
		{
			// The save went in with id 1002, but the callback reports the id that the server gave
			// it.
			EXPECT_EQ(uploads, (std::vector<std::pair<int, std::string>>{{2001, "bob"}}));
			EXPECT_EQ(engine.GetWindow(), under);
		}
		else
		{
			EXPECT_TRUE(uploads.empty());
			// This window shows the bare reason, without the "Upload failed with error:" line that
			// the full dialog puts before it.
			EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string("Not authenticated")));
			Key(13);
		}
		engine.Tick();
	}
}
}
