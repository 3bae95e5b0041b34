/*
 * Tests the elements, sim and vm tables that scripts use to define elements, replace their
 * functions and handle particles. Scripts go in through run, and the result is read from the
 * element array, the particles, the menus or the renderer's cache. Installed functions are tried
 * out by calling the element's function pointer or by stepping the simulation. Several tests
 * compare with a freshly made element list, which supplies the built-in functions that loadDefault
 * has to bring back.
 */
#include "ScriptFixture.h"

#include "game/Menu.h"
#include "graphics/Renderer.h"
#include "pim/Diagnostics.h"

#include <lua5.1/lua.hpp>
#include "simulation/ElementIds.h"
#include "simulation/ElementList.h"

using LuaTables = ScriptFixture;

TEST_F(LuaTables, AllocateAndFree)
{
	EXPECT_EQ(run("print(elements.allocate('mymod', 'foo'), elements.MYMOD_PT_FOO)"), "255, 255");
	// The identifier is built in upper case as group, _PT_ and name, so this spelling clashes with
	// the element made above.
	EXPECT_NE(run("elements.allocate('MyMod', 'Foo')").find("Element identifier already in use"), std::string::npos);
	EXPECT_NE(run("elements.allocate('Default', 'x')").find("You cannot create elements in the 'default' group."),
		std::string::npos);
	EXPECT_NE(run("elements.allocate(1, {})").find("bad argument #2"), std::string::npos);
	// 16711935 is 0xFF00FF, the colour a new element starts with.
	EXPECT_EQ(run("print(elements.property(255, 'Colour'))"), "16711935");
	EXPECT_NE(run("elements.free(1)").find("Cannot free default elements"), std::string::npos);
	EXPECT_EQ(run("elements.free(255) print(type(elements.MYMOD_PT_FOO))"), "nil");
	EXPECT_NE(run("elements.property(255, 'Name')").find("Invalid element"), std::string::npos);
}

TEST_F(LuaTables, PropertiesReadAndWrite)
{
	EXPECT_EQ(run("print(elements.property(1, 'Flammable') == fnm.el.dust.flammable and 'same' or 'differ')"), "same");
	EXPECT_NE(run("elements.property(1, 'Update')").find("Invalid element property"), std::string::npos);
	EXPECT_NE(run("elements.property(1, 'flammable')").find("Invalid element property"), std::string::npos);
	EXPECT_NE(run("elements.property(256, 'Name')").find("Invalid element"), std::string::npos);
	EXPECT_NE(run("elements.property(-1, 'Name')").find("Invalid element"), std::string::npos);
	EXPECT_NE(run("elements.property('x', 'Name')").find("bad argument #1"), std::string::npos);

	int id = std::stoi(run("print(elements.allocate('mymod', 'foo'))"));
	// Counted after the allocation, so the one extra menu entry comes from the property writes
	// below and not from allocate.
	size_t before = model->GetMenuList()[SC_POWDERS]->GetToolList().size();
	ASSERT_EQ(run("elements.property(" + std::to_string(id) + ", 'Name', 'FOO') elements.property(" +
		std::to_string(id) + ", 'MenuSection', elem.SC_POWDERS) elements.property(" + std::to_string(id) +
		", 'MenuVisible', 1)"), "");
	EXPECT_STREQ(sim->elements[id].Name, "FOO");
	EXPECT_EQ(model->GetMenuList()[SC_POWDERS]->GetToolList().size(), before + 1);
	EXPECT_EQ(lua->GetParticleType("foo"), id);

	// A table with only Name renames and leaves the rest alone.
	float weight = sim->elements[PT_DUST].Weight;
	ASSERT_EQ(run("elements.element(1, {Name = 'DUSX'})"), "");
	EXPECT_STREQ(sim->elements[PT_DUST].Name, "DUSX");
	EXPECT_EQ(sim->elements[PT_DUST].Weight, weight);
	// Writing back the whole table changes nothing.
	Element water = sim->elements[PT_WATR];
	ASSERT_EQ(run("elements.element(2, elements.element(2))"), "");
	const Element& now = sim->elements[PT_WATR];
	EXPECT_STREQ(now.Name, water.Name);
	EXPECT_STREQ(now.Description, water.Description);
	EXPECT_EQ(now.Weight, water.Weight);
	EXPECT_EQ(now.Colour, water.Colour);
	EXPECT_EQ(now.Temperature, water.Temperature);
	EXPECT_EQ(now.HighTemperatureTransition, water.HighTemperatureTransition);
	EXPECT_EQ(now.Update, water.Update);
}

TEST_F(LuaTables, OverridesAndDefaults)
{
	Renderer* ren = model->GetRenderer();
	// Marked by hand to show when the cache is emptied. Slot 5 is not dust, so the Graphics change
	// on element 1 further down is seen to clear other elements' entries too.
	ren->graphicsCache[5].isReady = 1;
	ASSERT_EQ(run("calls = 0 elements.property(elem.DEFAULT_PT_DUST, 'Update', function(i, x, y, s, n) calls = calls + 1 "
		"if x == 20 then return true end end)"), "");
	EXPECT_EQ(ren->graphicsCache[5].isReady, 1); // Update leaves the cache alone
	int a = put(PT_DUST, 10, 10), b = put(PT_DUST, 20, 10);
	Element& dust = sim->elements[PT_DUST];
	// Calls the installed function through the element's pointer. Returning nothing gives 0, while
	// the true returned for x == 20 gives 1.
	EXPECT_EQ(dust.Update(sim, a, 10, 10, 0, 0, sim->parts, sim->partMap), 0);
	EXPECT_EQ(dust.Update(sim, b, 20, 10, 0, 0, sim->parts, sim->partMap), 1);
	EXPECT_EQ(run("print(calls)"), "2");

	ASSERT_EQ(run("elements.property(1, 'Graphics', function(i, r, g, b) return 1, nil, 200, 1, 2, 3 end)"), "");
	EXPECT_EQ(ren->graphicsCache[5].isReady, 0);
	// The script's results go, in order, to the return value, mode, ca, cr, cg and cb. So 200
	// lands in ca and 1, 2, 3 in the colours.
	int mode = 1, ca = 255, cr = 9, cg = 9, cb = 9, fa = 0, fr = 0, fg = 0, fb = 0;
	EXPECT_EQ(dust.Graphics(ren, &sim->parts[a], 10, 10, &mode, &ca, &cr, &cg, &cb, &fa, &fr, &fg, &fb), 1);
	EXPECT_EQ(mode, 1); // nil keeps the preset
	EXPECT_EQ(ca, 200);
	EXPECT_EQ(cr, 1);
	EXPECT_EQ(cb, 3);
	ASSERT_EQ(run("elements.property(1, 'Graphics', function() error('x') end)"), "");
	// Set again so that the next call can show a failing function returning 0 and leaving the
	// colour alone.
	cr = 9;
	EXPECT_EQ(dust.Graphics(ren, &sim->parts[a], 10, 10, &mode, &ca, &cr, &cg, &cb, &fa, &fr, &fg, &fb), 0);
	EXPECT_EQ(cr, 9);

	ASSERT_EQ(run("elements.property(1, 'Update', false)"), "");
	// false leaves the element with no update function at all; it does not bring back the built-in
	// one.
	EXPECT_EQ(dust.Update, nullptr);
	ASSERT_EQ(run("elements.allocate('mymod', 'foo') elements.loadDefault()"), "");
	// loadDefault without an argument also drops allocated elements. elem has to remain the same
	// table as elements afterwards.
	EXPECT_EQ(run("print(type(elements.MYMOD_PT_FOO), elem == elements and 'alias' or 'stale')"), "nil, alias");
	EXPECT_EQ(sim->elements[255].Enabled, 0);
	Element builtIn = make_element_list()[PT_DUST];
	EXPECT_EQ(dust.Update, builtIn.Update);
	EXPECT_EQ(dust.Graphics, builtIn.Graphics);
}

TEST_F(LuaTables, LegacyInstallersCheckBeforeTakingAReference)
{
	EXPECT_NE(run("fnm.element_func(function() end, 0)").find("Invalid element"), std::string::npos);
	EXPECT_NE(run("fnm.element_func(5, 1)").find("Not a function"), std::string::npos);
	EXPECT_NE(run("fnm.graphics_func(function() end, 256)").find("Invalid element"), std::string::npos);
	EXPECT_EQ(lua->luaUpdateFunctions[0], 0);
	ASSERT_EQ(run("fnm.element_func(function() return true end, 1)"), "");
	int first = lua->luaUpdateFunctions[1];
	// The new reference must be taken before the old one is released. The other way round, this
	// function would reuse the slot in first, and the graphics reference below could not equal it.
	ASSERT_EQ(run("fnm.element_func(function() return false end, 1)"), "");
	EXPECT_NE(lua->luaUpdateFunctions[1], 0);
	// The replaced reference was released, so the registry slot is free for the next one.
	ASSERT_EQ(run("fnm.graphics_func(function() end, 1)"), "");
	EXPECT_EQ(lua->luaGraphicsFunctions[1], first);
}

TEST_F(LuaTables, SimulationTable)
{
	int centre = put(PT_DUST, 50, 50);
	int left = put(PT_WATR, 49, 50);
	int below = put(PT_DUST, 50, 51);
	put(PT_PHOT, 51, 50); // energy particles are not neighbours
	EXPECT_EQ(run("print(sim.partNeighbours(50, 50, 0))"), "");
	EXPECT_EQ(run("print(sim.partNeighbours(50, 50, 1))"), std::to_string(left) + ", " + std::to_string(below));
	// The fourth argument keeps a single type: 1 is dust, which leaves out the water. The centre
	// particle is not counted among its own neighbours either.
	EXPECT_EQ(run("print(sim.partNeighbours(50, 50, 1, 1))"), std::to_string(below));
	EXPECT_EQ(run("print(sim.partNeighbours(50, 50, -1))"), "");
	// The radius reaches far beyond the field. The three found are the particles put above,
	// without the photon.
	EXPECT_EQ(run("print(select('#', sim.partNeighbours(0, 0, 100000)))"), "3");
	// -1 reports a refusal, here for slot -4, slot 235008 just past the last one, column 700 and
	// element 256.
	for (const char* line : {"print(sim.partCreate(-4, 10, 10, 1))", "print(sim.partCreate(235008, 10, 10, 1))",
			 "print(sim.partCreate(-1, 700, 10, 1))", "print(sim.partCreate(-1, 10, 10, 256))"})
		EXPECT_EQ(run(line), "-1") << line;
	sim->parts[centre].x = 50.4f;
	// Indices out of range are ignored without an error. Two arguments to partKill are a position,
	// so (49,50) removes the water on the left.
	ASSERT_EQ(run("sim.partChangeType(" + std::to_string(centre) + ", elem.DEFAULT_PT_WATR) sim.partChangeType(235008, 1) "
		"sim.partKill(-5) sim.partKill(999999) sim.partKill(49, 50)"), "");
	EXPECT_EQ(sim->parts[centre].type, PT_WATR);
	EXPECT_EQ(sim->parts[left].type, 0);
}


TEST_F(LuaTables, CompiledProgramAsUpdate)
{
	// One program below is broken on purpose, so diagnostics are kept quiet until the end of the
	// test.
	pim::SilenceDiagnostics(true);
	ASSERT_EQ(run("m = vm.loadProgram('function update(particle i, integer x, integer y)\\n i.life = x\\nend')"), "");
	// One machine serves both elements. Each particle's life becomes its own column, 50 and 70,
	// which shows that the arguments are passed per particle.
	ASSERT_EQ(run("elements.property(elem.DEFAULT_PT_METL, 'Update', m) elements.property(elem.DEFAULT_PT_WOOD, 'Update', m)"), "");
	int a = put(PT_METL, 50, 50), b = put(PT_WOOD, 70, 50);
	sim->Step();
	EXPECT_EQ(sim->parts[a].life, 50);
	EXPECT_EQ(sim->parts[b].life, 70);
	EXPECT_NE(run("vm.loadProgram('function update(')").find("[string"), std::string::npos);
	// A pointer that is no machine of ours changes nothing.
	UpdateFunc dust = sim->elements[PT_DUST].Update;
	int marker = 0;
	lua_State* L = lua->GetState();
	lua_pushlightuserdata(L, &marker);
	lua_setglobal(L, "notMachine");
	ASSERT_EQ(run("elements.property(1, 'Update', notMachine)"), "");
	EXPECT_EQ(sim->elements[PT_DUST].Update, dust);
	ASSERT_EQ(run("elements.loadDefault(elem.DEFAULT_PT_METL)"), "");
	EXPECT_EQ(sim->elements[PT_METL].Update, make_element_list()[PT_METL].Update);
	pim::SilenceDiagnostics(false);
}

TEST_F(LuaTables, FillingTheWorldUsesEverySlot)
{
	// 612 columns by 384 rows make 235008 particles, one to a pixel and equal to NPART, so the
	// count falls short if even one slot is lost or held back.
	ASSERT_EQ(run("for x=0,611 do for y=0,383 do sim.partCreate(-1,x,y,elem.DEFAULT_PT_DUST) end end"), "");
	EXPECT_EQ(count(PT_DUST), NPART);
}
