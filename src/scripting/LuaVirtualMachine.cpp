// The "virtualMachine" table (alias "vm"): particle programs compiled from source into
// machines that elements.property(id, "Update", machine) makes an element's update function.
#include "scripting/LuaApi.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "pim/ElementPrograms.h"
#include "pim/VirtualMachine.h"

namespace
{
// Every machine handed to a script; they live to the end of the run, as elements may still
// point at them after being given another.
std::vector<std::unique_ptr<pim::VirtualMachine>>& Machines()
{
	static std::vector<std::unique_ptr<pim::VirtualMachine>> machines;
	return machines;
}

int LoadProgram(lua_State* L)
{
	const char* source = luaL_checkstring(L, 1);
	std::string failure;
	try
	{
		Machines().push_back(pim::LoadSourceProgram(*script_simulation, source));
		lua_pushlightuserdata(L, Machines().back().get());
		return 1;
	}
	catch (const std::exception& e)
	{
		failure = e.what();
	}
	return luaL_error(L, "%s", failure.c_str());
}
}

void luaapi::RegisterVirtualMachine(lua_State* L)
{
	lua_newtable(L);
	SetFunction(L, lua_gettop(L), "loadProgram", LoadProgram);
	PublishTable(L, "virtualMachine", "vm");
}

bool luaapi::InstallProgram(int id, void* machine)
{
	auto& machines = Machines();
	auto known = std::find_if(machines.begin(), machines.end(), [&](const auto& m) { return m.get() == machine; });
	if (known == machines.end())
		return false;
	pim::AttachProgram(*script_simulation, id, known->get());
	return true;
}
