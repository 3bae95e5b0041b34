/*
 * Holds the state behind the game screen and tells the views when it changes. A typical setter
 * stores its value and then hands an observer method to Notify, which has NotifyAll call it on the
 * registered observers. Construction makes the simulation, then the renderer that draws on it,
 * then reads the preferences and builds the menus; destruction writes the preferences back before
 * freeing what the model owns. Zoom has no fields of its own here, as its getters and setters work
 * directly on the renderer.
 */
#include "game/GameModel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "game/GameModelObserver.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "game/brush/Brush.h"
#include "game/tool/DecorationTool.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"
#include "ui/Engine.h"

void GameModel::NotifyAll(const std::function<void(GameModelObserver*)>& notify)
{
	// A copy, so an observer may register or remove views from inside a notification; one
	// removed meanwhile is not called again.
	std::vector<GameModelObserver*> const snapshot = observers;
	// An observer added during this round is not in the copy; it gets its first calls from
	// AddObserver instead.
	for (GameModelObserver* o : snapshot)
		if (std::find(observers.begin(), observers.end(), o) != observers.end())
			notify(o);
}

void GameModel::Notify(void (GameModelObserver::*notification)(GameModel*))
{
	NotifyAll([&](GameModelObserver* o) { (o->*notification)(this); });
}

GameModel::GameModel() : GameModel(Client::Instance()) {}

GameModel::GameModel(Client& client) :
	client(client),
	sim(new Simulation()),
	ren(new Renderer(ui::Engine::Ref().g, sim)),
	activeTools(regularToolset)
{
	ren->SetRenderModes({RENDER_FIRE, RENDER_EFFE, RENDER_BASC});
	ren->SetDisplayModes({});
	ren->SetColourMode(COLOUR_DEFAULT);
	// Comes after the three mode defaults, so that they cannot overwrite what was stored, and
	// before BuildMenus, which copies the decoration colour into the new tools.
	ReadPreferences();
	BuildMenus();
	SetColourSelectorColour(colour);
	colourPresets = {ui::Colour(255, 255, 255), ui::Colour(0, 255, 255), ui::Colour(255, 0, 255),
		ui::Colour(255, 255, 0), ui::Colour(255, 0, 0), ui::Colour(0, 255, 0), ui::Colour(0, 0, 255)};
}

GameModel::~GameModel()
{
	// Must run while the renderer still exists, since its modes are among the preferences.
	WritePreferences();
	for (Menu* m : menuList)
		delete m;
	// elementTools holds these same pointers without owning them, so it is not walked here; doing
	// so would free them twice.
	for (Tool* t : extraElementTools)
		delete t;
	for (Brush* b : brushList)
		delete b;
	for (QuickOption* q : quickOptions)
		delete q;
	for (Notification* n : notifications)
		delete n;
	// The controller fills and empties the history; what it left at the end is the model's.
	for (Snapshot* snapshot : history)
		delete snapshot;
	delete ren;
	delete sim;
	delete placeSave;
	delete clipboard;
	delete stamp;
	delete currentSave;
	delete currentFile;
}

void GameModel::AddObserver(GameModelObserver* o)
{
	// The observer has to be ready for callbacks already, as they arrive before this returns.
	// Adding it twice means it is called twice per change.
	observers.push_back(o);
	o->NotifyClipboardChanged(this);
	o->NotifyRendererChanged(this);
	o->NotifyPausedChanged(this);
	o->NotifySaveChanged(this);
	o->NotifyBrushChanged(this);
	o->NotifyMenuListChanged(this);
	o->NotifyToolListChanged(this);
	o->NotifyUserChanged(this);
	o->NotifyZoomChanged(this);
	o->NotifyColourSelectorVisibilityChanged(this);
	o->NotifyColourSelectorColourChanged(this);
	o->NotifyColourPresetsChanged(this);
	o->NotifyColourActivePresetChanged(this);
	o->NotifyQuickOptionsChanged(this);
	o->NotifyLastToolChanged(this);
	UpdateQuickOptions();
}

void GameModel::RemoveObserver(GameModelObserver* o)
{
	observers.erase(std::remove(observers.begin(), observers.end(), o), observers.end());
}

// --- log, tips, notifications ---

void GameModel::Log(std::string message)
{
	consoleLog.push_front(message);
	// Each call adds one line, so dropping one is enough: the 101st line makes the size 101 and
	// the oldest goes.
	if (consoleLog.size() > size_t(LOG_LINES))
		consoleLog.pop_back();
	NotifyAll([&](GameModelObserver* o) { o->NotifyLogChanged(this, message); });
}

void GameModel::SetInfoTip(std::string text)
{
	infoTip = std::move(text);
	Notify(&GameModelObserver::NotifyInfoTipChanged);
}

void GameModel::SetToolTip(std::string text)
{
	toolTip = std::move(text);
	Notify(&GameModelObserver::NotifyToolTipChanged);
}

void GameModel::AddNotification(Notification* n)
{
	notifications.push_back(n);
	Notify(&GameModelObserver::NotifyNotificationsChanged);
}

void GameModel::RemoveNotification(Notification* n)
{
	// Only a pointer found in the list is deleted. It is gone before the observers are told, so
	// they must not touch it from the callback.
	auto const it = std::find(notifications.begin(), notifications.end(), n);
	if (it != notifications.end())
	{
		delete *it;
		notifications.erase(it);
	}
	Notify(&GameModelObserver::NotifyNotificationsChanged);
}

// --- colours ---

void GameModel::SetActiveColourPreset(int preset)
{
	activeColourPreset = preset;
	Notify(&GameModelObserver::NotifyColourActivePresetChanged);
}

void GameModel::SetPresetColour(ui::Colour newColour)
{
	// SetActiveColourPreset stores any number, so the range is checked here: with the seven
	// initial presets, 0 to 6 are written and -1 or 7 changes nothing.
	if (activeColourPreset < 0 || activeColourPreset >= int(colourPresets.size()))
		return;
	colourPresets[size_t(activeColourPreset)] = newColour;
	Notify(&GameModelObserver::NotifyColourPresetsChanged);
}

void GameModel::SetColourSelectorColour(ui::Colour newColour)
{
	// Observers hear of the new colour before the decoration tools receive it, so a view should
	// read it from the model.
	colour = newColour;
	Notify(&GameModelObserver::NotifyColourSelectorColourChanged);
	SetDecorationToolColours();
}

void GameModel::SetDecorationToolColours()
{
	// MENU_DECORATION is 14, so the section exists only once there are at least 15 menus.
	if (menuList.size() <= size_t(MENU_DECORATION))
		return;
	for (Tool* t : menuList[MENU_DECORATION]->GetToolList())
		if (auto* deco = dynamic_cast<DecorationTool*>(t))
		{
			deco->Red = colour.Red;
			deco->Green = colour.Green;
			deco->Blue = colour.Blue;
			deco->Alpha = colour.Alpha;
		}
}

void GameModel::SetColourSelectorVisibility(bool visible)
{
	if (colourSelector == visible)
		return;
	colourSelector = visible;
	Notify(&GameModelObserver::NotifyColourSelectorVisibilityChanged);
}

// --- zoom ---

void GameModel::NotifyZoom()
{
	Notify(&GameModelObserver::NotifyZoomChanged);
}

bool GameModel::GetZoomEnabled() const
{
	return ren->zoomEnabled;
}

void GameModel::SetZoomEnabled(bool enabled)
{
	// Unlike the colour selector's visibility, zoom setters notify even when the value stays the
	// same.
	ren->zoomEnabled = enabled;
	NotifyZoom();
}

int GameModel::GetZoomSize() const
{
	return ren->zoomSize;
}

void GameModel::SetZoomSize(int size)
{
	ren->zoomSize = size;
	NotifyZoom();
}

int GameModel::GetZoomFactor() const
{
	return ren->zoomScale;
}

void GameModel::SetZoomFactor(int factor)
{
	ren->zoomScale = factor;
	NotifyZoom();
}

ui::Point GameModel::GetZoomPosition() const
{
	return ui::Point(ren->zoomScope.X, ren->zoomScope.Y);
}

void GameModel::SetZoomPosition(ui::Point position)
{
	ren->zoomScope = ScreenPoint{position.X, position.Y};
	NotifyZoom();
}

ui::Point GameModel::GetZoomWindowPosition() const
{
	return ui::Point(ren->zoomWindow.X, ren->zoomWindow.Y);
}

void GameModel::SetZoomWindowPosition(ui::Point position)
{
	ren->zoomWindow = ScreenPoint{position.X, position.Y};
	NotifyZoom();
}
