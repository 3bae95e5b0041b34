#pragma once

#include <cstddef>
#include <string>

class ControllerCallback;
class PreviewController;
class SaveInfo;
class SearchModel;
class SearchView;

// Drives the online search screen: turns the view's actions into searches, waits for
// typing to pause before searching, opens the preview and hands the save chosen there
// to the opener's callback. The game screen keeps one for its whole life, so the
// query, page and results survive closing the screen.
class SearchController
{
public:
	// Typing pauses this long before the search runs.
	static constexpr double QueryDelayMs = 600.0;
	// Longest query sent; the search box stops there too.
	static constexpr size_t MaxQueryLength = 256;

private:
	SearchModel* searchModel;                 // owned
	SearchView* searchView;                   // owned
	PreviewController* activePreview = nullptr; // owned; until it has exited
	ControllerCallback* callback;             // not owned; may be null
	double nextQueryTime = 0;                 // milliseconds, when the pending search is due
	std::string nextQuery;
	bool nextQueryDone = true;                // no delayed search pending

	class OpenCallback;

public:
	// Never set: the search screen lives as long as the game screen.
	bool HasExited = false;

	explicit SearchController(ControllerCallback* callback);
	~SearchController();
	SearchController(const SearchController&) = delete;
	SearchController& operator=(const SearchController&) = delete;

	SearchView* GetView() const { return searchView; }
	SearchModel* GetModel() const { return searchModel; }
	PreviewController* GetPreview() const { return activePreview; }
	SaveInfo* GetLoadedSave() const;
	// The opener has taken the chosen save; leaving again hands nothing over.
	void ReleaseLoadedSave();

	void Update();
	void Exit();
	void DoSearch(std::string query, bool now = false);
	void ChangeSort();
	void ShowOwn(bool show);
	void ShowFavourite(bool show);
	void NextPage();
	void PrevPage();
	void Selected(int saveID, bool selected);
	void ClearSelection();
	void OpenSave(int saveID, int saveDate);

	// Bulk actions on the selection (SearchBulkActions.cpp).
	void RemoveSelected();
	void UnpublishSelected();
	void FavouriteSelected();
	void removeSelectedC();
	void unpublishSelectedC();
};
