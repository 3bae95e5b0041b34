#include "game/GameModel.h"

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "game/GameModelException.h"
#include "game/GameModelObserver.h"
#include "graphics/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

namespace
{
// Replaces what is held by a copy of what is given (null: nothing); giving the held object
// itself keeps it.
template<typename T>
void KeepCopy(T*& held, T* given)
{
	if (given == held)
		return;
	delete held;
	held = given ? new T(*given) : nullptr;
}

}

void GameModel::ApplySave(GameSave* save, bool online)
{
	// An online save stored paused always pauses; a local file pauses only a paused game.
	sim->paused = online ? (sim->paused || save->paused) : (sim->paused && save->paused);
	Notify(&GameModelObserver::NotifyPausedChanged);

	sim->gravityMode = save->gravityMode;
	sim->airField->airMode = save->airMode;
	sim->legacyEnable = save->legacyEnable;
	sim->waterEEnabled = save->waterEEnabled;

	GravityField* gravity = sim->gravityField;
	if (online)
	{
		// Restarting clears the field, so an online save starts from its own masses.
		if (save->gravityEnable)
			gravity->Start();
		else
			gravity->Stop();
	}
	else if (save->gravityEnable && !gravity->enabled)
		gravity->Start();
	else if (!save->gravityEnable && gravity->enabled)
		gravity->Stop();

	// Loaded content starts with a void border; the stored edge mode returns with the next
	// clear or change.
	sim->SetEdgeMode(0);
	sim->Clear();
	ren->ClearAccumulation();
	sim->Load(save);
}

void GameModel::SetSaveFile(SaveFile* file)
{
	KeepCopy(currentFile, file);
	delete currentSave;
	currentSave = nullptr;
	if (currentFile && currentFile->GetGameSave())
		ApplySave(currentFile->GetGameSave(), false);
	Notify(&GameModelObserver::NotifySaveChanged);
	UpdateQuickOptions();
}

void GameModel::SetSave(SaveInfo* save)
{
	KeepCopy(currentSave, save);
	delete currentFile;
	currentFile = nullptr;
	if (currentSave && currentSave->GetGameSave())
		ApplySave(currentSave->GetGameSave(), true);
	Notify(&GameModelObserver::NotifySaveChanged);
	UpdateQuickOptions();
}

void GameModel::SetClipboard(GameSave* save)
{
	if (save != clipboard)
		delete clipboard;
	clipboard = save;
}

void GameModel::SetPlaceSave(GameSave* save)
{
	KeepCopy(placeSave, save);
	Notify(&GameModelObserver::NotifyPlaceSaveChanged);
}

void GameModel::SetStamp(GameSave* save)
{
	KeepCopy(stamp, save);
}

void GameModel::AddStamp(GameSave* save)
{
	if (save != stamp)
		delete stamp;
	stamp = save;
	// The file is compressed on a worker from a copy: the model keeps the stamp to place.
	if (save)
		client.AddStampWhenEncoded(std::make_unique<GameSave>(*save));
}

void GameModel::SetVote(int direction)
{
	if (!currentSave)
		return;
	if (client.ExecVote(currentSave->GetID(), direction) != RequestOk)
		throw GameModelException("Could not vote: " + client.GetLastError());
	currentSave->SetVote(direction);
	Notify(&GameModelObserver::NotifySaveChanged);
}

// --- toggles ---

bool GameModel::GetPaused() const
{
	return sim->paused != 0;
}

void GameModel::SetPaused(bool paused)
{
	sim->paused = paused;
	Notify(&GameModelObserver::NotifyPausedChanged);
}

void GameModel::FrameStep(int frames)
{
	sim->frameStep += frames;
}

bool GameModel::GetDecoration() const
{
	return ren->decorationsEnabled != 0;
}

void GameModel::SetDecoration(bool enabled)
{
	ren->decorationsEnabled = enabled;
	UpdateQuickOptions();
	SetInfoTip(enabled ? "Decorations Layer: On" : "Decorations Layer: Off");
}

bool GameModel::GetAHeatEnable() const
{
	return sim->ambientHeatEnable != 0;
}

void GameModel::SetAHeatEnable(bool enabled)
{
	sim->ambientHeatEnable = enabled;
	UpdateQuickOptions();
	SetInfoTip(enabled ? "Ambient Heat: On" : "Ambient Heat: Off");
}

bool GameModel::GetGravityGrid() const
{
	return ren->showGravityField;
}

void GameModel::ShowGravityGrid(bool shown)
{
	ren->showGravityField = shown;
	SetInfoTip(shown ? "Gravity Grid: On" : "Gravity Grid: Off");
}

void GameModel::SetEdgeMode(int mode)
{
	edgeMode = mode;
	sim->SetEdgeMode(mode);
}

void GameModel::ClearSimulation()
{
	sim->Clear();
	ren->ClearAccumulation();
	sim->paused = 0;
	Notify(&GameModelObserver::NotifyPausedChanged);
	sim->gravityMode = 0;
	sim->airField->airMode = 0;
	sim->legacyEnable = 0;
	sim->waterEEnabled = 0;
	sim->gravityField->Stop();
	sim->SetEdgeMode(edgeMode);
	sim->Clear();
	ren->ClearAccumulation();
	Notify(&GameModelObserver::NotifySaveChanged);
	UpdateQuickOptions();
}
