/*
 * Loads a folder's saves through a task and turns them into tiles in small steps driven by OnTick.
 * LoadDirectory drops the old state and starts the task; polling it leads to NotifyDone, which
 * moves the loaded saves into files. From that tick on, one save a tick becomes a tile in
 * componentsQueue, and once files is empty the whole queue moves into the scroll panel. ClearTiles
 * empties all three lists, so a new search can interrupt the tile making at any stage.
 */
#include "dialogs/FileBrowserActivity.h"

#include "client/SaveFile.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DialogueCallbacks.h"
#include "dialogs/LoadFilesTask.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"
#include "ui/Engine.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

namespace
{
class SearchAction : public ui::TextboxAction
{
	FileBrowserActivity* browser;

public:
	explicit SearchAction(FileBrowserActivity* browser) : browser(browser) {}
	void TextChangedCallback(ui::Textbox* sender) override { browser->DoSearch(sender->GetText()); }
};

class SaveSelectedAction : public ui::SaveButtonAction
{
	FileBrowserActivity* browser;

public:
	explicit SaveSelectedAction(FileBrowserActivity* browser) : browser(browser) {}
	void ActionCallback(ui::SaveButton* sender) override { browser->SelectSave(sender->GetSaveFile()); }
};
}

FileBrowserActivity::FileBrowserActivity(std::string directory, FileSelectedCallback* callback)
	: WindowActivity(ui::Point(-1, -1), ui::Point(450, 300)), callback(callback), directory(std::move(directory))
{
	const int W = Size.X, H = Size.Y;
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(W - 8, 18), "Save Browser", ui::StyleColours::WarningTitle));

	auto* searchField = new ui::Textbox(ui::Point(8, 25), ui::Point(W - 16, 16), "", "[search]");
	searchField->Appearance.HorizontalAlign = 0;
	searchField->Appearance.VerticalAlign = 1;
	searchField->SetActionCallback(new SearchAction(this));
	AddComponent(searchField);
	FocusComponent(searchField);

	itemList = new ui::ScrollPanel(ui::Point(4, 45), ui::Point(W - 8, H - 53));
	AddComponent(itemList);

	// Bar and label share this spot because they take turns being visible. In the 450 x 300 window
	// it is (125, 162).
	const ui::Point middle((W - 200) / 2, (H - 66) / 2 + 45);
	progressBar = new ui::ProgressBar(middle, ui::Point(200, 17), 0, "");
	AddComponent(progressBar);
	infoText = new ui::Label(middle, ui::Point(200, 17), "No saves found");
	AddComponent(infoText);

	// The panel is 442 x 247, so integer division gives cells of 110 x 82 and, less the margins,
	// tiles of 106 x 78.
	buttonSize = ui::Point(itemList->Size.X / Columns - Margin * 2, itemList->Size.Y / RowsPerPage - Margin * 2);
	// Comes last because it uses the panel, bar and label made above. The member is named through
	// this because the parameter of the same name has been moved from.
	LoadDirectory(this->directory, "");
}

FileBrowserActivity::~FileBrowserActivity()
{
	ClearTiles();
}

void FileBrowserActivity::ClearTiles()
{
	for (ui::SaveButton* tile : components)
	{
		// Taken out of the panel first, so that the panel keeps no pointer to a deleted tile.
		// Queued tiles were not added to it yet.
		itemList->RemoveChild(tile);
		delete tile;
	}
	components.clear();
	for (ui::SaveButton* tile : componentsQueue)
		delete tile;
	componentsQueue.clear();
	for (SaveFile* file : files)
		delete file;
	files.clear();
}

void FileBrowserActivity::LoadDirectory(const std::string& folder, const std::string& search)
{
	ClearTiles();
	itemList->InnerSize.Y = 0;
	infoText->Visible = false;
	progressBar->Visible = true;
	progressBar->SetProgress(-1);
	progressBar->SetStatus("Loading files");
	loadFiles = std::make_unique<LoadFilesTask>(folder, search);
	// Registered before the start, so that no notification can be missed.
	loadFiles->AddTaskListener(this);
	loadFiles->Start();
}

void FileBrowserActivity::DoSearch(const std::string& search)
{
	if (!loadFiles)
		LoadDirectory(directory, search);
}

void FileBrowserActivity::SelectSave(SaveFile* file)
{
	// The copy belongs to the callback and outlives the tiles, which go with the browser. Without
	// a callback or a file the window just closes.
	if (callback && file)
		callback->FileSelected(new SaveFile(*file));
	Exit();
}

void FileBrowserActivity::NotifyDone(Task*)
{
	files = loadFiles->TakeSaveFiles();
	// Kept apart from files, which shrinks as tiles are made, as the base of the percentage.
	totalFiles = int(files.size());
	column = 0;
	row = 0;
	// Deleting the task here would pull it from under its own Poll; the tick does it.
	if (files.empty())
	{
		progressBar->Visible = false;
		infoText->Visible = true;
	}
}

void FileBrowserActivity::NotifyProgress(Task* task)
{
	progressBar->SetProgress(task->GetProgress());
}

void FileBrowserActivity::OnTick(float dt)
{
	if (loadFiles)
	{
		loadFiles->Poll();
		if (loadFiles->GetDone())
			loadFiles.reset();
	}
	if (!files.empty())
	{
		// The last listed comes first, so the folder's order reads backwards.
		SaveFile* file = files.back();
		files.pop_back();
		// Wraps before placing a tile, not after, so row stays that of the last tile. Eight saves
		// end with row 1, and the panel's inner height becomes 82 * 2 = 164.
		if (column == Columns)
		{
			column = 0;
			++row;
		}
		const ui::Point cell(buttonSize.X + Margin * 2, buttonSize.Y + Margin * 2);
		auto* tile = new ui::SaveButton(ui::Point(Margin + cell.X * column, Margin + cell.Y * row), buttonSize, file);
		tile->Tick(dt); // asks the thumbnail broker now
		tile->SetActionCallback(new SaveSelectedAction(this));
		componentsQueue.push_back(tile);
		progressBar->SetStatus("Rendering thumbnails");
		// The save just taken counts as done: the first of 8 gives 1 / 8, shown as 12. The total
		// is not zero here, since files had an entry.
		progressBar->SetProgress(int(float(totalFiles - int(files.size())) / float(totalFiles) * 100.0f));
		++column;
	}
	else if (!componentsQueue.empty())
	{
		for (ui::SaveButton* tile : componentsQueue)
		{
			components.push_back(tile);
			itemList->AddChild(tile);
		}
		componentsQueue.clear();
		itemList->InnerSize.Y = (buttonSize.Y + Margin * 2) * (row + 1);
		progressBar->Visible = false;
	}
}

void FileBrowserActivity::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	if (!g)
		return;
	g->ClearRect(Position.X - 2, Position.Y - 2, Size.X + 4, Size.Y + 4);
	g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

void FileBrowserActivity::OnMouseDown(int x, int y, unsigned)
{
	// The comparisons are strict, so a press exactly on the left or top edge counts as outside.
	if (!(x > Position.X && x < Position.X + Size.X && y > Position.Y && y < Position.Y + Size.Y))
		Exit();
}
