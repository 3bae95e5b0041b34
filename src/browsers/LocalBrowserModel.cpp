/*
 * Holds the page of stamps shown, the selected ids and the chosen stamp. Changes of page, list and
 * selection are passed on to the observers; the chosen stamp is not announced and has to be asked
 * for. UpdateSavesList reads a page from the client and the view's tiles take over its stamps, so
 * the raw pointers in savesList last only as long as those tiles.
 */
#include "browsers/LocalBrowserModel.h"

#include "browsers/LocalBrowserView.h"
#include "client/Client.h"
#include "client/SaveFile.h"

#include <algorithm>

LocalBrowserModel::LocalBrowserModel(Client& client) : client(client)
{
}

// The stamps of savesList belong to the view's tiles.
LocalBrowserModel::~LocalBrowserModel() = default;

void LocalBrowserModel::AddObserver(LocalBrowserView* observer)
{
	observers.push_back(observer);
	observer->NotifySavesListChanged(this);
	observer->NotifyPageChanged(this);
}

int LocalBrowserModel::GetPageCount() const
{
	const int count = client.GetStampsCount();
	// Rounds up: 41 stamps give 60 / 20 = 3 pages, 40 give 2, and none gives 0, raised to 1.
	return std::max(1, (count + PageSize - 1) / PageSize);
}

void LocalBrowserModel::SelectSave(const std::string& id)
{
	if (std::find(selected.begin(), selected.end(), id) != selected.end())
		return;
	selected.push_back(id);
	NotifySelectedChanged();
}

void LocalBrowserModel::DeselectSave(const std::string& id)
{
	// remove moves the other ids forward and returns their new end; if that is still end(), the id
	// was not selected and nobody needs telling.
	const auto kept = std::remove(selected.begin(), selected.end(), id);
	if (kept == selected.end())
		return;
	selected.erase(kept, selected.end());
	NotifySelectedChanged();
}

void LocalBrowserModel::ClearSelected()
{
	selected.clear();
	NotifySelectedChanged();
}

void LocalBrowserModel::RescanStamps()
{
	client.RescanStamps();
}

void LocalBrowserModel::UpdateSavesList(int pageNumber)
{
	savesList.clear(); // the old tiles delete their stamps as the view drops them
	currentPage = pageNumber;
	NotifyPageChanged();
	NotifySavesListChanged();
	// Page 3 starts at offset 40. A stamp for which GetStamp returns null is skipped, so the list
	// can be shorter than stampIDs.
	stampIDs = client.GetStamps((pageNumber - 1) * PageSize, PageSize);
	for (const std::string& id : stampIDs)
		if (SaveFile* file = client.GetStamp(id))
			savesList.push_back(file);
	NotifySavesListChanged();
}

void LocalBrowserModel::SetSave(SaveFile* file)
{
	// Copied because the original belongs to a tile and goes when the tiles are replaced.
	stamp = file ? std::make_unique<SaveFile>(*file) : nullptr;
}

void LocalBrowserModel::NotifySelectedChanged()
{
	for (LocalBrowserView* observer : observers)
		observer->NotifySelectedChanged(this);
}

void LocalBrowserModel::NotifySavesListChanged()
{
	for (LocalBrowserView* observer : observers)
		observer->NotifySavesListChanged(this);
}

void LocalBrowserModel::NotifyPageChanged()
{
	for (LocalBrowserView* observer : observers)
		observer->NotifyPageChanged(this);
}
