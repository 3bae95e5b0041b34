/*
 * Checks the small message, confirmation and text dialogs: their layout, the ways to answer them,
 * and what they report. Dialogs show themselves when constructed, so a test either answers one,
 * after which it closes and deletes itself, or closes and deletes it by hand. The log callbacks
 * write into an Outcome owned by the test, which therefore still holds the calls and the deletion
 * mark once dialog and callback are gone. The blocking forms return only after an answer or the
 * program's end, so their input is queued in ScriptedLoop::steps beforehand.
 */
#include "DialogFixture.h"

#include "dialogs/ConfirmPrompt.h"
#include "dialogs/ErrorMessage.h"
#include "dialogs/InformationMessage.h"
#include "dialogs/TextPrompt.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

namespace
{
// Records the dismissal in an Outcome that outlives it. The destructor sets a mark there, which is
// how a test sees that the dialog freed its callback.
struct DismissLog : ErrorMessageCallback
{
	Outcome* out;
	explicit DismissLog(Outcome* out) : out(out) {}
	void DismissCallback() override { out->calls.push_back("dismiss"); }
	~DismissLog() override { out->deleted = true; }
};

struct ConfirmLog : ConfirmDialogueCallback
{
	Outcome* out;
	explicit ConfirmLog(Outcome* out) : out(out) {}
	// Keeps the number in the entry, so result 1 is logged as "confirm 1" and a second call would
	// show up as a second entry.
	void ConfirmCallback(int result) override { out->calls.push_back("confirm " + std::to_string(result)); }
	~ConfirmLog() override { out->deleted = true; }
};

struct TextLog : TextDialogueCallback
{
	Outcome* out;
	explicit TextLog(Outcome* out) : out(out) {}
	// Puts result and text into one entry: result 1 with the text "hello" becomes "1 hello".
	void TextCallback(int result, std::string text) override { out->calls.push_back(std::to_string(result) + " " + text); }
	~TextLog() override { out->deleted = true; }
};

TEST_F(DialogTest, ErrorMessageGrowsWithItsMessageAndCentresVertically)
{
	struct Case
	{
		const char* message;
		int height, y, dismissY;
	};
	// Two more lines add 2 x 12 = 24 to the height, 59 to 83. The y is (424 - height) / 2 rounded
	// down, so 182 and 170, and the button starts 16 above the bottom, at 43 and 67.
	const Case cases[] = {
		{"", 59, 182, 43},                  // one empty line of 12
		{"one\ntwo\nthree", 83, 170, 67},    // three lines
	};
	for (const auto& c : cases)
	{
		auto* m = new ErrorMessage("Error", c.message);
		EXPECT_EQ(engine.GetWindow(), m);
		EXPECT_EQ(m->Size, ui::Point(200, c.height)) << c.message;
		EXPECT_EQ(m->Position, ui::Point(214, c.y)) << c.message;
		EXPECT_EQ(Pos(m, 2), ui::Point(0, c.dismissY));
		EXPECT_EQ(Size(m, 2), ui::Point(200, 16));
		EXPECT_EQ(ButtonText(m, 2), "Dismiss");
		auto* title = static_cast<ui::Label*>(m->GetComponent(0));
		EXPECT_EQ(title->GetTextColour(), ui::StyleColours::ErrorTitle);
		EXPECT_EQ(title->Appearance.HorizontalAlign, 0);
		// Nobody dismissed this message, so the test takes it off the engine first and then frees
		// it.
		engine.CloseWindow();
		delete m;
	}
}

TEST_F(DialogTest, MessagesAreDismissedByReturnEscapeOrTheButtonButNotByAClickOutside)
{
	struct Case
	{
		const char* how;
		bool dismissed;
	};
	const Case cases[] = {{"return", true}, {"enter", true}, {"escape", true}, {"cancel", true}, {"outside", false}};
	for (const auto& c : cases)
	{
		const std::string how = c.how;
		auto* under = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(under);
		for (bool information : {false, true})
		{
			Outcome out;
			// The cast gives both branches of the conditional one common type; two unrelated
			// pointer types would not compile.
			ui::Window* m = information ? static_cast<ui::Window*>(new InformationMessage("Note", "Hello"))
			                            : new ErrorMessage("Error", "Failed", new DismissLog(&out));
			if (how == "outside")
			{
				// The message is 200 wide and centred, so (2, 2) is well outside it.
				engine.HandleMouseDown(2, 2, 1);
				engine.HandleMouseUp(2, 2, 1);
			}
			else
				Answer(m, how, 2); // "Dismiss" is both buttons
			EXPECT_EQ(engine.GetWindow() == under, c.dismissed) << how << information;
			if (!information)
			{
				EXPECT_EQ(out.calls, c.dismissed ? std::vector<std::string>{"dismiss"} : std::vector<std::string>{}) << how;
				EXPECT_EQ(out.deleted, c.dismissed) << how; // deleted with its message
			}
			// A message that ignored the click is still open and has to go before the next one is
			// built over the same window.
			if (!c.dismissed)
			{
				engine.CloseWindow();
				delete m;
			}
		}
		engine.CloseWindow();
	}
}

TEST_F(DialogTest, InformationMessageKeepsItsSizeForALongMessage)
{
	// Unlike the error message above, this one does not grow: the text is far wider than the 192
	// of its label, yet the window stays 75 high with the button at 75 - 16 = 59.
	auto* m = new InformationMessage("Note", std::string(400, 'x') + " and more words that would wrap");
	EXPECT_EQ(m->Size, ui::Point(200, 75));
	EXPECT_EQ(Size(m, 1), ui::Point(192, 60));
	EXPECT_FALSE(static_cast<ui::Label*>(m->GetComponent(1))->GetMultiline());
	EXPECT_EQ(Pos(m, 2), ui::Point(0, 59));
	EXPECT_EQ(static_cast<ui::Label*>(m->GetComponent(0))->GetTextColour(), ui::StyleColours::InfoTitle);
	engine.CloseWindow();
	delete m;
}

TEST_F(DialogTest, ConfirmPromptLayoutForBothConstructors)
{
	auto* three = new ConfirmPrompt("Sure?", "Go on");
	EXPECT_EQ(three->Size, ui::Point(250, 59));
	EXPECT_EQ(Pos(three, 2), ui::Point(0, 43));
	EXPECT_EQ(Size(three, 2), ui::Point(175, 16)); // "Cancel" spans x 0-174
	EXPECT_EQ(Pos(three, 3), ui::Point(174, 43));  // the confirm button x 174-249
	EXPECT_EQ(Size(three, 3), ui::Point(76, 16));
	EXPECT_EQ(ButtonText(three, 2), "Cancel");
	EXPECT_EQ(ButtonText(three, 3), "Continue");
	EXPECT_EQ(static_cast<ui::Button*>(three->GetComponent(3))->Appearance.TextInactive, ui::StyleColours::WarningTitle);

	// With a button text of its own the prompt is 15 higher, 74 instead of 59, for the same
	// one-line message.
	auto* four = new ConfirmPrompt("Sure?", "Go on", "Delete");
	EXPECT_EQ(four->Size, ui::Point(250, 74));
	EXPECT_EQ(four->Position.Y, (424 - 74) / 2);
	EXPECT_EQ(ButtonText(four, 3), "Delete");
	// Both prompts are open, the later one on top, so two closes are needed before either is
	// deleted.
	engine.CloseWindow();
	engine.CloseWindow();
	delete four;
	delete three;
}

TEST_F(DialogTest, ConfirmPromptReportsTheButtonThenDeletesItself)
{
	struct Case
	{
		const char* how;
		std::string call;
	};
	const Case cases[] = {{"return", "confirm 1"}, {"escape", "confirm 0"}, {"cancel", "confirm 0"}, {"okay", "confirm 1"}};
	for (const auto& c : cases)
	{
		const std::string how = c.how;
		Outcome out;
		auto* p = new ConfirmPrompt("Sure?", "Go on", new ConfirmLog(&out));
		// The prompt deletes itself while answering, so p must not be used after this line; only
		// the Outcome is.
		Answer(p, how, 2);
		EXPECT_EQ(out.calls, std::vector<std::string>{c.call}) << how;
		EXPECT_TRUE(out.deleted) << how;
		EXPECT_EQ(engine.GetWindow(), nullptr);
	}
}

TEST_F(DialogTest, BlockingConfirmIsTrueOnlyForTheConfirmButton)
{
	struct Case
	{
		const char* how;
		bool answer;
	};
	const Case cases[] = {{"return", true}, {"okay", true}, {"escape", false}, {"cancel", false}};
	for (const auto& c : cases)
	{
		const std::string how = c.how;
		auto* game = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(game);
		// The two empty steps show that the call goes on waiting while nothing is answered; the
		// third gives the answer. The steps capture locals by reference, which is sound because
		// they run inside the Blocking call below.
		ScriptedLoop::steps = {[] {}, [] {},
		                       [&] {
			                       // Blocking hands out no pointer, so the prompt can be reached
			                       // only as the engine's current window.
			                       auto* p = engine.GetWindow();
			                       EXPECT_EQ(p->Size, ui::Point(250, 74));
			                       Answer(p, how, 2);
		                       }};
		EXPECT_EQ(ConfirmPrompt::Blocking("Sure?", "Go on", "Yes"), c.answer) << how;
		// The inner loop must end with just its own prompt removed, leaving the game's window on
		// top and the engine still running.
		EXPECT_EQ(engine.GetWindow(), game);
		EXPECT_FALSE(engine.Broken());
		engine.CloseWindow();
	}
}

TEST_F(DialogTest, BlockingFormsReturnWhatTheyHoldWhenTheProgramQuits)
{
	ScriptedLoop::steps = {[&] { engine.Exit(); }};
	EXPECT_FALSE(ConfirmPrompt::Blocking("Sure?", "Go on", "Yes"));
	// Exit was called in the first half, so the engine is started again before a second call has
	// to wait.
	engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	ScriptedLoop::steps = {[&] {
		static_cast<TextPrompt*>(engine.GetWindow())->GetTextbox()->SetText("typed");
		engine.Exit();
	}};
	// The text was in the box but never confirmed, so quitting counts as no answer and gives an
	// empty string.
	EXPECT_EQ(TextPrompt::Blocking("Name", "Say", "", "", false), "");
}

TEST_F(DialogTest, TextPromptLayoutOneLineAndMultiLine)
{
	auto* one = new TextPrompt("Name", "Say it", "abc", "name", false);
	EXPECT_EQ(one->Size, ui::Point(200, 81));
	EXPECT_EQ(Pos(one, 2), ui::Point(4, 44));
	EXPECT_EQ(Size(one, 2), ui::Point(192, 16));
	EXPECT_TRUE(one->GetTextbox()->IsFocused());
	EXPECT_EQ(one->GetTextbox()->GetText(), "abc");
	// "Cancel" covers x 0-100 and "Okay" starts at 100, so the two share a column as in the
	// confirmation prompt.
	EXPECT_EQ(Size(one, 3), ui::Point(101, 16));
	EXPECT_EQ(Pos(one, 4), ui::Point(100, 65));
	EXPECT_EQ(ButtonText(one, 4), "Okay");
	EXPECT_EQ(static_cast<ui::Button*>(one->GetComponent(4))->Appearance.HorizontalAlign, 2);

	auto* multi = new TextPrompt("Report", "Why?", "", "", true);
	EXPECT_EQ(multi->Size, ui::Point(300, 126));
	// Four pixels stay free on either side: 300 - 8 = 292, as 200 - 8 = 192 in the one-line form.
	EXPECT_EQ(Size(multi, 2), ui::Point(292, 60));
	EXPECT_TRUE(multi->GetTextbox()->GetMultiline());
	EXPECT_EQ(multi->GetTextbox()->Appearance.VerticalAlign, 0);
	EXPECT_EQ(Pos(multi, 3), ui::Point(0, 110));
	EXPECT_EQ(Size(multi, 3), ui::Point(151, 16));
	EXPECT_EQ(Pos(multi, 4), ui::Point(150, 110));
	EXPECT_EQ(Size(multi, 4), ui::Point(150, 16));
	engine.CloseWindow();
	engine.CloseWindow();
	delete multi;
	delete one;
}

TEST_F(DialogTest, TextPromptReportsTheChoiceWithTheText)
{
	struct Case
	{
		const char* how;
		bool multiline;
		std::string call;
	};
	const Case cases[] = {
		{"return", false, "1 hello"}, {"escape", false, "0 hello"},
		{"okay", true, "1 hello"},    {"return", true, "1 hello"}, // the box takes no line break
		{"cancel", true, "0 hello"},
	};
	for (const auto& c : cases)
	{
		const std::string how = c.how;
		Outcome out;
		auto* p = new TextPrompt("Name", "Say", "hello", "", c.multiline, new TextLog(&out));
		// The buttons start at 3 here, since the text box takes index 2.
		Answer(p, how, 3);
		EXPECT_EQ(out.calls, std::vector<std::string>{c.call}) << how << c.multiline;
		EXPECT_TRUE(out.deleted);
	}
}

TEST_F(DialogTest, BlockingTextPromptGivesTheTextOnlyAfterOkay)
{
	struct Case
	{
		std::string typed;
		const char* how;
		std::string answer;
	};
	// An empty result is ambiguous by design of the interface: cancelling "hello" and confirming
	// an empty box both give "".
	const Case cases[] = {{"hello", "okay", "hello"}, {"hello", "cancel", ""}, {"", "okay", ""}, {"hello", "escape", ""}};
	for (const auto& c : cases)
	{
		const std::string how = c.how;
		ScriptedLoop::steps = {[&] {
			auto* p = static_cast<TextPrompt*>(engine.GetWindow());
			p->GetTextbox()->SetText(c.typed);
			Answer(p, how, 3);
		}};
		EXPECT_EQ(TextPrompt::Blocking("Name", "Say", "", "", false), c.answer) << how;
	}
}

// A confirmation whose answer opens the next dialog.
struct OpensAnother : ConfirmDialogueCallback
{
	// Points at the test's own variable, through which the test learns the address of the dialog
	// opened in the callback.
	ui::Window** opened;
	explicit OpensAnother(ui::Window** opened) : opened(opened) {}
	void ConfirmCallback(int) override { *opened = new ErrorMessage("Next", "Second dialog"); }
};

TEST_F(DialogTest, CallbackMayOpenTheNextDialog)
{
	auto* game = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
	engine.ShowWindow(game);
	ui::Window* next = nullptr;
	new ConfirmPrompt("Sure?", "Go on", new OpensAnother(&next));
	// Return runs the callback while the prompt is on its way out. The prompt must remove itself
	// and not whatever is on top by then, or the new dialog would be lost.
	Key(13);
	ASSERT_NE(next, nullptr);
	EXPECT_EQ(engine.GetWindow(), next);
	// A frame is run and drawn after the prompt is gone, so a leftover use of it would show here.
	engine.Tick();
	engine.Draw();
	Key(27);
	// With the second dialog dismissed the game's window is next, which shows that the prompt left
	// no entry in between.
	EXPECT_EQ(engine.GetWindow(), game);
	engine.CloseWindow();
}

TEST_F(DialogTest, DialogsDrawABlackBoxWithAGreyOutline)
{
	auto* m = new ErrorMessage("Error", "Failed");
	// A grey of 90 (0x5A) on the whole screen tells pixels that the dialog left alone from those
	// it cleared to black.
	g.FillRect(0, 0, Graphics::WIDTH, Graphics::HEIGHT, 90, 90, 90, 255);
	m->OnDraw();
	const int x = m->Position.X, y = m->Position.Y;
	EXPECT_EQ(Pixel(x, y), 0xC8C8C8u);
	EXPECT_EQ(Pixel(x + m->Size.X - 1, y + m->Size.Y - 1), 0xC8C8C8u);
	EXPECT_EQ(Pixel(x + 50, y + 2), 0u);
	// The clearing reaches one pixel beyond the outline on this corner.
	EXPECT_EQ(Pixel(x - 1, y - 1), 0u);
	EXPECT_EQ(Pixel(x - 2, y - 2), 0x5A5A5Au); // the clear stops inside its rectangle
	engine.CloseWindow();
	delete m;
}
}
