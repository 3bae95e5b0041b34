// The game view: construction of the toolbar, its actions, and the reactions to the model.
#include "game/GameView.h"

#include <algorithm>
#include <functional>

#include "client/FileEncoding.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"
#include "client/ThumbnailBroker.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "game/SplitButton.h"
#include "game/ToolButton.h"
#include "game/tool/Tool.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "simulation/SimulationConfig.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Engine.h"

namespace
{
// A button action that runs a function; every toolbar button's action is one line.
class Action : public ui::ButtonAction
{
	std::function<void(ui::Button*)> run;

public:
	explicit Action(std::function<void(ui::Button*)> run) : run(std::move(run)) {}
	// The clicked button is passed on so that a function can read its state, as those of the
	// pause, tool and preset buttons do.
	void ActionCallback(ui::Button* sender) override { run(sender); }
};

// A menu opens when the mouse enters its button (and on a click), but not while a mouse
// button is held, so a stroke over the menus does not change them.
class MenuAction : public ui::ButtonAction
{
	GameController* c;
	Menu* menu;

	void Open()
	{
		if (ui::Engine::Ref().GetMouseButton() == 0)
			c->SetActiveMenu(menu);
	}

public:
	MenuAction(GameController* c, Menu* menu) : c(c), menu(menu) {}
	void ActionCallback(ui::Button*) override { Open(); }
	void MouseEnterCallback(ui::Button*) override { Open(); }
};

// Both halves of the save button look at the view's ctrl state at the moment of the click: with
// ctrl held they open the local save window, otherwise they save online.
class SaveSimulationAction : public SplitButtonAction
{
	GameView* v;
	// A reference to the view's own pointer, not a copy: the action is made in the view's
	// constructor, when the controller is still null, and must see the one AttachController sets
	// later. The view therefore has to outlive this action.
	GameController* const& c;

public:
	SaveSimulationAction(GameView* v, GameController* const& c) : v(v), c(c) {}
	void ActionCallbackLeft(SplitButton*) override
	{
		if (v->GetCtrlBehaviour())
			c->OpenLocalSaveWindow(true);
		else
			c->SaveAsCurrent();
	}
	void ActionCallbackRight(SplitButton*) override
	{
		if (v->GetCtrlBehaviour())
			c->OpenLocalSaveWindow(false);
		else
			c->OpenSaveWindow();
	}
};

// Keeps a toggle option's button in step with the option.
class OptionListener : public QuickOptionListener
{
	ui::Button* button;

public:
	explicit OptionListener(ui::Button* button) : button(button) {}
	void OnValueChanged(QuickOption* option) override
	{
		// Options of another type have no on/off state to show, so their button is left alone.
		if (option->GetType() != QuickOption::Toggle)
			return;
		button->SetTogglable(true);
		button->SetToggleState(option->GetToggle());
	}
};

// The processor macros choose the middle part: x86-64 yields "84.2.249 LIN64 X86 X86_SSE2 GRAVFFT
// ", while 64-bit ARM yields "84.2.249 LIN64 GRAVFFT ". Each part brings its own trailing space,
// so parts can be added or dropped without touching the others.
std::string BuildLine()
{
	std::string line = "84.2.249 ";
#if defined(__x86_64__) || defined(__aarch64__)
	line += "LIN64 ";
#else
	line += "LIN32 ";
#endif
#if defined(__x86_64__)
	line += "X86 X86_SSE2 ";
#endif
	return line + "GRAVFFT ";
}

std::string IntroText()
{
	// Adjacent literals are joined before any + is applied, so the std::string of 19 characters is
	// what makes the first + legal.
	return "\blFenmoss - Version 84.2 - https://fenmoss.invalid, chat #fenmoss (placeholders)\n"
		+ std::string(19, '\x7F') + "\n"
		"\n"
		"\bgControl+C/V/X are Copy, Paste and cut respectively.\n"
		"\bgTo choose a material, hover over one of the icons on the right, it will show a selection of elements in that group.\n"
		"\bgPick your material from the menu using mouse left/right buttons.\n"
		"Draw freeform lines by dragging your mouse left/right button across the drawing area.\n"
		"Shift+drag will create straight lines of particles.\n"
		"Ctrl+drag will result in filled rectangles.\n"
		"Ctrl+Shift+click will flood-fill a closed area.\n"
		"Ctrl+Z will act as Undo.\n"
		"Middle click or Alt+Click to \"sample\" the particles.\n"
		"\n"
		"\boUse 'Z' for a zoom tool. Click to make the drawable zoom window stay around. Use the wheel to change the zoom strength\n"
		"Use 'S' to save parts of the window as 'stamps'.\n"
		"'L' will load the most recent stamp, 'K' shows a library of stamps you saved.\n"
		"Use the mouse scroll wheel to change the tool size for particles.\n"
		"The spacebar can be used to pause physics.\n"
		"'P' will take a screenshot and save it into the current directory.\n"
		"\n"
		"\bwFenmoss is written by its contributors, who share it with everyone.\n"
		"\n"
		"\bgTo use online features such as saving, you need to register on the save server's website.\n"
		"\n"
		"\bt" + BuildLine();
}

// Builds a button without putting it in the window; the caller adds it with AddComponent or must
// see to its deletion. Icon 0 means no icon, and an empty function leaves the button without an
// action.
ui::Button* MakeButton(ui::Point pos, ui::Point size, const std::string& text, const std::string& tip, int icon,
	std::function<void(ui::Button*)> run)
{
	auto* b = new ui::Button(pos, size, text, tip);
	if (icon)
		b->SetIcon(icon);
	if (run)
		b->SetActionCallback(new Action(std::move(run)));
	return b;
}

// Sets the background a button shows while disabled. The vote buttons use it to keep the user's
// vote visible once voting is no longer possible.
void SetDisabledLook(ui::Button* b, ui::Colour background)
{
	b->Appearance.BackgroundDisabled = background;
}
}

// The controller is not attached yet while this runs, so nothing here may call it. The button
// functions capture the view and read its controller only when clicked.
GameView::GameView() : ui::Window(ui::Point(0, 0), ui::Point(Graphics::WIDTH, Graphics::HEIGHT))
{
	introTextMessage = IntroText();
	// Top of the bottom row: buttons 15 pixels tall starting 16 above the lower edge leave one
	// pixel row free beneath them.
	const int bottom = Size.Y - 16;

	// Two pixels tall at 19 above the lower edge, which leaves one free row between the bar and
	// the buttons that start at 16.
	scrollBar = new ui::Button(ui::Point(0, Size.Y - 19), ui::Point(XRES, 2), "", "");
	scrollBar->Appearance.BackgroundInactive = ui::Colour(255, 255, 255, 255);
	scrollBar->Appearance.HorizontalAlign = 1;
	scrollBar->Appearance.VerticalAlign = 1;
	AddComponent(scrollBar);

	searchButton = MakeButton(ui::Point(1, bottom), ui::Point(17, 15), "", "Find & open a simulation", 1,
		[this](ui::Button*) {
			// Ctrl is read at the click, so the same button opens either the local files or the
			// online search.
			if (ctrlBehaviour)
				c->OpenLocalBrowse();
			else
				c->OpenSearch();
		});
	searchButton->SetTogglable(false);
	AddComponent(searchButton);

	reloadButton = MakeButton(ui::Point(19, bottom), ui::Point(17, 15), "", "Reload the simulation", 2,
		[this](ui::Button*) { c->ReloadSim(); });
	reloadButton->Appearance.Margin.Left += 2;
	AddComponent(reloadButton);

	saveSimulationButton = new SplitButton(ui::Point(37, bottom), ui::Point(150, 15), "[untitled simulation]",
		"Save game as current name", "Save game as new name", 19);
	saveSimulationButton->Appearance.HorizontalAlign = 0;
	saveSimulationButton->SetIcon(3);
	saveSimulationButton->SetSplitActionCallback(new SaveSimulationAction(this, c));
	AddComponent(saveSimulationButton);

	upVoteButton = MakeButton(ui::Point(188, bottom), ui::Point(15, 15), "", "Like this save", 4,
		[this](ui::Button*) { c->Vote(1); });
	upVoteButton->Appearance.Margin.Top += 2;
	upVoteButton->Appearance.Margin.Left += 2;
	AddComponent(upVoteButton);

	// The like button covers columns 188 to 202, so starting at 202 makes the two buttons share
	// one column.
	downVoteButton = MakeButton(ui::Point(202, bottom), ui::Point(15, 15), "", "Dislike this save", 5,
		[this](ui::Button*) { c->Vote(-1); });
	downVoteButton->Appearance.Margin.Bottom += 2;
	downVoteButton->Appearance.Margin.Left += 2;
	AddComponent(downVoteButton);

	tagSimulationButton = MakeButton(ui::Point(218, bottom), ui::Point(251, 15), "[no tags set]",
		"Add simulation tags", 6, [this](ui::Button*) { c->OpenTags(); });
	tagSimulationButton->Appearance.HorizontalAlign = 0;
	AddComponent(tagSimulationButton);

	clearSimButton = MakeButton(ui::Point(Size.X - 159, bottom), ui::Point(17, 15), "", "Erase everything", 7,
		[this](ui::Button*) { c->ClearSim(); });
	clearSimButton->Appearance.Margin.Left += 2;
	AddComponent(clearSimButton);

	loginButton = MakeButton(ui::Point(Size.X - 141, bottom), ui::Point(92, 15), "[sign in]",
		"Sign into simulation server", 8, [this](ui::Button*) { c->OpenLogin(); });
	loginButton->Appearance.HorizontalAlign = 0;
	AddComponent(loginButton);

	simulationOptionButton = MakeButton(ui::Point(Size.X - 48, bottom), ui::Point(15, 15), "",
		"Simulation options", 10, [this](ui::Button*) { c->OpenOptions(); });
	simulationOptionButton->Appearance.Margin.Left += 2;
	AddComponent(simulationOptionButton);

	displayModeButton = MakeButton(ui::Point(Size.X - 32, bottom), ui::Point(15, 15), "", "Renderer options", 9,
		[this](ui::Button*) { c->OpenRenderOptions(); });
	displayModeButton->Appearance.Margin.Left += 2;
	AddComponent(displayModeButton);

	// The click hands the button's own toggle state to the controller, and NotifyPausedChanged
	// writes the model's state back to the button, so a pause caused elsewhere, such as by a
	// loaded save, shows here too.
	pauseButton = MakeButton(ui::Point(Size.X - 16, bottom), ui::Point(15, 15), "", "Pause/Resume the simulation",
		11, [this](ui::Button* b) { c->SetPaused(b->GetToggleState()); });
	pauseButton->SetTogglable(true);
	AddComponent(pauseButton);

	// Sits one 16-pixel step below the lowest menu button, which NotifyMenuListChanged places at
	// 48 above the lower edge.
	elementSearchButton = MakeButton(ui::Point(Size.X - 16, Size.Y - 32), ui::Point(15, 15), "\xE5",
		"Search for elements", 0, [this](ui::Button*) { c->OpenElementSearch(); });
	elementSearchButton->Appearance.Margin = ui::Border(0, 2, 3, 2);
	AddComponent(elementSearchButton);

	// Deliberately not added to the window: NotifyColourSelectorVisibilityChanged puts it in while
	// the selector shows. Half its 16-pixel width is subtracted to centre it on the simulation
	// area.
	colourPicker = MakeButton(ui::Point((XRES / 2) - 8, YRES + 1), ui::Point(16, 16), "", "Pick Colour",
		0, [this](ui::Button*) { c->OpenColourPicker(); });
}

GameView::~GameView()
{
	// Buttons out of the window are ours to delete; the window deletes the rest.
	if (!colourPicker->GetParentWindow())
		delete colourPicker;
	for (ToolButton* b : colourPresets)
		if (!b->GetParentWindow())
			delete b;
	// Done before the view's members go, so that no finished picture is delivered to a destroyed
	// listener.
	ThumbnailBroker::Instance().DetachThumbnailListener(this);
	delete placeSaveThumb;
	// These have already left the window, so its own clean-up would not reach them.
	for (ui::Component* b : retiredComponents)
		delete b;
	// Screenshots asked for are written before the screen goes.
	if (screenshots)
		screenshots->Finish();
	// The list holds void pointers because OptionListener is private to this source file; the cast
	// back is needed for delete to run the right destructor.
	for (void* l : optionListeners)
		delete static_cast<OptionListener*>(l);
}

namespace
{
// Takes every widget of the list out of the window and deletes it.
template<typename T>
void DeleteButtons(GameView* view, std::vector<T*>& list)
{
	// A button has to leave the window before it is deleted, or the window would keep a dangling
	// pointer. The parent is tested because colour presets may be outside the window. Deletion is
	// immediate, so this must not be used on a button whose action is still running; notification
	// buttons take the delayed route instead.
	for (T* b : list)
	{
		if (b->GetParentWindow() == view)
			view->RemoveComponent(b);
		delete b;
	}
	list.clear();
}
}

void GameView::NotifyRendererChanged(GameModel* sender)
{
	// Only a borrowed pointer is kept, so the model must send this notification whenever it
	// replaces its renderer; the brush below follows the same rule.
	ren = sender->GetRenderer();
}

void GameView::NotifyBrushChanged(GameModel* sender)
{
	activeBrush = sender->GetBrush();
}

void GameView::NotifyPausedChanged(GameModel* sender)
{
	pauseButton->SetToggleState(sender->GetPaused());
}

void GameView::NotifyZoomChanged(GameModel* sender)
{
	zoomEnabled = sender->GetZoomEnabled();
}

void GameView::NotifyLastToolChanged(GameModel* sender)
{
	Tool* last = sender->GetLastTool();
	// With no last tool, the null test makes this false.
	wallBrush = last && last->GetResolution() == CELL;
}

void GameView::NotifyInfoTipChanged(GameModel* sender)
{
	infoTip = sender->GetInfoTip();
	// Restarts the display count for each tip, even if the text is the same as before.
	infoTipPresence = 120;
}

void GameView::NotifyToolTipChanged(GameModel* sender)
{
	toolTip = sender->GetToolTip();
}

void GameView::NotifyLogChanged(GameModel* sender, std::string entry)
{
	// The entry is added before the length is checked, so the 21st pushes out the oldest.
	// Resetting the fade to 100 brings the older lines back along with the new one.
	logEntries.push_back(std::move(entry));
	lastLogEntry = 100;
	if (logEntries.size() > 20)
		logEntries.pop_front();
}

// Starts or ends the placing of a save. The old picture and any pending request are dropped first,
// then the new size is worked out, and only a save with a real area is sent to be drawn and
// switches the mouse to placing.
void GameView::NotifyPlaceSaveChanged(GameModel* sender)
{
	delete placeSaveThumb;
	placeSaveThumb = nullptr;
	// A picture still on its way is of the save placed before.
	ThumbnailBroker::Instance().DetachThumbnailListener(this);
	GameSave* place = sender->GetPlaceSave();
	// Sizes are turned from cells into pixels and limited to the simulation area: with 4-pixel
	// cells, 10 by 5 cells become 40 by 20. A missing save, or one with a zero or negative side,
	// gives a zero side and so ends the placing below.
	placeSaveSize = place ? ui::Point(std::clamp(place->cellsWide, 0, XCELLS) * CELL,
								std::clamp(place->cellsHigh, 0, YCELLS) * CELL)
						  : ui::Point(0, 0);
	if (placeSaveSize.X > 0 && placeSaveSize.Y > 0)
	{
		// Drawn on the broker's worker: a whole-world stamp takes a while. Its outline
		// follows the mouse meanwhile, and a click places it.
		ThumbnailBroker::Instance().RenderThumbnail(place, true, true, -1, -1, this);
		selectMode = PlaceSave;
	}
	else
		selectMode = SelectNone;
}

// The view takes ownership of the picture it is given: it is either kept for drawing or deleted
// here, so neither path leaks it.
void GameView::OnThumbnailReady(Thumbnail* thumbnail)
{
	// The broker renders in order, so the last picture of the save's size is of the save
	// being placed; one asked for before may come first.
	if (selectMode == PlaceSave && thumbnail->Size == placeSaveSize)
	{
		// An earlier picture of the same size may already be held; the later one replaces it.
		delete placeSaveThumb;
		placeSaveThumb = thumbnail;
	}
	else
		delete thumbnail;
}

void GameView::NotifyUserChanged(GameModel* sender)
{
	User user = sender->GetUser();
	loginButton->SetText(user.ID ? user.Username : "[sign in]");
	// The split of the save button, the right to vote and the right to tag all depend on who is
	// signed in, so the save's widgets are refreshed as well.
	NotifySaveChanged(sender);
}

// Sets the bottom row for one of three states: an online save, a local file or neither. The model
// drops one kind when it takes the other, so the order of the tests does not hide a file. It is
// also run after a vote and after a change of user, so it has to set every widget afresh each
// time.
void GameView::NotifySaveChanged(GameModel* sender)
{
	const ui::Colour black(0, 0, 0, 255);
	User user = sender->GetUser();
	if (SaveInfo* save = sender->GetSave())
	{
		// Opening an online save cuts a long remaining intro short, but never lengthens one that
		// is nearly over.
		if (introText > 50)
			introText = 50;
		saveSimulationButton->SetText(save->GetName());
		// The split shows only on the user's own saves, judged by comparing user names.
		saveSimulationButton->SetShowSplit(save->GetUserName() == user.Username);
		reloadButton->Enabled = true;
		// Voting needs a save with an ID, a signed-in user and no earlier vote. After a vote of 1
		// both buttons are disabled, the like button gets the green background and the other stays
		// black.
		bool canVote = save->GetID() && user.ID && save->GetVote() == 0;
		upVoteButton->Enabled = downVoteButton->Enabled = canVote;
		SetDisabledLook(upVoteButton, save->GetVote() == 1 ? ui::Colour(0, 200, 40, 100) : black);
		SetDisabledLook(downVoteButton, save->GetVote() == -1 ? ui::Colour(200, 40, 40, 100) : black);
		tagSimulationButton->Enabled = save->GetID() && user.ID;
		std::string tags;
		// Joined with single spaces and none in front: "a" and "b" become "a b".
		for (const std::string& tag : save->GetTags())
			tags += (tags.empty() ? "" : " ") + tag;
		tagSimulationButton->SetText(save->GetID() && !tags.empty() ? tags : "[no tags set]");
		currentSaveType = 1;
	}
	else
	{
		SaveFile* file = sender->GetSaveFile();
		// For a local file the split depends on ctrl, so a change of that key makes this value out
		// of date until it is set again.
		saveSimulationButton->SetShowSplit(file && ctrlBehaviour);
		saveSimulationButton->SetText(file ? file->GetDisplayName() : "[untitled simulation]");
		reloadButton->Enabled = file != nullptr;
		upVoteButton->Enabled = downVoteButton->Enabled = tagSimulationButton->Enabled = false;
		SetDisabledLook(upVoteButton, black);
		SetDisabledLook(downVoteButton, black);
		tagSimulationButton->SetText("[no tags set]");
		currentSaveType = file ? 2 : 0;
	}
}

void GameView::NotifyMenuListChanged(GameModel* sender)
{
	DeleteButtons(this, menuButtons);
	// The tool row goes as well; NotifyToolListChanged builds the next one.
	DeleteButtons(this, toolButtons);
	std::vector<Menu*> menus = sender->GetMenuList();
	int y = Size.Y - 48;
	// Buttons are laid from the bottom up, starting with the last menu. With three menus, the
	// third lies at 48 above the lower edge, the second at 64 and the first at 80.
	for (auto it = menus.rbegin(); it != menus.rend(); ++it, y -= 16)
	{
		Menu* menu = *it;
		auto* b = new ui::Button(ui::Point(Size.X - 16, y), ui::Point(15, 15), std::string(1, menu->GetIcon()),
			menu->GetDescription());
		b->Appearance.Margin = ui::Border(0, 2, 3, 2);
		b->SetTogglable(true);
		b->SetActionCallback(new MenuAction(c, menu));
		AddComponent(b);
		// Inserting at the front undoes the backward walk, so menuButtons[i] belongs to menus[i];
		// NotifyToolListChanged relies on this to mark the active menu.
		menuButtons.insert(menuButtons.begin(), b);
	}
}

// Rebuilds the tool row for the active menu, marks that menu's button and shows which tools are
// selected.
void GameView::NotifyToolListChanged(GameModel* sender)
{
	toolBarOffset = 0;
	std::vector<Menu*> menus = sender->GetMenuList();
	// Both lengths are checked, so a menu list that no longer matches the buttons cannot run past
	// either end.
	for (size_t i = 0; i < menuButtons.size() && i < menus.size(); i++)
		menuButtons[i]->SetToggleState(menus[i] == sender->GetActiveMenu());
	DeleteButtons(this, toolButtons);
	// The row grows leftwards in steps of 31, one more than a button's width: the first tool is at
	// XRES - 39, the second at XRES - 70 and the third at XRES - 101.
	int x = XRES - 39;
	for (Tool* tool : sender->GetToolList())
	{
		// A tool without a texture returns null and shows its name as text instead.
		PixelBuffer* icon = tool->GetTexture(26, 14);
		auto* b = new ToolButton(ui::Point(x, YRES + 1), ui::Point(30, 18), icon ? "" : tool->GetName(),
			tool->GetDescription());
		b->SetActionCallback(new Action([this, tool](ui::Button* sender) {
			// The selection state serves as the tool slot to fill; values outside 0 to 2, such as
			// -1 for unselected, choose nothing.
			int s = static_cast<ToolButton*>(sender)->GetSelectionState();
			if (s >= 0 && s <= 2)
				c->SetActiveTool(s, tool);
		}));
		if (icon)
		{
			// The icon is deleted right after this call, so SetTexture must not hold on to the
			// pointer.
			b->Appearance.SetTexture(icon);
			delete icon;
		}
		b->Appearance.BackgroundInactive = ui::Colour(tool->colRed, tool->colGreen, tool->colBlue, 255);
		int state = -1;
		// Counting down lets the lowest slot win: a tool in both slot 0 and slot 2 is shown with
		// state 0. A tool in no slot keeps -1.
		for (int slot = 2; slot >= 0; slot--)
			if (sender->GetActiveTool(slot) == tool)
				state = slot;
		b->SetSelectionState(state);
		b->Appearance.HorizontalAlign = 1;
		b->Appearance.VerticalAlign = 1;
		AddComponent(b);
		toolButtons.push_back(b);
		x -= 31;
	}
	// The new row starts unscrolled; hide what lies off the bar.
	SetToolBarOffset(0);
}

// Updates the marks on the existing buttons instead of rebuilding the row, so it can run while a
// tool button's click is being handled. It depends on toolButtons being in the order of the
// model's tool list.
void GameView::NotifyActiveToolsChanged(GameModel* sender)
{
	std::vector<Tool*> tools = sender->GetToolList();
	for (size_t i = 0; i < toolButtons.size() && i < tools.size(); i++)
	{
		int state = -1;
		for (int slot = 2; slot >= 0; slot--)
			if (sender->GetActiveTool(slot) == tools[i])
				state = slot;
		toolButtons[i]->SetSelectionState(state);
	}
}

void GameView::NotifyQuickOptionsChanged(GameModel* sender)
{
	DeleteButtons(this, quickOptionButtons);
	int y = 1;
	for (QuickOption* option : sender->GetQuickOptions())
	{
		auto* b = new ui::Button(ui::Point(Size.X - 16, y), ui::Point(15, 15), option->GetIcon(),
			option->GetDescription());
		b->SetTogglable(true);
		// The option itself is captured, so it has to live as long as its button can be clicked.
		b->SetActionCallback(new Action([option](ui::Button*) { option->Perform(); }));
		auto* listener = new OptionListener(b);
		optionListeners.push_back(listener);
		// From here on the option reports its changes to the button through the listener,
		// whichever way the value was changed.
		option->AddListener(listener);
		AddComponent(b);
		quickOptionButtons.push_back(b);
		y += 16;
	}
}

void GameView::NotifyColourPresetsChanged(GameModel* sender)
{
	DeleteButtons(this, colourPresets);
	std::vector<ui::Colour> presets = sender->GetColourPresets();
	for (size_t i = 0; i < presets.size(); i++)
	{
		// Presets run left to right in steps of 31: indices 0, 1 and 2 lie at x 5, 36 and 67.
		auto* b = new ToolButton(ui::Point(5 + 31 * int(i), YRES + 1), ui::Point(30, 18), "", "");
		b->Appearance.BackgroundInactive = presets[i];
		int index = int(i);
		b->SetActionCallback(new Action([this, index](ui::Button* sender) {
			auto* t = static_cast<ToolButton*>(sender);
			// A selection with any other state is put back to 0 and goes no further, so neither
			// the active preset nor the colour changes.
			if (t->GetSelectionState() != 0)
			{
				t->SetSelectionState(0);
				return;
			}
			c->SetActiveColourPreset(index);
			c->SetColour(t->Appearance.BackgroundInactive);
		}));
		// While the selector is hidden the new buttons stay without a parent window; the view then
		// owns them until they are shown or deleted.
		if (sender->GetColourSelectorVisibility())
			AddComponent(b);
		colourPresets.push_back(b);
	}
	// Fresh buttons carry no mark yet, so the active preset is marked again.
	NotifyColourActivePresetChanged(sender);
}

void GameView::NotifyColourActivePresetChanged(GameModel* sender)
{
	// An active index that matches no preset clears every mark.
	for (size_t i = 0; i < colourPresets.size(); i++)
		colourPresets[i]->SetSelectionState(int(i) == sender->GetActiveColourPreset() ? 0 : -1);
}

void GameView::NotifyColourSelectorColourChanged(GameModel* sender)
{
	// The hover colour is set as well, so the swatch keeps showing the chosen colour under the
	// mouse.
	colourPicker->Appearance.BackgroundInactive = sender->GetColourSelectorColour();
	colourPicker->Appearance.BackgroundHover = sender->GetColourSelectorColour();
}

// Takes everything out first and adds it back only if the selector is visible, so repeated
// notifications never add a widget twice.
void GameView::NotifyColourSelectorVisibilityChanged(GameModel* sender)
{
	for (ToolButton* b : colourPresets)
		if (b->GetParentWindow() == this)
		{
			RemoveComponent(b);
			// The parent pointer is how the rest of the view tells whether a widget is in the
			// window. Clearing it makes the destructor delete the widget itself.
			b->SetParentWindow(nullptr);
		}
	if (colourPicker->GetParentWindow() == this)
	{
		RemoveComponent(colourPicker);
		colourPicker->SetParentWindow(nullptr);
	}
	if (sender->GetColourSelectorVisibility())
	{
		for (ToolButton* b : colourPresets)
			AddComponent(b);
		AddComponent(colourPicker);
	}
}

void GameView::NotifyNotificationsChanged(GameModel* sender)
{
	// A click on a notification's button may be what removed it: the buttons live until the
	// next tick, when no action of theirs is running.
	for (ui::Component* b : notificationComponents)
	{
		if (b->GetParentWindow() == this)
			RemoveComponent(b);
		retiredComponents.push_back(b);
	}
	notificationComponents.clear();
	int y = YRES - 23;
	const ui::Colour inactive(255, 216, 32, 255), hover(255, 175, 0, 255);
	auto paint = [&](ui::Button* b) {
		b->Appearance.TextInactive = b->Appearance.BorderInactive = inactive;
		b->Appearance.TextHover = b->Appearance.BorderHover = hover;
	};
	for (Notification* n : sender->GetNotifications())
	{
		int w = Graphics::TextWidth(n->Message);
		// For a text 100 pixels wide the button starts at XRES - 130 and is 108 wide, ending 2
		// pixels short of the close button at XRES - 20.
		auto* b = MakeButton(ui::Point(XRES - 30 - w, y), ui::Point(w + 8, 15), n->Message, "", 0,
			[n](ui::Button*) { n->Action(); });
		paint(b);
		AddComponent(b);
		notificationComponents.push_back(b);
		auto* close = MakeButton(ui::Point(XRES - 20, y), ui::Point(15, 15), "", "", 22,
			[this, n](ui::Button*) { c->RemoveNotification(n); });
		close->Appearance.Margin.Left += 2;
		close->Appearance.Margin.Top += 2;
		paint(close);
		AddComponent(close);
		notificationComponents.push_back(close);
		// Notifications stack upwards, 17 pixels apart, which leaves 2 pixels between the 15-pixel
		// buttons.
		y -= 17;
	}
}
