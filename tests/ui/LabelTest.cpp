#include "UiFixture.h"

#include "common/Desktop.h"
#include "graphics/Graphics.h"
#include "ui/ContextMenu.h"
#include "ui/Label.h"

#include <cstdlib>

namespace
{
// Exposes the layout the label keeps.
struct OpenLabel : ui::Label
{
	using Label::Label;
	const std::string& Marked() const { return textWithSelection; }
	const std::string& MarkedDisplay() const { return displayTextWithSelection; }
	int Index0() const { return selectionIndex0; }
	int Index1() const { return selectionIndex1; }
};

std::string Clipboard()
{
	char* t = clipboard_pull_text();
	std::string s = t;
	std::free(t);
	return s;
}

struct UiLabel : UiTest
{
	LogWindow* w = nullptr;

	void SetUp() override
	{
		UiTest::SetUp();
		unsetenv("DISPLAY"); // the in-process clipboard
		clipboard_push_text("");
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
	}
	// A top-left aligned label at (10, 10): its text starts at (14, 13) on the screen.
	OpenLabel* Add(ui::Point size, const std::string& text, bool multiline = false)
	{
		auto* l = new OpenLabel(ui::Point(10, 10), size, "");
		l->Appearance.HorizontalAlign = 0;
		l->Appearance.VerticalAlign = 0;
		l->SetMultiline(multiline);
		l->SetText(text);
		w->AddComponent(l);
		return l;
	}
	// Screen point of the caret before character index of the label's shown text.
	ui::Point At(OpenLabel* l, int index)
	{
		int x = 0, y = 0;
		Graphics::CharPosition(l->GetMultiline() ? l->GetTextLines() : l->GetText(), index, &x, &y);
		return ui::Point(10, 10) + l->GetTextPosition() + ui::Point(x, y + 4);
	}
	void Drag(OpenLabel* l, int from, int to)
	{
		const ui::Point a = At(l, from), b = At(l, to);
		engine.HandleMouseMove(a.X, a.Y);
		engine.HandleMouseDown(a.X, a.Y, 1);
		engine.HandleMouseMove(b.X, b.Y);
		engine.HandleMouseUp(b.X, b.Y, 1);
	}
	void Frame()
	{
		g.Clear();
		engine.Draw();
	}
	bool White(int x, int y) const { return (Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }
};

TEST_F(UiLabel, WrapsWordsIntoTheWidth)
{
	// The expectations count on these advances.
	ASSERT_EQ(Graphics::CharWidth('a'), 5);
	ASSERT_EQ(Graphics::CharWidth('b'), 5);
	ASSERT_EQ(Graphics::CharWidth('c'), 5);
	ASSERT_EQ(Graphics::CharWidth(' '), 5);
	struct Case
	{
		int available; // width less the two 4-pixel margins
		const char* text;
		const char* lines;
		int height;
	} cases[] = {
		{100, "", "", 12},
		{100, "ab\ncd", "ab\ncd", 24},
		// The second word reaches the width exactly: the space breaks.
		{30, "aaa bbb", "aaa\nbbb", 24},
		// No space: the character reaching the width gives way, and again later.
		{20, "aaaaaaaa", "aaa\n\naa\n", 48},
		// A space on the line before an explicit break is never used.
		{20, "a b\ncccccccc", "a b\nccc\n\ncc\n", 60},
		// Broken at its space first, then at its own characters.
		{20, "aa bbbbbbb", "aa\nbbb\n\nbb", 48},
		// Margins eat the width: every character breaks.
		{0, "abc", "\n\n\n", 48},
		{-4, "abc", "\n\n\n", 48},
		// A run of spaces passes the width without breaking.
		{20, "a      b", "a     \nb", 24},
	};
	for (const auto& c : cases)
	{
		auto* l = new ui::Label(ui::Point(0, 0), ui::Point(c.available + 8, -1), c.text);
		l->SetMultiline(true);
		EXPECT_EQ(l->GetTextLines(), c.lines) << c.text;
		EXPECT_EQ(l->GetTextLines().size(), std::string(c.text).size()) << c.text;
		EXPECT_EQ(l->Size.Y, c.height) << c.text;
		delete l;
	}
}

TEST_F(UiLabel, AutoHeightOnlyWhenWrapped)
{
	auto* single = new ui::Label(ui::Point(0, 0), ui::Point(60, -1), "");
	w->AddComponent(single);
	single->SetText("one\ntwo");
	Frame();
	EXPECT_EQ(single->Size.Y, -1); // single-line: neither text nor draw sets it
	single->AutoHeight();
	EXPECT_EQ(single->Size.Y, 24);

	// AutoHeight works on a fixed height too, and leaves it fixed afterwards.
	auto* fixed = new ui::Label(ui::Point(0, 0), ui::Point(60, 40), "a\nb\nc");
	fixed->AutoHeight();
	EXPECT_EQ(fixed->Size.Y, 36);
	fixed->SetMultiline(true);
	fixed->SetText("x");
	EXPECT_EQ(fixed->Size.Y, 36);
	delete fixed;

	auto* wrapped = new ui::Label(ui::Point(0, 0), ui::Point(60, -1), "a\nb");
	w->AddComponent(wrapped);
	EXPECT_EQ(wrapped->Size.Y, -1);
	wrapped->SetMultiline(true);
	EXPECT_EQ(wrapped->Size.Y, 24);
}

TEST_F(UiLabel, DragSelectsTheSameCharactersInEitherDirection)
{
	auto* l = Add(ui::Point(200, 16), "hello world");
	for (auto [from, to] : {std::pair{2, 7}, std::pair{7, 2}})
	{
		Drag(l, from, to);
		EXPECT_TRUE(l->HasSelection());
		EXPECT_EQ(l->Index0(), from);
		EXPECT_EQ(l->Index1(), to);
		EXPECT_EQ(l->Marked(), "he\x01llo w\x01orld");
		engine.HandleKeyPress('c', 'c', false, true, false);
		EXPECT_EQ(Clipboard(), "llo w");
		clipboard_push_text("");
	}
	// Moving after the release no longer extends it.
	engine.HandleMouseMove(At(l, 11).X, At(l, 11).Y);
	EXPECT_EQ(l->Index1(), 2);
	// c without ctrl copies nothing.
	engine.HandleKeyPress('c', 'c', false, false, false);
	EXPECT_EQ(Clipboard(), "");
}

TEST_F(UiLabel, SelectionIsClearedOnTheTickAfterFocusMovesAway)
{
	auto* l = Add(ui::Point(200, 16), "hello world");
	Drag(l, 1, 4);
	engine.Tick();
	EXPECT_TRUE(l->HasSelection()); // still focused
	engine.HandleMouseDown(400, 300, 1);
	engine.HandleMouseUp(400, 300, 1);
	EXPECT_TRUE(l->HasSelection());
	engine.Tick();
	EXPECT_FALSE(l->HasSelection());
	EXPECT_EQ(l->Marked(), "hello world");
}

TEST_F(UiLabel, RightClickOpensCopyMenuAndLeavesTheSelection)
{
	auto* l = Add(ui::Point(200, 16), "hello world");
	Drag(l, 0, 5);
	engine.HandleMouseDown(60, 15, 3);
	ASSERT_NE(engine.GetWindow(), w);
	EXPECT_EQ(engine.GetWindow(), l->GetContextMenu());
	EXPECT_EQ(engine.GetWindow()->Position, ui::Point(60, 15));
	EXPECT_EQ(l->Index0(), 0);
	EXPECT_EQ(l->Index1(), 5);
	ASSERT_EQ(l->GetContextMenu()->GetItems().size(), 1u);
	EXPECT_EQ(l->GetContextMenu()->GetItems()[0].Text, "Copy");
	engine.HandleMouseUp(60, 15, 3);
	engine.HandleMouseDown(100, 22, 1);
	engine.HandleMouseUp(100, 22, 1);
	EXPECT_EQ(engine.GetWindow(), w);
	EXPECT_EQ(Clipboard(), "hello");
}

TEST_F(UiLabel, CopyWithNothingSelectedTakesTheWholeShownText)
{
	auto* l = Add(ui::Point(30, 40), "aaa bbb", true);
	l->OnContextMenuAction(0);
	EXPECT_EQ(Clipboard(), "aaa\nbbb"); // with the wrapping's line break
	clipboard_push_text("");
	l->OnContextMenuAction(7); // other ids do nothing
	EXPECT_EQ(Clipboard(), "");
}

TEST_F(UiLabel, SelectionOverThreeLinesDrawsThreeBands)
{
	auto* l = Add(ui::Point(200, 60), "aaa\nbbbbbb\ncc", true);
	Frame();
	Drag(l, 1, 12);
	Frame();
	// Text at (14, 13); each band starts a pixel above its line, rows of 12.
	const int tx = 14, ty = 13;
	EXPECT_FALSE(White(tx + 2, ty - 1)); // before the lower end
	EXPECT_TRUE(White(tx + 6, ty - 1));
	EXPECT_TRUE(White(tx + 25, ty - 1)); // past "aaa", up to the widest line
	EXPECT_FALSE(White(tx + 30, ty - 1));
	EXPECT_TRUE(White(tx, ty + 11));
	EXPECT_TRUE(White(tx + 29, ty + 11));
	EXPECT_FALSE(White(tx + 30, ty + 11));
	EXPECT_TRUE(White(tx, ty + 23));
	EXPECT_TRUE(White(tx + 4, ty + 23)); // up to the higher end, after the first "c"
	EXPECT_FALSE(White(tx + 5, ty + 23));
}

TEST_F(UiLabel, DisplayTextIsMarkedUnderTheSelectionsPixels)
{
	auto* l = Add(ui::Point(200, 16), "abcdef");
	l->SetDisplayText("mmmmmm");
	Drag(l, 1, 3); // pixels 5 to 15
	ASSERT_EQ(Graphics::CharWidth('m'), 6);
	EXPECT_EQ(l->MarkedDisplay(), "m\x01m\x01mmmm");
	EXPECT_EQ(l->Marked(), "a\x01" "bc\x01" "def");
	engine.HandleKeyPress('c', 'c', false, true, false);
	EXPECT_EQ(Clipboard(), "bc"); // indexes still count the text
}

TEST_F(UiLabel, TextColourAlphaIsIgnored)
{
	auto* l = Add(ui::Point(200, 16), "WWW");
	l->SetTextColour(ui::Colour(255, 0, 0, 0));
	Frame();
	int brightRed = 0;
	for (int y = 13; y < 23; ++y)
		for (int x = 14; x < 40; ++x)
			brightRed += Pixel(x, y) == 0xFF0000u;
	EXPECT_GT(brightRed, 0);
}

TEST_F(UiLabel, StaleSelectionIsClampedWhenTheTextShrinks)
{
	auto* l = Add(ui::Point(200, 16), "hello world");
	Drag(l, 3, 11);
	l->SetText("hey");
	EXPECT_EQ(l->Index0(), 3);
	EXPECT_EQ(l->Index1(), 3);
	EXPECT_FALSE(l->HasSelection());
	Frame(); // draws without reaching past the text
	l->CopySelection();
	EXPECT_EQ(Clipboard(), "hey");
}
}
