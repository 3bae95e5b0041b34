#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SaveInfo;
class SearchView;

// What the online search screen shows: one page of the server's saves for a query,
// sort and filter, the tag cloud, and the saves selected for bulk actions. The list
// and the tag cloud are fetched on worker threads and taken over by Update on the
// main thread. The SaveInfo records of a list go to the view's tiles, which delete
// them; the model never does.
class SearchModel
{
public:
	static constexpr int PageSize = 20; // saves a page
	static constexpr int TagCount = 24; // tags in the cloud

private:
	SaveInfo* loadedSave = nullptr;          // owned copy of the save opened from the preview
	std::string currentSort = "best";        // "best" (votes) or "new" (date)
	std::string lastQuery;                   // query of the shown (or loading) list
	std::string lastError;                   // of the last list fetch; empty while loading
	std::vector<int> selected;               // save ids in selection order, no duplicates
	std::vector<SearchView*> observers;      // not owned
	std::vector<SaveInfo*> saveList;         // handed over to the view
	std::vector<std::pair<std::string, int>> tagList; // tag and use count, server order
	int currentPage = 1;                     // 1-based
	int resultCount = 0;                     // total matches of the taken-over list
	bool showOwn = false;
	bool showFavourite = false;
	bool showTags = true;                    // the tag cloud belongs on this page
	bool saveListLoaded = false;             // the current fetch has been taken over

	// List worker: reads the query fields above, which stay put while it works.
	bool updateSaveListWorking = false;
	std::atomic<bool> updateSaveListFinished{false};
	std::thread updateSaveListThread;
	int workerResultCount = 0;
	std::vector<SaveInfo*>* workerSaveList = nullptr; // read only after the join

	bool updateTagListWorking = false;
	std::atomic<bool> updateTagListFinished{false};
	std::thread updateTagListThread;
	std::vector<std::pair<std::string, int>>* workerTagList = nullptr;

	void ListWork();
	void TagWork();
	bool StartWorker(std::thread& thread, void (SearchModel::*work)());

public:
	SearchModel() = default;
	// Waits for running workers, then frees what they returned (their records were
	// never handed to a view).
	~SearchModel();
	SearchModel(const SearchModel&) = delete;
	SearchModel& operator=(const SearchModel&) = delete;

	int GetPageNum() const { return currentPage; }
	int GetPageCount() const;
	std::string GetSort() const { return currentSort; }
	std::string GetLastQuery() const { return lastQuery; }
	std::string GetLastError() const { return lastError; }
	bool GetShowOwn() const { return showOwn; }
	bool GetShowFavourite() const { return showFavourite; }
	bool GetShowTags() const { return showTags; }
	bool GetSavesLoaded() const { return saveListLoaded; }
	bool GetFetching() const { return updateSaveListWorking; }
	// No worker of either kind is running, so a search would start.
	bool GetIdle() const { return !updateSaveListWorking && !updateTagListWorking; }
	std::vector<SaveInfo*> GetSaveList() const { return saveList; }
	std::vector<std::pair<std::string, int>> GetTagList() const { return tagList; }
	std::vector<int> GetSelected() const { return selected; }
	SaveInfo* GetLoadedSave() const { return loadedSave; }
	// The search category the list worker sends for the filters and the session.
	std::string Category() const;

	void AddObserver(SearchView* observer);
	void SetSort(const std::string& sort);
	void SetShowOwn(bool show);
	void SetShowFavourite(bool show);
	void SelectSave(int saveID);
	void DeselectSave(int saveID);
	void ClearSelected();
	// Stores a deep copy (null clears).
	void SetLoadedSave(const SaveInfo* save);
	// Starts fetching a page; dropped while any fetch runs.
	void UpdateSaveList(int pageNumber, const std::string& query);
	// Main thread, once a frame: takes over finished fetches.
	void Update();

	void notifySaveListChanged();
	void notifyTagListChanged();
	void notifyPageChanged();
	void notifySortChanged();
	void notifyShowOwnChanged();
	void notifyShowFavouriteChanged();
	void notifySelectedChanged();
};
