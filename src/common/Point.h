#pragma once

#include <cstdint>

namespace ui
{
// Named for the widgets, its main users; kept here so records below them can hold one.
// An integer position or size in pixels, y growing downwards. A float operand is truncated
// toward zero before it is applied; divisions truncate as C integer division does.
struct Point
{
	int32_t X;
	int32_t Y;

	constexpr Point(int32_t x, int32_t y) : X(x), Y(y) {}

	constexpr Point operator+(Point o) const { return Point(X + o.X, Y + o.Y); }
	constexpr Point operator+(int n) const { return Point(X + n, Y + n); }
	constexpr Point operator-(Point o) const { return Point(X - o.X, Y - o.Y); }
	constexpr Point operator-(int n) const { return Point(X - n, Y - n); }
	constexpr Point operator-() const { return Point(-X, -Y); }
	constexpr Point operator*(Point o) const { return Point(X * o.X, Y * o.Y); }
	constexpr Point operator*(float f) const { return Point(X * int(f), Y * int(f)); }
	constexpr Point operator*(int n) const { return Point(X * n, Y * n); }
	constexpr Point operator/(Point o) const { return Point(X / o.X, Y / o.Y); }
	constexpr Point operator/(float f) const { return Point(X / int(f), Y / int(f)); }
	constexpr Point operator/(int n) const { return Point(X / n, Y / n); }
	constexpr bool operator==(Point o) const { return X == o.X && Y == o.Y; }
	constexpr bool operator!=(Point o) const { return !(*this == o); }

	Point& operator+=(Point o) { return *this = *this + o; }
	Point& operator-=(Point o) { return *this = *this - o; }
	Point& operator*=(Point o) { return *this = *this * o; }
	Point& operator*=(float f) { return *this = *this * f; }
	Point& operator*=(int n) { return *this = *this * n; }
	Point& operator/=(Point o) { return *this = *this / o; }
	Point& operator/=(float f) { return *this = *this / f; }
	Point& operator/=(int n) { return *this = *this / n; }
};
}
