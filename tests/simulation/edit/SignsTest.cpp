#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/Graphics.h"
#include "simulation/Sign.h"

namespace
{
struct Box
{
	int left, top, width, height;
	bool operator==(const Box&) const = default;
};

Box BoundsOf(const Sign& sign)
{
	Box b{};
	sign.TextBounds(b.left, b.top, b.width, b.height);
	return b;
}

// Installs a measure for one test and takes it away again.
struct Measure
{
	explicit Measure(Sign::TextMeasure m) { Sign::SetTextMeasure(m); }
	~Measure() { Sign::SetTextMeasure(nullptr); }
};

int Forty(const char*)
{
	return 40;
}

// Two pixels a byte, so the measured text can be told apart.
int TwoPerByte(const char* text)
{
	return 2 * int(std::strlen(text)) - 1;
}

int FontWidth(const char* text)
{
	return Graphics::TextWidth(text);
}
}

TEST(SignBounds, EachJustificationPlacesTheBox)
{
	Measure m(Forty);
	struct Case
	{
		int x, y, justification;
		Box box;
	} const cases[] = {
		{100, 200, Sign::Left, {100, 182, 45, 14}},
		{100, 200, Sign::Right, {55, 182, 45, 14}},
		{100, 200, Sign::Centre, {78, 182, 45, 14}}, // 100 - 45 / 2
		{100, 200, 7, {100, 182, 45, 14}},           // unknown: left
		{100, 10, Sign::Left, {100, 14, 45, 14}},    // near the top: below the anchor
		{100, 18, Sign::Left, {100, 22, 45, 14}},
		{100, 19, Sign::Left, {100, 1, 45, 14}},
		{-3, 200, Sign::Centre, {-25, 182, 45, 14}}, // halves truncate towards zero
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " j" << c.justification);
		EXPECT_EQ(BoundsOf(Sign("text", c.x, c.y, c.justification)), c.box);
	}
}

TEST(SignBounds, TemplatesAndLinksAreMeasuredByWhatTheyShow)
{
	Measure m(TwoPerByte);
	struct Case
	{
		std::string text;
		int width;
	} const cases[] = {
		{"{p}", 2 * 17 - 1},                       // "Pressure: -000.00", no padding
		{"{t}", 2 * 13 - 1},                       // "Temp: 0000.00"
		{"{c:1234|Welcome}", 2 * 7 - 1 + 5},       // the label
		{"{t:55|Forum thread}", 2 * 12 - 1 + 5},   // a thread link
		{"{c:12a4|Welcome}", 2 * 16 - 1 + 5},      // letters in the id: the whole text
		{"{c:1234}", 2 * 8 - 1 + 5},               // no label: not a link
		{"{p} ", 2 * 4 - 1 + 5},                   // only the exact template
		{"plain", 2 * 5 - 1 + 5},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(BoundsOf(Sign(c.text, 100, 100, Sign::Left)).width, c.width);
	}
}

TEST(SignBounds, TheBuiltInFontMeasures)
{
	Measure m(FontWidth);
	EXPECT_EQ(BoundsOf(Sign("", 100, 100, 0)).width, 4); // an empty text measures -1
	EXPECT_EQ(BoundsOf(Sign("{c:1234|Welcome}", 100, 100, 0)).width, Graphics::TextWidth("Welcome") + 5);
	EXPECT_EQ(BoundsOf(Sign("{p}", 100, 100, 0)).width, Graphics::TextWidth("Pressure: -000.00"));
	EXPECT_EQ(BoundsOf(Sign("{t}", 100, 100, 0)).width, Graphics::TextWidth("Temp: 0000.00"));
}

TEST(SignBounds, WithoutAMeasureEveryTextCountsAsEmpty)
{
	Sign::SetTextMeasure(nullptr);
	EXPECT_EQ(BoundsOf(Sign("anything at all", 100, 100, 0)).width, 4);
}

TEST(SignLinks, RecognisedByTheLinkPattern)
{
	struct Case
	{
		const char* text;
		bool link;
		const char* label; // what the sign shows
	} const cases[] = {
		{"{c:1234|Welcome}", true, "Welcome"},
		{"{t:99|Read this}", true, "Read this"},
		{"{c:|no id}", true, "no id"},                 // the digits may be missing
		{"{|:12|bar}", true, "bar"},                   // the bracket admits a bar as the letter
		{"{c:1|a}b}", true, "a"},                      // the label ends at the first brace
		{"{c:1||x}", true, "|x"},
		{"{c:12a4|Welcome}", false, "{c:12a4|Welcome}"},
		{"{x:1|y}", false, "{x:1|y}"},
		{"{c:1|y} ", false, "{c:1|y} "},               // must end with the brace
		{" {c:1|y}", false, " {c:1|y}"},
		{"{c1|y}", false, "{c1|y}"},
		{"{p}", false, "{p}"},
		{"", false, ""},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(Sign::IsLink(c.text), c.link);
		EXPECT_EQ(Sign(c.text, 0, 0, 0).DisplayText(), c.label);
	}
}

TEST(SignRecord, ConstructorsAndCopiesKeepTheFourFields)
{
	Sign const a("hello", 10, 20, Sign::Right);
	Sign const b(10, 20, Sign::Right, "hello");
	for (Sign const& s : {a, b})
	{
		EXPECT_EQ(s.x, 10);
		EXPECT_EQ(s.y, 20);
		EXPECT_EQ(s.justification, Sign::Right);
		EXPECT_EQ(s.text, "hello");
	}
	Sign c;
	EXPECT_EQ(c.x, 0);
	EXPECT_EQ(c.justification, Sign::Left);
	c = a;
	EXPECT_EQ(c.text, "hello");
	EXPECT_EQ(c.y, 20);
}
