/*
 * Uploads a save to the server, either from a form where its name, description and publishing are
 * edited, or at once from a small notice window. In the form, Save checks the name and may ask for
 * confirmation, SaveUpload copies the fields into the save, and StartUpload hands a copy to a
 * SaveUploadTask. OnTick polls that task, and NotifyDone reports the result and closes the dialog.
 * The dialog owns the callback and deletes it in Exit or, failing that, in the destructor.
 */
#include "dialogs/ServerSaveActivity.h"

#include "client/Client.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"
#include "client/ThumbnailBroker.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ErrorMessage.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

namespace
{
class SaveAction : public ui::ButtonAction
{
	ServerSaveActivity* dialog;

public:
	explicit SaveAction(ServerSaveActivity* dialog) : dialog(dialog) {}
	void ActionCallback(ui::Button*) override { dialog->Save(); }
};

class CancelAction : public ui::ButtonAction
{
	ServerSaveActivity* dialog;

public:
	explicit CancelAction(ServerSaveActivity* dialog) : dialog(dialog) {}
	// An upload under way is seen through, so its id reaches the game.
	void ActionCallback(ui::Button*) override
	{
		if (!dialog->Uploading())
			dialog->Exit();
	}
};

class PublishConfirmation : public ConfirmDialogueCallback
{
	ServerSaveActivity* dialog;

public:
	explicit PublishConfirmation(ServerSaveActivity* dialog) : dialog(dialog) {}
	void ConfirmCallback(int result) override
	{
		// The upload ends the dialog, which can only go within an event of its own:
		// it uploads at its next tick, now that the prompt has closed.
		if (result == 1)
			dialog->UploadAtNextTick();
	}
};

ui::Textbox* Field(ui::Point position, ui::Point size, const std::string& text, const std::string& placeholder)
{
	auto* field = new ui::Textbox(position, size, text, placeholder);
	field->Appearance.HorizontalAlign = 0;
	field->Appearance.VerticalAlign = 1;
	return field;
}
}

void ServerSaveActivity::SaveUploadedCallback::SaveUploaded(SaveInfo) {}

// The form edits its own copy of the save, so the caller's SaveInfo keeps its name, description
// and author.
ServerSaveActivity::ServerSaveActivity(const SaveInfo& saveInfo, SaveUploadedCallback* callback)
	: WindowActivity(ui::Point(-1, -1), ui::Point(440, 200)), callback(callback), save(std::make_unique<SaveInfo>(saveInfo))
{
	const int W = Size.X, H = Size.Y;
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(W / 2 - 8, 16), "Save to server:", ui::StyleColours::InfoTitle));
	AddComponent(dialog_parts::Title(ui::Point(W / 2 + 4, 5), ui::Point(W / 2 - 8, 16), "Preview:", ui::StyleColours::InfoTitle));
	nameField = Field(ui::Point(8, 25), ui::Point(W / 2 - 16, 16), save->GetName(), "[save name]");
	AddComponent(nameField);
	FocusComponent(nameField);
	publishedCheckbox = new ui::Checkbox(ui::Point(8, 45), ui::Point(W / 2 - 16, 16), "Publish", "");
	// Ticked at the start only for a published save of the signed-in user. Another author's save
	// starts unticked, so publishing it takes a deliberate tick, which Save then questions.
	publishedCheckbox->SetChecked(Client::Instance().GetAuthUser().Username == save->GetUserName() && save->GetPublished());
	AddComponent(publishedCheckbox);
	descriptionField = Field(ui::Point(8, 65), ui::Point(W / 2 - 16, H - 85), save->GetDescription(), "[save description]");
	descriptionField->SetMultiline(true);
	descriptionField->SetLimit(254);
	descriptionField->Appearance.VerticalAlign = 0;
	AddComponent(descriptionField);
	ui::Button* cancel = dialog_parts::Button(ui::Point(0, H - 16), ui::Point(W / 2 - 75, 16), "Cancel", new CancelAction(this));
	cancel->Appearance.BorderInactive = ui::Colour(200, 200, 200, 255);
	AddComponent(cancel);
	SetCancelButton(cancel);
	// The two buttons share one column of pixels: Cancel is 145 wide from 0, while Save starts at
	// 144 and ends at 220, the middle of the window.
	okayButton = dialog_parts::Button(ui::Point(W / 2 - 76, H - 16), ui::Point(76, 16), "Save", new SaveAction(this));
	okayButton->Appearance.TextInactive = ui::StyleColours::InfoTitle;
	AddComponent(okayButton);
	SetOkayButton(okayButton);
	// The preview is asked for at a width of 204 and arrives later through OnThumbnailReady.
	// Without game data none is requested and the right half stays empty.
	if (save->GetGameSave())
		ThumbnailBroker::Instance().RenderThumbnail(save->GetGameSave(), false, true, W / 2 - 16, -1, this);
}

// The bool only selects this constructor; its value is ignored. No fields or buttons are made, so
// Save and SaveUpload, which use them, must not be called on this form. The save goes out as it
// was given.
ServerSaveActivity::ServerSaveActivity(const SaveInfo& saveInfo, bool, SaveUploadedCallback* callback)
	: WindowActivity(ui::Point(-1, -1), ui::Point(200, 50)), callback(callback), save(std::make_unique<SaveInfo>(saveInfo))
{
	AddComponent(dialog_parts::Title(ui::Point(0, 0), Size, "Saving to server...", ui::StyleColours::InfoTitle));
	// Component 0 is the title added just above, the first component of this window.
	static_cast<ui::Label*>(GetComponent(0))->Appearance.HorizontalAlign = 1;
	StartUpload();
}

ServerSaveActivity::~ServerSaveActivity()
{
	// A preview that finishes after the dialog has gone is dropped by the broker.
	ThumbnailBroker::Instance().DetachThumbnailListener(this);
	delete callback;
}

void ServerSaveActivity::Exit()
{
	delete callback;
	// Nulled so that the destructor's delete has nothing left to free.
	callback = nullptr;
	WindowActivity::Exit();
}

void ServerSaveActivity::Save()
{
	if (Uploading())
		return; // one upload at a time
	if (nameField->GetText().empty())
	{
		new ErrorMessage("Error", "You must specify a save name.");
		return;
	}
	// Read before SaveUpload replaces the user name with that of the signed-in user.
	const std::string author = save->GetUserName();
	if (author != Client::Instance().GetAuthUser().Username && publishedCheckbox->GetChecked())
		new ConfirmPrompt("Publish",
			"This save was created by " + author +
				", you're about to publish this under your own name; If you haven't been given permission by the author "
				"to do so, please untick the publish box, otherwise continue",
			new PublishConfirmation(this));
	else
		SaveUpload();
}

void ServerSaveActivity::SaveUpload()
{
	// Tested here too, because OnTick calls this directly after a confirmation, without passing
	// through Save.
	if (Uploading())
		return;
	Client& client = Client::Instance();
	save->SetName(nameField->GetText());
	save->SetDescription(descriptionField->GetText());
	save->SetPublished(publishedCheckbox->GetChecked());
	save->SetUserName(client.GetAuthUser().Username);
	// The copy is sent without the id it was opened with.
	save->SetID(0);
	// Compressing a full world and sending it take a while: a task does both while the
	// frame loop runs on, and NotifyDone ends the dialog.
	okayButton->SetText("Saving...");
	StartUpload();
}

void ServerSaveActivity::StartUpload()
{
	// The task gets its own SaveInfo, so its work does not run on the dialog's object. The
	// listener is added before Start, so that even a quick finish finds it in place.
	saveUploadTask = std::make_unique<SaveUploadTask>(*save);
	saveUploadTask->AddTaskListener(this);
	saveUploadTask->Start();
}

void ServerSaveActivity::OnThumbnailReady(Thumbnail* picture)
{
	// Takes ownership of the picture and frees an earlier one.
	thumbnail.reset(picture);
}

void ServerSaveActivity::NotifyDone(Task* task)
{
	if (task->GetSuccess())
	{
		// The callback gets the task's copy, the one UploadSave worked on, and not the dialog's.
		// This must come before Exit, which deletes the callback.
		if (callback)
			callback->SaveUploaded(saveUploadTask->GetSave());
		Exit();
		return;
	}
	// Shown only once the dialog has left the window stack; the dialog form says more.
	const std::string error = Client::Instance().GetLastError();
	// Worked out before Exit along with the error text, so the message needs nothing from the
	// dialog once it has closed. The notice window has no name field and shows the bare error.
	const bool dialogForm = nameField != nullptr;
	Exit();
	new ErrorMessage("Error", dialogForm ? "Upload failed with error:\n" + error : error);
}

void ServerSaveActivity::OnTick(float)
{
	if (saveUploadTask)
		saveUploadTask->Poll();
	if (uploadPending)
	{
		// Cleared before the call, so one confirmation starts one upload. The task is polled
		// above, so an upload started here gets its first poll at the next tick.
		uploadPending = false;
		SaveUpload();
	}
}

void ServerSaveActivity::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	const int X = Position.X, Y = Position.Y, W = Size.X, H = Size.Y;
	g->ClearRect(X - 2, Y - 2, W + 3, H + 3);
	g->DrawRect(X, Y, W, H, 255, 255, 255, 255);
	// Only the form, 440 wide, has a preview half to divide off; the notice is 200 wide.
	if (W > 220)
		g->DrawLine(X + W / 2 - 1, Y, X + W / 2 - 1, Y + H - 1, 255, 255, 255, 255);
	if (thumbnail && thumbnail->Data)
	{
		// Centres the picture in the right half: one 204 wide leaves (220 - 204) / 2 = 8 on each
		// side and starts at X + 228.
		const int x = X + W / 2 + (W / 2 - thumbnail->Size.X) / 2, y = Y + 25;
		g->DrawImage(thumbnail->Data, x, y, thumbnail->Size.X, thumbnail->Size.Y, 255);
		g->DrawRect(x, y, thumbnail->Size.X, thumbnail->Size.Y, 180, 180, 180, 255);
	}
}

SaveUploadTask::SaveUploadTask(const SaveInfo& saveInfo) : save(std::make_unique<SaveInfo>(saveInfo)) {}

SaveUploadTask::~SaveUploadTask()
{
	// The wait belongs in this destructor: the save member is destroyed as soon as the body ends,
	// while a running DoWork would still be using it.
	Wait(); // DoWork uploads the save
}

SaveInfo SaveUploadTask::GetSave() const
{
	// Call this once the task is done: DoWork uses the same object and nothing here locks it.
	return *save;
}

bool SaveUploadTask::DoWork()
{
	SetProgress(-1);
	// Any result other than RequestOk counts as a failure.
	return Client::Instance().UploadSave(*save) == RequestOk;
}
