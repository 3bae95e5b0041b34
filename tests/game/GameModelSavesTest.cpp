/*
 * Loads saves into a GameModel and checks what each kind of load changes: the pause state,
 * gravity, the edge mode, the particles and which save or file is current. The fixture builds
 * small saves in a separate World and wraps them as a local SaveFile or an online SaveInfo,
 * because the two follow different rules for pausing and gravity. The gravity test marks the
 * worker's result grid under the field's mutex to tell a restarted worker from one that kept
 * running. Other tests cover who owns a save that is passed in and how the toggles reach the
 * simulation.
 */
#include "GameFixture.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"
#include "simulation/World.h"

namespace
{
struct SavesTest : GameTest
{
	void TearDown() override
	{
		// A test may leave the gravity worker running, so it is stopped while the model still
		// exists; the base TearDown then destroys the model.
		model->GetSimulation()->gravityField->Stop();
		GameTest::TearDown();
	}
	// A save of one DUST particle with these settings.
	GameSave* MakeSave(bool paused, bool gravity = false)
	{
		// The particle is made in a World of its own, so building a save leaves the model's
		// simulation untouched. The caller owns the returned save.
		World w;
		w.at(PT_DUST, 100, 100);
		GameSave* save = w.sim->SaveWhole().release();
		save->paused = paused;
		save->gravityEnable = gravity;
		save->gravityMode = 2;
		return save;
	}
	SaveFile File(bool paused, bool gravity = false)
	{
		SaveFile f("Saves/a.cps");
		f.SetGameSave(MakeSave(paused, gravity));
		return f;
	}
	SaveInfo Online(bool paused, bool gravity = false)
	{
		SaveInfo s(7, 0, 1, 0, "user", "name");
		s.SetGameSave(MakeSave(paused, gravity));
		return s;
	}
	int Dust() const
	{
		Simulation const* sim = model->GetSimulation();
		int n = 0;
		// lastActiveIndex is itself a slot to look at and not a count, hence the <=.
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			n += sim->parts[i].type == PT_DUST;
		return n;
	}
};
}

TEST_F(SavesTest, PausedStateAfterLoadingFollowsWhereTheSaveCameFrom)
{
	struct Case
	{
		bool gamePaused, savePaused, online;
		bool after;
	};
	// For a local file the result is gamePaused AND savePaused; for an online save it is
	// gamePaused OR savePaused. With one of the two true, the file runs and the online save is
	// paused.
	const Case cases[] = {
		{false, true, false, false}, // a local file saved paused keeps a running game running
		{false, true, true, true},   // the same save from the server pauses it
		{true, false, false, false}, // a paused game loading a file saved running runs
		{true, false, true, true},   // from the server it stays paused
		{true, true, false, true},
		{false, false, true, false},
	};
	for (const Case& c : cases)
	{
		// The model is shared by all the cases, so each sets its own starting state, before the
		// view begins to listen.
		model->SetPaused(c.gamePaused);
		RecordingView view;
		model->AddObserver(&view);
		view.heard.clear();
		if (c.online)
		{
			// This object dies at the end of the block while the model's current save lives on, so
			// the model cannot just keep its address.
			SaveInfo s = Online(c.savePaused);
			model->SetSave(&s);
			ASSERT_NE(model->GetSave(), nullptr);
			EXPECT_NE(model->GetSave(), &s); // a copy
			EXPECT_EQ(model->GetSaveFile(), nullptr);
		}
		else
		{
			SaveFile f = File(c.savePaused);
			model->SetSaveFile(&f);
			ASSERT_NE(model->GetSaveFile(), nullptr);
			EXPECT_EQ(model->GetSave(), nullptr);
		}
		EXPECT_EQ(model->GetPaused(), c.after) << c.gamePaused << c.savePaused << c.online;
		// The loads all go into the same model and the count stays at 1, so particles do not pile
		// up from one load to the next.
		EXPECT_EQ(Dust(), 1);
		EXPECT_EQ(model->GetSimulation()->gravityMode, 2);
		// Paused comes first and is heard even when the state does not change, as in the case
		// where game and file are both paused.
		EXPECT_EQ(view.heard, (std::vector<std::string>{"Paused", "Save"}));
		model->RemoveObserver(&view);
	}
}

namespace
{
// The worker's first result of a run, once it is there; a fresh worker zeroes its result
// grids before computing, so a mark left in them shows whether the worker was restarted.
float MarkAfterFirstResult(GravityField* gravity, float mark)
{
	// There is no time limit: unless a result is already waiting, the worker has to be running or
	// this loop never ends.
	for (;;)
	{
		{
			std::lock_guard<std::mutex> lock(gravity->mutex);
			if (gravity->resultReady)
			{
				// The old value is read and the mark is set under one lock, so the worker cannot
				// write between the two.
				float const before = gravity->workerForceX[0];
				gravity->workerForceX[0] = mark;
				return before;
			}
		}
		// The sleep is outside the locked block, so the worker can take the mutex and deliver its
		// result.
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}
}

TEST_F(SavesTest, GravityIsRestartedOnlyByOnlineSaves)
{
	GravityField* gravity = model->GetSimulation()->gravityField;
	gravity->Start();
	// This call just plants the 5; its return value is not needed. The next call reads 5 if the
	// same worker still runs, and plants it again for the check after the online load.
	MarkAfterFirstResult(gravity, 5.0f);
	SaveFile f = File(false, true);
	model->SetSaveFile(&f);
	EXPECT_TRUE(gravity->enabled);
	EXPECT_EQ(MarkAfterFirstResult(gravity, 5.0f), 5.0f); // the same worker
	SaveInfo s = Online(false, true);
	model->SetSave(&s);
	EXPECT_TRUE(gravity->enabled);
	EXPECT_EQ(MarkAfterFirstResult(gravity, 5.0f), 0.0f); // a new one
	SaveFile off = File(false, false);
	model->SetSaveFile(&off);
	EXPECT_FALSE(gravity->enabled);
}

TEST_F(SavesTest, LoadsUseAVoidEdgeWhileTheStoredModeStays)
{
	model->SetEdgeMode(1);
	EXPECT_EQ(model->GetSimulation()->edgeMode, 1);
	SaveFile f = File(false);
	model->SetSaveFile(&f);
	EXPECT_EQ(model->GetSimulation()->edgeMode, 0);
	EXPECT_EQ(model->GetEdgeMode(), 1);
	// Clearing puts the stored mode back, so the simulation's edge goes from 1 to 0 with the load
	// and to 1 again here.
	model->ClearSimulation();
	EXPECT_EQ(model->GetSimulation()->edgeMode, 1);
	EXPECT_FALSE(model->GetPaused());
	EXPECT_EQ(Dust(), 0);
	EXPECT_NE(model->GetSaveFile(), nullptr); // clearing keeps the current file
}

TEST_F(SavesTest, AFileWithoutContentStillBecomesCurrent)
{
	SaveFile loaded = File(false);
	// A particle is loaded first so that an untouched simulation can be told from a cleared one.
	model->SetSaveFile(&loaded);
	SaveFile empty("Saves/empty.cps");
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	model->SetSaveFile(&empty);
	EXPECT_EQ(model->GetSaveFile()->GetFileName(), "Saves/empty.cps");
	EXPECT_EQ(Dust(), 1); // the simulation is left as it was
	EXPECT_EQ(view.heard, (std::vector<std::string>{"Save"}));
	model->SetSaveFile(nullptr);
	EXPECT_EQ(model->GetSaveFile(), nullptr);
	model->RemoveObserver(&view);
}

TEST_F(SavesTest, PlaceSaveClipboardAndStampOwnership)
{
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	std::unique_ptr<GameSave> mine(MakeSave(false));
	model->SetPlaceSave(mine.get());
	GameSave* placed = model->GetPlaceSave();
	EXPECT_NE(placed, mine.get());
	// The model already holds this pointer, so it must not delete the old save before keeping the
	// new one.
	model->SetPlaceSave(placed); // the same save: kept, still notified
	EXPECT_EQ(model->GetPlaceSave(), placed);
	model->SetPlaceSave(nullptr);
	EXPECT_EQ(model->GetPlaceSave(), nullptr);
	EXPECT_EQ(view.heard, (std::vector<std::string>{"PlaceSave", "PlaceSave", "PlaceSave"}));

	// The model owns this save from the next line on, so the test keeps a plain pointer and does
	// not delete it.
	GameSave* clip = MakeSave(false);
	model->SetClipboard(clip); // taken over, not copied
	EXPECT_EQ(model->GetClipboard(), clip);
	model->SetClipboard(clip);
	EXPECT_EQ(model->GetClipboard(), clip);

	// SetStamp copies, whereas AddStamp takes its argument over, so mine can be passed here and
	// still be freed by its unique_ptr.
	model->SetStamp(mine.get());
	EXPECT_NE(model->GetStamp(), nullptr);
	EXPECT_NE(model->GetStamp(), mine.get());
	model->SetStamp(nullptr);
	EXPECT_EQ(model->GetStamp(), nullptr);
	model->RemoveObserver(&view);
}

TEST_F(SavesTest, TogglesWriteTheSimulationAndRenderer)
{
	model->SetPaused(true);
	model->FrameStep(2);
	EXPECT_EQ(model->GetSimulation()->frameStep, 2);
	model->SetDecoration(false);
	EXPECT_FALSE(model->GetDecoration());
	// Each toggle replaces the info tip, so the text is checked before the next toggle runs.
	EXPECT_EQ(model->GetInfoTip(), "Decorations Layer: Off");
	model->ShowGravityGrid(true);
	EXPECT_TRUE(model->GetGravityGrid());
	EXPECT_EQ(model->GetInfoTip(), "Gravity Grid: On");
	model->SetAHeatEnable(true);
	EXPECT_TRUE(model->GetAHeatEnable());
	EXPECT_EQ(model->GetInfoTip(), "Ambient Heat: On");
}
