/*
 * Shows a component's menu entries as a column of buttons and passes the chosen ID back to that
 * component. The entry list is the lasting state; the buttons are rebuilt from it on every Show,
 * so edits made while the menu is open appear the next time. Choosing an entry runs its button's
 * action, which closes the menu and then calls the source.
 */
#include "ui/ContextMenu.h"

#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Engine.h"

#include <algorithm>

namespace ui
{
void ContextMenu::ItemSelectedAction::ActionCallback(Button* sender)
{
	menu->OnItemSelected(sender, item);
}

ContextMenu::ContextMenu(Component* owner) : Window(Point(0, 0), Point(0, 0)), source(owner)
{
	Appearance = source->Appearance;
	// Show copies this look into every button, and each copy would otherwise clone the picture.
	Appearance.SetTexture(nullptr);
}

void ContextMenu::AddItem(ContextMenuItem item)
{
	items.push_back(std::move(item));
}

void ContextMenu::RemoveItem(int id)
{
	// Only the first entry with this ID goes; an unknown ID changes nothing.
	auto it = std::find_if(items.begin(), items.end(), [id](const ContextMenuItem& i) { return i.ID == id; });
	if (it != items.end())
		items.erase(it);
}

void ContextMenu::SetItem(int id, std::string text)
{
	auto it = std::find_if(items.begin(), items.end(), [id](const ContextMenuItem& i) { return i.ID == id; });
	if (it != items.end())
		it->Text = std::move(text);
}

void ContextMenu::Show(Point position)
{
	for (Button* b : buttons)
	{
		// Unlisted before deletion, so the window keeps no pointer to a deleted button.
		RemoveComponent(b);
		delete b;
	}
	buttons.clear();

	// Screen coordinates, not moved to stay on the screen.
	Position = position;
	Size = Point(100, 16 * int(items.size()));
	for (size_t i = 0; i < items.size(); ++i)
	{
		// 15 apart: neighbouring borders merge into single lines.
		auto* b = new Button(Point(1, 1 + 15 * int(i)), Point(98, 16), items[i].Text, "");
		b->Appearance = Appearance;
		b->Enabled = items[i].Enabled;
		b->SetActionCallback(new ItemSelectedAction(this, items[i].ID));
		buttons.push_back(b);
		AddComponent(b);
	}
	Engine::Ref().ShowWindow(this);
}

void ContextMenu::OnItemSelected(Button* sender, int itemId)
{
	Engine::Ref().CloseWindow();
	Halt();
	// Called after the menu has closed, so a window the source opens in response is not the one
	// CloseWindow takes down.
	source->OnContextMenuAction(itemId);
}

void ContextMenu::OnDraw()
{
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	g->FillRect(Position.X, Position.Y, Size.X, Size.Y, 100, 100, 100, 255);
	const Colour& c = Appearance.BackgroundInactive;
	g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, c.Red, c.Green, c.Blue, c.Alpha);
}

void ContextMenu::OnMouseDown(int x, int y, unsigned button)
{
	// The border line counts as outside.
	if (!(Position.X < x && x < Position.X + Size.X && Position.Y < y && y < Position.Y + Size.Y))
		Engine::Ref().CloseWindow();
}
}
