#include "simulation/elements/Elements.h"

Element_VIBR::Element_VIBR()
{
	Identifier = "DEFAULT_PT_VIBR";
	Name = "VIBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.85f;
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

	Temperature = 273.15f;
	HeatConduct = 251;
	Description = "Vibranium. Stores energy and releases it in violent explosions.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Update and Graphics are set with this element's behaviour.
}

// Placeholders until vibranium's own behaviour is built: BVBR already stores these, so the
// signatures are final. The update leaves the particle alone; the drawing keeps the preset.
int Element_VIBR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	return 0;
}

int Element_VIBR::graphics(Renderer* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	return 0;
}
