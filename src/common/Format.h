#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Conversions several subsystems share: numbers and dates to text, percent
// encoding, and whole image files in memory.
namespace format
{
std::string number_to_string(int value);

// Reads an int from the start of the text (leading white space skipped, stops at
// the first character that cannot continue it). 0 when there is no number or it
// does not fit in an int: callers treat 0 as "no number".
int string_to_number(const std::string& text);

// The time in the local time zone through strftime; empty when the result would
// not fit in 128 bytes.
std::string unix_time_to_date(time_t time, const std::string& pattern);

// "%H:%M:%S" for a time of today, "%d %B" for another day of this year, else "%b %Y".
std::string unix_time_to_short_date(time_t time);

// Bytes up to the first zero byte: 0-9, A-Z and a-z are kept, everything else
// becomes "%" and two upper-case hexadecimal digits.
std::string url_encode(const std::string& text);

// Image files from a plain pixel view: width x height pixels 0x00RRGGBB, row by
// row from the top (the top byte is ignored). Graphics adds overloads for its
// pixel buffers.

// An 8-bit RGB PNG file (one IDAT chunk, "Up" filter on every row, zlib level 9
// with a 1 KB window). Empty for an empty or oversized image, or when zlib fails.
std::vector<unsigned char> pixels_to_png(const uint32_t* pixels, int width, int height);

// A binary PPM ("P6", maximum 255) file. Empty for an empty image.
std::vector<unsigned char> pixels_to_ppm(const uint32_t* pixels, int width, int height);
}
