#pragma once

#include "client/Task.h"
#include "dialogs/Activity.h"

#include <memory>
#include <string>
#include <vector>

class FileSelectedCallback;
class LoadFilesTask;
class SaveFile;

namespace ui
{
class Label;
class ProgressBar;
class SaveButton;
class ScrollPanel;
}

// "Save Browser": the saves of a folder as a grid of thumbnail tiles, filtered by a
// search text; a click hands a copy of the save to the callback. A task reads the
// folder; the tiles are then made one a frame behind a progress bar and the grid
// appears when the last is made. A press outside the window closes it. Shows
// itself when built and deletes itself when closed; allocate with new.
class FileBrowserActivity : public TaskListener, public WindowActivity
{
public:
	static constexpr int Columns = 4;
	static constexpr int RowsPerPage = 3; // sizes the tiles; rows go on below and scroll
	static constexpr int Margin = 2;      // around every tile

private:
	std::unique_ptr<LoadFilesTask> loadFiles;      // the running load; null when none runs
	std::unique_ptr<FileSelectedCallback> callback; // may be null
	ui::ScrollPanel* itemList;                      // components of the window
	ui::Label* infoText;
	ui::ProgressBar* progressBar;
	std::vector<SaveFile*> files;              // loaded, not yet made into tiles; owned
	std::vector<ui::SaveButton*> components;   // tiles in the scroll panel
	std::vector<ui::SaveButton*> componentsQueue; // tiles made, not yet shown; owned
	std::string directory;                     // with its trailing "/"
	int totalFiles = 0;                        // saves of the last load
	int column = 0, row = 0;                   // cell of the next tile
	ui::Point buttonSize = ui::Point(0, 0); // fixed by the panel's size

	void ClearTiles();

public:
	FileBrowserActivity(std::string directory, FileSelectedCallback* callback);
	~FileBrowserActivity() override;

	// Drops the grid and starts reading the folder anew.
	void LoadDirectory(const std::string& directory, const std::string& search);
	// Reloads with the text unless a load is still running.
	void DoSearch(const std::string& search);
	// Hands the callback a copy of the save and closes.
	void SelectSave(SaveFile* file);

	void NotifyDone(Task* task) override;
	void NotifyProgress(Task* task) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;

	bool Loading() const { return bool(loadFiles); }
	ui::ScrollPanel* GetItemList() const { return itemList; }
	ui::Label* GetInfoText() const { return infoText; }
	ui::ProgressBar* GetProgressBar() const { return progressBar; }
	const std::vector<ui::SaveButton*>& GetTiles() const { return components; }
	ui::Point GetButtonSize() const { return buttonSize; }
};
