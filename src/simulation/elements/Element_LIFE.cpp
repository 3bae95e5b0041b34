#include "simulation/elements/Elements.h"

#include <mutex>

#include "simulation/Tables.h"


Element_LIFE::Element_LIFE()
{
	Identifier = "DEFAULT_PT_LIFE";
	Name = "LIFE";
	Colour = 0x0CAC00;
	MenuVisible = 0;
	MenuSection = SC_LIFE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 9000.0f;
	HeatConduct = 40;
	Description = "Game Of Life! B3/S23";

	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Graphics = &Element_LIFE::graphics;

	// One colour table for the process: later constructions (a rebuilt element list) leave it.
	static std::once_flag filled;
	std::call_once(filled, [] {
		std::vector<GolType> const types = make_gol_types();
		for (size_t g = 0; g < types.size() && g < 24; g++)
			colourTable[g] = types[g].colour;
	});
}

uint32_t Element_LIFE::colourTable[24];

int Element_LIFE::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	auto set = [&](int r, int g, int b) {
		*colR = r;
		*colG = g;
		*colB = b;
	};
	int const s = cpart->tmp;
	// Types with fading states show each state in its own colour.
	switch (cpart->ctype)
	{
	case 19: // LOTE
		if (s == 2)
			set(255, 128, 0);
		else if (s == 1)
			set(255, 255, 0);
		else
			set(255, 0, 0);
		break;
	case 20: // FRG2
		if (s == 2)
			set(0, 100, 50);
		else
			set(0, 255, 90);
		break;
	case 21: // STAR
		switch (s)
		{
		case 4: set(0, 0, 128); break;
		case 3: set(0, 0, 150); break;
		case 2: set(0, 0, 190); break;
		case 1: set(0, 0, 230); break;
		default: set(0, 0, 70); break;
		}
		break;
	case 22: // FROG
		if (s == 2)
			set(0, 100, 0);
		else
			set(0, 255, 0);
		break;
	case 23: // BRAN
		if (s == 1)
			set(150, 150, 0);
		else
			set(255, 255, 0);
		break;
	default:
		// A ctype outside the table (set by a tool or script until the next step removes the
		// cell) keeps the element's own colour.
		if (cpart->ctype >= 0 && cpart->ctype <= 18)
		{
			uint32_t const c = colourTable[cpart->ctype];
			set(int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF));
		}
		break;
	}
	return 0;
}
