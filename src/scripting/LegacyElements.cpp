// The legacy fnm table's element functions: names and ids, the per-element proxies fnm.el and
// fnm.eltransition, and the installers of Lua update and graphics functions.
#include "scripting/LuaApi.h"

#include <cctype>
#include <cstring>

#include "scripting/LuaScriptInterface.h"
#include "simulation/Simulation.h"

namespace
{
Simulation& Sim()
{
	return *script_simulation;
}

// How a field's bytes are read and written: Int and Float take four, Byte one unsigned, Text a C
// string pointer.
enum class Kind
{
	Int,
	Float,
	Byte,
	Text,
};

// What a write makes stale.
constexpr int MENUS = 1, MOVES = 2, GRAPHICS = 4;

// Byte place of a field; Element has a virtual destructor, so offsetof does not apply.
template <typename T>
size_t At(T Element::*field)
{
	// Made only to measure the distance from the start of an Element to the field.
	static const Element probe;
	return size_t(reinterpret_cast<const char*>(&(probe.*field)) - reinterpret_cast<const char*>(&probe));
}

// Describes a field without its C++ type, so one Push and one Store can serve both tables. The
// kind must match the type declared in Element, since it alone decides how many bytes are copied.
struct LegacyProperty
{
	const char* name;
	size_t offset;
	Kind kind;
	int refresh;
};

// The names a script can use on the entries of fnm.el. Both spellings of colour reach the same
// field.
const LegacyProperty ELEMENT_PROPERTIES[] = {
	{"name", At(&Element::Name), Kind::Text, MENUS},
	{"color", At(&Element::Colour), Kind::Int, GRAPHICS},
	{"colour", At(&Element::Colour), Kind::Int, GRAPHICS},
	{"advection", At(&Element::Advection), Kind::Float, 0},
	{"airdrag", At(&Element::AirDrag), Kind::Float, 0},
	{"airloss", At(&Element::AirLoss), Kind::Float, 0},
	{"loss", At(&Element::Loss), Kind::Float, 0},
	{"collision", At(&Element::Collision), Kind::Float, 0},
	{"gravity", At(&Element::Gravity), Kind::Float, 0},
	{"diffusion", At(&Element::Diffusion), Kind::Float, 0},
	{"hotair", At(&Element::HotAir), Kind::Float, 0},
	{"falldown", At(&Element::Falldown), Kind::Int, 0},
	{"flammable", At(&Element::Flammable), Kind::Int, 0},
	{"explosive", At(&Element::Explosive), Kind::Int, 0},
	{"meltable", At(&Element::Meltable), Kind::Int, 0},
	{"hardness", At(&Element::Hardness), Kind::Int, 0},
	{"menu", At(&Element::MenuVisible), Kind::Int, MENUS},
	{"enabled", At(&Element::Enabled), Kind::Int, 0},
	{"weight", At(&Element::Weight), Kind::Int, MOVES},
	{"menusection", At(&Element::MenuSection), Kind::Int, MENUS},
	{"heat", At(&Element::Temperature), Kind::Float, 0},
	{"hconduct", At(&Element::HeatConduct), Kind::Byte, 0},
	{"state", At(&Element::State), Kind::Byte, 0},
	{"properties", At(&Element::Properties), Kind::Int, MOVES | GRAPHICS},
	{"description", At(&Element::Description), Kind::Text, MENUS},
};

// The names for fnm.eltransition. None asks for a refresh and none is a text, which
// TransitionNewIndex relies on when it passes a null text.
const LegacyProperty TRANSITIONS[] = {
	{"presHighValue", At(&Element::HighPressure), Kind::Float, 0},
	{"presHighType", At(&Element::HighPressureTransition), Kind::Int, 0},
	{"presLowValue", At(&Element::LowPressure), Kind::Float, 0},
	{"presLowType", At(&Element::LowPressureTransition), Kind::Int, 0},
	{"tempHighValue", At(&Element::HighTemperature), Kind::Float, 0},
	{"tempHighType", At(&Element::HighTemperatureTransition), Kind::Int, 0},
	{"tempLowValue", At(&Element::LowTemperature), Kind::Float, 0},
	{"tempLowType", At(&Element::LowTemperatureTransition), Kind::Int, 0},
};

template <size_t N>
const LegacyProperty* Find(const LegacyProperty (&table)[N], const char* name)
{
	for (const LegacyProperty& p : table)
		if (!std::strcmp(p.name, name))
			return &p;
	return nullptr;
}

// The entry's element id (its own field idField) and the named property, or a Lua error.
template <size_t N>
const LegacyProperty& Resolve(lua_State* L, const char* idField, const LegacyProperty (&table)[N], int& id)
{
	// Stack slot 1 is the proxy and slot 2 the key. The id is a plain field of the proxy, so
	// reading it does not come back through __index, but a script can overwrite it; hence the
	// range check on each access. luaL_error does not return, so p is not null at the end.
	lua_getfield(L, 1, idField);
	id = int(lua_tointeger(L, -1));
	lua_pop(L, 1);
	const char* name = lua_tostring(L, 2);
	const LegacyProperty* p = name ? Find(table, name) : nullptr;
	if (!p || id < 0 || id > 255)
		luaL_error(L, "Invalid property");
	return *p;
}

void Push(lua_State* L, const Element& e, const LegacyProperty& p)
{
	const char* at = reinterpret_cast<const char*>(&e) + p.offset;
	switch (p.kind)
	{
	case Kind::Int:
	{
		int32_t v;
		std::memcpy(&v, at, sizeof v);
		lua_pushnumber(L, v);
		break;
	}
	case Kind::Float:
	{
		float v;
		std::memcpy(&v, at, sizeof v);
		lua_pushnumber(L, v);
		break;
	}
	case Kind::Byte: lua_pushinteger(L, *reinterpret_cast<const uint8_t*>(at)); break;
	case Kind::Text:
	{
		const char* v;
		std::memcpy(&v, at, sizeof v);
		lua_pushstring(L, v ? v : "");
		break;
	}
	}
}

// Lua's conversions give 0 for a value that is not a number, and a Byte keeps the low eight bits:
// 300 is stored as 44. For a Text only the pointer is stored, so the characters must last as long
// as the element uses them.
void Store(Element& e, const LegacyProperty& p, lua_State* L, int index, const char* text)
{
	char* at = reinterpret_cast<char*>(&e) + p.offset;
	switch (p.kind)
	{
	case Kind::Int:
	{
		int32_t v = int32_t(lua_tointeger(L, index));
		std::memcpy(at, &v, sizeof v);
		break;
	}
	case Kind::Float:
	{
		float v = float(lua_tonumber(L, index));
		std::memcpy(at, &v, sizeof v);
		break;
	}
	case Kind::Byte: *reinterpret_cast<uint8_t*>(at) = uint8_t(lua_tointeger(L, index)); break;
	case Kind::Text: std::memcpy(at, &text, sizeof text); break;
	}
}

int ElementIndex(lua_State* L)
{
	int id;
	const LegacyProperty& p = Resolve(L, "id", ELEMENT_PROPERTIES, id);
	Push(L, Sim().elements[id], p);
	return 1;
}

int ElementNewIndex(lua_State* L)
{
	int id;
	const LegacyProperty& p = Resolve(L, "id", ELEMENT_PROPERTIES, id);
	const char* text = nullptr;
	if (p.kind == Kind::Text)
	{
		std::string value = luaL_checkstring(L, 3);
		if (p.offset == At(&Element::Name))
		{
			// Names are stored in upper case with at most four characters. These checks come
			// before the store, so a refused name leaves the element as it was.
			value = luaapi::UpperCase(value);
			if (value.size() > 4)
				return luaL_error(L, "Name too long");
			if (luaapi::ParticleType(value) != -1)
				return luaL_error(L, "Name in use");
		}
		// The local string ends with this block while the element keeps a bare pointer, so the
		// text must be kept elsewhere.
		text = luaapi::KeepText(value);
	}
	Store(Sim().elements[id], p, L, 3, text);
	// Comes after the store, so that the refresh works from the new value. A write to weight asks
	// for the moves, one to properties for moves and graphics.
	script_interface->RefreshElements(p.refresh & MENUS, p.refresh & MOVES, p.refresh & GRAPHICS);
	return 0;
}

int TransitionIndex(lua_State* L)
{
	int id;
	const LegacyProperty& p = Resolve(L, "value", TRANSITIONS, id);
	Push(L, Sim().elements[id], p);
	return 1;
}

int TransitionNewIndex(lua_State* L)
{
	int id;
	const LegacyProperty& p = Resolve(L, "value", TRANSITIONS, id);
	Store(Sim().elements[id], p, L, 3, nullptr);
	return 0;
}

int ElementNameOrId(lua_State* L)
{
	// Tests the actual type, so the text "5" is looked up as a name. A number gives the element's
	// name, a text gives its id, and a missing argument counts as "dust".
	if (lua_type(L, 1) == LUA_TNUMBER)
	{
		int id = int(lua_tointeger(L, 1));
		if (id < 0 || id > 255)
			return luaL_error(L, "Unrecognised element number '%d'", id);
		const char* name = Sim().elements[id].Name;
		lua_pushstring(L, name ? name : "");
		return 1;
	}
	const char* name = luaL_optstring(L, 1, "dust");
	int id = luaapi::ParticleType(name);
	if (id < 0)
		return luaL_error(L, "Unrecognised element '%s'", name);
	lua_pushinteger(L, id);
	return 1;
}

// Checked before any reference is taken, so a refused call holds nothing.
int CheckInstallArguments(lua_State* L)
{
	if (!lua_isfunction(L, 1))
		luaL_error(L, "Not a function");
	// A missing id becomes 0, which the range check refuses.
	int id = int(luaL_optinteger(L, 2, 0));
	if (id < 1 || id > 255)
		luaL_error(L, "Invalid element");
	return id;
}

int InstallElementFunc(lua_State* L)
{
	luaapi::InstallLuaUpdate(L, CheckInstallArguments(L), 1);
	return 0;
}

int InstallGraphicsFunc(lua_State* L)
{
	int id = CheckInstallArguments(L);
	luaapi::InstallLuaGraphics(L, id, 1);
	// Cleared once the function is in place, so that nothing cached before it stays in use.
	luaapi::ClearGraphicsCache(id);
	return 0;
}

// One table per element name (lower case, later ids win), its id under idField.
void BuildProxyTable(lua_State* L, int fnm, const char* field, const char* idField, lua_CFunction index,
	lua_CFunction newIndex)
{
	// The positions are kept as absolute ones because each push shifts relative ones; fnm must be
	// absolute for the same reason.
	lua_newtable(L);
	int table = lua_gettop(L);
	lua_newtable(L);
	int meta = lua_gettop(L);
	luaapi::SetFunction(L, meta, "__index", index);
	luaapi::SetFunction(L, meta, "__newindex", newIndex);
	// Each proxy holds only its id. Lua calls __index and __newindex just for keys a table lacks,
	// so other names reach the C functions and the simulation's current values. The keys are fixed
	// when this runs: renaming an element later leaves its proxy under the old name.
	for (int id = 1; id < PT_NUM; id++)
	{
		std::string key = Sim().elements[id].Name ? Sim().elements[id].Name : "";
		for (char& c : key)
			c = char(std::tolower(static_cast<unsigned char>(c)));
		lua_newtable(L);
		lua_pushinteger(L, id);
		lua_setfield(L, -2, idField);
		lua_pushvalue(L, meta);
		lua_setmetatable(L, -2);
		lua_setfield(L, table, key.c_str());
	}
	// Removes the metatable, leaving the finished table on top for lua_setfield to take, so the
	// stack ends as it began.
	lua_pop(L, 1);
	lua_setfield(L, fnm, field);
}
}

void luaapi::AddLegacyElementFunctions(lua_State* L, int fnm)
{
	SetFunction(L, fnm, "element", ElementNameOrId);
	SetFunction(L, fnm, "element_func", InstallElementFunc);
	SetFunction(L, fnm, "graphics_func", InstallGraphicsFunc);
}

void luaapi::BuildLegacyElementProxies(lua_State* L, int fnm)
{
	// Both calls read the element names, so the simulation must already hold its elements.
	BuildProxyTable(L, fnm, "el", "id", ElementIndex, ElementNewIndex);
	BuildProxyTable(L, fnm, "eltransition", "value", TransitionIndex, TransitionNewIndex);
}
