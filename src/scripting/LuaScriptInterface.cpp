/*
 * Runs the game's Lua scripts: it builds the Lua state and its global tables, turns engine events
 * into calls of script functions, and executes console lines. Scripts hand in functions through
 * the fnm table; these are kept as registry references in the interface's slots and lists, and the
 * input hooks and OnTick fetch them from there and call them in protected mode. Each tick and each
 * evaluated chunk first stamps the engine clock, which the instruction-count hook compares with
 * the current time to find a script that hangs. The script_* globals give the plain C functions
 * access to the game and must be set before the tables are registered.
 */
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaWindow.h"

#include "scripting/LuaApi.h"

extern "C" {
#include <lua5.1/lua-bitop.h>
}

#include "client/Client.h"
#include "common/Clock.h"
#include "dialogs/ConfirmPrompt.h"
#include "game/GameModel.h"
#include "graphics/Renderer.h"
#include "scripting/FNMScriptInterface.h"
#include "simulation/ElementList.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

// Borrowed pointers, filled in by the constructor, because a lua_CFunction receives nothing but
// the Lua state. They refer to the most recently built interface.
LuaScriptInterface* script_interface = nullptr;
GameModel* script_model = nullptr;
Simulation* script_simulation = nullptr;
Graphics* script_graphics = nullptr;
Renderer* script_renderer = nullptr;

namespace
{
// OnTick compares error texts with this constant, so the raised message and the comparison have to
// share it.
constexpr const char* NOT_RESPONDING = "Error: Script not responding";

// Finds the interface from the state alone, through the light userdata that the constructor stores
// in the registry. The result is null when the key is unset, as lua_touserdata gives null for nil.
LuaScriptInterface* Interface(lua_State* L)
{
	lua_getfield(L, LUA_REGISTRYINDEX, "Luacon_ci");
	auto* ci = static_cast<LuaScriptInterface*>(lua_touserdata(L, -1));
	lua_pop(L, 1);
	return ci;
}

// Clock readings are 32-bit on the engine; differences survive the wrap.
int32_t SinceLastTick()
{
	// Subtracting as unsigned and then reading the result as signed gives the right gap across a
	// wrap: a stamp of 0xFFFFFFF0 and a reading of 0x00000010 give 0x20, so 32 ms.
	return int32_t(uint32_t(fenmoss::Milliseconds()) - uint32_t(ui::Engine::Ref().GetLastTick()));
}

// Set by "Stop" until the clock is stamped again: a hanging element override runs once per
// particle, and the user answers for the whole frame, not for each particle.
bool stopping = false;

// Count hook, run by Lua after every HOOK_INSTRUCTIONS instructions. It returns at once while the
// script is within its time, and otherwise asks the user whether to stop it.
void Watchdog(lua_State* L, lua_Debug*)
{
	LuaScriptInterface* ci = Interface(L);
	if (!ci)
		return;
	if (!stopping && SinceLastTick() <= LuaScriptInterface::WATCHDOG_MS)
		return;
	if (stopping || ci->notRespondingPrompt())
	{
		// The flag must be set before luaL_error, which does not return. While it stays set, a
		// script that catches the error with pcall is stopped again at the next count, without a
		// second prompt.
		stopping = true;
		luaL_error(L, NOT_RESPONDING);
	}
	// The user chose to wait, so the script gets another full WATCHDOG_MS before the next
	// question.
	LuaScriptInterface::StampClock();
}

// Position of the function among the references of the list; -1 when absent.
int FindHandler(lua_State* L, const int* refs, int count, int functionIndex)
{
	// functionIndex has to be an absolute stack index, since the pushed candidate would shift a
	// relative one. The comparison is by identity: two closures made from the same source text are
	// different handlers.
	for (int i = 0; i < count; i++)
	{
		// 0 marks a free step slot.
		if (!refs[i])
			continue;
		lua_rawgeti(L, LUA_REGISTRYINDEX, refs[i]);
		bool same = lua_rawequal(L, -1, functionIndex);
		lua_pop(L, 1);
		if (same)
			return i;
	}
	return -1;
}

// Puts the function into the lowest free step slot. An argument that is not a function is ignored,
// while a duplicate or a full table raises a Lua error.
int RegisterStep(lua_State* L)
{
	if (!lua_isfunction(L, 1))
		return 0;
	int* slots = script_interface->stepFunctions;
	if (FindHandler(L, slots, LuaScriptInterface::STEP_SLOTS, 1) >= 0)
		return luaL_error(L, "Function already registered");
	for (int i = 0; i < LuaScriptInterface::STEP_SLOTS; i++)
		if (!slots[i])
		{
			// luaL_ref pops the value it stores, so a copy is pushed and the argument stays in
			// place.
			lua_pushvalue(L, 1);
			slots[i] = luaL_ref(L, LUA_REGISTRYINDEX);
			return 0;
		}
	return luaL_error(L, "Step function limit reached");
}

int UnregisterStep(lua_State* L)
{
	if (!lua_isfunction(L, 1))
		return 0;
	int* slots = script_interface->stepFunctions;
	// Searches again after each removal until no slot holds the function. A function that was
	// never registered is no error here, unlike in UnregisterHandler.
	for (int i; (i = FindHandler(L, slots, LuaScriptInterface::STEP_SLOTS, 1)) >= 0;)
	{
		luaL_unref(L, LUA_REGISTRYINDEX, slots[i]);
		slots[i] = 0;
	}
	return 0;
}

// Shared by the key and mouse lists, which have no size limit. New functions go to the end, and
// CallHandlers runs them in that order.
int RegisterHandler(lua_State* L, std::vector<int>& list)
{
	if (!lua_isfunction(L, 1))
		return 0;
	if (FindHandler(L, list.data(), int(list.size()), 1) >= 0)
		return luaL_error(L, "Function already registered");
	lua_pushvalue(L, 1);
	list.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
	return 0;
}

int UnregisterHandler(lua_State* L, std::vector<int>& list)
{
	// An argument that is not a function is treated like an unknown one, so both end in the same
	// error.
	int i = lua_isfunction(L, 1) ? FindHandler(L, list.data(), int(list.size()), 1) : -1;
	if (i < 0)
		return luaL_error(L, "Function not registered");
	luaL_unref(L, LUA_REGISTRYINDEX, list[i]);
	// Erasing closes the gap and keeps the remaining handlers in their order.
	list.erase(list.begin() + i);
	return 0;
}

int RegisterKey(lua_State* L) { return RegisterHandler(L, script_interface->keyFunctions); }
int UnregisterKey(lua_State* L) { return UnregisterHandler(L, script_interface->keyFunctions); }
int RegisterMouse(lua_State* L) { return RegisterHandler(L, script_interface->mouseFunctions); }
int UnregisterMouse(lua_State* L) { return UnregisterHandler(L, script_interface->mouseFunctions); }

// Serves both the global print and fnm.log. Each argument is a separate entry: during a console
// command print("a", "b") makes the result "a, b", outside one it writes two log lines. Nil
// becomes an empty text, numbers are converted, and other types that are not strings raise an
// error.
int Print(lua_State* L)
{
	int n = lua_gettop(L);
	for (int i = 1; i <= n; i++)
	{
		std::string text = lua_isnil(L, i) ? std::string() : std::string(luaL_checkstring(L, i));
		if (script_interface->commandRunning)
			script_interface->AppendResult(text);
		else
			script_interface->Log(2, text);
	}
	return 0;
}

void SetNumber(lua_State* L, int t, const char* name, lua_Number value)
{
	lua_pushnumber(L, value);
	lua_setfield(L, t, name);
}
}

// Expects the table on top of the stack and pops it: the copy goes to the long name and the
// original to the short one, so both globals are the same table.
void luaapi::PublishTable(lua_State* L, const char* longName, const char* shortName)
{
	lua_pushvalue(L, -1);
	lua_setglobal(L, longName);
	lua_setglobal(L, shortName);
}

void luaapi::SetFunction(lua_State* L, int t, const char* name, lua_CFunction f)
{
	lua_pushcfunction(L, f);
	lua_setfield(L, t, name);
}

// The order matters: first the script_* globals, then the state and its registry key, then the
// tables, and last the hook and the legacy proxies, which build on the finished fnm table.
LuaScriptInterface::LuaScriptInterface(GameController* controller, GameModel* model) :
	CommandInterface(controller, model)
{
	consoleInterpreter = std::make_unique<FNMScriptInterface>(controller, model);
	notRespondingPrompt = [] {
		return ConfirmPrompt::Blocking("Script not responding",
			"The Lua script may have stopped responding. There might be an infinite loop. Press \"Stop\" to stop it",
			"Stop");
	};
	script_model = model;
	script_simulation = model->GetSimulation();
	script_graphics = ui::Engine::Ref().g;
	script_renderer = model->GetRenderer();
	script_interface = this;

	lua_State* L = state = luaL_newstate();
	luaL_openlibs(L);
	// The opened libraries may leave values on the stack; clearing it gives the registrations an
	// empty one.
	luaopen_bit(L);
	lua_settop(L, 0);
	// Stored before the hook is installed, since Watchdog looks the interface up under this key
	// and does nothing without it.
	lua_pushlightuserdata(L, this);
	lua_setfield(L, LUA_REGISTRYINDEX, "Luacon_ci");

	luaapi::RegisterSimulation(L);
	luaapi::RegisterElements(L);
	luaapi::RegisterVirtualMachine(L);
	luaapi::RegisterInterface(L);
	luaapi::RegisterGraphics(L);
	luaapi::RegisterRenderer(L);
	luaapi::RegisterFileSystem(L);
	lua_register(L, "print", Print);

	lua_newtable(L);
	int fnm = lua_gettop(L);
	luaapi::SetFunction(L, fnm, "log", Print);
	luaapi::SetFunction(L, fnm, "register_step", RegisterStep);
	luaapi::SetFunction(L, fnm, "unregister_step", UnregisterStep);
	// Both spellings lead to the same list, so a function registered under one name can be removed
	// under the other.
	for (const char* name : {"register_keypress", "register_keyevent"})
		luaapi::SetFunction(L, fnm, name, RegisterKey);
	for (const char* name : {"unregister_keypress", "unregister_keyevent"})
		luaapi::SetFunction(L, fnm, name, UnregisterKey);
	for (const char* name : {"register_mouseclick", "register_mouseevent"})
		luaapi::SetFunction(L, fnm, name, RegisterMouse);
	for (const char* name : {"unregister_mouseclick", "unregister_mouseevent"})
		luaapi::SetFunction(L, fnm, name, UnregisterMouse);
	luaapi::AddLegacyParticleFunctions(L, fnm);
	luaapi::AddLegacyElementFunctions(L, fnm);
	luaapi::AddLegacyDrawingFunctions(L, fnm);
	for (const char* name : {"mousex", "mousey", "selectedl", "selectedr"})
		SetNumber(L, fnm, name, 0);
	lua_newtable(L);
	SetNumber(L, lua_gettop(L), "major", 84);
	SetNumber(L, lua_gettop(L), "minor", 2);
	SetNumber(L, lua_gettop(L), "build", 249);
	lua_setfield(L, fnm, "version");
	// Only the copy is consumed by lua_setglobal; the table stays at index fnm for the proxy
	// builders and the reference taken below.
	lua_pushvalue(L, fnm);
	lua_setglobal(L, "fnm");

	lua_sethook(L, Watchdog, LUA_MASKCOUNT, HOOK_INSTRUCTIONS);
	luaapi::BuildLegacyParticleProxy(L, fnm);
	luaapi::BuildLegacyElementProxies(L, fnm);
	// luaL_ref takes whatever is on top, so the proxy builders must leave the stack as they found
	// it.
	fnmTable = luaL_ref(L, LUA_REGISTRYINDEX); // pops the fnm table
	lua_settop(L, 0);
}

LuaScriptInterface::~LuaScriptInterface()
{
	// The program keeps its interface to the end; an interface that goes earlier gives the
	// elements it overrode their built-in functions back, so nothing calls into a closed state.
	std::vector<Element> builtIn = make_element_list();
	Simulation* sim = model->GetSimulation();
	for (int id = 0; id < 256; id++)
	{
		// Only functions that lead into Lua are replaced; an element with any other update or
		// graphics function keeps it. Ids past the end of the built-in list fall back to a default
		// Element.
		Element& e = sim->elements[id];
		Element fallback = id < int(builtIn.size()) ? builtIn[id] : Element();
		if (e.Update == luaapi::script_element_update)
			e.Update = fallback.Update;
		if (e.Graphics == luaapi::script_element_graphics)
			e.Graphics = fallback.Graphics;
	}
	lua_close(state);
	if (script_interface == this)
		script_interface = nullptr;
}

void LuaScriptInterface::AppendResult(const std::string& text)
{
	if (lastError.empty())
		lastError = text;
	else
		lastError += ", " + text;
}

// Also ends a stop the user asked for, so scripts can run again from here.
void LuaScriptInterface::StampClock()
{
	stopping = false;
	ui::Engine::Ref().SetLastTick(int32_t(fenmoss::Milliseconds()));
}

// Reads the message without popping it; the callers do that. The type is checked first because
// lua_tostring returns null for values such as tables or nil, from which no std::string can be
// built.
std::string LuaScriptInterface::LastLuaError()
{
	int type = lua_type(state, -1);
	if (type == LUA_TSTRING || type == LUA_TNUMBER)
	{
		std::string text = lua_tostring(state, -1);
		if (!text.empty())
			return text;
	}
	return "failed to execute";
}

// The text doubles as the chunk name, so Lua's messages quote the source. On failure exactly one
// value, the error, is left for the caller to pop; on success nothing is left.
bool LuaScriptInterface::Evaluate(const std::string& text)
{
	StampClock();
	if (luaL_loadbuffer(state, text.data(), text.size(), text.c_str()))
		return true;
	return lua_pcall(state, 0, 0, 0) != 0;
}

void LuaScriptInterface::RefreshElements(bool menus, bool moveRules, bool graphics)
{
	if (menus)
		model->BuildMenus();
	if (moveRules)
		model->GetSimulation()->InitMoveRules();
	if (graphics)
		luaapi::ClearGraphicsCache(-1);
}

bool LuaScriptInterface::OnBrushChanged(int, int radiusX, int radiusY)
{
	brushRadiusX = radiusX;
	brushRadiusY = radiusY;
	return true;
}

bool LuaScriptInterface::OnMouseMove(int x, int y, int, int)
{
	mouseX = x;
	mouseY = y;
	return true;
}

// Remembers the button so that OnTick can report it as held each frame and OnMouseWheel can name
// it. Event codes passed to handlers are 1 for press, 2 for release, 3 for held and 0 for wheel.
bool LuaScriptInterface::OnMouseDown(int x, int y, unsigned button)
{
	heldButton = int(button);
	buttonHeld = true;
	return MouseEvent(x, y, int(button), 1, 0);
}

bool LuaScriptInterface::OnMouseUp(int x, int y, unsigned button)
{
	buttonHeld = false;
	return MouseEvent(x, y, int(button), 2, 0);
}

bool LuaScriptInterface::OnMouseWheel(int x, int y, int delta)
{
	return MouseEvent(x, y, buttonHeld ? heldButton : 0, 0, delta);
}

namespace
{
// Packs the modifier keys into one bit mask for handlers: shift and ctrl together give 0x41, which
// is 65.
int Modifiers(bool shift, bool ctrl, bool alt)
{
	return (shift ? 0x1 : 0) | (ctrl ? 0x40 : 0) | (alt ? 0x100 : 0);
}
}

bool LuaScriptInterface::OnKeyPress(int key, uint16_t, bool shift, bool ctrl, bool alt)
{
	return KeyEvent(key, Modifiers(shift, ctrl, alt), 1);
}

bool LuaScriptInterface::OnKeyRelease(int key, uint16_t, bool shift, bool ctrl, bool alt)
{
	return KeyEvent(key, Modifiers(shift, ctrl, alt), 2);
}

// The result tells the caller whether the event may go on. Only an explicit false stops the chain;
// nil, other values and a failing handler, whose error is logged, all count as true.
bool LuaScriptInterface::CallHandlers(const std::vector<int>& handlers, int argumentCount,
	const std::function<void()>& pushArguments)
{
	// A handler may unregister itself or others while the chain runs.
	std::vector<int> chain = handlers;
	for (int ref : chain)
	{
		lua_rawgeti(state, LUA_REGISTRYINDEX, ref);
		// A reference freed by an earlier handler in this chain no longer holds a function, as
		// luaL_unref leaves a number in its place.
		if (!lua_isfunction(state, -1))
		{
			lua_pop(state, 1);
			continue;
		}
		pushArguments();
		bool answer = true;
		if (lua_pcall(state, argumentCount, 1, 0))
			Log(0, LastLuaError());
		else if (lua_isboolean(state, -1))
			answer = lua_toboolean(state, -1);
		// One value is on the stack in either case, the single result or the error message, so one
		// pop balances both.
		lua_pop(state, 1);
		if (!answer)
			return false;
	}
	return true;
}

bool LuaScriptInterface::KeyEvent(int key, int modifiers, int event)
{
	if (keyFunctions.empty())
		return true;
	// The character comes from the low byte of the key code: key 97 gives "a", while key 256 has a
	// zero low byte and gives an empty string.
	char character = char(key & 0xFF);
	return CallHandlers(keyFunctions, 4, [&] {
		lua_pushlstring(state, &character, character ? 1 : 0);
		lua_pushinteger(state, key);
		lua_pushinteger(state, modifiers);
		lua_pushinteger(state, event);
	});
}

bool LuaScriptInterface::MouseEvent(int x, int y, int button, int event, int wheel)
{
	if (mouseFunctions.empty())
		return true;
	return CallHandlers(mouseFunctions, 5, [&] {
		lua_pushinteger(state, x);
		lua_pushinteger(state, y);
		lua_pushinteger(state, button);
		lua_pushinteger(state, event);
		lua_pushinteger(state, wheel);
	});
}

// Runs once per frame in a fixed order: stamp the clock, report a held button, refresh the fnm
// fields, then call the steps. Step functions therefore see this frame's mouse and brush values.
void LuaScriptInterface::OnTick()
{
	StampClock();
	if (buttonHeld)
		MouseEvent(mouseX, mouseY, heldButton, 3, 0);

	// Going through the registry reaches the original table even if a script has assigned
	// something else to the global fnm.
	lua_rawgeti(state, LUA_REGISTRYINDEX, fnmTable);
	int fnm = lua_gettop(state);
	SetNumber(state, fnm, "mousex", mouseX);
	SetNumber(state, fnm, "mousey", mouseY);
	SetNumber(state, fnm, "selectedl", selectedLeft);
	SetNumber(state, fnm, "selectedr", selectedRight);
	SetNumber(state, fnm, "brushx", brushRadiusX);
	SetNumber(state, fnm, "brushy", brushRadiusY);
	lua_pop(state, 1);

	for (int slot = 0; slot < STEP_SLOTS; slot++)
	{
		if (!stepFunctions[slot])
			continue;
		lua_rawgeti(state, LUA_REGISTRYINDEX, stepFunctions[slot]);
		if (!lua_pcall(state, 0, 0, 0))
			continue;
		// luaL_error puts a source position before its message when the interrupted function was
		// called from Lua code. The text therefore equals NOT_RESPONDING when the loop sits in the
		// step function itself, and differs when it hangs in a Lua helper called by it.
		std::string error = LastLuaError();
		lua_pop(state, 1);
		// Stopped by the user right inside the step function: it would hang again next frame.
		if (error == NOT_RESPONDING && stepFunctions[slot])
		{
			// Clears the stop flag so that the steps in later slots still run; otherwise the
			// watchdog would end them at its next count.
			StampClock();
			luaL_unref(state, LUA_REGISTRYINDEX, stepFunctions[slot]);
			stepFunctions[slot] = 0;
		}
		Log(0, error);
	}
}

// The result text is collected in lastError. Printed texts gather there while commandRunning is
// set, and if the line fails the error message replaces them.
int LuaScriptInterface::Command(std::string command)
{
	lastError.clear();
	if (!command.empty() && command[0] == '!')
	{
		int status = consoleInterpreter->Command(command.substr(1));
		lastError = consoleInterpreter->GetLastError();
		return status;
	}
	commandRunning = true;
	int status = 0;
	if (Evaluate(command))
	{
		lastError = LastLuaError();
		lua_pop(state, 1);
		status = 1;
	}
	commandRunning = false;
	return status;
}

// The "!" is taken off for the console language's formatter and put back afterwards; Lua lines are
// returned unchanged.
std::string LuaScriptInterface::FormatCommand(std::string command)
{
	if (!command.empty() && command[0] == '!')
		return "!" + consoleInterpreter->FormatCommand(command.substr(1));
	return command;
}

void LuaScriptInterface::Init()
{
	if (!Client::FileExists("autorun.lua"))
		return;
	if (Evaluate("dofile(\"autorun.lua\")"))
	{
		Log(0, LastLuaError());
		lua_pop(state, 1);
	}
}

void LuaScriptInterface::SetWindow(ui::Window* newWindow)
{
	window = newWindow;
}
