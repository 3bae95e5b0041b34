#pragma once

#include "simulation/PropertyInfo.h"
#include "ui/Window.h"

#include <optional>
#include <string>
#include <vector>

namespace ui
{
class DropDown;
class Textbox;
}
class PropertyTool;
class Simulation;

// "Edit property": writes a typed value into one field of every particle of the clicked
// particle's element connected to the clicked point. Shows itself when built and deletes
// itself once closed; allocate with new.
class PropertyWindow : public ui::Window
{
	Simulation* simulation;              // not owned
	ui::Point position;                  // the clicked point in simulation pixels
	std::vector<PropertyInfo> properties; // the particle fields, in table order
	ui::DropDown* propertyList;          // component of the window
	ui::Textbox* valueBox;               // component of the window

public:
	PropertyWindow(PropertyTool* tool, Simulation* sim, ui::Point position);

	// Reads the value box for the selected field and floods it from the clicked point; an
	// unreadable or unfitting value shows "Invalid value provided" and writes nothing.
	void SetProperty();

	void OnDraw() override;
	void OnTryExit(int exitMethod) override;
	// Up and down choose the previous or next field, without wrapping.
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	ui::DropDown* GetPropertyList() const { return propertyList; }
	ui::Textbox* GetValueBox() const { return valueBox; }
};

// The 32 bits the editor writes for a text typed into a field of that type code, or nothing
// when the text does not read as a number that fits (element names count for element-id
// fields). Exposed for tests.
std::optional<uint32_t> ParsePropertyValue(const Simulation& sim, int type, const std::string& text);
