/*
 * Gives Lua scripts their own windows and the functions to show, close and fill them. A LuaWindow
 * owns a toolkit window that points back to it: the engine calls an event on the toolkit window,
 * which forwards it to the matching trigger method, and that pushes the script's handler and
 * arguments and calls it. The handler setters fill the reference fields which the triggers read,
 * where 0 means no handler. Widgets are only lent to a window, since their Lua objects own them.
 */
#include "scripting/LuaWindow.h"

#include "graphics/Graphics.h"
#include "scripting/LuaApi.h"
#include "scripting/LuaScriptInterface.h"
#include "ui/Component.h"
#include "ui/Engine.h"
#include "ui/Window.h"

namespace
{
// The toolkit side of a LuaWindow. The owner pointer stays valid because the LuaWindow deletes
// this object in its own destructor.
class DrawnWindow : public ui::Window
{
	LuaWindow* owner;

public:
	DrawnWindow(ui::Point position, ui::Point size, LuaWindow* o) : ui::Window(position, size), owner(o) {}
	void OnInitialized() override { owner->triggerOnInitialized(); }
	void OnExit() override { owner->triggerOnExit(); }
	void OnTick(float dt) override { owner->triggerOnTick(dt); }
	void OnDraw() override
	{
		if (Graphics* g = ui::Engine::Ref().g)
		{
			// Clears two pixels more on every side than the frame: a 200x80 window at (100, 50)
			// clears 204x84 from (98, 48). The script's draw handler runs last, so its output lies
			// on top of the cleared area and the border.
			g->ClearRect(Position.X - 2, Position.Y - 2, Size.X + 4, Size.Y + 4);
			g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
		}
		owner->triggerOnDraw();
	}
	void OnFocus() override { owner->triggerOnFocus(); }
	void OnBlur() override { owner->triggerOnBlur(); }
	void OnTryExit(int) override { owner->triggerOnTryExit(); }
	void OnTryOkay(int) override { owner->triggerOnTryOkay(); }
	void OnMouseMove(int x, int y, int dx, int dy) override { owner->triggerOnMouseMove(x, y, dx, dy); }
	void OnMouseDown(int x, int y, unsigned button) override { owner->triggerOnMouseDown(x, y, int(button)); }
	void OnMouseUp(int x, int y, unsigned button) override { owner->triggerOnMouseUp(x, y, int(button)); }
	void OnMouseWheel(int x, int y, int d) override { owner->triggerOnMouseWheel(x, y, d); }
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override
	{
		owner->triggerOnKeyPress(key, character, shift, ctrl, alt);
	}
	void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override
	{
		owner->triggerOnKeyRelease(key, character, shift, ctrl, alt);
	}
};
}

const char LuaWindow::className[] = "Window";
// Maps the names used in scripts to member functions; the null pair marks the end and has to stay
// last.
const LuaMethodEntry<LuaWindow> LuaWindow::methods[] = {{"position", &LuaWindow::position},
	{"size", &LuaWindow::size}, {"addComponent", &LuaWindow::addComponent},
	{"onInitialized", &LuaWindow::onInitialized}, {"onExit", &LuaWindow::onExit}, {"onTick", &LuaWindow::onTick},
	{"onDraw", &LuaWindow::onDraw}, {"onFocus", &LuaWindow::onFocus}, {"onBlur", &LuaWindow::onBlur},
	{"onTryExit", &LuaWindow::onTryExit}, {"onTryOkay", &LuaWindow::onTryOkay},
	{"onMouseMove", &LuaWindow::onMouseMove}, {"onMouseDown", &LuaWindow::onMouseDown},
	{"onMouseUp", &LuaWindow::onMouseUp}, {"onMouseWheel", &LuaWindow::onMouseWheel},
	{"onKeyPress", &LuaWindow::onKeyPress}, {"onKeyRelease", &LuaWindow::onKeyRelease}, {nullptr, nullptr}};

// Reads x, y, width and height from the Lua arguments; left out, they give a 10x10 window at (0,
// 0). The handler fields are already 0 when the toolkit window is built, so an event without a
// handler does nothing.
LuaWindow::LuaWindow(lua_State* L) : luaState(L)
{
	int x = luaui::OptionalInteger(L, 1, 0), y = luaui::OptionalInteger(L, 2, 0);
	int w = luaui::OptionalInteger(L, 3, 10), h = luaui::OptionalInteger(L, 4, 10);
	scriptInterface = luaui::ScriptInterface(L);
	window = new DrawnWindow(ui::Point(x, y), ui::Point(w, h), this);
}

// Takes the window off the screen and releases its widgets before deleting it, so neither the
// engine nor a widget is left pointing at freed memory.
LuaWindow::~LuaWindow()
{
	ui::Engine& engine = ui::Engine::Ref();
	if (engine.GetWindow() == window)
		engine.CloseWindow();
	// The widgets belong to their Lua objects, which delete them; the window only lets go.
	while (window->GetComponentCount())
	{
		// Index 0 is right on every pass because each removal shortens the list. Clearing the
		// parent lets AddTo accept the widget for another window later.
		ui::Component* c = window->GetComponent(0);
		window->RemoveComponent(c);
		c->SetParentWindow(nullptr);
	}
	delete window;
}

// First half of every trigger. Arguments may be pushed only after it returns true, and Finish must
// then be given exactly their number.
bool LuaWindow::Begin(int handler)
{
	return luaui::PushHandler(luaState, handler, 0);
}

void LuaWindow::Finish(int argumentCount)
{
	luaui::CallHandler(luaState, scriptInterface, argumentCount);
}

namespace
{
void PushIntegers(lua_State* L, std::initializer_list<int> values)
{
	for (int v : values)
		lua_pushinteger(L, v);
}

// Pushes five values in the order scripts receive them: key, character, shift, ctrl, alt. The
// Finish(5) calls of both key triggers depend on that count.
void PushKey(lua_State* L, int key, int character, bool shift, bool ctrl, bool alt)
{
	PushIntegers(L, {key, character});
	lua_pushboolean(L, shift);
	lua_pushboolean(L, ctrl);
	lua_pushboolean(L, alt);
}
}

// Defines a whole trigger method for an event that carries no arguments.
#define FENMOSS_PLAIN_TRIGGER(name, field) \
	void LuaWindow::name() \
	{ \
		if (Begin(field)) \
			Finish(0); \
	}
FENMOSS_PLAIN_TRIGGER(triggerOnInitialized, onInitializedFunction)
FENMOSS_PLAIN_TRIGGER(triggerOnExit, onExitFunction)
FENMOSS_PLAIN_TRIGGER(triggerOnDraw, onDrawFunction)
FENMOSS_PLAIN_TRIGGER(triggerOnFocus, onFocusFunction)
FENMOSS_PLAIN_TRIGGER(triggerOnBlur, onBlurFunction)
FENMOSS_PLAIN_TRIGGER(triggerOnTryExit, onTryExitFunction)
FENMOSS_PLAIN_TRIGGER(triggerOnTryOkay, onTryOkayFunction)
#undef FENMOSS_PLAIN_TRIGGER

void LuaWindow::triggerOnTick(float dt)
{
	// Returning before the push keeps the Lua stack balanced when the script has set no handler;
	// the triggers below follow the same pattern.
	if (!Begin(onTickFunction))
		return;
	lua_pushnumber(luaState, dt);
	Finish(1);
}

void LuaWindow::triggerOnMouseMove(int x, int y, int dx, int dy)
{
	if (!Begin(onMouseMoveFunction))
		return;
	// The number given to Finish must match the length of this list.
	PushIntegers(luaState, {x, y, dx, dy});
	Finish(4);
}

void LuaWindow::triggerOnMouseDown(int x, int y, int button)
{
	if (!Begin(onMouseDownFunction))
		return;
	PushIntegers(luaState, {x, y, button});
	Finish(3);
}

void LuaWindow::triggerOnMouseUp(int x, int y, int button)
{
	if (!Begin(onMouseUpFunction))
		return;
	PushIntegers(luaState, {x, y, button});
	Finish(3);
}

void LuaWindow::triggerOnMouseWheel(int x, int y, int d)
{
	if (!Begin(onMouseWheelFunction))
		return;
	PushIntegers(luaState, {x, y, d});
	Finish(3);
}

void LuaWindow::triggerOnKeyPress(int key, int character, bool shift, bool ctrl, bool alt)
{
	if (!Begin(onKeyPressFunction))
		return;
	PushKey(luaState, key, character, shift, ctrl, alt);
	Finish(5);
}

void LuaWindow::triggerOnKeyRelease(int key, int character, bool shift, bool ctrl, bool alt)
{
	if (!Begin(onKeyReleaseFunction))
		return;
	PushKey(luaState, key, character, shift, ctrl, alt);
	Finish(5);
}

int LuaWindow::position(lua_State* L)
{
	return luaui::PointMethod(L, window->Position.X, window->Position.Y);
}

int LuaWindow::size(lua_State* L)
{
	return luaui::PointMethod(L, window->Size.X, window->Size.Y);
}

namespace
{
// Never returns null: luaL_typerror raises a Lua error and does not come back, so callers can use
// the result directly.
LuaComponent* CheckComponent(lua_State* L, int index)
{
	LuaComponent* c = TryGetComponent(L, index);
	if (!c)
		luaL_typerror(L, index, "Component");
	return c;
}

// The toolkit takes a widget only when it is in no window yet.
void AddTo(ui::Window* window, LuaComponent* c)
{
	// In every other case the call does nothing and reports nothing, including when there is no
	// window or the toolkit widget is gone.
	if (window && c->GetComponent() && !c->GetComponent()->GetParentWindow())
		window->AddComponent(c->GetComponent());
}
}

int LuaWindow::addComponent(lua_State* L)
{
	AddTo(window, CheckComponent(L, 1));
	return 0;
}

// Pastes the method name into the field name, so onTick stores into onTickFunction. A new event
// needs a field named this way, a setter line here, an entry in the methods table and a trigger.
#define FENMOSS_HANDLER_SETTER(name) \
	int LuaWindow::name(lua_State* L) \
	{ \
		luaui::SetHandler(L, name##Function); \
		return 0; \
	}
FENMOSS_HANDLER_SETTER(onInitialized)
FENMOSS_HANDLER_SETTER(onExit)
FENMOSS_HANDLER_SETTER(onTick)
FENMOSS_HANDLER_SETTER(onDraw)
FENMOSS_HANDLER_SETTER(onFocus)
FENMOSS_HANDLER_SETTER(onBlur)
FENMOSS_HANDLER_SETTER(onTryExit)
FENMOSS_HANDLER_SETTER(onTryOkay)
FENMOSS_HANDLER_SETTER(onMouseMove)
FENMOSS_HANDLER_SETTER(onMouseDown)
FENMOSS_HANDLER_SETTER(onMouseUp)
FENMOSS_HANDLER_SETTER(onMouseWheel)
FENMOSS_HANDLER_SETTER(onKeyPress)
FENMOSS_HANDLER_SETTER(onKeyRelease)
#undef FENMOSS_HANDLER_SETTER

// --- the interface table ---

namespace
{
// A window that is already the engine's current one is not shown a second time.
int ShowWindow(lua_State* L)
{
	ui::Window* w = LuaBinding<LuaWindow>::Check(L, 1)->GetWindow();
	if (ui::Engine::Ref().GetWindow() != w)
		ui::Engine::Ref().ShowWindow(w);
	return 0;
}

// CloseWindow on the engine acts on its current window, so the comparison keeps a script from
// closing a different one by mistake.
int CloseWindow(lua_State* L)
{
	ui::Window* w = LuaBinding<LuaWindow>::Check(L, 1)->GetWindow();
	if (ui::Engine::Ref().GetWindow() == w)
		ui::Engine::Ref().CloseWindow();
	return 0;
}

// Adds the widget to the game screen's own window, not to a script window. Before SetWindow has
// supplied that window the call has no effect.
int AddComponent(lua_State* L)
{
	LuaComponent* c = CheckComponent(L, 1);
	LuaScriptInterface* ci = luaui::ScriptInterface(L);
	AddTo(ci ? ci->GetWindow() : nullptr, c);
	return 0;
}
}

void luaapi::RegisterInterface(lua_State* L)
{
	static const luaL_Reg functions[] = {
		{"showWindow", ShowWindow}, {"closeWindow", CloseWindow}, {"addComponent", AddComponent}, {nullptr, nullptr}};
	// luaL_register leaves the new table on top of the stack, where PublishTable expects it and
	// pops it while adding the short name.
	luaL_register(L, "interface", functions);
	PublishTable(L, "interface", "ui");
	LuaBinding<LuaWindow>::Register(L);
	LuaBinding<LuaButton>::Register(L);
	LuaBinding<LuaLabel>::Register(L);
	LuaBinding<LuaTextbox>::Register(L);
	LuaBinding<LuaCheckbox>::Register(L);
	LuaBinding<LuaSlider>::Register(L);
	LuaBinding<LuaProgressBar>::Register(L);
}
