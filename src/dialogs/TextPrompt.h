#pragma once

#include "ui/Window.h"

#include <string>

namespace ui
{
class Textbox;
}

// Told how a text prompt closed: 1 "Okay", 0 "Cancel", with the box's text either way.
class TextDialogueCallback
{
public:
	virtual void TextCallback(int result, std::string text) {}
	virtual ~TextDialogueCallback() = default;
};

// A title, a wrapped message, a one-line or multi-line text box, "Cancel"
// (Escape) and "Okay" (Return). Shows itself when built and deletes itself once
// answered; allocate with new.
class TextPrompt : public ui::Window
{
	ui::Textbox* textField;         // one of the components
	TextDialogueCallback* callback; // owned; may be null

public:
	TextPrompt(std::string title, std::string message, std::string text, std::string placeholder, bool multiline,
	           TextDialogueCallback* callback = nullptr);
	~TextPrompt() override;
	void OnDraw() override;

	// Asks and returns the text after "Okay", the empty string otherwise.
	static std::string Blocking(std::string title, std::string message, std::string text, std::string placeholder,
	                            bool multiline);

	ui::Textbox* GetTextbox() const { return textField; }
	TextDialogueCallback* GetCallback() const { return callback; }
};
