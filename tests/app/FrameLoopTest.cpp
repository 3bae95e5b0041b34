#include "LoopFixture.h"

#include "dialogs/ConfirmPrompt.h"

#include <algorithm>

namespace
{
void ExitAfter(ScriptedWindow& w, int frames)
{
	w.onFrame = [frames](ScriptedWindow& self) {
		if (self.frames >= frames)
			ui::Engine::Ref().Exit();
	};
}

TEST_F(LoopTest, FrameLimiterSleepsTheRestOfTheFrame)
{
	struct Case
	{
		float limit;
		uint32_t work;
		std::vector<uint32_t> firstSleeps; // the average starts from zero
		uint32_t settled;                  // every sleep once the average settled; 0 none at all
	};
	const Case cases[] = {
		{60, 5, {16, 15, 14}, 12}, // 1000 / 60 - 5 = 11.67
		{30, 5, {32, 32, 31}, 28},
		{60, 20, {13, 9, 7}, 0},  // work longer than a frame: the sleeps die out
		{2, 5, {}, 0},             // a limit of 2 or less never sleeps
		{1, 0, {}, 0},
	};
	for (const auto& c : cases)
	{
		SetUp();
		engine.FpsLimit = c.limit;
		ScriptedWindow* w = Show();
		w->workMs = c.work;
		ExitAfter(*w, 60);
		run_frame_loop();
		const auto& s = FakeLoop::sleeps;
		ASSERT_GE(s.size(), c.firstSleeps.size()) << c.limit;
		for (size_t i = 0; i < c.firstSleeps.size(); ++i)
			EXPECT_EQ(s[i], c.firstSleeps[i]) << c.limit << " sleep " << i;
		if (c.settled)
			EXPECT_EQ(s.back(), c.settled) << c.limit;
		else if (c.firstSleeps.empty())
			EXPECT_TRUE(s.empty()) << c.limit;
		else
			EXPECT_LT(s.size(), 20u) << c.limit;
		TearDown();
	}
}

TEST_F(LoopTest, MeasuredRateReachesTheEngineAndSettlesAtTheLimit)
{
	ScriptedWindow* w = Show();
	ExitAfter(*w, 300);
	run_frame_loop();
	// 5 ms of work and a 12 ms sleep: 17 ms a frame.
	EXPECT_NEAR(engine.GetFps(), 1000.0f / 17, 0.5f);
	EXPECT_NEAR(engine.GetDt(), 60 / (1000.0f / 17), 0.01f);
}

TEST_F(LoopTest, ClientTickRunsAtMostEveryQuarterSecondAcrossNestedLoops)
{
	ScriptedWindow* outer = Show();
	int nestedFrames = 0;
	uint32_t nestStart = 0, nestEnd = 0;
	outer->onFrame = [&](ScriptedWindow& self) {
		if (self.frames == 10)
		{
			nestStart = FakeLoop::now;
			ScriptedWindow* inner = Show();
			inner->onFrame = [&](ScriptedWindow& in) {
				nestedFrames = in.frames;
				if (in.frames == 40)
				{
					engine.CloseWindow();
					engine.Break();
				}
			};
			run_frame_loop();
			nestEnd = FakeLoop::now;
		}
		if (self.frames == 60)
			engine.Exit();
	};
	run_frame_loop();
	EXPECT_EQ(nestedFrames, 40);
	const auto& t = FakeLoop::clientTicks;
	// The nested loop's 40 frames of 17 ms hold two of them.
	EXPECT_GE(std::count_if(t.begin(), t.end(), [&](uint32_t at) { return at > nestStart && at < nestEnd; }), 2);
	ASSERT_GE(t.size(), 5u);
	for (size_t i = 1; i < t.size(); ++i)
	{
		EXPECT_GT(t[i] - t[i - 1], 250u) << i;
		EXPECT_LE(t[i] - t[i - 1], 250u + 17u) << i; // the first frame after the interval
	}
}

TEST_F(LoopTest, EventsReachTheTopWindowAsTheEngineExpectsThem)
{
	Shell().inverseScale = 0.5f; // a window at scale 2
	engine.Scale = 2;
	Shell().scale = 2;
	ScriptedWindow* w = Show();
	ExitAfter(*w, 1);
	FakeLoop::events = {
		MotionEvent(3, 9),
		KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_RCTRL, 'a'),
		KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL | KMOD_LSHIFT | KMOD_LALT, 'A'),
		KeyEvent(SDL_KEYUP, SDLK_a, KMOD_RSHIFT | KMOD_RALT),
		ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 5, 5),
		ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 5, 5),
		ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 5, 5),
		ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, 5, 5),
		ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 101, 51),
		ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 101, 51),
	};
	run_frame_loop();
	const std::vector<std::string> want = {
		"move 1,4",
		"key 97 97 000", // right ctrl is not seen
		"key 97 65 111",
		"release 97 000",
		"wheel 2,2 1",
		"wheel 2,2 -1", // no button-up for the wheel
		"down 50,25 3",
		"up 50,25 3",
	};
	EXPECT_EQ(w->log, want);
}

TEST_F(LoopTest, QuitClosesOnlyTheTopWindowWithoutFastQuit)
{
	engine.FastQuit = false;
	ScriptedWindow* game = Show();
	ScriptedWindow* dialog = Show();
	FakeLoop::events = {QuitEvent()};
	dialog->onFrame = [](ScriptedWindow&) { FAIL() << "the dialog is closed before the tick"; };
	game->onFrame = [](ScriptedWindow& self) {
		if (self.frames == 1)
			FakeLoop::events.push_back(QuitEvent());
	};
	run_frame_loop();
	EXPECT_EQ(game->frames, 1); // the second quit closed the last window and stopped the loop
	EXPECT_FALSE(engine.Running());
	EXPECT_EQ(engine.GetWindow(), nullptr);
}

TEST_F(LoopTest, QuitStopsAtOnceWithFastQuit)
{
	Show();
	ScriptedWindow* dialog = Show();
	FakeLoop::events = {QuitEvent()};
	run_frame_loop();
	EXPECT_FALSE(engine.Running());
	EXPECT_EQ(engine.GetWindow(), dialog);
	EXPECT_EQ(dialog->frames, 1); // the pass that saw the quit still finishes
}

TEST_F(LoopTest, BreakEndsOnlyTheInnermostLoopAndIsCleared)
{
	ScriptedWindow* w = Show();
	engine.Break();
	run_frame_loop();
	EXPECT_FALSE(engine.Broken());
	EXPECT_EQ(w->frames, 0);
	EXPECT_TRUE(engine.Running());
}

// Presses one key after the prompt has run a few frames of its own.
struct PromptKey
{
	static inline SDLKey key = SDLK_UNKNOWN;
	static inline int waitFrames = 0;
	static int Poll(SDL_Event* e)
	{
		if (key == SDLK_UNKNOWN)
			return 0;
		if (waitFrames > 0)
		{
			--waitFrames;
			return 0;
		}
		*e = KeyEvent(SDL_KEYDOWN, key, 0);
		key = SDLK_UNKNOWN;
		return 1;
	}
};

TEST_F(LoopTest, BlockingConfirmAnswersAndTheOuterLoopCarriesOn)
{
	struct Case
	{
		SDLKey key;
		bool answer;
	};
	for (const Case c : {Case{SDLK_RETURN, true}, Case{SDLK_KP_ENTER, true}, Case{SDLK_ESCAPE, false}})
	{
		SetUp();
		LoopServices().pollEvent = PromptKey::Poll;
		ScriptedWindow* game = Show();
		std::vector<bool> answers;
		size_t sleepsBefore = 0;
		game->onFrame = [&](ScriptedWindow& self) {
			if (self.frames == 100)
			{
				sleepsBefore = FakeLoop::sleeps.size();
				PromptKey::key = c.key;
				PromptKey::waitFrames = 30;
				answers.push_back(ConfirmPrompt::Blocking("Quit", "Really?", "Quit"));
				EXPECT_EQ(engine.GetWindow(), game);
				EXPECT_TRUE(engine.Running());
			}
			if (self.frames == 110)
				engine.Exit();
		};
		run_frame_loop();
		EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.key;
		EXPECT_EQ(game->frames, 110);
		// The nested loop measures its own frames from zero: its first frame (no
		// work) sleeps the whole 17 ms, where the outer average of 5 ms would give 12.
		ASSERT_GT(FakeLoop::sleeps.size(), sleepsBefore);
		EXPECT_EQ(FakeLoop::sleeps[sleepsBefore], 17u);
		EXPECT_EQ(FakeLoop::sleeps[sleepsBefore - 1], 12u);
		TearDown();
	}
}
}
