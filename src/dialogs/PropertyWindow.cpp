#include "dialogs/PropertyWindow.h"

#include "dialogs/DialogParts.h"
#include "dialogs/ErrorMessage.h"
#include "simulation/ElementIds.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/DropDown.h"
#include "ui/Engine.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

namespace
{
constexpr int KeyUp = 273;
constexpr int KeyDown = 274;

// Elements whose ctype names another element (what they clone, melted from, froze from,
// conduct, convert to, detect, spawn or swallow): writing a ctype there must name a real one.
constexpr int ctypeHoldsElement[] = {PT_LAVA, PT_CLNE, PT_ICEI, PT_SPRK, PT_SNOW, PT_VOID, PT_STKM, PT_PCLN,
	PT_PVOD, PT_CONV, PT_BCLN, PT_STKM2, PT_PBCN, PT_FIGH, PT_DTEC};

// The standard stream reading: leading blanks skipped, the longest number at the start, the
// rest ignored; nothing when no number starts there or it does not fit a long long.
template<typename T>
std::optional<T> ReadNumber(const std::string& text, bool hex)
{
	std::istringstream in(text);
	if (hex)
		in >> std::hex;
	T value{};
	if (!(in >> value))
		return std::nullopt;
	return value;
}

// An integer field: "0x" (lower-case x) or "#" then hexadecimal, an element's name for
// element-id fields, else decimal; refused when it does not fit the 32-bit field.
std::optional<uint32_t> ReadInteger(const Simulation& sim, const std::string& text, bool isSigned, bool names)
{
	std::optional<long long> value;
	if (text.size() > 2 && text.compare(0, 2, "0x") == 0)
		value = ReadNumber<long long>(text.substr(2), true);
	else if (text.size() > 1 && text[0] == '#')
		value = ReadNumber<long long>(text.substr(1), true);
	else if (int id = names ? sim.ElementIdByName(text) : -1; id > 0)
		value = id;
	else
		value = ReadNumber<long long>(text, false);
	if (!value)
		return std::nullopt;
	const long long low = isSigned ? std::numeric_limits<int32_t>::min() : 0;
	const long long high = isSigned ? std::numeric_limits<int32_t>::max() : std::numeric_limits<uint32_t>::max();
	if (*value < low || *value > high)
		return std::nullopt;
	return uint32_t(*value);
}

bool IsEnabledElement(const Simulation& sim, uint32_t id)
{
	return id < uint32_t(PT_NUM) && sim.elements[id].Enabled;
}

// Element ids written into type, or into the ctype of an element that keeps one there, must
// name an enabled element: the simulation indexes its tables with them. Type 0 would leave
// an empty slot standing in the particle maps.
bool ElementIdAcceptable(const Simulation& sim, const PropertyInfo& field, int clickedElement, uint32_t value)
{
	if (field.Name == "type")
		return value != 0 && IsEnabledElement(sim, value);
	if (field.Name == "ctype" &&
		std::find(std::begin(ctypeHoldsElement), std::end(ctypeHoldsElement), clickedElement) != std::end(ctypeHoldsElement))
		return value == 0 || IsEnabledElement(sim, value);
	return true;
}

void Refuse(const char* message)
{
	new ErrorMessage("Could not set property", message);
}

class OkayAction : public ui::ButtonAction
{
	PropertyWindow* window;

public:
	explicit OkayAction(PropertyWindow* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		// Closed first, so a message from the next step stands over the game screen.
		ui::Engine::Ref().CloseWindow();
		if (!window->GetValueBox()->GetText().empty())
			window->SetProperty();
		window->SelfDestruct();
	}
};

class PropertyChanged : public ui::DropDownAction
{
	PropertyWindow* window;

public:
	explicit PropertyChanged(PropertyWindow* window) : window(window) {}
	void OptionChangedCallback(ui::DropDown*, std::pair<std::string, int>) override
	{
		window->FocusComponent(window->GetValueBox());
	}
};
}

std::optional<uint32_t> ParsePropertyValue(const Simulation& sim, int type, const std::string& text)
{
	switch (type)
	{
	case ElementIdValue:
		return ReadInteger(sim, text, true, true);
	case IntValue:
		return ReadInteger(sim, text, true, false);
	case UIntValue:
		return ReadInteger(sim, text, false, false);
	case FloatValue:
		if (std::optional<float> f = ReadNumber<float>(text, false))
		{
			uint32_t bits;
			std::memcpy(&bits, &*f, sizeof bits);
			return bits;
		}
		return std::nullopt;
	default:
		return std::nullopt;
	}
}

PropertyWindow::PropertyWindow(PropertyTool*, Simulation* sim, ui::Point position) :
	ui::Window(ui::Point(-1, -1), ui::Point(200, 87)), simulation(sim), position(position),
	properties(Particle::GetProperties())
{
	const int W = Size.X, H = Size.Y;
	auto* title = dialog_parts::Title(ui::Point(4, 5), ui::Point(W - 8, 14), "Edit property", ui::StyleColours::InfoTitle);
	title->Appearance.VerticalAlign = 0;
	AddComponent(title);

	propertyList = new ui::DropDown(ui::Point(8, 25), ui::Point(W - 16, 17));
	for (size_t i = 0; i < properties.size(); i++)
		propertyList->AddOption({properties[i].Name, int(i)});
	propertyList->SetOption(0);
	propertyList->SetActionCallback(new PropertyChanged(this));
	AddComponent(propertyList);

	valueBox = new ui::Textbox(ui::Point(8, 46), ui::Point(W - 16, 16), "", "[value]");
	valueBox->Appearance.HorizontalAlign = 0;
	valueBox->Appearance.VerticalAlign = 1;
	AddComponent(valueBox);
	FocusComponent(valueBox);

	ui::Button* ok = dialog_parts::Button(ui::Point(0, H - 17), ui::Point(W, 17), "OK", new OkayAction(this));
	AddComponent(ok);
	SetOkayButton(ok);

	ui::Engine::Ref().ShowWindow(this);
}

void PropertyWindow::SetProperty()
{
	const int selected = propertyList->GetOption().second;
	const std::string text = valueBox->GetText();
	if (selected < 0 || selected >= int(properties.size()) || text.empty())
		return;
	const PropertyInfo& field = properties[size_t(selected)];
	if (field.Type != ElementIdValue && field.Type != IntValue && field.Type != UIntValue && field.Type != FloatValue)
	{
		Refuse("Invalid property");
		return;
	}
	const bool inside = position.X >= 0 && position.X < XRES && position.Y >= 0 && position.Y < YRES;
	const int clickedElement = inside ? int(TYP(simulation->partMap[position.Y][position.X])) : 0;
	std::optional<uint32_t> value = ParsePropertyValue(*simulation, field.Type, text);
	if (value && field.Type == ElementIdValue && !ElementIdAcceptable(*simulation, field, clickedElement, *value))
		value.reset();
	if (!value)
	{
		Refuse("Invalid value provided");
		return;
	}
	if (clickedElement)
		simulation->FloodFillProperty(position.X, position.Y, size_t(field.Offset), &*value, field.Type);
}

void PropertyWindow::OnDraw()
{
	dialog_parts::DrawFrame(*this);
}

void PropertyWindow::OnTryExit(int)
{
	ui::Engine::Ref().CloseWindow();
	SelfDestruct();
}

void PropertyWindow::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (key == KeyUp)
		propertyList->SetOption(propertyList->GetOption().second - 1);
	else if (key == KeyDown)
		propertyList->SetOption(propertyList->GetOption().second + 1);
}
