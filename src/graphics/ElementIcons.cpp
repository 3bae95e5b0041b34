/*
 * Draws the menu icon of the empty element and registers the function that draws it in a
 * simulation's element records.
 */
#include "graphics/ElementIcons.h"

#include "graphics/PixelBuffer.h"
#include "simulation/Simulation.h"
#include "simulation/elements/Elements.h"

PixelBuffer* Element_NONE::IconGen(int toolID, int width, int height)
{
	PixelBuffer* const icon = new PixelBuffer(width, height);
	// A red cross two pixels thick, from the upper left and upper right corners inwards.
	int const k = (icon->Width - 4) / 2;
	if (k <= 3)
		return icon;
	auto set = [icon](int x, int y) {
		if (x >= 0 && y >= 0 && x < icon->Width && y < icon->Height)
			icon->Buffer[y * icon->Width + x] = 0xFE0000;
	};
	// The rows go down as a falls: an icon 26 wide has k = 11, so a runs from 17 to 10 and row
	// from 3 to 10.
	for (int a = 17; a >= 21 - k; a--)
	{
		int const row = 20 - a;
		set(26 - a, row);
		set(27 - a, row);
		set(a - 1, row);
		set(a, row);
	}
	return icon;
}

void InstallElementIcons(Simulation* sim)
{
	if (sim)
		sim->elements[PT_NONE].IconGenerator = &Element_NONE::IconGen;
}
