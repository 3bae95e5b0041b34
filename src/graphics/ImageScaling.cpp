/*
 * Resizes pixel arrays and unpacks bzip2-compressed RGB data, each time into a new array that the
 * caller frees. NewPixels is the common gate for result sizes, so a refused size and a failed
 * allocation both reach the caller as null. ResampleImage chooses between a plain copy, one
 * Bilinear pass and a series of passes whose sizes come from NextSide.
 */
#include <bzlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "graphics/Graphics.h"
#include "graphics/ImageLimits.h"

namespace
{
// The memory is not cleared, so whoever calls this must write every pixel before handing the array
// on.
uint32_t* NewPixels(int w, int h)
{
	if (!image_limits::Acceptable(w, h))
		return nullptr;
	return static_cast<uint32_t*>(std::malloc(size_t(w) * size_t(h) * sizeof(uint32_t)));
}

// One bilinear pass from w x h to W x H, in single precision throughout.
uint32_t* Bilinear(const uint32_t* src, int w, int h, int W, int H)
{
	uint32_t* dst = NewPixels(W, H);
	if (!dst)
		return nullptr;
	float stepY = 1.0f / float(H), stepX = 1.0f / float(W);
	for (int Y = 0; Y < H; Y++)
	{
		// Enlarging 2 rows to 4 puts row 3 at sy = 1.5, between source rows 1 and 2; row 2 does
		// not exist, so y1 is pulled back to 1 and the edge row repeats.
		float sy = float(Y) * stepY * float(h);
		int y0 = int(std::floor(sy));
		int y1 = int(std::ceil(sy));
		if (y0 > h - 1)
			y0 = h - 1;
		if (y1 >= h)
			y1 = h - 1;
		float fy = sy - std::floor(sy);
		for (int X = 0; X < W; X++)
		{
			float sx = float(X) * stepX * float(w);
			int x0 = int(std::floor(sx));
			int x1 = int(std::ceil(sx));
			if (x0 > w - 1)
				x0 = w - 1;
			if (x1 >= w)
				x1 = w - 1;
			float fx = sx - std::floor(sx);
			uint32_t p00 = src[size_t(y0) * w + x0], p10 = src[size_t(y0) * w + x1];
			uint32_t p01 = src[size_t(y1) * w + x0], p11 = src[size_t(y1) * w + x1];
			uint32_t out = 0;
			for (int shift = 16; shift >= 0; shift -= 8)
			{
				float c00 = float((p00 >> shift) & 0xFF), c10 = float((p10 >> shift) & 0xFF);
				float c01 = float((p01 >> shift) & 0xFF), c11 = float((p11 >> shift) & 0xFF);
				// fx and fy weigh the right and lower neighbours. On an exact source position they
				// are 0, and the upper left pixel passes through unchanged.
				float v = (c01 * (1.0f - fx) + c11 * fx) * fy + (c00 * (1.0f - fx) + c10 * fx) * (1.0f - fy);
				out |= uint32_t(int(v) & 0xFF) << shift;
			}
			dst[size_t(Y) * W + X] = out;
		}
	}
	return dst;
}

// Ratios like 2, 4 or 8 (or below 1) with a small fraction alias badly in one
// bilinear pass; those shrink in steps.
bool SteppedRatio(float ratio)
{
	float whole = std::floor(ratio);
	float fraction = ratio - whole;
	// A ratio of 2.05 counts as stepped, while 2.5 does not because of its fraction, nor 3 because
	// it is no power of two.
	if (fraction >= 0.1f)
		return false;
	if (whole == 0.0f)
		return true;
	// Very large ratios are turned away before the conversion to unsigned, which is undefined for
	// values out of range.
	if (whole > 1.0e9f)
		return false;
	unsigned n = unsigned(whole);
	return (n & (n - 1)) == 0;
}

int NextSide(int side, int target)
{
	if (side <= target)
		return target;
	// Going from 64 to 25 passes through 44 and 30; the next result, 21, would overshoot and is
	// replaced by 25. Truncation makes each step smaller than the last, so the caller's loop ends.
	int next = int(double(side) * 0.7);
	return next < target ? target : next;
}
}

uint32_t* Graphics::ResampleImage(const uint32_t* src, int srcW, int srcH, int dstW, int dstH)
{
	if (!src || !image_limits::Acceptable(srcW, srcH) || !image_limits::Acceptable(dstW, dstH))
		return nullptr;
	bool shrinks = dstW < srcW || dstH < srcH;
	if (shrinks && (SteppedRatio(float(srcW) / float(dstW)) || SteppedRatio(float(srcH) / float(dstH))))
	{
		int w = srcW, h = srcH;
		// Working on a copy lets the loop free every stage alike and never touch the caller's src.
		uint32_t* current = NewPixels(w, h);
		if (!current)
			return nullptr;
		std::memcpy(current, src, size_t(w) * size_t(h) * sizeof(uint32_t));
		while (w != dstW || h != dstH)
		{
			// The sides shrink independently; one that arrives first stays at its target while the
			// other goes on.
			int nw = NextSide(w, dstW), nh = NextSide(h, dstH);
			uint32_t* next = Bilinear(current, w, h, nw, nh);
			// The old stage is released before the check, so a failed pass leaves nothing
			// allocated.
			std::free(current);
			if (!next)
				return nullptr;
			current = next;
			w = nw, h = nh;
		}
		return current;
	}
	if (dstW == srcW && dstH == srcH)
	{
		uint32_t* copy = NewPixels(dstW, dstH);
		if (copy)
			std::memcpy(copy, src, size_t(dstW) * size_t(dstH) * sizeof(uint32_t));
		return copy;
	}
	return Bilinear(src, srcW, srcH, dstW, dstH);
}

uint32_t* Graphics::ScaleNearest(const uint32_t* src, int srcW, int srcH, int dstW, int dstH)
{
	if (!src || !image_limits::Acceptable(srcW, srcH))
		return nullptr;
	uint32_t* dst = NewPixels(dstW, dstH);
	if (!dst)
		return nullptr;
	for (int Y = 0; Y < dstH; Y++)
	{
		// The product is formed in 64 bits, and since Y is below dstH the result stays below srcH.
		// Shrinking 5 rows to 2 picks rows 0 and 2.
		int64_t sy = int64_t(Y) * srcH / dstH;
		for (int X = 0; X < dstW; X++)
			dst[size_t(Y) * dstW + X] = src[size_t(sy) * srcW + size_t(int64_t(X) * srcW / dstW)];
	}
	return dst;
}

uint32_t* Graphics::ScaleDownByFactor(const uint32_t* src, int w, int h, int* outW, int* outH, int factor)
{
	if (!src || factor <= 0 || !image_limits::Acceptable(w, h))
		return nullptr;
	// Rounding up keeps a partial block at the edge: a width of 10 with factor 4 gives 3 columns,
	// the last averaged from 2 source columns.
	int W = (w + factor - 1) / factor, H = (h + factor - 1) / factor;
	uint32_t* dst = NewPixels(W, H);
	if (!dst)
		return nullptr;
	for (int Y = 0; Y < H; Y++)
		for (int X = 0; X < W; X++)
		{
			// n counts the non-black pixels. With 0 or 1 of them the sums already are the result,
			// so no division by zero arises; otherwise adding n / 2 rounds to nearest, so reds 100
			// and 101 give 101.
			int sumR = 0, sumG = 0, sumB = 0, n = 0;
			for (int y = Y * factor; y < (Y + 1) * factor && y < h; y++)
				for (int x = X * factor; x < (X + 1) * factor && x < w; x++)
				{
					uint32_t p = src[size_t(y) * w + x];
					sumR += (p >> 16) & 0xFF, sumG += (p >> 8) & 0xFF, sumB += p & 0xFF;
					if (p)
						n++;
				}
			// Black takes no part in the average, so sparse bright pixels survive.
			if (n >= 2)
				sumR = (sumR + n / 2) / n, sumG = (sumG + n / 2) / n, sumB = (sumB + n / 2) / n;
			dst[size_t(Y) * W + X] = (uint32_t(sumR) << 16) | (uint32_t(sumG) << 8) | uint32_t(sumB);
		}
	if (outW)
		*outW = W;
	if (outH)
		*outH = H;
	return dst;
}

uint32_t* Graphics::UnpackRawImage(const unsigned char* data, int w, int h, int size)
{
	if (!data || size <= 0 || !image_limits::Acceptable(w, h))
		return nullptr;
	size_t n = size_t(w) * size_t(h);
	auto* bytes = static_cast<unsigned char*>(std::calloc(n, 3));
	uint32_t* pixels = NewPixels(w, h);
	if (!bytes || !pixels)
	{
		std::free(bytes);
		std::free(pixels);
		return nullptr;
	}
	// On entry length is the capacity of the output buffer. A stream that unpacks to more than
	// that makes the call fail, and null is returned.
	unsigned int length = unsigned(n * 3);
	int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(bytes), &length,
	                                        const_cast<char*>(reinterpret_cast<const char*>(data)), unsigned(size), 0, 0);
	if (result != BZ_OK)
	{
		std::free(bytes);
		std::free(pixels);
		return nullptr;
	}
	// A short stream leaves the rest black.
	for (size_t i = 0; i < n; i++)
		pixels[i] = (uint32_t(bytes[i * 3]) << 16) | (uint32_t(bytes[i * 3 + 1]) << 8) | bytes[i * 3 + 2];
	std::free(bytes);
	return pixels;
}
