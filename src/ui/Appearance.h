#pragma once

#include "ui/Border.h"
#include "ui/Colour.h"

#include <cstdint>

class PixelBuffer;

namespace ui
{
// How a component looks: alignment, a background, text and border colour for
// each of the four states (hover, inactive, active, disabled), margin, border,
// icon and an optional picture.
class Appearance
{
	PixelBuffer* texture = nullptr; // owned copy; null when there is none

public:
	int32_t VerticalAlign = 1;   // 0 top, 1 middle, 2 bottom
	int32_t HorizontalAlign = 1; // 0 left, 1 centre, 2 right

	Colour BackgroundHover = Colour(20, 20, 20, 255);
	Colour BackgroundInactive = Colour(0, 0, 0, 255);
	Colour BackgroundActive = Colour(255, 255, 255, 255);
	Colour BackgroundDisabled = Colour(10, 10, 10, 255);

	Colour TextHover = Colour(255, 255, 255, 255);
	Colour TextInactive = Colour(255, 255, 255, 255);
	Colour TextActive = Colour(0, 0, 0, 255);
	Colour TextDisabled = Colour(100, 100, 100, 255);

	Colour BorderHover = Colour(255, 255, 255, 255);
	Colour BorderInactive = Colour(200, 200, 200, 255);
	Colour BorderActive = Colour(235, 235, 235, 255);
	Colour BorderDisabled = Colour(100, 100, 100, 255);

	ui::Border Margin = ui::Border(1, 4, 1, 4); // between the edge and the text
	ui::Border Border = ui::Border(1);     // line widths per side; 0 draws no line there

	int32_t icon = 0; // built-in icon drawn before the text; 0 none

	Appearance() = default;
	Appearance(const Appearance& other);
	Appearance& operator=(const Appearance& other);
	~Appearance();

	PixelBuffer* GetTexture() const { return texture; }
	// Keeps a copy of the image (the caller keeps its own); null removes the texture.
	void SetTexture(const PixelBuffer* image);
};
}
