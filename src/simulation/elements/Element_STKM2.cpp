/*
 * Sets up a second stickman with no behaviour of its own: update hands the work to
 * Element_STKM::RunStickman together with the simulation's player2 record, and drawing uses
 * Element_STKM's method, so a change to either one there reaches this element too.
 */
#include "simulation/elements/Elements.h"

#include "simulation/Simulation.h"

Element_STKM2::Element_STKM2()
{
	Identifier = "DEFAULT_PT_STKM2";
	Name = "STK2";
	Colour = 0x6464FF;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.0f;
	AirLoss = 0.2f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 50;

	Temperature = 309.75f;
	HeatConduct = 0;
	Description = "Stickman. Don't kill him!";

	State = ST_NONE;
	Properties = 0;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// The one threshold with a target: heat past 620 turns the stickman into fire.
	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_STKM2::update;
	Graphics = &Element_STKM::graphics;
}

int Element_STKM2::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Element_STKM::RunStickman(&sim->player2, sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
	return 0;
}
