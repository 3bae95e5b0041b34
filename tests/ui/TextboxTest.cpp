/*
 * Checks the single-line text box: typing, deleting, limits, the clipboard, key repeat, selection,
 * hidden text and drawing. Tests focus a box and send keys or mouse events through the engine,
 * then compare text, cursor and the number of change callbacks. The clipboard and the millisecond
 * source are shared by the whole process, so SetUp empties the one and TearDown resets the other.
 * A subclass opens up the selection and cursor so that tests can put them out of range.
 */
#include "UiFixture.h"

#include "common/Clock.h"
#include "common/Desktop.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/ContextMenu.h"
#include "ui/Textbox.h"

#include <cstdlib>

namespace
{
struct Counting : ui::TextboxAction
{
	// Both pointers lead to fixture members, so the totals survive when a test removes the box
	// that owns the callback.
	int* calls;
	std::string* lastSeen;
	explicit Counting(int* calls, std::string* lastSeen) : calls(calls), lastSeen(lastSeen) {}
	void TextChangedCallback(ui::Textbox* sender) override
	{
		++*calls;
		*lastSeen = sender->GetText();
	}
};

// Reaches the state a fault would leave behind.
struct OpenTextbox : ui::Textbox
{
	using Textbox::Textbox;
	const std::string& Shown() const { return text; }
	// Writes the indices as given, with no clamping, which input through the engine could not be
	// relied on to do.
	void ForceSelection(int a, int b) { selectionIndex0 = a, selectionIndex1 = b; }
	void ForceCursor(int c) { cursor = c; }
	bool Selecting() { return HasSelection(); }
};

std::string Clipboard()
{
	// The returned buffer belongs to the caller, so it is copied into the string and then freed.
	char* t = clipboard_pull_text();
	std::string s = t;
	std::free(t);
	return s;
}

// Tests move time by setting this, so the repeat checks need no real waiting.
uint64_t fakeNow = 0;
uint64_t FakeClock() { return fakeNow; }

// One key stroke: key names the physical key, as for the arrows, while character is what would be
// typed, 0 if nothing.
struct Key
{
	int key;
	uint16_t character;
	bool ctrl = false;
};
constexpr int Backspace = 8, Delete = 127, Right = 275, Left = 276, Home = 278, End = 279, Up = 273;

struct UiTextbox : UiTest
{
	LogWindow* w = nullptr;
	int calls = 0;
	std::string lastSeen;

	void SetUp() override
	{
		UiTest::SetUp();
		// Without a display the tests cannot reach the X clipboard of the machine they run on, so
		// its contents cannot change the results.
		unsetenv("DISPLAY");
		clipboard_push_text("");
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
	}
	void TearDown() override
	{
		fenmoss::SetMillisecondSource(nullptr);
		UiTest::TearDown();
	}
	OpenTextbox* Add(const std::string& text, int width = 100)
	{
		auto* t = new OpenTextbox(ui::Point(10, 10), ui::Point(width, 16), text, "hint");
		t->SetActionCallback(new Counting(&calls, &lastSeen));
		w->AddComponent(t);
		// Key events go to the focused component, so a test can type as soon as the box is added.
		w->FocusComponent(t);
		return t;
	}
	void Press(Key k)
	{
		engine.HandleKeyPress(k.key, k.character, false, k.ctrl, false);
		// Releasing at once ends the key repeat, so a later tick cannot add a second edit.
		engine.HandleKeyRelease(k.key, k.character, false, k.ctrl, false);
	}
	void Frame()
	{
		g.Clear();
		engine.Draw();
	}
	// Counts pixels that are not black, ignoring the top byte. The right and bottom edges are
	// excluded.
	int Lit(int x0, int y0, int x1, int y1) const
	{
		int n = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
				n += (Pixel(x, y) & 0xFFFFFF) != 0;
		return n;
	}
};

TEST_F(UiTextbox, EditingKeys)
{
	// The width cases below are worked out for an "a" of 5 pixels. With another font they would
	// fail for the wrong reason, so the test stops here.
	ASSERT_EQ(Graphics::CharWidth('a'), 5);
	struct Case
	{
		const char* name;
		const char* text;
		int inputType;
		size_t limit;
		int width; // box width; its margins take 8
		// An icon takes 13 pixels more, so a box of 53 leaves 53 - 8 - 13 = 32, the same room as a
		// box of 40 without one.
		int icon;
		std::vector<Key> keys;
		const char* expected;
		int cursor;
		// Counts callbacks, not changes. A character refused by the limit or the width still
		// reports once, while one refused by the input type reports nothing.
		int calls;
	} cases[] = {
		{"typing in the middle", "ac", 0, ui::Textbox::NoLimit, 100, 0, {{Left, 0}, {'b', 'b'}}, "abc", 2, 1},
		{"number keeps a single zero", "0", 2, ui::Textbox::NoLimit, 100, 0, {{'0', '0'}}, "0", 1, 1},
		{"number drops the leading zero", "0", 2, ui::Textbox::NoLimit, 100, 0, {{'5', '5'}}, "5", 1, 1},
		{"digits refuse letters silently", "12", 1, ui::Textbox::NoLimit, 100, 0, {{'x', 'x'}}, "12", 2, 0},
		{"limit refuses and still reports", "abc", 0, 3, 100, 0, {{'d', 'd'}}, "abc", 3, 1},
		{"limit lets a wide text grow", "aaaaaaaaaaaaaaaaaaaa", 0, 30, 40, 0, {{'a', 'a'}}, "aaaaaaaaaaaaaaaaaaaaa", 21, 1},
		// 24 px + 5 fits the 32 px left by the margins; one more does not.
		{"width fits", "aaaaa", 0, ui::Textbox::NoLimit, 40, 0, {{'a', 'a'}}, "aaaaaa", 6, 1},
		{"width refuses", "aaaaaa", 0, ui::Textbox::NoLimit, 40, 0, {{'a', 'a'}}, "aaaaaa", 6, 1},
		{"width refuses mid-text", "aaaaaa", 0, ui::Textbox::NoLimit, 40, 0, {{Home, 0}, {Right, 0}, {'a', 'a'}}, "aaaaaa", 1, 1},
		{"icon takes 13 more", "aaaaaa", 0, ui::Textbox::NoLimit, 53, 1, {{'a', 'a'}}, "aaaaaa", 6, 1},
		{"icon width fits", "aaaaa", 0, ui::Textbox::NoLimit, 53, 1, {{'a', 'a'}}, "aaaaaa", 6, 1},
		{"backspace", "abc", 0, ui::Textbox::NoLimit, 100, 0, {{Backspace, 8}}, "ab", 2, 1},
		{"backspace at the start", "abc", 0, ui::Textbox::NoLimit, 100, 0, {{Home, 0}, {Backspace, 8}}, "abc", 0, 0},
		{"ctrl+backspace", "hello", 0, ui::Textbox::NoLimit, 100, 0, {{Left, 0}, {Left, 0}, {Backspace, 8, true}}, "lo", 0, 1},
		{"delete", "abc", 0, ui::Textbox::NoLimit, 100, 0, {{Home, 0}, {Delete, 127}}, "bc", 0, 1},
		{"delete at the end", "abc", 0, ui::Textbox::NoLimit, 100, 0, {{Delete, 127}}, "abc", 3, 0},
		{"ctrl+delete", "hello", 0, ui::Textbox::NoLimit, 100, 0, {{Home, 0}, {Right, 0}, {Delete, 127, true}}, "h", 1, 1},
		{"arrows stop at the ends", "ab", 0, ui::Textbox::NoLimit, 100, 0, {{Right, 0}, {Home, 0}, {Left, 0}}, "ab", 0, 0},
		{"up is no editing key", "ab", 0, ui::Textbox::NoLimit, 100, 0, {{Home, 0}, {Up, 0}}, "ab", 0, 0},
		{"select all then type", "hello", 0, ui::Textbox::NoLimit, 100, 0, {{'a', 'a', true}, {'z', 'z'}}, "z", 1, 1},
		{"select all then backspace", "hello", 0, ui::Textbox::NoLimit, 100, 0, {{'a', 'a', true}, {Backspace, 8}}, "", 0, 1},
		{"line feed is never typed", "a", 0, ui::Textbox::NoLimit, 100, 0, {{13, 10}, {End, 13}}, "a", 1, 0},
	};
	for (const auto& c : cases)
	{
		calls = 0;
		auto* t = Add(c.text, c.width);
		if (c.icon)
			t->Appearance.icon = c.icon;
		t->SetInputType(c.inputType);
		t->SetLimit(c.limit);
		for (const Key& k : c.keys)
			Press(k);
		EXPECT_EQ(t->GetText(), c.expected) << c.name;
		// Without hidden mode the drawn text must match the stored text after every edit.
		EXPECT_EQ(t->Shown(), c.expected) << c.name;
		EXPECT_EQ(t->GetCursor(), c.cursor) << c.name;
		EXPECT_EQ(calls, c.calls) << c.name;
		// Leaves the window empty, so the next case's box is again at index 0.
		w->RemoveComponent(0u);
	}
}

TEST_F(UiTextbox, ReadOnlyRefusesEveryEditButCopy)
{
	auto* t = Add("keep");
	t->ReadOnly = true;
	clipboard_push_text("pasted");
	for (Key k : {Key{Backspace, 8}, Key{Delete, 127}, Key{'z', 'z'}, Key{'v', 'v', true}, Key{'x', 'x', true}})
		Press(k);
	// Menu entries 1 and 2 are cut and paste. They are a second way to edit and have to respect
	// ReadOnly as well.
	t->OnContextMenuAction(1);
	t->OnContextMenuAction(2);
	EXPECT_EQ(t->GetText(), "keep");
	EXPECT_EQ(calls, 0);
	Press({'c', 'c', true});
	// Nothing is selected, so copy takes the whole text.
	EXPECT_EQ(Clipboard(), "keep");
}

TEST_F(UiTextbox, HeldKeyRepeatsAfter300ThenEvery30Milliseconds)
{
	fakeNow = 1000;
	fenmoss::SetMillisecondSource(FakeClock);
	auto* t = Add("abcdefghij");
	engine.HandleKeyPress(Backspace, 8, false, false, false);
	EXPECT_EQ(t->GetText(), "abcdefghi");
	struct Step
	{
		uint64_t at;
		// The key went down at 1000 and deleted once right away. The first repeat is due at 1300
		// and the next ones at 1330 and 1360, so 1299 and 1329 must still show the old text.
		const char* text;
	} steps[] = {{1299, "abcdefghi"}, {1300, "abcdefgh"}, {1329, "abcdefgh"}, {1330, "abcdefg"}, {1360, "abcdef"}};
	for (const auto& s : steps)
	{
		fakeNow = s.at;
		engine.Tick();
		EXPECT_EQ(t->GetText(), s.text) << s.at;
	}
	// Releasing any key ends it.
	engine.HandleKeyRelease(304, 0, false, false, false);
	fakeNow = 2000;
	engine.Tick();
	EXPECT_EQ(t->GetText(), "abcdef");
	// So does losing the focus.
	engine.HandleKeyPress(Backspace, 8, false, false, false);
	w->FocusComponent(nullptr);
	// Gives the box a tick without the focus before the focus returns, which is when the repeat
	// has to be dropped.
	engine.Tick();
	w->FocusComponent(t);
	fakeNow = 3000;
	engine.Tick();
	// Only the press itself took a letter, from "abcdef" to "abcde".
	EXPECT_EQ(t->GetText(), "abcde");
}

TEST_F(UiTextbox, HeldPasteRepeatsAsThePlainKey)
{
	fakeNow = 0;
	fenmoss::SetMillisecondSource(FakeClock);
	for (int type : {0, 1})
	{
		clipboard_push_text("12");
		auto* t = Add("");
		t->SetInputType(type);
		engine.HandleKeyPress('v', 'v', false, true, false);
		EXPECT_EQ(t->GetText(), "12");
		fakeNow += 300;
		engine.Tick();
		// The repeat comes without Ctrl, so it types a "v" where the paste had been. Input type 1
		// takes digits only and refuses that letter.
		EXPECT_EQ(t->GetText(), type == 0 ? "12v" : "12") << type;
		engine.HandleKeyRelease('v', 'v', false, true, false);
		w->RemoveComponent(0u);
	}
}

TEST_F(UiTextbox, PasteFiltersAndFits)
{
	// Line breaks become spaces and other control characters "?", while the numeric types turn a
	// letter into 0, so "ab12" ends as "0012". With limit 5 and "abc" there is room for two, so
	// "defgh" adds only "de". A text already over its limit is not shortened.
	struct Case
	{
		int inputType;
		size_t limit;
		int width;
		const char* text;
		const char* clipboard;
		const char* expected;
	} cases[] = {
		{0, ui::Textbox::NoLimit, 200, "", "two\nwords", "two words"},
		{0, ui::Textbox::NoLimit, 200, "", "a\rb\tc\x7f", "a b?c?"},
		{1, ui::Textbox::NoLimit, 200, "", "ab12", "0012"},
		{2, ui::Textbox::NoLimit, 200, "", "x5", "05"}, // leading zeros stay until the next key
		{0, 5, 40, "abc", "defgh", "abcde"},
		{0, 3, 40, "abc", "d", "abc"},
		{0, 2, 40, "abc", "d", "abc"},
		// 32 px available: cut at the caret nearest the room that is left, which
		// may run half a glyph past it.
		{0, ui::Textbox::NoLimit, 40, "", "aaaaaaaaaaaa", "aaaaaaa"},
		{0, ui::Textbox::NoLimit, 40, "aaaaaa", "bb", "aaaaaab"},
		{0, ui::Textbox::NoLimit, 40, "aaaa", "bbbbbb", "aaaabbb"},
		{0, ui::Textbox::NoLimit, 40, "aaaaaaa", "b", "aaaaaaa"},
	};
	for (const auto& c : cases)
	{
		calls = 0;
		auto* t = Add(c.text, c.width);
		t->SetInputType(c.inputType);
		t->SetLimit(c.limit);
		clipboard_push_text(c.clipboard);
		// The character is 22, the control code of Ctrl+V, where other tests pass a plain "v".
		// Both must paste.
		Press({'v', 22, true});
		EXPECT_EQ(t->GetText(), c.expected) << c.clipboard;
		EXPECT_EQ(t->GetCursor(), int(std::string(c.expected).size())) << c.clipboard;
		// One callback for each paste, even in the cases where nothing fitted.
		EXPECT_EQ(calls, 1) << c.clipboard;
		w->RemoveComponent(0u);
	}
}

TEST_F(UiTextbox, PasteReplacesTheSelection)
{
	auto* t = Add("hello world");
	t->ForceSelection(0, 5);
	clipboard_push_text("bye");
	t->OnContextMenuAction(2);
	EXPECT_EQ(t->GetText(), "bye world");
	EXPECT_EQ(t->GetCursor(), 3);
	EXPECT_FALSE(t->Selecting());
}

TEST_F(UiTextbox, CutWithoutSelectionTakesEverything)
{
	auto* t = Add("all of it");
	Press({'x', 24, true});
	EXPECT_EQ(Clipboard(), "all of it");
	EXPECT_EQ(t->GetText(), "");
	EXPECT_EQ(t->GetCursor(), 0);
	EXPECT_EQ(calls, 1);
	// Typing after the cut shows that the cursor and selection were left valid for the empty text.
	Press({'q', 'q'});
	EXPECT_EQ(t->GetText(), "q");
	// With a selection only that part goes.
	t->SetText("hello world");
	t->ForceSelection(6, 11);
	t->OnContextMenuAction(1);
	EXPECT_EQ(Clipboard(), "world");
	EXPECT_EQ(t->GetText(), "hello ");
	// The cursor lands where the removed part began, at index 6.
	EXPECT_EQ(t->GetCursor(), 6);
}

TEST_F(UiTextbox, HiddenModeMasksAndRefusesCopyAndCut)
{
	auto* t = new OpenTextbox(ui::Point(10, 10), ui::Point(100, 16), "", "");
	w->AddComponent(t);
	w->FocusComponent(t);
	// Switched on before the text is set, so the real text is stored and only the shown copy is
	// masked, one byte 141 per character.
	t->SetHidden(true);
	t->SetText("secret");
	EXPECT_EQ(t->Shown(), std::string(6, char(141)));
	clipboard_push_text("clip");
	Press({'c', 3, true});
	Press({'x', 24, true});
	// The clipboard still holds what was pushed, so neither key let the hidden text out.
	EXPECT_EQ(Clipboard(), "clip");
	EXPECT_EQ(t->GetText(), "secret");
	const auto& items = t->GetContextMenu()->GetItems();
	ASSERT_EQ(items.size(), 3u);
	EXPECT_EQ(items[0].Text, "Cut");
	EXPECT_FALSE(items[0].Enabled);
	EXPECT_EQ(items[1].Text, "Copy");
	EXPECT_FALSE(items[1].Enabled);
	EXPECT_EQ(items[2].Text, "Paste");
	EXPECT_TRUE(items[2].Enabled);
	Press({'v', 22, true});
	EXPECT_EQ(t->GetText(), "secretclip");
	EXPECT_EQ(t->Shown(), std::string(10, char(141)));
}

TEST_F(UiTextbox, MenuOrderAndRightClickKeepsTheCursor)
{
	auto* t = Add("hello");
	const auto& items = t->GetContextMenu()->GetItems();
	ASSERT_EQ(items.size(), 3u);
	EXPECT_EQ(items[0].ID, 1);
	EXPECT_EQ(items[1].ID, 0);
	EXPECT_EQ(items[2].ID, 2);
	engine.HandleMouseDown(15, 15, 3);
	EXPECT_EQ(engine.GetWindow(), t->GetContextMenu());
	// A left press this close to the start would have moved the cursor. The right press opens the
	// menu and leaves it at the end.
	EXPECT_EQ(t->GetCursor(), 5);
}

TEST_F(UiTextbox, ClickAndDragPlaceTheCursorAndSelect)
{
	auto* t = Add("hello");
	t->Appearance.HorizontalAlign = 0;
	// Sets the text again after the alignment change and before the text position is read below.
	t->SetText("hello");
	const int x0 = 10 + t->GetTextPosition().X;
	int cx = 0, cy = 0;
	// Gives the x of the caret in front of index 1. Pressing there and dragging to the caret at 4
	// selects characters 1 to 3.
	Graphics::CharPosition(std::string("hello"), 1, &cx, &cy);
	engine.HandleMouseMove(x0 + cx, 15);
	engine.HandleMouseDown(x0 + cx, 15, 1);
	EXPECT_EQ(t->GetCursor(), 1);
	Graphics::CharPosition(std::string("hello"), 4, &cx, &cy);
	engine.HandleMouseMove(x0 + cx, 15);
	engine.HandleMouseUp(x0 + cx, 15, 1);
	EXPECT_EQ(t->GetCursor(), 4);
	EXPECT_TRUE(t->Selecting());
	Press({'m', 'm'}); // replaces "ell"
	EXPECT_EQ(t->GetText(), "hmo");
}

TEST_F(UiTextbox, SelectionOutsideTheTextMakesEditsDoNothing)
{
	auto* t = Add("abc");
	for (Key k : {Key{Backspace, 8}, Key{Delete, 127}, Key{'z', 'z'}, Key{'x', 24, true}, Key{'v', 22, true}})
	{
		// Forced anew for every key, with an end of 40 in a text of 3 characters. Each edit has to
		// notice this and give up without a callback.
		t->ForceSelection(1, 40);
		clipboard_push_text("p");
		Press(k);
		EXPECT_EQ(t->GetText(), "abc") << k.key;
	}
	EXPECT_EQ(calls, 0);
}

TEST_F(UiTextbox, OutOfRangeCursorEmptiesTheText)
{
	auto* t = Add("abc");
	t->ForceCursor(50);
	Press({Backspace, 8});
	EXPECT_EQ(t->GetText(), "");
	EXPECT_EQ(t->GetCursor(), 0);
}

TEST_F(UiTextbox, PlaceholderOnlyWhileUnfocusedAndEmpty)
{
	auto* t = Add("");
	// Without a border, only the hint, the text or the cursor can light pixels in the area counted
	// below.
	t->SetBorder(false);
	w->FocusComponent(nullptr);
	Frame();
	const int unfocused = Lit(12, 11, 100, 25);
	EXPECT_GT(unfocused, 0);
	// Faint: the text colour at alpha 170.
	uint32_t brightest = 0;
	for (int y = 11; y < 25; ++y)
		for (int x = 12; x < 100; ++x)
			brightest = std::max(brightest, Pixel(x, y) & 0xFF);
	// Alpha 170 over black gives about 170, so the bounds tell the faint hint from text at full
	// strength and from nothing at all.
	EXPECT_LT(brightest, 255u);
	EXPECT_GT(brightest, 100u);
	w->FocusComponent(t);
	Frame();
	// The cursor is one pixel wide, so the lit pixels in its column must account for all those
	// inside the box.
	const int cursorColumn = Lit(10 + t->GetTextPosition().X, 0, 11 + t->GetTextPosition().X, 40);
	EXPECT_EQ(Lit(12, 11, 100, 25), cursorColumn) << "only the cursor is drawn";
	w->FocusComponent(nullptr);
	t->SetText("x");
	Frame();
	EXPECT_LT(Lit(12, 11, 100, 25), unfocused);
}

TEST_F(UiTextbox, BorderIsWhiteWhenFocusedGreyOtherwise)
{
	Add("");
	Frame();
	// The box starts at 10, 10, so this is the corner of its border.
	EXPECT_EQ(Pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
	w->FocusComponent(nullptr);
	Frame();
	EXPECT_EQ(Pixel(10, 10) & 0xFFFFFF, 0xA0A0A0u);
}
}
