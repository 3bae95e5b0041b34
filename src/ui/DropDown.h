#pragma once

#include "ui/Actions.h"
#include "ui/Appearance.h"
#include "ui/Component.h"
#include "ui/Window.h"

#include <string>
#include <utility>
#include <vector>

namespace ui
{
class DropDown;

// The popup of a drop-down: one button per option, placed over the drop-down.
// A choice or an exit closes it and deletes it at the end of that event.
class DropDownWindow : public Window
{
	ui::Appearance appearance; // the drop-down's look without texture, for the items
	DropDown* dropDown;        // not owned

public:
	class ItemSelectedAction : public ButtonAction
	{
		DropDownWindow* window; // not owned
		std::string option;     // text of the option

	public:
		ItemSelectedAction(DropDownWindow* window, std::string option) : window(window), option(std::move(option)) {}
		~ItemSelectedAction() override = default;
		void ActionCallback(Button* sender) override;
	};

	explicit DropDownWindow(DropDown* dropDown);
	~DropDownWindow() override = default;

	void OnDraw() override;
	void OnTryExit(int exitMethod) override;
	// Selects the first option with the text and tells the drop-down's action.
	void SetOption(const std::string& option);
};

// One-line selector of an option, each a text and a value; a click opens the
// popup of options.
class DropDown : public Component
{
	bool isMouseOver = false;
	int selectedIndex = -1; // -1 none
	DropDownAction* actionCallback = nullptr; // owned by the destructor
	std::vector<std::pair<std::string, int>> options;

	bool HasSelection() const { return selectedIndex >= 0 && selectedIndex < int(options.size()); }

public:
	DropDown(Point position, Point size);
	~DropDown() override;

	void Draw(const Point& screenPos) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;

	// Skipped when the same text and value pair is already there.
	void AddOption(std::pair<std::string, int> option);
	void RemoveOption(const std::string& text);
	// Select the first match; unchanged when none matches. No action runs.
	void SetOption(const std::string& text);
	void SetOption(int value);
	// ("", -1) when nothing is selected.
	std::pair<std::string, int> GetOption() const;
	std::vector<std::pair<std::string, int>> GetOptions() const { return options; }
	// A previously set action is not deleted.
	void SetActionCallback(DropDownAction* action) { actionCallback = action; }
	DropDownAction* GetActionCallback() const { return actionCallback; }
};
}
