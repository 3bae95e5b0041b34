#include "simulation/elements/Elements.h"

#include "common/Maths.h"
#include "simulation/elements/ElementCommon.h"


Element_WOOD::Element_WOOD()
{
	Identifier = "DEFAULT_PT_WOOD";
	Name = "WOOD";
	Colour = 0xC0A040;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 15;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 164;
	Description = "Solid. Flammable.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 873.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Graphics = &Element_WOOD::graphics;
}

int Element_WOOD::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	float const m = double(cpart->temp) > double(cpart->tmp) ? cpart->temp : float(cpart->tmp);
	if (m > 400.0f)
	{
		*colR -= TruncSat(clamp_float((m - 400.0f) * 0.33333334f, 0.0f, 172.0f));
		*colG -= TruncSat(clamp_float((m - 400.0f) * 0.25f, 0.0f, 140.0f));
		*colB -= TruncSat(clamp_float((m - 400.0f) * 0.05f, 0.0f, 44.0f));
		// Charring is remembered, but only while the wood is being drawn.
		if (m > 550.0f)
			cpart->tmp = TruncSat(m);
	}
	if (m < 273.0f)
	{
		*colR -= TruncSat(clamp_float((273.0f - m) * 0.2f, 0.0f, 40.0f));
		*colG += TruncSat(clamp_float((273.0f - m) * 0.25f, 0.0f, 40.0f));
		*colB += TruncSat(clamp_float(float(double(273.0f - m) * 2.0 / 3.0), 0.0f, 150.0f));
	}
	return 0;
}
