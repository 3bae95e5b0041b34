// The "graphics", "renderer" and "fileSystem" tables.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "client/Client.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "scripting/LuaApi.h"
#include "scripting/LuaWindow.h"

namespace
{
// Coordinates and sizes: anything that is not a number counts as 0.
int Integer(lua_State* L, int index)
{
	return int(lua_tointeger(L, index));
}


int TextSize(lua_State* L)
{
	int w = 0, h = 0;
	Graphics::TextSize(luaL_checkstring(L, 1), &w, &h);
	lua_pushinteger(L, w);
	lua_pushinteger(L, h);
	return 2;
}

int DrawText(lua_State* L)
{
	// Arguments are read before script_graphics is tested, so a wrong one raises an error even
	// when nothing can be drawn. Missing colours count as 255: drawText(10, 10, "hi", 0) draws
	// with 0, 255, 255, 255.
	int x = Integer(L, 1), y = Integer(L, 2);
	const char* text = luaL_checkstring(L, 3);
	luaui::Rgba c = luaui::ReadColours(L, 4);
	if (script_graphics)
		script_graphics->DrawText(x, y, text, c.r, c.g, c.b, c.a);
	return 0;
}

// drawLine, drawRect and fillRect: four integers, then the colour.
template <void (Graphics::*draw)(int, int, int, int, int, int, int, int)>
int DrawShape(lua_State* L)
{
	// The method is a template argument because a plain Lua C function has no parameter to carry
	// it; each shape gets a function of its own.
	luaui::Rgba c = luaui::ReadColours(L, 5);
	if (script_graphics)
		(script_graphics->*draw)(Integer(L, 1), Integer(L, 2), Integer(L, 3), Integer(L, 4), c.r, c.g, c.b, c.a);
	return 0;
}

// The value travels as lua_Number because constants such as 0xFF000000 do not fit a signed 32-bit
// integer. t must be an absolute index: the push would shift a relative one.
void SetInteger(lua_State* L, int t, const char* name, lua_Number value)
{
	lua_pushnumber(L, value);
	lua_setfield(L, t, name);
}

// --- renderer ---

int PushModes(lua_State* L, const std::vector<uint32_t>& modes)
{
	// Lua arrays start at 1, so modes[0] is stored at index 1. An empty list gives an empty table,
	// not nil.
	lua_newtable(L);
	for (size_t i = 0; i < modes.size(); i++)
	{
		lua_pushnumber(L, lua_Number(modes[i]));
		lua_rawseti(L, -2, int(i + 1));
	}
	return 1;
}

std::vector<uint32_t> ReadModes(lua_State* L)
{
	// Anything but a table raises an error here, before the vector exists.
	luaL_checktype(L, 1, LUA_TTABLE);
	std::vector<uint32_t> modes;
	int n = int(lua_objlen(L, 1));
	for (int i = 1; i <= n; i++)
	{
		lua_rawgeti(L, 1, i);
		// Values above 2^31 come back as the unsigned numbers they were read as.
		lua_Number v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0;
		// Negative numbers wrap to the same 32 bits, so -16777216 gives 0xFF000000 just as
		// 4278190080 does. An entry that is not a number becomes 0 but keeps its place in the
		// list.
		modes.push_back(v >= 0 ? uint32_t(int64_t(v)) : uint32_t(int32_t(int64_t(v))));
		lua_pop(L, 1);
	}
	return modes;
}

// Without arguments the current modes are returned, otherwise the whole list is replaced. An
// explicit nil counts as an argument and raises an error in ReadModes. script_renderer must be
// set.
int RenderModes(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushModes(L, script_renderer->GetRenderModes());
	script_renderer->SetRenderModes(ReadModes(L));
	return 0;
}

int DisplayModes(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushModes(L, script_renderer->GetDisplayModes());
	script_renderer->SetDisplayModes(ReadModes(L));
	return 0;
}

int ColourMode(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushnumber(L, script_renderer->GetColourMode());
		return 1;
	}
	// This tests the type itself, so the string "1" is refused although Lua could convert it.
	luaL_checktype(L, 1, LUA_TNUMBER);
	script_renderer->SetColourMode(uint32_t(lua_tointeger(L, 1)));
	return 0;
}

int Decorations(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushboolean(L, script_renderer->decorationsEnabled);
		return 1;
	}
	// Lua's truth rule applies: 0 switches decorations on, and only false or nil switches them
	// off.
	script_renderer->decorationsEnabled = lua_toboolean(L, 1);
	return 0;
}

// --- fileSystem ---

// A path argument; null (the call fails) when it is neither a string nor a number.
const char* Path(lua_State* L, int index)
{
	// An absent argument has a type of its own and also gives null. The text belongs to Lua and is
	// valid while the argument stays on the stack, so callers must not pop it first.
	int type = lua_type(L, index);
	return type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(L, index) : nullptr;
}

int Answer(lua_State* L, bool ok)
{
	lua_pushboolean(L, ok);
	return 1;
}

// A directory that cannot be opened gives nil, an empty one an empty table. The names come in the
// order readdir delivers them, unsorted.
int List(lua_State* L)
{
	const char* path = Path(L, 1);
	lua_newtable(L);
	DIR* dir = path ? opendir(path) : nullptr;
	if (!dir)
	{
		// Only the topmost value is returned, so the nil hides the table already created below it.
		lua_pushnil(L);
		return 1;
	}
	int index = 1;
	while (dirent* entry = readdir(dir))
	{
		// The two dot entries are skipped before index advances, which keeps the array free of
		// holes.
		std::string name = entry->d_name;
		if (name == "." || name == "..")
			continue;
		lua_pushstring(L, name.c_str());
		lua_rawseti(L, -2, index++);
	}
	closedir(dir);
	return 1;
}

// st is filled only when the answer is true, so callers must test that before they read st_mode.
// stat follows symbolic links, so a link is judged by its target and a broken one does not exist.
bool Status(lua_State* L, struct stat& st)
{
	const char* path = Path(L, 1);
	return path && stat(path, &st) == 0;
}

int Exists(lua_State* L)
{
	struct stat st;
	return Answer(L, Status(L, st));
}

// Scripts rely on these two answering the other way round: isFile is the directory test.
int IsFile(lua_State* L)
{
	struct stat st;
	return Answer(L, Status(L, st) && S_ISDIR(st.st_mode));
}

// Something that is neither a directory nor a regular file, such as a socket, gets false from both
// functions while exists answers true.
int IsDirectory(lua_State* L)
{
	struct stat st;
	return Answer(L, Status(L, st) && S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
}

int MakeDirectory(lua_State* L)
{
	const char* path = Path(L, 1);
	return Answer(L, path && Client::MakeDirectory(path) == 0);
}

int RemoveDirectory(lua_State* L)
{
	const char* path = Path(L, 1);
	// rmdir removes only empty directories, so one with content gives false and stays untouched.
	return Answer(L, path && rmdir(path) == 0);
}

int RemoveFile(lua_State* L)
{
	const char* path = Path(L, 1);
	return Answer(L, path && unlink(path) == 0);
}

int Move(lua_State* L)
{
	const char* from = Path(L, 1);
	const char* to = Path(L, 2);
	// rename replaces an existing target file without asking, and fails when the two paths are on
	// different file systems.
	return Answer(L, from && to && std::rename(from, to) == 0);
}

int Copy(lua_State* L)
{
	const char* from = Path(L, 1);
	const char* to = Path(L, 2);
	if (!from || !to)
		return Answer(L, false);
	// The source is opened first, because opening the destination empties it: a missing source
	// must not cost the script its old target file.
	std::ifstream source(from, std::ios::binary);
	if (!source)
		return Answer(L, false);
	std::ofstream destination(to, std::ios::binary | std::ios::trunc);
	if (!destination)
		return Answer(L, false);
	// Inserting an empty buffer sets the fail state of the destination, so without this test
	// copying an empty file would answer false.
	if (source.peek() != std::ifstream::traits_type::eof())
		destination << source.rdbuf();
	// The state is read once before closing and again after it, since close writes out what is
	// still buffered and a full disk may show only then.
	bool ok = !destination.fail();
	source.close();
	destination.close();
	return Answer(L, ok && !source.fail() && !destination.fail());
}
}

void luaapi::RegisterGraphics(lua_State* L)
{
	static const luaL_Reg functions[] = {{"textSize", TextSize}, {"drawText", DrawText}, {"drawLine", DrawShape<&Graphics::DrawLine>},
		{"drawRect", DrawShape<&Graphics::DrawRect>}, {"fillRect", DrawShape<&Graphics::FillRect>}, {nullptr, nullptr}};
	// luaL_register leaves the table on top of the stack, where SetInteger and PublishTable expect
	// it. It reuses a table already registered under the name, so a second call refills the same
	// one.
	luaL_register(L, "graphics", functions);
	SetInteger(L, lua_gettop(L), "WIDTH", Graphics::WIDTH);
	SetInteger(L, lua_gettop(L), "HEIGHT", Graphics::HEIGHT);
	PublishTable(L, "graphics", "gfx");
}

void luaapi::RegisterRenderer(lua_State* L)
{
	static const luaL_Reg functions[] = {{"renderModes", RenderModes}, {"displayModes", DisplayModes},
		{"colourMode", ColourMode}, {"colorMode", ColourMode}, {"decorations", Decorations}, {nullptr, nullptr}};
	luaL_register(L, "renderer", functions);
	// Some entries combine others, so a change to one bit must be carried over: DISPLAY_AIR is 15,
	// the sum of the four DISPLAY_AIR bits 1, 2, 4 and 8.
	static const struct
	{
		const char* name;
		uint32_t value;
	} constants[] = {{"PMODE", 0xFFF}, {"PMODE_NONE", 0}, {"PMODE_FLAT", 1}, {"PMODE_BLOB", 2}, {"PMODE_BLUR", 4},
		{"PMODE_GLOW", 8}, {"PMODE_SPARK", 0x10}, {"PMODE_FLARE", 0x20}, {"PMODE_LFLARE", 0x40}, {"PMODE_ADD", 0x80},
		{"PMODE_BLEND", 0x100}, {"PSPEC_STICKMAN", 0x200}, {"OPTIONS", 0xF000}, {"NO_DECO", 0x1000},
		{"DECO_FIRE", 0x2000}, {"FIREMODE", 0xFF0000}, {"FIRE_ADD", 0x10000}, {"FIRE_BLEND", 0x20000},
		{"EFFECT", 0xFF000000}, {"EFFECT_GRAVIN", 0x1000000}, {"EFFECT_GRAVOUT", 0x2000000},
		{"EFFECT_LINES", 0x4000000}, {"EFFECT_DBGLINES", 0x8000000}, {"RENDER_EFFE", 0xFF00F270},
		{"RENDER_FIRE", 0xFFF380}, {"RENDER_GLOW", 0xF388}, {"RENDER_BLUR", 0xF384}, {"RENDER_BLOB", 0xF382},
		{"RENDER_BASC", 0xF381}, {"RENDER_NONE", 0xF201}, {"COLOUR_HEAT", 1}, {"COLOUR_LIFE", 2}, {"COLOUR_GRAD", 4},
		{"COLOUR_BASC", 8}, {"COLOUR_DEFAULT", 0}, {"DISPLAY_AIRC", 1}, {"DISPLAY_AIRP", 2}, {"DISPLAY_AIRV", 4},
		{"DISPLAY_AIRH", 8}, {"DISPLAY_AIR", 15}, {"DISPLAY_WARP", 16}, {"DISPLAY_PERS", 32}, {"DISPLAY_EFFE", 64}};
	for (const auto& c : constants)
		SetInteger(L, lua_gettop(L), c.name, c.value);
	PublishTable(L, "renderer", "ren");
}

void luaapi::RegisterFileSystem(lua_State* L)
{
	static const luaL_Reg functions[] = {{"list", List}, {"exists", Exists}, {"isFile", IsFile},
		{"isDirectory", IsDirectory}, {"makeDirectory", MakeDirectory}, {"removeDirectory", RemoveDirectory},
		{"removeFile", RemoveFile}, {"move", Move}, {"copy", Copy}, {nullptr, nullptr}};
	luaL_register(L, "fileSystem", functions);
	PublishTable(L, "fileSystem", "fs");
}
