#pragma once

#include "ui/Component.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <vector>

class TagsController;
class TagsModel;

namespace ui
{
class Button;
class Label;
class Textbox;
}

// "Manage tags:": one row a tag (with a remove button where the user may remove
// it), an input line with "Add", and "Close". Escape and outside clicks do nothing.
class TagsView : public ui::Window
{
	TagsController* controller = nullptr; // not owned
	ui::Button* addButton;                // the components below are the window's
	ui::Button* closeButton;
	ui::Label* title;
	ui::Textbox* tagInput;
	std::vector<ui::Component*> tags;     // the rows' labels and remove buttons
	// Rows taken out by a rebuild; the pressed remove button may be among them, so
	// they go only at the next tick.
	std::vector<std::unique_ptr<ui::Component>> retired;

public:
	TagsView();
	void AttachController(TagsController* c) { controller = c; }
	void NotifyTagsChanged(TagsModel* sender);
	void addTag();

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	ui::Textbox* GetTagInput() const { return tagInput; }
	ui::Button* GetAddButton() const { return addButton; }
	ui::Button* GetCloseButton() const { return closeButton; }
	const std::vector<ui::Component*>& GetRows() const { return tags; }
};
