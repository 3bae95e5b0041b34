#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

// Integer arithmetic that stops at the ends of the int32 range instead of overflowing, and
// float-to-int conversions that saturate. Particle fields can hold any value a save, the
// property editor or a script puts there; for every value ordinary play produces these give
// exactly the results of the plain operators.

inline int32_t sat_clamp(int64_t v)
{
	if (v > std::numeric_limits<int32_t>::max())
		return std::numeric_limits<int32_t>::max();
	if (v < std::numeric_limits<int32_t>::min())
		return std::numeric_limits<int32_t>::min();
	return int32_t(v);
}

inline int32_t sat_add(int32_t a, int32_t b)
{
	return sat_clamp(int64_t(a) + int64_t(b));
}

inline int32_t sat_sub(int32_t a, int32_t b)
{
	return sat_clamp(int64_t(a) - int64_t(b));
}

inline int32_t sat_mul(int32_t a, int32_t b)
{
	return sat_clamp(int64_t(a) * int64_t(b));
}

inline int32_t sat_neg(int32_t a)
{
	return sat_clamp(-int64_t(a));
}

// The float or double truncated toward zero as int() does; beyond the int range the nearest
// end, and 0 for a NaN.
template <std::floating_point F>
inline int sat_int(F v)
{
	if (!(v == v))
		return 0;
	if (v >= F(2147483648.0))
		return std::numeric_limits<int>::max();
	if (v <= F(-2147483648.0))
		return std::numeric_limits<int>::min();
	return int(v);
}
