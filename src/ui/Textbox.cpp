/*
 * An editable label that keeps the real text in backingText and what is drawn in text, which holds
 * mask glyphs when masked. Keys, repeats from Tick, the menu and pasting edit backingText and
 * cursor first; then ShownTextChanged copies the result to the shown text and calls the listener,
 * and RefreshLayout brings the selection, text position and cursor position in line. Keep that
 * order in new edits, since the later steps read what the earlier ones wrote. Mouse presses and
 * drags place the cursor before Label's handlers run.
 */
#include "ui/Textbox.h"

#include "common/Clock.h"
#include "common/Desktop.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/ContextMenu.h"
#include "ui/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace ui
{
namespace
{
constexpr char maskGlyph = char(141);   // small filled diamond
constexpr uint64_t firstRepeatMs = 300; // a held key repeats after this
constexpr uint64_t repeatMs = 30;       // and then this often
}

Textbox::Textbox(Point position, Point size, std::string textboxText, std::string hint)
	: Label(position, size, ""), placeholder(std::move(hint))
{
	SetText(textboxText);
	// The ids, not the order, decide what OnContextMenuAction does: 0 copies, 1 cuts, 2 pastes.
	menu->RemoveItem(0);
	menu->AddItem(ContextMenuItem("Cut", 1, true));
	menu->AddItem(ContextMenuItem("Copy", 0, true));
	menu->AddItem(ContextMenuItem("Paste", 2, true));
}

Textbox::~Textbox()
{
	delete actionCallback;
}

void Textbox::SetText(const std::string& t)
{
	backingText = t;
	// One glyph per byte, so an index means the same place in the masked and the real text.
	Label::SetText(masked ? std::string(t.size(), maskGlyph) : t);
	cursor = int(t.size());
	UpdateCursorPosition();
}

std::string Textbox::GetText()
{
	return backingText;
}

void Textbox::SetPlaceholder(const std::string& t)
{
	placeholder = t;
}

void Textbox::SetHidden(bool hidden)
{
	// Rebuilt so that the flag of Cut and Copy follows hidden. The shown text is left alone here;
	// the mask takes effect with the next SetText or edit.
	menu->RemoveItem(0);
	menu->RemoveItem(1);
	menu->RemoveItem(2);
	menu->AddItem(ContextMenuItem("Cut", 1, !hidden));
	menu->AddItem(ContextMenuItem("Copy", 0, !hidden));
	menu->AddItem(ContextMenuItem("Paste", 2, true));
	masked = hidden;
}

bool Textbox::CharacterValid(uint16_t c) const
{
	if (inputType == TypeDigits || inputType == TypeNumber)
		return c >= '0' && c <= '9';
	// Printable ASCII; a key press that carries character 0 therefore inserts nothing.
	return c >= 32 && c <= 126;
}

void Textbox::SelectAll()
{
	selectionIndex0 = 0;
	selectionIndex1 = int(text.size());
	UpdateSelection();
}

void Textbox::UpdateCursorPosition()
{
	if (cursor == 0)
		cursorPositionX = cursorPositionY = 0;
	else
		Graphics::CharPosition(ShownText(), cursor, &cursorPositionX, &cursorPositionY);
}

void Textbox::ShownTextChanged()
{
	if (masked)
		Label::SetText(std::string(backingText.size(), maskGlyph));
	else
		text = backingText;
	// The listener sees the new text before the layout follows.
	if (actionCallback)
		actionCallback->TextChangedCallback(this);
}

void Textbox::RefreshLayout()
{
	if (multiline)
		UpdateMultiline();
	UpdateSelection();
	TextPosition(ShownText());
	UpdateCursorPosition();
}

int Textbox::AvailableWidth() const
{
	return Size.X - (Appearance.icon ? 13 : 0) - Appearance.Margin.Left - Appearance.Margin.Right;
}

bool Textbox::DeleteSelection()
{
	const int low = GetLowerSelectionLimit(), high = GetHigherSelectionLimit();
	// Limits outside backingText change nothing, and on false the callers drop the whole edit.
	// Clearing the selection is left to them as well.
	if (low < 0 || high > int(backingText.size()))
		return false;
	backingText.erase(size_t(low), size_t(high - low));
	cursor = low;
	return true;
}

void Textbox::HandleKey(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (ctrl)
	{
		// Masked text stays off the clipboard. Unmatched ctrl keys fall through, as 8 and 127 have
		// a ctrl form below.
		if (key == 'c' && !masked)
			return CopySelection();
		if (key == 'v' && !ReadOnly)
			return PasteIntoSelection();
		if (key == 'x' && !masked && !ReadOnly)
			return CutSelection();
		if (key == 'a')
			return SelectAll();
	}

	bool changed = false;
	// erase and insert throw out_of_range when the position lies past the end; the handler then
	// empties the box instead of letting the exception escape.
	try
	{
		const int length = int(backingText.size());
		switch (key)
		{
		// By their effect, 275 and 276 step right and left, 278 and 279 jump to the start and end,
		// 8 deletes before the cursor and 127 after it.
		case 275:
			if (cursor < length)
				++cursor;
			ClearSelection();
			break;
		case 276:
			if (cursor > 0)
				--cursor;
			ClearSelection();
			break;
		case 278:
			cursor = 0;
			ClearSelection();
			break;
		case 279:
			cursor = length;
			ClearSelection();
			break;
		case 8:
			if (ReadOnly)
				break;
			if (HasSelection())
			{
				if (!DeleteSelection())
					return;
				changed = true;
			}
			else if (length > 0 && cursor > 0)
			{
				if (ctrl)
				{
					backingText.erase(0, size_t(cursor));
					cursor = 0;
				}
				else
				{
					backingText.erase(size_t(cursor - 1), 1);
					--cursor;
				}
				changed = true;
			}
			ClearSelection();
			break;
		case 127:
			if (ReadOnly)
				break;
			if (HasSelection())
			{
				if (!DeleteSelection())
					return;
				changed = true;
			}
			else if (length > 0 && cursor < length)
			{
				if (ctrl)
					backingText.erase(size_t(cursor));
				else
					backingText.erase(size_t(cursor), 1);
				changed = true;
			}
			ClearSelection();
			break;
		default:
			break;
		}

		// Runs after the switch for the same press; characters 8 and 127 are not valid, so a
		// delete key carrying them adds nothing. A selection is removed before the size checks, so
		// typing replaces it.
		if (CharacterValid(character) && !ReadOnly)
		{
			if (HasSelection() && !DeleteSelection())
				return;
			// A limit counts bytes and replaces the width test, which applies to a single line
			// without a limit.
			if (limit != NoLimit && backingText.size() >= limit)
			{
				// refused: the box is full
			}
			else if (limit == NoLimit && !multiline &&
				Graphics::TextWidth(backingText + char(character)) > AvailableWidth())
			{
				// refused: it would not fit
			}
			else
			{
				backingText.insert(size_t(cursor), 1, char(character));
				++cursor;
			}
			// A refused character also counts as a change.
			ClearSelection();
			changed = true;
		}
	}
	catch (const std::out_of_range&)
	{
		backingText.clear();
		cursor = 0;
	}

	// "007" becomes "7" and "000" becomes "0". The string can shrink below cursor, hence the clamp
	// that follows.
	if (inputType == TypeNumber)
		while (backingText.size() > 1 && backingText[0] == '0')
			backingText.erase(0, 1);
	cursor = std::min(cursor, int(backingText.size()));
	if (changed)
		ShownTextChanged();
	RefreshLayout();
}

void Textbox::CutSelection()
{
	// Without a selection the whole text is cut.
	if (HasSelection())
	{
		const int low = GetLowerSelectionLimit(), high = GetHigherSelectionLimit();
		if (low < 0 || high > int(backingText.size()))
			return;
		clipboard_push_text(backingText.substr(size_t(low), size_t(high - low)).c_str());
		backingText.erase(size_t(low), size_t(high - low));
		cursor = low;
	}
	else
	{
		clipboard_push_text(backingText.c_str());
		backingText.clear();
		cursor = 0;
	}
	ClearSelection();
	ShownTextChanged();
	RefreshLayout();
}

void Textbox::PasteIntoSelection()
{
	std::string pasted;
	// The pulled buffer is ours to free. Null pastes an empty string, which still removes the
	// selection.
	if (char* raw = clipboard_pull_text())
	{
		pasted = raw;
		std::free(raw);
	}
	if (HasSelection() && !DeleteSelection())
		return;
	// Bad bytes are replaced one for one, so the length holds: "1a2" pastes as "102" into a digits
	// box, and a line break turns into a space under TypeAny.
	for (char& c : pasted)
	{
		const auto byte = static_cast<unsigned char>(c);
		if (CharacterValid(byte))
			continue;
		if (inputType == TypeAny)
			c = byte == 10 || byte == 13 ? ' ' : '?';
		else
			c = '0';
	}
	// Cut to the room left: with a limit of 10 and 8 bytes present, the first 2 go in.
	if (limit != NoLimit)
		pasted = backingText.size() >= limit ? std::string() : pasted.substr(0, limit - backingText.size());
	else if (!multiline && Graphics::TextWidth(backingText + pasted) > AvailableWidth())
	{
		const int n = Graphics::CharIndexAtPoint(pasted, AvailableWidth() - Graphics::TextWidth(backingText), 0);
		pasted = n <= 0 ? std::string() : pasted.substr(0, size_t(n));
	}
	// insert throws when the position is past the end, and this method has no handler for it.
	cursor = std::clamp(cursor, 0, int(backingText.size()));
	backingText.insert(size_t(cursor), pasted);
	cursor += int(pasted.size());
	ClearSelection();
	ShownTextChanged();
	RefreshLayout();
}

void Textbox::OnContextMenuAction(int itemId)
{
	switch (itemId)
	{
	case 0:
		CopySelection();
		break;
	case 1:
		// The menu honours the same read-only rule as the keys.
		if (!ReadOnly)
			CutSelection();
		break;
	case 2:
		if (!ReadOnly)
			PasteIntoSelection();
		break;
	default:
		break;
	}
}

void Textbox::OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	repeatCharacter = character;
	repeatKey = key;
	nextRepeatTime = fenmoss::Milliseconds() + firstRepeatMs;
	HandleKey(key, character, shift, ctrl, alt);
}

void Textbox::OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	// Any release, a modifier's included, ends the repeat.
	repeatKey = 0;
	repeatCharacter = 0;
}

void Textbox::Tick(float dt)
{
	Label::Tick(dt);
	// Ends the repeat on loss of focus, or a key still held could go on typing here.
	if (!IsFocused())
	{
		repeatKey = 0;
		repeatCharacter = 0;
		return;
	}
	const uint64_t now = fenmoss::Milliseconds();
	if ((repeatKey || repeatCharacter) && now >= nextRepeatTime)
	{
		// Repeats are the plain key: no modifiers.
		HandleKey(repeatKey, repeatCharacter, false, false, false);
		// Counted from now, so a late tick gives one repeat and not a burst to catch up.
		nextRepeatTime = now + repeatMs;
	}
}

void Textbox::OnMouseClick(int x, int y, unsigned button)
{
	if (button != 3)
	{
		mouseDown = true;
		cursor = Graphics::CharIndexAtPoint(ShownText(), x - textPosition.X, y - textPosition.Y);
		cursor = std::clamp(cursor, 0, int(backingText.size()));
		UpdateCursorPosition();
	}
	Label::OnMouseClick(x, y, button);
}

void Textbox::OnMouseMoved(int x, int y, int dx, int dy)
{
	if (mouseDown)
	{
		cursor = Graphics::CharIndexAtPoint(ShownText(), x - textPosition.X, y - textPosition.Y);
		cursor = std::clamp(cursor, 0, int(backingText.size()));
		UpdateCursorPosition();
	}
	Label::OnMouseMoved(x, y, dx, dy);
}

void Textbox::OnMouseUp(int x, int y, unsigned button)
{
	mouseDown = false;
	Label::OnMouseUp(x, y, button);
}

void Textbox::Draw(const Point& screenPos)
{
	Label::Draw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const int sx = screenPos.X, sy = screenPos.Y;
	const int tx = textPosition.X, ty = textPosition.Y;
	if (IsFocused())
	{
		if (border)
			g->DrawRect(sx, sy, Size.X, Size.Y, 255, 255, 255, 255);
		// The cursor does not blink.
		const int cx = sx + tx + cursorPositionX;
		g->DrawLine(cx, sy + ty + cursorPositionY - 2, cx, sy + ty + cursorPositionY + 9, 255, 255, 255, 255);
	}
	else
	{
		// The hint shows while the box is empty and without focus, at alpha 170 so that it looks
		// fainter.
		if (text.empty())
			g->DrawText(sx + tx, sy + ty, placeholder, textColour.Red, textColour.Green, textColour.Blue, 170);
		if (border)
			g->DrawRect(sx, sy, Size.X, Size.Y, 160, 160, 160, 255);
	}
	if (Appearance.icon)
		g->DrawIcon(sx + iconPosition.X, sy + iconPosition.Y, Appearance.icon, 255, false);
}
}
