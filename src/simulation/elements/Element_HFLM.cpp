/*
 * A cold flame with no update of its own: its life flags burn it down while graphics fades it to
 * black. The palette of 200 RGB entries is built at compile time from a few colour stops, with
 * Between filling the gaps. Graphics picks an entry by life, and ColdFlamePalette hands the same
 * bytes to callers.
 */
#include "simulation/elements/Elements.h"

#include <array>
#include <cstdint>

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"

Element_HFLM::Element_HFLM()
{
	Identifier = "DEFAULT_PT_HFLM";
	Name = "CFLM";
	Colour = 0x8080FF;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0005f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 0.0f;
	HeatConduct = 88;
	Description = "Sub-zero flame.";

	State = ST_LIQUID;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = nullptr; // burns down through its life bits alone
	Graphics = &Element_HFLM::graphics;
}

namespace
{
// The cold-flame palette, black through deep blue to pale cyan: each channel runs straight
// between these stops (index, red, green, blue), so it rises smoothly and hits every stop exactly.
struct ColourStop
{
	int index, r, g, b;
};
// Indexes must rise from 0 to 199 without repeats: stopping early would leave black entries, and
// two equal ones would make steps 0 and divide by zero.
constexpr ColourStop COLD_FLAME_STOPS[] = {
	{0, 0, 0, 0},
	{20, 10, 9, 25},
	{40, 25, 23, 61},
	{60, 40, 40, 94},
	{80, 53, 62, 118},
	{100, 64, 89, 138},
	{120, 73, 116, 153},
	{140, 81, 139, 167},
	{160, 87, 161, 179},
	{180, 91, 180, 190},
	{199, 94, 193, 196},
};

// The half added before dividing takes the sign of b - a, because integer division cuts towards
// zero. From 0 to 10 in 20 steps, step 1 gives 40 / 40 = 1.
constexpr int Between(int a, int b, int step, int steps)
{
	// Rounded to the nearest whole value.
	return a + ((b - a) * step * 2 + (b >= a ? steps : -steps)) / (steps * 2);
}

constexpr std::array<uint8_t, 600> MakeColdFlamePalette()
{
	std::array<uint8_t, 600> palette{};
	int const stopCount = int(sizeof(COLD_FLAME_STOPS) / sizeof(COLD_FLAME_STOPS[0]));
	for (int s = 0; s + 1 < stopCount; s++)
	{
		ColourStop const a = COLD_FLAME_STOPS[s];
		ColourStop const b = COLD_FLAME_STOPS[s + 1];
		int const steps = b.index - a.index;
		// The end is included so that index 199 gets filled; inner stops are written twice with
		// the same value.
		for (int k = 0; k <= steps; k++)
		{
			int const j = a.index + k;
			palette[j * 3] = uint8_t(Between(a.r, b.r, k, steps));
			palette[j * 3 + 1] = uint8_t(Between(a.g, b.g, k, steps));
			palette[j * 3 + 2] = uint8_t(Between(a.b, b.b, k, steps));
		}
	}
	return palette;
}

constexpr std::array<uint8_t, 600> COLD_FLAME_PALETTE = MakeColdFlamePalette();
}

const uint8_t* Element_HFLM::ColdFlamePalette()
{
	// Points into static storage of 600 bytes, which the caller must not free.
	return COLD_FLAME_PALETTE.data();
}

// The halved life is whole, so entry is a multiple of 3 and lands on a red byte; 597 is the last
// one. Life 100 reads bytes 150 to 152, giving (33, 32, 78).
int Element_HFLM::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Cold flame lives twice as long as its colour range.
	int const entry = int(clamp_float(clamp_float(float(cpart->life / 2), 0.0f, 200.0f) * 3.0f, 0.0f, 597.0f));
	*colR = COLD_FLAME_PALETTE[entry];
	*colG = COLD_FLAME_PALETTE[entry + 1];
	*colB = COLD_FLAME_PALETTE[entry + 2];
	*fireA = 255;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode = FIRE_ADD;
	return 0;
}
