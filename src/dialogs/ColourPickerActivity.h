#pragma once

#include "dialogs/Activity.h"
#include "ui/Colour.h"

namespace ui
{
class Label;
class Textbox;
}
class ColourPickedCallback;

// Chooses a colour in HSV (a hue/saturation field and a value strip) or as decimal red,
// green, blue and alpha; "Done" reports it. The whole dialog is drawn at the chosen alpha.
class ColourPickerActivity : public WindowActivity
{
	int currentHue = 0;        // 0..359 degrees
	int currentSaturation = 0; // 0..255
	int currentValue = 0;      // 0..255
	int currentAlpha = 255;    // 0..255
	bool mouseDown = false;      // dragging in the hue/saturation field
	bool valueMouseDown = false; // dragging in the value strip
	ui::Textbox* rValue;         // components of the window
	ui::Textbox* gValue;
	ui::Textbox* bValue;
	ui::Textbox* aValue;
	ui::Label* hexValue;         // "0x" and alpha, red, green, blue in hexadecimal
	ColourPickedCallback* callback; // owned; may be null

	void SetFieldFrom(int column, int row); // hue and saturation from a local point, clamped
	void SetValueFrom(int column);
	void RefreshFromHsv();

public:
	ColourPickerActivity(ui::Colour initial, ColourPickedCallback* callback);
	~ColourPickerActivity() override;

	void UpdateTextboxes(int r, int g, int b, int a);
	// After any box changed: all four read (capped at 255), and the colour follows them.
	void ColourChanged();
	// "Done": the boxes' red, green and blue with the current alpha go to the callback.
	void Done();

	int GetHue() const { return currentHue; }
	int GetSaturation() const { return currentSaturation; }
	int GetValue() const { return currentValue; }
	int GetAlpha() const { return currentAlpha; }
	ui::Textbox* GetBox(int channel) const; // 0 red, 1 green, 2 blue, 3 alpha
	ui::Label* GetHexLabel() const { return hexValue; }

	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnTryExit(int exitMethod) override;
};
