// First half of the particle pass: the grid, which particles are drawn, the graphics
// cache, hot glow, the pixel mode against the render mode, colour modes, decoration.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/Blend.h"
#include "graphics/Renderer.h"
#include "simulation/ElementList.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementColours.h"
#include "simulation/elements/Elements.h"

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

// The pass is compiled for each common colour mode, so their tests fold away; any other mix
// of colour bits (a script may set one) reads the mode as it goes. Most particles skip the
// general look through a per-element table: an element with a kept answer and nothing of
// the particle's own to add gets its final look once per run, not per particle.
namespace
{
constexpr uint32_t ANY_COLOURS = 0xFFFFFFFFu; // the colour mode read from the renderer
// Table entries above the 24 bits of a packed colour.
constexpr uint32_t KEPT_LOOK = 0x40000000u; // more than a flat pixel: the element's look, as planned
constexpr uint32_t BLENDS_FIRE = 0x20000000u; // a haze only, blended into the fire glow, as planned
constexpr uint32_t ASKS_GRAPHICS = 0x10000000u; // a trusted graphics function, asked per particle
constexpr uint32_t FLAT_PIXELS = 0x01000000u; // entries below this are flat pixels
constexpr uint32_t NOT_PLAIN = 0x80000000u; // the general look, per particle
// With any entry but NOT_PLAIN: the particle's own hot glow or (in a careful run) the kept
// answer must be tested first. Without it the entry holds for every undecorated particle.
constexpr uint32_t CHECKS = 0x08000000u;

// What the render mode cannot show falls back: fire to glow, glow to blend, blur to flat.
inline uint32_t ShownPixelMode(uint32_t pm, uint32_t R)
{
	if ((pm & FIRE_ADD) && !(R & FIRE_ADD))
		pm |= PMODE_GLOW;
	if ((pm & FIRE_BLEND) && !(R & FIRE_BLEND))
		pm |= PMODE_BLUR;
	if ((pm & PMODE_BLUR) && !(R & PMODE_BLUR))
		pm |= PMODE_FLAT;
	if ((pm & PMODE_GLOW) && !(R & PMODE_GLOW))
		pm |= PMODE_BLEND;
	if (R & PMODE_BLOB)
		pm |= PMODE_BLOB;
	return pm & R;
}

// The options bits draw nothing themselves, and without fire bits nothing is fed.
inline bool IsFlatPixel(uint32_t pm)
{
	return (pm & ~uint32_t(OPTIONS)) == PMODE_FLAT;
}

// Fire bits alone draw nothing but the fire feed.
inline bool OnlyFeedsFire(uint32_t pm)
{
	return (pm & ~uint32_t(OPTIONS | FIREMODE)) == 0;
}

// Whether f is the graphics function of a built-in element that reads only its particle and
// the palettes: it changes no renderer setting, kept answer or element record, so what a
// run planned still holds after it. PIPE and PPIP draw what they carry with that element's
// function, which may be a script's.
bool TrustedGraphics(GraphicsFunc f)
{
	// Trivially destructible: the thumbnail worker may still draw while the process exits.
	struct Sorted
	{
		std::array<uintptr_t, PT_NUM + 1> at;
		size_t count;
	};
	static const Sorted trusted = [] {
		std::vector<Element> const list = make_element_list();
		Sorted out{};
		out.at[out.count++] = reinterpret_cast<uintptr_t>(&Element::defaultGraphics);
		for (int t = 0; t < int(list.size()) && t < PT_NUM; t++)
			if (list[t].Graphics && t != PT_PIPE && t != PT_PPIP)
				out.at[out.count++] = reinterpret_cast<uintptr_t>(list[t].Graphics);
		// A carrier's function is left out even where another element shares it.
		auto const end = std::remove_if(out.at.begin(), out.at.begin() + out.count, [&](uintptr_t g) {
			return g == reinterpret_cast<uintptr_t>(list[PT_PIPE].Graphics)
				|| g == reinterpret_cast<uintptr_t>(list[PT_PPIP].Graphics);
		});
		out.count = size_t(end - out.at.begin());
		std::sort(out.at.begin(), out.at.begin() + out.count);
		return out;
	}();
	return f && std::binary_search(trusted.at.begin(), trusted.at.begin() + trusted.count, reinterpret_cast<uintptr_t>(f));
}

// The built-in graphics functions whose rule the pass applies itself, sparing the call: the
// common answers of a world of wood, plants and flames.
enum class ColourRule : uint8_t
{
	CALL, // none: the function is called
	WOOD,
	PLANT,
	FLAME
};

ColourRule RuleOf(GraphicsFunc f)
{
	if (f == &Element_WOOD::graphics)
		return ColourRule::WOOD;
	if (f == &Element_PLNT::graphics)
		return ColourRule::PLANT;
	if (f == &Element_FIRE::graphics)
		return ColourRule::FLAME;
	return ColourRule::CALL;
}

// Per row of the energy map, whether it holds anything; a row without energy particles
// hides nothing, and most rows have none. Says whether any row does.
bool FindEnergyRows(bool (&rows)[YRES], const uint32_t (&map)[YRES][XRES])
{
	bool any = false;
	for (int y = 0; y < YRES; y++)
	{
#if defined(__SSE2__)
		static_assert(XRES % 4 == 0, "whole groups of four per row");
		__m128i set = _mm_setzero_si128();
		for (int x = 0; x < XRES; x += 4)
			set = _mm_or_si128(set, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&map[y][x])));
		rows[y] = _mm_movemask_epi8(_mm_cmpeq_epi32(set, _mm_setzero_si128())) != 0xFFFF;
#else
		uint32_t set = 0;
		for (int x = 0; x < XRES; x++)
			set |= map[y][x];
		rows[y] = set != 0;
#endif
		any = any || rows[y];
	}
	return any;
}

// heatColourTable as packed pixels, for the heat display's plain pixels.
const std::array<uint32_t, 1024>& HeatPixels()
{
	static const std::array<uint32_t, 1024> pixels = [] {
		std::array<uint32_t, 1024> out{};
		for (size_t e = 0; e < out.size(); e++)
			out[e] = blend::Pack(heatColourTable[e][0], heatColourTable[e][1], heatColourTable[e][2]);
		return out;
	}();
	return pixels;
}

// The pixel of a coordinate when it lies on the simulation area, else a value outside
// 0..limit - 1: trunc(v) lies in 0..limit - 1 exactly when v lies in (-1, limit); NaN fails.
inline int PixelOrOutside(float v, int limit)
{
#if defined(__SSE2__)
	(void)limit;
	return _mm_cvtt_ss2si(_mm_set_ss(v)); // INT_MIN when out of the int range
#else
	return v > -1.0f && v < float(limit) ? int(v) : -1;
#endif
}
}

// FeedFire's FIRE_BLEND step for a look without FIRE_ADD, its colour terms taken out.
struct Renderer::BlendedFire
{
	int red, green, blue; // fire colour times the halved alpha
	int keep;             // 255 - the halved alpha: the weight of the cell's own glow
};

// What the general look has decided for a particle before the render and colour modes.
struct Renderer::RawLook
{
	int pixelMode;
	int colA, colR, colG, colB;
	int fireA, fireR, fireG, fireB;
	uint32_t deco; // the decoration as blended (alpha, red, green, blue bytes)
};

// One run of the particle loop under fixed colour settings. A graphics function (a script's)
// may change them; the run then ends and the next one starts at the following particle.
struct Renderer::ParticlePass
{
	uint32_t renderMode;        // the frame's, read once when the frame began
	uint32_t colourMode;        // as set when the run began
	int32_t decorationsEnabled; // as set when the run began
	bool blackDecorationsOnly;  // as set when the run began
	uint32_t decorated;         // dcolour bits that send a particle the general way
	uint32_t pixel[256];        // per element: its kept answer's flat pixel, KEPT_LOOK or NOT_PLAIN
	float glowAbove[256];       // per element: the hot glow shows above this temperature
	ParticleLook look[256];     // per element whose entry is KEPT_LOOK: its final look
	BlendedFire blend[256];     // per element whose entry is BLENDS_FIRE: its part of the blend
	bool runs[256];             // per element whose entry is KEPT_LOOK: DrawsInRuns of its look
	// Whether the run started after an untrusted graphics function ran this frame: a script's
	// may clear kept answers and change element records, so the run then checks the kept
	// answer per particle and plans no ASKS_GRAPHICS entries.
	bool careful;
	bool trusted[256];          // per element: TrustedGraphics of its function (not when careful)
	RawLook base[256];          // per element whose entry is ASKS_GRAPHICS: the look before its function
	GraphicsFunc graphics[256]; // the same elements' functions
	ColourRule rule[256];       // and how the pass applies them
	uint32_t const* heatPixels; // HeatPixels(), in heat colours
	bool showsFireAdd;          // FIRE_ADD alone shows as itself under the render mode
	uint32_t shownFlat;         // what PMODE_FLAT shows as under the render mode
	bool flatShowsFlat;         // and whether that is a flat pixel

	bool Changed(const Renderer& r) const
	{
		return r.colourMode != colourMode || r.decorationsEnabled != decorationsEnabled ||
			r.blackDecorationsOnly != blackDecorationsOnly;
	}
};

// How the particles of element t draw in this run when nothing of their own changes their
// look. Kept answers qualify (basic colours ask for none), and so does a trusted graphics
// function asked per particle, whose answer is then mostly a flat pixel drawn at once.
template <uint32_t Colours>
void Renderer::PlanPlainPixel(ParticlePass& pass, int t) const
{
	PlanLook<Colours>(pass, t);
	uint32_t& entry = pass.pixel[t];
	bool const tests = (pass.careful && Colours != COLOUR_BASC) || !(pass.glowAbove[t] == INFINITY);
	if (entry != NOT_PLAIN && tests)
		entry |= CHECKS;
}

template <uint32_t Colours>
void Renderer::PlanLook(ParticlePass& pass, int t) const
{
	pass.pixel[t] = NOT_PLAIN;
	pass.glowAbove[t] = INFINITY;
	pass.runs[t] = false;
	Element const& el = sim->elements[t];
	if constexpr (Colours == COLOUR_BASC)
	{
		pass.pixel[t] = blend::Pack(int((el.Colour >> 16) & 0xFF), int((el.Colour >> 8) & 0xFF), int(el.Colour & 0xFF));
		return;
	}
	GraphicsCacheEntry const& e = graphicsCache[t];
	if (!(Colours == COLOUR_DEFAULT || Colours == COLOUR_HEAT))
		return;
	if (!e.isReady)
	{
		// Heat colours soften no flat pixel; what else a flat answer shows as they may soften.
		if (!pass.careful && el.Graphics && pass.trusted[t] &&
			(Colours == COLOUR_DEFAULT || IsFlatPixel(ShownPixelMode(PMODE_FLAT, pass.renderMode))))
		{
			pass.pixel[t] = ASKS_GRAPHICS;
			pass.base[t] = {PMODE_FLAT, 255, int((el.Colour >> 16) & 0xFF), int((el.Colour >> 8) & 0xFF),
				int(el.Colour & 0xFF), 0, 0, 0, 0, 0};
			pass.graphics[t] = el.Graphics;
			pass.rule[t] = RuleOf(el.Graphics);
			if (Colours == COLOUR_DEFAULT && (el.Properties & PROP_HOT_GLOW))
				pass.glowAbove[t] = el.HighTemperature - 800.0f;
		}
		return;
	}
	uint32_t pm = ShownPixelMode(uint32_t(e.pixelMode), pass.renderMode);
	if (Colours == COLOUR_HEAT)
	{
		if (IsFlatPixel(SoftenForColourMode(pm)))
			pass.pixel[t] = 0; // the temperature decides the colour
		return;
	}
	if (IsFlatPixel(pm))
		pass.pixel[t] = blend::PackClamped(e.colR, e.colG, e.colB);
	else
	{
		pass.pixel[t] = KEPT_LOOK;
		pass.look[t] = {pm, Clamp255(e.colA), Clamp255(e.colR), Clamp255(e.colG), Clamp255(e.colB),
			Clamp255(e.fireA), Clamp255(e.fireR), Clamp255(e.fireG), Clamp255(e.fireB)};
		// A gas's haze: each particle only blends the same colour into its fire cell.
		ParticleLook const& l = pass.look[t];
		pass.runs[t] = DrawsInRuns(l);
		if (OnlyFeedsFire(pm) && (pm & FIREMODE) == FIRE_BLEND && l.fireA)
		{
			int const a = l.fireA / 2;
			pass.pixel[t] = BLENDS_FIRE;
			pass.blend[t] = {l.fireR * a, l.fireG * a, l.fireB * a, 255 - a};
		}
	}
	if (el.Properties & PROP_HOT_GLOW)
		pass.glowAbove[t] = el.HighTemperature - 800.0f;
}

// A look that is more than a flat pixel. Fire bits alone (a gas's haze) draw no pixel: the
// particle only feeds the fire glow.
inline void Renderer::DrawFinalLook(int i, const Particle& p, int t, int nx, int ny, const ParticleLook& look)
{
	if (!OnlyFeedsFire(look.pixelMode))
		DrawParticle(i, p, t, nx, ny, look);
	else if (look.fireA)
		FeedFire(nx, ny, look);
}

// Particle i and those after it that continue its row, each one pixel to the right of the
// one before, of the same element and undecorated: their planned look, with nothing of their
// own to test, is the same, so they are drawn as one run. Returns how many were drawn.
// A particle over energy (energyRow, if any, is its row of the energy map) ends the run.
int Renderer::DrawLookRun(int i, int last, int t, int nx, int ny, const uint32_t* energyRow, const ParticlePass& pass)
{
	// Below this a run costs more than the particles one by one; DrawRun needs 7.
	constexpr int SHORTEST = 8;
	Particle const* const parts = sim->parts;
	int n = 1;
	for (; i + n <= last && nx + n < XRES; n++)
	{
		Particle const& q = parts[i + n];
		if (q.type != t || (q.dcolour & pass.decorated) || PixelOrOutside(q.y + 0.5f, YRES) != ny ||
			PixelOrOutside(q.x + 0.5f, XRES) != nx + n || (energyRow && energyRow[nx + n]))
			break;
	}
	ParticleLook const& look = pass.look[t];
	if (n >= SHORTEST)
		DrawRun(nx, n, ny, look);
	else
		for (int k = 0; k < n; k++)
			DrawParticle(i + k, parts[i + k], t, nx + k, ny, look);
	return n;
}

// FeedFire of a planned haze, the same sums with the colour terms made once.
inline void Renderer::BlendFire(int nx, int ny, const BlendedFire& f)
{
	unsigned const cx = unsigned(nx) / CELL, cy = unsigned(ny) / CELL;
	uint8_t& red = fireRed[cy][cx];
	uint8_t& green = fireGreen[cy][cx];
	uint8_t& blue = fireBlue[cy][cx];
	red = uint8_t((f.red + red * f.keep) >> 8);
	green = uint8_t((f.green + green * f.keep) >> 8);
	blue = uint8_t((f.blue + blue * f.keep) >> 8);
}

// How a run of the particle loop ended.
enum class Renderer::RunEnd
{
	NONE,       // the particle is drawn; the run goes on
	NEW_RUN,    // the colour settings changed: a new run plans under them
	CAREFUL_RUN // an untrusted graphics function ran: a careful run takes over
};

void Renderer::RenderParticles()
{
	if (!sim || !screen)
		return;
	if (gridSize)
		DrawGrid();
	uint32_t const R = renderMode;
	bool careful = false;
	// Once a frame: only a careful run (which reads the map itself) follows a function that
	// could add energy.
	bool energyRows[YRES];
	bool const* const rows = FindEnergyRows(energyRows, sim->energyMap) ? energyRows : nullptr;
	for (int first = 0; first >= 0;)
	{
		switch (colourMode)
		{
		case COLOUR_DEFAULT:
			first = RenderParticlesWith<COLOUR_DEFAULT>(first, R, careful, rows);
			break;
		case COLOUR_HEAT:
			first = RenderParticlesWith<COLOUR_HEAT>(first, R, careful, rows);
			break;
		case COLOUR_LIFE:
			first = RenderParticlesWith<COLOUR_LIFE>(first, R, careful, rows);
			break;
		case COLOUR_GRAD:
			first = RenderParticlesWith<COLOUR_GRAD>(first, R, careful, rows);
			break;
		case COLOUR_BASC:
			first = RenderParticlesWith<COLOUR_BASC>(first, R, careful, rows);
			break;
		default:
			first = RenderParticlesWith<ANY_COLOURS>(first, R, careful, rows);
			break;
		}
	}
}

template <uint32_t Colours>
int Renderer::RenderParticlesWith(int first, uint32_t R, bool& careful, const bool* energyRows)
{
	// Without energy anywhere the loop need not look at the energy map.
	return careful ? RenderParticlesFrom<Colours, true, true>(first, R, careful, energyRows)
		: energyRows ? RenderParticlesFrom<Colours, false, true>(first, R, careful, energyRows)
					 : RenderParticlesFrom<Colours, false, false>(first, R, careful, energyRows);
}

// Draws the particles from slot `first` on; returns the slot a new run starts at, or -1.
// Sets careful when the new run must be a careful one.
template <uint32_t Colours, bool Careful, bool Energy>
int Renderer::RenderParticlesFrom(int first, uint32_t R, bool& careful, const bool* energyRows)
{
	ParticlePass pass;
	pass.renderMode = R;
	pass.colourMode = colourMode;
	pass.decorationsEnabled = decorationsEnabled;
	pass.blackDecorationsOnly = blackDecorationsOnly;
	pass.careful = Careful;
	pass.showsFireAdd = ShownPixelMode(FIRE_ADD, R) == uint32_t(FIRE_ADD);
	pass.shownFlat = ShownPixelMode(PMODE_FLAT, R);
	pass.flatShowsFlat = IsFlatPixel(pass.shownFlat);
	pass.heatPixels = Colours == COLOUR_HEAT ? HeatPixels().data() : nullptr;
	bool const decorates = (colourMode == COLOUR_DEFAULT || colourMode == COLOUR_GRAD) && decorationsEnabled;
	pass.decorated = decorates ? 0xFF000000u : 0u;
	for (int t = 0; t < 256; t++)
	{
		pass.trusted[t] = !Careful && TrustedGraphics(sim->elements[t].Graphics);
		PlanPlainPixel<Colours>(pass, t);
	}


	// Locals, as the stores into the screen could alias every field read through this.
	uint32_t const* const heatPixels = pass.heatPixels;
	Simulation* const s = sim;
	Particle* const parts = s->parts;
	Element const* const elements = s->elements;
	uint32_t const(*const energy)[XRES] = s->energyMap;
	uint32_t* const out = screen;
	GraphicsCacheEntry const* const cache = graphicsCache;

	// Only a graphics function may create particles and move the bound.
	int last = s->lastActiveIndex;
	// The record goes along by pointer, as a run moves the slot on by more than one.
	Particle* at = parts + first;
	for (int i = first; i <= last; i++, at++)
	{
		Particle& p = *at;
		int const t = p.type;
		if (unsigned(t - 1) > 254u)
			continue;
		int const nx = PixelOrOutside(p.x + 0.5f, XRES), ny = PixelOrOutside(p.y + 0.5f, YRES);
		if (unsigned(nx) >= unsigned(XRES) || unsigned(ny) >= unsigned(YRES)) [[unlikely]]
			continue;
		// An energy particle hides what lies under it, except stickmen.
		if (Energy && (Careful || energyRows[ny]) && energy[ny][nx] && !(elements[t].Properties & TYPE_ENERGY) &&
			t != PT_STKM && t != PT_STKM2 && t != PT_FIGH)
			continue;

		// The planned look holds while the kept answer does (only an untrusted function may
		// clear it mid-frame) and the particle has no decoration to blend and is not hot
		// enough to glow. The common particle is a flat pixel with none of these to test.
		uint32_t plain = pass.pixel[t];
		// Only the default and gradient colours decorate.
		bool const undecorated = Colours == COLOUR_HEAT || Colours == COLOUR_LIFE || Colours == COLOUR_BASC ||
			!(p.dcolour & pass.decorated);
		if constexpr (Colours == COLOUR_HEAT)
		{
			if (plain == 0 && undecorated) [[likely]]
			{
				out[ny * W + nx] = heatPixels[HeatColourEntry(p.temp)];
				continue;
			}
		}
		else if (plain < FLAT_PIXELS && undecorated) [[likely]]
		{
			out[ny * W + nx] = plain;
			continue;
		}
		// Then a trusted function's particle and a gas's haze, before the tests of the rest.
		if (plain == ASKS_GRAPHICS && undecorated)
		{
			// Trusted functions create no particles: the bound holds.
			AskGraphics<Colours>(i, p, t, nx, ny, pass);
			continue;
		}
		if (plain == BLENDS_FIRE && undecorated)
		{
			BlendFire(nx, ny, pass.blend[t]);
			continue;
		}
		if (plain != NOT_PLAIN && undecorated &&
			(!(plain & CHECKS) ||
				((Colours == COLOUR_BASC || !Careful || cache[t].isReady) && !(p.temp > pass.glowAbove[t]))))
		{
			bool const checks = plain & CHECKS;
			plain &= ~CHECKS;
			if (plain == ASKS_GRAPHICS)
			{
				AskGraphics<Colours>(i, p, t, nx, ny, pass);
				last = s->lastActiveIndex;
			}
			else if constexpr (Colours == COLOUR_HEAT)
				out[ny * W + nx] = heatPixels[HeatColourEntry(p.temp)];
			else if (plain < FLAT_PIXELS)
				out[ny * W + nx] = plain;
			else if (plain == BLENDS_FIRE)
				BlendFire(nx, ny, pass.blend[t]);
			else if (!checks && pass.runs[t] && nx >= 3 && ny >= 3)
			{
				int const more = DrawLookRun(i, last, t, nx, ny, Energy && (Careful || energyRows[ny]) ? energy[ny] : nullptr, pass) - 1;
				i += more;
				at += more;
			}
			else
				DrawFinalLook(i, p, t, nx, ny, pass.look[t]);
			continue;
		}
		RunEnd const end = DrawParticleLook<Colours>(i, p, t, nx, ny, pass);
		if (end != RunEnd::NONE)
		{
			careful = careful || end == RunEnd::CAREFUL_RUN;
			return i + 1;
		}
		last = s->lastActiveIndex;
	}
	return -1;
}

// A trusted graphics function asked for one particle without decoration or hot glow: its
// usual answer, a flat pixel, is drawn at once; anything else takes the general way on.
template <uint32_t Colours>
inline void Renderer::AskGraphics(int i, Particle& p, int t, int nx, int ny, ParticlePass& pass)
{
	// The common built-in rules run here, on the look the call would have been given.
	switch (pass.rule[t])
	{
	case ColourRule::WOOD:
	case ColourRule::PLANT:
	{
		RawLook const& base = pass.base[t];
		int r = base.colR, g = base.colG, b = base.colB;
		if (pass.rule[t] == ColourRule::WOOD)
			WoodColour(p, r, g, b);
		else
			PlantColour(p, r, g, b);
		DrawFlatAnswer<Colours>(i, p, t, ny * W + nx, r, g, b, pass);
		return;
	}
	case ColourRule::FLAME:
		if constexpr (Colours == COLOUR_DEFAULT)
			if (pass.showsFireAdd)
			{
				int pixelMode, r, g, b, fireA, fireR, fireG, fireB;
				FlameLook(p, flamePalette, pixelMode, r, g, b, fireA, fireR, fireG, fireB);
				if (pixelMode == FIRE_ADD && fireA > 0)
				{
					FeedFire(nx, ny, ParticleLook{uint32_t(FIRE_ADD), 0, 0, 0, 0, Clamp255(fireA), Clamp255(fireR),
						Clamp255(fireG), Clamp255(fireB)});
					return;
				}
			}
		break;
	case ColourRule::CALL:
		break;
	}
	RawLook look = pass.base[t];
	look.deco = p.dcolour; // read before the function, which may change the particle
	// Only the pixel's offset is kept over the call, to spare the loop's registers; the
	// rarer answers work the position out again.
	int const at = ny * W + nx;
	int const kept = pass.graphics[t](this, &p, nx, ny, &look.pixelMode, &look.colA, &look.colR, &look.colG,
		&look.colB, &look.fireA, &look.fireR, &look.fireG, &look.fireB);
	// In heat colours a flat pixel mode shows flat, or the entry would not be planned.
	if (!kept && look.pixelMode == PMODE_FLAT)
	{
		DrawFlatAnswer<Colours>(i, p, t, at, look.colR, look.colG, look.colB, pass);
		return;
	}
	// A flame's usual answer: only its glow, which nothing of the general look changes.
	if (Colours == COLOUR_DEFAULT && !kept && look.pixelMode == FIRE_ADD && pass.showsFireAdd)
	{
		if (look.fireA > 0)
			FeedFire(at % W, at / W,
				ParticleLook{uint32_t(FIRE_ADD), 0, 0, 0, 0, Clamp255(look.fireA), Clamp255(look.fireR),
					Clamp255(look.fireG), Clamp255(look.fireB)});
		return;
	}
	KeepOrFinishAnswer<Colours>(i, p, t, at % W, at / W, look, kept, pass);
}

// A flat answer without decoration or hot glow, its pixel at offset `at`.
template <uint32_t Colours>
inline void Renderer::DrawFlatAnswer(int i, const Particle& p, int t, int at, int r, int g, int b,
	const ParticlePass& pass)
{
	if constexpr (Colours == COLOUR_HEAT)
		screen[at] = pass.heatPixels[HeatColourEntry(p.temp)];
	else if (pass.flatShowsFlat)
		screen[at] = blend::PackClamped(r, g, b);
	else
		DrawShownFlat(i, p, t, at % W, at / W, r, g, b, pass);
}

// A flat answer that the render mode shows as more (a blob), in the default colours.
void Renderer::DrawShownFlat(int i, const Particle& p, int t, int nx, int ny, int r, int g, int b,
	const ParticlePass& pass)
{
	DrawFinalLook(i, p, t, nx, ny, ParticleLook{pass.shownFlat, 255, Clamp255(r), Clamp255(g), Clamp255(b), 0, 0, 0, 0});
}

template <uint32_t Colours>
void Renderer::KeepOrFinishAnswer(int i, Particle& p, int t, int nx, int ny, RawLook& look, int kept,
	ParticlePass& pass)
{
	if (kept)
	{
		graphicsCache[t] = {1, look.pixelMode, look.colA, look.colR, look.colG, look.colB, look.fireA, look.fireR,
			look.fireG, look.fireB};
		PlanPlainPixel<Colours>(pass, t);
	}
	DrawAnswer<Colours>(i, p, t, nx, ny, look, pass);
}

// The general look of one particle: its kept answer or its graphics function, then hot
// glow, the render mode, the colour mode and decoration. Says whether the run goes on.
template <uint32_t Colours>
Renderer::RunEnd Renderer::DrawParticleLook(int i, Particle& p, int t, int nx, int ny, ParticlePass& pass)
{
	uint32_t const cm = Colours == ANY_COLOURS ? colourMode : Colours;
	Element const& el = sim->elements[t];
	RawLook look{PMODE_FLAT, 255, int((el.Colour >> 16) & 0xFF), int((el.Colour >> 8) & 0xFF), int(el.Colour & 0xFF),
		0, 0, 0, 0, p.dcolour};
	// Read before the graphics function, which may change the particle.
	if (decorationsEnabled && blackDecorationsOnly)
	{
		uint32_t const d = look.deco;
		bool const black = ((d >> 16) & 0xFF) < 6 && ((d >> 8) & 0xFF) < 6 && (d & 0xFF) < 6 && (d >> 24) > 249;
		look.deco = black ? 0xFF000000u : 0u;
	}

	bool changed = false;
	// Whether a function ran that could have undone what this run planned.
	bool untrusted = false;
	GraphicsCacheEntry& e = graphicsCache[t];
	if (e.isReady)
	{
		look.pixelMode = e.pixelMode;
		look.colA = e.colA, look.colR = e.colR, look.colG = e.colG, look.colB = e.colB;
		look.fireA = e.fireA, look.fireR = e.fireR, look.fireG = e.fireG, look.fireB = e.fireB;
	}
	else if (cm & COLOUR_BASC)
	{
		// Flat colours ask no graphics function, so they never fill the cache.
	}
	else if (!el.Graphics)
	{
		e = {1, PMODE_FLAT, 255, look.colR, look.colG, look.colB, 0, 0, 0, 0};
		PlanPlainPixel<Colours>(pass, t);
	}
	else
	{
		untrusted = !pass.careful && !pass.trusted[t];
		if (el.Graphics(this, &p, nx, ny, &look.pixelMode, &look.colA, &look.colR, &look.colG, &look.colB, &look.fireA,
				&look.fireR, &look.fireG, &look.fireB))
		{
			e = {1, look.pixelMode, look.colA, look.colR, look.colG, look.colB, look.fireA, look.fireR, look.fireG,
				look.fireB};
			PlanPlainPixel<Colours>(pass, t);
		}
		changed = pass.Changed(*this);
	}
	RunEnd const end = untrusted ? RunEnd::CAREFUL_RUN : changed ? RunEnd::NEW_RUN : RunEnd::NONE;
	if constexpr (Colours != ANY_COLOURS)
		if (changed)
		{
			// The rest of this particle already sees the new settings.
			DrawRawLook<ANY_COLOURS>(i, p, t, nx, ny, look, pass.renderMode);
			return end;
		}
	DrawAnswer<Colours>(i, p, t, nx, ny, look, pass);
	return end;
}

// The rest of the general look once the answer is known.
template <uint32_t Colours>
inline void Renderer::DrawAnswer(int i, Particle& p, int t, int nx, int ny, const RawLook& look, const ParticlePass& pass)
{
	// The common answer of a graphics function asked per particle is a flat pixel, without
	// decoration or hot glow (heat colours have neither), which needs none of the rest.
	if constexpr (Colours == COLOUR_DEFAULT)
	{
		Element const& el = sim->elements[t];
		bool const glows = (el.Properties & PROP_HOT_GLOW) && p.temp > el.HighTemperature - 800.0f;
		if (!glows && !(look.deco & pass.decorated) &&
			IsFlatPixel(ShownPixelMode(uint32_t(look.pixelMode), pass.renderMode)))
		{
			screen[ny * W + nx] = blend::PackClamped(look.colR, look.colG, look.colB);
			return;
		}
	}
	else if constexpr (Colours == COLOUR_HEAT)
	{
		if (IsFlatPixel(SoftenForColourMode(ShownPixelMode(uint32_t(look.pixelMode), pass.renderMode))))
		{
			screen[ny * W + nx] = pass.heatPixels[HeatColourEntry(p.temp)];
			return;
		}
	}
	DrawRawLook<Colours>(i, p, t, nx, ny, look, pass.renderMode);
}

template <uint32_t Colours>
inline void Renderer::DrawRawLook(int i, const Particle& p, int t, int nx, int ny, const RawLook& look, uint32_t R)
{
	uint32_t const cm = Colours == ANY_COLOURS ? colourMode : Colours;
	Element const& el = sim->elements[t];
	int colA = look.colA, colR = look.colR, colG = look.colG, colB = look.colB;
	int fireA = look.fireA, fireR = look.fireR, fireG = look.fireG, fireB = look.fireB;

	// Heat, life and basic colours replace all three channels, so the glow would not show.
	if ((el.Properties & PROP_HOT_GLOW) && !(cm & (COLOUR_HEAT | COLOUR_LIFE | COLOUR_BASC)) &&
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

	uint32_t pm = ShownPixelMode(uint32_t(look.pixelMode), R);

	if (cm & COLOUR_HEAT)
	{
		auto const& c = heatColourTable[HeatColourEntry(p.temp)];
		colR = fireR = c[0];
		colG = fireG = c[1];
		colB = fireB = c[2];
		colA = fireA = 255;
		pm = SoftenForColourMode(pm);
	}
	else if (cm & COLOUR_LIFE)
	{
		int v = p.life;
		if (v > 4)
			v = int(std::sqrt(double(v)));
		colR = colG = colB = int(std::sin(v * 0.4) * 100.0 + 128.0);
		colA = 255;
		pm = SoftenForColourMode(pm);
	}
	else if (cm & COLOUR_BASC)
	{
		colR = int((el.Colour >> 16) & 0xFF), colG = int((el.Colour >> 8) & 0xFF), colB = int(el.Colour & 0xFF);
		pm = PMODE_FLAT;
	}

	int const decoA = int(look.deco >> 24);
	if ((cm == COLOUR_DEFAULT || cm == COLOUR_GRAD) && decorationsEnabled && decoA)
	{
		int const decoR = int((look.deco >> 16) & 0xFF), decoG = int((look.deco >> 8) & 0xFF),
				  decoB = int(look.deco & 0xFF);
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

	if (cm & COLOUR_GRAD)
	{
		double d = std::sin(double(std::trunc(p.temp - 40.0f)) * 0.05) * 16.0;
		if (!std::isfinite(d))
			d = 0.0;
		colR = TruncSaturated(colR + d);
		colG = TruncSaturated(colG + d);
		colB = TruncSaturated(colB + d);
		pm = SoftenForColourMode(pm);
	}

	// Most particles are a flat pixel without fire: skip the general drawing for them.
	if (IsFlatPixel(pm))
	{
		screen[ny * W + nx] = blend::PackClamped(colR, colG, colB);
		return;
	}
	ParticleLook const final{pm, Clamp255(colA), Clamp255(colR), Clamp255(colG), Clamp255(colB), Clamp255(fireA),
		Clamp255(fireR), Clamp255(fireG), Clamp255(fireB)};
	DrawFinalLook(i, p, t, nx, ny, final);
}
