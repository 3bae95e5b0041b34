/*
 * Drives the markup label through the engine and checks four things: how {action:data|text} source
 * becomes display text and regions, which region a click opens, which addresses reach the
 * launcher, and the colour drawn. The fixture swaps the URI launcher for one that appends to a
 * vector, so a click ends as a string to compare and no program is started. That launcher captures
 * the fixture, so TearDown has to take it out before the fixture is destroyed.
 */
#include "UiFixture.h"

#include "common/OpenUri.h"
#include "ui/RichLabel.h"

#include <fstream>
#include <unistd.h>

namespace
{
struct UiRichLabel : UiTest
{
	LogWindow* w = nullptr;
	std::vector<std::string> opened;

	void SetUp() override
	{
		UiTest::SetUp();
		fenmoss::SetUriLauncher([this](const std::string& uri) { opened.push_back(uri); });
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
	}
	void TearDown() override
	{
		fenmoss::SetUriLauncher(nullptr);
		UiTest::TearDown();
	}
	ui::RichLabel* Label(std::string text)
	{
		auto* l = new ui::RichLabel(ui::Point(10, 10), ui::Point(200, 16), std::move(text));
		w->AddComponent(l);
		return l;
	}
	// Presses just inside the character at display index i.
	void ClickIndex(ui::RichLabel* l, int i, unsigned button = 1)
	{
		int cx = 0, cy = 0;
		Graphics::CharPosition(l->GetDisplayText(), i, &cx, &cy);
		// The window sits at 0, 0, so label position plus text position plus glyph offset is
		// already a screen position. The extra 1 and 2 pixels move the press off the glyph's edge
		// and into it.
		const ui::Point at = l->Position + l->GetTextPosition() + ui::Point(cx + 1, cy + 2);
		engine.HandleMouseDown(at.X, at.Y, button);
		engine.HandleMouseUp(at.X, at.Y, button);
	}
};

// The hex escape ends at r, which is not a hex digit, so the text starts with byte 8 followed by
// the letter r.
const std::string RED = "\x08r[Parse exception: ";

TEST_F(UiRichLabel, ParsesDisplayTextAndRegions)
{
	struct Region
	{
		int start, finish;
		char action;
		std::string data;
	};
	struct Case
	{
		std::string source, display;
		std::vector<Region> regions;
	};
	// 256 open regions is the deepest nesting accepted. The case that adds one more "{a:|" to this
	// string expects the error instead.
	std::string deep;
	for (int i = 0; i < 256; ++i)
		deep += "{a:|";
	const std::string deepSource = deep + std::string(256, '}');
	// Offsets count display characters and finish is one past the last: "Hello " is 6 long, so
	// "world" runs from 6 to 11. Data ends at the bar, so braces and colons before it are plain
	// data.
	const Case cases[] = {
		{"Hello {a:target|world}!", "Hello world!", {{6, 11, 'a', "target"}}},
		{"{a:x|}", "", {{0, 0, 'a', "x"}}},
		{"", "", {}},
		{"a:b|c", "a:b|c", {}},
		{"{a:|x}", "x", {{0, 1, 'a', ""}}},
		{"{a:{}:|x}", "x", {{0, 1, 'a', "{}:"}}},
		{"{b:u|v}", "v", {{0, 1, 'b', "u"}}},
		// The inner region's characters do not widen the outer one, and the outer
		// one gets the data buffer as the inner region left it.
		{"{a:out|ab{a:in|cd}ef}", "abcdef", {{2, 4, 'a', "in"}, {0, 6, 'a', "in"}}},
		{"a}b", RED + "Unexpected '}']", {}},
		{"{ab|c}", RED + "Expected ':']", {}},
		{"{a:x|y", RED + "Unclosed region]", {}},
		{"{a:x|y}}", RED + "Unexpected '}']", {{0, 1, 'a', "x"}}}, // closed regions stay
		{deep + "{a:|", RED + "Too many nested regions]", {}},
		{"{a", RED + "Unclosed region]", {}},
	};
	for (const auto& c : cases)
	{
		ui::RichLabel l(ui::Point(0, 0), ui::Point(100, 16), c.source);
		EXPECT_EQ(l.GetDisplayText(), c.display) << c.source;
		EXPECT_EQ(l.GetText(), c.source);
		// Must stop the test on a mismatch, because the loop below indexes both lists by the
		// expected size.
		ASSERT_EQ(l.GetRegions().size(), c.regions.size()) << c.source;
		for (size_t i = 0; i < c.regions.size(); ++i)
		{
			const auto& r = l.GetRegions()[i];
			EXPECT_EQ(r.start, c.regions[i].start) << c.source;
			EXPECT_EQ(r.finish, c.regions[i].finish) << c.source;
			EXPECT_EQ(r.action, c.regions[i].action) << c.source;
			EXPECT_EQ(r.actionData, c.regions[i].data) << c.source;
		}
	}
	ui::RichLabel nested(ui::Point(0, 0), ui::Point(100, 16), deepSource);
	EXPECT_EQ(nested.GetDisplayText(), "");
	EXPECT_EQ(nested.GetRegions().size(), 256u);
}

TEST_F(UiRichLabel, SetTextParsesAgain)
{
	auto* l = Label("{a:x|y}");
	l->SetText("plain");
	EXPECT_EQ(l->GetDisplayText(), "plain");
	EXPECT_TRUE(l->GetRegions().empty());
	l->SetText("}");
	EXPECT_EQ(l->GetDisplayText(), RED + "Unexpected '}']");
}

TEST_F(UiRichLabel, ClicksOpenTheRegionUnderThePointerOnly)
{
	auto* l = Label("Hello {a:http://example.org/x|world}!");
	struct Case
	{
		int index;
		bool opens;
	};
	// Index 5 is the space before the link and 10 its last letter. Index 11 is the "!", which
	// still opens: for clicks the finish offset counts as inside.
	const Case cases[] = {{0, false}, {5, false}, {6, true}, {10, true}, {11, true}};
	for (const auto& c : cases)
	{
		opened.clear();
		ClickIndex(l, c.index, c.index == 10 ? 3 : 1); // the button does not matter
		EXPECT_EQ(opened, c.opens ? std::vector<std::string>{"http://example.org/x"} : std::vector<std::string>{}) << c.index;
	}
}

TEST_F(UiRichLabel, OnlyLinkRegionsOpenAndNestedOnesOpenInListOrder)
{
	auto* l = Label("{b:http://a.example|xx}{a:https://o.example|p{a:https://i.example|q}r}");
	opened.clear();
	ClickIndex(l, 1);
	EXPECT_TRUE(opened.empty()); // action 'b' is kept but does nothing
	ClickIndex(l, 3); // inside both: inner closed first
	// The outer region took over the inner one's data when it closed, so both entries hold the
	// inner address and it is opened twice.
	EXPECT_EQ(opened, (std::vector<std::string>{"https://i.example", "https://i.example"}));
}

TEST_F(UiRichLabel, OnlyWebLinksAndOwnFilesAreHandedOver)
{
	char dir[] = "/tmp/fenmoss-uri-XXXXXX";
	ASSERT_NE(mkdtemp(dir), nullptr);
	char old[4096];
	ASSERT_NE(getcwd(old, sizeof old), nullptr);
	ASSERT_EQ(chdir(dir), 0);
	// The temporary stream closes at the end of this statement, so the file exists before the
	// first check.
	std::ofstream("own.cps") << "x";
	struct Case
	{
		std::string uri;
		bool handed;
	};
	const Case cases[] = {
		{"http://example.org/", true},
		{"HTTPS://example.org/a?b=c", true},
		{"file:///etc/passwd", false},
		{"javascript:alert(1)", false},
		{"ftp://example.org/", false},
		{"--help", false},
		{"own.cps", true},
		{"./own.cps", true},
		{"missing.cps", false},
		{"../own.cps", false},
		{"/etc/passwd", false},
		{"http://example.org/\nx", false},
		{"", false},
	};
	for (const auto& c : cases)
	{
		opened.clear();
		fenmoss::open_uri(c.uri);
		EXPECT_EQ(opened.size(), c.handed ? 1u : 0u) << c.uri;
		EXPECT_EQ(fenmoss::IsOpenableUri(c.uri), c.handed) << c.uri;
	}
	std::remove("own.cps");
	// Goes back before the directory is removed, so that later tests do not run in a deleted one.
	ASSERT_EQ(chdir(old), 0);
	rmdir(dir);
}

TEST_F(UiRichLabel, DrawsInTheInactiveTextColour)
{
	auto* l = Label("{a:x|IIII}");
	l->Appearance.TextInactive = ui::Colour(10, 200, 30);
	engine.Draw();
	int full = 0;
	for (int y = 10; y < 26; ++y)
		for (int x = 10; x < 210; ++x)
		{
			const uint32_t p = Pixel(x, y);
			// Shifting by 16 without a mask also keeps the top byte in the comparison, so it has
			// to be zero.
			EXPECT_LE(p >> 16, 10u);
			EXPECT_LE((p >> 8) & 0xFF, 200u);
			EXPECT_LE(p & 0xFF, 30u);
			// 0x0AC81E is 10, 200, 30. Blended edges may be darker, but some pixel must have the
			// full colour.
			full += p == 0x0AC81Eu;
		}
	EXPECT_GT(full, 0);
}
}
