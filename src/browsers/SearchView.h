#pragma once

#include "client/ClientListener.h"
#include "ui/Window.h"

#include <string>
#include <vector>

class SearchController;
class SearchModel;

namespace ui
{
class Button;
class Label;
class RichLabel;
class SaveButton;
class Textbox;
}

// The online save browser's window: a page of save tiles, the search box, sort and
// filter toggles, the tag cloud with the message of the day, page buttons and the
// buttons acting on the selected saves. Every widget forwards to the controller;
// everything shown comes from the model or the Client.
class SearchView : public ui::Window, public ClientListener
{
	SearchController* controller = nullptr; // not owned
	std::vector<ui::SaveButton*> saveButtons; // the page's tiles, grid order
	std::vector<ui::Button*> tagButtons;
	ui::Button* favButton;
	ui::Button* nextButton;
	ui::Button* previousButton;
	ui::Label* errorLabel = nullptr;  // only while the list is empty
	ui::Textbox* searchField;
	ui::Label* pageLabel;
	ui::Label* tagsLabel;             // owned; added only while tags show
	ui::RichLabel* motdLabel;         // owned; likewise
	ui::Button* sortButton;
	ui::Button* ownButton;
	ui::Component* loadingSpinner;
	ui::Button* removeSelected;
	ui::Button* unpublishSelected;
	ui::Button* favouriteSelected;
	ui::Button* clearSelection;

	bool tagsShown = false; // tagsLabel and motdLabel are components now

public:
	SearchView();
	~SearchView() override;

	void AttachController(SearchController* c) { controller = c; }
	SearchController* GetController() const { return controller; }

	void NotifySaveListChanged(SearchModel* model);
	void NotifyTagListChanged(SearchModel* model);
	void NotifyPageChanged(SearchModel* model);
	void NotifySortChanged(SearchModel* model);
	void NotifyShowOwnChanged(SearchModel* model);
	void NotifyShowFavouriteChanged(SearchModel* model);
	void NotifySelectedChanged(SearchModel* model);
	void NotifyAuthUserChanged(Client* sender) override;
	void NotifyMessageOfTheDay(Client* sender) override;

	// Puts the query into the box and searches for it at once.
	virtual void Search(std::string query);
	void ClearSearch();
	void CheckAccess();

	void OnTick(float dt) override;
	void OnTryOkay(int method) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// For tests and the controller.
	const std::vector<ui::SaveButton*>& GetSaveButtons() const { return saveButtons; }
	const std::vector<ui::Button*>& GetTagButtons() const { return tagButtons; }
	ui::Label* GetErrorLabel() const { return errorLabel; }
	ui::Label* GetPageLabel() const { return pageLabel; }
	ui::Textbox* GetSearchField() const { return searchField; }
	ui::Button* GetSortButton() const { return sortButton; }
	ui::Button* GetOwnButton() const { return ownButton; }
	ui::Button* GetFavButton() const { return favButton; }
	ui::Button* GetNextButton() const { return nextButton; }
	ui::Button* GetPreviousButton() const { return previousButton; }
	ui::Button* GetRemoveSelected() const { return removeSelected; }
	ui::Button* GetUnpublishSelected() const { return unpublishSelected; }
	ui::Button* GetFavouriteSelected() const { return favouriteSelected; }
	ui::Button* GetClearSelection() const { return clearSelection; }
	ui::Component* GetLoadingSpinner() const { return loadingSpinner; }
	bool GetTagsShown() const { return tagsShown; }
};
