#pragma once

#include <deque>
#include <memory>
#include <string>

#include "client/ClientListener.h"
#include "common/Matrix2D.h"
#include "game/QuickOption.h"
#include "ui/Colour.h"
#include "ui/Point.h"

class Client;
class ControllerCallback;
class CommandInterface;
class ConsoleController;
class LuaScriptInterface;
class GameModel;
class GameSave;
class GameView;
class LocalBrowserController;
class Menu;
class Notification;
class OptionsController;
class RenderController;
class SaveFile;
class SaveInfo;
class SearchController;
class Tool;
class PreviewController;
class UpdateInfo;

// The controller of the main game screen. It owns the model, the view and the script
// interface; every input event of the screen passes the script hooks first, and once per frame
// it samples the cursor and steps the simulation. The secondary screens it opens come with
// their own issues; until then it opens only the dialogs that exist.
class GameController : public ClientListener, public ConsoleOpener
{
	bool firstTick = true;         // scripts start on the first frame, not at construction
	GameView* view;                // owned
	GameModel* model;              // owned
	Client& client;                // listener registration; not owned
	std::unique_ptr<CommandInterface> scriptInterface;
	LuaScriptInterface* luaInterface = nullptr;      // scriptInterface while it is the Lua one
	std::unique_ptr<ConsoleController> console;     // made on the first ShowConsole, then kept
	bool exited = false;           // set by Exit
	struct OnlineScreens;          // the preview, login and tag editor while open
	OnlineScreens* online = nullptr; // owned; made when the first one opens

	// Deletes the online screens that have exited (every frame) or all of them.
	void DeleteExitedOnlineScreens();
	void DeleteOnlineScreens();

	OptionsController* options = nullptr;       // owned; deleted once its screen has exited
	RenderController* renderOptions = nullptr;  // owned; likewise
	LocalBrowserController* stampBrowser = nullptr; // owned; likewise
	SearchController* searchBrowser = nullptr;    // owned; made on first use, kept until the end
	ControllerCallback* searchCallback = nullptr; // owned; the search screen's
	void DeleteSearch();

	// The game's own dialogs (GameControllerDialogs.cpp).
	void InstallToolEditors();  // the sign and property tools open their editors
	void DeleteExitedScreens(); // every frame
	void DeleteScreens();       // at the end

	void Construct();

public:
	// On the program's Client.
	GameController();
	// On a Client of the caller's, which outlives the controller (tests).
	explicit GameController(Client& client);
	~GameController() override;
	GameController(const GameController&) = delete;
	GameController& operator=(const GameController&) = delete;

	GameView* GetView() const { return view; }
	GameModel* GetModel() const { return model; }
	CommandInterface* GetCommandInterface() const { return scriptInterface.get(); }
	// Replaces the script interface (takes ownership).
	void SetCommandInterface(std::unique_ptr<CommandInterface> commandInterface);
	bool GetExited() const { return exited; }
	void Exit();

	// --- per frame ---
	// After the view has drawn: the scripts' start-up on the first call, then their tick.
	void Tick();
	// At the end of the view's tick: cursor sample, then one simulation step.
	void Update();

	// --- loading and the console ---
	void LoadSave(SaveInfo* save);     // the model keeps a copy
	void LoadSaveFile(SaveFile* file); // the model keeps a copy
	void ShowConsole() override;

	// --- input; false: a script consumed the event ---
	bool MouseMove(int x, int y, int dx, int dy);
	bool MouseDown(int x, int y, unsigned button);
	bool MouseUp(int x, int y, unsigned button);
	bool MouseWheel(int x, int y, int delta);
	bool KeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt);
	bool KeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt);

	// --- drawing with the tool of a mouse button (0 left, 1 right, 2 middle) ---
	// Empties the queue: the first point drawn alone, every other joined to the one before.
	void DrawPoints(int toolSelection, std::deque<ui::Point>& pointQueue);
	void DrawLine(int toolSelection, ui::Point from, ui::Point to);
	void DrawRect(int toolSelection, ui::Point corner1, ui::Point corner2);
	void DrawFill(int toolSelection, ui::Point point);
	void Click(int toolSelection, ui::Point point);

	// --- coordinates and names for the view ---
	// Window point to simulation point: clamped to the area, then through the zoom window.
	ui::Point TranslatePoint(ui::Point screen) const;
	static ui::Point SnapToCell(ui::Point point);
	std::string ElementName(int type) const;
	std::string WallName(int wallType) const;

	// --- editing ---
	void HistorySnapshot();
	void HistoryRestore();
	void CopyRegion(ui::Point p1, ui::Point p2);
	// Clears the area only when its copy could be made.
	void CutRegion(ui::Point p1, ui::Point p2);
	void StampRegion(ui::Point p1, ui::Point p2);
	void LoadClipboard();
	void LoadStamp();
	void TransformPlaceSave(matrix2d transform);
	void TranslatePlaceSave(ui::Point offset);
	void PlaceSave(ui::Point position);

	void AdjustBrushSize(int delta, bool logarithmic, bool xAxis, bool yAxis);
	void NextBrush();
	void BrushChanged(int brushIndex, int radiusX, int radiusY);
	void AdjustZoomSize(int delta, bool logarithmic);
	void SetZoomEnabled(bool enabled);
	void SetZoomPosition(ui::Point position);
	void AdjustGridSize(int direction);
	void SetToolStrength(float value);
	void SetActiveMenu(Menu* menu);
	void SetActiveTool(int toolSelection, Tool* tool);

	void CycleGravityMode();
	void CycleAirMode();
	void ToggleAHeat();
	void ToggleDecoration();
	void SetDecoration(bool enabled);
	void ToggleGravityGrid();
	void InvertAir();
	void ResetAir();
	void ResetSparks();
	void SetPaused(bool paused);
	void TogglePaused();
	void FrameStep();
	void ClearSim();
	void ReloadSim();

	void SetColour(ui::Colour colour);
	void SetActiveColourPreset(int index);
	void LoadRenderPreset(int preset); // 0..10; others are ignored
	void RemoveNotification(Notification* notification);

	// --- saves and secondary screens (the ones whose screens exist) ---
	virtual void OpenSavePreview(int saveID);
	void OpenSearch();
	SearchController* GetSearch() const { return searchBrowser; }
	void OpenLocalBrowse();
	void OpenLogin();
	void OpenTags();
	void OpenStamps();
	void OpenOptions();
	void OpenRenderOptions();
	void OpenElementSearch();
	void OpenColourPicker();
	void OpenSaveWindow();
	void SaveAsCurrent();
	void OpenLocalSaveWindow(bool asCurrent);
	void Vote(int direction);
	void Install();
	// The open save preview, or null.
	PreviewController* GetPreview() const;
	// Closes the game screen and downloads the offered update.
	void RunUpdater();
	// A clickable notification for a newer version (none for an unknown build type).
	void NotifyUpdateAvailable(Client* sender) override;
	// The notification's text for an offer of the build type; empty for an unknown type.
	static std::string UpdateNotificationText(int buildType);
	// "85 0 Stable, Build 250": how the update confirmation names a version.
	static std::string UpdateVersionText(const UpdateInfo& info);
	// The whole world with the settings a save stores; null when it cannot be saved.
	static std::unique_ptr<GameSave> BuildSave(GameModel* model);
};
