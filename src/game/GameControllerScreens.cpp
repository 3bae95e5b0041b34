// The game controller's saves, the online search screen and the install prompt; the online
// screens are in GameControllerOnline.cpp, the game's own dialogs in GameControllerDialogs.cpp.
#include "game/GameController.h"

#include "browsers/SearchController.h"
#include "browsers/SearchView.h"
#include "client/Client.h"
#include "client/FileEncoding.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/ErrorMessage.h"
#include "dialogs/InformationMessage.h"
#include "dialogs/DialogueCallbacks.h"
#include "dialogs/LocalSaveActivity.h"
#include "game/GameModel.h"
#include "game/GameModelException.h"
#include "game/Notification.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

// The whole world with the settings a save stores.
std::unique_ptr<GameSave> GameController::BuildSave(GameModel* model)
{
	Simulation* sim = model->GetSimulation();
	std::unique_ptr<GameSave> save = sim->SaveWhole();
	if (!save)
		return save;
	save->paused = model->GetPaused();
	save->gravityMode = sim->gravityMode;
	save->airMode = sim->airField->airMode;
	save->legacyEnable = sim->legacyEnable != 0;
	save->waterEEnabled = sim->waterEEnabled != 0;
	save->gravityEnable = sim->gravityField->enabled != 0;
	return save;
}

namespace
{
// The file just written becomes the game's current local file.
class LocalSaveCallback : public FileSavedCallback
{
	GameModel* model;

public:
	explicit LocalSaveCallback(GameModel* model) : model(model) {}
	void FileSaved(SaveFile* file) override { model->SetSaveFile(file); }
};

// The save-to-computer dialog for the world, named after the current file.
void OpenSaveToComputer(GameModel* model, const std::string& name, std::unique_ptr<GameSave> save)
{
	SaveFile file(name);
	file.SetGameSave(save.release());
	new LocalSaveActivity(file, new LocalSaveCallback(model));
}

class InstallConfirmation : public ConfirmDialogueCallback
{
public:
	void ConfirmCallback(int result) override
	{
		if (result != 1)
			return;
		if (Client::RegisterFileTypes())
			new InformationMessage("Install Success", "The installation completed without error");
		else
			new ErrorMessage("Could not install", "The installation did not complete due to an error");
	}
};
}

namespace
{
// The save opened from the search screen becomes the game's, once: the search screen
// forgets it, so leaving the screen later hands nothing over again.
class SearchCallback : public ControllerCallback
{
	GameController* controller;

public:
	explicit SearchCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		SearchController* search = controller->GetSearch();
		if (!search || !search->GetLoadedSave())
			return;
		try
		{
			controller->GetModel()->SetSave(search->GetLoadedSave());
		}
		catch (const GameModelException& e)
		{
			new ErrorMessage("Cannot open save", e.what());
		}
		search->ReleaseLoadedSave();
	}
};
}

void GameController::OpenSearch()
{
	if (!searchBrowser)
	{
		searchCallback = new SearchCallback(this);
		searchBrowser = new SearchController(searchCallback);
	}
	if (ui::Engine::Ref().GetWindow() != searchBrowser->GetView())
		ui::Engine::Ref().ShowWindow(searchBrowser->GetView());
}

void GameController::DeleteSearch()
{
	delete searchBrowser;
	searchBrowser = nullptr;
	delete searchCallback;
	searchCallback = nullptr;
}

void GameController::OpenLocalSaveWindow(bool asCurrent)
{
	SaveFile* current = model->GetSaveFile();
	std::unique_ptr<GameSave> save = BuildSave(model);
	if (!save)
		return;
	if (!asCurrent || !current)
	{
		OpenSaveToComputer(model, current ? current->GetDisplayName() : "", std::move(save));
		return;
	}
	// Compressed and written over the current file by a worker while the game runs on.
	auto write = [path = current->GetFileName()](const std::vector<uint8_t>& bytes) {
		Client::MakeDirectory("Saves");
		Client::WriteFile(bytes, path);
		return true;
	};
	client.WriteWhenEncoded(FileEncoding::OfSave(std::move(save), write), [](std::vector<uint8_t>&) {});
}

void GameController::Vote(int direction)
{
	SaveInfo* save = model->GetSave();
	if (!save || !model->GetUser().ID || !save->GetID() || save->GetVote())
		return;
	try
	{
		model->SetVote(direction);
	}
	catch (const GameModelException& e)
	{
		new ErrorMessage("Error while voting", e.what());
	}
}

void GameController::Install()
{
	new ConfirmPrompt("Install The Fenmoss", "You are about to install The Fenmoss onto this computer",
		new InstallConfirmation());
}
