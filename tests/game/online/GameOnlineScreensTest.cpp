/*
 * Runs the game screen's online actions against the loopback server: voting, signing in, opening a
 * save from its preview, the login checks and the update offer. The tests act through the
 * controller or through key presses, then compare the model, the top window and what the server
 * received. Results that arrive later are waited for with TickUntil, and a closed screen is
 * released on a following tick.
 */
#include "GameOnlineFixture.h"

#include "browsers/LoginView.h"
#include "browsers/PreviewController.h"
#include "client/GameSave.h"
#include "client/SaveInfo.h"
#include "client/UpdateInfo.h"
#include "dialogs/ConfirmPrompt.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Notification.h"
#include "ui/Textbox.h"

namespace
{
// The game screen on the program's Client, pointed at the loopback server.
struct GameOnlineTest : GameScreenOnlineTest
{
	// Signs in at the Client, then gives the same user to the model, which keeps its own. A failed
	// ASSERT here leaves this helper but not the calling test.
	void SignInToo(const std::string& name, const std::string& password)
	{
		ASSERT_TRUE(SignIn(name, password));
		model->SetUser(Client::Instance().GetAuthUser());
	}
	int VoteRequests()
	{
		int votes = 0;
		// Searching with rfind from position 0 can match just at the start, so this counts the
		// requests that begin with the vote path.
		for (int i = 0, n = server->Requests(); i < n; ++i)
			votes += server->Request(i).rfind("POST /Vote.api", 0) == 0;
		return votes;
	}
};

TEST_F(GameOnlineTest, VotingTwiceSendsOneVote)
{
	SignInToo("bob", "hunter2");
	SaveInfo save(1001, 0, 7, 2, "alice", "Lava lamp");
	model->SetSave(&save);
	c->Vote(1);
	c->Vote(1);
	c->Vote(-1);
	// The repeat and the opposite vote are both dropped, leaving the first vote in the save.
	EXPECT_EQ(VoteRequests(), 1);
	EXPECT_EQ(model->GetSave()->GetVote(), 1);
	std::unique_ptr<SaveInfo> stored(Client::Instance().GetSave(1001, 0));
	EXPECT_EQ(stored->GetVotesUp(), 8);
}

TEST_F(GameOnlineTest, SigningInThroughTheLoginScreenInstallsTheUser)
{
	c->OpenLogin();
	ui::Window* login = engine.GetWindow();
	ASSERT_NE(dynamic_cast<LoginView*>(login), nullptr);
	for (char ch : std::string("alice"))
		engine.HandleKeyPress(0, uint16_t(ch), false, false, false);
	// Key 9 is Tab, which moves on to the password box; 13 below is Enter.
	Key(9);
	for (char ch : std::string("pa55word"))
		engine.HandleKeyPress(0, uint16_t(ch), false, false, false);
	Key(13);
	EXPECT_EQ(engine.GetWindow(), c->GetView());
	EXPECT_EQ(model->GetUser().ID, 5);
	EXPECT_EQ(Client::Instance().GetAuthUser().Username, "alice");
	engine.Tick(); // the exited screen goes
}

TEST_F(GameOnlineTest, PreviewOpenLoadsTheSaveIntoTheGame)
{
	// The lambda is run on the spot; building the string from two iterators keeps zero bytes in
	// the save data.
	server->Serve("/1001.cps", 200, [] {
		auto bytes = GameSave(153, 96).ToBytes();
		return std::string(bytes.begin(), bytes.end());
	}());
	c->OpenSavePreview(1001);
	ASSERT_NE(c->GetPreview(), nullptr);
	Key(13); // "Open"
	ASSERT_TRUE(TickUntil([&] { return engine.GetWindow() == c->GetView(); }));
	ASSERT_NE(model->GetSave(), nullptr);
	EXPECT_EQ(model->GetSave()->GetID(), 1001);
	EXPECT_EQ(model->GetSave()->GetName(), "Lava lamp");
	engine.Tick();
	EXPECT_EQ(c->GetPreview(), nullptr);
}

TEST_F(GameOnlineTest, TagsAndUploadNeedASignedInUser)
{
	struct Case
	{
		void (GameController::*open)();
		const char* message;
	} cases[] = {
		{&GameController::OpenTags, "You need to login to edit tags."},
		{&GameController::OpenSaveWindow, "You need to login to upload saves."},
		{&GameController::SaveAsCurrent, "You need to login to upload saves."},
	};
	for (const Case& k : cases)
	{
		(c.get()->*k.open)();
		EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string(k.message)));
		// Enter closes the message, so the next round finds its own window on top.
		Key(13);
	}
	SignInToo("bob", "hunter2");
	c->OpenTags();
	EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Error"), std::string("No save open")));
	Key(13);
}

TEST_F(GameOnlineTest, UpdateOfferBecomesANotificationWithTheNewVersion)
{
	EXPECT_EQ(GameController::UpdateNotificationText(3), "");
	EXPECT_EQ(GameController::UpdateNotificationText(UpdateInfo::Beta), "A new beta is available - click here to update");
	EXPECT_EQ(GameController::UpdateVersionText(UpdateInfo(85, 0, 250, "/u", UpdateInfo::Stable)), "85 0 Stable, Build 250");
	EXPECT_EQ(GameController::UpdateVersionText(UpdateInfo(85, 1, 251, "/u", UpdateInfo::Beta)), "85 1 Beta, Build 251");
	EXPECT_EQ(GameController::UpdateVersionText(UpdateInfo(1700000000, "/u", UpdateInfo::Snapshot)), "Snapshot 1700000000");

	server->Serve("/Startup.json", 200,
		R"({"Session": true, "MessageOfTheDay": "hi", "Updates": {"Stable": {"Major": 85, "Minor": 0, "Build": 250, "File": "/Update/fenmoss"}}})");
	// Other notifications may be there already, so the wait is for growth, not for a fixed count.
	const size_t before = model->GetNotifications().size();
	Client::Instance().Initialise("");
	ASSERT_TRUE(TickUntil([&] {
		// The client is ticked inside the condition so that its startup reply is taken up while
		// waiting.
		Client::Instance().Tick();
		return model->GetNotifications().size() > before;
	}));
	Notification* offer = model->GetNotifications().back();
	EXPECT_EQ(offer->Message, "A new version is available - click here to update");
	offer->Action();
	ui::Window* prompt = engine.GetWindow();
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(prompt), nullptr);
	EXPECT_EQ(Message(prompt), std::make_pair(std::string("Run Updater"),
		std::string("Are you sure you want to run the updater, please save any changes before updating.\n\nCurrent version:\n "
					"84.2 Beta, Build 249\nNew version:\n 85 0 Stable, Build 250")));
	Key(27);
}
}
