#pragma once

#include <memory>
#include <string>
#include <vector>

class Client;
class LocalBrowserView;
class SaveFile;

// The stamp browser's state: the page shown, its stamps, the stamps selected for
// deletion (kept across pages) and the stamp the user chose. Main thread.
class LocalBrowserModel
{
public:
	static constexpr int PageSize = 20;

private:
	Client& client;                           // the stamp store; not owned
	std::vector<std::string> selected;        // ids in the order selected, no duplicates
	std::unique_ptr<SaveFile> stamp;          // a copy of the chosen stamp; null until chosen
	std::vector<std::string> stampIDs;        // ids of the current page
	std::vector<SaveFile*> savesList;         // its readable stamps, handed to the view's tiles
	std::vector<LocalBrowserView*> observers; // not owned
	int currentPage = 1;                      // counted from 1

public:
	explicit LocalBrowserModel(Client& client);
	virtual ~LocalBrowserModel();

	// Registers the view and tells it the whole state at once.
	void AddObserver(LocalBrowserView* observer);
	int GetPageNum() const { return currentPage; }
	// At least 1.
	int GetPageCount() const;
	std::vector<SaveFile*> GetSavesList() const { return savesList; }
	std::vector<std::string> GetSelected() const { return selected; }
	void SelectSave(const std::string& id);
	void DeselectSave(const std::string& id);
	void ClearSelected();
	void RescanStamps();
	// Reads the stamps of the page; the page is taken as given.
	void UpdateSavesList(int pageNumber);
	SaveFile* GetSave() const { return stamp.get(); }
	// Keeps a copy; the caller keeps its own.
	void SetSave(SaveFile* file);

private:
	void NotifySelectedChanged();
	void NotifySavesListChanged();
	void NotifyPageChanged();
};
