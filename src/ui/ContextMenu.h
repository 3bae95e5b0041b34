#pragma once

#include "ui/Actions.h"
#include "ui/Appearance.h"
#include "ui/ContextMenuItem.h"
#include "ui/Window.h"

#include <string>
#include <vector>

namespace ui
{
class Button;

// Pop-up column of entry buttons, 100 pixels wide, shown at the pointer over the
// current window. A chosen entry goes to the owning component; a press outside
// closes the menu.
class ContextMenu : public Window, public ButtonAction
{
	std::vector<Button*> buttons;        // made by the last Show; the window deletes them
	std::vector<ContextMenuItem> items;
	Component* source;                   // owns the menu; not owned

public:
	ui::Appearance Appearance; // the source's look at construction, without texture

	class ItemSelectedAction : public ButtonAction
	{
		ContextMenu* menu;
		int item;

	public:
		ItemSelectedAction(ContextMenu* menu, int itemID) : menu(menu), item(itemID) {}
		void ActionCallback(Button* sender) override;
	};

	explicit ContextMenu(Component* source);

	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;

	virtual void OnItemSelected(Button* sender, int itemId);
	virtual void AddItem(ContextMenuItem item);
	virtual void RemoveItem(int id);
	virtual void SetItem(int id, std::string text);
	virtual void Show(Point position);

	const std::vector<ContextMenuItem>& GetItems() const { return items; }
};
}
