// The legacy fnm table's particle, grid and switch functions. Arguments are optional with
// defaults; most coordinates and sizes are taken as absolute values; every check comes before
// the first change.
#include "scripting/LuaApi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/GameModel.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

namespace
{
int iteratorCursor = 0;  // fnm.next_getPartIndex's place
int currentParticle = 0; // the particle the shared proxy stands for

Simulation& Sim()
{
	return *script_simulation;
}

// The sign is dropped rather than refused: -5 is read as 5.
int OptAbs(lua_State* L, int arg, int fallback)
{
	return std::abs(int(luaL_optinteger(L, arg, fallback)));
}

// Describes a particle member by its byte offset, so that one pair of functions can read and write
// them all. The member must be 32 bits wide, a float if isFloat is set and an integer otherwise.
struct LegacyField
{
	const char* name;
	size_t offset;
	bool isFloat;
};

// Both spellings of dcolour share one offset. The name id is absent because it is the particle's
// index, not a member; the readers handle it separately.
constexpr LegacyField PARTICLE_FIELDS[] = {
	{"type", offsetof(Particle, type), false}, {"life", offsetof(Particle, life), false},
	{"ctype", offsetof(Particle, ctype), false}, {"temp", offsetof(Particle, temp), true},
	{"tmp", offsetof(Particle, tmp), false}, {"tmp2", offsetof(Particle, tmp2), false},
	{"vy", offsetof(Particle, vy), true}, {"vx", offsetof(Particle, vx), true},
	{"x", offsetof(Particle, x), true}, {"y", offsetof(Particle, y), true},
	{"dcolour", offsetof(Particle, dcolour), false}, {"dcolor", offsetof(Particle, dcolour), false},
};

// The match is exact and case-sensitive; null means an unknown name, which the callers turn into a
// Lua error.
const LegacyField* FindField(const char* name)
{
	for (const LegacyField& f : PARTICLE_FIELDS)
		if (!std::strcmp(name, f.name))
			return &f;
	return nullptr;
}

void PushField(lua_State* L, const Particle& p, const LegacyField& f, bool unsignedInt)
{
	const char* at = reinterpret_cast<const char*>(&p) + f.offset;
	if (f.isFloat)
	{
		float v;
		std::memcpy(&v, at, sizeof v);
		lua_pushnumber(L, v);
	}
	else
	{
		int32_t v;
		std::memcpy(&v, at, sizeof v);
		// The flag matters once the top bit is set: the bits 0xFF000000 are pushed as 4278190080
		// when unsigned and as -16777216 otherwise.
		lua_pushnumber(L, unsignedInt ? lua_Number(uint32_t(v)) : lua_Number(v));
	}
}

void WriteField(Particle& p, const LegacyField& f, lua_Number value)
{
	char* at = reinterpret_cast<char*>(&p) + f.offset;
	if (f.isFloat)
	{
		float v = float(value);
		std::memcpy(at, &v, sizeof v);
	}
	else
	{
		// Going through 64 bits lets a script store unsigned colours: 4278190080 does not fit
		// int32_t, but its low 32 bits do, and they read back signed as -16777216. Fractions are
		// cut, so 7.9 becomes 7.
		int32_t v = int32_t(int64_t(value));
		std::memcpy(at, &v, sizeof v);
	}
}

int ElementArgument(lua_State* L, int arg, const char* fallback)
{
	const char* name = luaL_optstring(L, arg, fallback);
	int type = luaapi::ParticleType(name);
	// A negative id means the name is unknown. luaL_error does not return, so callers get only ids
	// of zero or more.
	if (type < 0)
		luaL_error(L, "Unrecognised element '%s'", name);
	return type;
}

int Create(lua_State* L)
{
	int x = OptAbs(L, 1, 0), y = OptAbs(L, 2, 0);
	if (x >= XRES || y >= YRES)
		return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
	int type;
	// The test is on the Lua type, so the string "5" is looked up as a name and not taken as
	// element number 5.
	if (lua_type(L, 3) == LUA_TNUMBER)
	{
		type = int(lua_tointeger(L, 3));
		// The range test must come first, as it guards the index into elements.
		if (type < 0 || type > 255 || !Sim().elements[type].Enabled)
			return luaL_error(L, "Unrecognised element number '%d'", type);
	}
	else
		type = ElementArgument(L, 3, "dust");
	lua_pushinteger(L, Sim().CreatePart(-1, x, y, type));
	return 1;
}

int Delete(lua_State* L)
{
	int i = OptAbs(L, 1, 0);
	int y = int(luaL_optinteger(L, 2, -1));
	// A second argument that is missing or -1 makes the first a particle ID; otherwise the two are
	// coordinates. So (10, -1) removes particle 10, while (10, -5) removes what is at 10,5.
	if (y == -1 && i < NPART)
		Sim().KillPart(i);
	else if (i < XRES && std::abs(y) < YRES)
		Sim().DeletePartAt(i, std::abs(y));
	else
		return luaL_error(L, "Invalid coordinates or particle ID");
	return 0;
}

int GetProperty(lua_State* L)
{
	const char* name = luaL_optstring(L, 1, "");
	int i = int(luaL_optinteger(L, 2, 0));
	int y = int(luaL_optinteger(L, 3, -1));
	// Here -1 for y selects lookup by ID. Coordinates are not made absolute as in Create, so other
	// negative values raise the range error.
	if (y != -1)
	{
		int x = i;
		if (x < 0 || x >= XRES || y < 0 || y >= YRES)
			return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
		// The particle map wins; the energy map is consulted only where the former is empty. A
		// zero entry in both means no particle, marked by -1.
		uint32_t entry = Sim().partMap[y][x] ? Sim().partMap[y][x] : Sim().energyMap[y][x];
		i = entry ? ID(entry) : -1;
	}
	else if (i < 0 || i >= NPART)
		return luaL_error(L, "Invalid particle ID '%d'", i);
	// For an empty place or slot, type answers 0, which lets a script test for a particle; other
	// names raise an error.
	if (i < 0 || !Sim().parts[i].type)
	{
		if (!std::strcmp(name, "type"))
		{
			lua_pushinteger(L, 0);
			return 1;
		}
		return luaL_error(L, "Particle does not exist");
	}
	if (!std::strcmp(name, "id"))
	{
		lua_pushinteger(L, i);
		return 1;
	}
	const LegacyField* f = FindField(name);
	if (!f)
		return luaL_error(L, "Particle does not exist");
	// Only dcolour is pushed as unsigned; the proxy's reader pushes it as signed.
	PushField(L, Sim().parts[i], *f, f->offset == offsetof(Particle, dcolour));
	return 1;
}

bool IsNumberArgument(lua_State* L, int arg)
{
	return lua_type(L, arg) == LUA_TNUMBER;
}

// lua_tointeger gives 0 for anything not numeric, so callers first make sure of the argument with
// IsNumberArgument.
int AbsArgument(lua_State* L, int arg)
{
	return std::abs(int(lua_tointeger(L, arg)));
}

// The numeric arguments from the third on choose the target: none means every particle, one a
// particle ID, two a position, and four a rectangle. A trailing element name narrows the choice to
// that element.
int SetProperty(lua_State* L)
{
	const char* name = luaL_optstring(L, 1, "");
	int format = 0;
	int offset = CommandInterface::GetPropertyOffset(name, format);
	if (offset < 0)
		return luaL_error(L, "Invalid property '%s'", name);
	int n = lua_gettop(L);

	int filter = 0;
	// With ("life", 5, "dust") the third argument is the filter. Requiring more than two arguments
	// keeps an element name given as the value from being taken for one, and a numeric string does
	// not count as a name.
	if (n > 2 && lua_type(L, n) == LUA_TSTRING && !lua_isnumber(L, n))
		filter = ElementArgument(L, n, "");
	// An element named as the value is stored as its id, also in a float field.
	lua_Number value = lua_type(L, 2) == LUA_TNUMBER ? lua_tonumber(L, 2) : lua_Number(ElementArgument(L, 2, "dust"));

	const LegacyField field{name, size_t(offset), format == CommandInterface::FormatFloat};
	auto write = [&](Particle& p) { WriteField(p, field, value); };
	// Type 0 marks a free slot, which is never written; a filter of 0 lets every existing particle
	// through.
	auto matches = [&](const Particle& p) { return p.type && (!filter || p.type == filter); };

	bool a3 = IsNumberArgument(L, 3), a4 = IsNumberArgument(L, 4);
	bool a5 = IsNumberArgument(L, 5), a6 = IsNumberArgument(L, 6);
	if (!a3)
	{
		for (Particle& p : Sim().parts)
			if (matches(p))
				write(p);
		return 0;
	}
	if (!a4)
	{
		int i = AbsArgument(L, 3);
		if (i >= NPART)
			return luaL_error(L, "Invalid particle ID '%d'", i);
		if (matches(Sim().parts[i]))
			write(Sim().parts[i]);
		return 0;
	}
	int x = AbsArgument(L, 3), y = AbsArgument(L, 4);
	if (x >= XRES || y >= YRES)
		return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
	if (!(a5 && a6))
	{
		// At most one particle is written. The energy map's particle gets its turn only when the
		// other map has none here or its particle fails the filter.
		for (uint32_t entry : {Sim().partMap[y][x], Sim().energyMap[y][x]})
			if (entry && matches(Sim().parts[ID(entry)]))
			{
				write(Sim().parts[ID(entry)]);
				break;
			}
		return 0;
	}
	// The end is exclusive and capped at the edge of the simulation: x 10 with width 5 covers
	// columns 10 to 14.
	int x1 = std::min(x + AbsArgument(L, 5), XRES), y1 = std::min(y + AbsArgument(L, 6), YRES);
	for (Particle& p : Sim().parts)
	{
		if (!matches(p))
			continue;
		// Positions are rounded to the nearest pixel, halves away from zero: 14.4 counts as column
		// 14 and 14.5 as column 15.
		int px = int(std::lround(p.x)), py = int(std::lround(p.y));
		if (px >= x && px < x1 && py >= y && py < y1)
			write(p);
	}
	return 0;
}

int GetNumOfParts(lua_State* L)
{
	lua_pushinteger(L, Sim().partCount);
	return 1;
}

int StartGetPartIndex(lua_State*)
{
	// One before the first index, so that the next step starts its search at particle 0.
	iteratorCursor = -1;
	return 0;
}

int NextGetPartIndex(lua_State* L)
{
	// The search resumes after the last hit and skips free slots. Scripts get only true or false
	// here and fetch the index with getPartIndex.
	for (int i = iteratorCursor + 1; i < NPART; i++)
		if (Sim().parts[i].type)
		{
			iteratorCursor = i;
			lua_pushboolean(L, 1);
			return 1;
		}
	// The cursor is left at 0, not -1, so a new pass must begin with start_getPartIndex if it is
	// to include particle 0.
	iteratorCursor = 0;
	lua_pushboolean(L, 0);
	return 1;
}

int GetPartIndex(lua_State* L)
{
	// Right after the start the cursor is -1; scripts see 0 instead.
	lua_pushinteger(L, std::max(iteratorCursor, 0));
	return 1;
}

int ResetSpark(lua_State*)
{
	for (int i = 0; i < NPART; i++)
	{
		Particle& p = Sim().parts[i];
		if (p.type != PT_SPRK)
			continue;
		// The particle turns back into the element held in ctype; a value outside 0 to 255 cannot
		// name one, so the particle is removed.
		if (p.ctype < 0 || p.ctype > 255)
			Sim().KillPart(i);
		else
		{
			p.type = p.ctype;
			p.life = 0;
		}
	}
	return 0;
}

// --- cell grids ---

struct CellRect
{
	int x0, y0, x1, y1; // columns x0..x1 - 1, rows y0..y1 - 1
};

CellRect ReadRect(lua_State* L)
{
	// The corner is pulled onto the grid rather than refused, and the far edges are cut: x =
	// XCELLS - 2 with width 5 leaves the last two columns. A width or height of zero gives an
	// empty rectangle.
	int x = std::min(OptAbs(L, 1, 0), XCELLS - 1);
	int y = std::min(OptAbs(L, 2, 0), YCELLS - 1);
	int w = OptAbs(L, 3, XCELLS), h = OptAbs(L, 4, YCELLS);
	return {x, y, std::min(x + w, XCELLS), std::min(y + h, YCELLS)};
}

// Calls set with the flat index of each cell, row by row; column 3 of row 1 is XCELLS + 3.
template <typename Set>
void ForCells(const CellRect& r, Set set)
{
	for (int y = r.y0; y < r.y1; y++)
		for (int x = r.x0; x < r.x1; x++)
			set(y * XCELLS + x);
}

float GridValue(lua_State* L)
{
	// The value is the fifth argument, so a call that leaves it out clears the cells to zero. A
	// given value loses its fraction and is held within -256 to 256: 300 becomes 256.
	if (lua_gettop(L) < 5)
		return 0.0f;
	return std::clamp(float(int(luaL_checkinteger(L, 5))), -256.0f, 256.0f);
}

int SetPressure(lua_State* L)
{
	CellRect r = ReadRect(L);
	float value = GridValue(L);
	ForCells(r, [&](int c) { Sim().airPressure[c] = value; });
	return 0;
}

int SetGravity(lua_State* L)
{
	CellRect r = ReadRect(L);
	float value = GridValue(L);
	ForCells(r, [&](int c) { Sim().gravityMass[c] = value; });
	return 0;
}

int ResetGravityField(lua_State* L)
{
	// Clears the computed field only; gravityMass, which SetGravity writes, stays as it is.
	ForCells(ReadRect(L), [&](int c) { Sim().gravityX[c] = Sim().gravityY[c] = Sim().gravityMagnitude[c] = 0.0f; });
	return 0;
}

int ResetVelocity(lua_State* L)
{
	ForCells(ReadRect(L), [&](int c) { Sim().airVelocityX[c] = Sim().airVelocityY[c] = 0.0f; });
	return 0;
}

int SetByteMap(lua_State* L, uint8_t (*map)[XCELLS])
{
	int n = lua_gettop(L);
	// The value is always the last argument, whichever form is used. It is cut to eight bits, so
	// 256 is stored as 0.
	uint8_t value = uint8_t(luaL_optinteger(L, n > 0 ? n : 1, 0));
	CellRect r = ReadRect(L);
	// Only the five-argument form (x, y, w, h, value) fills a rectangle. With (x, y, value),
	// ReadRect has taken the value for a width, so the size is replaced by a single cell.
	if (n != 5)
		r.x1 = r.x0 + 1, r.y1 = r.y0 + 1;
	ForCells(r, [&](int c) { map[c / XCELLS][c % XCELLS] = value; });
	return 0;
}

int GetByteMap(lua_State* L, uint8_t (*map)[XCELLS])
{
	int x = OptAbs(L, 1, 0), y = OptAbs(L, 2, 0);
	// Reading outside the grid is an error, whereas SetByteMap moves such a corner to the nearest
	// edge.
	if (x >= XCELLS || y >= YCELLS)
		return luaL_error(L, "Out of range");
	lua_pushinteger(L, map[y][x]);
	return 1;
}

int SetWallMap(lua_State* L) { return SetByteMap(L, Sim().wallMap); }
int GetWallMap(lua_State* L) { return GetByteMap(L, Sim().wallMap); }
int SetElecMap(lua_State* L)
{
	// A script may power cells in the middle of a frame; the loop's shortcut must see it.
	Sim().electricMapAt12 = true;
	return SetByteMap(L, Sim().electricMap);
}
int GetElecMap(lua_State* L) { return GetByteMap(L, Sim().electricMap); }

// --- switches ---

int Heat(lua_State* L)
{
	// The stored flag is the reverse of the argument: 1 clears it, while any other number, or no
	// argument, sets it.
	Sim().legacyEnable = luaL_optinteger(L, 1, 0) == 1 ? 0 : 1;
	return 0;
}

int AmbientHeat(lua_State* L)
{
	Sim().ambientHeatEnable = luaL_optinteger(L, 1, 0) != 0;
	return 0;
}

int NewtonianGravity(lua_State* L)
{
	if (luaL_optinteger(L, 1, 0))
		Sim().gravityField->Start();
	else
		Sim().gravityField->Stop();
	return 0;
}

int SetPause(lua_State* L)
{
	script_model->SetPaused(luaL_optinteger(L, 1, 0) != 0);
	return 0;
}

int TogglePause(lua_State*)
{
	script_model->SetPaused(!script_model->GetPaused());
	return 0;
}

int WaterTest(lua_State*)
{
	Sim().waterEEnabled = !Sim().waterEEnabled;
	return 0;
}

// --- the shared particle proxy ---

int PartsIndex(lua_State* L)
{
	int i = int(luaL_checkinteger(L, 2));
	if (i < 0 || i >= NPART)
		return luaL_error(L, "array index out of bounds");
	// There is one proxy for all particles, so indexing parts again redirects a proxy the script
	// already holds: after p = parts[1] and a read of parts[2], p.x belongs to particle 2.
	currentParticle = i;
	lua_getfield(L, LUA_REGISTRYINDEX, "fenmoss_particle_proxy");
	return 1;
}

int ReadOnly(lua_State* L)
{
	return luaL_error(L, "table readonly");
}

int ProxyIndex(lua_State* L)
{
	const char* key = luaL_checkstring(L, 2);
	if (currentParticle < 0 || currentParticle >= NPART)
		return luaL_error(L, "Out of range");
	if (!std::strcmp(key, "id"))
	{
		lua_pushinteger(L, currentParticle);
		return 1;
	}
	const LegacyField* f = FindField(key);
	if (!f)
		return luaL_error(L, "Invalid property");
	PushField(L, Sim().parts[currentParticle], *f, false);
	return 1;
}

int ProxyNewIndex(lua_State* L)
{
	const char* key = luaL_checkstring(L, 2);
	// The name id is not in the field table, so an attempt to assign it ends in the error below.
	const LegacyField* f = FindField(key);
	if (!f)
		return luaL_error(L, "Invalid property");
	if (currentParticle < 0 || currentParticle >= NPART)
		return luaL_error(L, "array index out of bounds");
	WriteField(Sim().parts[currentParticle], *f, lua_tonumber(L, 3));
	return 0;
}

// Expects the target table on top of the stack and leaves it there. SetFunction needs an absolute
// index, hence lua_gettop for the new metatable.
void SetMetatable(lua_State* L, lua_CFunction index, lua_CFunction newIndex)
{
	lua_newtable(L);
	luaapi::SetFunction(L, lua_gettop(L), "__index", index);
	luaapi::SetFunction(L, lua_gettop(L), "__newindex", newIndex);
	lua_setmetatable(L, -2);
}
}

void luaapi::AddLegacyParticleFunctions(lua_State* L, int fnm)
{
	static const luaL_Reg functions[] = {
		{"create", Create}, {"delete", Delete}, {"get_property", GetProperty}, {"set_property", SetProperty},
		{"get_numOfParts", GetNumOfParts}, {"start_getPartIndex", StartGetPartIndex},
		{"next_getPartIndex", NextGetPartIndex}, {"getPartIndex", GetPartIndex}, {"reset_spark", ResetSpark},
		{"set_pressure", SetPressure}, {"set_gravity", SetGravity}, {"reset_gravity_field", ResetGravityField},
		{"reset_velocity", ResetVelocity}, {"set_wallmap", SetWallMap}, {"get_wallmap", GetWallMap},
		{"set_elecmap", SetElecMap}, {"get_elecmap", GetElecMap}, {"heat", Heat}, {"ambient_heat", AmbientHeat},
		{"newtonian_gravity", NewtonianGravity}, {"set_pause", SetPause}, {"toggle_pause", TogglePause},
		{"watertest", WaterTest},
	};
	for (const luaL_Reg& f : functions)
		SetFunction(L, fnm, f.name, f.func);
	// These two variables outlive a Lua state, so registering the functions starts them afresh.
	iteratorCursor = 0;
	currentParticle = 0;
}

void luaapi::BuildLegacyParticleProxy(lua_State* L, int fnm)
{
	// Both tables stay empty, because Lua calls __index and __newindex only for absent keys; a
	// value stored in either would bypass the functions. The proxy sits in the registry, where
	// PartsIndex fetches it.
	lua_newtable(L);
	SetMetatable(L, ProxyIndex, ProxyNewIndex);
	lua_setfield(L, LUA_REGISTRYINDEX, "fenmoss_particle_proxy");
	lua_newtable(L);
	SetMetatable(L, PartsIndex, ReadOnly);
	lua_setfield(L, fnm, "parts");
}

int luaapi::ParticleType(const std::string& name)
{
	return script_interface->GetParticleType(name);
}
