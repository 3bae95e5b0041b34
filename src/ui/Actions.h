#pragma once

#include <string>
#include <utility>

namespace ui
{
class Button;
class Slider;
class Textbox;
class Checkbox;
class DropDown;
class SaveButton;

// Listeners through which widgets report the user's actions. Every callback is
// empty, so a screen's small subclass overrides only what it needs.

class ButtonAction
{
public:
	ButtonAction() = default;
	virtual void ActionCallback(Button* sender) {}
	virtual void MouseEnterCallback(Button* sender) {}
	virtual ~ButtonAction() = default;
};

class SliderAction
{
public:
	SliderAction() = default;
	virtual void ValueChangedCallback(Slider* sender) {}
	virtual ~SliderAction() = default;
};

class TextboxAction
{
public:
	TextboxAction() = default;
	virtual void TextChangedCallback(Textbox* sender) {}
	virtual ~TextboxAction() = default;
};

class CheckboxAction
{
public:
	CheckboxAction() = default;
	virtual void ActionCallback(Checkbox* sender) {}
	virtual ~CheckboxAction() = default;
};

class DropDownAction
{
public:
	DropDownAction() = default;
	virtual void OptionChangedCallback(DropDown* sender, std::pair<std::string, int> option) {}
	virtual ~DropDownAction() = default;
};

class SaveButtonAction
{
public:
	SaveButtonAction() = default;
	virtual void ActionCallback(SaveButton* sender) {}       // open the save
	virtual void AuthorActionCallback(SaveButton* sender) {} // the author's saves
	virtual void AltActionCallback(SaveButton* sender) {}    // the save's history
	virtual void SelectedCallback(SaveButton* sender) {}     // the selection changed
	virtual ~SaveButtonAction() = default;
};
}
