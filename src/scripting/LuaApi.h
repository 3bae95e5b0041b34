#pragma once

// What the Lua API files share inside the scripting library; not for other libraries.

#include <lua5.1/lua.hpp>

#include <cstdint>
#include <string>

#include "simulation/Particle.h"
#include "simulation/SimulationConfig.h"

class GameModel;
class Graphics;
class LuaScriptInterface;
class Renderer;
struct RendererView;
class Simulation;

// Set by the interface's constructor before any table is registered.
extern LuaScriptInterface* script_interface;
extern GameModel* script_model;
extern Simulation* script_simulation;
extern Graphics* script_graphics;
extern Renderer* script_renderer;

namespace luaapi
{
// Table registration, in the order the constructor runs them.
void RegisterSimulation(lua_State* L);
void RegisterElements(lua_State* L);          // also rebuilt by elements.loadDefault()
void RegisterVirtualMachine(lua_State* L);
void AddLegacyParticleFunctions(lua_State* L, int fnm);
void AddLegacyElementFunctions(lua_State* L, int fnm);
void BuildLegacyParticleProxy(lua_State* L, int fnm); // fnm.parts
void BuildLegacyElementProxies(lua_State* L, int fnm); // fnm.el, fnm.eltransition

// Pops the table on top and makes it the global of both names.
void PublishTable(lua_State* L, const char* longName, const char* shortName);
// Sets field name of the table at index t (absolute) to the function.
void SetFunction(lua_State* L, int t, const char* name, lua_CFunction f);

// The Lua element overrides and their installers; a replaced reference is released.
int script_element_update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES]);
int script_element_graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA,
	int* colR, int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
void InstallLuaUpdate(lua_State* L, int id, int functionIndex); // functionIndex: a function
void RemoveUpdate(lua_State* L, int id);
void InstallLuaGraphics(lua_State* L, int id, int functionIndex);
void RemoveGraphics(lua_State* L, int id);
void ClearGraphicsCache(int id); // -1: every entry
// Makes a machine from virtualMachine.loadProgram the element's update function; false
// (nothing changed) for any other pointer.
bool InstallProgram(int id, void* machine);

// A copy of the text that lives for the rest of the run (element records do not own theirs).
const char* KeepText(const std::string& text);
std::string UpperCase(std::string text);

// Element id from a name as the console and the legacy API look it up.
int ParticleType(const std::string& name);
}
