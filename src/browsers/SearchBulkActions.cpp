// The search screen's actions on every selected save: delete, unpublish, favourite.
// Each runs one request per save in a background task behind a progress window.
#include "browsers/SearchController.h"
#include "browsers/SearchBulkActions.h"

#include "browsers/SearchModel.h"
#include "client/Client.h"
#include "client/Task.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/TaskWindow.h"

#include <string>
#include <vector>

namespace
{
// What one kind of bulk task says for each save.
struct BulkKind
{
	const char* title;  // of the progress window
	const char* before; // status while the request runs: before + id + "] ..."
	const char* failed; // status after a refused request, in the failure colour
};

const BulkKind& KindOf(BulkAction action)
{
	static const BulkKind kinds[] = {
		{"Removing saves", "Deleting save [", "Failed to delete ["},
		{"Unpublishing saves", "Hiding save [", "Failed to hide ["},
		{"Favouring saves", "Favouring save [", "Failed to favourite ["},
		{"Unfavouring saves", "Unfavouring save [", "Failed to remove ["},
	};
	return kinds[int(action)];
}

RequestStatus ClientRequest(BulkAction action, int id)
{
	Client& client = Client::Instance();
	switch (action)
	{
	case BulkAction::Remove:
		return client.DeleteSave(id);
	case BulkAction::Unpublish:
		return client.UnpublishSave(id);
	case BulkAction::Favourite:
		return client.FavouriteSave(id, true);
	case BulkAction::Unfavourite:
		break;
	}
	return client.FavouriteSave(id, false);
}

// One request per save; a refusal only changes the status line, and the task always
// succeeds so the window never shows an error.
class BulkSavesTask : public Task
{
	const BulkKind& kind;
	std::vector<int> saves;
	BulkSender send;

public:
	BulkSavesTask(const BulkKind& kind, std::vector<int> saves, BulkSender send) :
		kind(kind), saves(std::move(saves)), send(std::move(send))
	{
	}
	~BulkSavesTask() override { Wait(); }

protected:
	bool DoWork() override
	{
		const size_t n = saves.size();
		for (size_t i = 0; i < n; ++i)
		{
			const std::string id = std::to_string(saves[i]);
			SetStatus(kind.before + id + "] ...");
			if (send(saves[i]) != RequestOk)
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

void RunBulk(SearchModel* model, BulkAction action)
{
	new TaskWindow(KindOf(action).title, NewBulkSavesTask(action, model->GetSelected()), true);
	model->ClearSelected();
}
}

Task* NewBulkSavesTask(BulkAction action, std::vector<int> saves, BulkSender send)
{
	if (!send)
		send = [action](int id) { return ClientRequest(action, id); };
	return new BulkSavesTask(KindOf(action), std::move(saves), std::move(send));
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
	RunBulk(searchModel, BulkAction::Remove);
	// At once, while the task runs: the page may still show saves not yet deleted.
	searchModel->UpdateSaveList(searchModel->GetPageNum(), searchModel->GetLastQuery());
}

void SearchController::unpublishSelectedC()
{
	RunBulk(searchModel, BulkAction::Unpublish);
	searchModel->UpdateSaveList(searchModel->GetPageNum(), searchModel->GetLastQuery());
}

void SearchController::FavouriteSelected()
{
	if (searchModel->GetShowFavourite())
		RunBulk(searchModel, BulkAction::Unfavourite);
	else
		RunBulk(searchModel, BulkAction::Favourite);
}
