#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "RendererWorld.h"
#include "simulation/elements/Elements.h"

namespace
{
constexpr int T = RenderWorld::TEST_ELEMENT;
uint32_t HeatRgb(int entry)
{
	return Rgb(heatColourTable[entry][0], heatColourTable[entry][1], heatColourTable[entry][2]);
}
}

TEST(RendererParticles, OnlyParticlesOnTheAreaAreDrawn)
{
	struct Row
	{
		float x, y;
		bool drawn;
		int px, py;
	};
	float const nan = std::numeric_limits<float>::quiet_NaN();
	Row const rows[] = {
		{611.6f, 10, false, 0, 0}, {-0.4f, 10, true, 0, 10}, {-0.6f, 10, true, 0, 10}, {-1.6f, 10, false, 0, 0},
		{10, 383.4f, true, 10, 383}, {10, 383.5f, false, 0, 0}, {nan, 10, false, 0, 0}, {10, 1e30f, false, 0, 0},
		{611.4f, 0, true, 611, 0},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
		RenderWorld w;
		w.element(T, 0x112233, TYPE_SOLID, nullptr);
		w.put(T, row.x, row.y);
		w.render();
		auto changed = w.changedAround(0, 0);
		if (row.drawn)
		{
			EXPECT_EQ(changed, (std::set<std::pair<int, int>>{{row.px, row.py}}));
			EXPECT_EQ(w.px(row.px, row.py), 0x112233u);
		}
		else
			EXPECT_TRUE(changed.empty());
	}

	// Free slots and ids outside the table are skipped.
	RenderWorld w;
	w.element(T, 0x112233, TYPE_SOLID, nullptr);
	w.put(256, 5, 5);
	w.put(-3, 6, 5);
	w.put(0, 7, 5);
	w.render();
	EXPECT_TRUE(w.changedAround(0, 0).empty());
}

TEST(RendererParticles, EnergyParticlesHideWhatLiesUnderThem)
{
	RenderWorld w;
	w.element(PT_PHOT, 0xFFFFFF, TYPE_ENERGY, nullptr);
	w.element(PT_SAND, 0xFFD090, TYPE_PART, nullptr);
	w.element(PT_STKM, 0x000080, TYPE_PART, nullptr);
	// The photons come first, so a sand drawn afterwards would cover them.
	Particle& photon = w.put(PT_PHOT, 5, 5);
	Particle& photon2 = w.put(PT_PHOT, 8, 5);
	w.put(PT_SAND, 5, 5);
	w.put(PT_STKM, 8, 5);
	w.put(PT_SAND, 9, 5);
	w.sim->energyMap[5][5] = PMAP(w.index(photon), PT_PHOT);
	w.sim->energyMap[5][8] = PMAP(w.index(photon2), PT_PHOT);
	w.render();
	EXPECT_EQ(w.px(5, 5), 0xFFFFFFu);
	EXPECT_EQ(w.px(8, 5), 0x000080u); // stickmen are always drawn
	EXPECT_EQ(w.px(9, 5), 0xFFD090u);
}

TEST(RendererParticles, GridGreysEveryFourthPixelLine)
{
	RenderWorld w;
	w.ren->SetGridSize(1);
	w.render();
	uint32_t const once = Rgb(31, 31, 31), twice = Rgb(52, 52, 52); // (c * 175 + 8000) >> 8
	EXPECT_EQ(w.px(0, 0), twice);
	EXPECT_EQ(w.px(1, 0), once);
	EXPECT_EQ(w.px(0, 1), once);
	EXPECT_EQ(w.px(1, 1), 0u);
	EXPECT_EQ(w.px(608, 380), twice);
	EXPECT_EQ(w.px(611, 383), 0u);
	EXPECT_EQ(w.px(612, 0), 0u); // only the simulation area

	RenderWorld wide;
	wide.ren->SetGridSize(-2);
	wide.render();
	EXPECT_EQ(wide.px(8, 8), twice);
	EXPECT_EQ(wide.px(4, 8), once);
}

TEST(RendererParticles, HeatColours)
{
	struct Row
	{
		float temp;
		int entry;
	};
	Row const rows[] = {{273.15f, 30}, {9999, 1023}, {20000, 1023}, {9207, 1023}, {-5, 0}, {0, 0}, {17, 1},
		{std::numeric_limits<float>::quiet_NaN(), 0}, {-0.0f, 0}, {std::numeric_limits<float>::infinity(), 1023},
		{-std::numeric_limits<float>::infinity(), 0}, {9206.0f, 1022}, {8.99f, 0}, {1e-30f, 0}};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.temp);
		EXPECT_EQ(HeatColourEntry(row.temp), row.entry);
		RenderWorld w;
		w.ren->SetColourMode(COLOUR_HEAT);
		w.element(T, 0x808080, TYPE_SOLID, nullptr);
		w.put(T, 20, 20).temp = row.temp;
		w.render();
		EXPECT_EQ(w.px(20, 20), HeatRgb(row.entry));
	}
	EXPECT_EQ(HeatRgb(0), Rgb(43, 0, 255));
	EXPECT_EQ(HeatRgb(3), Rgb(36, 8, 255));
	EXPECT_EQ(HeatRgb(512), Rgb(255, 182, 0));
	EXPECT_EQ(HeatRgb(1023), Rgb(255, 0, 212));
	// Between the given entries the ramp is monotone per channel.
	EXPECT_GE(heatColourTable[100][1], 222);
	EXPECT_LE(heatColourTable[100][2], 251);
	EXPECT_GE(heatColourTable[100][2], 140);
}

TEST(RendererParticles, HeatTurnsFireAndGlowIntoBlur)
{
	RenderWorld w;
	w.ren->SetRenderModes({RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_BASC});
	w.ren->SetColourMode(COLOUR_HEAT);
	answer.pixelMode = PMODE_GLOW | FIRE_ADD;
	answer.fireA = 255;
	w.put(T, 100, 100).temp = 273.15f;
	w.render();
	// A blur: a diamond of radius 3 and no fire fed.
	auto changed = w.changedAround(100, 100);
	EXPECT_EQ(changed.size(), 25u);
	EXPECT_TRUE(changed.count({3, 0}) && changed.count({0, -3}) && !changed.count({4, 0}));
	EXPECT_EQ(w.ren->fireRed[25][25], 0);
}

TEST(RendererParticles, LifeColours)
{
	struct Row
	{
		int life;
		int grey;
	};
	Row const rows[] = {{0, 128}, {4, 227}, {16, 227}, {1, 166}, {-10, 203}};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.life);
		RenderWorld w;
		w.ren->SetColourMode(COLOUR_LIFE);
		w.element(T, 0x102030, TYPE_SOLID, nullptr);
		w.put(T, 20, 20).life = row.life;
		w.render();
		EXPECT_EQ(w.px(20, 20), Rgb(row.grey, row.grey, row.grey));
	}
}

TEST(RendererParticles, BasicColoursAskNoGraphicsFunction)
{
	RenderWorld w;
	w.ren->SetColourMode(COLOUR_BASC);
	answer = {PMODE_GLOW | PMODE_BLUR, 128, 1, 2, 3, 255, 9, 9, 9, 1};
	w.put(T, 20, 20).dcolour = 0xFF00FF00;
	w.render();
	EXPECT_EQ(graphicsCalls, 0);
	EXPECT_EQ(w.ren->graphicsCache[T].isReady, 0);
	EXPECT_EQ(w.changedAround(20, 20), (std::set<std::pair<int, int>>{{0, 0}}));
	EXPECT_EQ(w.px(20, 20), 0xC86432u); // the element colour, no decoration

	// A kept answer is still flattened.
	w.ren->SetColourMode(COLOUR_DEFAULT);
	w.render();
	EXPECT_EQ(graphicsCalls, 1);
	w.g->Clear();
	w.ren->SetColourMode(COLOUR_BASC);
	w.render();
	EXPECT_EQ(graphicsCalls, 1);
	EXPECT_EQ(w.changedAround(20, 20), (std::set<std::pair<int, int>>{{0, 0}}));
	EXPECT_EQ(w.px(20, 20), 0xC86432u);
}

TEST(RendererParticles, GradientShadesByTemperature)
{
	struct Row
	{
		float temp;
		int offset;
	};
	// d = sin(trunc(T - 40) * 0.05) * 16, truncated after adding
	Row const rows[] = {{40, 0}, {71.4f, 15}, {102.9f, 0}, {40 + 94, -16}};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.temp);
		RenderWorld w;
		w.ren->SetColourMode(COLOUR_GRAD);
		w.element(T, Rgb(100, 100, 100), TYPE_SOLID, nullptr);
		w.put(T, 20, 20).temp = row.temp;
		w.render();
		int c = 100 + row.offset;
		EXPECT_EQ(w.px(20, 20), Rgb(c, c, c));
	}
}

TEST(RendererParticles, Decorations)
{
	struct Row
	{
		uint32_t colourMode;
		int decorationsEnabled;
		bool blackOnly;
		uint32_t dcolour;
		uint32_t expected;
	};
	Row const rows[] = {
		{COLOUR_DEFAULT, 1, false, 0xFFFF0000, Rgb(254, 0, 0)},
		{COLOUR_DEFAULT, 1, false, 0x80000000, Rgb(126, 126, 126)}, // (255 * 127) >> 8
		{COLOUR_GRAD, 1, false, 0xFF0000FF, 0},                     // blended, then shaded (checked below)
		{COLOUR_HEAT, 1, false, 0xFFFF0000, 0},
		{COLOUR_LIFE, 1, false, 0xFFFF0000, Rgb(128, 128, 128)},
		{COLOUR_DEFAULT, 0, false, 0xFFFF0000, Rgb(255, 255, 255)},
		{COLOUR_DEFAULT, 1, false, 0x00FF0000, Rgb(255, 255, 255)},
		{COLOUR_DEFAULT, 1, true, 0xFA050505, Rgb(0, 0, 0)},
		{COLOUR_DEFAULT, 1, true, 0xFF060000, Rgb(255, 255, 255)},
		{COLOUR_DEFAULT, 1, true, 0xF9000000, Rgb(255, 255, 255)},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << std::hex << row.dcolour << " mode " << row.colourMode);
		RenderWorld w;
		w.ren->SetColourMode(row.colourMode);
		w.ren->decorationsEnabled = row.decorationsEnabled;
		w.ren->blackDecorationsOnly = row.blackOnly;
		w.element(T, 0xFFFFFF, TYPE_SOLID, nullptr);
		Particle& p = w.put(T, 20, 20);
		p.dcolour = row.dcolour;
		p.temp = 40;
		w.render();
		if (row.colourMode == COLOUR_HEAT)
			EXPECT_EQ(w.px(20, 20), HeatRgb(HeatColourEntry(40)));
		else if (row.colourMode == COLOUR_GRAD)
			EXPECT_EQ(w.px(20, 20), Rgb(0, 0, 254));
		else
			EXPECT_EQ(w.px(20, 20), row.expected);
	}
}

TEST(RendererParticles, DecorationOptions)
{
	// NO_DECO keeps the colour; DECO_FIRE tints the fire colour too.
	RenderWorld w;
	answer.pixelMode = PMODE_FLAT | NO_DECO | DECO_FIRE | FIRE_ADD;
	answer.colR = answer.colG = answer.colB = 255;
	answer.fireA = 255, answer.fireR = 255, answer.fireG = 255, answer.fireB = 255;
	w.put(T, 20, 20).dcolour = 0xFF00FF00;
	w.render();
	EXPECT_EQ(w.px(20, 20), 0xFFFFFFu);
	// Fire colour (0, 254, 0) added at alpha 255 / 8 = 31: (254 * 31) >> 8 = 30.
	EXPECT_EQ(w.ren->fireRed[5][5], 0);
	EXPECT_EQ(w.ren->fireGreen[5][5], 30);
}

TEST(RendererParticles, CacheableAnswerIsAskedOncePerElement)
{
	RenderWorld w;
	answer.result = 1;
	answer.pixelMode = PMODE_BLEND;
	answer.colA = 128;
	for (int k = 0; k < 10; k++)
		w.put(T, float(10 + 2 * k), 10);
	w.render();
	w.render();
	EXPECT_EQ(graphicsCalls, 1);
	GraphicsCacheEntry const& e = w.ren->graphicsCache[T];
	EXPECT_EQ(e.isReady, 1);
	EXPECT_EQ(e.pixelMode, PMODE_BLEND);
	EXPECT_EQ(e.colA, 128);
	EXPECT_EQ(e.colR, 200);

	// Until the entry is cleared, the kept answer is drawn whatever the function would say now.
	answer.colR = 0;
	w.g->Clear();
	w.render();
	EXPECT_EQ(graphicsCalls, 1);
	EXPECT_EQ(w.px(10, 10), Rgb(100, 50, 25)); // blend at 128 over black
	w.ren->graphicsCache[T].isReady = 0;
	w.g->Clear();
	w.render();
	EXPECT_EQ(graphicsCalls, 2);
	EXPECT_EQ(w.px(10, 10), Rgb(0, 50, 25));
}

TEST(RendererParticles, StateDependentAnswerIsAskedForEveryParticle)
{
	RenderWorld w;
	answer.result = 0;
	for (int k = 0; k < 10; k++)
		w.put(T, float(10 + k), 10);
	w.render();
	w.render();
	EXPECT_EQ(graphicsCalls, 20);
	EXPECT_EQ(w.ren->graphicsCache[T].isReady, 0);
}

TEST(RendererParticles, NullAndDefaultGraphicsFunctions)
{
	RenderWorld w;
	w.element(T, 0x405060, TYPE_SOLID, nullptr);
	w.element(T + 1, 0x808080, TYPE_GAS, &Element::defaultGraphics);
	w.element(T + 2, 0x102030, TYPE_LIQUID, &Element::defaultGraphics);
	w.put(T, 10, 10);
	w.put(T + 1, 40, 40);
	w.put(T + 2, 80, 80);
	w.ren->SetRenderModes({RENDER_BASC}); // no fire: the gas falls back to a flat pixel
	w.render();
	GraphicsCacheEntry const& e = w.ren->graphicsCache[T];
	EXPECT_EQ(e.isReady, 1);
	EXPECT_EQ(e.pixelMode, PMODE_FLAT);
	EXPECT_EQ(e.colA, 255);
	EXPECT_EQ(Rgb(e.colR, e.colG, e.colB), 0x405060u);
	EXPECT_EQ(e.fireA, 0);
	EXPECT_EQ(w.px(10, 10), 0x405060u);
	EXPECT_EQ(w.ren->graphicsCache[T + 1].isReady, 1);
	EXPECT_EQ(w.ren->graphicsCache[T + 1].fireA, 125);
	EXPECT_EQ(w.changedAround(40, 40), (std::set<std::pair<int, int>>{{-30, -30}, {0, 0}, {40, 40}}));
	EXPECT_EQ(w.px(40, 40), 0x808080u);
	EXPECT_EQ(w.px(80, 80), 0x102030u); // blur without a blur render: flat
}

TEST(RendererParticles, RenderModeDecidesWhatAPixelModeBecomes)
{
	struct Row
	{
		int requested;
		std::vector<uint32_t> modes;
		size_t footprint; // pixels changed
		uint32_t centre;
	};
	uint32_t const blended = Rgb(100, 50, 25); // (c * 128) >> 8 over black
	Row const rows[] = {
		{FIRE_ADD, {RENDER_BASC}, 1, blended},              // fire -> glow -> blend
		{PMODE_GLOW, {RENDER_BASC}, 1, blended},            // glow -> blend
		{FIRE_BLEND, {RENDER_BASC}, 1, Rgb(200, 100, 50)},  // fire blend -> blur -> flat
		{PMODE_BLUR, {RENDER_BASC}, 1, Rgb(200, 100, 50)},  // blur -> flat
		{PMODE_FLAT, {RENDER_BLOB}, 9, Rgb(200, 100, 50)},  // every particle a blob
		{PMODE_FLAT, {}, 0, 0},                             // nothing passes
		{PMODE_SPARK, {RENDER_BASC}, 0, 0},                 // not in the render mode
		{PMODE_FLAT | PMODE_BLEND, {RENDER_NONE}, 1, Rgb(200, 100, 50)},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(testing::Message() << std::hex << row.requested);
		RenderWorld w;
		w.ren->SetRenderModes(row.modes);
		answer.pixelMode = row.requested;
		answer.colA = 128;
		w.put(T, 100, 100);
		w.render();
		EXPECT_EQ(w.changedAround(100, 100).size(), row.footprint);
		EXPECT_EQ(w.px(100, 100), row.centre);
	}
}

TEST(RendererParticles, HotGlow)
{
	struct Row
	{
		float temp;
		uint32_t expected;
	};
	// High temperature 1000 K: glows above 200 K, fully from 1000 K.
	Row const rows[] = {{150, Rgb(0, 100, 100)}, {900, Rgb(212, 122, 73)}, {2000, Rgb(222, 97, 97)},
		{5000, Rgb(222, 97, 97)}};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.temp);
		RenderWorld w;
		Element& el = w.element(T, Rgb(0, 100, 100), TYPE_SOLID | PROP_HOT_GLOW, nullptr);
		el.HighTemperature = 1000;
		w.put(T, 20, 20).temp = row.temp;
		w.render();
		EXPECT_EQ(w.px(20, 20), row.expected);
	}
}

TEST(RendererParticles, ColoursAreClampedAfterTheGraphicsFunction)
{
	RenderWorld w;
	answer = {PMODE_FLAT | FIRE_ADD, 255, 400, -50, 128, 9000, 300, -1, 8, 0};
	w.put(T, 20, 20);
	w.render();
	EXPECT_EQ(w.px(20, 20), Rgb(255, 0, 128));
	EXPECT_EQ(w.ren->fireRed[5][5], (255 * 31) >> 8);
	EXPECT_EQ(w.ren->fireGreen[5][5], 0);
}

namespace
{
// What a graphics function run in the middle of the particle pass changes (a script's may
// change anything it can reach); the particles after it are drawn under the new state.
enum class Meddle
{
	RecolourKept, // clears the kept answer of element T + 1 and gives it a new colour
	RecolourWood, // gives wood, whose own graphics function is asked per particle, a new colour
	HeatColours,  // switches to heat colours
	NoDecoration, // switches decorations off
};
Meddle meddle;

int MeddlingGraphics(RendererView* view, Particle*, int, int, int* pixelMode, int* colA, int* colR, int* colG,
	int* colB, int*, int*, int*, int*)
{
	auto* ren = static_cast<Renderer*>(view);
	if (meddle == Meddle::RecolourKept)
	{
		ren->graphicsCache[T + 1] = GraphicsCacheEntry();
		ren->sim->elements[T + 1].Colour = 0x0A0B0C;
	}
	else if (meddle == Meddle::RecolourWood)
		ren->sim->elements[PT_WOOD].Colour = 0x0A0B0C;
	else if (meddle == Meddle::HeatColours)
		ren->SetColourMode(COLOUR_HEAT);
	else
		ren->decorationsEnabled = 0;
	*pixelMode = PMODE_FLAT;
	*colA = 255, *colR = 200, *colG = 100, *colB = 50;
	return 0;
}
}

TEST(RendererParticles, AGraphicsFunctionChangingTheRendererCountsFromTheNextParticleOn)
{
	struct Row
	{
		Meddle meddle;
		int drawer;                      // what asks the meddler: T, or a pipe carrying T
		int other;                       // the element drawn before and after the meddler
		uint32_t before, meddler, after; // the pixels of the particles before, of and after the meddler
	};
	uint32_t const heat = HeatRgb(HeatColourEntry(293.15f));
	Row const rows[] = {
		{Meddle::RecolourKept, T, T + 1, 0x405060u, Rgb(200, 100, 50), 0x0A0B0Cu},
		{Meddle::RecolourWood, T, PT_WOOD, 0xC0A040u, Rgb(200, 100, 50), 0x0A0B0Cu},
		{Meddle::RecolourWood, PT_PIPE, PT_WOOD, 0xC0A040u, Rgb(200, 100, 50), 0x0A0B0Cu},
		{Meddle::HeatColours, T, T + 1, 0x405060u, heat, heat},
		{Meddle::NoDecoration, T, T + 1, Rgb(0, 254, 0), Rgb(200, 100, 50), 0x405060u},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(int(row.meddle) * 1000 + row.drawer);
		RenderWorld w;
		meddle = row.meddle;
		w.element(T + 1, 0x405060, TYPE_SOLID, nullptr);
		w.element(T, 0xFFFFFF, TYPE_SOLID, nullptr);
		// A frame without the meddler keeps the answer of T + 1; wood keeps none.
		w.put(row.other, 10, 10).dcolour = row.meddle == Meddle::NoDecoration ? 0xFF00FF00u : 0u;
		w.put(row.drawer, 20, 20).tmp = row.drawer == PT_PIPE ? T : 0;
		w.put(row.other, 30, 30).dcolour = w.sim->parts[0].dcolour;
		w.render();
		EXPECT_EQ(w.ren->graphicsCache[row.other].isReady, row.other == T + 1 ? 1 : 0);
		w.sim->elements[T].Graphics = &MeddlingGraphics;
		w.ren->graphicsCache[T] = GraphicsCacheEntry();
		w.g->Clear();
		w.render();
		EXPECT_EQ(w.px(10, 10), row.before);
		EXPECT_EQ(w.px(20, 20), row.meddler);
		EXPECT_EQ(w.px(30, 30), row.after);
	}
}

namespace
{
int recolourings = 0;

// Each call clears the kept answer of element T + 1 and gives it a colour of its own.
int RecolouringGraphics(RendererView* view, Particle*, int, int, int* pixelMode, int* colA, int* colR, int* colG,
	int* colB, int*, int*, int*, int*)
{
	auto* ren = static_cast<Renderer*>(view);
	ren->graphicsCache[T + 1] = GraphicsCacheEntry();
	ren->sim->elements[T + 1].Colour = 0x010101u * uint32_t(++recolourings);
	*pixelMode = PMODE_FLAT;
	*colA = 255, *colR = 200, *colG = 100, *colB = 50;
	return 0;
}
}

// The answer kept again after one clearing is cleared again by the next call: every
// particle after a clearing asks anew, however often it happens in a frame.
TEST(RendererParticles, AnAnswerClearedAgainAndAgainIsAskedAgainEachTime)
{
	RenderWorld w;
	recolourings = 0;
	w.element(T + 1, 0x405060, TYPE_SOLID, nullptr);
	w.element(T, 0xFFFFFF, TYPE_SOLID, &RecolouringGraphics);
	for (int k = 0; k < 4; k++)
	{
		w.put(T + 1, float(10 + 20 * k), 10);
		w.put(T, float(20 + 20 * k), 10);
	}
	w.render();
	EXPECT_EQ(w.px(10, 10), 0x405060u);
	for (int k = 1; k < 4; k++)
		EXPECT_EQ(w.px(10 + 20 * k, 10), 0x010101u * uint32_t(k)) << "after call " << k;
}

// The built-in rules the pass applies without calling the function follow the function, not
// the element: another element given wood's or a plant's function draws in its own colour
// what the call answers (and chars as the call does), and wood given another function (a
// script's) has that one called.
TEST(RendererParticles, BuiltInRulesGoWithTheFunction)
{
	struct Row
	{
		GraphicsFunc graphics;
		float temp;
		int tmp, tmp2;
	};
	Row const rows[] = {
		{&Element_WOOD::graphics, 120.0f, 0, 0}, {&Element_WOOD::graphics, 295.0f, 0, 0},
		{&Element_WOOD::graphics, 480.0f, 0, 0}, {&Element_WOOD::graphics, 300.0f, 700, 0},
		{&Element_WOOD::graphics, 900.0f, 0, 0}, {&Element_PLNT::graphics, 90.0f, 0, 0},
		{&Element_PLNT::graphics, 295.0f, 0, 0}, {&Element_PLNT::graphics, 295.0f, 0, 520},
		{&Element_PLNT::graphics, 650.0f, 0, 0},
	};
	for (const Row& row : rows)
	{
		RenderWorld w;
		w.element(T, 0x3080C0, TYPE_SOLID, row.graphics);
		Particle& p = w.put(T, 30, 20);
		p.temp = row.temp, p.tmp = row.tmp, p.tmp2 = row.tmp2;
		Particle called = p;
		int pm = PMODE_FLAT, a = 255, r = 0x30, g = 0x80, b = 0xC0, fa = 0, fr = 0, fg = 0, fb = 0;
		row.graphics(w.ren.get(), &called, 30, 20, &pm, &a, &r, &g, &b, &fa, &fr, &fg, &fb);
		ASSERT_EQ(pm, PMODE_FLAT);
		w.render();
		EXPECT_EQ(w.px(30, 20), Rgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)))
			<< row.temp << " " << row.tmp << " " << row.tmp2;
		EXPECT_EQ(p.tmp, called.tmp) << row.temp;
	}

	RenderWorld w;
	w.element(PT_WOOD, 0xC0A040, TYPE_SOLID, &TestGraphics);
	w.put(PT_WOOD, 12, 12).temp = 900.0f;
	w.render();
	EXPECT_EQ(graphicsCalls, 1);
	EXPECT_EQ(w.px(12, 12), Rgb(200, 100, 50));
}
