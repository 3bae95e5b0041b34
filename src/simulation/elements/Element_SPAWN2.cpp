/*
 * Marks the place where the second player's figure comes back, with the same solid, hidden
 * settings as the first player's marker. The constructor registers update, which passes the
 * player2 record and the marker's pixel on to RespawnFigure and keeps no state of its own.
 */
#include "simulation/elements/Elements.h"

#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"


Element_SPAWN2::Element_SPAWN2()
{
	Identifier = "DEFAULT_PT_SPAWN2";
	Name = "SPWN2";
	Colour = 0xAAAAAA;
	MenuVisible = 0;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "STK2 spawn point";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SPAWN2::update;
}

int Element_SPAWN2::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// The record and the element type belong together: player2 goes with PT_STKM2, so change both
	// or neither.
	RespawnFigure(sim, sim->player2, x, y, PT_STKM2);
	return 0;
}
