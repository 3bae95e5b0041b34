#pragma once

#include "ui/Window.h"

#include <vector>

class LocalBrowserController;
class LocalBrowserModel;

namespace ui
{
class Button;
class Label;
class SaveButton;
}

// The stamp browser's full-screen window: up to 20 stamp tiles in a 5 x 4 grid, the
// page line with its buttons, "Rescan", and "Delete" while stamps are selected. The
// wheel turns the page; Escape leaves without a stamp. Owned by its controller.
class LocalBrowserView : public ui::Window
{
	LocalBrowserController* controller = nullptr; // not owned
	std::vector<ui::SaveButton*> saveButtons;     // tiles of the page in grid order; components
	ui::Button* undeleteButton;                    // "Rescan"
	ui::Button* previousButton;
	ui::Button* nextButton;
	ui::Label* pageLabel;                          // "Page N of M"
	ui::Button* removeSelected;                    // "Delete"; shown while something is selected

public:
	static constexpr int Columns = 5;
	static constexpr int Rows = 4;

	LocalBrowserView();
	~LocalBrowserView() override;

	void AttachController(LocalBrowserController* c) { controller = c; }
	void NotifyPageChanged(LocalBrowserModel* sender);
	void NotifySavesListChanged(LocalBrowserModel* sender);
	void NotifySelectedChanged(LocalBrowserModel* sender);

	void OnTick(float dt) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	LocalBrowserController* GetController() const { return controller; }
	const std::vector<ui::SaveButton*>& GetTiles() const { return saveButtons; }
	ui::Label* GetPageLabel() const { return pageLabel; }
	ui::Button* GetPreviousButton() const { return previousButton; }
	ui::Button* GetNextButton() const { return nextButton; }
	ui::Button* GetRescanButton() const { return undeleteButton; }
	ui::Button* GetDeleteButton() const { return removeSelected; }
};
