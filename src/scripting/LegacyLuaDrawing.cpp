// The drawing, dialog and settings functions of the legacy table fnm.

#include <cstdio>
#include <memory>
#include <string>

#include "client/Client.h"
#include "common/Format.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/ErrorMessage.h"
#include "dialogs/InformationMessage.h"
#include "dialogs/TextPrompt.h"
#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Renderer.h"
#include "scripting/LuaApi.h"
#include "scripting/LuaWindow.h"
#include "ui/Engine.h"

namespace
{
constexpr int SCREEN_W = Graphics::WIDTH, SCREEN_H = Graphics::HEIGHT;

int IntegerOr(lua_State* L, int index, int fallback)
{
	// luaL_optinteger uses the fallback for nil as well as for a missing argument, and raises a
	// Lua error for a value that cannot be read as a number.
	return int(luaL_optinteger(L, index, fallback));
}

// Raises the range error, or the missing-buffer error, before anything is drawn.
Graphics* Screen(lua_State* L, int x, int y)
{
	if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H)
		luaL_error(L, "Screen coordinates out of range (%d,%d)", x, y);
	// luaL_error does not return, so the pointer handed back below is never null and the callers
	// use it without a test.
	if (!script_graphics)
		luaL_error(L, "Screen buffer does not exist");
	return script_graphics;
}

int DrawText(lua_State* L)
{
	int x = IntegerOr(L, 1, 0), y = IntegerOr(L, 2, 0);
	const char* text = luaL_optstring(L, 3, "");
	// Position and text take arguments 1 to 3, so the colour starts at 4; ReadColours fills
	// missing parts with 255 and clamps the others to 0..255.
	luaui::Rgba c = luaui::ReadColours(L, 4);
	Screen(L, x, y)->DrawText(x, y, text, c.r, c.g, c.b, c.a);
	return 0;
}

int DrawPixel(lua_State* L)
{
	int x = IntegerOr(L, 1, 0), y = IntegerOr(L, 2, 0);
	luaui::Rgba c = luaui::ReadColours(L, 3);
	Screen(L, x, y)->BlendPixel(x, y, c.r, c.g, c.b, c.a);
	return 0;
}

int DrawLine(lua_State* L)
{
	int x1 = IntegerOr(L, 1, 0), y1 = IntegerOr(L, 2, 0), x2 = IntegerOr(L, 3, 10), y2 = IntegerOr(L, 4, 10);
	luaui::Rgba c = luaui::ReadColours(L, 5);
	if (!script_graphics)
		return luaL_error(L, "Screen buffer does not exist");
	script_graphics->DrawLine(x1, y1, x2, y2, c.r, c.g, c.b, c.a);
	return 0;
}

int DrawRect(lua_State* L)
{
	int x = IntegerOr(L, 1, 0), y = IntegerOr(L, 2, 0), w = IntegerOr(L, 3, 10), h = IntegerOr(L, 4, 10);
	luaui::Rgba c = luaui::ReadColours(L, 5);
	Graphics* g = Screen(L, x, y);
	// A rectangle that passes the right or bottom edge is cut, not refused: with x at SCREEN_W -
	// 5, a width of 10 becomes 5.
	if (x + w > SCREEN_W)
		w = SCREEN_W - x;
	if (y + h > SCREEN_H)
		h = SCREEN_H - y;
	// One is added to both sizes after the cut, so the default 10 by 10 is passed on as 11 by 11.
	g->DrawRect(x, y, w + 1, h + 1, c.r, c.g, c.b, c.a);
	return 0;
}

int FillRect(lua_State* L)
{
	int x = IntegerOr(L, 1, 0), y = IntegerOr(L, 2, 0), w = IntegerOr(L, 3, 10), h = IntegerOr(L, 4, 10);
	luaui::Rgba c = luaui::ReadColours(L, 5);
	// The fill starts one pixel right of and below the given corner, and that shifted point is the
	// one checked: x = -1 is accepted, x = SCREEN_W - 1 is refused.
	Graphics* g = Screen(L, x + 1, y + 1);
	// The limit is one less than in DrawRect because of the shift: at x = SCREEN_W - 5, a width of
	// 10 becomes 4.
	if (x + w > SCREEN_W - 1)
		w = SCREEN_W - 1 - x;
	if (y + h > SCREEN_H - 1)
		h = SCREEN_H - 1 - y;
	g->FillRect(x + 1, y + 1, w + 1, h + 1, c.r, c.g, c.b, c.a);
	return 0;
}

int TextWidth(lua_State* L)
{
	lua_pushinteger(L, Graphics::TextWidth(luaL_optstring(L, 1, "")));
	return 1;
}

int Input(lua_State* L)
{
	std::string title = luaL_optstring(L, 1, "Title"), message = luaL_optstring(L, 2, "Enter some text:");
	std::string text = luaL_optstring(L, 3, ""), placeholder = luaL_optstring(L, 4, "");
	std::string result = TextPrompt::Blocking(title, message, text, placeholder, false);
	lua_pushstring(L, result.c_str());
	return 1;
}

int MessageBox(lua_State* L)
{
	new InformationMessage(luaL_optstring(L, 1, "Title"), luaL_optstring(L, 2, "Message"));
	return 0;
}

// Shows the text and then returns normally. It raises no Lua error, so the script goes on after
// the dialog.
int ThrowError(lua_State* L)
{
	ErrorMessage::Blocking("Error", luaL_optstring(L, 1, "Error text"));
	return 0;
}

int GetName(lua_State* L)
{
	User user = script_model->GetUser();
	// A user ID of zero yields an empty string, whatever Username holds.
	lua_pushstring(L, user.ID ? user.Username.c_str() : "");
	return 1;
}

int SetFpsCap(lua_State* L)
{
	int fps = IntegerOr(L, 1, 0);
	// The default of 0 fails this test too, so a call without an argument raises the error and
	// leaves the limit as it was.
	if (fps < 2)
		return luaL_error(L, "fps cap too small");
	ui::Engine::Ref().FpsLimit = float(fps);
	return 0;
}

int SetWindowSize(lua_State* L)
{
	int scale = IntegerOr(L, 1, 1), fullscreen = IntegerOr(L, 2, 0);
	// Only an exact 2 doubles the scale and only an exact 1 selects fullscreen; a call with 3 and
	// 2 gives scale 1 in a window.
	ui::Engine::Ref().SetScale(scale == 2 ? 2 : 1);
	ui::Engine::Ref().SetFullscreen(fullscreen == 1);
	return 0;
}

int SetFire(lua_State* L)
{
	float strength = float(luaL_optnumber(L, 1, 1.0));
	int size = IntegerOr(L, 2, 4);
	// Scripts pass strength first and size second, the reverse of the order used here.
	script_renderer->BuildFireKernel(size, strength);
	return 0;
}

int DecorationsEnable(lua_State* L)
{
	script_model->SetDecoration(IntegerOr(L, 1, 0) != 0);
	return 0;
}

int ActiveMenu(lua_State* L)
{
	int index = IntegerOr(L, 1, -1);
	auto menus = script_model->GetMenuList();
	// The default of -1 makes a missing argument an error. The index must fit both the fixed limit
	// and the current list: with 10 menus, 9 is the last one accepted.
	if (index < 0 || index > 14 || index >= int(menus.size()))
		return luaL_error(L, "Invalid menu");
	script_model->SetActiveMenu(menus[index]);
	return 0;
}

// Registered for names that scripts may still call: arguments are ignored and nothing is returned,
// so such a script keeps running.
int Nothing(lua_State*)
{
	return 0;
}

// Unlike Nothing, this and the next two functions raise an error, which ends the script's call.
int SetDebug(lua_State* L)
{
	return luaL_error(L, "setdebug: Deprecated");
}

int DisplayMode(lua_State* L)
{
	return luaL_error(L, "cmode_set: Deprecated");
}

int SetShortcuts(lua_State* L)
{
	return luaL_error(L, "set_shortcuts: deprecated");
}

int Test(lua_State* L)
{
	std::printf("Test successful, got %d\n", IntegerOr(L, 1, 0));
	return 0;
}

int screenshotIndex = 0; // counts from the program's start

int Screenshot(lua_State* L)
{
	bool whole = IntegerOr(L, 1, 0) != 0;
	std::unique_ptr<PixelBuffer> picture;
	if (whole && script_graphics)
		picture.reset(script_graphics->CopyScreen());
	else if (!whole && script_renderer)
		picture.reset(script_renderer->CopySimulationArea());
	// Reached with a null picture when the needed source is missing or gave no copy; the file
	// number is not used up then.
	if (!picture)
		return luaL_error(L, "Screen buffer does not exist");
	char name[32];
	// The first file is screenshot_000000.png. Numbers above 999999 simply grow wider, and even a
	// ten-digit one needs 26 bytes with the terminator, within the 32 available.
	std::snprintf(name, sizeof name, "screenshot_%06d.png", screenshotIndex++);
	Client::WriteFile(format::pixels_to_png(picture->Buffer, picture->Width, picture->Height), name);
	return 0;
}
}

int GetScript(lua_State* L); // LegacyLuaScripts.cpp

void luaapi::AddLegacyDrawingFunctions(lua_State* L, int fnm)
{
	static const luaL_Reg functions[] = {{"drawtext", DrawText}, {"drawpixel", DrawPixel}, {"drawline", DrawLine},
		{"drawrect", DrawRect}, {"fillrect", FillRect}, {"textwidth", TextWidth}, {"input", Input},
		{"message_box", MessageBox}, {"throw_error", ThrowError}, {"get_name", GetName}, {"setfpscap", SetFpsCap},
		{"setwindowsize", SetWindowSize}, {"setfire", SetFire}, {"decorations_enable", DecorationsEnable},
		{"active_menu", ActiveMenu}, {"hud", Nothing}, {"set_console", Nothing}, {"setdebug", SetDebug},
		{"display_mode", DisplayMode}, {"set_shortcuts", SetShortcuts}, {"test", Test}, {"screenshot", Screenshot},
		{"getscript", GetScript}, {nullptr, nullptr}};
	// The loop stops at the null name, so new entries belong before that last pair.
	for (const luaL_Reg* f = functions; f->name; f++)
		SetFunction(L, fnm, f->name, f->func);
}
