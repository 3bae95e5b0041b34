/*
 * Checks the plain value types behind the widgets: points, borders, colours, appearances and menu
 * items. They need no engine or window, so the tests build values directly and compare them. Most
 * of it pins down arithmetic and argument order that layout code depends on; the texture test is
 * about ownership.
 */
#include "graphics/PixelBuffer.h"
#include "ui/Appearance.h"
#include "ui/ContextMenuItem.h"
#include "ui/Point.h"
#include "ui/StyleColours.h"

#include <gtest/gtest.h>

namespace
{
struct PointCase
{
	// Printed when the case fails, since the two points alone don't tell which operator was used.
	const char* what;
	ui::Point got;
	ui::Point want;
};

TEST(UiPoint, ArithmeticTruncatesTowardZero)
{
	// A float operand is cut to an int before it is applied: 5 * 1.9 is 5 * 1 = 5, not 9, and 10 /
	// 2.5 is 10 / 2 = 5, not 4. Negative quotients drop the fraction too, so -9 / 2 is -4.
	const PointCase cases[] = {
		{"int division truncates", ui::Point(7, -7) / 2, ui::Point(3, -3)},
		{"float factor truncated first", ui::Point(5, 5) * 1.9f, ui::Point(5, 5)},
		{"float divisor truncated first", ui::Point(10, 10) / 2.5f, ui::Point(5, 5)},
		{"plus int", ui::Point(1, 2) + 3, ui::Point(4, 5)},
		{"minus int", ui::Point(1, 2) - 3, ui::Point(-2, -1)},
		{"unary minus", -ui::Point(1, -2), ui::Point(-1, 2)},
		{"point product", ui::Point(2, 3) * ui::Point(4, -5), ui::Point(8, -15)},
		{"point quotient", ui::Point(-9, 9) / ui::Point(2, 4), ui::Point(-4, 2)},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.got, c.want) << c.what;

	ui::Point p(9, 9);
	p /= 2.9f; // 2.9 truncates to 2
	EXPECT_EQ(p, ui::Point(4, 4));
	p *= ui::Point(2, 3);
	EXPECT_EQ(p, ui::Point(8, 12));
	EXPECT_NE(p, ui::Point(8, 13));
}

TEST(UiBorder, ConstructorsAndComparisons)
{
	// Two arguments mean vertical, then horizontal; four go top, right, bottom, left.
	ui::Border vh(2, 5);
	EXPECT_EQ(vh.Top, 2);
	EXPECT_EQ(vh.Right, 5);
	EXPECT_EQ(vh.Bottom, 2);
	EXPECT_EQ(vh.Left, 5);
	EXPECT_TRUE(ui::Border(1) == 1);
	// Comparing with a number needs all four sides to match, so one differing side is enough to
	// fail.
	EXPECT_FALSE(ui::Border(1, 1, 1, 2) == 1);
	EXPECT_TRUE(ui::Border(1, 1, 1, 2) != ui::Border(1));
	EXPECT_TRUE(ui::Border(3, 4) == ui::Border(3, 4, 3, 4));
}

TEST(UiColour, ThreeChannelsAreOpaque)
{
	ui::Colour c(10, 20, 30);
	EXPECT_EQ(c.Alpha, 255);
	EXPECT_EQ(ui::StyleColours::WarningTitle, ui::Colour(255, 216, 32, 255));
}

TEST(UiAppearance, DefaultsOfTheInactiveState)
{
	ui::Appearance a;
	EXPECT_EQ(a.BackgroundInactive, ui::Colour(0, 0, 0));
	EXPECT_EQ(a.BorderInactive, ui::Colour(200, 200, 200));
	EXPECT_EQ(a.Margin, ui::Border(1, 4, 1, 4));
	EXPECT_TRUE(a.Border == 1);
	EXPECT_EQ(a.VerticalAlign, 1);
	EXPECT_EQ(a.icon, 0);
	EXPECT_EQ(a.GetTexture(), nullptr);
}

TEST(UiAppearance, TextureIsOwnedCopy)
{
	PixelBuffer image(3, 2);
	image.Buffer[0] = 0x123456;
	ui::Appearance a;
	a.SetTexture(&image);
	ASSERT_NE(a.GetTexture(), nullptr);
	EXPECT_NE(a.GetTexture(), &image);
	EXPECT_EQ(a.GetTexture()->Buffer[0], 0x123456u);

	// Copies own their own picture: deleting one leaves the other intact.
	auto* copy = new ui::Appearance(a);
	ASSERT_NE(copy->GetTexture(), nullptr);
	EXPECT_NE(copy->GetTexture(), a.GetTexture());
	ui::Appearance assigned;
	assigned = *copy;
	// Freed before assigned is read: had the assignment shared the picture, the next line would
	// read released memory.
	delete copy;
	EXPECT_EQ(assigned.GetTexture()->Buffer[0], 0x123456u);

	// Null drops the appearance's own copy and leaves it without a texture.
	a.SetTexture(nullptr);
	EXPECT_EQ(a.GetTexture(), nullptr);
	EXPECT_EQ(image.Buffer[0], 0x123456u); // the caller's image stays valid
}

TEST(UiContextMenuItem, FieldsFromConstructor)
{
	ui::ContextMenuItem item("Copy", 2, false);
	EXPECT_EQ(item.ID, 2);
	EXPECT_EQ(item.Text, "Copy");
	EXPECT_FALSE(item.Enabled);
}
}
