#pragma once

// The colour rules of the built-in elements whose look follows their particle's own fields.
// Their graphics functions answer with these, and the renderer applies the same rules in its
// particle loop, so the common particles of a world need no call through a function pointer.
#include <cstdint>

#include "common/Maths.h"
#include "simulation/Particle.h"
#include "simulation/RendererView.h" // the pixel-mode bits
#include "simulation/elements/ElementCommon.h" // TruncSat

// Wood darkens with the hottest temperature it reached (kept in tmp once it chars) and turns
// blue below freezing. r, g, b come in as the element's colour; the pixel stays flat.
[[gnu::always_inline]] inline void WoodColour(Particle& p, int& r, int& g, int& b)
{
	float const m = double(p.temp) > double(p.tmp) ? p.temp : float(p.tmp);
	if (m > 400.0f)
	{
		r -= TruncSat(clamp_float((m - 400.0f) * 0.33333334f, 0.0f, 172.0f));
		g -= TruncSat(clamp_float((m - 400.0f) * 0.25f, 0.0f, 140.0f));
		b -= TruncSat(clamp_float((m - 400.0f) * 0.05f, 0.0f, 44.0f));
		// Charring is remembered, but only while the wood is being drawn.
		if (m > 550.0f)
			p.tmp = TruncSat(m);
	}
	if (m < 273.0f)
	{
		r -= TruncSat(clamp_float((273.0f - m) * 0.2f, 0.0f, 40.0f));
		g += TruncSat(clamp_float((273.0f - m) * 0.25f, 0.0f, 40.0f));
		b += TruncSat(clamp_float(float(double(273.0f - m) * 2.0 / 3.0), 0.0f, 150.0f));
	}
}

// A plant browns with the hottest temperature it reached (tmp2 keeps it after cooling) and
// pales below freezing. r, g, b come in as the element's colour; the pixel stays flat.
[[gnu::always_inline]] inline void PlantColour(const Particle& p, int& r, int& g, int& b)
{
	float const m = double(p.temp) > double(p.tmp2) ? p.temp : float(p.tmp2);
	if (m > 300.0f)
	{
		r += TruncSat(clamp_float((m - 300.0f) * 0.2f, 0.0f, 58.0f));
		g -= TruncSat(clamp_float((m - 300.0f) * 0.5f, 0.0f, 102.0f));
		b += TruncSat(clamp_float((m - 300.0f) * 0.2f, 0.0f, 70.0f));
	}
	if (m < 273.0f)
	{
		g += TruncSat(clamp_float((273.0f - m) * 0.25f, 0.0f, 255.0f));
		b += TruncSat(clamp_float(float(double(273.0f - m) * 2.0 / 3.0), 0.0f, 255.0f));
	}
}

// A flame is its glow alone, coloured from the flame palette by its life.
[[gnu::always_inline]] inline void FlameLook(const Particle& p, const uint8_t* flamePalette, int& pixelMode, int& r, int& g, int& b,
	int& fireA, int& fireR, int& fireG, int& fireB)
{
	int const entry = int(clamp_float(clamp_float(float(p.life), 0.0f, 200.0f) * 3.0f, 0.0f, 597.0f));
	r = flamePalette[entry];
	g = flamePalette[entry + 1];
	b = flamePalette[entry + 2];
	fireA = 255;
	fireR = r;
	fireG = g;
	fireB = b;
	pixelMode = FIRE_ADD; // the glow alone, no pixel
}
