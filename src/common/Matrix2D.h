#pragma once

// The 2 x 2 transform and offset of pasted saves (rotation, mirroring, moving).

struct matrix2d
{
	float a, b; // first row
	float c, d; // second row
};

struct vector2d
{
	float x, y;
};

inline matrix2d matrix2d_new(float a, float b, float c, float d)
{
	return matrix2d{a, b, c, d};
}

inline vector2d vector2d_new(float x, float y)
{
	return vector2d{x, y};
}

// m x v.
inline vector2d matrix2d_apply(matrix2d m, vector2d v)
{
	return vector2d{m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y};
}

// m1 x m2: applying the product is applying m2, then m1.
inline matrix2d matrix2d_multiply(matrix2d m1, matrix2d m2)
{
	return matrix2d{
		m1.a * m2.a + m1.b * m2.c, m1.a * m2.b + m1.b * m2.d,
		m1.c * m2.a + m1.d * m2.c, m1.c * m2.b + m1.d * m2.d,
	};
}

inline matrix2d matrix2d_scale(matrix2d m, float s)
{
	return matrix2d{m.a * s, m.b * s, m.c * s, m.d * s};
}

inline vector2d vector2d_add(vector2d v, vector2d w)
{
	return vector2d{v.x + w.x, v.y + w.y};
}

inline vector2d vector2d_sub(vector2d v, vector2d w)
{
	return vector2d{v.x - w.x, v.y - w.y};
}

inline vector2d vector2d_scale(vector2d v, float s)
{
	return vector2d{v.x * s, v.y * s};
}

inline constexpr matrix2d m2d_identity{1, 0, 0, 1};
inline constexpr vector2d v2d_zero{0, 0};
