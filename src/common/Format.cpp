/*
 * Converts between numbers, dates and text and keeps no state between calls; a failed number read
 * gives 0, a failed date conversion an empty string.
 */
#include "common/Format.h"

#include <sstream>

namespace format
{
std::string number_to_string(int value)
{
	std::ostringstream out;
	out << value;
	return out.str();
}

int string_to_number(const std::string& text)
{
	std::istringstream in(text);
	int value = 0;
	in >> value;
	// On overflow the stream stores the limit and sets failbit; both mean "no number".
	if (in.fail())
		return 0;
	return value;
}

std::string unix_time_to_date(time_t time, const std::string& pattern)
{
	struct tm local;
	if (!localtime_r(&time, &local))
		return std::string();
	char buffer[128];
	// strftime leaves the buffer undefined when the text does not fit.
	size_t length = strftime(buffer, sizeof(buffer), pattern.c_str(), &local);
	return std::string(buffer, length);
}

std::string unix_time_to_short_date(time_t time)
{
	time_t now = ::time(nullptr);
	struct tm today, then;
	if (!localtime_r(&now, &today) || !localtime_r(&time, &then))
		return std::string();
	const char* pattern = "%b %Y";
	// Month and day count only within the same year: the same day one year earlier gets the month
	// and year form, not a clock time.
	if (then.tm_year == today.tm_year)
	{
		if (then.tm_mon == today.tm_mon && then.tm_mday == today.tm_mday)
			pattern = "%H:%M:%S";
		else
			pattern = "%d %B";
	}
	char buffer[128];
	size_t length = strftime(buffer, sizeof(buffer), pattern, &then);
	return std::string(buffer, length);
}

std::string url_encode(const std::string& text)
{
	static const char hex[] = "0123456789ABCDEF";
	std::string out;
	out.reserve(text.size());
	// Reading bytes as unsigned keeps those above 127 positive, so c >> 4 stays a valid index into
	// hex.
	for (unsigned char c : text)
	{
		if (!c)
			break;
		if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
			out += char(c);
		else
		{
			// The high four bits come first: a space, 0x20, becomes "%20".
			out += '%';
			out += hex[c >> 4];
			out += hex[c & 15];
		}
	}
	return out;
}
}
