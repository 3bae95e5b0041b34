// Picture carried across frames: the fire glow buffers and their kernel, the persistent
// display, and the gravity lens of the warp display.
//
// Only the parts the rest of the renderer already relies on are here so far: clearing the
// accumulation, and a lens that copies the frame as it would through a zero gravity field.
// The kernel, the spreading and decay of the fire, the persistent trails and the bending
// of the lens come with the fire-glow work.
#include <algorithm>
#include <cstring>

#include "graphics/Renderer.h"

namespace
{
constexpr int W = 629;
}

void Renderer::ClearAccumulation()
{
	std::memset(fireRed, 0, sizeof(fireRed));
	std::memset(fireGreen, 0, sizeof(fireGreen));
	std::memset(fireBlue, 0, sizeof(fireBlue));
	std::fill(persistentScreen.begin(), persistentScreen.end(), 0u);
}

void Renderer::BuildFireKernel(int size, float strength)
{
}

void Renderer::RenderFire()
{
}

void Renderer::CopyPersistentScreen()
{
}

void Renderer::FadePersistentScreen()
{
}

void Renderer::RenderGravityLens(const uint32_t* source)
{
	if (!source || !screen)
		return;
	// Column 0 and row 0 stay as the caller left them, as with the full lens.
	for (int y = 1; y < YRES; y++)
		for (int x = 1; x < XRES; x++)
		{
			uint32_t const s = source[y * W + x];
			uint32_t& d = screen[y * W + x];
			int const r = std::min(255u, ((d >> 16) & 0xFF) + ((s >> 16) & 0xFF));
			int const g = std::min(255u, ((d >> 8) & 0xFF) + ((s >> 8) & 0xFF));
			int const b = std::min(255u, (d & 0xFF) + (s & 0xFF));
			d = uint32_t(r << 16 | g << 8 | b);
		}
}

void Renderer::ApplyGravityLens()
{
	if ((displayMode & DISPLAY_WARP) && !warpScreen.empty())
		RenderGravityLens(warpScreen.data());
}
