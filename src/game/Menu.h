#pragma once

#include <string>
#include <utility>
#include <vector>

class Tool;

// One toolbar menu: its icon glyph, its name and the tools it owns.
class Menu
{
	char icon;                // glyph of the built-in font drawn on the menu button
	std::string description;  // the section's name, the button's tool tip
	std::vector<Tool*> tools; // owned

public:
	Menu(char icon, std::string description) : icon(icon), description(std::move(description)) {}
	virtual ~Menu();
	Menu(const Menu&) = delete;
	Menu& operator=(const Menu&) = delete;

	char GetIcon() const { return icon; }
	std::string GetDescription() const { return description; }
	std::vector<Tool*> GetToolList() const { return tools; }
	// Appends and takes ownership.
	void AddTool(Tool* tool) { tools.push_back(tool); }
};
