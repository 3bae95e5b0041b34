/*
 * Tests the game controller against a real model, view, simulation and client supplied by the
 * fixture. Input goes in as keys, points or regions, and the effects are read back from the model,
 * the simulation or the files on disk. Two small doubles, Swallow and CountingTool, stand in for a
 * script and a tool to expose what the controller passes on. Saves, stamps and paste pictures are
 * made by workers, so those tests tick or flush until the result is handed over.
 */
#include "GameScreenFixture.h"
#include "Polling.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <thread>

#include "client/ClientWrites.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/Thumbnail.h"
#include "client/ThumbnailBroker.h"
#include "game/brush/Brush.h"
#include "graphics/Renderer.h"
#include "game/tool/Tool.h"
#include "scripting/CommandInterface.h"
#include "simulation/AirField.h"
#include "simulation/ElementIds.h"
#include "simulation/Sign.h"

namespace
{
// A script that consumes one key.
class Swallow : public CommandInterface
{
	int key;

public:
	Swallow(GameModel* model, int key) : CommandInterface(nullptr, model), key(key) {}
	// False means the key was consumed and must go no further; other keys pass.
	bool OnKeyPress(int k, uint16_t, bool, bool, bool) override { return k != key; }
};

// Writes down what the controller asked of it.
class CountingTool : public Tool
{
public:
	int draws = 0, lines = 0, draggedLines = 0;
	CountingTool() : Tool(0, "COUNT", "", 0, 0, 0, "TEST_COUNT") {}
	void Draw(Simulation*, Brush*, ui::Point) override { draws++; }
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool dragging) override
	{
		lines++;
		// Adds 1 for a dragged line and 0 otherwise, so lines == draggedLines means that every
		// line was part of a drag.
		draggedLines += dragging;
	}
};
}

TEST_F(ScreenTest, ConsumedKeyDrivesNeitherStickmanNorShortcut)
{
	sim->CreatePart(-1, 100, 100, PT_STKM2);
	// 'w' has two uses, the second stickman's jump and the gravity shortcut, so one swallowed key
	// can show that both are skipped.
	c->SetCommandInterface(std::make_unique<Swallow>(model, 'w'));
	int gravity = sim->gravityMode;
	EXPECT_FALSE(c->KeyPress('w', 'w', false, false, false));
	EXPECT_EQ(sim->player2.command & STKM_UP, 0);
	EXPECT_EQ(sim->gravityMode, gravity);
}

TEST_F(ScreenTest, SecondStickmanTakesWUnlessCtrlIsHeld)
{
	sim->CreatePart(-1, 100, 100, PT_STKM2);
	int gravity = sim->gravityMode;
	EXPECT_TRUE(c->KeyPress('w', 'w', false, false, false));
	EXPECT_EQ(sim->player2.command & STKM_UP, STKM_UP);
	EXPECT_EQ(sim->gravityMode, gravity);

	c->KeyRelease('w', 'w', false, false, false);
	EXPECT_EQ(sim->player2.command & STKM_UP, 0);
	// With ctrl the key does both: the stickman still gets its command and gravity moves on by
	// one, from 0 to 1, shown as "Off".
	c->KeyPress('w', 'w', false, true, false);
	EXPECT_EQ(sim->player2.command & STKM_UP, STKM_UP);
	EXPECT_EQ(sim->gravityMode, (gravity + 1) % 3);
	EXPECT_EQ(model->GetInfoTip(), "Gravity: Off");
}

TEST_F(ScreenTest, ReleasingOneDirectionStopsTheWalk)
{
	c->KeyPress(276, 0, false, false, false);
	c->KeyPress(275, 0, false, false, false);
	c->KeyPress(273, 0, false, false, false);
	c->KeyRelease(275, 0, false, false, false);
	// Left, right and up are held, and releasing right clears left as well. Up is a separate
	// direction and stays, while previousCommand keeps the state from before the release.
	EXPECT_EQ(sim->player1.command, STKM_UP);
	EXPECT_EQ(sim->player1.previousCommand, STKM_LEFT | STKM_RIGHT | STKM_UP);
}

TEST_F(ScreenTest, DragIsOneDrawAndConnectedLines)
{
	CountingTool tool;
	model->SetActiveTool(0, &tool);
	std::deque<ui::Point> queue = {ui::Point(10, 10), ui::Point(12, 10), ui::Point(14, 11)};
	c->DrawPoints(0, queue);
	EXPECT_TRUE(queue.empty());
	// Three queued points give one Draw for the first and two lines, 10,10 to 12,10 and 12,10 to
	// 14,11, so a fast stroke has no gaps.
	EXPECT_EQ(tool.draws, 1);
	EXPECT_EQ(tool.lines, 2);
	EXPECT_EQ(tool.draggedLines, 2);
	EXPECT_EQ(model->GetLastTool(), &tool);
	// The tool lives on this test's stack, so the model must let go of both pointers before it
	// disappears.
	model->SetActiveTool(0, nullptr);
	model->SetLastTool(nullptr);
}

TEST_F(ScreenTest, TranslatePointThroughTheZoomWindow)
{
	model->SetZoomEnabled(true);
	model->SetZoomSize(32);
	model->SetZoomFactor(8);
	model->SetZoomWindowPosition(ui::Point(356, 0));
	model->SetZoomPosition(ui::Point(40, 50));
	// Inside the window the offset is divided by the factor: 17 / 8 = 2, added to the zoomed
	// area's corner (40, 50).
	EXPECT_EQ(c->TranslatePoint(ui::Point(356 + 17, 17)), ui::Point(42, 52));
	// Outside the window, and clamped to the area.
	EXPECT_EQ(c->TranslatePoint(ui::Point(100, 300)), ui::Point(100, 300));
	model->SetZoomEnabled(false);
	// Coordinates are clamped one by one: 700 to the last column, 611, and -5 to 0.
	EXPECT_EQ(c->TranslatePoint(ui::Point(700, -5)), ui::Point(611, 0));
	// Snapping rounds down to multiples of 4: 7 becomes 4 and 13 becomes 12.
	EXPECT_EQ(GameController::SnapToCell(ui::Point(7, 13)), ui::Point(4, 12));
}

TEST_F(ScreenTest, LinkSignsOpenTheirSave)
{
	struct Case
	{
		const char* text;
		bool signTool;
		std::vector<int> previews;
	} cases[] = {
		{"{c:123|Some save}", false, {123}},
		{"{c:123|Some save}", true, {}},
		{"{c:0|Nothing}", false, {}},
		{"{c:|Nothing}", false, {}},
		{"plain text", false, {}},
	};
	// Remembered because the cases switch between this tool and the sign tool; it is put back at
	// the end.
	Tool* element = model->GetActiveTool(0);
	for (const Case& k : cases)
	{
		c->previews.clear();
		sim->signs.clear();
		sim->signs.emplace_back(k.text, 200, 200, Sign::Left);
		model->SetActiveTool(0, k.signTool ? model->GetToolFromIdentifier("DEFAULT_UI_SIGN") : element);
		int left, top, width, height;
		sim->signs[0].TextBounds(left, top, width, height);
		// The point lies 2 pixels inside the sign's text box. A link opens its save on release
		// unless the sign tool is active, and an id of 0 or a missing one opens nothing.
		EXPECT_TRUE(c->MouseUp(left + 2, top + 2, 1));
		EXPECT_EQ(c->previews, k.previews) << k.text;
	}
	model->SetActiveTool(0, element);
}

TEST_F(ScreenTest, BrushAndZoomSizes)
{
	Brush* brush = model->GetBrush();
	struct Case
	{
		ui::Point radius;
		int delta;
		bool logarithmic, xAxis, yAxis;
		// Logarithmic steps grow with the size: 20 goes to 24, but 3 still moves by 1. The radius
		// stays within 0 and 128 in these cases, one axis flag limits the change to that axis, and
		// both flags together change nothing.
		ui::Point expected;
	} cases[] = {
		{{20, 20}, 1, true, false, false, {24, 24}},
		{{3, 3}, 1, true, false, false, {4, 4}},
		{{0, 2}, -1, false, false, false, {0, 1}},
		{{128, 128}, 1, false, false, false, {128, 128}},
		{{10, 10}, 1, false, true, false, {11, 10}},
		{{10, 10}, 1, false, true, true, {10, 10}},
	};
	for (const Case& k : cases)
	{
		brush->SetRadius(k.radius);
		c->AdjustBrushSize(k.delta, k.logarithmic, k.xAxis, k.yAxis);
		EXPECT_EQ(brush->GetRadius(), k.expected);
	}

	struct ZoomCase
	{
		int size, delta;
		bool logarithmic;
		// The factor is 256 / size in integers, so the zoom window stays about 256 pixels wide:
		// 256 / 10 = 25, 256 / 11 = 23. A size of 5 doesn't shrink further.
		int expectedSize, expectedFactor;
	} zooms[] = {{64, 1, false, 64, 4}, {9, 1, true, 10, 25}, {10, 1, true, 11, 23}, {5, -1, false, 5, 51}};
	for (const ZoomCase& k : zooms)
	{
		model->SetZoomSize(k.size);
		c->AdjustZoomSize(k.delta, k.logarithmic);
		EXPECT_EQ(model->GetZoomSize(), k.expectedSize);
		EXPECT_EQ(model->GetZoomFactor(), k.expectedFactor);
	}

	model->SetZoomSize(32);
	model->SetZoomFactor(8);
	c->SetZoomPosition(ui::Point(10, 10));
	// An area of 32 centred on (10, 10) would begin at -6, so its corner is held at 0. The window
	// is 32 * 8 = 256 pixels wide and ends at the right edge: 356 + 256 = 612.
	EXPECT_EQ(model->GetZoomPosition(), ui::Point(0, 0));
	EXPECT_EQ(model->GetZoomWindowPosition(), ui::Point(356, 0));
}

TEST_F(ScreenTest, UndoRestoresTheWorldBeforeTheLastStroke)
{
	// Made before the stroke, so it belongs to the snapshot and must survive the undo.
	sim->CreatePart(-1, 50, 50, PT_STNE);
	model->SetPaused(true);
	// A stroke through the view: the press takes the snapshot, the frame draws.
	view->OnMouseMove(300, 200, 0, 0);
	view->OnMouseDown(300, 200, 1);
	Frame();
	view->OnMouseUp(300, 200, 1);
	// Counts by the active tool's id, which for an element tool is the element's type.
	int drawn = Count(model->GetActiveTool(0)->GetToolID());
	ASSERT_GT(drawn, 0);
	c->HistoryRestore();
	EXPECT_EQ(Count(model->GetActiveTool(0)->GetToolID()), 0);
	EXPECT_EQ(Count(PT_STNE), 1);
	// One snapshot is kept: undo again returns to the same state.
	c->HistoryRestore();
	EXPECT_EQ(Count(PT_STNE), 1);
}

TEST_F(ScreenTest, CopyCutAndPasteRoundTripThroughStamps)
{
	model->SetPaused(true);
	for (int x = 20; x < 30; x++)
		sim->CreatePart(-1, x, 20, PT_STNE);

	c->CopyRegion(ui::Point(16, 16), ui::Point(36, 28));
	// Copying leaves the world alone; cutting below fills the same clipboard but also removes the
	// ten particles.
	ASSERT_NE(model->GetClipboard(), nullptr);
	EXPECT_EQ(Count(PT_STNE), 10);

	c->CutRegion(ui::Point(16, 16), ui::Point(36, 28));
	EXPECT_EQ(Count(PT_STNE), 0);

	c->LoadClipboard();
	// Loading the clipboard only starts placing: the world changes when PlaceSave() is called with
	// a position.
	ASSERT_NE(model->GetPlaceSave(), nullptr);
	EXPECT_EQ(view->GetSelectMode(), GameView::PlaceSave);
	c->PlaceSave(ui::Point(200, 200));
	sim->Step();
	EXPECT_EQ(Count(PT_STNE), 10);

	// The same through a stored stamp.
	c->StampRegion(ui::Point(196, 196), ui::Point(240, 220));
	// The copied region is 20 by 12 pixels, so pasted at (200, 200) it lies well inside the
	// stamped one.
	ASSERT_NE(model->GetStamp(), nullptr);
	// Cleared so that the ten particles counted at the end come from the stamp, not from the
	// earlier paste.
	sim->Clear();
	c->LoadStamp();
	c->PlaceSave(ui::Point(0, 0));
	sim->Step();
	EXPECT_EQ(Count(PT_STNE), 10);
}

TEST_F(ScreenTest, PastePreviewComesFromTheWorkerForTheLatestSave)
{
	model->SetPaused(true);
	for (int x = 20; x < 30; x++)
		sim->CreatePart(-1, x, 20, PT_STNE);
	c->CopyRegion(ui::Point(16, 16), ui::Point(36, 28));
	c->LoadClipboard();
	EXPECT_EQ(view->GetSelectMode(), GameView::PlaceSave); // placing starts before the picture
	// A larger copy asked for before the first picture was handed over.
	c->CopyRegion(ui::Point(16, 16), ui::Point(56, 40));
	c->LoadClipboard();
	GameSave const* latest = model->GetPlaceSave();
	ASSERT_NE(latest, nullptr);
	// The expected picture measures one pixel per world pixel, so cells are multiplied by CELL.
	// The second copy is larger than the first, which lets the size tell the two pictures apart.
	ui::Point const size(latest->cellsWide * CELL, latest->cellsHigh * CELL);
	PollUntil([&] { return view->GetPlaceSavePicture() != nullptr; }, [&] { ThumbnailBroker::Instance().FlushThumbnails(); });
	// Gives a late picture of the first, smaller save time to arrive. The extra flush would hand
	// it over, and the view must still show the one for the latest save.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	ThumbnailBroker::Instance().FlushThumbnails();
	ASSERT_NE(view->GetPlaceSavePicture(), nullptr);
	EXPECT_EQ(view->GetPlaceSavePicture()->Size, size);
	EXPECT_EQ(view->GetSelectMode(), GameView::PlaceSave);
}

namespace
{
// Fills the lower half of the world with layers of matter of varied temperature.
void FillLowerHalf(Simulation* sim)
{
	const int types[] = {PT_SAND, PT_WATR, PT_OIL, PT_METL, PT_WOOD};
	for (int y = YRES / 2; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			// Bands 16 rows high and 100 columns wide cycle through the five types: at (250, 200)
			// the index is (12 + 2) % 5 = 4, wood. Creation may fail with a negative index, which
			// must not be used on parts.
			int const i = sim->CreatePart(-1, x, y, types[(y / 16 + x / 100) % 5]);
			if (i >= 0)
				sim->parts[i].temp = float(273 + (x * 7 + y) % 400);
		}
}
}

TEST_F(ScreenTest, StampsAndSavesOverTheCurrentFileAreWrittenTicksAfterTheRequest)
{
	model->SetPaused(true);
	FillLowerHalf(sim);
	// Reference bytes are taken before the requests and before the world is cleared. Comparing
	// them byte for byte relies on equal content encoding to equal bytes.
	std::vector<uint8_t> const stampBytes = sim->SaveRegion(0, 0, XRES, YRES)->ToBytes();
	std::vector<uint8_t> const worldBytes = GameController::BuildSave(model)->ToBytes();

	c->StampRegion(ui::Point(0, 0), ui::Point(XRES, YRES));
	ASSERT_NE(model->GetStamp(), nullptr); // ready to place at once
	SaveFile current("here");
	current.SetFileName("Saves/here.cps");
	model->SetSaveFile(&current);
	c->OpenLocalSaveWindow(true);
	EXPECT_EQ(Top(), view);
	// Both requests returned with the work handed to workers; the stamp joins the
	// list only in a client tick.
	EXPECT_EQ(client->PendingWriteCount(), 2u);
	EXPECT_EQ(client->GetStampsCount(), 0);
	EXPECT_FALSE(std::filesystem::exists("stamps/stamps.def"));
	sim->Clear(); // the world moves on; the files keep the moment they were asked for
	Frame();

	ASSERT_TRUE(TickUntilWritten(*client));
	ASSERT_EQ(client->GetStampsCount(), 1);
	// The stamp's file name is chosen by the client, so it is looked up in the list.
	std::string const stamp = Read("stamps/" + client->GetStamps(0, 1)[0] + ".stm");
	EXPECT_EQ(std::vector<uint8_t>(stamp.begin(), stamp.end()), stampBytes);
	std::string const saved = Read("Saves/here.cps");
	EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.end()), worldBytes);
}

TEST_F(ScreenTest, QuittingWhileAStampIsEncodedWaitsForItsWorker)
{
	FillLowerHalf(sim);
	c->StampRegion(ui::Point(0, 0), ui::Point(XRES, YRES));
	EXPECT_EQ(client->PendingWriteCount(), 1u);
	c.reset(); // the game screen goes first, as at shut-down
	// Shutdown has to finish the pending write by itself: no tick runs between the request and
	// this call.
	client->Shutdown();
	EXPECT_EQ(client->GetStampsCount(), 1); // kept, not lost
	client.reset();
}

TEST_F(ScreenTest, SimulationModes)
{
	// Starts at the last mode so that one step shows the wrap back to 0; the air mode does the
	// same from 4, and the grid size wraps downward from 0 to 9.
	model->GetSimulation()->gravityMode = 2;
	c->CycleGravityMode();
	EXPECT_EQ(sim->gravityMode, 0);
	EXPECT_EQ(model->GetInfoTip(), "Gravity: Vertical");

	model->GetSimulation()->airField->airMode = 4;
	c->CycleAirMode();
	EXPECT_EQ(model->GetInfoTip(), "Air: On");

	model->GetRenderer()->SetGridSize(0);
	c->AdjustGridSize(-1);
	EXPECT_EQ(model->GetRenderer()->GetGridSize(), 9);

	// Sparks written straight into the slots: one on a ctype no element has, one on iron.
	int spark = sim->CreatePart(-1, 10, 10, PT_IRON);
	int other = sim->CreatePart(-1, 12, 10, PT_IRON);
	ASSERT_GE(spark, 0);
	ASSERT_GE(other, 0);
	sim->parts[spark].type = sim->parts[other].type = PT_SPRK;
	sim->parts[spark].ctype = 300;
	sim->parts[other].ctype = PT_IRON;
	// A spark turns back into the element in its ctype. Iron is restored, while 300 names no
	// element, so that particle is removed and its type becomes 0.
	c->ResetSparks();
	EXPECT_EQ(sim->parts[spark].type, 0);
	EXPECT_EQ(sim->parts[other].type, PT_IRON);

	c->FrameStep();
	EXPECT_TRUE(model->GetPaused());
	// Stepping pauses the game and requests exactly one frame.
	EXPECT_EQ(sim->frameStep, 1);
}
