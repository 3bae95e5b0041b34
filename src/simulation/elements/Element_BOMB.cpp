/*
 * Goes off when something it does not ignore comes within two pixels. The blast first clears a
 * disc and fills it with brief flashes, then throws embers from the pixels still empty in a
 * slightly larger disc, and removes the bomb last. That order matters, because the second pass
 * relies on the map to tell which pixels are already taken.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_BOMB::Element_BOMB()
{
	Identifier = "DEFAULT_PT_BOMB";
	Name = "BOMB";
	Colour = 0xFFF288;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Bomb.";

	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BOMB::update;
	Graphics = &Element_BOMB::graphics;
}

namespace
{
// What a bomb neither reacts to nor destroys.
bool Protected(int t)
{
	return t == PT_CLNE || t == PT_DMND || t == PT_PCLN || t == PT_BCLN || t == PT_VIBR;
}

// The blast reaches past the world's edges; pixels there are empty and protected.
bool InArea(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}
}

int Element_BOMB::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	bool const triggered = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		int const t = TYP(pmap[ny][nx]);
		// Other bombs are ignored so that a pile can rest together, and PT_EMBR so that embers do
		// not set bombs off.
		return t && !Protected(t) && t != PT_BOMB && t != PT_EMBR;
	});
	if (!triggered)
		return 0;

	// Empties the bomb's own map entry, so the centre pixel is treated as vacant by the passes
	// below.
	pmap[y][x] = 0;
	// A disc of short flashes where everything unprotected was...
	for (int ry = -8; ry <= 8; ry++)
		for (int rx = -8; rx <= 8; rx++)
		{
			int const nx = x + rx, ny = y + ry;
			// The factor is 1/64, giving a radius of 8: offset (8, 0) is inside and (8, 1), at 65,
			// is outside. The bounds test has to come before the map is read. Bombs are not
			// protected, so others inside the disc are deleted rather than set off.
			if ((rx * rx + ry * ry) * 0.015625 > 1.0 || !InArea(nx, ny) || Protected(TYP(pmap[ny][nx])))
				continue;
			sim->DeletePartAt(nx, ny);
			// Added for each pixel handled, empty ones included, so the total push grows with the
			// area cleared.
			CellAt(sim->airPressure, nx, ny) += 0.1f;
			int const np = sim->CreatePart(-3, nx, ny, PT_EMBR);
			if (np != -1)
			{
				parts[np].temp = MAX_TEMP;
				parts[np].tmp = 2;
				parts[np].life = 2;
			}
		}
	// ...and a rim of flying embers around it.
	for (int ry = -9; ry <= 9; ry++)
		for (int rx = -9; rx <= 9; rx++)
		{
			int const nx = x + rx, ny = y + ry;
			// Here the factor is 1/81, for a radius of 9. The whole disc is walked, and it is the
			// map test that confines the embers to free pixels.
			if ((rx * rx + ry * ry) * 0.012345679012345678 > 1.0 || !InArea(nx, ny) || pmap[ny][nx])
				continue;
			int const np = sim->CreatePart(-3, nx, ny, PT_EMBR);
			if (np != -1)
			{
				parts[np].temp = MAX_TEMP;
				parts[np].tmp = 0;
				parts[np].life = 50;
				// Each component falls between -20 and 19, so the embers scatter in all
				// directions.
				parts[np].vx = float(Rand() % 40 - 20);
				parts[np].vy = float(Rand() % 40 - 20);
			}
		}
	sim->KillPart(i);
	return 1;
}

int Element_BOMB::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*pixelMode |= PMODE_FLARE;
	return 1;
}
