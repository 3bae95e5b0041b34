/*
 * Supplies the record for a coal powder and borrows all its behaviour from Element_COAL. Both
 * hooks are thin forwards that keep no state of their own, so a change to the burning or drawing
 * code there shows up here too.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_BCOL::Element_BCOL()
{
	Identifier = "DEFAULT_PT_BCOL";
	Name = "BCOL";
	Colour = 0x333333;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 5;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Broken Coal. Heavy particles. See COAL";

	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BCOL::update;
	Graphics = &Element_BCOL::graphics;
}

// The final false is the only thing this element decides for itself; the particle, position and
// map go through untouched, and the result is handed back as it comes.
int Element_BCOL::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// Already broken: burns like coal but ignores pressure.
	return Element_COAL::UpdateBurning(sim, i, x, y, parts, pmap, false);
}

int Element_BCOL::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The particle goes along with the colour pointers, so the shared code writes straight into
	// this caller's values.
	return Element_COAL::graphics(ren, cpart, nx, ny, pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB);
}
