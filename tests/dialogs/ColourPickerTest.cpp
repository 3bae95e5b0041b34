/*
 * Drives the colour picker through engine key and mouse events and reads back its boxes, hex label
 * and hue, saturation and value. Open creates a picker that becomes the current window, with a
 * callback that appends to the fixture's picked list. Return reports the colour and closes the
 * picker, while Escape closes it without a report, so tests look at picked only after one of
 * these.
 */
#include "DialogFixture.h"

#include "dialogs/ColourPickerActivity.h"
#include "dialogs/DialogueCallbacks.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct Picked : ColourPickedCallback
{
	// Points at the fixture's list, so the results outlast the picker and its callback.
	std::vector<ui::Colour>* out;
	explicit Picked(std::vector<ui::Colour>* out) : out(out) {}
	void ColourPicked(ui::Colour c) override { out->push_back(c); }
};

struct ColourPickerTest : DialogTest
{
	std::vector<ui::Colour> picked;

	ColourPickerActivity* Open(ui::Colour initial) { return new ColourPickerActivity(initial, new Picked(&picked)); }
	// Joins the red, green, blue and alpha boxes with spaces, so one string comparison covers all
	// four.
	static std::string Boxes(ColourPickerActivity* p)
	{
		std::string out;
		for (int i = 0; i < 4; i++)
			out += (i ? " " : "") + p->GetBox(i)->GetText();
		return out;
	}
	void Press(ColourPickerActivity* p, int column, int row)
	{
		// Columns and rows count from the field's top left corner, 5 pixels inside the window.
		// Release must use the same offset.
		const int x = p->Position.X + 5 + column, y = p->Position.Y + 5 + row;
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
	}
	void Release(ColourPickerActivity* p, int column, int row)
	{
		const int x = p->Position.X + 5 + column, y = p->Position.Y + 5 + row;
		engine.HandleMouseMove(x, y);
		engine.HandleMouseUp(x, y, 1);
	}
	void TypeInto(ColourPickerActivity* p, int channel, const std::string& text)
	{
		p->FocusComponent(p->GetBox(channel));
		// Three backspaces empty a box, as a channel has at most three digits. With an empty text
		// the box then shows 0.
		for (int i = 0; i < 3; i++)
			Key(8);
		for (char c : text)
			engine.HandleKeyPress(c, uint16_t(c), false, false, false);
	}
};

TEST_F(ColourPickerTest, StartsFromTheInitialColour)
{
	auto* p = Open(ui::Colour(255, 0, 0, 255));
	EXPECT_EQ(engine.GetWindow(), p);
	EXPECT_EQ(p->Size, ui::Point(266, 175));
	EXPECT_EQ(Boxes(p), "255 0 0 255");
	EXPECT_EQ(p->GetHexLabel()->GetText(), "0xFFFF0000");
	EXPECT_EQ(p->GetHue(), 0);
	EXPECT_EQ(p->GetSaturation(), 255);
	EXPECT_EQ(p->GetValue(), 255);
	auto* q = Open(ui::Colour(16, 32, 48, 7));
	// The label puts alpha first: 7, 16, 32, 48 reads 07 10 20 30.
	EXPECT_EQ(q->GetHexLabel()->GetText(), "0x07102030");
	// Two pickers are open, one above the other, and each Escape closes one.
	Key(27);
	Key(27);
}

TEST_F(ColourPickerTest, TypedNumbersAreCappedAtOnce)
{
	auto* p = Open(ui::Colour(255, 0, 0, 255));
	TypeInto(p, 1, "999");
	EXPECT_EQ(Boxes(p), "255 255 0 255");
	// Red and green both at 255 make yellow, which is hue 60.
	EXPECT_EQ(p->GetHue(), 60);
	TypeInto(p, 0, "");
	EXPECT_EQ(Boxes(p), "0 255 0 255");
	TypeInto(p, 3, "128");
	EXPECT_EQ(p->GetAlpha(), 128);
	EXPECT_EQ(p->GetHexLabel()->GetText(), "0x8000FF00");
	Key(13);
	ASSERT_EQ(picked.size(), 1u);
	EXPECT_EQ(picked[0], ui::Colour(0, 255, 0, 128));
	EXPECT_EQ(engine.GetWindow(), nullptr);
}

TEST_F(ColourPickerTest, FieldAndStripMapColumnsToHueAndValue)
{
	struct Case
	{
		int column, row;
		int hue, saturation, value; // -1: unchanged from the start (hue 0, saturation 255, value 255)
	};
	// Saturation drops by 2 a row: 255 - 2 x 10 = 235 and 255 - 2 x 126 = 3. Column 256 would come
	// to hue 360.4 and is held at 359.
	const Case cases[] = {
		{0, 0, 0, 255, 255},
		{100, 10, 140, 235, 255}, // 100 x 1.4078432 = 140.78
		{256, 126, 359, 3, 255},
		{256, 135, 0, 255, 255},  // the strip: value from the column, capped
		{40, 131, 0, 255, 40},
	};
	for (const auto& c : cases)
	{
		// A fresh picker for each case, so the strip cases can show that hue and saturation keep
		// their starting values.
		auto* p = Open(ui::Colour(255, 0, 0, 255));
		Press(p, c.column, c.row);
		Release(p, c.column, c.row);
		EXPECT_EQ(p->GetHue(), c.hue) << c.column << "," << c.row;
		EXPECT_EQ(p->GetSaturation(), c.saturation) << c.column << "," << c.row;
		EXPECT_EQ(p->GetValue(), c.value) << c.column << "," << c.row;
		Key(27);
	}
	EXPECT_TRUE(picked.empty()); // Escape reports nothing
}

TEST_F(ColourPickerTest, DraggingFarOutsideStaysInRange)
{
	auto* p = Open(ui::Colour(0, 0, 255, 255));
	Press(p, 10, 10);
	// The press began in the field, so the drag goes on outside it and each coordinate is held at
	// the nearest limit.
	engine.HandleMouseMove(628, 423);
	EXPECT_EQ(p->GetHue(), 359);
	EXPECT_EQ(p->GetSaturation(), 0);
	engine.HandleMouseMove(0, 0);
	EXPECT_EQ(p->GetHue(), 0);
	EXPECT_EQ(p->GetSaturation(), 255);
	engine.HandleMouseUp(0, 0, 1);
	// Up from here: the boxes no longer follow the mouse.
	const std::string shown = Boxes(p);
	engine.HandleMouseMove(300, 300);
	EXPECT_EQ(Boxes(p), shown);
	Key(27);
}

TEST_F(ColourPickerTest, TranslucentColoursShowTheScreenBehindButNotTheFrames)
{
	auto* p = Open(ui::Colour(255, 255, 255, 0));
	// The screen gets a known colour first and the picker is drawn straight onto it, so whatever
	// shows through can be recognised.
	for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
		g.vid[i] = 0x405060;
	p->OnDraw();
	const int X = p->Position.X, Y = p->Position.Y;
	// Blending at alpha 0 may round a channel down by a step or two.
	auto behind = [&](int x, int y) {
		const uint32_t p = Pixel(x, y);
		return std::abs(int(p >> 16 & 0xFF) - 0x40) <= 3 && std::abs(int(p >> 8 & 0xFF) - 0x50) <= 3 &&
			std::abs(int(p & 0xFF) - 0x60) <= 3;
	};
	EXPECT_TRUE(behind(X + 50, Y + 50)); // the field
	EXPECT_TRUE(behind(X + 1, Y + 160)); // the background
	// Compared exactly, unlike the blended areas: the lines must not take on the picked alpha.
	EXPECT_EQ(Pixel(X, Y + 50) & 0xFFFFFF, 0xFFFFFFu);        // the outline
	EXPECT_EQ(Pixel(X + 4, Y + 50) & 0xFFFFFF, 0xB4B4B4u);    // the field's frame
	Key(27);
}
}
