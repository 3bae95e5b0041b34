// Thumbnail::Resize: the record belongs to the save library, but shrinking it takes the
// frame buffer's resampler, so the definition lives here.
#include "client/Thumbnail.h"

#include "graphics/Graphics.h"

void Thumbnail::Resize(ui::Point bound)
{
	Resize(bound.X, bound.Y);
}

void Thumbnail::Resize(int width, int height)
{
	if (!Data || Size.X <= 0 || Size.Y <= 0)
		return;
	const float heightFactor = height < Size.Y ? float(height) / float(Size.Y) : 1.0f;
	const float widthFactor = width < Size.X ? float(width) / float(Size.X) : 1.0f;
	float factor;
	if (width == -1 && height == -1)
		return;
	if (width == -1)
		factor = heightFactor;
	else if (height == -1)
		factor = widthFactor;
	else
		factor = widthFactor < heightFactor ? widthFactor : heightFactor;
	if (factor >= 1.0f)
		return;
	const int newWidth = int(float(Size.X) * factor), newHeight = int(float(Size.Y) * factor);
	// A bound that leaves no pixel (or a negative one other than -1) keeps the picture.
	uint32_t* resized = Graphics::ResampleImage(Data, Size.X, Size.Y, newWidth, newHeight);
	if (!resized)
		return;
	std::free(Data);
	Data = resized;
	Size = ui::Point(newWidth, newHeight);
}
