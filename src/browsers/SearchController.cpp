/*
 * Each user action here changes the model's state and then asks it for a list page: page 1 for a
 * new query, sort or filter, a neighbouring page for paging. Update must be called regularly,
 * because it fires a delayed search, lets the model take over finished fetches and then disposes
 * of a preview that has exited. A save opened in the preview reaches the model as a copy through
 * OpenCallback; Update then closes the search window and notifies the opener through its callback.
 */
#include "browsers/SearchController.h"

#include "browsers/PreviewController.h"
#include "browsers/PreviewView.h"
#include "browsers/SearchModel.h"
#include "browsers/SearchView.h"
#include "client/Client.h"
#include "common/Clock.h"
#include "game/Notification.h"
#include "ui/Engine.h"

namespace
{
void CloseIfCurrent(ui::Window* window)
{
	// CloseWindow takes no argument, so this check keeps it from being called while some other
	// window is current.
	if (ui::Engine::Ref().GetWindow() == window)
		ui::Engine::Ref().CloseWindow();
}

bool SignedIn()
{
	return Client::Instance().GetAuthUser().ID != 0;
}
}

// Takes the preview's save into the model when the user pressed "Open" there.
class SearchController::OpenCallback : public ControllerCallback
{
	SearchController* controller;

public:
	explicit OpenCallback(SearchController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		// Leaving the preview without "Open" stores null, which also clears a save chosen earlier.
		PreviewController* preview = controller->activePreview;
		SaveInfo* save = preview && preview->GetDoOpen() ? preview->GetSave() : nullptr;
		controller->searchModel->SetLoadedSave(save);
	}
};

SearchController::SearchController(ControllerCallback* callback) :
	searchModel(new SearchModel()), searchView(new SearchView()), callback(callback)
{
	// AddObserver notifies the view straight away, before it has a controller, so those handlers
	// must not rely on one.
	searchModel->AddObserver(searchView);
	searchView->AttachController(this);
	searchModel->UpdateSaveList(1, "");
}

SearchController::~SearchController()
{
	// The preview goes first because its OpenCallback reaches into this controller and the model.
	delete activePreview;
	CloseIfCurrent(searchView);
	delete searchModel;
	delete searchView;
}

SaveInfo* SearchController::GetLoadedSave() const
{
	return searchModel->GetLoadedSave();
}

void SearchController::ReleaseLoadedSave()
{
	searchModel->SetLoadedSave(nullptr);
}

void SearchController::Update()
{
	if (!nextQueryDone && double(fenmoss::Milliseconds()) > nextQueryTime)
	{
		nextQueryDone = true;
		searchModel->UpdateSaveList(1, nextQuery);
	}
	searchModel->Update();
	// A stored save tells "Open" from a plain exit, after which the search screen stays up.
	if (activePreview && activePreview->HasExited)
	{
		delete activePreview;
		activePreview = nullptr;
		if (searchModel->GetLoadedSave())
		{
			CloseIfCurrent(searchView);
			if (callback)
				callback->ControllerExit();
		}
	}
}

void SearchController::Exit()
{
	CloseIfCurrent(searchView);
	if (callback)
		callback->ControllerExit();
}

void SearchController::DoSearch(std::string query, bool now)
{
	if (query.size() > MaxQueryLength)
		query.resize(MaxQueryLength);
	nextQuery = std::move(query);
	if (now)
	{
		nextQueryDone = true;
		searchModel->UpdateSaveList(1, nextQuery);
		return;
	}
	// Each call restarts the wait: text entered at 0 ms and again at 400 ms gives one search, at
	// the first Update after 1000 ms.
	nextQueryDone = false;
	nextQueryTime = double(fenmoss::Milliseconds()) + QueryDelayMs;
}

void SearchController::ChangeSort()
{
	searchModel->SetSort(searchModel->GetSort() != "new" ? "new" : "best");
	searchModel->UpdateSaveList(1, searchModel->GetLastQuery());
}

// The own and favourites filters exclude each other. While a list fetch runs neither may move, so
// the notify calls only send the views the kept values.
void SearchController::ShowOwn(bool show)
{
	const bool fetching = searchModel->GetFetching();
	if (SignedIn())
	{
		if (searchModel->GetShowFavourite() && !fetching)
			searchModel->SetShowFavourite(false);
		else
			searchModel->notifyShowFavouriteChanged();
		if (!fetching && show != searchModel->GetShowOwn())
			searchModel->SetShowOwn(show);
		else
			searchModel->notifyShowOwnChanged();
	}
	else if (!fetching && searchModel->GetShowOwn())
		searchModel->SetShowOwn(false);
	else
		searchModel->notifyShowOwnChanged();
	searchModel->UpdateSaveList(1, searchModel->GetLastQuery());
}

void SearchController::ShowFavourite(bool show)
{
	bool wanted = false;
	if (SignedIn())
	{
		if (!searchModel->GetFetching() && searchModel->GetShowOwn())
			searchModel->SetShowOwn(false);
		else
			searchModel->notifyShowOwnChanged();
		wanted = show;
	}
	// When signed out, wanted is still false, so this can only turn the filter off.
	searchModel->SetShowFavourite(wanted);
	searchModel->UpdateSaveList(1, searchModel->GetLastQuery());
}

void SearchController::NextPage()
{
	if (searchModel->GetPageNum() < searchModel->GetPageCount())
		searchModel->UpdateSaveList(searchModel->GetPageNum() + 1, searchModel->GetLastQuery());
}

void SearchController::PrevPage()
{
	if (searchModel->GetPageNum() > 1)
		searchModel->UpdateSaveList(searchModel->GetPageNum() - 1, searchModel->GetLastQuery());
}

void SearchController::Selected(int saveID, bool selected)
{
	if (!SignedIn())
		return;
	if (selected)
		searchModel->SelectSave(saveID);
	else
		searchModel->DeselectSave(saveID);
}

void SearchController::ClearSelection()
{
	searchModel->ClearSelected();
}

void SearchController::OpenSave(int saveID, int saveDate)
{
	delete activePreview;
	activePreview = new PreviewController(saveID, saveDate, new OpenCallback(this));
	ui::Engine::Ref().ShowWindow(activePreview->GetView());
}
