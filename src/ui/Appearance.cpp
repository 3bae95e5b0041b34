/*
 * Copies and frees the look of a component. Plain members are copied one by one, while the picture
 * is cloned, so two appearances never share one.
 */
#include "ui/Appearance.h"

#include "graphics/PixelBuffer.h"

namespace ui
{
Appearance::Appearance(const Appearance& other)
{
	*this = other;
}

Appearance& Appearance::operator=(const Appearance& other)
{
	// SetTexture deletes the old picture before copying, so self-assignment would read a deleted
	// one.
	if (this == &other)
		return *this;
	// A member added to the class must be added here too; the copy constructor relies on this
	// list.
	VerticalAlign = other.VerticalAlign;
	HorizontalAlign = other.HorizontalAlign;
	BackgroundHover = other.BackgroundHover;
	BackgroundInactive = other.BackgroundInactive;
	BackgroundActive = other.BackgroundActive;
	BackgroundDisabled = other.BackgroundDisabled;
	TextHover = other.TextHover;
	TextInactive = other.TextInactive;
	TextActive = other.TextActive;
	TextDisabled = other.TextDisabled;
	BorderHover = other.BorderHover;
	BorderInactive = other.BorderInactive;
	BorderActive = other.BorderActive;
	BorderDisabled = other.BorderDisabled;
	Margin = other.Margin;
	Border = other.Border;
	icon = other.icon;
	// Each appearance owns and deletes only its own picture.
	SetTexture(other.texture);
	return *this;
}

Appearance::~Appearance()
{
	delete texture;
}

void Appearance::SetTexture(const PixelBuffer* image)
{
	delete texture;
	texture = image ? new PixelBuffer(*image) : nullptr;
}
}
