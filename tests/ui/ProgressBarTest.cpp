#include "UiFixture.h"

#include "ui/ProgressBar.h"

#include <cmath>

namespace
{
constexpr uint32_t FILL = 0xFFD820;

struct UiProgress : UiTest
{
	LogWindow* w = nullptr;

	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
	}
	ui::ProgressBar* Bar(int progress, std::string status = "")
	{
		auto* b = new ui::ProgressBar(ui::Point(10, 20), ui::Point(104, 20), progress, std::move(status));
		w->AddComponent(b);
		return b;
	}
	// Filled columns on the bar's second inner row, as [first, last] screen x, or
	// none; the whole row must be one fill run plus possibly a second one.
	std::vector<int> FilledColumns(int y = 23)
	{
		std::vector<int> cols;
		for (int x = 0; x < 130; ++x)
			if (Pixel(x, y) == FILL)
				cols.push_back(x);
		return cols;
	}
	int Count(uint32_t colour, int x0, int y0, int x1, int y1)
	{
		int n = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
				n += Pixel(x, y) == colour;
		return n;
	}
};

TEST_F(UiProgress, FillWidthAndTextColourFollowTheShare)
{
	struct Case
	{
		int progress;
		int filled;
		bool blackText;
	};
	const Case cases[] = {{50, 50, true}, {49, 49, false}, {100, 100, true}, {1, 1, false}, {0, 0, false}, {-2, 0, false}, {150, 100, true}};
	for (const auto& c : cases)
	{
		while (w->GetComponentCount())
			w->RemoveComponent(0u);
		auto* b = Bar(c.progress, "8888");
		engine.Draw();
		const auto cols = FilledColumns();
		ASSERT_EQ(int(cols.size()), c.filled) << c.progress;
		if (c.filled)
		{
			EXPECT_EQ(cols.front(), 12) << c.progress;
			EXPECT_EQ(cols.back(), 12 + c.filled - 1) << c.progress;
		}
		// Fill spans rows Y + 2 .. Y + H - 3.
		EXPECT_EQ(Pixel(12, 21) == FILL, false);
		EXPECT_EQ(Pixel(12, 37) == FILL, c.filled > 0);
		EXPECT_EQ(Pixel(12, 38) == FILL, false);
		// Outline in white.
		EXPECT_EQ(Pixel(10, 20), 0xFFFFFFu);
		EXPECT_EQ(Pixel(113, 39), 0xFFFFFFu);
		// The status sits at y = (20 - 8) / 2 + 20 = 26, inside the bar's interior.
		const int white = Count(0xFFFFFF, 12, 22, 112, 38);
		const int black = Count(0x000000, 12, 22, 112, 38);
		if (c.blackText)
		{
			EXPECT_EQ(white, 0) << c.progress;
			EXPECT_GT(Count(0x000000, 12, 22, 12 + c.filled, 38), 0) << c.progress; // text on the fill
		}
		else
			EXPECT_GT(white, 0) << c.progress;
		(void)black;
		EXPECT_LE(b->GetProgress(), 100);
	}
}

TEST_F(UiProgress, ProgressIsHeldAtOneHundredOnly)
{
	ui::ProgressBar b(ui::Point(0, 0), ui::Point(50, 10), 150, "s");
	EXPECT_EQ(b.GetProgress(), 100);
	b.SetProgress(150);
	EXPECT_EQ(b.GetProgress(), 100);
	b.SetProgress(-7);
	EXPECT_EQ(b.GetProgress(), -7);
	b.SetProgress(-1);
	EXPECT_EQ(b.GetProgress(), -1);
	b.SetStatus("done");
	EXPECT_EQ(b.GetStatus(), "done");
	ui::ProgressBar unknown(ui::Point(0, 0), ui::Point(50, 10), -3, "");
	EXPECT_EQ(unknown.GetProgress(), -3);
}

TEST_F(UiProgress, SlidingBlockWrapsAroundTheEnds)
{
	struct Case
	{
		float pos;
		std::vector<std::pair<int, int>> runs; // [first, last] screen columns
	};
	// S = 100: the block starts at 12 + p; cut where p + 39 > 100.
	const Case cases[] = {
		{0, {{12, 51}}},
		{61, {{73, 112}}},
		{62, {{12, 12}, {74, 112}}},       // 39 wide at the right, 1 at the left
		{90, {{12, 40}, {102, 112}}},      // 11 at the right, a 29-pixel rest
	};
	for (const auto& c : cases)
	{
		while (w->GetComponentCount())
			w->RemoveComponent(0u);
		auto* b = Bar(-1);
		b->Tick(c.pos);
		engine.Draw();
		const auto cols = FilledColumns();
		std::vector<std::pair<int, int>> runs;
		for (int x : cols)
			if (!runs.empty() && runs.back().second == x - 1)
				runs.back().second = x;
			else
				runs.push_back({x, x});
		EXPECT_EQ(runs, c.runs) << c.pos;
	}
}

TEST_F(UiProgress, SlidingBlockRestartsPastTheEnd)
{
	auto* b = Bar(-1);
	b->Tick(99.5f);
	b->Tick(0.5f); // exactly 100 is still allowed
	b->Tick(0.25f); // beyond: back to 0
	engine.Draw();
	EXPECT_EQ(Pixel(12, 23), FILL);
	EXPECT_EQ(Pixel(51, 23), FILL);
	EXPECT_NE(Pixel(52, 23), FILL);
}

TEST_F(UiProgress, SpinnerTurnsEveryFourthTick)
{
	ui::Spinner s(ui::Point(0, 0), ui::Point(20, 20));
	const float expected[] = {0, 0, 0, 0.25f, 0.25f, 0.25f, 0.25f, 0.5f};
	for (float e : expected)
	{
		s.Tick(123.0f);
		EXPECT_FLOAT_EQ(s.GetRotation(), e);
	}
}

TEST_F(UiProgress, SpinnerSpokesLieOnARingBeyondTheBox)
{
	auto* s = new ui::Spinner(ui::Point(100, 100), ui::Point(20, 20));
	w->AddComponent(s);
	engine.Draw();
	// Centre (110, 110), radii 10 to 13, less what truncation pulls inward.
	int lit = 0, outside = 0;
	uint32_t brightest = 0;
	for (int y = 90; y < 130; ++y)
		for (int x = 90; x < 130; ++x)
		{
			const uint32_t p = Pixel(x, y);
			if (!p)
				continue;
			const double r = std::hypot(x - 110, y - 110);
			EXPECT_GE(r, 8.5) << x << "," << y;
			EXPECT_LE(r, 14.5) << x << "," << y;
			++lit;
			outside += x < 100 || x >= 120 || y < 100 || y >= 120;
			brightest = std::max(brightest, p & 0xFF);
		}
	EXPECT_GT(lit, 20);
	EXPECT_GT(outside, 0); // the ring reaches 3 pixels past the box
	EXPECT_EQ(brightest, 244u);
	// Spoke 0 points straight down (black); spoke 1, grey 10, just right of it.
	EXPECT_GT(Count(0x0A0A0A, 111, 118, 115, 124), 0);
}
}
