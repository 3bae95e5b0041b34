#pragma once

#include <string>
#include <utility>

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

	// Width in pixels of a text in the built-in font, minus 1 (-1 for an empty text).
	using TextMeasure = int (*)(const char* text);

	Sign() : x(0), y(0), justification(Left) {}
	Sign(std::string text, int x, int y, int justification) :
		x(x), y(y), justification(justification), text(std::move(text))
	{
	}
	// In field order, as the save readers fill a sign.
	Sign(int x, int y, int justification, std::string text) :
		x(x), y(y), justification(justification), text(std::move(text))
	{
	}

	// The on-screen box of the text, which is also where the sign is hit by the mouse:
	// (px, py) is on it when left < px < left + width and top < py < top + height.
	void TextBounds(int& left, int& top, int& width, int& height) const;

	// What the sign shows: a link sign's label, otherwise the text ("{p}" and "{t}"
	// included, which the renderer fills in).
	std::string DisplayText() const;

	// A text of the form "{c:id|label}" or "{t:id|label}" (a save or a forum thread).
	static bool IsLink(const std::string& text);
	// The label of a link text: after the first bar from the third character on, up to the
	// next closing brace.
	static std::string LinkLabel(const std::string& text);

	// The simulation does not draw text, so the font's measure is handed in by whoever does
	// (Graphics::TextWidth). Until then every text measures as an empty one.
	static void SetTextMeasure(TextMeasure measure);
	static int MeasureText(const char* text);
};
