/*
 * Gives an element its starting values and a fallback way to be drawn. The constructor leaves
 * Update null but points Graphics at defaultGraphics, so an element that sets no drawing function
 * still has one. That function finds the particle's element through the renderer's simulation and
 * adjusts the caller's pixel mode and fire colour by its property bits.
 */
#include "simulation/Element.h"

#include "simulation/RendererView.h"
#include "simulation/Simulation.h"

Element::Element() :
	Identifier("DEFAULT_INVALID"),
	Name(""),
	Colour(0xFF00FF),
	Advection(0.0f),
	AirDrag(-0.0f),
	AirLoss(1.0f),
	Loss(1.0f),
	Collision(0.0f),
	Gravity(0.0f),
	Diffusion(0.0f),
	HotAir(0.0f),
	Falldown(0),
	Flammable(0),
	Explosive(0),
	Meltable(0),
	Hardness(30),
	MenuVisible(0),
	Enabled(0),
	Weight(50),
	MenuSection(SC_WALL),
	Temperature(273.15f),
	HeatConduct(128),
	Description("No description"),
	State(ST_SOLID),
	Properties(TYPE_SOLID),
	Update(nullptr),
	Graphics(&Element::defaultGraphics),
	IconGenerator(nullptr),
	HighPressure(257.0f),
	HighPressureTransition(NT),
	LowPressure(-257.0f),
	LowPressureTransition(NT),
	HighTemperature(10000.0f),
	HighTemperatureTransition(NT),
	LowTemperature(-1.0f),
	LowTemperatureTransition(NT)
{
}

int Element::defaultGraphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA,
	int* colR, int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The mask keeps the index within 0..255, whatever higher bits type holds.
	int const properties = ren->sim->elements[cpart->type & 0xFF].Properties;
	// The tests are independent, so their effects add up; the gas case comes last because it
	// clears PMODE bits that the earlier ones may have set.
	if (properties & PROP_RADIOACTIVE)
		*pixelMode |= PMODE_GLOW;
	if (properties & TYPE_LIQUID)
		*pixelMode |= PMODE_BLUR;
	// The colour must be filled in before the call, as it is read here: a red of 255 gives a fireR
	// of 127.
	if (properties & TYPE_GAS)
	{
		// A gas is only a haze: no pixel of its own, a blended glow of half its colour.
		*pixelMode &= ~PMODE;
		*pixelMode |= FIRE_BLEND;
		*fireR = *colR / 2;
		*fireG = *colG / 2;
		*fireB = *colB / 2;
		*fireA = 125;
		*pixelMode |= DECO_FIRE;
	}
	return 1;
}
