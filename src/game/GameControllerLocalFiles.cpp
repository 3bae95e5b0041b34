// The game controller's screens for what is kept on this computer: the local save browser
// and the stamp browser, and what the user picks in them.
#include "game/GameController.h"

#include "browsers/LocalBrowserController.h"
#include "browsers/LocalBrowserView.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "dialogs/DialogueCallbacks.h"
#include "dialogs/FileBrowserActivity.h"
#include "game/GameModel.h"
#include "game/Notification.h"
#include "ui/Engine.h"

#include <memory>

namespace
{
// The chosen save becomes the game's current local file.
class LocalSaveOpenCallback : public FileSelectedCallback
{
	GameModel* model;

public:
	explicit LocalSaveOpenCallback(GameModel* model) : model(model) {}
	void FileSelected(SaveFile* file) override
	{
		std::unique_ptr<SaveFile> chosen(file);
		model->SetSaveFile(chosen.get());
	}
};

// A chosen stamp becomes the last stamp and is picked up for placing.
class StampsCallback : public ControllerCallback
{
	GameController* controller;

public:
	LocalBrowserController* browser = nullptr; // set once the browser exists

	explicit StampsCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		SaveFile* stamp = browser ? browser->GetSave() : nullptr;
		if (!stamp || !stamp->GetGameSave())
			return;
		controller->GetModel()->SetStamp(stamp->GetGameSave());
		controller->LoadStamp();
	}
};
}

void GameController::OpenLocalBrowse()
{
	new FileBrowserActivity("Saves/", new LocalSaveOpenCallback(model));
}

void GameController::OpenStamps()
{
	delete stampBrowser; // one that has not been collected yet
	auto* callback = new StampsCallback(this);
	stampBrowser = new LocalBrowserController(callback, client);
	callback->browser = stampBrowser;
	ui::Engine::Ref().ShowWindow(stampBrowser->GetView());
}
