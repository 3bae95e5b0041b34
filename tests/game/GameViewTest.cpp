/*
 * Runs the game screen with its controller, model and view on a frame buffer, and checks where
 * widgets sit, what the HUD and log say, which files appear and what keys and mouse do. Input goes
 * in through the view's and controller's event methods, and Frame ticks and draws once where a
 * result depends on the frame loop. Calculations such as ScrollToolBar and LogLineAlpha are called
 * directly with plain numbers. The view is rebuilt for each test, so draw modes and logs do not
 * carry over.
 */
#include "GameScreenFixture.h"
#include "Polling.h"

#include <chrono>
#include <thread>

#include <filesystem>

#include "game/Menu.h"
#include "game/Notification.h"
#include "game/tool/Tool.h"
#include "game/ToolButton.h"
#include "simulation/ElementIds.h"
#include "ui/Button.h"

namespace
{
// Finds a button by its exact position; components that are not buttons are passed over. The first
// match wins, and null means that no button is there, which the notification test relies on.
ui::Button* ButtonAt(GameView* view, ui::Point position)
{
	for (unsigned i = 0; i < view->GetComponentCount(); i++)
		if (auto* b = dynamic_cast<ui::Button*>(view->GetComponent(i)); b && b->Position == position)
			return b;
	return nullptr;
}
}

TEST_F(ScreenTest, WidgetsSitWhereTheLayoutPutsThem)
{
	EXPECT_EQ(view->Size, ui::Point(629, 424));
	std::vector<ui::Button*> menus = view->GetMenuButtons();
	ASSERT_EQ(menus.size(), 15u);
	// The last of them is at 152 + 16 x 14 = 376, one step of 16 above the button at (613, 392).
	for (int i = 0; i < 15; i++)
		EXPECT_EQ(menus[size_t(i)]->Position, ui::Point(613, 152 + 16 * i));
	std::vector<ui::Button*> options = view->GetQuickOptionButtons();
	ASSERT_EQ(options.size(), 6u);
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(options[size_t(i)]->Position, ui::Point(613, 1 + 16 * i));

	struct Case
	{
		ui::Point position, size;
	} bottomRow[] = {
		{{1, 408}, {17, 15}}, {{19, 408}, {17, 15}}, {{37, 408}, {150, 15}}, {{188, 408}, {15, 15}},
		{{202, 408}, {15, 15}}, {{218, 408}, {251, 15}}, {{470, 408}, {17, 15}}, {{488, 408}, {92, 15}},
		{{581, 408}, {15, 15}}, {{597, 408}, {15, 15}}, {{613, 408}, {15, 15}}, {{613, 392}, {15, 15}},
		{{0, 405}, {612, 2}},
	};
	for (const Case& k : bottomRow)
	{
		ui::Button* b = ButtonAt(view, k.position);
		ASSERT_NE(b, nullptr) << k.position.X << "," << k.position.Y;
		EXPECT_EQ(b->Size, k.size) << k.position.X;
	}
	EXPECT_EQ(ButtonAt(view, {37, 408})->GetText(), "[untitled simulation]");
	EXPECT_EQ(ButtonAt(view, {488, 408})->GetText(), "[sign in]");

	std::vector<ToolButton*> tools = view->GetToolButtons();
	ASSERT_FALSE(tools.empty());
	EXPECT_EQ(tools[0]->Position, ui::Point(573, 385));
	if (tools.size() > 1)
	{
		// The row is filled from the right: the second button starts 31 to the left of the first.
		EXPECT_EQ(tools[1]->Position, ui::Point(542, 385));
	}
}

TEST_F(ScreenTest, ToolRowScrollsFromTwentyButtons)
{
	// A button takes 31 in the row, so 19 need 589 and fit into 597, while 20 need 620 and do not.
	GameView::ToolBarScroll nineteen = GameView::ScrollToolBar(19, 30, 0);
	EXPECT_FALSE(nineteen.scrolls);
	EXPECT_EQ(nineteen.barX, 0);
	EXPECT_EQ(nineteen.barWidth, 605);
	EXPECT_EQ(nineteen.offset, 0);

	GameView::ToolBarScroll left = GameView::ScrollToolBar(20, 30, 0);
	EXPECT_TRUE(left.scrolls);
	// At position 0 the row is shifted by the 23 that do not fit; at 612 it is not shifted at all.
	EXPECT_EQ(left.offset, -(620 - 597));
	EXPECT_EQ(left.barWidth, 574);
	GameView::ToolBarScroll right = GameView::ScrollToolBar(20, 30, 612);
	EXPECT_EQ(right.offset, 0);
	// 612 / 597 x 38 is 38.95, which truncates to 38.
	EXPECT_EQ(right.barX, 38); // 612 / 597 x (612 - 574), truncated
}

TEST_F(ScreenTest, RebuildingMenusAndToolsKeepsOneSet)
{
	unsigned components = view->GetComponentCount();
	// Both lists are rebuilt twice; buttons left over from an earlier round would raise the
	// component count.
	view->NotifyMenuListChanged(model);
	view->NotifyToolListChanged(model);
	view->NotifyMenuListChanged(model);
	view->NotifyToolListChanged(model);
	EXPECT_EQ(view->GetComponentCount(), components);
	EXPECT_EQ(view->GetMenuButtons().size(), 15u);
}

TEST_F(ScreenTest, HudNamesWhatLiesUnderTheCursor)
{
	CursorSample sample;
	view->SetSample(sample);
	EXPECT_EQ(view->SampleText(), "Empty, Pressure: 0.00");

	sample.particle.type = PT_LAVA;
	sample.particle.ctype = PT_IRON;
	// The temperature is held in kelvin and shown in degrees Celsius, so 1773.15 reads as 1500.00.
	sample.particle.temp = 273.15f + 1500.0f;
	sample.airPressure = 1.5f;
	view->SetSample(sample);
	EXPECT_EQ(view->SampleText(), "Molten " + c->ElementName(PT_IRON) + ", Temp: 1500.00, Pressure: 1.50");

	// Without a ctype there is no material to call molten, so the text falls back to the name of
	// lava itself.
	sample.particle.ctype = 0;
	view->SetSample(sample);
	// Searching backwards from position 0 can match just at the start, which makes this a prefix
	// test.
	EXPECT_EQ(view->SampleText().rfind(c->ElementName(PT_LAVA) + ", Temp:", 0), 0u);

	// The particle is emptied so that the wall gets named. The air pressure of 1.5 is still in the
	// sample, and the temperature is no longer shown.
	sample.particle = Particle{};
	sample.wallType = 1;
	view->SetSample(sample);
	EXPECT_EQ(view->SampleText(), c->WallName(1) + ", Pressure: 1.50");
}

TEST_F(ScreenTest, LogLinesFadeAndAtMostTwentyStay)
{
	EXPECT_EQ(GameView::LogLineAlpha(100, 0), 255);
	EXPECT_EQ(GameView::LogLineAlpha(100, 9), 129);
	EXPECT_LT(GameView::LogLineAlpha(100, 19), 0);
	for (int i = 0; i < 21; i++)
		model->Log("line " + std::to_string(i));
	ASSERT_EQ(view->GetLogEntries().size(), 20u);
	// The view keeps its newest line at the back, the reverse of the model's own log.
	EXPECT_EQ(view->GetLogEntries().front(), "line 1");
	EXPECT_EQ(view->GetLogEntries().back(), "line 20");
}

TEST_F(ScreenTest, ScreenshotAndRecordingFiles)
{
	EXPECT_EQ(GameView::ScreenshotName(0), "screenshot_000000.png");
	EXPECT_EQ(GameView::RecordingFrameName(1234567), "frame_1234567.ppm");

	view->OnKeyPress('p', 'p', false, false, false);
	Frame();
	// A worker deflates and writes it; a later tick sees it done.
	PollUntil([&] { return view->PendingScreenshots() == 0; }, [&] { Frame(); });
	EXPECT_EQ(view->PendingScreenshots(), 0u);
	EXPECT_TRUE(std::filesystem::exists("screenshot_000000.png"));
	// One key press gives one file, however many frames the wait above has run.
	EXPECT_FALSE(std::filesystem::exists("screenshot_000001.png"));

	view->SetRecording(true);
	Frame();
	Frame();
	view->record(); // stops at once
	// This frame comes after the stop, so it must not produce a third file; the two before it are
	// numbers 0 and 1.
	Frame();
	EXPECT_TRUE(std::filesystem::exists("frame_000000.ppm"));
	EXPECT_EQ(std::filesystem::file_size("frame_000001.ppm"), 705039u);
	EXPECT_FALSE(std::filesystem::exists("frame_000002.ppm"));
}

TEST_F(ScreenTest, RecordingStopsWhenAFrameCannotBeWritten)
{
	std::filesystem::create_directory("frame_000000.ppm"); // cannot be opened as a file
	view->SetRecording(true);
	Frame();
	// A failed write ends the recording by itself, and the log tells the user why.
	EXPECT_FALSE(view->GetRecording());
	ASSERT_FALSE(view->GetLogEntries().empty());
	EXPECT_NE(view->GetLogEntries().back().find("Recording stopped"), std::string::npos);
}

TEST_F(ScreenTest, KeysAndModifiersPickTheDrawMode)
{
	view->OnMouseMove(100, 100, 0, 0);
	// The last three arguments are shift, ctrl and alt as they stand after the event, so pressing
	// 304 comes with shift true and releasing it with shift false.
	view->OnKeyPress(304, 0, true, false, false);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawLine);
	view->OnKeyPress(306, 0, true, true, false);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawFill);
	view->OnKeyRelease(306, 0, true, false, false);
	view->OnKeyRelease(304, 0, false, false, false);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);

	// Shift released during the stroke: the line is still drawn, then free drawing returns.
	model->SetPaused(true);
	view->OnKeyPress(304, 0, true, false, false);
	view->OnMouseDown(100, 100, 1);
	view->OnKeyRelease(304, 0, false, false, false);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawLine);
	view->OnMouseUp(160, 100, 1);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
	// The stroke runs from x = 100 to x = 160; the bound of 20 is loose, so the check does not
	// hang on the exact brush size.
	EXPECT_GT(Count(model->GetActiveTool(0)->GetToolID()), 20);

	// Copy, cut and stamp selections take only space; the wheel does nothing in them.
	view->OnKeyPress('c', 'c', false, true, false);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectCopy);
	// Space toggles the pause even during a selection, and the game was paused for the stroke
	// above, so it now runs.
	view->OnKeyPress(' ', ' ', false, false, false);
	EXPECT_FALSE(model->GetPaused());
	c->KeyPress('s', 's', false, false, false);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectCopy);
}

TEST_F(ScreenTest, SnappedLinesKeepTheirLength)
{
	EXPECT_EQ(view->SnapLineEnd(ui::Point(0, 0), ui::Point(10, 1)), ui::Point(10, 0));
	// The length is the root of 100 + 81, about 13.45; on the diagonal that is 9.51 each way,
	// rounded to 10.
	EXPECT_EQ(view->SnapLineEnd(ui::Point(0, 0), ui::Point(10, 9)), ui::Point(10, 10));
	ui::Point corner = view->SnapBoxCorner(ui::Point(0, 0), ui::Point(10, 8));
	// Just the squareness is checked; the length of the side is left open.
	EXPECT_EQ(corner.X, corner.Y);
}

TEST_F(ScreenTest, TheFrameDrawsTheWorldAndTheToolbar)
{
	sim->CreatePart(-1, 300, 200, PT_STNE);
	model->SetPaused(true);
	view->OnKeyPress(282, 0, false, false, false); // F1 hides the intro
	Frame();
	// The frame buffer is stored row by row, so the pixel (x, y) is at y x WIDTH + x. The pause
	// above keeps the particle from falling away from this spot.
	EXPECT_NE(g.vid[200 * Graphics::WIDTH + 300], 0u);
	// The pause button's border at the bottom right.
	EXPECT_NE(g.vid[408 * Graphics::WIDTH + 613], 0u);
}

TEST_F(ScreenTest, ClosingANotificationFromItsOwnButton)
{
	// The model takes the notification over and deletes it when it is removed.
	model->AddNotification(new Notification("Something happened"));
	ASSERT_EQ(model->GetNotifications().size(), 1u);
	// The close button sits at (592, 361); pressing it removes the notification and its buttons.
	view->DoMouseMove(595, 365, 0, 0);
	// The point is 3 right of and 4 below the button's corner; press and release both have to land
	// on the button to make a click.
	view->DoMouseDown(595, 365, 1);
	view->DoMouseUp(595, 365, 1);
	EXPECT_TRUE(model->GetNotifications().empty());
	// The button is looked for after a further frame, when the click that came through it has been
	// dealt with.
	Frame();
	EXPECT_EQ(ButtonAt(view, {592, 361}), nullptr);
}
