#pragma once

#include "ui/Component.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace ui
{
// A clickable stretch of a rich label's display text.
struct RichTextRegion
{
	int32_t start = 0;  // display index where the region begins
	int32_t finish = 0; // just after the last character added while it was innermost
	int32_t action = 0; // the action letter; 'a' opens actionData as a link
	std::string actionData;
};

// Text with {a:target|shown text} regions; a click on the shown text opens the
// target. Markup errors become the display text instead of escaping.
class RichLabel : public Component
{
	std::string textSource;
	std::string displayText;
	std::vector<RichTextRegion> regions;

	void UpdateRichText();

public:
	RichLabel(Point position, Point size, std::string richText);
	~RichLabel() override = default;

	void Draw(const Point& screenPos) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	virtual void SetText(std::string text);
	virtual std::string GetDisplayText() const { return displayText; }
	virtual std::string GetText() const { return textSource; }

	const std::vector<RichTextRegion>& GetRegions() const { return regions; }
};
}

class RichTextParseException : public std::exception
{
	std::string message;

public:
	explicit RichTextParseException(std::string message) : message(std::move(message)) {}
	RichTextParseException(const RichTextParseException&) = default;
	const char* what() const noexcept override { return message.c_str(); }
};
