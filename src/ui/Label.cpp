/*
 * Lays out, selects, copies and draws a text. UpdateMultiline wraps the text into textLines,
 * UpdateSelection turns the two selection indexes into pixel positions and marked strings, and
 * Draw only paints those results. Any change of text or mode must therefore wrap first and refresh
 * the selection second. Mouse events move the indexes and call UpdateSelection themselves.
 */
#include "ui/Label.h"

#include "common/Desktop.h"
#include "graphics/Graphics.h"
#include "ui/ContextMenu.h"
#include "ui/Engine.h"

#include <algorithm>
#include <utility>

namespace ui
{
Label::Label(Point position, Point size, std::string labelText)
	: Component(position, size), text(std::move(labelText)), autoHeight(size.Y == -1)
{
	menu = new ContextMenu(this);
	menu->AddItem(ContextMenuItem("Copy", 0, true));
}

void Label::SetText(const std::string& t)
{
	text = t;
	// Wrapping comes first, since the two calls below work on ShownText(), which is textLines in
	// multiline mode.
	if (multiline)
		UpdateMultiline();
	UpdateSelection();
	TextPosition(ShownText());
}

std::string Label::GetText()
{
	return text;
}

void Label::SetMultiline(bool value)
{
	multiline = value;
	if (multiline)
		UpdateMultiline();
	UpdateSelection();
	TextPosition(ShownText());
}

void Label::SetDisplayText(const std::string& t)
{
	displayText = t;
	// This copy starts without markers; the next UpdateSelection adds them if something is
	// selected. Its being non-empty is also what tells UpdateSelection and Draw that a display
	// text exists.
	displayTextWithSelection = t;
}

void Label::AutoHeight()
{
	// Borrows the flag for a single wrap, so the height is fitted once and later wraps leave it
	// alone unless the label was built with height -1.
	const bool was = autoHeight;
	autoHeight = true;
	UpdateMultiline();
	autoHeight = was;
}

bool Label::HasSelection()
{
	return selectionIndex0 != -1 && selectionIndex1 != -1 && selectionIndex0 != selectionIndex1;
}

void Label::ClearSelection()
{
	selecting = false;
	selectionIndex0 = -1;
	selectionIndex1 = -1;
	// UpdateSelection raises both -1 values to 0. Equal indexes count as no selection, so the
	// highlight goes away all the same.
	UpdateSelection();
}

void Label::UpdateMultiline()
{
	if (text.empty())
	{
		textLines.clear();
		if (autoHeight)
			Size.Y = 12;
		return;
	}
	const int available = Size.X - (Appearance.Margin.Left + Appearance.Margin.Right);
	std::string lines = text;
	// committed is the width up to and including the last space, word the width of the word since
	// then. With 6-pixel characters and 30 pixels available, "abc def" has committed 24 after the
	// space; the d brings the sum to 30, so the space becomes a line break and committed restarts
	// at 6, the part of the word already on the new line.
	int committed = 0, word = 0, lineCount = 1;
	bool previousSpace = false;
	size_t candidate = std::string::npos; // last space of the current line
	const int spaceWidth = Graphics::CharWidth(' ');
	for (size_t i = 0; i < lines.size(); ++i)
	{
		const unsigned char c = static_cast<unsigned char>(lines[i]);
		if (c == '\n')
		{
			++lineCount;
			committed = 0;
			word = 0;
			candidate = std::string::npos;
			previousSpace = false;
			continue;
		}
		if (c == ' ')
		{
			// Spaces never break, so a run of them may reach past the width.
			committed += word + spaceWidth;
			word = 0;
			previousSpace = true;
			continue;
		}
		// A space becomes a break candidate only once a word follows it, so the last space of a
		// run is the one replaced.
		if (previousSpace)
			candidate = i - 1;
		word += Graphics::CharWidth(c);
		previousSpace = false;
		if (committed + word >= available)
		{
			if (candidate != std::string::npos)
			{
				lines[candidate] = '\n';
				candidate = std::string::npos;
			}
			else
				lines[i] = '\n'; // no space to break at: the character gives way
			++lineCount;
			committed = word;
			word = 0;
		}
	}
	// Characters were replaced one for one and none inserted, so an index into text points at the
	// same place in textLines. The selection depends on this.
	textLines = std::move(lines);
	if (autoHeight)
		Size.Y = 12 * lineCount;
}

void Label::UpdateSelection()
{
	const int length = int(text.size());
	// The text may have become shorter since the indexes were set, and the inserts below need
	// positions within it.
	selectionIndex0 = std::clamp(selectionIndex0, 0, length);
	selectionIndex1 = std::clamp(selectionIndex1, 0, length);
	const std::string& shown = ShownText();
	const bool any = selectionIndex0 != selectionIndex1;
	if (any)
	{
		const int low = GetLowerSelectionLimit(), high = GetHigherSelectionLimit();
		selectionLineH = Graphics::CharPosition(shown, high, &selectionXH, &selectionYH);
		selectionLineL = Graphics::CharPosition(shown, low, &selectionXL, &selectionYL);
		textWithSelection = shown;
		// The higher marker goes in first so that the lower index stays valid: for 1 and 3 in
		// "hello" the markers end up before the e and before the second l.
		textWithSelection.insert(size_t(high), 1, '\x01');
		textWithSelection.insert(size_t(low), 1, '\x01');
	}
	else
	{
		selectionXL = selectionXH = -1;
		textWithSelection = shown;
	}
	if (!displayTextWithSelection.empty())
	{
		displayTextWithSelection = displayText;
		if (any)
		{
			// Marked under the same pixels as the selection ends in the shown text.
			const int a = Graphics::CharIndexAtPoint(displayText, selectionXH, selectionYH);
			const int b = Graphics::CharIndexAtPoint(displayText, selectionXL, selectionYL);
			const int n = int(displayTextWithSelection.size());
			displayTextWithSelection.insert(size_t(std::clamp(a, 0, n)), 1, '\x01');
			displayTextWithSelection.insert(size_t(std::clamp(b, 0, n)), 1, '\x01');
		}
	}
}

void Label::CopySelection()
{
	const std::string& shown = ShownText();
	std::string copied;
	if (selectionIndex0 != selectionIndex1)
	{
		// Clamped again because substr throws when its start lies past the end. The copy is taken
		// from the shown text, so in multiline mode it contains the line breaks made by wrapping.
		const int length = int(shown.size());
		const int low = std::clamp(GetLowerSelectionLimit(), 0, length);
		const int high = std::clamp(GetHigherSelectionLimit(), 0, length);
		copied = shown.substr(size_t(low), size_t(high - low));
	}
	else
		copied = shown;
	clipboard_push_text(copied.c_str());
}

void Label::OnContextMenuAction(int itemId)
{
	if (itemId == 0)
		CopySelection();
}

void Label::Tick(float dt)
{
	// Losing the focus ends a drag and drops the selection.
	if (!IsFocused() && (selecting || (selectionIndex0 != -1 && selectionIndex1 != -1)))
		ClearSelection();
}

void Label::OnMouseClick(int x, int y, unsigned button)
{
	// Button 3 opens the menu and returns before the selection is touched, so its Copy item still
	// finds what was selected.
	if (button == 3)
	{
		if (menu)
			menu->Show(GetScreenPos() + Point(x, y));
		return;
	}
	selecting = true;
	// Both ends start at the clicked character, which selects nothing until a drag moves the
	// second one.
	selectionIndex0 = selectionIndex1 =
		Graphics::CharIndexAtPoint(ShownText(), x - textPosition.X, y - textPosition.Y);
	UpdateSelection();
}

void Label::OnMouseMoved(int x, int y, int dx, int dy)
{
	if (!selecting)
		return;
	// Only the moving end follows the pointer. It may pass in front of the anchor; the lower and
	// higher limits sort the two when they are used.
	selectionIndex1 = Graphics::CharIndexAtPoint(ShownText(), x - textPosition.X, y - textPosition.Y);
	UpdateSelection();
}

void Label::OnMouseUp(int x, int y, unsigned button)
{
	selecting = false;
}

void Label::OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (ctrl && key == 'c')
		CopySelection();
}

void Label::Draw(const Point& screenPos)
{
	if (!drawn)
	{
		if (multiline)
		{
			TextPosition(textLines);
			UpdateMultiline();
			UpdateSelection();
		}
		else
			TextPosition(text);
		drawn = true;
	}
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const bool highlight = selectionXL != -1 && selectionXH != -1;
	const std::string& drawnText = !displayTextWithSelection.empty() ? displayTextWithSelection
		: highlight                                                 ? textWithSelection
																	: ShownText();
	const int x = screenPos.X + textPosition.X, y = screenPos.Y + textPosition.Y;
	if (highlight)
	{
		if (!multiline)
			g->FillRect(x + selectionXL, y - 1, selectionXH - selectionXL, 10, 255, 255, 255, 255);
		else if (selectionLineH - selectionLineL < 1)
			g->FillRect(x + selectionXL, y + selectionYL - 1, selectionXH - selectionXL, 10, 255, 255, 255, 255);
		else
		{
			g->FillRect(x + selectionXL, y + selectionYL - 1, textSize.X - selectionXL, 10, 255, 255, 255, 255);
			for (int i = 1; i < selectionLineH - selectionLineL; ++i)
				g->FillRect(x, y + selectionYL - 1 + 12 * i, textSize.X, 10, 255, 255, 255, 255);
			g->FillRect(x, y + selectionYH - 1, selectionXH, 10, 255, 255, 255, 255);
		}
	}
	// Drawn after the bars, which would otherwise cover the text.
	g->DrawText(x, y, drawnText, textColour.Red, textColour.Green, textColour.Blue, 255);
}
}
