/*
 * Tests the script interface from the C++ side: console commands, the step, key and mouse hooks,
 * the watchdog for hanging scripts, and autorun.lua. Tests register Lua functions through run,
 * then fire the matching On... method and read the outcome from a Lua variable, the log or the
 * interface's own fields. The watchdog tests swap the millisecond clock for one that advances on
 * every reading and replace the prompt with a lambda, so a hang of several seconds is over
 * quickly. The real clock has to be put back afterwards.
 */
#include "ScriptFixture.h"

#include <fstream>

#include <lua5.1/lua.hpp>

#include "common/Clock.h"
#include "simulation/ElementIds.h"

namespace
{
uint64_t fakeNow = 0;
// Every reading moves the clock on by a millisecond, so a busy script ages quickly.
uint64_t TickingClock()
{
	return fakeNow++;
}
}

using LuaInterface = ScriptFixture;

TEST_F(LuaInterface, CommandsAndTheirResults)
{
	struct Case
	{
		const char* line;
		int status;
		const char* result; // prefix
	} cases[] = {
		{"", 0, ""},
		{"x = 1", 0, ""},
		{"print(\"a\", 1) print(\"b\")", 0, "a, 1, b"},
		{"print(nil, 2)", 0, "2"},
		{"print(1, nil, 2)", 0, "1, , 2"},
		{"1+1", 1, "[string \"1+1\"]:1:"},
		{"error(\"boom\")", 1, "[string \"error(\"boom\")\"]:1: boom"},
		{"error()", 1, "failed to execute"},
		{"print({})", 1, "[string"},
		{"!create dust 10,20", 0, ""},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(lua->Command(c.line), c.status) << c.line;
		// rfind from position 0 matches only at the start, so each row gives a prefix. A nil in
		// the middle of print leaves a gap, while a leading one adds nothing.
		EXPECT_EQ(lua->GetLastError().rfind(c.result, 0), 0u) << c.line << " gave " << lua->GetLastError();
	}
	EXPECT_EQ(count(PT_DUST), 1);
	EXPECT_FALSE(lua->commandRunning);
}

TEST_F(LuaInterface, PrintOutsideACommandLogsEachValue)
{
	ASSERT_EQ(run("function f() print(\"a\", 1) print(\"b\") end"), "");
	size_t before = model->GetLog().size();
	lua_State* L = lua->GetState();
	lua_getglobal(L, "f");
	// Calling f through the C API bypasses Command, so no command is there to collect the output
	// and each value becomes a log entry. The newest entry comes first, hence the reversed order
	// below.
	ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
	auto log = model->GetLog();
	ASSERT_EQ(log.size(), before + 3);
	EXPECT_EQ(log[0], "b");
	EXPECT_EQ(log[1], "1");
	EXPECT_EQ(log[2], "a");
}

TEST_F(LuaInterface, NamesAndAliases)
{
	EXPECT_EQ(run("print(fnm.element(\"c4\"), fnm.element(\"C-4\"), fnm.element(\"C5\"), fnm.element(1))"),
		"11, 11, 130, DUST");
	EXPECT_EQ(run("print(tostring(sim == simulation), tostring(elem == elements), bit.band(6, 3))"), "true, true, 2");
	EXPECT_EQ(run("print(fnm.version.major, fnm.version.minor, fnm.version.build)"), "84, 2, 249");
	EXPECT_EQ(run("print(type(fnm.brushx))"), "nil");
	lua->OnTick();
	EXPECT_EQ(run("print(fnm.brushx)"), "0");
}

TEST_F(LuaInterface, StepFunctionsKeepTheirSlots)
{
	ASSERT_EQ(run("order = '' for i = 1, 6 do _G['s' .. i] = function() order = order .. i end fnm.register_step(_G['s' .. i]) end"), "");
	EXPECT_NE(run("fnm.register_step(function() end)").find("Step function limit reached"), std::string::npos);
	// All six slots are still taken, yet the duplicate gets its own message, so that check comes
	// before the limit.
	EXPECT_NE(run("fnm.register_step(s1)").find("Function already registered"), std::string::npos);
	ASSERT_EQ(run("fnm.unregister_step(s3) s7 = function() order = order .. 7 end fnm.register_step(s7)"), "");
	lua->OnTick();
	// s7 took the slot that s3 gave up, so it runs third and not last.
	EXPECT_EQ(run("print(order)"), "127456");
}

TEST_F(LuaInterface, KeyFunctionsChain)
{
	ASSERT_EQ(run(R"(seen = ''
		function a(k, code, mod, ev) seen = seen .. 'a' .. k .. code .. mod .. ev end
		function b() seen = seen .. 'b' error('bad') end
		function c() seen = seen .. 'c' return false end
		function d() seen = seen .. 'd' end
		fnm.register_keypress(a) fnm.register_keyevent(b) fnm.register_keypress(c) fnm.register_keypress(d))"), "");
	EXPECT_NE(run("fnm.register_keypress(a)").find("Function already registered"), std::string::npos);
	EXPECT_FALSE(lua->OnKeyPress('w', 'w', true, true, false));
	// a adds the key w, its code 119, modifiers 65 and event 1. The error in b is logged and the
	// chain goes on; c returns false, which ends the chain and becomes the result of OnKeyPress.
	EXPECT_EQ(run("print(seen)"), "aw119651bc"); // d never runs
	EXPECT_NE(lastLog().find("bad"), std::string::npos);
	ASSERT_EQ(run("seen = '' fnm.unregister_keypress(c)"), "");
	EXPECT_TRUE(lua->OnKeyRelease('q', 'q', false, false, true));
	EXPECT_EQ(run("print(seen)"), "aq1132562bd");
	EXPECT_NE(run("fnm.unregister_keypress(c)").find("Function not registered"), std::string::npos);
}

TEST_F(LuaInterface, MouseEvents)
{
	ASSERT_EQ(run(R"(ev = {} fnm.register_mouseclick(function(x, y, b, e, w) ev[#ev + 1] = x .. ' ' .. y .. ' ' .. b .. ' ' .. e .. ' ' .. w return b ~= 3 end))"), "");
	lua->OnMouseMove(7, 8, 1, 1);
	EXPECT_TRUE(lua->OnMouseDown(7, 8, 1));
	EXPECT_TRUE(lua->OnMouseWheel(7, 8, -1));
	lua->OnTick();
	EXPECT_FALSE(lua->OnMouseDown(7, 8, 3));
	EXPECT_TRUE(lua->OnMouseUp(7, 8, 1));
	// The fields are x, y, button, event and wheel. A press is event 1 and a release 2; a tick
	// with button 1 still down reports event 3, and a wheel turn comes as event 0. The mouse move
	// adds no entry.
	EXPECT_EQ(run("print(table.concat(ev, '|'))"), "7 8 1 1 0|7 8 1 0 -1|7 8 1 3 0|7 8 3 1 0|7 8 1 2 0");
}

TEST_F(LuaInterface, WatchdogStopsARunawayStep)
{
	fakeNow = 1000000;
	fenmoss::SetMillisecondSource(TickingClock);
	uint64_t askedAt = 0;
	int asked = 0;
	lua->notRespondingPrompt = [&] {
		askedAt = fakeNow;
		return ++asked == 2; // "Cancel" first, then "Stop"
	};
	ASSERT_EQ(run("function forever() while true do end end fnm.register_step(forever)"), "");
	uint64_t start = fakeNow;
	lua->OnTick();
	// nullptr brings back the real clock, so the fake one does not leak into later tests.
	fenmoss::SetMillisecondSource(nullptr);
	EXPECT_EQ(asked, 2);
	EXPECT_NEAR(double(askedAt - start), 6000.0, 50.0); // 3000 ms, then 3000 more after Cancel
	EXPECT_EQ(lastLog(), "Error: Script not responding");
	// A reference of 0 marks an empty slot: stopping the step has also unregistered it.
	EXPECT_EQ(lua->stepFunctions[0], 0);
	lua->OnTick(); // removed: nothing hangs again
}

TEST_F(LuaInterface, StopInsideANestedCallKeepsTheStep)
{
	fakeNow = 1000000;
	fenmoss::SetMillisecondSource(TickingClock);
	lua->notRespondingPrompt = [] { return true; };
	ASSERT_EQ(run("function inner() while true do end end function outer() inner() end fnm.register_step(outer)"), "");
	lua->OnTick();
	fenmoss::SetMillisecondSource(nullptr);
	// The loop is in inner, called by outer, so the message carries a position in front, unlike
	// the bare text in the test above. In this case the step stays registered.
	EXPECT_NE(lastLog().find(": Error: Script not responding"), std::string::npos) << lastLog();
	EXPECT_NE(lua->stepFunctions[0], 0);
}

TEST_F(LuaInterface, WatchdogStopsAConsoleLine)
{
	fakeNow = 1000000;
	fenmoss::SetMillisecondSource(TickingClock);
	lua->notRespondingPrompt = [] { return true; };
	EXPECT_EQ(lua->Command("while true do end"), 1);
	fenmoss::SetMillisecondSource(nullptr);
	EXPECT_NE(lua->GetLastError().find("Error: Script not responding"), std::string::npos);
}

TEST_F(LuaInterface, Autorun)
{
	size_t before = model->GetLog().size();
	lua->Init();
	EXPECT_EQ(model->GetLog().size(), before);
	std::ofstream("autorun.lua") << "ran = 42\nerror('autorun broke')\n";
	lua->Init();
	EXPECT_EQ(model->GetLog().size(), before + 1);
	EXPECT_NE(lastLog().find("autorun broke"), std::string::npos);
	// The line before the error has taken effect and is not undone.
	EXPECT_EQ(run("print(ran)"), "42");
}

TEST_F(LuaInterface, OneStopEndsAHangingElementOverrideForTheFrame)
{
	fakeNow = 1000000;
	fenmoss::SetMillisecondSource(TickingClock);
	int asked = 0;
	lua->notRespondingPrompt = [&] { return ++asked > 0; };
	for (int x = 10; x < 20; x++)
		put(PT_DUST, x, 10);
	ASSERT_EQ(run("elements.property(1, 'Update', function() while true do end end)"), "");
	sim->Step();
	// Ten dust particles share the hanging function, but one Stop covers the rest of the frame, so
	// there is a single prompt and not ten.
	EXPECT_EQ(asked, 1);
	lua->OnTick(); // a new frame: the next hang asks again
	sim->Step();
	fenmoss::SetMillisecondSource(nullptr);
	EXPECT_EQ(asked, 2);
}
