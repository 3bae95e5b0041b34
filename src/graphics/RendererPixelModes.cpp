// Second half of the particle pass: each pixel mode draws its own footprint around the
// particle, in a fixed order, then the effects and the feed of the fire buffers.
// Particles lie on 0..611 x 0..383, so only offsets to the left and above can leave
// the screen; offsets to the right and below stay inside the 629 x 424 frame.
#include <climits>
#include <cmath>
#include <cstdio>

#include "common/Random.h"
#include "graphics/Blend.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int W = 629;
constexpr int H = 424;

inline int TruncSaturated(float v)
{
	if (v != v)
		return 0;
	if (v <= float(INT_MIN))
		return INT_MIN;
	if (v >= float(INT_MAX))
		return INT_MAX;
	return int(v);
}

// The alpha of a spark arm is not capped (the add saturates); past 65536 every add of a
// non-zero channel gives 255 anyway, so capping there keeps the products in range.
inline int SparkAlpha(float g)
{
	return g >= 65536.0f ? 65536 : int(g);
}
}

void Renderer::DrawParticle(int i, const Particle& p, int t, int nx, int ny, const ParticleLook& look)
{
	uint32_t const pm = look.pixelMode;
	int const cr = look.colR, cg = look.colG, cb = look.colB, ca = look.colA;

	if ((pm & EFFECT_LINES) && t == PT_SOAP && (p.ctype & 7) == 7 && p.tmp >= 0 && p.tmp < NPART)
	{
		Particle const& q = sim->parts[p.tmp];
		DrawLine(nx, ny, TruncSaturated(q.x + 0.5f), TruncSaturated(q.y + 0.5f), cr, cg, cb, ca);
	}

	if (pm & PSPEC_STICKMAN)
	{
		// Only the stickman elements have legs to draw; anything else asking for them is not drawn at all.
		if (t != PT_STKM && t != PT_STKM2 && t != PT_FIGH)
			return;
		DrawStickman(p, t, nx, ny, look);
	}

	if (pm & PMODE_FLAT)
		screen[ny * W + nx] = blend::Pack(cr, cg, cb);
	if (pm & PMODE_BLEND)
		BlendPixelUnchecked(nx, ny, cr, cg, cb, ca);
	if (pm & PMODE_ADD)
		AddPixelUnchecked(nx, ny, cr, cg, cb, ca);

	if (pm & PMODE_BLOB)
	{
		screen[ny * W + nx] = blend::Pack(cr, cg, cb);
		BlendPixelUnchecked(nx + 1, ny, cr, cg, cb, 223);
		if (nx > 0)
			BlendPixelUnchecked(nx - 1, ny, cr, cg, cb, 223);
		BlendPixelUnchecked(nx, ny + 1, cr, cg, cb, 223);
		if (ny > 0)
			BlendPixelUnchecked(nx, ny - 1, cr, cg, cb, 223);
		if (ny > 0)
			BlendPixelUnchecked(nx + 1, ny - 1, cr, cg, cb, 112);
		if (nx > 0 && ny > 0)
			BlendPixelUnchecked(nx - 1, ny - 1, cr, cg, cb, 112);
		BlendPixelUnchecked(nx + 1, ny + 1, cr, cg, cb, 112);
		if (nx > 0)
			BlendPixelUnchecked(nx - 1, ny + 1, cr, cg, cb, 112);
	}

	if (pm & PMODE_GLOW)
	{
		// A cross of radius 5 plus a diamond with its tips cut off.
		AddPixelUnchecked(nx, ny, cr, cg, cb, 192 * ca / 255);
		int const near = 96 * ca / 255;
		AddPixelUnchecked(nx + 1, ny, cr, cg, cb, near);
		if (nx > 0)
			AddPixelUnchecked(nx - 1, ny, cr, cg, cb, near);
		AddPixelUnchecked(nx, ny + 1, cr, cg, cb, near);
		if (ny > 0)
			AddPixelUnchecked(nx, ny - 1, cr, cg, cb, near);
		int const a5 = ca / 51;
		for (int x = 1; x <= 5; x++)
		{
			if (ny - x >= 0)
				AddPixelUnchecked(nx, ny - x, cr, cg, cb, a5);
			AddPixelUnchecked(nx, ny + x, cr, cg, cb, a5);
			if (nx - x >= 0)
				AddPixelUnchecked(nx - x, ny, cr, cg, cb, a5);
			AddPixelUnchecked(nx + x, ny, cr, cg, cb, a5);
			for (int y = 1; y <= 5 && x + y <= 7; y++)
			{
				if (ny - y >= 0)
					AddPixelUnchecked(nx + x, ny - y, cr, cg, cb, a5);
				if (nx - x >= 0)
					AddPixelUnchecked(nx - x, ny + y, cr, cg, cb, a5);
				AddPixelUnchecked(nx + x, ny + y, cr, cg, cb, a5);
				if (nx - x >= 0 && ny - y >= 0)
					AddPixelUnchecked(nx - x, ny - y, cr, cg, cb, a5);
			}
		}
	}

	if (pm & PMODE_BLUR)
	{
		// Three stacked diamonds of blends: radius 1 at 30, radius 3 at 20, the ring at 2 at 10.
		for (int x = -3; x <= 3; x++)
		{
			if (nx + x < 0)
				continue;
			for (int y = -3; y <= 3; y++)
			{
				if (ny + y < 0)
					continue;
				int const d = (x < 0 ? -x : x) + (y < 0 ? -y : y);
				if (d > 3)
					continue;
				uint32_t& px = screen[(ny + y) * W + nx + x];
				if (d < 2)
					px = blend::Blend(px, cr, cg, cb, 30);
				if (d >= 1)
					px = blend::Blend(px, cr, cg, cb, 20);
				if (d == 2)
					px = blend::Blend(px, cr, cg, cb, 10);
			}
		}
	}

	if (pm & PMODE_SPARK)
	{
		// Flickers even at life 0: the random part alone.
		float g = float(static_cast<long long>(Rand() % 20) + 4LL * p.life);
		for (int x = 0; g > 0.5f; x++)
		{
			int const a = SparkAlpha(g);
			if (nx + x <= W - 1)
				AddPixelUnchecked(nx + x, ny, cr, cg, cb, a);
			if (nx - x >= 0)
				AddPixelUnchecked(nx - x, ny, cr, cg, cb, a);
			if (ny + x <= H - 1)
				AddPixelUnchecked(nx, ny + x, cr, cg, cb, a);
			if (ny - x >= 0)
				AddPixelUnchecked(nx, ny - x, cr, cg, cb, a);
			g *= 0.6666667f;
		}
	}

	// Flares: a blended spot growing with speed, then four additive arms that fade by shrink per pixel.
	auto flare = [&](float shrink) {
		float g = (std::fabs(p.vx) + std::fabs(p.vy)) * 17.0f + float(Rand() % 20);
		if (!(g >= 0.0f))
			return; // a NaN velocity has no size
		BlendPixelUnchecked(nx, ny, cr, cg, cb, g * 4.0f > 255.0f ? 255 : int(g * 4.0f));
		int const side = g * 2.0f > 255.0f ? 255 : int(g * 2.0f);
		BlendPixelUnchecked(nx + 1, ny, cr, cg, cb, side);
		if (nx > 0)
			BlendPixelUnchecked(nx - 1, ny, cr, cg, cb, side);
		BlendPixelUnchecked(nx, ny + 1, cr, cg, cb, side);
		if (ny > 0)
			BlendPixelUnchecked(nx, ny - 1, cr, cg, cb, side);
		if (g > 255.0f)
			g = 255.0f;
		int const corner = int(g);
		if (ny > 0)
			BlendPixelUnchecked(nx + 1, ny - 1, cr, cg, cb, corner);
		if (nx > 0 && ny > 0)
			BlendPixelUnchecked(nx - 1, ny - 1, cr, cg, cb, corner);
		BlendPixelUnchecked(nx + 1, ny + 1, cr, cg, cb, corner);
		if (nx > 0)
			BlendPixelUnchecked(nx - 1, ny + 1, cr, cg, cb, corner);
		for (int x = 1; g > 0.5f; x++)
		{
			int const a = int(g);
			if (nx + x <= W - 1)
				AddPixelUnchecked(nx + x, ny, cr, cg, cb, a);
			if (nx - x >= 0)
				AddPixelUnchecked(nx - x, ny, cr, cg, cb, a);
			if (ny + x <= H - 1)
				AddPixelUnchecked(nx, ny + x, cr, cg, cb, a);
			if (ny - x >= 0)
				AddPixelUnchecked(nx, ny - x, cr, cg, cb, a);
			g *= shrink;
		}
	};
	if (pm & PMODE_FLARE)
		flare(0.8333333f);
	if (pm & PMODE_LFLARE)
		flare(0.990099f);

	if (pm & EFFECT_GRAVIN)
		DrawPortalDots(p, nx, ny, look, PT_PRTI);
	if (pm & EFFECT_GRAVOUT)
		DrawPortalDots(p, nx, ny, look, PT_PRTO);
	if ((pm & EFFECT_DBGLINES) && cursorX == nx && cursorY == ny && showLinkLines)
		DrawLinkLines(p, t);

	if (look.fireA)
		FeedFire(nx, ny, look);
}

void Renderer::DrawStickman(const Particle& p, int t, int nx, int ny, const ParticleLook& look)
{
	StickmanState const& s = t == PT_STKM ? sim->player1 : t == PT_STKM2 ? sim->player2 : sim->fighters[p.tmp & 0xFF];

	if (cursorX >= nx - 2 && cursorX <= nx + 2 && cursorY >= ny - 2 && cursorY <= ny + 2)
	{
		char health[16];
		std::snprintf(health, sizeof health, "%3d", p.life);
		int const x = cursorX - (p.life >= 100 ? 8 : p.life >= 10 ? 10 : 12);
		DrawText(x, cursorY - 12, health, 255, 255, 255, 255);
	}

	int headR = look.colR, headG = look.colG, headB = look.colB;
	int legR = look.colR, legG = look.colG, legB = look.colB;
	if (colourMode != COLOUR_HEAT)
	{
		// The head shows what the stickman carries.
		if (s.element > 0 && s.element < 256)
		{
			uint32_t const c = sim->elements[s.element].Colour;
			headR = int((c >> 16) & 0xFF), headG = int((c >> 8) & 0xFF), headB = int(c & 0xFF);
		}
		else
			headR = 128, headG = 128, headB = 255;
		if (t == PT_STKM2)
			legR = 100, legG = 100, legB = 255;
		else
			legR = legG = legB = 255;
	}

	if (t == PT_FIGH)
	{
		DrawLineOpaque(nx, ny + 2, nx + 2, ny, headR, headG, headB);
		DrawLineOpaque(nx + 2, ny, nx, ny - 2, headR, headG, headB);
		DrawLineOpaque(nx, ny - 2, nx - 2, ny, headR, headG, headB);
		DrawLineOpaque(nx - 2, ny, nx, ny + 2, headR, headG, headB);
	}
	else
	{
		DrawLineOpaque(nx - 2, ny + 2, nx + 2, ny + 2, headR, headG, headB);
		DrawLineOpaque(nx - 2, ny - 2, nx + 2, ny - 2, headR, headG, headB);
		DrawLineOpaque(nx - 2, ny - 2, nx - 2, ny + 2, headR, headG, headB);
		DrawLineOpaque(nx + 2, ny - 2, nx + 2, ny + 2, headR, headG, headB);
	}

	// Leg points may hold anything (scripts); the lines clip per pixel.
	float const* legs = s.legs;
	int const knee1X = TruncSaturated(legs[0]), knee1Y = TruncSaturated(legs[1]);
	int const foot1X = TruncSaturated(legs[4]), foot1Y = TruncSaturated(legs[5]);
	int const knee2X = TruncSaturated(legs[8]), knee2Y = TruncSaturated(legs[9]);
	int const foot2X = TruncSaturated(legs[12]), foot2Y = TruncSaturated(legs[13]);
	DrawLineOpaque(nx, ny + 3, knee1X, knee1Y, legR, legG, legB);
	DrawLineOpaque(knee1X, knee1Y, foot1X, foot1Y, legR, legG, legB);
	DrawLineOpaque(nx, ny + 3, knee2X, knee2Y, legR, legG, legB);
	DrawLineOpaque(knee2X, knee2Y, foot2X, foot2Y, legR, legG, legB);
}

void Renderer::DrawPortalDots(const Particle& p, int nx, int ny, const ParticleLook& look, int hidingElement)
{
	// Four dots orbit a portal: distances in the bytes of life, angles in those of ctype.
	int distances[4], angles[4];
	Simulation::SplitOrbitBytes(p.life, p.ctype, distances, angles);
	for (int r = 0; r < 4; r++)
	{
		float const dist = float(distances[r]) * 0.0625f;
		float const angle = float(angles[r]) * 0.024609141f;
		int const x = nx + int(dist * std::cos(double(angle)));
		int const y = ny + int(dist * std::sin(double(angle)));
		if (x >= 1 && x <= XRES - 1 && y >= 1 && y <= YRES - 1 && TYP(sim->partMap[y][x]) != hidingElement)
			AddPixelUnchecked(x, y, look.colR, look.colG, look.colB, 255 - distances[r]);
	}
}

void Renderer::DrawLinkLines(const Particle& p, int t)
{
	// Portals link to their opposite kind on the same channel; anything else to its own kind.
	int const partner = t == PT_PRTI ? PT_PRTO : t == PT_PRTO ? PT_PRTI : t;
	Particle const* parts = sim->parts;
	for (int j = 0; j < NPART; j++)
		if (parts[j].type && parts[j].type == partner && parts[j].tmp == p.tmp)
			XorLine(cursorX, cursorY, TruncSaturated(parts[j].x + 0.5f), TruncSaturated(parts[j].y + 0.5f));
}

void Renderer::FeedFire(int nx, int ny, const ParticleLook& look)
{
	int const cx = nx / CELL, cy = ny / CELL;
	uint8_t& red = fireRed[cy][cx];
	uint8_t& green = fireGreen[cy][cx];
	uint8_t& blue = fireBlue[cy][cx];
	int a = look.fireA;
	if (look.pixelMode & FIRE_BLEND)
	{
		a /= 2;
		red = uint8_t((look.fireR * a + red * (255 - a)) >> 8);
		green = uint8_t((look.fireG * a + green * (255 - a)) >> 8);
		blue = uint8_t((look.fireB * a + blue * (255 - a)) >> 8);
		if (a == 0)
			return;
	}
	if (look.pixelMode & FIRE_ADD)
	{
		a /= 8;
		int const r = red + ((look.fireR * a) >> 8), g = green + ((look.fireG * a) >> 8), b = blue + ((look.fireB * a) >> 8);
		red = uint8_t(r > 255 ? 255 : r);
		green = uint8_t(g > 255 ? 255 : g);
		blue = uint8_t(b > 255 ? 255 : b);
	}
}
