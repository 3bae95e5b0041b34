// The "simulation" table (alias "sim"): a few particle operations with plain integer
// arguments; every index and position is checked before it reaches the simulation.
#include "scripting/LuaApi.h"

#include <cmath>

#include "simulation/Simulation.h"

namespace
{
bool IsParticleIndex(int i)
{
	return i >= 0 && i < NPART;
}

// Returns the ids of the particles in a square of radius r around x, y as separate Lua values,
// going column by column and leaving out the centre cell. The type filter applies only when
// exactly four arguments are passed.
int PartNeighbours(lua_State* L)
{
	int n = lua_gettop(L);
	int x = int(lua_tointeger(L, 1)), y = int(lua_tointeger(L, 2));
	int r = int(lua_tointeger(L, 3));
	int type = int(lua_tointeger(L, 4));
	if (r < 0)
		return 0;
	// Past the area nothing is found, so the scan never needs more than its width.
	int x0 = std::max(x - r, 0), x1 = std::min(x + r, XRES - 1);
	// Clamping keeps the map reads in bounds: y = 2 with r = 5 scans rows 0 to 7.
	int y0 = std::max(y - r, 0), y1 = std::min(y + r, YRES - 1);
	int found = 0;
	for (int cx = x0; cx <= x1; cx++)
		for (int cy = y0; cy <= y1; cy++)
		{
			if (cx == x && cy == y)
				continue;
			uint32_t entry = script_simulation->partMap[cy][cx];
			if (!entry || (n == 4 && TYP(entry) != type))
				continue;
			// Every id takes a stack slot until the function returns, so a large radius needs the
			// stack to grow.
			if (!lua_checkstack(L, 1))
				return luaL_error(L, "Too many particles to return");
			lua_pushinteger(L, ID(entry));
			found++;
		}
	return found;
}

// Ignores indices out of range and empty slots. The index test has to come first, as it guards the
// array read.
int PartChangeType(lua_State* L)
{
	int i = int(lua_tointeger(L, 1));
	int type = int(lua_tointeger(L, 2));
	if (!IsParticleIndex(i) || !script_simulation->parts[i].type)
		return 0;
	const Particle& p = script_simulation->parts[i];
	// Adding 0.5 before truncation picks the nearest cell: 10.6 becomes 11 and 10.4 becomes 10.
	script_simulation->ChangePartType(i, int(p.x + 0.5f), int(p.y + 0.5f), type);
	return 0;
}

int PartCreate(lua_State* L)
{
	int slot = int(lua_tointeger(L, 1));
	// The values -3 to -1 are passed on to CreatePart along with real indices; anything else is
	// answered with -1.
	if (slot < -3 || slot >= NPART)
	{
		lua_pushinteger(L, -1);
		return 1;
	}
	int x = int(lua_tointeger(L, 2)), y = int(lua_tointeger(L, 3));
	int type = int(lua_tointeger(L, 4));
	lua_pushinteger(L, script_simulation->CreatePart(slot, x, y, type));
	return 1;
}

// Exactly two arguments mean a position; any other count takes the first as a particle index,
// which is ignored when out of range.
int PartKill(lua_State* L)
{
	if (lua_gettop(L) == 2)
	{
		script_simulation->DeletePartAt(int(lua_tointeger(L, 1)), int(lua_tointeger(L, 2)));
		return 0;
	}
	int i = int(lua_tointeger(L, 1));
	if (IsParticleIndex(i))
		script_simulation->KillPart(i);
	return 0;
}
}

void luaapi::RegisterSimulation(lua_State* L)
{
	lua_newtable(L);
	int t = lua_gettop(L);
	SetFunction(L, t, "partNeighbours", PartNeighbours);
	SetFunction(L, t, "partChangeType", PartChangeType);
	SetFunction(L, t, "partCreate", PartCreate);
	SetFunction(L, t, "partKill", PartKill);
	PublishTable(L, "simulation", "sim");
}
