#pragma once

#include "ui/Colour.h"
#include "ui/Component.h"

#include <cstdint>
#include <string>

namespace ui
{
// A text in one colour, on one line or word-wrapped into the width. The mouse
// selects part of it; ctrl+c or the "Copy" menu item copies the selection, or
// the whole text when nothing is selected.
class Label : public Component
{
protected:
	std::string textWithSelection;        // shown text with the two 0x01 markers
	std::string textLines;                // text wrapped into the width; same length as text
	std::string displayTextWithSelection; // display text with the markers
	std::string displayText;              // drawn instead of the text while not empty
	std::string text;
	Colour textColour = Colour(255, 255, 255, 255); // alpha unused: text is drawn opaque
	int32_t selectionIndex0 = -1; // anchor, index into the shown text; -1 unset
	int32_t selectionIndex1 = -1; // moving end; -1 unset
	int32_t selectionXL = -1, selectionXH = -1; // pixel x of the lower/higher end; -1 no highlight
	int32_t selectionYL = 0, selectionYH = 0;   // top of the line of each end
	int32_t selectionLineL = 0, selectionLineH = 0;
	bool multiline = false;
	bool selecting = false;  // a drag extends the selection
	bool autoHeight = false; // height follows the wrapped lines (built with height -1)

	// Rewraps textLines from text; with autoHeight, sets the height too.
	void UpdateMultiline();
	// Clamps the indexes and rebuilds the highlight and the marked strings.
	void UpdateSelection();
	const std::string& ShownText() const { return multiline ? textLines : text; }

public:
	Label(Point position, Point size, std::string text = "");
	~Label() override = default;

	void OnContextMenuAction(int itemId) override;
	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	virtual void CopySelection();
	virtual void SetMultiline(bool value);
	virtual void SetText(const std::string& t);
	virtual void SetDisplayText(const std::string& t);
	virtual std::string GetText();
	virtual bool HasSelection();
	virtual void ClearSelection();
	virtual void AutoHeight();

	void SetTextColour(Colour colour) { textColour = colour; }
	Colour GetTextColour() const { return textColour; }
	int GetLowerSelectionLimit() const { return selectionIndex0 < selectionIndex1 ? selectionIndex0 : selectionIndex1; }
	int GetHigherSelectionLimit() const { return selectionIndex0 > selectionIndex1 ? selectionIndex0 : selectionIndex1; }
	bool GetMultiline() const { return multiline; }
	const std::string& GetTextLines() const { return textLines; }
};
}
