/*
 * Wraps the ui widgets as Lua objects and supplies the argument and callback helpers they share. A
 * constructor reads its arguments, creates the widget and stores it both in a typed pointer and in
 * component, through which the base class handles position, size, visibility and deletion.
 * Property methods read when called without arguments and write otherwise. Script handlers are
 * kept as registry references: a widget event reaches a trigger method through an action object,
 * which pushes the handler with PushHandler and runs it with CallHandler. A failing handler is
 * logged and does not disturb the widget code.
 */
#include "scripting/LuaComponents.h"

#include "scripting/LuaScriptInterface.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Slider.h"
#include "ui/Textbox.h"
#include "ui/Window.h"

// Only a missing or nil argument gets the fallback; any other value must convert to a number or a
// Lua error is raised.
int luaui::OptionalInteger(lua_State* L, int index, int fallback)
{
	if (lua_isnoneornil(L, index))
		return fallback;
	return int(luaL_checkinteger(L, index));
}

// Numbers are accepted and converted. The returned pointer belongs to Lua and holds only while the
// value stays on the stack, so callers must copy the text if they keep it.
const char* luaui::OptionalText(lua_State* L, int index, const char* fallback)
{
	if (lua_isnoneornil(L, index))
		return fallback;
	return luaL_checkstring(L, index);
}

void luaui::SetHandler(lua_State* L, int& handler)
{
	// An explicit nil removes the handler. A missing argument is not nil to lua_isnil and fails
	// the type check below, before the handler is touched.
	if (lua_isnil(L, 1))
	{
		handler = 0;
		return;
	}
	luaL_checktype(L, 1, LUA_TFUNCTION);
	lua_pushvalue(L, 1);
	// luaL_ref pops the copy and returns a nonzero reference for a function, which leaves 0 free
	// to mean no handler.
	handler = luaL_ref(L, LUA_REGISTRYINDEX);
}

// Pushes the function and then the widget's own Lua object as its first argument. On false nothing
// has been pushed, so the caller must stop there. The triggers count the object among the
// arguments, which is right only with a nonzero selfReference.
bool luaui::PushHandler(lua_State* L, int handler, int selfReference)
{
	if (!handler)
		return false;
	lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
	if (selfReference)
		lua_rawgeti(L, LUA_REGISTRYINDEX, selfReference);
	return true;
}

// Expects the function and its arguments on top of the stack and removes them all. Results are
// discarded, and an error ends here instead of passing into the widget code that raised the event.
void luaui::CallHandler(lua_State* L, LuaScriptInterface* ci, int argumentCount)
{
	if (lua_pcall(L, argumentCount, 0, 0))
	{
		int type = lua_type(L, -1);
		// An error value may be a table or nil, for which lua_tostring returns null; a std::string
		// cannot be built from that, hence the fixed text.
		std::string text = type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(L, -1) : "failed to execute";
		if (ci)
			ci->Log(0, text);
		lua_pop(L, 1);
	}
}

luaui::Rgba luaui::ReadColours(lua_State* L, int first)
{
	int c[4];
	for (int i = 0; i < 4; i++)
	{
		int v = int(luaL_optinteger(L, first + i, 255));
		// Out-of-range parts are clamped, not wrapped: 300 becomes 255 and -5 becomes 0. With the
		// default of 255, a call without colours gives 255 for all four.
		c[i] = v < 0 ? 0 : (v > 255 ? 255 : v);
	}
	return Rgba{c[0], c[1], c[2], c[3]};
}

// Serves as getter and setter in one and returns the number of Lua results: 2 after a read, 0
// after a write. LuaComponent::size relies on that difference.
int luaui::PointMethod(lua_State* L, int& x, int& y)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushinteger(L, x);
		lua_pushinteger(L, y);
		return 2;
	}
	// Both types are checked before either coordinate changes, so a bad second argument leaves the
	// point as it was. Numeric strings are refused.
	luaL_checktype(L, 1, LUA_TNUMBER);
	luaL_checktype(L, 2, LUA_TNUMBER);
	x = int(lua_tointeger(L, 1));
	y = int(lua_tointeger(L, 2));
	return 0;
}

LuaScriptInterface* luaui::ScriptInterface(lua_State* L)
{
	lua_pushstring(L, "Luacon_ci");
	lua_gettable(L, LUA_REGISTRYINDEX);
	// lua_touserdata gives null if the registry entry is not a userdata; CallHandler then drops
	// error messages instead of logging them.
	auto* ci = static_cast<LuaScriptInterface*>(lua_touserdata(L, -1));
	lua_pop(L, 1);
	return ci;
}

namespace
{
// A setter's text: a value of type string, numbers refused.
std::string StrictString(lua_State* L, int index)
{
	luaL_checktype(L, index, LUA_TSTRING);
	return lua_tostring(L, index);
}

bool StrictBoolean(lua_State* L, int index)
{
	// Numbers and nil are refused, although lua_toboolean alone would accept them.
	luaL_checktype(L, index, LUA_TBOOLEAN);
	return lua_toboolean(L, index);
}

int PushBoolean(lua_State* L, bool value)
{
	lua_pushboolean(L, value);
	return 1;
}

int PushInteger(lua_State* L, int value)
{
	lua_pushinteger(L, value);
	return 1;
}

int PushText(lua_State* L, const std::string& text)
{
	// The text is pushed as a C string, so it ends at the first zero byte.
	lua_pushstring(L, text.c_str());
	return 1;
}

// The four leading integers every widget constructor reads.
struct Frame
{
	ui::Point position, size;
};

Frame ReadFrame(lua_State* L)
{
	// Missing values place a 10 by 10 widget at 0,0. Extra constructor arguments therefore start
	// at index 5.
	int x = luaui::OptionalInteger(L, 1, 0), y = luaui::OptionalInteger(L, 2, 0);
	int w = luaui::OptionalInteger(L, 3, 10), h = luaui::OptionalInteger(L, 4, 10);
	return Frame{ui::Point(x, y), ui::Point(w, h)};
}
}

// The widget itself is made by the derived constructor, which must set component before a method
// here is called.
LuaComponent::LuaComponent(lua_State* L) : luaState(L), scriptInterface(luaui::ScriptInterface(L))
{
}

LuaComponent::~LuaComponent()
{
	if (!component)
		return;
	// The window must let go of the widget before it is deleted, or it would keep a pointer to
	// freed memory.
	if (ui::Window* parent = component->GetParentWindow())
		parent->RemoveComponent(component);
	delete component;
}

int LuaComponent::position(lua_State* L)
{
	return luaui::PointMethod(L, component->Position.X, component->Position.Y);
}

int LuaComponent::size(lua_State* L)
{
	int results = luaui::PointMethod(L, component->Size.X, component->Size.Y);
	// Zero results mean that the call was a write.
	if (!results)
		component->ResetLayout(); // the widget lays its text out again for the new size
	return results;
}

int LuaComponent::visible(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushBoolean(L, component->Visible);
	component->Visible = StrictBoolean(L, 1);
	return 0;
}

// --- Button ---

const char LuaButton::className[] = "Button";
// Maps the names scripts use to member functions; the null pair ends the table, so new entries go
// before it.
const LuaMethodEntry<LuaButton> LuaButton::methods[] = {
	{"action", &LuaButton::action}, {"text", &LuaButton::text}, {"position", &LuaButton::position},
	{"size", &LuaButton::size}, {"visible", &LuaButton::visible}, {"enabled", &LuaButton::enabled},
	{nullptr, nullptr}};

LuaButton::LuaButton(lua_State* L) : LuaComponent(L)
{
	Frame f = ReadFrame(L);
	// A number is accepted as caption here, since OptionalText converts it; the text method later
	// insists on a string.
	std::string caption = luaui::OptionalText(L, 5, ""), tip = luaui::OptionalText(L, 6, "");
	class ClickAction : public ui::ButtonAction
	{
		// The action holds a plain pointer back to the wrapper, so it must not be called after the
		// wrapper is gone.
		LuaButton* owner;

	public:
		explicit ClickAction(LuaButton* o) : owner(o) {}
		void ActionCallback(ui::Button*) override { owner->triggerAction(); }
	};
	button = new ui::Button(f.position, f.size, caption, tip);
	button->SetActionCallback(new ClickAction(this));
	component = button;
}

void LuaButton::triggerAction()
{
	// The handler receives one argument, the button object; without a handler the click has no
	// effect in Lua.
	if (luaui::PushHandler(luaState, actionFunction, userData))
		luaui::CallHandler(luaState, scriptInterface, 1);
}

int LuaButton::action(lua_State* L)
{
	// The argument must be a function or nil; unlike the property methods, this one cannot read
	// the current handler back.
	luaui::SetHandler(L, actionFunction);
	return 0;
}

int LuaButton::text(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushText(L, button->GetText());
	button->SetText(StrictString(L, 1));
	return 0;
}

int LuaButton::enabled(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushBoolean(L, button->Enabled);
	button->Enabled = StrictBoolean(L, 1);
	return 0;
}

// --- Label ---

const char LuaLabel::className[] = "Label";
const LuaMethodEntry<LuaLabel> LuaLabel::methods[] = {{"text", &LuaLabel::text}, {"position", &LuaLabel::position},
	{"size", &LuaLabel::size}, {"visible", &LuaLabel::visible}, {nullptr, nullptr}};

LuaLabel::LuaLabel(lua_State* L) : LuaComponent(L)
{
	Frame f = ReadFrame(L);
	label = new ui::Label(f.position, f.size, luaui::OptionalText(L, 5, ""));
	component = label;
}

int LuaLabel::text(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushText(L, label->GetText());
	label->SetText(StrictString(L, 1));
	return 0;
}

// --- Textbox ---

const char LuaTextbox::className[] = "Textbox";
const LuaMethodEntry<LuaTextbox> LuaTextbox::methods[] = {{"text", &LuaTextbox::text},
	{"readonly", &LuaTextbox::readonly}, {"onTextChanged", &LuaTextbox::onTextChanged},
	{"position", &LuaTextbox::position}, {"size", &LuaTextbox::size}, {"visible", &LuaTextbox::visible},
	{nullptr, nullptr}};

LuaTextbox::LuaTextbox(lua_State* L) : LuaComponent(L)
{
	Frame f = ReadFrame(L);
	std::string text = luaui::OptionalText(L, 5, ""), placeholder = luaui::OptionalText(L, 6, "");
	class TextChangedAction : public ui::TextboxAction
	{
		LuaTextbox* owner;

	public:
		explicit TextChangedAction(LuaTextbox* o) : owner(o) {}
		void TextChangedCallback(ui::Textbox*) override { owner->triggerOnTextChanged(); }
	};
	textbox = new ui::Textbox(f.position, f.size, text, placeholder);
	textbox->Appearance.HorizontalAlign = 0;
	textbox->SetActionCallback(new TextChangedAction(this));
	component = textbox;
}

void LuaTextbox::triggerOnTextChanged()
{
	// The handler gets only the textbox object and must ask it for the new text.
	if (luaui::PushHandler(luaState, onTextChangedFunction, userData))
		luaui::CallHandler(luaState, scriptInterface, 1);
}

int LuaTextbox::text(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushText(L, textbox->GetText());
	textbox->SetText(StrictString(L, 1));
	return 0;
}

int LuaTextbox::readonly(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushBoolean(L, textbox->ReadOnly);
	textbox->ReadOnly = StrictBoolean(L, 1);
	return 0;
}

int LuaTextbox::onTextChanged(lua_State* L)
{
	luaui::SetHandler(L, onTextChangedFunction);
	return 0;
}

// --- Checkbox ---

const char LuaCheckbox::className[] = "Checkbox";
const LuaMethodEntry<LuaCheckbox> LuaCheckbox::methods[] = {{"action", &LuaCheckbox::action},
	{"text", &LuaCheckbox::text}, {"position", &LuaCheckbox::position}, {"size", &LuaCheckbox::size},
	{"visible", &LuaCheckbox::visible}, {"checked", &LuaCheckbox::checked}, {nullptr, nullptr}};

LuaCheckbox::LuaCheckbox(lua_State* L) : LuaComponent(L)
{
	Frame f = ReadFrame(L);
	class ClickAction : public ui::CheckboxAction
	{
		LuaCheckbox* owner;

	public:
		explicit ClickAction(LuaCheckbox* o) : owner(o) {}
		void ActionCallback(ui::Checkbox*) override { owner->triggerAction(); }
	};
	checkbox = new ui::Checkbox(f.position, f.size, luaui::OptionalText(L, 5, ""), "");
	checkbox->SetActionCallback(new ClickAction(this));
	component = checkbox;
}

void LuaCheckbox::triggerAction()
{
	if (!luaui::PushHandler(luaState, actionFunction, userData))
		return;
	// Pushed after the object, so the handler is called with the checkbox and its checked state;
	// the count of 2 below covers both.
	lua_pushboolean(luaState, checkbox->GetChecked());
	luaui::CallHandler(luaState, scriptInterface, 2);
}

int LuaCheckbox::action(lua_State* L)
{
	luaui::SetHandler(L, actionFunction);
	return 0;
}

int LuaCheckbox::text(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushText(L, checkbox->GetText());
	checkbox->SetText(StrictString(L, 1));
	return 0;
}

int LuaCheckbox::checked(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushBoolean(L, checkbox->GetChecked());
	checkbox->SetChecked(StrictBoolean(L, 1));
	return 0;
}

// --- Slider ---

const char LuaSlider::className[] = "Slider";
const LuaMethodEntry<LuaSlider> LuaSlider::methods[] = {{"onValueChanged", &LuaSlider::onValueChanged},
	{"position", &LuaSlider::position}, {"size", &LuaSlider::size}, {"visible", &LuaSlider::visible},
	{"value", &LuaSlider::value}, {"steps", &LuaSlider::steps}, {nullptr, nullptr}};

LuaSlider::LuaSlider(lua_State* L) : LuaComponent(L)
{
	Frame f = ReadFrame(L);
	int stepCount = luaui::OptionalInteger(L, 5, 10);
	class ValueAction : public ui::SliderAction
	{
		LuaSlider* owner;

	public:
		explicit ValueAction(LuaSlider* o) : owner(o) {}
		void ValueChangedCallback(ui::Slider*) override { owner->triggerOnValueChanged(); }
	};
	// A negative step count is raised to 0, as in the steps method.
	slider = new ui::Slider(f.position, f.size, stepCount < 0 ? 0 : stepCount);
	// The wrapper keeps ownership of this action and lends the slider a plain pointer, which must
	// stay valid as long as the slider may report changes.
	valueAction = std::make_unique<ValueAction>(this);
	slider->SetActionCallback(valueAction.get());
	component = slider;
}

// The slider never calls its action while it is deleted, so the order does not matter.
LuaSlider::~LuaSlider() = default;

void LuaSlider::triggerOnValueChanged()
{
	if (!luaui::PushHandler(luaState, onValueChangedFunction, userData))
		return;
	// The handler is called with the slider object and its current value.
	lua_pushinteger(luaState, slider->GetValue());
	luaui::CallHandler(luaState, scriptInterface, 2);
}

int LuaSlider::onValueChanged(lua_State* L)
{
	luaui::SetHandler(L, onValueChangedFunction);
	return 0;
}

int LuaSlider::value(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushInteger(L, slider->GetValue());
	// The conversion is lenient: a value that is not numeric counts as 0 instead of raising an
	// error.
	slider->SetValue(int(lua_tointeger(L, 1)));
	return 0;
}

int LuaSlider::steps(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushInteger(L, slider->GetSteps());
	int n = int(lua_tointeger(L, 1));
	slider->SetSteps(n < 0 ? 0 : n);
	// The value is set again after the step count, in that order, so that SetValue works with the
	// new count.
	slider->SetValue(slider->GetValue());
	return 0;
}

// --- ProgressBar ---

const char LuaProgressBar::className[] = "ProgressBar";
const LuaMethodEntry<LuaProgressBar> LuaProgressBar::methods[] = {{"position", &LuaProgressBar::position},
	{"size", &LuaProgressBar::size}, {"visible", &LuaProgressBar::visible}, {"progress", &LuaProgressBar::progress},
	{"status", &LuaProgressBar::status}, {nullptr, nullptr}};

LuaProgressBar::LuaProgressBar(lua_State* L) : LuaComponent(L)
{
	Frame f = ReadFrame(L);
	int progressValue = luaui::OptionalInteger(L, 5, 0);
	progressBar = new ui::ProgressBar(f.position, f.size, progressValue, luaui::OptionalText(L, 6, ""));
	component = progressBar;
}

int LuaProgressBar::progress(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushInteger(L, progressBar->GetProgress());
	progressBar->SetProgress(int(lua_tointeger(L, 1)));
	return 0;
}

int LuaProgressBar::status(lua_State* L)
{
	if (lua_gettop(L) == 0)
		return PushText(L, progressBar->GetStatus());
	// A number is accepted here and converted to text, unlike in the text methods of the other
	// widgets.
	progressBar->SetStatus(luaL_checkstring(L, 1));
	return 0;
}

// Finds the wrapper behind a Lua value by trying the widget classes in turn, and returns null if
// none of them matches. A new widget class must be added here to be recognised.
LuaComponent* TryGetComponent(lua_State* L, int index)
{
	if (auto* c = LuaBinding<LuaButton>::TryGet(L, index))
		return c;
	if (auto* c = LuaBinding<LuaLabel>::TryGet(L, index))
		return c;
	if (auto* c = LuaBinding<LuaTextbox>::TryGet(L, index))
		return c;
	if (auto* c = LuaBinding<LuaCheckbox>::TryGet(L, index))
		return c;
	if (auto* c = LuaBinding<LuaSlider>::TryGet(L, index))
		return c;
	return LuaBinding<LuaProgressBar>::TryGet(L, index);
}
