/*
 * Turns marked-up source into plain display text plus regions that remember where links lie. The
 * constructor and SetText both go through UpdateRichText, which clears the old result, runs Parse
 * and positions the text again. Draw and OnMouseClick then share displayText and textPosition, so
 * a click maps to the same character indexes that the regions hold.
 */
#include "ui/RichLabel.h"

#include "common/OpenUri.h"
#include "graphics/Graphics.h"
#include "ui/Engine.h"

#include <utility>

namespace ui
{
namespace
{
constexpr size_t MAX_OPEN_REGIONS = 256;

// Closed regions go straight into out, so the ones finished before an error stay.
std::string Parse(const std::string& source, std::vector<RichTextRegion>& out)
{
	enum class State
	{
		Text,
		Action,
		Colon,
		Data
	};
	// For {a:x|hi} the states take 'a', ':' and 'x' in turn; after '|' the display text becomes
	// "hi", with a region from 0 to 2.
	State state = State::Text;
	std::vector<RichTextRegion> open;
	std::string display;
	std::string data; // shared by every region: an outer one closed later gets the last data
	for (char ch : source)
	{
		switch (state)
		{
		case State::Text:
			if (ch == '{')
			{
				// Limits the depth of nesting, not the number of regions.
				if (open.size() >= MAX_OPEN_REGIONS)
					throw RichTextParseException("Too many nested regions");
				RichTextRegion r;
				r.start = r.finish = int32_t(display.size());
				open.push_back(r);
				state = State::Action;
			}
			else if (ch == '}')
			{
				if (open.empty())
					throw RichTextParseException("Unexpected '}'");
				open.back().actionData = data;
				out.push_back(open.back());
				open.pop_back();
			}
			else
			{
				display.push_back(ch);
				// Just the innermost region grows; an outer one keeps its finish until text
				// follows the inner '}'.
				if (!open.empty())
					open.back().finish = int32_t(display.size());
			}
			break;
		case State::Action:
			// Unsigned first, so a byte above 127 does not become a negative action.
			open.back().action = int32_t((unsigned char)ch);
			state = State::Colon;
			break;
		case State::Colon:
			if (ch != ':')
				throw RichTextParseException("Expected ':'");
			data.clear();
			state = State::Data;
			break;
		case State::Data:
			if (ch == '|')
				state = State::Text;
			else
				data.push_back(ch);
			break;
		}
	}
	if (!open.empty())
		throw RichTextParseException("Unclosed region");
	return display;
}
}

RichLabel::RichLabel(Point position, Point size, std::string richText)
	: Component(position, size), textSource(std::move(richText))
{
	UpdateRichText();
}

void RichLabel::SetText(std::string text)
{
	textSource = std::move(text);
	UpdateRichText();
}

void RichLabel::UpdateRichText()
{
	regions.clear();
	displayText.clear();
	if (!textSource.empty())
	{
		try
		{
			displayText = Parse(textSource, regions);
		}
		catch (const RichTextParseException& e)
		{
			displayText = std::string("\x08r[Parse exception: ") + e.what() + "]";
		}
	}
	TextPosition(displayText);
}

void RichLabel::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const Colour& c = Appearance.TextInactive;
	g->DrawText(screenPos.X + textPosition.X, screenPos.Y + textPosition.Y, displayText, c.Red, c.Green, c.Blue, 255);
}

void RichLabel::OnMouseClick(int x, int y, unsigned)
{
	const int index = Graphics::CharIndexAtPoint(displayText, x - textPosition.X, y - textPosition.Y);
	// A copy: opening a link must not be disturbed by a handler changing the text.
	const std::vector<RichTextRegion> hit = regions;
	// Both ends count, so an index equal to finish, just past the last character, still hits.
	for (const auto& r : hit)
		if (r.start <= index && index <= r.finish && r.action == 'a')
			fenmoss::open_uri(r.actionData);
}
}
