/*
 * Connects the stamp browser's window to its model: the view's buttons and tiles call in here, and
 * the model changes and notifies the view. Rescanning and deleting first open a prompt, whose
 * callback comes back to rescanStampsC or removeSelectedC; deletion then runs as a task that ends
 * in RefreshSavesList. A chosen stamp is only recorded at first, and Update closes the browser on
 * a later tick through Exit.
 */
#include "browsers/LocalBrowserController.h"

#include "browsers/LocalBrowserModel.h"
#include "browsers/LocalBrowserView.h"
#include "client/Client.h"
#include "client/Task.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/TaskWindow.h"
#include "game/Notification.h"
#include "ui/Engine.h"

#include <vector>

namespace
{
// Keeps a bare pointer, so the controller has to outlive the prompt. A result other than 1 leaves
// everything as it is.
class RescanConfirmation : public ConfirmDialogueCallback
{
	LocalBrowserController* controller;

public:
	explicit RescanConfirmation(LocalBrowserController* controller) : controller(controller) {}
	void ConfirmCallback(int result) override
	{
		if (result == 1)
			controller->rescanStampsC();
	}
};

class RemoveSelectedConfirmation : public ConfirmDialogueCallback
{
	LocalBrowserController* controller;

public:
	explicit RemoveSelectedConfirmation(LocalBrowserController* controller) : controller(controller) {}
	void ConfirmCallback(int result) override
	{
		if (result == 1)
			controller->removeSelectedC();
	}
};

// Deletes the stamps on its thread while its window is the top one, so nothing on
// the main thread uses the stamp list meanwhile.
class RemoveSavesTask : public Task
{
	// The task's own copy, so later changes to the selection do not reach the worker thread.
	std::vector<std::string> ids;
	LocalBrowserController* controller;
	Client& client;

public:
	RemoveSavesTask(std::vector<std::string> ids, LocalBrowserController* controller, Client& client)
		: ids(std::move(ids)), controller(controller), client(client)
	{
	}
	// Waits here because DoWork uses ids, which is already gone by the time the base destructor
	// runs.
	~RemoveSavesTask() override { Wait(); }

protected:
	bool DoWork() override
	{
		const float n = float(ids.size());
		for (size_t i = 0; i < ids.size(); ++i)
		{
			SetStatus("Deleting stamp [" + ids[i] + "] ...");
			client.DeleteStamp(ids[i]);
			// Three stamps give 33, 66 and 100; with none the loop does not run, so nothing is
			// divided by zero.
			SetProgress(int(float(i + 1) / n * 100.0f));
		}
		return true;
	}
	void AfterWork() override { controller->RefreshSavesList(); }
};

constexpr const char* RescanMessage =
	"Rescanning the stamps folder can find stamps added to the stamps folder or recover stamps when the "
	"stamps.def file has been lost or damaged. However, be warned that this will mess up the current sorting order";
}

LocalBrowserController::LocalBrowserController(ControllerCallback* callback)
	: LocalBrowserController(callback, Client::Instance())
{
}

LocalBrowserController::LocalBrowserController(ControllerCallback* callback, Client& client)
	: callback(callback), client(client)
{
	browserModel = new LocalBrowserModel(client);
	browserView = new LocalBrowserView();
	browserView->AttachController(this);
	// Registering notifies the view at once, still with an empty list; the first page follows from
	// UpdateSavesList.
	browserModel->AddObserver(browserView);
	browserModel->UpdateSavesList(1);
}

LocalBrowserController::~LocalBrowserController()
{
	// The engine has to let go of the view before it is deleted below.
	if (ui::Engine::Ref().GetWindow() == browserView)
		ui::Engine::Ref().CloseWindow();
	delete callback;
	delete browserModel;
	delete browserView;
}

SaveFile* LocalBrowserController::GetSave() const
{
	return browserModel->GetSave();
}

void LocalBrowserController::OpenSave(SaveFile* stamp)
{
	browserModel->SetSave(stamp);
}

void LocalBrowserController::Selected(const std::string& id, bool selected)
{
	if (selected)
		browserModel->SelectSave(id);
	else
		browserModel->DeselectSave(id);
}

void LocalBrowserController::NextPage()
{
	// The model takes any page number, so the limits are kept here and in PrevPage.
	if (browserModel->GetPageNum() < browserModel->GetPageCount())
		browserModel->UpdateSavesList(browserModel->GetPageNum() + 1);
}

void LocalBrowserController::PrevPage()
{
	if (browserModel->GetPageNum() > 1)
		browserModel->UpdateSavesList(browserModel->GetPageNum() - 1);
}

void LocalBrowserController::RescanStamps()
{
	new ConfirmPrompt("Rescan", RescanMessage, new RescanConfirmation(this));
}

void LocalBrowserController::rescanStampsC()
{
	// The rescan goes to the store only; the page has to be read again to show its result.
	browserModel->RescanStamps();
	browserModel->UpdateSavesList(browserModel->GetPageNum());
}

void LocalBrowserController::RemoveSelected()
{
	const size_t n = browserModel->GetSelected().size();
	new ConfirmPrompt("Delete stamps",
		"Are you sure you want to delete " + std::to_string(n) + " stamp" + (n > 1 ? "s" : ""),
		new RemoveSelectedConfirmation(this));
}

void LocalBrowserController::removeSelectedC()
{
	new TaskWindow("Removing saves", new RemoveSavesTask(browserModel->GetSelected(), this, client), true);
}

void LocalBrowserController::RefreshSavesList()
{
	// The deleted ids leave the selection first, which also hides the Delete button.
	browserModel->ClearSelected();
	browserModel->UpdateSavesList(browserModel->GetPageNum());
}

void LocalBrowserController::Update()
{
	if (browserModel->GetSave() && !HasExited)
		Exit();
}

void LocalBrowserController::Exit()
{
	if (HasExited)
		return; // the callback hears of the end once
	if (ui::Engine::Ref().GetWindow() == browserView)
		ui::Engine::Ref().CloseWindow();
	// HasExited is written after this call, so ControllerExit must not delete the controller.
	if (callback)
		callback->ControllerExit();
	HasExited = true;
}
