/*
 * Lays out the stamp browser: a grid of tiles above a bar with the page label and buttons. Clicks,
 * wheel and keys go to the controller, and the model answers through the Notify methods, which
 * bring the tiles, the page label and the selection marks in line with its state. Each tile owns
 * the stamp it shows, so replacing the tiles frees the old stamps. A controller has to be attached
 * before any input or tick, as the handlers use it unchecked.
 */
#include "browsers/LocalBrowserView.h"

#include "browsers/LocalBrowserController.h"
#include "browsers/LocalBrowserModel.h"
#include "client/SaveFile.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SaveButton.h"

#include <algorithm>
#include <string>

namespace
{
// A button that runs one controller operation.
class ControllerAction : public ui::ButtonAction
{
	LocalBrowserView* view;
	void (LocalBrowserController::*operation)();

public:
	ControllerAction(LocalBrowserView* view, void (LocalBrowserController::*operation)())
		: view(view), operation(operation)
	{
	}
	// The controller is looked up at the click, since the actions are made in the view's
	// constructor, before one is attached.
	void ActionCallback(ui::Button*) override { (view->GetController()->*operation)(); }
};

class SaveOpenAction : public ui::SaveButtonAction
{
	LocalBrowserView* view;

public:
	explicit SaveOpenAction(LocalBrowserView* view) : view(view) {}
	void ActionCallback(ui::SaveButton* sender) override
	{
		// OpenSave ends in a copy kept by the model, so the tile keeps its own stamp.
		if (sender->GetSaveFile())
			view->GetController()->OpenSave(sender->GetSaveFile());
	}
	void SelectedCallback(ui::SaveButton* sender) override
	{
		if (sender->GetSaveFile())
			view->GetController()->Selected(sender->GetSaveFile()->GetFileName(), sender->GetSelected());
	}
};

ui::Button* BarButton(ui::Point position, ui::Point size, const std::string& text, ui::ButtonAction* action)
{
	auto* button = new ui::Button(position, size, text);
	button->SetActionCallback(action);
	return button;
}
}

LocalBrowserView::LocalBrowserView() : ui::Window(ui::Point(0, 0), ui::Point(629, 424))
{
	pageLabel = new ui::Label(ui::Point(51, 406), ui::Point(527, 16), "Loading...");
	AddComponent(pageLabel);

	nextButton = BarButton(ui::Point(577, 406), ui::Point(50, 16), "Next \x95",
		new ControllerAction(this, &LocalBrowserController::NextPage));
	nextButton->Appearance.HorizontalAlign = 2;
	AddComponent(nextButton);

	previousButton = BarButton(ui::Point(1, 406), ui::Point(50, 16), "\x96 Prev",
		new ControllerAction(this, &LocalBrowserController::PrevPage));
	previousButton->Appearance.HorizontalAlign = 0;
	AddComponent(previousButton);

	undeleteButton = BarButton(ui::Point(507, 406), ui::Point(60, 16), "Rescan",
		new ControllerAction(this, &LocalBrowserController::RescanStamps));
	AddComponent(undeleteButton);

	removeSelected = BarButton(ui::Point(264, 406), ui::Point(100, 16), "Delete",
		new ControllerAction(this, &LocalBrowserController::RemoveSelected));
	removeSelected->Visible = false;
	AddComponent(removeSelected);
}

// The window deletes its components, the tiles and their stamps among them.
LocalBrowserView::~LocalBrowserView() = default;

void LocalBrowserView::NotifyPageChanged(LocalBrowserModel* sender)
{
	const int page = sender->GetPageNum(), count = sender->GetPageCount();
	pageLabel->SetText("Page " + std::to_string(page) + " of " + std::to_string(count));
	// The count is at least 1, so on a single page both buttons are hidden.
	previousButton->Visible = page != 1;
	nextButton->Visible = page != count;
}

void LocalBrowserView::NotifySavesListChanged(LocalBrowserModel* sender)
{
	const std::vector<SaveFile*> stamps = sender->GetSavesList();
	for (ui::SaveButton* tile : saveButtons)
	{
		// Taken out of the window first, since the window deletes the components it still holds.
		RemoveComponent(tile);
		delete tile;
	}
	saveButtons.clear();

	// The 68 left out are 52 above the grid and 16 for the bar. Tiles are 4 shorter than their
	// cells, so in the 424-high window the last row ends by 404, clear of the bar at 406.
	const int w = Size.X / Columns, h = (Size.Y - 68) / Rows;
	int column = 0, row = 0;
	for (SaveFile* stamp : stamps)
	{
		if (row == Rows)
		{
			delete stamp; // more than a page: the grid has no room, and no tile to own it
			continue;
		}
		auto* tile = new ui::SaveButton(ui::Point(column * w + 2, row * h + 52), ui::Point(w - 4, h - 4), stamp);
		tile->SetSelectable(true);
		tile->SetActionCallback(new SaveOpenAction(this));
		saveButtons.push_back(tile);
		AddComponent(tile);
		if (++column == Columns)
		{
			column = 0;
			++row;
		}
	}
}

void LocalBrowserView::NotifySelectedChanged(LocalBrowserModel* sender)
{
	const std::vector<std::string> selected = sender->GetSelected();
	for (ui::SaveButton* tile : saveButtons)
	{
		const std::string id = tile->GetSaveFile() ? tile->GetSaveFile()->GetFileName() : "";
		// Ids selected on other pages match no tile here and stay in the model.
		tile->SetSelected(std::find(selected.begin(), selected.end(), id) != selected.end());
	}
	// Goes by the whole selection, so the button also stays on pages with no selected tile.
	removeSelected->Visible = !selected.empty();
}

void LocalBrowserView::OnTick(float)
{
	controller->Update();
}

void LocalBrowserView::OnMouseWheel(int, int, int d)
{
	// No limits are checked here: the controller ignores a step past the first or last page.
	if (d < 0)
		controller->NextPage();
	else if (d > 0)
		controller->PrevPage();
}

void LocalBrowserView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (key == 27)
		controller->Exit();
}
