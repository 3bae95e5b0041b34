// The game controller's online screens: the save preview, signing in, the tag editor,
// uploading, voting's neighbours, and the update offer.
#include "game/GameController.h"

#include "browsers/LoginController.h"
#include "browsers/LoginView.h"
#include "browsers/PreviewController.h"
#include "browsers/PreviewView.h"
#include "browsers/TagsController.h"
#include "browsers/TagsView.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveInfo.h"
#include "client/UpdateInfo.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/ErrorMessage.h"
#include "dialogs/ServerSaveActivity.h"
#include "dialogs/UpdateDownload.h"
#include "game/GameModel.h"
#include "game/GameModelException.h"
#include "game/GameView.h"
#include "game/Notification.h"
#include "ui/Engine.h"

// Runs the online side of the game: previewing, signing in, tagging and uploading saves, and
// offering updates. The preview, login and tag screens live in one struct made when the first of
// them opens, while uploads and messages are separate dialogs. Each screen gets a callback that
// carries its result to the model or view when it closes. The closed screen's controller is
// deleted later, in the per-frame cleanup, because the callback still runs inside it. Tagging and
// uploading require a signed-in user.
struct GameController::OnlineScreens
{
	std::unique_ptr<PreviewController> preview;
	std::unique_ptr<LoginController> login;
	std::unique_ptr<ControllerCallback> loginCallback; // the login screen does not own it
	std::unique_ptr<TagsController> tags;
};

namespace
{
// A user ID of 0 means signed out. The refusal is shown here, so callers just return.
bool LoggedIn(GameModel* model, const char* refusal)
{
	if (model->GetUser().ID)
		return true;
	new ErrorMessage("Error", refusal);
	return false;
}

// A save chosen in a browser becomes the game's; a failure to load it is shown.
void OpenChosenSave(GameModel* model, SaveInfo* save)
{
	// Previews and finished uploads both end here, so a save the model rejects leads to a message
	// and no exception reaches the screen that called back.
	try
	{
		model->SetSave(save);
	}
	catch (const GameModelException& e)
	{
		new ErrorMessage("Cannot open save", e.what());
	}
}

class SaveOpenCallback : public ControllerCallback
{
	GameController* controller;

public:
	explicit SaveOpenCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override;
};

class LoginCallback : public ControllerCallback
{
	GameController* controller;

public:
	LoginController* login = nullptr; // set once the screen exists
	explicit LoginCallback(GameController* controller) : controller(controller) {}
	// login is used unchecked, so OpenLogin must set it before the screen can close.
	void ControllerExit() override { controller->GetModel()->SetUser(login->GetUser()); }
};

class TagsCallback : public ControllerCallback
{
	GameController* controller;

public:
	explicit TagsCallback(GameController* controller) : controller(controller) {}
	// Nothing is passed back: the editor was given the model's own save, so the view only has to
	// look at it again.
	void ControllerExit() override { controller->GetView()->NotifySaveChanged(controller->GetModel()); }
};

class SaveUploadedCallback : public ServerSaveActivity::SaveUploadedCallback
{
	GameController* controller;

public:
	explicit SaveUploadedCallback(GameController* controller) : controller(controller) {}
	// The pointer refers to the parameter and is valid only during this call, which suffices
	// because the model keeps a copy.
	void SaveUploaded(SaveInfo save) override { OpenChosenSave(controller->GetModel(), &save); }
};

class UpdateConfirmation : public ConfirmDialogueCallback
{
	GameController* controller;

public:
	explicit UpdateConfirmation(GameController* controller) : controller(controller) {}
	void ConfirmCallback(int result) override
	{
		// Any result other than 1 leaves the game running.
		if (result == 1)
			controller->RunUpdater();
	}
};

class UpdateNotification : public Notification
{
	GameController* controller;

public:
	UpdateNotification(std::string message, GameController* controller) : Notification(std::move(message)), controller(controller) {}
	// The new version's text is built on the click, so it names the offer the Client holds at that
	// moment.
	void Action() override
	{
		new ConfirmPrompt("Run Updater",
			"Are you sure you want to run the updater, please save any changes before updating.\n\nCurrent version:\n "
			"84.2 Beta, Build 249\nNew version:\n " +
				GameController::UpdateVersionText(Client::Instance().GetUpdateInfo()),
			new UpdateConfirmation(controller));
	}
};

// The save information the upload dialog starts from, holding the current world.
SaveInfo UploadInfo(GameModel* model, std::unique_ptr<GameSave> world)
{
	SaveInfo* current = model->GetSave();
	// Copying the current save carries its details into the dialog. Without one, the upload starts
	// with ID 0, an empty last field and the user's name.
	SaveInfo info = current ? SaveInfo(*current) : SaveInfo(0, 0, 0, 0, model->GetUser().Username, "");
	// The info takes over the world; the caller gave it up by moving it in.
	info.SetGameSave(world.release());
	return info;
}
}

void SaveOpenCallback::ControllerExit()
{
	// Called from the preview's own exit: the game controller deletes it next frame.
	PreviewController* preview = controller->GetPreview();
	// Closing the preview without asking to open, or while it has no save, leaves the game as it
	// is.
	if (preview && preview->GetDoOpen() && preview->GetSave())
		OpenChosenSave(controller->GetModel(), preview->GetSave());
}

// The pointer is borrowed: it ends when another preview opens or at the first cleanup after the
// screen has exited.
PreviewController* GameController::GetPreview() const
{
	return online ? online->preview.get() : nullptr;
}

void GameController::DeleteExitedOnlineScreens()
{
	if (!online)
		return;
	if (online->preview && online->preview->HasExited)
		online->preview.reset();
	if (online->login && online->login->HasExited)
	{
		// The controller goes before the callback, to which it holds a raw pointer.
		online->login.reset();
		online->loginCallback.reset();
	}
	if (online->tags && online->tags->HasExited)
		online->tags.reset();
}

void GameController::DeleteOnlineScreens()
{
	delete online;
	online = nullptr;
}

void GameController::OpenSavePreview(int saveID)
{
	if (!online)
		online = new OnlineScreens();
	// The new controller is built before the assignment destroys an earlier preview.
	online->preview = std::make_unique<PreviewController>(saveID, new SaveOpenCallback(this));
	ui::Engine::Ref().ShowWindow(online->preview->GetView());
}

void GameController::OpenLogin()
{
	if (!online)
		online = new OnlineScreens();
	auto callback = std::make_unique<LoginCallback>(this);
	// Controller and callback refer to each other, so the callback is made first and learns its
	// controller on the next line.
	online->login = std::make_unique<LoginController>(callback.get());
	callback->login = online->login.get();
	// The move keeps the callback's address, so the controller's pointer stays good. An older
	// callback is destroyed only now, after its controller was replaced above.
	online->loginCallback = std::move(callback);
	ui::Engine::Ref().ShowWindow(online->login->GetView());
}

void GameController::OpenTags()
{
	if (!LoggedIn(model, "You need to login to edit tags."))
		return;
	SaveInfo* save = model->GetSave();
	// A save with ID 0, as UploadInfo gives a new one, counts as no open save.
	if (!save || !save->GetID())
	{
		new ErrorMessage("Error", "No save open");
		return;
	}
	if (!online)
		online = new OnlineScreens();
	online->tags = std::make_unique<TagsController>(new TagsCallback(this), save);
	ui::Engine::Ref().ShowWindow(online->tags->GetView());
}

void GameController::OpenSaveWindow()
{
	if (!LoggedIn(model, "You need to login to upload saves."))
		return;
	std::unique_ptr<GameSave> world = BuildSave(model);
	// A world that cannot be saved ends the upload before the dialog opens.
	if (!world)
		return;
	new ServerSaveActivity(UploadInfo(model, std::move(world)), new SaveUploadedCallback(this));
}

void GameController::SaveAsCurrent()
{
	SaveInfo* current = model->GetSave();
	const User user = model->GetUser();
	// Only the user's own save takes the direct way: with "ann" signed in and a save by "bob"
	// open, the normal upload window appears instead.
	if (current && user.ID && user.Username == current->GetUserName())
	{
		std::unique_ptr<GameSave> world = BuildSave(model);
		if (world)
			new ServerSaveActivity(UploadInfo(model, std::move(world)), true, new SaveUploadedCallback(this));
		// Also reached when the world could not be saved; the upload window is no fallback for
		// that.
		return;
	}
	OpenSaveWindow();
}

std::string GameController::UpdateVersionText(const UpdateInfo& info)
{
	switch (info.Type)
	{
	case UpdateInfo::Stable:
		return std::to_string(info.Major) + " " + std::to_string(info.Minor) + " Stable, Build " + std::to_string(info.Build);
	case UpdateInfo::Beta:
		return std::to_string(info.Major) + " " + std::to_string(info.Minor) + " Beta, Build " + std::to_string(info.Build);
	case UpdateInfo::Snapshot:
		// Snapshots are named by time and not by version: a Time of 12345 gives "Snapshot 12345".
		return "Snapshot " + std::to_string(info.Time);
	}
	return "";
}

std::string GameController::UpdateNotificationText(int buildType)
{
	switch (buildType)
	{
	case UpdateInfo::Stable:
		return "A new version is available - click here to update";
	case UpdateInfo::Beta:
		return "A new beta is available - click here to update";
	case UpdateInfo::Snapshot:
		return "A new snapshot is available - click here to update";
	}
	// The empty text is the signal by which NotifyUpdateAvailable adds no notification.
	return "";
}

void GameController::NotifyUpdateAvailable(Client* sender)
{
	const std::string text = UpdateNotificationText(sender->GetUpdateInfo().Type);
	if (!text.empty())
		model->AddNotification(new UpdateNotification(text, this));
}

void GameController::RunUpdater()
{
	ui::Engine& engine = ui::Engine::Ref();
	if (engine.GetWindow() == view)
		engine.CloseWindow();
	// Repeats the test for the view, then sets the flag GetExited reports; the download starts
	// after the game screen has been dealt with.
	Exit();
	new UpdateActivity();
}
