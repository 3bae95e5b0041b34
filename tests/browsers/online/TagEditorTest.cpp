/*
 * Checks the tag window of a single save: who gets remove buttons, how rows are laid out, and what
 * adding, removing and refused tags do. Open builds a save with given tags and author, puts a
 * controller on it and shows its view. Tests then type, click and press keys through the engine as
 * a user would, and compare the rows, the save's own tag list and the server's requests.
 */
#include "OnlineFixture.h"

#include "browsers/TagsController.h"
#include "browsers/TagsModel.h"
#include "browsers/TagsView.h"
#include "client/SaveInfo.h"
#include "game/Notification.h"
#include "ui/Button.h"
#include "ui/Textbox.h"

namespace
{
struct TagsTest : OnlineDialogTest
{
	// Save 1001 of the fixture world is alice's, 1002 bob's.
	std::unique_ptr<SaveInfo> save;
	// Works on the raw pointer to save. Declared after it and reset in TearDown, it is gone before
	// the save at the end of a test.
	std::unique_ptr<TagsController> controller;

	TagsView* Open(int id, const std::string& author, std::list<std::string> tags)
	{
		save = std::make_unique<SaveInfo>(id, 0, 0, 0, 0, author, "a save", "", true, std::move(tags));
		controller = std::make_unique<TagsController>(nullptr, save.get());
		engine.ShowWindow(controller->GetView());
		return controller->GetView();
	}
	void TearDown() override
	{
		controller.reset();
		OnlineDialogTest::TearDown();
	}
	// The texts of the rows' labels, and how many remove buttons there are.
	static std::pair<std::vector<std::string>, int> Rows(TagsView* v)
	{
		// Anything that is not a button is taken for a label without a check, so this holds only
		// while the rows consist of these two kinds. Only buttons with icon 17 are counted.
		std::pair<std::vector<std::string>, int> rows;
		for (ui::Component* c : v->GetRows())
			if (auto* b = dynamic_cast<ui::Button*>(c))
				rows.second += b->Appearance.icon == 17;
			else
				rows.first.push_back(static_cast<ui::Label*>(c)->GetText());
		return rows;
	}
	void TypeTag(TagsView* v, const std::string& text)
	{
		// Characters go to the focused component, so the input line needs the focus before the
		// first one. They arrive as text with key code 0.
		v->FocusComponent(v->GetTagInput());
		for (char ch : text)
			engine.HandleKeyPress(0, uint16_t(ch), false, false, false);
	}
};

TEST_F(TagsTest, RemoveButtonsOnlyForTheAuthorAndModerators)
{
	// The save id is the same in all cases; the session and the author given to Open decide about
	// the buttons.
	struct Case
	{
		const char* who;
		const char* password;
		const char* author;
		int buttons;
	} cases[] = {
		{"", "", "bob", 0},
		{"bob", "hunter2", "bob", 3},       // the author
		{"bob", "hunter2", "alice", 0},     // another user
		{"alice", "pa55word", "bob", 3},    // a moderator
	};
	for (const Case& c : cases)
	{
		if (*c.who)
			ASSERT_TRUE(SignIn(c.who, c.password));
		else
			SignOut();
		TagsView* v = Open(1002, c.author, {"one", "two", "three"});
		EXPECT_EQ(Rows(v), std::make_pair(std::vector<std::string>{"one", "two", "three"}, c.buttons)) << c.who << " " << c.author;
		if (c.buttons)
		{
			// With buttons, labels and buttons alternate, so the third tag has entries 4 and 5.
			// Without them it is entry 2, and its label stays in the same place.
			EXPECT_EQ(v->GetRows()[4]->Position, ui::Point(35, 67)); // the third label
			EXPECT_EQ(v->GetRows()[5]->Position, ui::Point(15, 69)); // and its button
			EXPECT_EQ(v->GetRows()[5]->Size, ui::Point(11, 12));
		}
		else if (!v->GetRows().empty())
		{
			EXPECT_EQ(v->GetRows()[2]->Position, ui::Point(35, 67));
		}
	}
	// The last session is the moderator's, and even so a save without tags gets no row and no
	// button.
	TagsView* v = Open(1002, "bob", {});
	EXPECT_EQ(v->GetComponentCount(), 4u); // close, input, add, title
	EXPECT_EQ(v->Size, ui::Point(195, 250));
	EXPECT_EQ(v->GetTagInput()->Position, ui::Point(8, 210));
	EXPECT_EQ(v->GetAddButton()->Position, ui::Point(147, 210));
}

TEST_F(TagsTest, AddingAndRemovingGoThroughTheServer)
{
	ASSERT_TRUE(SignIn("alice", "pa55word"));
	TagsView* v = Open(1001, "alice", {"lava", "lamp"});
	TypeTag(v, "glow");
	Click(v, 2); // "Add"
	EXPECT_EQ(save->GetTags(), (std::list<std::string>{"lava", "lamp", "glow"}));
	EXPECT_EQ(Rows(v).first, (std::vector<std::string>{"lava", "lamp", "glow"}));
	EXPECT_EQ(v->GetTagInput()->GetText(), "");
	// Return in the input line adds too.
	TypeTag(v, "wax");
	Key(13);
	EXPECT_EQ(save->GetTags(), (std::list<std::string>{"lava", "lamp", "glow", "wax"}));
	// The first row's remove button.
	engine.Tick(); // a rebuilt window takes pointer events again from its next tick
	// Four fixed components come first, so rows start at 4: the first label is component 4 and its
	// button 5.
	ASSERT_EQ(v->GetComponent(5), v->GetRows()[1]);
	Click(v, 5);
	engine.Tick();
	EXPECT_EQ(save->GetTags(), (std::list<std::string>{"lamp", "glow", "wax"}));
	// The remaining three rows were rebuilt with their buttons, and the window stayed open.
	EXPECT_EQ(Rows(v), std::make_pair(std::vector<std::string>{"lamp", "glow", "wax"}, 3));
	EXPECT_EQ(engine.GetWindow(), v);
}

TEST_F(TagsTest, RefusalShowsTheServersReasonAndEmptiesTheLine)
{
	struct Case
	{
		bool signedIn;
		std::string tag;
		std::string error;
	} cases[] = {
		{true, "no", "Invalid tag"},   // the server's Status 0 answer
		{false, "fine", "Not authenticated"},
	};
	for (const Case& c : cases)
	{
		if (c.signedIn)
			ASSERT_TRUE(SignIn("alice", "pa55word"));
		else
			SignOut();
		TagsView* v = Open(1001, "alice", {"lava"});
		TypeTag(v, c.tag);
		Click(v, 2);
		// The refusal opens a message on top of the tag window. The save keeps its tags, and
		// Return closes only the message.
		EXPECT_EQ(Message(engine.GetWindow()), std::make_pair(std::string("Could not add tag"), c.error));
		EXPECT_EQ(save->GetTags(), std::list<std::string>{"lava"});
		EXPECT_EQ(v->GetTagInput()->GetText(), "");
		Key(13); // dismiss
		EXPECT_EQ(engine.GetWindow(), v);
	}
}

TEST_F(TagsTest, ReturnOutsideTheLineEscapeAndLongTags)
{
	ASSERT_TRUE(SignIn("alice", "pa55word"));
	TagsView* v = Open(1001, "alice", {"lava"});
	const int before = server->Requests();
	// The text is waiting in the line but nothing has the focus, so Return must not send it.
	// Escape leaves the window open as well.
	v->GetTagInput()->SetText("glow");
	v->FocusComponent(nullptr);
	Key(13);
	Key(27);
	EXPECT_EQ(server->Requests(), before);
	EXPECT_EQ(engine.GetWindow(), v);
	// A tag is sent at most 64 bytes long.
	EXPECT_THROW(controller->AddTag(std::string(100, 'a')), TagsModelException);
	// The call throws, yet its request has gone out and can be read. The "&" straight after 64
	// letters shows where the tag was cut.
	const std::string sent = server->Request();
	EXPECT_NE(sent.find("Tag=" + std::string(64, 'a') + "&"), std::string::npos) << sent;
	EXPECT_EQ(sent.find(std::string(65, 'a')), std::string::npos);
}
}
