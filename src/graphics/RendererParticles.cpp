// First half of the particle pass: the grid, which particles are drawn, the graphics
// cache, hot glow, the pixel mode against the render mode, colour modes, decoration.
#include <climits>
#include <cmath>

#include "graphics/Blend.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int W = 629; // screen row length

inline int Clamp255(int v)
{
	return v < 0 ? 0 : v > 255 ? 255 : v;
}

// Truncation toward zero; saturated (NaN to 0) so that colours pushed far out by a
// graphics function or a script's temperature stay defined before they are clamped.
inline int TruncSaturated(double v)
{
	if (v != v)
		return 0;
	if (v <= double(INT_MIN))
		return INT_MIN;
	if (v >= double(INT_MAX))
		return INT_MAX;
	return int(v);
}

// Heat, life and gradient colours replace fire and glow by a soft blur.
inline uint32_t SoftenForColourMode(uint32_t pixelMode)
{
	if (pixelMode & (FIREMODE | PMODE_GLOW))
	{
		pixelMode &= ~uint32_t(PMODE_GLOW | PMODE_BLUR | FIREMODE);
		pixelMode |= PMODE_BLUR;
	}
	return pixelMode;
}

inline int DecoBlend(int c, int deco, int a)
{
	return (c * (255 - a) + deco * a) >> 8;
}
}

void Renderer::DrawGrid()
{
	// Row lines first, then column lines, so a crossing is blended twice.
	long long const s = 4LL * gridSize;
	for (int y = 0; y < YRES; y++)
	{
		if (y % s == 0)
			for (int x = 0; x < XRES; x++)
				BlendPixelUnchecked(x, y, 100, 100, 100, 80);
		for (long long x = 0; x < XRES; x += (s > 0 ? s : -s))
			BlendPixelUnchecked(int(x), y, 100, 100, 100, 80);
	}
}

void Renderer::RenderParticles()
{
	if (!sim || !screen)
		return;
	if (gridSize)
		DrawGrid();

	Particle* const parts = sim->parts;
	Element const* const elements = sim->elements;
	uint32_t const R = renderMode;

	// The bound is read on every pass: a graphics function may create particles.
	for (int i = 0; i <= sim->lastActiveIndex; i++)
	{
		Particle& p = parts[i];
		int const t = p.type;
		if (t <= 0 || t > 255)
			continue;
		// trunc(x + 0.5) lies in 0..611 exactly when x + 0.5 lies in (-1, 612); NaN fails.
		float const fx = p.x + 0.5f, fy = p.y + 0.5f;
		if (!(fx > -1.0f && fx < float(XRES) && fy > -1.0f && fy < float(YRES)))
			continue;
		int const nx = int(fx), ny = int(fy);
		Element const& el = elements[t];
		// An energy particle hides what lies under it, except stickmen.
		if (sim->energyMap[ny][nx] && !(el.Properties & TYPE_ENERGY) && t != PT_STKM && t != PT_STKM2 && t != PT_FIGH)
			continue;

		int pixelMode = PMODE_FLAT;
		int colA = 255;
		int colR = int((el.Colour >> 16) & 0xFF), colG = int((el.Colour >> 8) & 0xFF), colB = int(el.Colour & 0xFF);
		int fireA = 0, fireR = 0, fireG = 0, fireB = 0;

		uint32_t const dcolour = p.dcolour;
		int decoA = int(dcolour >> 24), decoR = int((dcolour >> 16) & 0xFF), decoG = int((dcolour >> 8) & 0xFF),
			decoB = int(dcolour & 0xFF);
		if (decorationsEnabled && blackDecorationsOnly)
		{
			if (decoR < 6 && decoG < 6 && decoB < 6 && decoA > 249)
				decoR = decoG = decoB = 0, decoA = 255;
			else
				decoA = 0;
		}

		GraphicsCacheEntry& e = graphicsCache[t];
		bool fireAdd = false;
		if (e.isReady)
		{
			pixelMode = e.pixelMode;
			colA = e.colA, colR = e.colR, colG = e.colG, colB = e.colB;
			fireA = e.fireA, fireR = e.fireR, fireG = e.fireG, fireB = e.fireB;
			fireAdd = uint32_t(pixelMode) & FIRE_ADD;
		}
		else if (colourMode & COLOUR_BASC)
		{
			// Flat colours ask no graphics function, so they never fill the cache.
		}
		else if (!el.Graphics)
		{
			e = {1, PMODE_FLAT, 255, colR, colG, colB, 0, 0, 0, 0};
		}
		else
		{
			if (el.Graphics(this, &p, nx, ny, &pixelMode, &colA, &colR, &colG, &colB, &fireA, &fireR, &fireG, &fireB))
				e = {1, pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB};
			fireAdd = uint32_t(pixelMode) & FIRE_ADD;
		}

		// Heat, life and basic colours replace all three channels, so the glow would not show.
		if ((el.Properties & PROP_HOT_GLOW) && !(colourMode & (COLOUR_HEAT | COLOUR_LIFE | COLOUR_BASC)) &&
			p.temp > el.HighTemperature - 800.0f)
		{
			float const h = el.HighTemperature;
			float const q = p.temp > h ? 800.0f : std::trunc(p.temp + 800.0f - h);
			float const f = float(3.1415 / (double(h) + 800.0));
			float const x = q * f;
			colR = TruncSaturated(colR + std::sin(double(x)) * 226.0);
			colG = TruncSaturated(colG + std::sin(x * 4.55 + 3.14) * 34.0);
			colB = TruncSaturated(colB + std::sin(x * 2.22 + 3.14) * 64.0);
		}

		// What the render mode cannot show falls back: fire to glow, glow to blend, blur to flat.
		uint32_t pm = uint32_t(pixelMode);
		if (fireAdd && !(R & FIRE_ADD))
			pm |= PMODE_GLOW;
		if ((pm & FIRE_BLEND) && !(R & FIRE_BLEND))
			pm |= PMODE_BLUR;
		if ((pm & PMODE_BLUR) && !(R & PMODE_BLUR))
			pm |= PMODE_FLAT;
		if ((pm & PMODE_GLOW) && !(R & PMODE_GLOW))
			pm |= PMODE_BLEND;
		if (R & PMODE_BLOB)
			pm |= PMODE_BLOB;
		pm &= R;

		if (colourMode & COLOUR_HEAT)
		{
			auto const& c = heatColourTable[HeatColourEntry(p.temp)];
			colR = fireR = c[0];
			colG = fireG = c[1];
			colB = fireB = c[2];
			colA = fireA = 255;
			pm = SoftenForColourMode(pm);
		}
		else if (colourMode & COLOUR_LIFE)
		{
			int v = p.life;
			if (v > 4)
				v = int(std::sqrt(double(v)));
			colR = colG = colB = int(std::sin(v * 0.4) * 100.0 + 128.0);
			colA = 255;
			pm = SoftenForColourMode(pm);
		}
		else if (colourMode & COLOUR_BASC)
		{
			colR = int((el.Colour >> 16) & 0xFF), colG = int((el.Colour >> 8) & 0xFF), colB = int(el.Colour & 0xFF);
			pm = PMODE_FLAT;
		}

		if ((colourMode == COLOUR_DEFAULT || colourMode == COLOUR_GRAD) && decorationsEnabled && decoA)
		{
			if (!(pm & NO_DECO))
			{
				colR = DecoBlend(colR, decoR, decoA);
				colG = DecoBlend(colG, decoG, decoA);
				colB = DecoBlend(colB, decoB, decoA);
			}
			if (pm & DECO_FIRE)
			{
				fireR = DecoBlend(fireR, decoR, decoA);
				fireG = DecoBlend(fireG, decoG, decoA);
				fireB = DecoBlend(fireB, decoB, decoA);
			}
		}

		if (colourMode & COLOUR_GRAD)
		{
			double d = std::sin(double(std::trunc(p.temp - 40.0f)) * 0.05) * 16.0;
			if (!std::isfinite(d))
				d = 0.0;
			colR = TruncSaturated(colR + d);
			colG = TruncSaturated(colG + d);
			colB = TruncSaturated(colB + d);
			pm = SoftenForColourMode(pm);
		}

		ParticleLook const look{pm, Clamp255(colA), Clamp255(colR), Clamp255(colG), Clamp255(colB), Clamp255(fireA),
			Clamp255(fireR), Clamp255(fireG), Clamp255(fireB)};
		// Most particles are a flat pixel without fire: skip the general drawing for them.
		// The options bits draw nothing themselves, and without fire bits nothing is fed.
		if ((pm & ~uint32_t(OPTIONS)) == PMODE_FLAT)
			screen[ny * W + nx] = blend::Pack(look.colR, look.colG, look.colB);
		else
			DrawParticle(i, p, t, nx, ny, look);
	}
}
