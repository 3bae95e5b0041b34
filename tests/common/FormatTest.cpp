#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "common/Format.h"

TEST(Format, StringToNumberReadsTheLeadingIntOrZero)
{
	struct Case
	{
		const char* text;
		int expected;
	};
	const Case cases[] = {
		{"12abc", 12},
		{"abc", 0},
		{" 42", 42},
		{"\t\n 42 7", 42},
		{"-7", -7},
		{"+5", 5},
		{"3.9", 3},
		{"-3.9", -3},
		{"", 0},
		{"-", 0},
		{"2147483647", INT_MAX},
		{"-2147483648", INT_MIN},
		{"2147483648", 0},
		{"-2147483649", 0},
		{"99999999999999999999", 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(format::string_to_number(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Format, NumberToStringRoundTrips)
{
	for (int n : {0, 1, -1, 629, -424, INT_MAX, INT_MIN})
		EXPECT_EQ(format::string_to_number(format::number_to_string(n)), n);
	EXPECT_EQ(format::number_to_string(-1234567), "-1234567"); // no grouping
}

namespace
{
time_t local_time(int year, int month, int day, int hour, int minute, int second)
{
	struct tm t{};
	t.tm_year = year - 1900;
	t.tm_mon = month;
	t.tm_mday = day;
	t.tm_hour = hour;
	t.tm_min = minute;
	t.tm_sec = second;
	t.tm_isdst = -1;
	return mktime(&t);
}
}

TEST(Format, ShortDateHasThreeFormsRelativeToNow)
{
	time_t now = time(nullptr);
	struct tm today;
	localtime_r(&now, &today);
	const int year = today.tm_year + 1900;

	// Earlier today: the first second of the day is never another day.
	EXPECT_EQ(format::unix_time_to_short_date(local_time(year, today.tm_mon, today.tm_mday, 0, 0, 1)), "00:00:01");

	// Another day of this year: 1 January, or 31 December when today is 1 January.
	bool newYearsDay = today.tm_mon == 0 && today.tm_mday == 1;
	time_t thisYear = newYearsDay ? local_time(year, 11, 31, 12, 0, 0) : local_time(year, 0, 1, 12, 0, 0);
	EXPECT_EQ(format::unix_time_to_short_date(thisYear), newYearsDay ? "31 December" : "01 January");

	// Last year: month and year, even on today's day and month.
	EXPECT_EQ(format::unix_time_to_short_date(local_time(year - 1, 5, 15, 12, 0, 0)),
		"Jun " + std::to_string(year - 1));
	EXPECT_EQ(format::unix_time_to_short_date(local_time(year - 1, today.tm_mon, today.tm_mday, 12, 0, 0)).size(), 8u);
}

TEST(Format, UnixTimeToDateFormatsLocalTimeAndRefusesOverlongResults)
{
	time_t t = local_time(2020, 1, 29, 13, 5, 9);
	EXPECT_EQ(format::unix_time_to_date(t, "%Y-%m-%d %H:%M:%S"), "2020-02-29 13:05:09");
	// 200 characters do not fit the 128-byte buffer: no undefined text comes back.
	EXPECT_EQ(format::unix_time_to_date(t, std::string(200, 'x')), "");
}

TEST(Format, UrlEncodeKeepsOnlyLettersAndDigits)
{
	EXPECT_EQ(format::url_encode("a b/c"), "a%20b%2Fc");
	EXPECT_EQ(format::url_encode("A-Z_0.9~"), "A%2DZ%5F0%2E9%7E");
	EXPECT_EQ(format::url_encode("\xff\x01"), "%FF%01");
	EXPECT_EQ(format::url_encode(std::string("ab\0cd", 5)), "ab"); // stops at the first zero byte
}
