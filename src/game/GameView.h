#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/ThumbnailRequest.h"
#include "game/GameModelObserver.h"
#include "simulation/CursorSample.h"
#include "ui/Point.h"
#include "ui/Window.h"

class Brush;
class GameController;
class PendingWrites;
class Renderer;
class SplitButton;
class Thumbnail;
class ToolButton;
namespace ui
{
class Button;
}

// The window of the game screen: the simulation area at the top left, the menus and quick
// options down the right edge, the tool row above the bottom row of buttons, and the heads-up
// texts. It observes the model and hands every user action to the controller.
class GameView : public ui::Window, public GameModelObserver, public ThumbnailListener
{
public:
	// Draw modes: how a stroke of the mouse paints.
	enum DrawMode
	{
		DrawPoints = 0, // free drawing
		DrawLine = 1,   // shift
		DrawRect = 2,   // ctrl
		DrawFill = 3,   // ctrl + shift
	};
	// Select modes: what a left drag over the simulation does instead of drawing.
	enum SelectMode
	{
		SelectNone = 0,
		SelectStamp = 1,
		SelectCopy = 2,
		SelectCut = 3,
		PlaceSave = 4, // a paste follows the mouse until a left release places it
	};
	// A recording stops on its own once it has written this much.
	static constexpr long long RECORDING_LIMIT = 2LL * 1024 * 1024 * 1024;

private:
	int drawMode = DrawPoints;
	bool doScreenshot = false;     // the next drawn frame is written as a screenshot
	bool recording = false;        // every drawn frame is written
	int screenshotIndex = 0;       // next "screenshot_" number
	std::unique_ptr<PendingWrites> screenshots; // being deflated and written by workers; null before the first
	int recordingIndex = 0;        // next "frame_" number; kept across recordings
	long long recordingBytes = 0;  // written by the current recording
	bool isMouseDown = false;      // a stroke is in progress
	bool zoomEnabled = false;      // copied from the model
	bool zoomCursorFixed = false;  // the zoom window stays where it was clicked
	bool drawSnap = false;         // alt: lines snap to 45 degrees, boxes to squares
	bool shiftBehaviour = false, ctrlBehaviour = false, altBehaviour = false;
	bool showHud = true;
	bool showDebug = false;
	bool wallBrush = false;        // the last tool draws on the 4-pixel cells
	float introText = 2048;        // the intro shows while non-zero
	int buttonTipShow = 0;
	std::string buttonTip;
	std::string introTextMessage;
	int toolIndex = 0;             // 0 left button's tool, 1 right, 2 middle
	int currentSaveType = 0;       // 0 none, 1 online save, 2 local file
	int infoTipPresence = 0;
	std::string toolTip;
	ui::Point toolTipPosition = ui::Point(-1, -1);
	std::string infoTip;
	int toolTipPresence = 0;
	std::deque<ui::Point> pointQueue; // mouse points waiting to be drawn
	GameController* c = nullptr;   // not owned
	Renderer* ren = nullptr;       // the model's, not owned
	Brush* activeBrush = nullptr;  // the model's, not owned
	std::vector<ui::Button*> quickOptionButtons;
	std::vector<ui::Button*> menuButtons;
	std::vector<ToolButton*> toolButtons;
	std::vector<ui::Component*> notificationComponents;
	std::vector<ui::Component*> retiredComponents; // taken out of the window, deleted next tick
	std::vector<void*> optionListeners; // OptionListener*, owned
	std::deque<std::string> logEntries; // newest last, at most 20
	float lastLogEntry = 0;        // fade of the log lines: 100 when a line arrives
	ui::Button* scrollBar;
	ui::Button* searchButton;
	ui::Button* reloadButton;
	SplitButton* saveSimulationButton;
	ui::Button* downVoteButton;
	ui::Button* upVoteButton;
	ui::Button* tagSimulationButton;
	ui::Button* clearSimButton;
	ui::Button* loginButton;
	ui::Button* simulationOptionButton;
	ui::Button* displayModeButton;
	ui::Button* pauseButton;
	ui::Button* elementSearchButton;
	ui::Point currentMouse = ui::Point(0, 0); // last raw mouse position
	ui::Button* colourPicker;                 // in the window only while the selector shows
	std::vector<ToolButton*> colourPresets;   // likewise
	bool drawModeReset = false;    // a key was released during the stroke
	ui::Point drawPoint1 = ui::Point(0, 0); // raw start of a line or box
	ui::Point drawPoint2 = ui::Point(0, 0);
	int selectMode = SelectNone;
	ui::Point selectPoint1 = ui::Point(-1, -1); // simulation cells; -1: not started
	ui::Point selectPoint2 = ui::Point(-1, -1);
	ui::Point mousePosition = ui::Point(0, 0);  // current mouse in simulation pixels
	Thumbnail* placeSaveThumb = nullptr;        // owned; null until the broker has drawn it
	ui::Point placeSaveSize = ui::Point(0, 0);  // pixels of the save being placed
	CursorSample sample;
	int toolBarOffset = 0;         // horizontal scroll of the tool buttons, 0 or negative

	void EnableShiftBehaviour();
	void DisableShiftBehaviour();
	void EnableCtrlBehaviour();
	void DisableCtrlBehaviour();
	void EnableAltBehaviour();
	void DisableAltBehaviour();
	void SetCtrlLook(bool on);
	void DrawHud();
	void DrawSampleLine();
	void DrawLog();
	void WriteFrames();

public:
	GameView();
	~GameView() override;

	void AttachController(GameController* controller) { c = controller; }

	// --- queries ---
	ui::Point GetMousePosition() const { return mousePosition; }
	void SetSample(const CursorSample& s) { sample = s; }
	int GetSelectMode() const { return selectMode; }
	const Thumbnail* GetPlaceSavePicture() const { return placeSaveThumb; }
	int GetDrawMode() const { return drawMode; }
	bool GetCtrlBehaviour() const { return ctrlBehaviour; }
	bool GetShiftBehaviour() const { return shiftBehaviour; }
	bool GetShowDebug() const { return showDebug; }
	bool GetRecording() const { return recording; }
	int GetToolBarOffset() const { return toolBarOffset; }
	const std::vector<ToolButton*>& GetToolButtons() const { return toolButtons; }
	const std::vector<ui::Button*>& GetMenuButtons() const { return menuButtons; }
	const std::vector<ui::Button*>& GetQuickOptionButtons() const { return quickOptionButtons; }
	ui::Button* GetScrollBar() const { return scrollBar; }
	ui::Button* GetPauseButton() const { return pauseButton; }
	const std::deque<std::string>& GetLogEntries() const { return logEntries; }
	// Screenshots whose workers have not been seen to finish (tests).
	size_t PendingScreenshots() const;
	float GetIntroCounter() const { return introText; }

	// --- operations for the controller ---
	void BeginStampSelection();
	void ToggleDebug();
	void ExitPrompt();
	void RequestScreenshot() { doScreenshot = true; }
	void record();
	void SetRecording(bool on) { recording = on; recordingBytes = 0; }
	void SetToolBarOffset(int offset);

	// Where the tool row scrolls to for a mouse at x: the scroll bar and the row's offset.
	struct ToolBarScroll
	{
		bool scrolls = false; // the row is wider than the bar
		int barX = 0;
		int barWidth = 0;
		int offset = 0;       // 0 at the right edge, -(row width - 597) at the left
	};
	static ToolBarScroll ScrollToolBar(int buttons, int buttonWidth, int mouseX);
	// The names of the files frames are written to.
	static std::string ScreenshotName(int number);
	static std::string RecordingFrameName(int number);
	// The heads-up line about what lies under the cursor.
	std::string SampleText() const;
	// Alpha of the log line that many lines older than the newest, at a given fade.
	static int LogLineAlpha(float fade, int age);

	virtual ui::Point SnapLineEnd(ui::Point start, ui::Point end);
	virtual ui::Point SnapBoxCorner(ui::Point start, ui::Point end);

	// --- ui::Window ---
	void ToolTip(ui::Component* sender, ui::Point position, std::string text) override;
	void DoDraw() override;
	void DoMouseMove(int x, int y, int dx, int dy) override;
	void DoMouseDown(int x, int y, unsigned button) override;
	void DoMouseUp(int x, int y, unsigned button) override;
	void DoMouseWheel(int x, int y, int d) override;
	void DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void DoKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnBlur() override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// --- GameModelObserver ---
	void NotifyRendererChanged(GameModel* sender) override;
	void NotifyBrushChanged(GameModel* sender) override;
	void NotifyPausedChanged(GameModel* sender) override;
	void NotifyZoomChanged(GameModel* sender) override;
	void NotifyLastToolChanged(GameModel* sender) override;
	void NotifyInfoTipChanged(GameModel* sender) override;
	void NotifyToolTipChanged(GameModel* sender) override;
	void NotifyLogChanged(GameModel* sender, std::string entry) override;
	void NotifyPlaceSaveChanged(GameModel* sender) override;
	void OnThumbnailReady(Thumbnail* thumbnail) override;
	void NotifyUserChanged(GameModel* sender) override;
	void NotifySaveChanged(GameModel* sender) override;
	void NotifyMenuListChanged(GameModel* sender) override;
	void NotifyToolListChanged(GameModel* sender) override;
	void NotifyActiveToolsChanged(GameModel* sender) override;
	void NotifyQuickOptionsChanged(GameModel* sender) override;
	void NotifyColourPresetsChanged(GameModel* sender) override;
	void NotifyColourActivePresetChanged(GameModel* sender) override;
	void NotifyColourSelectorColourChanged(GameModel* sender) override;
	void NotifyColourSelectorVisibilityChanged(GameModel* sender) override;
	void NotifyNotificationsChanged(GameModel* sender) override;
};
