/*
 * Fetches run on two worker threads, one for the save list and one for the tags, and their results
 * cross to the main thread in Update. UpdateSaveList resets the shown state, notifies the views
 * and starts the workers; each worker stores its result in its own fields and raises a finished
 * flag. Update sees the flag, joins the thread, moves the result into the shown state and notifies
 * again. The setters leave sort and filters alone while the list worker runs, because it reads
 * them without a lock.
 */
#include "browsers/SearchModel.h"

#include "browsers/SearchView.h"
#include "client/Client.h"
#include "client/SaveInfo.h"

#include <algorithm>
#include <system_error>

SearchModel::~SearchModel()
{
	// A worker still running writes into this model; wait for it before the members go.
	if (updateSaveListThread.joinable())
		updateSaveListThread.join();
	if (updateTagListThread.joinable())
		updateTagListThread.join();
	if (workerSaveList)
		for (SaveInfo* save : *workerSaveList)
			delete save;
	delete workerSaveList;
	delete workerTagList;
	delete loadedSave;
}

int SearchModel::GetPageCount() const
{
	// Rounds up: 41 results give 60 / 20 = 3 pages, while 0 results give 0, which is raised to 1.
	return std::max(1, (resultCount + PageSize - 1) / PageSize);
}

std::string SearchModel::Category() const
{
	std::string category;
	if (showFavourite)
		category = "Favourites";
	// Tested last, so it wins over favourites when both are set; without a signed-in user the
	// earlier value stands.
	if (showOwn)
	{
		const User user = Client::Instance().GetAuthUser();
		if (user.ID)
			category = "by:" + user.Username;
	}
	return category;
}

void SearchModel::AddObserver(SearchView* observer)
{
	observers.push_back(observer);
	observer->NotifySaveListChanged(this);
	observer->NotifyPageChanged(this);
	observer->NotifySortChanged(this);
	observer->NotifyShowOwnChanged(this);
	observer->NotifyTagListChanged(this);
}

void SearchModel::SetSort(const std::string& sort)
{
	if (!updateSaveListWorking)
		currentSort = sort;
	// Sent even when the change was refused, so the views can return to the value still in force.
	notifySortChanged();
}

void SearchModel::SetShowOwn(bool show)
{
	if (!updateSaveListWorking && show != showOwn)
		showOwn = show;
	notifyShowOwnChanged();
}

void SearchModel::SetShowFavourite(bool show)
{
	if (show != showFavourite && !updateSaveListWorking)
		showFavourite = show;
	notifyShowFavouriteChanged();
}

void SearchModel::SelectSave(int saveID)
{
	if (std::find(selected.begin(), selected.end(), saveID) != selected.end())
		return;
	selected.push_back(saveID);
	notifySelectedChanged();
}

void SearchModel::DeselectSave(int saveID)
{
	const auto end = std::remove(selected.begin(), selected.end(), saveID);
	if (end == selected.end())
		return;
	selected.erase(end, selected.end());
	notifySelectedChanged();
}

void SearchModel::ClearSelected()
{
	selected.clear();
	notifySelectedChanged();
}

void SearchModel::SetLoadedSave(const SaveInfo* save)
{
	SaveInfo* previous = loadedSave;
	// The copy is made before the old one is deleted, so passing the model's own loadedSave works.
	loadedSave = save ? new SaveInfo(*save) : nullptr;
	delete previous;
}

bool SearchModel::StartWorker(std::thread& thread, void (SearchModel::*work)())
{
	try
	{
		// Assigning to a std::thread that is still joinable ends the program. The working flags
		// prevent that: they hold back a new fetch until Update has joined the last thread.
		thread = std::thread(work, this);
		return true;
	}
	catch (const std::system_error&)
	{
		return false;
	}
}

void SearchModel::UpdateSaveList(int pageNumber, const std::string& query)
{
	if (updateSaveListWorking || updateTagListWorking)
		return;
	lastQuery = query;
	lastError.clear();
	saveListLoaded = false;
	currentPage = pageNumber;
	saveList.clear();
	showTags = pageNumber == 1 && !showOwn && !showFavourite && currentSort == "best" && query.empty();

	notifySaveListChanged();
	notifyTagListChanged();
	notifyPageChanged();
	selected.clear();
	notifySelectedChanged();

	// A tag list that has arrived is kept and not fetched again; an empty one is asked for on the
	// next plain first page.
	if (showTags && tagList.empty())
	{
		updateTagListFinished = false;
		updateTagListWorking = StartWorker(updateTagListThread, &SearchModel::TagWork);
	}
	// Must come before the start: a flag left over from the last fetch would make Update join at
	// once and block, and a later reset could wipe out the new worker's signal.
	updateSaveListFinished = false;
	updateSaveListWorking = StartWorker(updateSaveListThread, &SearchModel::ListWork);
	if (!updateSaveListWorking)
	{
		// No thread: the screen shows the failure instead of waiting for ever.
		saveListLoaded = true;
		lastError = "Could not start the search";
		notifySaveListChanged();
	}
}

void SearchModel::ListWork()
{
	const std::string sort = currentSort == "new" ? "date" : "votes";
	// The first argument is the number of saves to skip: page 3 gives (3 - 1) * 20 = 40.
	workerSaveList = Client::Instance().SearchSaves((currentPage - 1) * PageSize, PageSize, lastQuery, sort,
		Category(), workerResultCount);
	// Has to be the worker's last step, as it tells Update that the result fields are complete.
	updateSaveListFinished.store(true, std::memory_order_release);
}

void SearchModel::TagWork()
{
	int total = 0;
	workerTagList = Client::Instance().GetTags(0, TagCount, "", total);
	updateTagListFinished.store(true, std::memory_order_release);
}

void SearchModel::Update()
{
	if (updateSaveListWorking && updateSaveListFinished.load(std::memory_order_acquire))
	{
		updateSaveListWorking = false;
		lastError.clear();
		saveListLoaded = true;
		updateSaveListThread.join();
		if (workerSaveList)
		{
			saveList = std::move(*workerSaveList);
			delete workerSaveList;
			workerSaveList = nullptr;
		}
		// An empty list can mean a failure or simply no matches, so the client's error text is
		// taken in both cases.
		if (saveList.empty())
			lastError = Client::Instance().GetLastError();
		// Set before the page notification, so that GetPageCount already uses the new total.
		resultCount = workerResultCount;
		notifyPageChanged();
		notifySaveListChanged();
	}
	if (updateTagListWorking && updateTagListFinished.load(std::memory_order_acquire))
	{
		updateTagListWorking = false;
		updateTagListThread.join();
		if (workerTagList)
		{
			tagList = std::move(*workerTagList);
			delete workerTagList;
			workerTagList = nullptr;
		}
		notifyTagListChanged();
	}
}

// One loop per notification, over the views in the order they were added.
#define SEARCH_NOTIFY(method, call)          \
	void SearchModel::method()               \
	{                                        \
		for (SearchView* view : observers)   \
			view->call(this);                \
	}
// The loops walk observers directly, so a handler must not call AddObserver: growing the vector
// would invalidate the iteration.
SEARCH_NOTIFY(notifySaveListChanged, NotifySaveListChanged)
SEARCH_NOTIFY(notifyTagListChanged, NotifyTagListChanged)
SEARCH_NOTIFY(notifyPageChanged, NotifyPageChanged)
SEARCH_NOTIFY(notifySortChanged, NotifySortChanged)
SEARCH_NOTIFY(notifyShowOwnChanged, NotifyShowOwnChanged)
SEARCH_NOTIFY(notifyShowFavouriteChanged, NotifyShowFavouriteChanged)
SEARCH_NOTIFY(notifySelectedChanged, NotifySelectedChanged)
#undef SEARCH_NOTIFY
