#pragma once

// The Lua "Window" class: a toolkit window whose event hooks call the script's handlers.

#include <lua5.1/lua.hpp>

#include "scripting/LuaComponents.h"

class Client;
namespace ui
{
class Window;
}

class LuaWindow
{
	int onInitializedFunction = 0; // stored, never called: the engine raises no such event
	int onExitFunction = 0;        // likewise
	int onTickFunction = 0;
	int onDrawFunction = 0;
	int onFocusFunction = 0;
	int onBlurFunction = 0;
	int onTryExitFunction = 0;
	int onTryOkayFunction = 0;
	int onMouseMoveFunction = 0;
	int onMouseDownFunction = 0;
	int onMouseUpFunction = 0;
	int onMouseWheelFunction = 0;
	int onKeyPressFunction = 0;
	int onKeyReleaseFunction = 0;
	ui::Window* window = nullptr; // owned
	lua_State* luaState;
	LuaScriptInterface* scriptInterface; // receives handler errors

	// Pushes the handler; false when there is none.
	bool Begin(int handler);
	void Finish(int argumentCount);

public:
	int userData = 0; // registry reference of the object's userdata

	static const char className[];
	static const LuaMethodEntry<LuaWindow> methods[];

	explicit LuaWindow(lua_State* L);
	~LuaWindow();
	LuaWindow(const LuaWindow&) = delete;
	LuaWindow& operator=(const LuaWindow&) = delete;
	ui::Window* GetWindow() const { return window; }

	void triggerOnInitialized();
	void triggerOnExit();
	void triggerOnTick(float dt);
	void triggerOnDraw();
	void triggerOnFocus();
	void triggerOnBlur();
	void triggerOnTryExit();
	void triggerOnTryOkay();
	void triggerOnMouseMove(int x, int y, int dx, int dy);
	void triggerOnMouseDown(int x, int y, int button);
	void triggerOnMouseUp(int x, int y, int button);
	void triggerOnMouseWheel(int x, int y, int d);
	void triggerOnKeyPress(int key, int character, bool shift, bool ctrl, bool alt);
	void triggerOnKeyRelease(int key, int character, bool shift, bool ctrl, bool alt);

	int position(lua_State* L);
	int size(lua_State* L);
	int addComponent(lua_State* L);
	int onInitialized(lua_State* L);
	int onExit(lua_State* L);
	int onTick(lua_State* L);
	int onDraw(lua_State* L);
	int onFocus(lua_State* L);
	int onBlur(lua_State* L);
	int onTryExit(lua_State* L);
	int onTryOkay(lua_State* L);
	int onMouseMove(lua_State* L);
	int onMouseDown(lua_State* L);
	int onMouseUp(lua_State* L);
	int onMouseWheel(lua_State* L);
	int onKeyPress(lua_State* L);
	int onKeyRelease(lua_State* L);
};

namespace luaapi
{
// The "interface" table ("ui") and the seven classes.
void RegisterInterface(lua_State* L);
// "graphics" ("gfx"), "renderer" ("ren") and "fileSystem" ("fs").
void RegisterGraphics(lua_State* L);
void RegisterRenderer(lua_State* L);
void RegisterFileSystem(lua_State* L);
// The drawing, dialog and settings functions of fnm (the table at index fnm).
void AddLegacyDrawingFunctions(lua_State* L, int fnm);
// The Client whose save server fnm.getscript asks; null (the default) is the program's.
void UseClient(Client* client);
}
