// The thumbnail image decoder and the raw image decoder on arbitrary bytes: they
// must fail cleanly, and whatever decodes must survive an encode and decode again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (1 << 20))
		return 0;
	int length = int(size);
	int w = -1, h = -1;
	uint32_t* pixels = Graphics::UnpackThumbnailImage(data, length, &w, &h);
	if (pixels)
	{
		if (w <= 0 || h <= 0)
			std::abort();
		if (w * h <= 64 * 64)
		{
			int packedSize = 0;
			unsigned char* packed = Graphics::PackThumbnailImage(pixels, w, h, &packedSize);
			if (packed)
			{
				int w2 = -1, h2 = -1;
				uint32_t* again = Graphics::UnpackThumbnailImage(packed, packedSize, &w2, &h2);
				if (!again || w2 != w || h2 != h || std::memcmp(again, pixels, sizeof(uint32_t) * w * h) != 0)
					std::abort();
				std::free(again);
				std::free(packed);
			}
		}
		std::free(pixels);
	}

	// The raw decoder takes its size from the caller: the first two bytes here.
	if (size >= 2)
	{
		int rw = data[0] % 64 + 1, rh = data[1] % 64 + 1;
		std::free(Graphics::UnpackRawImage(data + 2, rw, rh, length - 2));
	}
	return 0;
}
