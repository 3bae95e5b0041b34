#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/User.h"
#include "ui/Colour.h"
#include "ui/Point.h"

class Brush;
class Client;
class ConsoleOpener;
class GameModelObserver;
class GameSave;
class Menu;
class Notification;
class QuickOption;
class Renderer;
class SaveFile;
class SaveInfo;
class Simulation;
class Snapshot;
class Tool;

// Menu indices (the simulation's menu sections).
constexpr int MENU_WALLS = 0;
constexpr int MENU_POWDERS = 8;
constexpr int MENU_LAST_ELEMENTS = 11; // sections 0..11 hold element tools
constexpr int MENU_LIFE = 12;
constexpr int MENU_TOOLS = 13;
constexpr int MENU_DECORATION = 14;
constexpr int MENU_COUNT = 15;

// The model of the main game screen. It owns the simulation and its renderer, the menus with
// every tool, the brushes, the quick options, the current save or file, the clipboard, the
// save being placed and the last stamp, and the screen's small state. It changes nothing on
// its own; every change a view shows is announced to each registered observer.
class GameModel
{
public:
	static constexpr int LOG_LINES = 100;

private:
	std::vector<Notification*> notifications; // owned
	GameSave* stamp = nullptr;                // the last stamp, owned
	GameSave* clipboard = nullptr;            // owned
	GameSave* placeSave = nullptr;            // the paste preview, owned
	std::deque<std::string> consoleLog;       // newest first, at most LOG_LINES
	std::vector<GameModelObserver*> observers; // not owned
	std::vector<Tool*> toolList;              // copy of the active menu's tools
	std::vector<Tool*> elementTools;          // every element tool in id order, not owning
	std::vector<Tool*> extraElementTools;     // the unlisted element tools, owned
	std::vector<Menu*> menuList;              // MENU_COUNT menus, owned
	std::vector<QuickOption*> quickOptions;   // owned
	Menu* activeMenu = nullptr;
	int currentBrush = 0;
	std::vector<Brush*> brushList;            // owned
	SaveInfo* currentSave = nullptr;          // owned copy
	SaveFile* currentFile = nullptr;          // owned copy
	Client& client;                           // preferences, session user, stamps, requests
	Simulation* sim;                          // owned
	Renderer* ren;                            // owned
	Tool* lastTool = nullptr;
	Tool** activeTools;                       // regularToolset or decoToolset
	Tool* decoToolset[3] = {};                // left, right, middle
	Tool* regularToolset[3] = {};
	User currentUser = User(0, "");           // id 0: nobody signed in
	float toolStrength = 1.0f;
	std::deque<Snapshot*> history;            // filled and emptied by the controller
	int activeColourPreset = -1;              // -1 none; any value is stored
	std::vector<ui::Colour> colourPresets;
	bool colourSelector = false;
	ui::Colour colour = ui::Colour(200, 100, 50, 255); // the decoration colour
	int edgeMode = 0;                         // 0 void, 1 solid; the stored setting
	std::string infoTip;
	std::string toolTip;

	// Calls every registered observer, in registration order.
	void NotifyAll(const std::function<void(GameModelObserver*)>& notify);
	void Notify(void (GameModelObserver::*notification)(GameModel*));
	void BuildElementTools();
	void BuildFixedMenus();
	void RestoreToolset(const std::string (&identifiers)[3]);
	bool SetActiveToolset(Tool** set); // true when it changed
	void NotifyZoom();
	void SetDecorationToolColours(); // the decoration colour into every decoration tool
	// The renderer's modes, the edge mode and the decoration colour, read once at construction
	// and written once at the end.
	void ReadPreferences();
	void WritePreferences();
	// Puts a save's settings and content into the simulation; online saves pause a running
	// game when they were stored paused, local files only keep it paused.
	void ApplySave(GameSave* save, bool online);
	void ReadLastStamp();            // the newest stored stamp becomes the last stamp

public:
	// On the program's Client.
	GameModel();
	// On a Client of the caller's, which outlives the model (tests).
	explicit GameModel(Client& client);
	~GameModel();
	GameModel(const GameModel&) = delete;
	GameModel& operator=(const GameModel&) = delete;

	// --- observers ---
	// Appends and sends the full set of notifications at once.
	void AddObserver(GameModelObserver* observer);
	// A removed observer is never called again.
	void RemoveObserver(GameModelObserver* observer);

	// --- menus and tools ---
	void BuildMenus();
	void BuildQuickOptionMenu(ConsoleOpener* controller);
	void UpdateQuickOptions();
	std::vector<QuickOption*> GetQuickOptions() const { return quickOptions; }
	std::vector<Menu*> GetMenuList() const { return menuList; }
	Menu* GetActiveMenu() const { return activeMenu; }
	void SetActiveMenu(Menu* menu); // ignored unless it is one of the menus
	std::vector<Tool*> GetToolList() const { return toolList; }
	std::vector<Tool*> GetUnlistedTools() const { return extraElementTools; }
	Tool* GetActiveTool(int slot) const; // slot 0..2; null outside
	void SetActiveTool(int slot, Tool* tool);
	Tool* GetLastTool() const { return lastTool; }
	void SetLastTool(Tool* tool);
	// First tool, in menu then tool order, with exactly that identifier; unlisted tools are not
	// searched.
	Tool* GetToolFromIdentifier(const std::string& identifier) const;
	// The tool of an enabled element id; null for ids outside 0..255 and for disabled ones.
	Tool* GetElementTool(int elementID) const;

	Brush* GetBrush() const;
	int GetBrushIndex() const { return currentBrush; }
	std::vector<Brush*> GetBrushList() const { return brushList; }
	void SetBrushIndex(int index); // taken modulo the number of brushes

	// --- log, tips, notifications ---
	void Log(std::string message);
	std::deque<std::string> GetLog() const { return consoleLog; }
	void SetInfoTip(std::string text);
	std::string GetInfoTip() const { return infoTip; }
	void SetToolTip(std::string text);
	std::string GetToolTip() const { return toolTip; }
	void AddNotification(Notification* notification); // takes ownership
	void RemoveNotification(Notification* notification);
	std::vector<Notification*> GetNotifications() const { return notifications; }

	// --- colours ---
	std::vector<ui::Colour> GetColourPresets() const { return colourPresets; }
	int GetActiveColourPreset() const { return activeColourPreset; }
	void SetActiveColourPreset(int preset);
	void SetPresetColour(ui::Colour colour); // into the active preset, if any
	ui::Colour GetColourSelectorColour() const { return colour; }
	// Also recolours every decoration tool.
	void SetColourSelectorColour(ui::Colour colour);
	bool GetColourSelectorVisibility() const { return colourSelector; }
	void SetColourSelectorVisibility(bool visible);

	// --- zoom (held by the renderer) ---
	bool GetZoomEnabled() const;
	void SetZoomEnabled(bool enabled);
	int GetZoomSize() const;
	void SetZoomSize(int size);
	int GetZoomFactor() const;
	void SetZoomFactor(int factor);
	ui::Point GetZoomPosition() const;
	void SetZoomPosition(ui::Point position);
	ui::Point GetZoomWindowPosition() const;
	void SetZoomWindowPosition(ui::Point position);

	Simulation* GetSimulation() const { return sim; }
	Renderer* GetRenderer() const { return ren; }
	float GetToolStrength() const { return toolStrength; }
	void SetToolStrength(float value) { toolStrength = value; }
	std::deque<Snapshot*> GetHistory() const { return history; }
	void SetHistory(std::deque<Snapshot*> newHistory) { history = std::move(newHistory); }

	// --- saves ---
	SaveInfo* GetSave() const { return currentSave; }
	// Loads an online save (a copy is kept); a save stored paused pauses the game.
	void SetSave(SaveInfo* save);
	SaveFile* GetSaveFile() const { return currentFile; }
	// Loads a local file (a copy is kept); the game pauses only when it was paused already
	// and the file was saved paused.
	void SetSaveFile(SaveFile* file);
	GameSave* GetClipboard() const { return clipboard; }
	void SetClipboard(GameSave* save); // takes ownership
	GameSave* GetPlaceSave() const { return placeSave; }
	void SetPlaceSave(GameSave* save); // keeps a copy
	GameSave* GetStamp() const { return stamp; }
	void SetStamp(GameSave* save); // keeps a copy
	// Takes ownership, makes it the last stamp and stores it as a new stamp file.
	void AddStamp(GameSave* save);

	// --- user and vote ---
	User GetUser() const { return currentUser; }
	// Also the Client's session user.
	void SetUser(User user);
	// Votes on the current online save; GameModelException when the request fails.
	void SetVote(int direction);

	// --- toggles ---
	bool GetPaused() const;
	void SetPaused(bool paused);
	void FrameStep(int frames);
	bool GetDecoration() const;
	void SetDecoration(bool enabled);
	bool GetAHeatEnable() const;
	void SetAHeatEnable(bool enabled);
	bool GetGravityGrid() const;
	void ShowGravityGrid(bool shown);
	int GetEdgeMode() const { return edgeMode; }
	void SetEdgeMode(int mode);
	void ClearSimulation();
};
