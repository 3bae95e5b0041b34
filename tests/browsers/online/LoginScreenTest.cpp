/*
 * Exercises the login window against the test server: its layout and focus, a refused sign-in, an
 * accepted one and a cancel. Keys and clicks go through the engine to the view, and the outcome is
 * read from the view, the controller and Client::Instance(). That Client is shared by the tests,
 * so each starts by setting its user back to the empty one, with ID 0.
 */
#include "OnlineFixture.h"

#include "browsers/LoginController.h"
#include "browsers/LoginView.h"
#include "client/Client.h"
#include "client/ClientListener.h"
#include "game/Notification.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
struct ExitLog : ControllerCallback
{
	int* calls;
	explicit ExitLog(int* calls) : calls(calls) {}
	void ControllerExit() override { ++*calls; }
};

struct LoginTest : OnlineDialogTest
{
	void SetUp() override
	{
		OnlineDialogTest::SetUp();
		Client::Instance().SetAuthUser(User(0, ""));
	}
	LoginView* Show(LoginController& c)
	{
		engine.ShowWindow(c.GetView());
		return c.GetView();
	}
	void Type(const std::string& text)
	{
		// Each character is sent with key code 0 to whatever has the focus, so the right box must
		// be focused first.
		for (char ch : text)
			engine.HandleKeyPress(0, uint16_t(ch), false, false, false);
	}
};

TEST_F(LoginTest, OpensWithTheSessionNameFocusedAndTheLayout)
{
	User signedIn(7, "sand");
	Client::Instance().SetAuthUser(signedIn);
	LoginController c;
	LoginView* v = Show(c);
	EXPECT_EQ(v->Size, ui::Point(200, 87));
	// Centred in 629 x 424, which gives (214, 168).
	EXPECT_EQ(v->Position, ui::Point((629 - 200) / 2, (424 - 87) / 2));
	EXPECT_EQ(v->GetUsernameField()->GetText(), "sand");
	EXPECT_TRUE(v->IsFocused(v->GetUsernameField()));
	EXPECT_TRUE(v->GetPasswordField()->IsHidden());
	EXPECT_FALSE(v->GetInfoLabel()->Visible);
	EXPECT_EQ(v->GetLoginButton()->Position, ui::Point(100, 70));
	EXPECT_EQ(v->GetCancelButton()->Position, ui::Point(0, 70));
	// Tab goes back and forth between the two boxes.
	Key(9);
	EXPECT_TRUE(v->IsFocused(v->GetPasswordField()));
	Key(9);
	EXPECT_TRUE(v->IsFocused(v->GetUsernameField()));
}

TEST_F(LoginTest, FirstFailureGrowsTheWindowOverTwelveFramesAndShowsWhy)
{
	LoginController c;
	LoginView* v = Show(c);
	Type("alice");
	Key(9);
	Type("wrong");
	Key(13); // Enter signs in
	EXPECT_FALSE(c.HasExited);
	EXPECT_EQ(v->GetInfoLabel()->GetText(), "Error: Username or Password incorrect");
	EXPECT_TRUE(v->GetInfoLabel()->Visible);
	std::vector<int> heights;
	for (int i = 0; i < 14; ++i)
	{
		engine.Tick();
		heights.push_back(v->Size.Y);
	}
	// From 87 to 105 is 18 pixels: steps of 3, 3, 2, 2 and then eight of 1. The last two frames
	// show that the height stays there.
	EXPECT_EQ(heights, (std::vector<int>{90, 93, 95, 97, 98, 99, 100, 101, 102, 103, 104, 105, 105, 105}));
	EXPECT_EQ(v->Size, ui::Point(200, 105));
	// The buttons keep their 17 pixels from the bottom edge: 87 - 17 = 70 before, 105 - 17 = 88
	// now.
	EXPECT_EQ(v->GetLoginButton()->Position.Y, 88);
	EXPECT_EQ(v->GetCancelButton()->Position.Y, 88);
	// A second failure changes only the text.
	Key(13);
	for (int i = 0; i < 10; ++i)
		engine.Tick();
	EXPECT_EQ(v->Size, ui::Point(200, 105));
}

// Counts what the Client told it.
struct AuthLog : ClientListener
{
	std::vector<int> ids;
	void NotifyAuthUserChanged(Client* sender) override { ids.push_back(sender->GetAuthUser().ID); }
};

TEST_F(LoginTest, GoodSignInClosesAtOnceAndInstallsTheUser)
{
	AuthLog log;
	// Added after SetUp has cleared the user, so only the sign-in is logged. The log is a local
	// and the Client outlives it, so it must be removed before the test ends.
	Client::Instance().AddListener(&log);
	LoginController c;
	LoginView* v = Show(c);
	Type("alice");
	Key(9);
	Type("pa55word");
	Click(v, 1); // "Sign in"
	Client::Instance().RemoveListener(&log);
	EXPECT_TRUE(c.HasExited);
	EXPECT_NE(engine.GetWindow(), v);
	EXPECT_EQ(v->Size, ui::Point(200, 87)); // closed within the call: "Logged in" never shows
	const User user = Client::Instance().GetAuthUser();
	EXPECT_EQ(user.ID, 5);
	EXPECT_EQ(user.Username, "alice");
	EXPECT_EQ(user.Elevation, User::ElevationModerator);
	EXPECT_EQ(log.ids, std::vector<int>{5});
	// The password itself was not sent.
	EXPECT_EQ(server->Request().find("pa55word"), std::string::npos);
}

TEST_F(LoginTest, CancelHandsOverTheEmptyUser)
{
	Client::Instance().SetAuthUser(User(7, "sand"));
	{
		LoginController c; // opened from the preview: no callback
		LoginView* v = Show(c);
		Key(27);
		EXPECT_TRUE(c.HasExited);
		EXPECT_NE(engine.GetWindow(), v);
		// User 7 was signed in, so cancelling also ends the session that was there.
		EXPECT_EQ(Client::Instance().GetAuthUser().ID, 0);
	}
	int exits = 0;
	// On the stack and declared before the controller, so it outlives the controller, which must
	// not delete it.
	ExitLog callback(&exits);
	LoginController c(&callback);
	Show(c);
	Key(27);
	EXPECT_EQ(exits, 1);
	EXPECT_EQ(c.GetUser().ID, 0);
}
}
