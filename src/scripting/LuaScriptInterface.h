#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scripting/CommandInterface.h"

struct lua_State;
class FNMScriptInterface;
namespace ui
{
class Window;
}

// The game screen's script interpreter: one Lua 5.1 state for the program's life with the
// scripting tables ("simulation", "elements", the legacy "fnm", "bit"), the step, key and
// mouse hooks, "autorun.lua", and a watchdog that lets the user stop a script that hangs.
// Console lines beginning with "!" go to the console command language instead.
class LuaScriptInterface : public CommandInterface
{
public:
	static constexpr int STEP_SLOTS = 6;
	static constexpr int WATCHDOG_MS = 3000;   // a script may run this long without a frame
	static constexpr int HOOK_INSTRUCTIONS = 200;

	int mouseX = 0, mouseY = 0;               // last OnMouseMove
	int selectedLeft = 0, selectedRight = 0;  // published as fnm.selectedl/selectedr
	int heldButton = 0;                       // button of the last OnMouseDown
	int brushRadiusX = 0, brushRadiusY = 0;   // last OnBrushChanged
	bool buttonHeld = false;
	bool commandRunning = false;              // print gathers into the result while set

	// Asked when a script has run WATCHDOG_MS without a frame; true stops it. Replaceable so
	// tests need no window; the default is the blocking "Script not responding" prompt.
	std::function<bool()> notRespondingPrompt;

	LuaScriptInterface(GameController* controller, GameModel* model);
	~LuaScriptInterface() override;

	bool OnBrushChanged(int brushIndex, int radiusX, int radiusY) override;
	bool OnMouseMove(int x, int y, int dx, int dy) override;
	bool OnMouseDown(int x, int y, unsigned button) override;
	bool OnMouseUp(int x, int y, unsigned button) override;
	bool OnMouseWheel(int x, int y, int delta) override;
	bool OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	bool OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnTick() override;
	// 0 success, 1 a Lua line that failed; "!" lines answer as the console language does.
	int Command(std::string command) override;
	std::string FormatCommand(std::string command) override;

	// Runs "autorun.lua" when it exists; its failure is logged.
	virtual void Init();
	virtual void SetWindow(ui::Window* window);
	ui::Window* GetWindow() const { return window; }
	lua_State* GetState() const { return state; }

	// --- what the API functions share ---
	// Lua registry references (0 = none) of the handlers, by step slot and in registration
	// order; and of the Lua element overrides by element id.
	int stepFunctions[STEP_SLOTS] = {};
	std::vector<int> keyFunctions;
	std::vector<int> mouseFunctions;
	int luaUpdateFunctions[256] = {};
	int luaGraphicsFunctions[256] = {};
	int fnmTable = 0;                         // registry reference of the fnm table made at start

	// During a command: joins a printed text onto the result with ", ".
	void AppendResult(const std::string& text);
	// The message of a failed call on top of the stack, or "failed to execute".
	std::string LastLuaError();
	// Compiles and runs the text as a chunk; true on failure, the error then on the stack.
	bool Evaluate(const std::string& text);
	// The engine's last-tick clock := now, so the watchdog counts from here.
	static void StampClock();
	// Menus, move rules and every renderer graphics cache entry, after element changes.
	void RefreshElements(bool menus, bool moveRules, bool graphics);

private:
	std::unique_ptr<FNMScriptInterface> consoleInterpreter;
	ui::Window* window = nullptr;             // the game screen's window; not owned
	lua_State* state = nullptr;

	bool MouseEvent(int x, int y, int button, int event, int wheel);
	bool KeyEvent(int key, int modifiers, int event);
	// Calls each function of the list with the arguments pushed by pushArguments; false as
	// soon as one answers false.
	bool CallHandlers(const std::vector<int>& handlers, int argumentCount, const std::function<void()>& pushArguments);
};
