#include <atomic>
#include <string>

#include "common/Regex.h"
#include "simulation/Sign.h"

namespace
{
// Set once at start-up, read by whichever thread draws signs.
std::atomic<Sign::TextMeasure> textMeasure{nullptr};

// Bar and braces are literal in a basic expression; "[c|t]" also admits a bar.
constexpr const char* LINK_PATTERN = "^{[c|t]:[0-9]*|.*}$";

// Samples of the widest values the templates show.
constexpr const char* PRESSURE_SAMPLE = "Pressure: -000.00";
constexpr const char* TEMPERATURE_SAMPLE = "Temp: 0000.00";

constexpr int BOX_PADDING = 5;
constexpr int BOX_HEIGHT = 14;
constexpr int TOP_ROOM = 19; // an anchor closer to the top edge puts the box below it
}

void Sign::SetTextMeasure(TextMeasure measure)
{
	textMeasure.store(measure);
}

int Sign::MeasureText(const char* text)
{
	TextMeasure const measure = textMeasure.load();
	return measure ? measure(text) : -1;
}

bool Sign::IsLink(const std::string& text)
{
	return regex_match(text.c_str(), LINK_PATTERN) == 0;
}

std::string Sign::LinkLabel(const std::string& text)
{
	size_t const bar = text.find('|', 2);
	if (bar == std::string::npos)
		return std::string();
	size_t const end = text.find('}', bar + 1);
	return text.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
}

std::string Sign::DisplayText() const
{
	return IsLink(text) ? LinkLabel(text) : text;
}

void Sign::TextBounds(int& left, int& top, int& width, int& height) const
{
	int w;
	if (text == "{p}")
		w = MeasureText(PRESSURE_SAMPLE);
	else if (text == "{t}")
		w = MeasureText(TEMPERATURE_SAMPLE);
	else
		w = MeasureText(DisplayText().c_str()) + BOX_PADDING;

	width = w;
	height = BOX_HEIGHT;
	if (justification == Right)
		left = x - w;
	else if (justification == Centre)
		left = x - w / 2;
	else
		left = x;
	top = y < TOP_ROOM ? y + 4 : y - 18;
}
