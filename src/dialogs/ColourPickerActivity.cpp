/*
 * Holds one colour in two forms, hue/saturation/value with alpha in the fields and
 * red/green/blue/alpha as text in the boxes, and carries each change from one to the other. A
 * press or drag sets the HSV fields, and RefreshFromHsv converts them and rewrites the boxes.
 * Typing goes the other way: ColourChanged reads the boxes and recomputes the HSV fields. OnDraw
 * paints from the HSV fields alone, while Done reports the red, green and blue found in the boxes.
 */
#include "dialogs/ColourPickerActivity.h"

#include "common/ColourSpace.h"
#include "common/Format.h"
#include "common/Maths.h"
#include "dialogs/DialogueCallbacks.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr float HUE_PER_COLUMN = 1.4078432f; // 359 / 255

// Points here are relative to the inside of the drawn frame, 5 pixels in from the window's corner.
bool InField(int column, int row)
{
	return column >= 0 && column <= 256 && row >= 0 && row <= 126;
}

// Row 131 is the top line of the strip's frame; the strip itself is painted on rows 132 to 141.
bool InStrip(int column, int row)
{
	return column >= 0 && column <= 256 && row >= 131 && row <= 141;
}

int ReadByte(ui::Textbox* box)
{
	return std::min(255, format::string_to_number(box->GetText()));
}

class ColourChange : public ui::TextboxAction
{
	ColourPickerActivity* window;

public:
	explicit ColourChange(ColourPickerActivity* window) : window(window) {}
	void TextChangedCallback(ui::Textbox*) override { window->ColourChanged(); }
};

class OkayAction : public ui::ButtonAction
{
	ColourPickerActivity* window;

public:
	explicit OkayAction(ColourPickerActivity* window) : window(window) {}
	void ActionCallback(ui::Button*) override { window->Done(); }
};
}

ColourPickerActivity::ColourPickerActivity(ui::Colour initial, ColourPickedCallback* callback) :
	WindowActivity(ui::Point(-1, -1), ui::Point(266, 175)), callback(callback)
{
	const int W = Size.X, H = Size.Y;
	// Every box gets its own action object, but all of them lead to the same ColourChanged, which
	// reads the four boxes together.
	auto box = [this, H](int x) {
		auto* b = new ui::Textbox(ui::Point(x, H - 23), ui::Point(30, 17), "255");
		b->SetLimit(3);
		b->SetInputType(ui::Textbox::TypeNumber);
		b->SetActionCallback(new ColourChange(this));
		AddComponent(b);
		return b;
	};
	rValue = box(5);
	gValue = box(40);
	bValue = box(75);
	aValue = box(110);
	hexValue = new ui::Label(ui::Point(150, H - 23), ui::Point(53, 17), "0xFFFFFFFF");
	AddComponent(hexValue);
	auto* done = new ui::Button(ui::Point(W - 45, H - 23), ui::Point(40, 17), "Done");
	done->SetActionCallback(new OkayAction(this));
	AddComponent(done);
	SetOkayButton(done);

	// The HSV fields are set from the given colour itself, so the cursors match it from the first
	// draw.
	rgb_to_hsv(initial.Red, initial.Green, initial.Blue, &currentHue, &currentSaturation, &currentValue);
	currentAlpha = initial.Alpha;
	UpdateTextboxes(initial.Red, initial.Green, initial.Blue, initial.Alpha);
}

ColourPickerActivity::~ColourPickerActivity()
{
	delete callback;
}

ui::Textbox* ColourPickerActivity::GetBox(int channel) const
{
	// A channel outside 0..3 gives null instead of reading past the array.
	ui::Textbox* const boxes[] = {rValue, gValue, bValue, aValue};
	return channel >= 0 && channel < 4 ? boxes[channel] : nullptr;
}

void ColourPickerActivity::UpdateTextboxes(int r, int g, int b, int a)
{
	rValue->SetText(format::number_to_string(r));
	gValue->SetText(format::number_to_string(g));
	bValue->SetText(format::number_to_string(b));
	aValue->SetText(format::number_to_string(a));
	char hex[16];
	// Alpha comes first: red 255, green 128, blue 0 at alpha 255 gives 0xFFFF8000. The masks hold
	// each part to two digits, so the text is 10 characters and fits the buffer.
	std::snprintf(hex, sizeof hex, "0x%02X%02X%02X%02X", unsigned(a) & 0xFF, unsigned(r) & 0xFF, unsigned(g) & 0xFF,
		unsigned(b) & 0xFF);
	hexValue->SetText(hex);
}

void ColourPickerActivity::ColourChanged()
{
	// All four boxes are read before UpdateTextboxes rewrites them. The rewrite also shows the
	// cap: a typed 300 turns into 255.
	const int r = ReadByte(rValue), g = ReadByte(gValue), b = ReadByte(bValue), a = ReadByte(aValue);
	rgb_to_hsv(r, g, b, &currentHue, &currentSaturation, &currentValue);
	currentAlpha = a;
	UpdateTextboxes(r, g, b, a);
}

void ColourPickerActivity::Done()
{
	// The callback runs before Exit, which closes the window and marks it for deletion together
	// with the callback it owns.
	if (callback)
		callback->ColourPicked(ui::Colour(uint8_t(format::string_to_number(rValue->GetText())),
			uint8_t(format::string_to_number(gValue->GetText())), uint8_t(format::string_to_number(bValue->GetText())),
			uint8_t(currentAlpha)));
	Exit();
}

void ColourPickerActivity::SetFieldFrom(int column, int row)
{
	// Column 128 gives 180.2, cut to hue 180; column 256 would give 360 and is clamped to 359.
	// Each row lowers the saturation by 2, so row 100 gives 55, and rows from 128 down would be
	// negative and stay at 0.
	currentHue = std::clamp(int(float(column) * HUE_PER_COLUMN), 0, 359);
	currentSaturation = std::clamp(255 - 2 * row, 0, 255);
}

void ColourPickerActivity::SetValueFrom(int column)
{
	currentValue = std::clamp(column, 0, 255);
}

void ColourPickerActivity::RefreshFromHsv()
{
	int r, g, b;
	hsv_to_rgb(currentHue, currentSaturation, currentValue, &r, &g, &b);
	UpdateTextboxes(r, g, b, currentAlpha);
}

void ColourPickerActivity::OnMouseDown(int x, int y, unsigned)
{
	const int column = x - (Position.X + 5), row = y - (Position.Y + 5);
	if (InField(column, row))
	{
		// The flag ties the drag to the area where it began, so later moves need no hit test and
		// may leave the area; the clamps in the setters keep the values in range.
		mouseDown = true;
		SetFieldFrom(column, row);
	}
	if (InStrip(column, row))
	{
		valueMouseDown = true;
		SetValueFrom(column);
	}
	if (mouseDown || valueMouseDown)
		RefreshFromHsv();
}

void ColourPickerActivity::OnMouseMove(int x, int y, int, int)
{
	const int column = x - (Position.X + 5), row = y - (Position.Y + 5);
	if (mouseDown)
		SetFieldFrom(column, row);
	if (valueMouseDown)
		SetValueFrom(column);
	if (mouseDown || valueMouseDown)
		RefreshFromHsv();
}

void ColourPickerActivity::OnMouseUp(int x, int y, unsigned)
{
	if (!mouseDown && !valueMouseDown)
		return;
	RefreshFromHsv();
	const int column = x - (Position.X + 5), row = y - (Position.Y + 5);
	if (mouseDown)
	{
		mouseDown = false;
		SetFieldFrom(column, row);
	}
	if (valueMouseDown)
	{
		valueMouseDown = false;
		SetValueFrom(column);
	}
}

// Every way of leaving ends here without calling the callback, so no colour is reported.
void ColourPickerActivity::OnTryExit(int)
{
	Exit();
}

void ColourPickerActivity::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	if (!g)
		return;
	const int X = Position.X, Y = Position.Y, W = Size.X, H = Size.Y;
	// The black ground is painted at the chosen alpha, so what lies behind the dialog shows
	// through as a preview of the transparency.
	g->FillRect(X - 2, Y - 2, W + 3, H + 3, 0, 0, 0, currentAlpha);
	g->DrawRect(X, Y, W, H, 255, 255, 255, 255);
	g->DrawRect(X + 4, Y + 4, 258, 130, 180, 180, 180, 255);
	g->DrawRect(X + 4, Y + 136, 258, 12, 180, 180, 180, 255);

	int r, gr, b;
	for (int row = 0; row < 128; row++)
	{
		const int saturation = 255 - 2 * row;
		int previous = -1;
		for (int hue = 0; hue < 360; hue++)
		{
			// The 360 hues share fewer columns, and a hue that lands on the previous column is
			// skipped. Blending the same pixel twice at partial alpha would make it denser than
			// its neighbours.
			const int column = float_to_byte_range(float(hue), 0.0f, 359.0f);
			if (column == previous)
				continue;
			previous = column;
			hsv_to_rgb(hue, saturation, currentValue, &r, &gr, &b);
			g->BlendPixel(X + 5 + column, Y + 5 + row, r, gr, b, currentAlpha);
		}
	}
	// The strip shows the current hue and saturation at every value, one column for each, so it
	// changes along with the field's cursor.
	for (int v = 0; v < 256; v++)
	{
		hsv_to_rgb(currentHue, currentSaturation, v, &r, &gr, &b);
		for (int row = 0; row < 10; row++)
			g->BlendPixel(X + 5 + v, Y + 137 + row, r, gr, b, currentAlpha);
	}

	// The inverse of SetFieldFrom: saturation 55 puts the cross at row (255 - 55) / 2 = 100.
	const int cursorX = X + 5 + float_to_byte_range(float(currentHue), 0.0f, 359.0f);
	const int cursorY = Y + 5 + (255 - currentSaturation) / 2;
	g->XorLine(cursorX, cursorY - 5, cursorX, cursorY + 5);
	g->XorLine(cursorX - 5, cursorY, cursorX + 5, cursorY);
	// Two neighbouring lines make a marker two pixels wide.
	g->XorLine(X + 5 + currentValue, Y + 137, X + 5 + currentValue, Y + 146);
	g->XorLine(X + 6 + currentValue, Y + 137, X + 6 + currentValue, Y + 146);
}
