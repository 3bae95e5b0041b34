// The Lua user-interface classes, windows, the graphics, renderer and fileSystem tables,
// and the drawing and settings functions of fnm, driven through the UI engine.

#include <filesystem>
#include <fstream>

#include "ScriptFixture.h"
#include "graphics/Renderer.h"
#include "ui/Window.h"

namespace
{
// Starts the UI engine at full screen size for each test and adds helpers that evaluate Lua, run
// one frame and read a pixel. The engine is shared between tests, so whatever a test changes in it
// has to be put back.
struct LuaUiTest : ScriptFixture
{
	ui::Engine& engine = ui::Engine::Ref();

	void SetUp() override
	{
		ScriptFixture::SetUp();
		engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	}
	void TearDown() override
	{
		// The windows come from Lua objects and call Lua functions, so they are closed before the
		// base fixture is torn down.
		while (engine.GetWindow())
			engine.CloseWindow();
		engine.FpsLimit = 60;
		ScriptFixture::TearDown();
	}
	// The text of a Lua expression.
	std::string eval(const std::string& expression)
	{
		// print takes texts and numbers only, so every value goes through tostring first.
		run("function texts(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end"
			" return unpack(t, 1, select('#', ...)) end");
		return run("print(texts(" + expression + "))");
	}
	void frame()
	{
		engine.Tick();
		engine.Draw();
	}
	// The top byte is masked off, so only red, green and blue are compared.
	uint32_t pixel(int x, int y) const { return g.vid[y * Graphics::WIDTH + x] & 0xFFFFFF; }
};

TEST_F(LuaUiTest, ConstructorsShiftTheirArgumentsAndObjectsCarryTheClass)
{
	struct Case
	{
		const char* make;
		const char* expected; // position and size
	};
	// A plain call or a colon passes the class as a hidden first argument, but Button.new with a
	// dot does not. The first 5 is then taken for the class, so 5, 60 and 16 become x, y and
	// width, and the height falls back to 10.
	const Case cases[] = {
		{"Button(5, 5, 60, 16)", "5, 5, 60, 16"},
		{"Button:new(5, 5, 60, 16)", "5, 5, 60, 16"},
		{"Button.new(5, 5, 60, 16)", "5, 60, 16, 10"}, // slot 1 is always the class
		{"Window()", "0, 0, 10, 10"},
		{"Textbox()", "0, 0, 10, 10"},
	};
	for (const Case& c : cases)
	{
		run(std::string("o = ") + c.make);
		run("x, y = o:position() w, h = o:size()");
		EXPECT_EQ(eval("x, y, w, h"), c.expected) << c.make;
	}
	run("b = Button()");
	EXPECT_EQ(eval("getmetatable(b) == Button"), "true");
	EXPECT_EQ(eval("(pcall(setmetatable, b, {}))"), "false");
	EXPECT_EQ(eval("tostring(b):match('^Button %(0x%x+%)$') ~= nil"), "true");
	// Methods are looked up in the class table when they are called, so one added now also works
	// on b. Button(7) has x = 7, which gives 14.
	run("function Button.twice(self) local x = self:position() return 2 * x end");
	EXPECT_EQ(eval("Button(7):twice()"), "14");
	EXPECT_EQ(eval("b:twice()"), "0"); // objects made earlier see it too
	EXPECT_NE(eval("select(2, pcall(Button.text, Label()))").find("Button expected, got userdata"), std::string::npos);
}

TEST_F(LuaUiTest, WidgetSettersClampConvertAndRefuse)
{
	struct Case
	{
		const char* line;
		const char* expected; // result text or a piece of the error
	};
	// Values are held in range: 25 on a slider of 10 steps gives 10, and steps(-3) becomes 0 and
	// pulls the value 5 down with it. Progress stops at 100, but -1 passes unchanged. Types are
	// strict: a number is not taken for text, nor 1 for true.
	const Case cases[] = {
		{"s = Slider(0, 0, 10, 10, 10) s:value(25) print(s:value())", "10"},
		{"s = Slider() s:value(5) s:steps(-3) print(s:steps(), s:value())", "0, 0"},
		{"p = ProgressBar() p:progress(150) print(p:progress())", "100"},
		{"p = ProgressBar() p:progress(-1) print(p:progress())", "-1"},
		{"p = ProgressBar() p:status(5) print(p:status())", "5"},
		{"Label():text(5)", "string expected, got number"},
		{"Button():visible(1)", "boolean expected, got number"},
		{"Button():size(1)", "number expected, got no value"},
		{"b = Button() b:visible(false) print(tostring(b:visible()))", "false"},
		{"c = Checkbox() c:checked(true) print(tostring(c:checked()))", "true"},
		{"t = Textbox(0, 0, 10, 10, 'x') t:text('abc') t:readonly(true) print(t:text(), tostring(t:readonly()))", "abc, true"},
		{"Button():action(5)", "function expected, got number"},
		{"Button():action()", "function expected, got no value"},
		{"Slider(0, 0, 10, 10, 'many')", "number expected, got string"},
	};
	for (const Case& c : cases)
	{
		std::string result = run(c.line);
		EXPECT_NE(result.find(c.expected), std::string::npos) << c.line << " -> " << result;
	}
}

TEST_F(LuaUiTest, WindowDrawsItsFrameAndWidgetsInScreenCoordinates)
{
	run("w = Window(100, 50, 60, 40) p = ProgressBar(5, 5, 30, 10, 100) w:addComponent(p)"
		" draws = 0 w:onDraw(function() draws = draws + 1 end) interface.showWindow(w)");
	frame();
	EXPECT_EQ(eval("draws"), "1");
	EXPECT_EQ(pixel(100, 50), 0xFFFFFFu); // the window's white outline
	// The bar sits at (5,5) in a window at (100,50), so it begins at (105,55) and this is the last
	// blank pixel before its corner.
	EXPECT_EQ(pixel(104, 54), 0u);        // cleared inside
	EXPECT_NE(pixel(105, 55), 0u);        // the bar's corner, moved by the window
	// A widget is in at most one window; a second addComponent leaves it where it is.
	run("w2 = Window() w2:addComponent(p) ui.addComponent(p)");
	// p still belongs to w, so ui.addComponent has left Lua without a window of its own.
	EXPECT_EQ(lua->GetWindow(), nullptr);
	run("interface.closeWindow(w)");
	EXPECT_EQ(engine.GetWindow(), nullptr);
	frame();
	EXPECT_EQ(eval("draws"), "1"); // never drawn again once closed
}

TEST_F(LuaUiTest, WidgetEventsReachTheirLuaHandlers)
{
	run("w = Window(100, 50, 200, 100) b = Button(10, 10, 40, 16, 'Go') c = Checkbox(10, 40, 40, 16)"
		" w:addComponent(b) w:addComponent(c) interface.showWindow(w)"
		" b:action(function(self) clicked = (self == b) end)"
		" c:action(function(self, on) checked = on end)");
	frame();
	auto click = [&](int x, int y) {
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
		engine.HandleMouseUp(x, y, 1);
		frame();
	};
	// On screen the button starts at (110,60), its own (10,10) plus the window's (100,50), and
	// measures 40 by 16. The click hits its centre.
	click(130, 68);
	EXPECT_EQ(eval("clicked"), "true");
	run("c:checked(true)");
	EXPECT_EQ(eval("checked"), "nil"); // a script's change calls nothing
	// The script has just set the box to true, so the user's click turns it off and the handler
	// receives false.
	click(115, 98);
	EXPECT_EQ(eval("checked"), "false");
	// An error in a handler is logged and the next event calls it again.
	run("b:action(function() error('boom') end)");
	click(130, 68);
	EXPECT_NE(lastLog().find("boom"), std::string::npos);
}

TEST_F(LuaUiTest, EscapeAsksTheScriptWhichMayCloseTheWindow)
{
	run("w = Window(-1, -1, 100, 80) order = ''"
		" w:onKeyPress(function(key) order = order .. 'key' .. key .. ' ' end)"
		" w:onTryExit(function() order = order .. 'exit' end)"
		" interface.showWindow(w)");
	// -1 asks for centring: (629 - 100) / 2 gives 264 with the fraction dropped, and (424 - 80) /
	// 2 gives 172.
	EXPECT_EQ(eval("w:position()"), "264, 172"); // centred when shown
	ui::Window* shown = engine.GetWindow();
	engine.HandleKeyPress(27, 0, false, false, false);
	// The key handler runs before the exit handler. Escape does not close the window by itself
	// once the script handles onTryExit.
	EXPECT_EQ(eval("order"), "key27 exit");
	EXPECT_EQ(engine.GetWindow(), shown);
	run("w:onTryExit(function() interface.closeWindow(w) end)");
	engine.HandleKeyPress(27, 0, false, false, false);
	EXPECT_EQ(engine.GetWindow(), nullptr);
	EXPECT_NE(run("interface.showWindow(Button())").find("Window expected, got userdata"), std::string::npos);
	EXPECT_NE(run("Window():addComponent(Window())").find("Component expected, got userdata"), std::string::npos);
}

TEST_F(LuaUiTest, RendererTableSwitchesModes)
{
	// The value is 0xFF00F270, which is beyond a signed 32-bit integer, so it must pass through
	// Lua as unsigned to come back as the same mode.
	EXPECT_EQ(eval("renderer.RENDER_EFFE"), "4278252144");
	EXPECT_EQ(eval("ren == renderer, gfx == graphics, fs == fileSystem, ui == interface"), "true, true, true, true");
	run("renderer.renderModes({renderer.RENDER_EFFE})");
	EXPECT_EQ(eval("#renderer.renderModes(), renderer.renderModes()[1]"), "1, 4278252144");
	EXPECT_EQ(model->GetRenderer()->GetRenderModes(), std::vector<uint32_t>{0xFF00F270u});
	run("renderer.renderModes({})");
	EXPECT_EQ(eval("#renderer.renderModes()"), "0");
	run("renderer.displayModes({renderer.DISPLAY_AIRP, renderer.DISPLAY_WARP})");
	EXPECT_EQ(model->GetRenderer()->GetDisplayModes(), (std::vector<uint32_t>{2, 16}));
	run("renderer.colourMode(2)");
	EXPECT_EQ(model->GetRenderer()->GetColourMode(), 2u);
	EXPECT_NE(run("renderer.colorMode('2')").find("number expected, got string"), std::string::npos);
	// A nil that is passed counts as an argument and means off, while leaving the argument out
	// reads the setting. 0 means on, as only nil and false are false in Lua.
	run("renderer.decorations(nil)");
	EXPECT_EQ(eval("renderer.decorations()"), "false");
	run("renderer.decorations(0)");
	EXPECT_EQ(eval("renderer.decorations()"), "true");
}

TEST_F(LuaUiTest, GraphicsTableDrawsClampedColours)
{
	EXPECT_EQ(eval("graphics.WIDTH, graphics.HEIGHT"), "629, 424");
	// Each channel is held to 0..255: 300 becomes FF, -5 becomes 00 and 128 is 80 in hex.
	run("graphics.fillRect(0, 0, 10, 10, 300, -5, 128)");
	EXPECT_EQ(pixel(3, 3), 0xFF0080u);
	run("graphics.drawRect(20, 20, 10, 10)");
	EXPECT_EQ(pixel(20, 20), 0xFFFFFFu);
	EXPECT_NE(run("graphics.drawText(10, 10, nil)").find("string expected"), std::string::npos);
	EXPECT_NE(run("graphics.textSize({})").find("string expected"), std::string::npos);
	run("graphics.drawLine(-1000000, 5, 1000000, 5)"); // clipped, no crash
	EXPECT_EQ(pixel(300, 5), 0xFFFFFFu);
}

TEST_F(LuaUiTest, FileSystemAnswers)
{
	std::filesystem::create_directory("dir");
	std::filesystem::create_directory("full");
	std::ofstream("full/a.txt") << "abc";
	std::ofstream("keep.txt") << "keep";
	struct Case
	{
		const char* expression;
		const char* expected;
	};
	// The rows share files and depend on their order: 'new' is made in one and removed in the
	// next, and c.txt is what the move left behind. A folder that still holds a file is not
	// removed, and removing a file twice reports false the second time.
	const Case cases[] = {
		{"fs.isFile('dir'), fs.isDirectory('dir')", "true, false"}, // the crossed pair scripts rely on
		{"fs.isFile('full/a.txt'), fs.isDirectory('full/a.txt')", "false, true"},
		{"fs.exists('missing'), fs.isFile('missing'), fs.isDirectory('missing')", "false, false, false"},
		{"fs.list('full/a.txt'), #fs.list('dir'), fs.list('full')[1]", "nil, 0, a.txt"},
		{"fs.exists({}), fs.list({})", "false, nil"},
		{"fs.copy('missing', 'keep.txt')", "false"},
		{"fs.makeDirectory('dir'), fs.makeDirectory('new'), fs.isFile('new')", "false, true, true"},
		{"fs.removeDirectory('full'), fs.removeDirectory('new')", "false, true"},
		{"fs.copy('full/a.txt', 'b.txt'), fs.move('b.txt', 'c.txt'), fs.exists('b.txt')", "true, true, false"},
		{"fs.removeFile('c.txt'), fs.removeFile('c.txt')", "true, false"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
	// The copy from 'missing' named keep.txt as its target. It must notice the absent source
	// before it touches the target.
	std::ifstream kept("keep.txt");
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
}

TEST_F(LuaUiTest, LegacyDrawingChecksAndClips)
{
	EXPECT_NE(run("fnm.drawtext(629, 0, 'x')").find("Screen coordinates out of range (629,0)"), std::string::npos);
	// fillrect begins one pixel right of and below the given corner, so (628,0) is checked as
	// (629,1). For the same reason the fill from (-1,-1) at the end of this test lights (0,0).
	EXPECT_NE(run("fnm.fillrect(628, 0)").find("Screen coordinates out of range (629,1)"), std::string::npos);
	g.Clear();
	run("fnm.drawline(-10, -10, 700, 500)");
	int lit = 0;
	for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
		lit += (g.vid[i] & 0xFFFFFF) != 0;
	// The line is on screen from about x = 4 to x = 593, so close to 590 pixels should light.
	// Dropping the whole line because its ends lie outside would leave none.
	EXPECT_GT(lit, 400);
	g.Clear();
	run("fnm.drawrect(620, 0, 20, 5)");
	int top = 0;
	for (int x = 600; x < Graphics::WIDTH; x++)
		top += pixel(x, 0) != 0;
	// The top edge starts at 620 and is cut at the last column, 628, which leaves 629 - 620 = 9
	// pixels.
	EXPECT_EQ(top, 9);
	g.Clear();
	run("fnm.fillrect(-1, -1, 2, 2)");
	EXPECT_NE(pixel(0, 0), 0u);
}

TEST_F(LuaUiTest, LegacySettingsAndScreenshots)
{
	struct Case
	{
		const char* line;
		const char* error;
	};
	const Case cases[] = {
		{"fnm.setfpscap(1)", "fps cap too small"}, {"fnm.active_menu(15)", "Invalid menu"},
		{"fnm.active_menu(-1)", "Invalid menu"}, {"fnm.setdebug()", "setdebug: Deprecated"},
		{"fnm.display_mode()", "cmode_set: Deprecated"}, {"fnm.set_shortcuts()", "set_shortcuts: deprecated"},
	};
	for (const Case& c : cases)
		EXPECT_NE(run(c.line).find(c.error), std::string::npos) << c.line;
	run("fnm.setfpscap(30)");
	EXPECT_EQ(engine.FpsLimit, 30);
	run("fnm.setwindowsize(3)");
	EXPECT_EQ(engine.GetScale(), 1);
	run("fnm.setwindowsize(2, 1)");
	EXPECT_EQ(engine.GetScale(), 2);
	EXPECT_TRUE(engine.GetFullscreen());
	// Put back by hand, because TearDown here only closes windows and resets FpsLimit, and the
	// engine outlives the test.
	engine.SetScale(1);
	engine.SetFullscreen(false);
	run("fnm.active_menu(14)");
	EXPECT_EQ(model->GetActiveMenu(), model->GetMenuList()[14]);
	EXPECT_EQ(eval("fnm.get_name()"), "");
	run("fnm.hud(1, 2) fnm.set_console('x')");
	run("fnm.screenshot() fnm.screenshot(1)");
	EXPECT_TRUE(std::filesystem::exists("screenshot_000000.png"));
	EXPECT_TRUE(std::filesystem::exists("screenshot_000001.png"));
}
}
