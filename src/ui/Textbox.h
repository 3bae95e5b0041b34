#pragma once

#include "ui/Label.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ui
{
class TextboxAction;

// Text entry: a label with a cursor, editing keys with their own repeat, an
// input type, an optional length limit, read-only and hidden modes, a
// placeholder, cut/copy/paste and a change listener.
class Textbox : public Label
{
public:
	bool ReadOnly = false; // the owner writes it; refuses typing, erasing, cut and paste

	static constexpr int TypeAny = 0;    // any printable character
	static constexpr int TypeDigits = 1; // '0' to '9'
	static constexpr int TypeNumber = 2; // digits, leading zeros removed
	static constexpr size_t NoLimit = size_t(-1);

protected:
	int32_t inputType = TypeAny;
	size_t limit = NoLimit; // maximum length; without one a single-line box takes what fits
	uint64_t nextRepeatTime = 0; // millisecond clock reading of the next repeat
	int32_t repeatKey = 0;       // held key; 0 none
	uint16_t repeatCharacter = 0;
	bool mouseDown = false; // the cursor follows the pointer
	bool masked = false;    // every character shown as glyph 141
	bool border = true;
	int32_t cursor = 0; // 0 to the length of backingText
	int32_t cursorPositionX = 0, cursorPositionY = 0; // inside the shown text
	TextboxAction* actionCallback = nullptr; // owned
	std::string backingText; // the real text; the label's text is what is shown
	std::string placeholder; // drawn while empty and unfocused

public:
	Textbox(Point position, Point size, std::string text = "", std::string placeholder = "");
	~Textbox() override;

	void OnContextMenuAction(int itemId) override;
	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// The listener is not called.
	void SetText(const std::string& t) override;
	std::string GetText() override;

	virtual void SetPlaceholder(const std::string& t);
	virtual void HandleKey(int key, uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void SelectAll();
	virtual void CutSelection();
	virtual void PasteIntoSelection();

	// Set before the text: the shown text is masked at the next SetText or edit.
	void SetHidden(bool hidden);
	bool IsHidden() const { return masked; }
	void SetInputType(int type) { inputType = type; }
	int GetInputType() const { return inputType; }
	bool CharacterValid(uint16_t c) const;
	// The current text is not cut.
	void SetLimit(size_t value) { limit = value; }
	size_t GetLimit() const { return limit; }
	void SetBorder(bool value) { border = value; }
	// An action held before is not deleted.
	void SetActionCallback(TextboxAction* action) { actionCallback = action; }
	int GetCursor() const { return cursor; }
	Point GetCursorPosition() const { return Point(cursorPositionX, cursorPositionY); }

private:
	void UpdateCursorPosition();
	void ShownTextChanged(); // after an edit: the shown text, then the listener
	void RefreshLayout();
	int AvailableWidth() const;
	// Erases the selection; false when its bounds fall outside the text.
	bool DeleteSelection();
};
}
