// The search screen's actions on every selected save: delete, unpublish, favourite.
// Each runs one request per save in a background task behind a progress window.
#include "browsers/SearchController.h"

#include "browsers/SearchModel.h"
#include "client/Client.h"
#include "client/Task.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/TaskWindow.h"

#include <string>
#include <vector>

namespace
{
// What one kind of bulk task says and sends for each save.
struct BulkKind
{
	const char* before; // status while the request runs: before + id + "] ..."
	const char* failed; // status after a refused request, in the failure colour
	RequestStatus (*send)(int saveID);
};

const BulkKind Remove{"Deleting save [", "Failed to delete [", [](int id) { return Client::Instance().DeleteSave(id); }};
const BulkKind Unpublish{"Hiding save [", "Failed to hide [", [](int id) { return Client::Instance().UnpublishSave(id); }};
const BulkKind Favourite{"Favouring save [", "Failed to favourite [",
	[](int id) { return Client::Instance().FavouriteSave(id, true); }};
const BulkKind Unfavourite{"Unfavouring save [", "Failed to remove [",
	[](int id) { return Client::Instance().FavouriteSave(id, false); }};

// One request per save; a refusal only changes the status line, and the task always
// succeeds so the window never shows an error.
class BulkSavesTask : public Task
{
	const BulkKind& kind;
	std::vector<int> saves;

public:
	BulkSavesTask(const BulkKind& kind, std::vector<int> saves) : kind(kind), saves(std::move(saves)) {}
	~BulkSavesTask() override { Wait(); }

protected:
	bool DoWork() override
	{
		const size_t n = saves.size();
		for (size_t i = 0; i < n; ++i)
		{
			const std::string id = std::to_string(saves[i]);
			SetStatus(kind.before + id + "] ...");
			if (kind.send(saves[i]) != RequestOk)
				SetStatus("\bo" + std::string(kind.failed) + id + "] ...");
			SetProgress(int(float(i + 1) / float(n) * 100.0f));
		}
		return true;
	}
};

class Confirmation : public ConfirmDialogueCallback
{
	SearchController* controller;
	void (SearchController::*confirmed)();

public:
	Confirmation(SearchController* controller, void (SearchController::*confirmed)()) :
		controller(controller), confirmed(confirmed)
	{
	}
	void ConfirmCallback(int result) override
	{
		if (result == 1)
			(controller->*confirmed)();
	}
};

std::string CountOfSaves(size_t n)
{
	return std::to_string(n) + " save" + (n > 1 ? "s" : "");
}

void RunBulk(SearchModel* model, const char* title, const BulkKind& kind)
{
	new TaskWindow(title, new BulkSavesTask(kind, model->GetSelected()), true);
	model->ClearSelected();
}
}

void SearchController::RemoveSelected()
{
	new ConfirmPrompt("Delete saves", "Are you sure you want to delete " + CountOfSaves(searchModel->GetSelected().size()),
		new Confirmation(this, &SearchController::removeSelectedC));
}

void SearchController::UnpublishSelected()
{
	new ConfirmPrompt("Unpublish saves", "Are you sure you want to hide " + CountOfSaves(searchModel->GetSelected().size()),
		new Confirmation(this, &SearchController::unpublishSelectedC));
}

void SearchController::removeSelectedC()
{
	RunBulk(searchModel, "Removing saves", Remove);
	// At once, while the task runs: the page may still show saves not yet deleted.
	searchModel->UpdateSaveList(searchModel->GetPageNum(), searchModel->GetLastQuery());
}

void SearchController::unpublishSelectedC()
{
	RunBulk(searchModel, "Unpublishing saves", Unpublish);
	searchModel->UpdateSaveList(searchModel->GetPageNum(), searchModel->GetLastQuery());
}

void SearchController::FavouriteSelected()
{
	if (searchModel->GetShowFavourite())
		RunBulk(searchModel, "Unfavouring saves", Unfavourite);
	else
		RunBulk(searchModel, "Favouring saves", Favourite);
}
