#pragma once

// Float helpers of the simulation, elements, renderer and save readers; single
// precision throughout, because saved worlds must step the same everywhere.

// min when value < min, max when max < value, else value (so a NaN passes through).
inline float clamp_float(float value, float min, float max)
{
	if (value < min)
		return min;
	if (max < value)
		return max;
	return value;
}

// -1, 0 or 1; 0 for zero and for a NaN.
inline int float_sign(float value)
{
	if (value < 0)
		return -1;
	if (value > 0)
		return 1;
	return 0;
}

// Maps low..high onto 0..255, truncating toward zero; 0 below low, 255 above high.
// A NaN (or an empty range) gives 0 rather than an undefined conversion.
inline int float_to_byte_range(float value, float low, float high)
{
	if (value < low)
		return 0;
	if (value > high)
		return 255;
	float scaled = (value - low) * 255.0f / (high - low);
	if (scaled != scaled)
		return 0;
	return scaled >= 255.0f ? 255 : int(scaled);
}
