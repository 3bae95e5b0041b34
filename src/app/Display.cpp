#include "app/Display.h"

#include "graphics/Graphics.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Converts one 0x00RRGGBB pixel into the surface's own layout.
uint32_t MapPixel(const SDL_PixelFormat* f, uint32_t pixel)
{
	const uint32_t r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
	return ((r >> f->Rloss) << f->Rshift) | ((g >> f->Gloss) << f->Gshift) | ((b >> f->Bloss) << f->Bshift);
}

// One frame row into factor consecutive surface rows starting at dst.
void CopyRow(const SDL_Surface* s, uint8_t* dst, int pitch, const uint32_t* src, int factor, bool sameFormat)
{
	auto* row = reinterpret_cast<uint32_t*>(dst);
	if (factor == 1 && sameFormat)
		std::memcpy(row, src, Graphics::WIDTH * sizeof(uint32_t));
	else
		for (int x = 0; x < Graphics::WIDTH; ++x)
		{
			const uint32_t p = sameFormat ? src[x] : MapPixel(s->format, src[x]);
			for (int k = 0; k < factor; ++k)
				row[x * factor + k] = p;
		}
	for (int k = 1; k < factor; ++k)
		std::memcpy(dst + size_t(k) * pitch, row, size_t(Graphics::WIDTH) * factor * sizeof(uint32_t));
}

// The window's icon: a mound of sand under a band of moss, drawn here so the
// program needs no image file. Set before the first video mode, as SDL wants.
void SetWindowIcon()
{
	constexpr int size = 32;
	SDL_Surface* icon = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
	if (!icon)
		return;
	auto* p = static_cast<uint32_t*>(icon->pixels);
	for (int y = 0; y < size; ++y)
		for (int x = 0; x < size; ++x)
		{
			const int dx = x - size / 2;
			const int top = 8 + dx * dx / 12; // the mound's outline
			uint32_t c = 0;                   // transparent above it
			if (y >= top)
				c = y < top + 4 ? 0xFF3C8C2Cu : ((x * 7 + y * 13) % 5 ? 0xFFD8B860u : 0xFFB89848u);
			p[y * (icon->pitch / 4) + x] = c;
		}
	SDL_WM_SetIcon(icon, nullptr);
	SDL_FreeSurface(icon);
}

void Blit(const uint32_t* pixels, int factor)
{
	SDL_Surface* s = Shell().screen;
	if (!s || !pixels)
		return;
	// A surface smaller than the scaled frame (a mode the system shrank, or a
	// 16-bit one) would be written past its end.
	if (s->w < Graphics::WIDTH * factor || s->h < Graphics::HEIGHT * factor || s->format->BytesPerPixel != 4)
		return;
	const bool locked = SDL_MUSTLOCK(s);
	if (locked && SDL_LockSurface(s) < 0)
		return;
	const bool sameFormat = SDL_MapRGB(s->format, 0x33, 0x55, 0x77) == 0x335577;
	const int pitch = s->pitch & ~3;
	auto* dst = static_cast<uint8_t*>(s->pixels);
	for (int y = 0; y < Graphics::HEIGHT; ++y)
		CopyRow(s, dst + size_t(y) * factor * pitch, pitch, pixels + size_t(y) * Graphics::WIDTH, factor, sameFormat);
	if (locked)
		SDL_UnlockSurface(s);
	SDL_UpdateRect(s, 0, 0, 0, 0);
}
}

ShellState& Shell()
{
	static ShellState state;
	return state;
}

int sdl_startup()
{
	if (SDL_Init(SDL_INIT_VIDEO) < 0)
	{
		std::fprintf(stderr, "Initializing SDL: %s\n", SDL_GetError());
		return 1;
	}
	if (const SDL_VideoInfo* info = SDL_GetVideoInfo())
	{
		Shell().desktopWidth = info->current_w;
		Shell().desktopHeight = info->current_h;
	}
	SDL_EnableUNICODE(1);
	// Nothing here needs the native window, so going without the window
	// manager's information (the dummy driver, a bare X server) is fine.
	SDL_SysWMinfo wm;
	SDL_VERSION(&wm.version);
	SDL_GetWMInfo(&wm);
	SetWindowIcon();
	SDL_WM_SetCaption("The Fenmoss", "Fenmoss");
	std::atexit(SDL_Quit);
	return 0;
}

SDL_Surface* set_video_mode(int scale, bool fullscreen)
{
	Shell().scale = scale;
	Shell().fullscreen = fullscreen;
	return SDL_SetVideoMode(Graphics::WIDTH * scale, Graphics::HEIGHT * scale, 32, fullscreen ? SDL_FULLSCREEN : 0);
}

void blit_frame(const uint32_t* pixels)
{
	Blit(pixels, 1);
}

void blit_frame_scaled(const uint32_t* pixels, int factor)
{
	Blit(pixels, factor);
}
