#pragma once

#include <string>

// A text on the simulation. "{p}" and "{t}" show pressure and temperature under
// the anchor; a text like "{c:123|label}" links to a save or a thread.
struct Sign
{
	enum Justification
	{
		Left = 0,   // text starts at x
		Centre = 1, // text centred on x
		Right = 2,  // text ends at x; any other value counts as Left
	};
	int x;            // anchor in pixels
	int y;            // text sits above the anchor, or below it near the top edge
	int justification;
	std::string text;
};
