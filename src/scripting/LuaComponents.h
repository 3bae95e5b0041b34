#pragma once

// The Lua classes of script user interfaces: the binding template, the widget base and the
// six widget classes. Everything runs on the main thread.

#include <lua5.1/lua.hpp>

#include <memory>

class LuaScriptInterface;
namespace ui
{
class Button;
class Checkbox;
class Component;
class Label;
class ProgressBar;
class Slider;
class SliderAction;
class Textbox;
}

template <class T>
struct LuaMethodEntry
{
	const char* name;             // Lua method name; null ends the table
	int (T::*function)(lua_State*); // pushes its results, answers their count
};

// Turns a native class T (className, methods, a constructor taking the state, userData)
// into a Lua class: a global class table that constructs when called, and objects that are
// full userdata of one pointer carrying the registry metatable className.
template <class T>
class LuaBinding
{
public:
	static void Register(lua_State* L)
	{
		lua_newtable(L);
		int classTable = lua_gettop(L);
		luaL_newmetatable(L, T::className);
		int meta = lua_gettop(L);
		lua_pushvalue(L, classTable);
		lua_setglobal(L, T::className);
		lua_pushvalue(L, classTable);
		lua_setfield(L, meta, "__metatable");
		lua_pushvalue(L, classTable);
		lua_setfield(L, meta, "__index");
		lua_pushcfunction(L, ToString);
		lua_setfield(L, meta, "__tostring");
		lua_pushcfunction(L, Collect);
		lua_setfield(L, meta, "__gc");
		lua_newtable(L);
		lua_pushcfunction(L, Construct);
		lua_pushvalue(L, -1);
		lua_setfield(L, classTable, "new");
		lua_setfield(L, -2, "__call");
		lua_setmetatable(L, classTable);
		for (const LuaMethodEntry<T>* entry = T::methods; entry->name; entry++)
		{
			lua_pushlightuserdata(L, const_cast<LuaMethodEntry<T>*>(entry));
			lua_pushcclosure(L, Dispatch, 1);
			lua_setfield(L, classTable, entry->name);
		}
		lua_pop(L, 2);
	}

	static int Construct(lua_State* L)
	{
		lua_remove(L, 1);
		T* object = new T(L); // an argument error raises here, before the userdata exists
		auto** block = static_cast<T**>(lua_newuserdata(L, sizeof(T*)));
		*block = object;
		object->userData = luaL_ref(L, LUA_REGISTRYINDEX); // never released: never collected
		lua_rawgeti(L, LUA_REGISTRYINDEX, object->userData);
		luaL_getmetatable(L, T::className);
		lua_setmetatable(L, -2);
		return 1;
	}

	static int Dispatch(lua_State* L)
	{
		T* object = Check(L, 1);
		lua_remove(L, 1);
		auto* entry = static_cast<LuaMethodEntry<T>*>(lua_touserdata(L, lua_upvalueindex(1)));
		return (object->*(entry->function))(L);
	}

	static T* Check(lua_State* L, int index)
	{
		if (!IsType(L, index))
			luaL_typerror(L, index, T::className);
		return *static_cast<T**>(lua_touserdata(L, index));
	}

	static bool IsType(lua_State* L, int index)
	{
		if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
			return false;
		luaL_getmetatable(L, T::className);
		bool same = lua_rawequal(L, -1, -2);
		lua_pop(L, 2);
		return same;
	}

	static T* TryGet(lua_State* L, int index)
	{
		return IsType(L, index) ? *static_cast<T**>(lua_touserdata(L, index)) : nullptr;
	}

	static int ToString(lua_State* L)
	{
		T* object = Check(L, 1);
		lua_pushfstring(L, "%s (%p)", T::className, static_cast<void*>(object));
		return 1;
	}

	static int Collect(lua_State* L)
	{
		auto** block = static_cast<T**>(lua_touserdata(L, 1));
		if (block && *block)
		{
			delete *block;
			*block = nullptr;
		}
		return 0;
	}
};

// Shared reading of the scripts' arguments by the UI classes.
namespace luaui
{
// An optional integer: absent or nil gives the default, else it must be a number.
int OptionalInteger(lua_State* L, int index, int fallback);
// An optional text: absent or nil gives the default, else a string or a number.
const char* OptionalText(lua_State* L, int index, const char* fallback);
// The setter form of a handler method: nil clears, a function replaces the reference.
void SetHandler(lua_State* L, int& handler);
// Calls the handler with the arguments already pushed above it (count of them); an error
// is logged on the game screen and popped.
void CallHandler(lua_State* L, LuaScriptInterface* ci, int argumentCount);
// Pushes the handler and, when selfReference is non-zero, the object's userdata; answers
// false (nothing pushed) when there is no handler.
bool PushHandler(lua_State* L, int handler, int selfReference);
LuaScriptInterface* ScriptInterface(lua_State* L);

// Four optional colour components from first on: absent or nil gives 255, else a number
// clamped to 0..255.
struct Rgba
{
	int r, g, b, a;
};
Rgba ReadColours(lua_State* L, int first);

// The "position" and "size" methods: without arguments push the point's two integers;
// with them both must be numbers and become the point. Answers the result count.
int PointMethod(lua_State* L, int& x, int& y);
}

// Base of the six widget classes: owns one toolkit widget.
class LuaComponent
{
protected:
	ui::Component* component = nullptr; // owned; removed from its window on destruction
	lua_State* luaState;
	LuaScriptInterface* scriptInterface; // receives handler errors

public:
	int userData = 0; // registry reference of the object's userdata

	explicit LuaComponent(lua_State* L);
	~LuaComponent();
	LuaComponent(const LuaComponent&) = delete;
	LuaComponent& operator=(const LuaComponent&) = delete;
	ui::Component* GetComponent() const { return component; }
	// The toolkit window gives its widgets up without deleting them; their objects do.
	void Release() { component = nullptr; }

	int position(lua_State* L);
	int size(lua_State* L);
	int visible(lua_State* L);
};

class LuaButton : public LuaComponent
{
	ui::Button* button = nullptr;
	int actionFunction = 0;

public:
	static const char className[];
	static const LuaMethodEntry<LuaButton> methods[];
	explicit LuaButton(lua_State* L);
	void triggerAction();
	int action(lua_State* L);
	int text(lua_State* L);
	int enabled(lua_State* L);
};

class LuaLabel : public LuaComponent
{
	ui::Label* label = nullptr;

public:
	static const char className[];
	static const LuaMethodEntry<LuaLabel> methods[];
	explicit LuaLabel(lua_State* L);
	int text(lua_State* L);
};

class LuaTextbox : public LuaComponent
{
	int onTextChangedFunction = 0;
	ui::Textbox* textbox = nullptr;

public:
	static const char className[];
	static const LuaMethodEntry<LuaTextbox> methods[];
	explicit LuaTextbox(lua_State* L);
	void triggerOnTextChanged();
	int text(lua_State* L);
	int readonly(lua_State* L);
	int onTextChanged(lua_State* L);
};

class LuaCheckbox : public LuaComponent
{
	ui::Checkbox* checkbox = nullptr;
	int actionFunction = 0;

public:
	static const char className[];
	static const LuaMethodEntry<LuaCheckbox> methods[];
	explicit LuaCheckbox(lua_State* L);
	void triggerAction();
	int action(lua_State* L);
	int text(lua_State* L);
	int checked(lua_State* L);
};

class LuaSlider : public LuaComponent
{
	ui::Slider* slider = nullptr;
	int onValueChangedFunction = 0;
	std::unique_ptr<ui::SliderAction> valueAction; // the slider does not own its action

public:
	static const char className[];
	static const LuaMethodEntry<LuaSlider> methods[];
	explicit LuaSlider(lua_State* L);
	~LuaSlider();
	void triggerOnValueChanged();
	int onValueChanged(lua_State* L);
	int value(lua_State* L);
	int steps(lua_State* L);
};

class LuaProgressBar : public LuaComponent
{
	ui::ProgressBar* progressBar = nullptr;

public:
	static const char className[];
	static const LuaMethodEntry<LuaProgressBar> methods[];
	explicit LuaProgressBar(lua_State* L);
	int progress(lua_State* L);
	int status(lua_State* L);
};

// The widget of any of the six classes at the index, or null.
LuaComponent* TryGetComponent(lua_State* L, int index);
