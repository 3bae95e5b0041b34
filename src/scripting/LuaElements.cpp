// The "elements" table (alias "elem"): element records read and written by property name,
// slots allocated and freed, built-in definitions restored; and the Lua element overrides.
#include "scripting/LuaApi.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <vector>

#include "graphics/Renderer.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/ElementList.h"
#include "simulation/Simulation.h"

namespace
{
// The list is built on the first call and then kept for good, so the pointers FindProperty hands
// out stay valid.
const std::vector<PropertyInfo>& Properties()
{
	static const std::vector<PropertyInfo> properties = Element::GetProperties();
	return properties;
}

// The match is exact and case-sensitive. Null is a normal answer: Property then goes on to test
// for "Update" and "Graphics".
const PropertyInfo* FindProperty(const std::string& name)
{
	for (const PropertyInfo& p : Properties())
		if (p.Name == name)
			return &p;
	return nullptr;
}

// Exactly one value is pushed in every case, nil for a kind without a Lua form, so callers can
// store or return it without looking at the stack.
void PushProperty(lua_State* L, const Element& e, const PropertyInfo& p)
{
	PropertyValue v = ReadProperty(&e, p);
	switch (v.kind)
	{
	case PropertyValue::Integer: lua_pushnumber(L, lua_Number(v.integer)); break;
	case PropertyValue::Number: lua_pushnumber(L, v.number); break;
	case PropertyValue::Text: lua_pushlstring(L, v.text.data(), v.text.size()); break;
	default: lua_pushnil(L); break;
	}
}

// Writes the Lua value at index; a text property takes only strings and numbers (anything
// else leaves it unchanged).
void WriteLuaValue(lua_State* L, Element& e, const PropertyInfo& p, int index)
{
	// Unlike text, a number property is always written: lua_tonumber and lua_tointeger answer 0
	// for a table or a boolean, so such a value sets the property to 0.
	PropertyValue v;
	if (p.Type == StringValue)
	{
		if (!lua_isstring(L, index))
			return;
		v = PropertyValue::OfText(lua_tostring(L, index));
	}
	else if (p.Type == FloatValue)
		v = PropertyValue::OfNumber(lua_tonumber(L, index));
	else
		v = PropertyValue::OfInteger(int32_t(lua_tointeger(L, index)));
	WriteProperty(&e, p, v);
}

// There is no null test, so script_simulation must be set before RegisterElements or any function
// of the table runs.
Simulation& Sim()
{
	return *script_simulation;
}

// luaL_error does not return, so callers may index the 256-entry tables with the answer directly.
// The range is tested before the slot is looked at: 256 or -1 never reaches the elements array.
int CheckElement(lua_State* L, int arg, bool mustBeEnabled)
{
	int id = int(luaL_checkinteger(L, arg));
	if (id < 0 || id > 255 || (mustBeEnabled && !Sim().elements[id].Enabled))
		luaL_error(L, "Invalid element");
	return id;
}

// Keeps the global table in step with the slots: a negative id removes the name, any other id
// stores it. The table is looked up anew because a script may have replaced the global; if it is
// no longer a table, nothing happens.
void SetElementsField(lua_State* L, const char* identifier, int id)
{
	lua_getglobal(L, "elements");
	if (!lua_istable(L, -1))
	{
		lua_pop(L, 1);
		return;
	}
	if (id < 0)
		lua_pushnil(L);
	else
		lua_pushinteger(L, id);
	lua_setfield(L, -2, identifier);
	lua_pop(L, 1);
}

// luaL_ref pops what it stores, so a copy is pushed and the caller's argument stays in place. The
// entry is a registry reference that keeps the function alive for the callbacks.
void Install(lua_State* L, int* table, int id, int functionIndex)
{
	lua_pushvalue(L, functionIndex);
	int ref = luaL_ref(L, LUA_REGISTRYINDEX);
	luaL_unref(L, LUA_REGISTRYINDEX, table[id]);
	table[id] = ref;
}

// The entry must go back to 0, which the callbacks read as "no function". A stale number could
// later be handed out by luaL_ref for some other value.
void Release(lua_State* L, int* table, int id)
{
	luaL_unref(L, LUA_REGISTRYINDEX, table[id]);
	table[id] = 0;
}

// A function installs, false removes, and everything else, nil and true included, changes nothing.
// ElementTable relies on this when the key is absent.
void SetUpdateField(lua_State* L, int id, int index)
{
	if (lua_isfunction(L, index))
		luaapi::InstallLuaUpdate(L, id, index);
	else if (lua_isboolean(L, index) && !lua_toboolean(L, index))
		luaapi::RemoveUpdate(L, id);
}

// Follows the same rule as SetUpdateField; the answer is true only when a function or false was
// taken.
bool SetGraphicsField(lua_State* L, int id, int index)
{
	if (lua_isfunction(L, index))
		luaapi::InstallLuaGraphics(L, id, index);
	else if (lua_isboolean(L, index) && !lua_toboolean(L, index))
		luaapi::RemoveGraphics(L, id);
	else
		return false;
	return true;
}

int Allocate(lua_State* L)
{
	// Upper-casing comes first, so "Default" is refused as well. Group "mymod" and name "foo" give
	// the identifier "MYMOD_PT_FOO".
	std::string group = luaapi::UpperCase(luaL_checkstring(L, 1));
	std::string name = luaapi::UpperCase(luaL_checkstring(L, 2));
	if (group == "DEFAULT")
		return luaL_error(L, "You cannot create elements in the 'default' group.");
	std::string identifier = group + "_PT_" + name;
	// Only enabled slots are compared, so the identifier of a freed element can be used again.
	for (const Element& e : Sim().elements)
		if (e.Enabled && e.Identifier && identifier == e.Identifier)
			return luaL_error(L, "Element identifier already in use");
	// Free slots are taken from the top down, and slot 0 is never given out. When none is left,
	// the script gets -1 instead of an error.
	for (int id = PT_NUM - 1; id > 0; id--)
	{
		if (Sim().elements[id].Enabled)
			continue;
		// The whole record is reset first, because Free clears only Enabled and the previous
		// element's properties are still there.
		Sim().elements[id] = Element();
		Sim().elements[id].Enabled = 1;
		// The record stores a bare pointer, while the local string ends with this call; KeepText
		// supplies a copy that outlives it.
		Sim().elements[id].Identifier = luaapi::KeepText(identifier);
		SetElementsField(L, Sim().elements[id].Identifier, id);
		lua_pushinteger(L, id);
		return 1;
	}
	lua_pushinteger(L, -1);
	return 1;
}

// Without a table as second argument this returns a new table of all properties; with one it
// writes the properties found in it.
int ElementTable(lua_State* L)
{
	int id = CheckElement(L, 1, true);
	Element& e = Sim().elements[id];
	if (!lua_istable(L, 2))
	{
		lua_newtable(L);
		for (const PropertyInfo& p : Properties())
		{
			PushProperty(L, e, p);
			lua_setfield(L, -2, p.Name.c_str());
		}
		return 1;
	}
	// A key missing from the script's table reads as nil and leaves its property alone, so a table
	// with one entry changes one property.
	for (const PropertyInfo& p : Properties())
	{
		lua_getfield(L, 2, p.Name.c_str());
		if (!lua_isnil(L, -1))
			WriteLuaValue(L, e, p, lua_gettop(L));
		lua_pop(L, 1);
	}
	// The two functions go through the override helpers, since each needs a registry reference as
	// well as the native callback in the record.
	lua_getfield(L, 2, "Update");
	SetUpdateField(L, id, lua_gettop(L));
	lua_getfield(L, 2, "Graphics");
	SetGraphicsField(L, id, lua_gettop(L));
	lua_pop(L, 2);
	// One refresh after all the writes covers every changed property.
	script_interface->RefreshElements(true, true, true);
	return 0;
}

// The argument count picks the form: two arguments read, three write. An explicit nil as third
// argument is still the write form but leaves a listed property unchanged.
int Property(lua_State* L)
{
	int id = CheckElement(L, 1, true);
	std::string name = luaL_checkstring(L, 2);
	Element& e = Sim().elements[id];
	const PropertyInfo* p = FindProperty(name);
	if (lua_gettop(L) < 3)
	{
		if (!p)
			return luaL_error(L, "Invalid element property");
		PushProperty(L, e, *p);
		return 1;
	}
	if (p)
	{
		if (!lua_isnil(L, 3))
			WriteLuaValue(L, e, *p, 3);
		script_interface->RefreshElements(true, true, true);
	}
	else if (name == "Update")
	{
		// A light userdata is passed on as a raw pointer. It has to be caught here because
		// SetUpdateField would ignore it; ElementTable has no such case.
		if (lua_islightuserdata(L, 3))
			luaapi::InstallProgram(id, lua_touserdata(L, 3));
		else
			SetUpdateField(L, id, 3);
	}
	else if (name == "Graphics")
	{
		SetGraphicsField(L, id, 3);
		// Entries cached from the former drawing function would otherwise still be used, so all of
		// them are dropped.
		luaapi::ClearGraphicsCache(-1);
	}
	else
		return luaL_error(L, "Invalid element property");
	return 0;
}

// An identifier that starts with "DEFAULT" and is longer than those 7 characters is refused, for
// example "DEFAULT_PT_X". Freeing only disables the slot and removes its name; the record stays
// until Allocate or loadDefault overwrites it.
int Free(lua_State* L)
{
	int id = CheckElement(L, 1, true);
	Element& e = Sim().elements[id];
	const char* identifier = e.Identifier ? e.Identifier : "";
	if (std::strlen(identifier) > 7 && !std::strncmp(identifier, "DEFAULT", 7))
		return luaL_error(L, "Cannot free default elements");
	e.Enabled = 0;
	SetElementsField(L, identifier, -1);
	return 0;
}

// An id past the end of the built-in list gets a blank record: with 170 built-in elements, id 200
// is emptied.
void LoadDefault(int id, const std::vector<Element>& builtIn)
{
	Sim().elements[id] = id < int(builtIn.size()) ? builtIn[id] : Element();
}

int LoadDefaultElements(lua_State* L)
{
	std::vector<Element> builtIn = make_element_list();
	if (lua_gettop(L) >= 1)
	{
		// Disabled slots are accepted here, so a freed element can be brought back.
		int id = CheckElement(L, 1, false);
		// The old name has to go before the record is overwritten, as afterwards it is no longer
		// known and would keep pointing at this id.
		if (Sim().elements[id].Identifier)
			SetElementsField(L, Sim().elements[id].Identifier, -1);
		LoadDefault(id, builtIn);
		SetElementsField(L, Sim().elements[id].Identifier, id);
	}
	else
	{
		for (int id = 0; id < PT_NUM; id++)
			LoadDefault(id, builtIn);
		// The old table is dropped so that names of script-made elements vanish with it. The
		// package.loaded entry goes too, or require would still answer the old table. A script
		// that kept the table in a local goes on seeing the old one.
		lua_pushnil(L);
		lua_setglobal(L, "elements");
		lua_pushnil(L);
		lua_setglobal(L, "elem");
		lua_getglobal(L, "package");
		if (lua_istable(L, -1))
		{
			lua_getfield(L, -1, "loaded");
			if (lua_istable(L, -1))
			{
				lua_pushnil(L);
				lua_setfield(L, -2, "elements");
			}
			lua_pop(L, 1);
		}
		lua_pop(L, 1);
		luaapi::RegisterElements(L);
	}
	script_interface->RefreshElements(true, true, true);
	return 0;
}

struct Constant
{
	const char* name;
	int value;
};

constexpr Constant CONSTANTS[] = {
	{"TYPE_PART", TYPE_PART}, {"TYPE_LIQUID", TYPE_LIQUID}, {"TYPE_SOLID", TYPE_SOLID},
	{"TYPE_GAS", TYPE_GAS}, {"TYPE_ENERGY", TYPE_ENERGY},
	{"PROP_CONDUCTS", PROP_CONDUCTS}, {"PROP_BLACK", PROP_BLACK},
	{"PROP_NEUTPENETRATE", PROP_NEUTPENETRATE}, {"PROP_NEUTABSORB", PROP_NEUTABSORB},
	{"PROP_NEUTPASS", PROP_NEUTPASS}, {"PROP_DEADLY", PROP_DEADLY}, {"PROP_HOT_GLOW", PROP_HOT_GLOW},
	{"PROP_LIFE", PROP_LIFE}, {"PROP_RADIOACTIVE", PROP_RADIOACTIVE}, {"PROP_LIFE_DEC", PROP_LIFE_DEC},
	{"PROP_LIFE_KILL", PROP_LIFE_KILL}, {"PROP_LIFE_KILL_DEC", PROP_LIFE_KILL_DEC},
	{"PROP_SPARKSETTLE", PROP_SPARKSETTLE}, {"PROP_NOAMBHEAT", PROP_NOAMBHEAT},
	{"FLAG_STAGNANT", 1}, {"FLAG_SKIPMOVE", 2}, {"FLAG_MOVABLE", 4},
	{"ST_NONE", ST_NONE}, {"ST_SOLID", ST_SOLID}, {"ST_LIQUID", ST_LIQUID}, {"ST_GAS", ST_GAS},
	{"SC_WALL", SC_WALL}, {"SC_ELEC", SC_ELEC}, {"SC_POWERED", SC_POWERED}, {"SC_SENSOR", SC_SENSOR},
	{"SC_FORCE", SC_FORCE}, {"SC_EXPLOSIVE", SC_EXPLOSIVE}, {"SC_GAS", SC_GAS}, {"SC_LIQUID", SC_LIQUID},
	{"SC_POWDERS", SC_POWDERS}, {"SC_SOLIDS", SC_SOLIDS}, {"SC_NUCLEAR", SC_NUCLEAR},
	{"SC_SPECIAL", SC_SPECIAL}, {"SC_LIFE", SC_LIFE}, {"SC_TOOL", SC_TOOL}, {"SC_DECO", SC_DECO},
};
}

void luaapi::RegisterElements(lua_State* L)
{
	lua_newtable(L);
	int t = lua_gettop(L);
	SetFunction(L, t, "allocate", Allocate);
	SetFunction(L, t, "element", ElementTable);
	SetFunction(L, t, "property", Property);
	SetFunction(L, t, "free", Free);
	SetFunction(L, t, "loadDefault", LoadDefaultElements);
	for (const Constant& c : CONSTANTS)
	{
		lua_pushinteger(L, c.value);
		lua_setfield(L, t, c.name);
	}
	// Identifiers are added after the constants, so one of the same name would replace a constant.
	// This is a snapshot; later changes arrive through SetElementsField.
	for (int id = 0; id < PT_NUM; id++)
	{
		const Element& e = Sim().elements[id];
		if (e.Enabled && e.Identifier)
		{
			lua_pushinteger(L, id);
			lua_setfield(L, t, e.Identifier);
		}
	}
	PublishTable(L, "elements", "elem");
}

// A deque does not move its strings when it grows at the end, so earlier pointers stay valid; in a
// vector they could dangle. Nothing is ever removed, so each call costs memory until the program
// ends.
const char* luaapi::KeepText(const std::string& text)
{
	static std::deque<std::string> kept;
	kept.push_back(text);
	return kept.back().c_str();
}

std::string luaapi::UpperCase(std::string text)
{
	// std::toupper is undefined for negative values, which bytes above 127 would be where char is
	// signed, hence the cast.
	for (char& c : text)
		c = char(std::toupper(static_cast<unsigned char>(c)));
	return text;
}

// A negative id clears all 256 entries, any other only its own; without a renderer there is
// nothing to do.
void luaapi::ClearGraphicsCache(int id)
{
	if (!script_renderer)
		return;
	for (int t = 0; t < 256; t++)
		if (id < 0 || id == t)
			script_renderer->graphicsCache[t] = GraphicsCacheEntry();
}

// Both halves are needed: the record calls script_element_update, which finds the Lua function
// through the reference stored here.
void luaapi::InstallLuaUpdate(lua_State* L, int id, int functionIndex)
{
	Install(L, script_interface->luaUpdateFunctions, id, functionIndex);
	Sim().elements[id].Update = script_element_update;
}

// This leaves the element without an update function; the built-in one comes back only through
// loadDefault.
void luaapi::RemoveUpdate(lua_State* L, int id)
{
	Release(L, script_interface->luaUpdateFunctions, id);
	Sim().elements[id].Update = nullptr;
}

void luaapi::InstallLuaGraphics(lua_State* L, int id, int functionIndex)
{
	Install(L, script_interface->luaGraphicsFunctions, id, functionIndex);
	Sim().elements[id].Graphics = script_element_graphics;
}

void luaapi::RemoveGraphics(lua_State* L, int id)
{
	Release(L, script_interface->luaGraphicsFunctions, id);
	Sim().elements[id].Graphics = nullptr;
}

int luaapi::script_element_update(Simulation*, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*)[XRES])
{
	int t = parts[i].type;
	// The unsigned comparison also catches negative types: -1 becomes a huge number and is
	// rejected before it is used as an index.
	if (!script_interface || unsigned(t) > 255 || !script_interface->luaUpdateFunctions[t])
		return 0;
	lua_State* L = script_interface->GetState();
	lua_rawgeti(L, LUA_REGISTRYINDEX, script_interface->luaUpdateFunctions[t]);
	lua_pushinteger(L, i);
	lua_pushinteger(L, x);
	lua_pushinteger(L, y);
	lua_pushinteger(L, emptyNeighbours);
	lua_pushinteger(L, otherNeighbours);
	// A script error counts as 0. Only the boolean true gives 1; a returned number 1 gives 0.
	// Result or error message, one value is left on the stack, so the single pop fits both.
	int answer = 0;
	if (!lua_pcall(L, 5, 1, 0))
		answer = lua_isboolean(L, -1) && lua_toboolean(L, -1);
	lua_pop(L, 1);
	return answer;
}

int luaapi::script_element_graphics(RendererView*, Particle* cpart, int, int, int* pixelMode, int* colA,
	int* colR, int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	int t = cpart->type;
	if (!script_interface || unsigned(t) > 255 || !script_interface->luaGraphicsFunctions[t])
		return 0;
	lua_State* L = script_interface->GetState();
	lua_rawgeti(L, LUA_REGISTRYINDEX, script_interface->luaGraphicsFunctions[t]);
	lua_pushinteger(L, 0);
	lua_pushinteger(L, *colR);
	lua_pushinteger(L, *colG);
	lua_pushinteger(L, *colB);
	// Lua pads missing results with nil up to ten, which makes the fixed indices below valid.
	// After an error only the message is there to pop.
	if (lua_pcall(L, 4, 10, 0))
	{
		lua_pop(L, 1);
		return 0;
	}
	// Results that are not numbers keep the preset output.
	int* outputs[9] = {pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB};
	// The results lie at -10 to -1: the cache answer first, then the nine outputs, so k = 0 reads
	// -9 into pixelMode and k = 8 reads -1 into fireB. A script that returns just 1 gives 1 here
	// and keeps all presets.
	int cache = lua_isnumber(L, -10) ? int(lua_tointeger(L, -10)) : lua_isboolean(L, -10) && lua_toboolean(L, -10);
	for (int k = 0; k < 9; k++)
		if (lua_isnumber(L, -9 + k))
			*outputs[k] = int(lua_tointeger(L, -9 + k));
	lua_pop(L, 10);
	return cache;
}
