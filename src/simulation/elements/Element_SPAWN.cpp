/*
 * Marks the place where the first player's figure comes back. The constructor sets up a motionless
 * solid that is hidden from the menu and registers update, which hands the player1 record and the
 * marker's own pixel to RespawnFigure. The particle itself stores nothing.
 */
#include "simulation/elements/Elements.h"

#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"


Element_SPAWN::Element_SPAWN()
{
	Identifier = "DEFAULT_PT_SPAWN";
	Name = "SPWN";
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
	Description = "STKM spawn point";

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

	Update = &Element_SPAWN::update;
}

int Element_SPAWN::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	// No condition is tested here, so whatever decides if a figure is due lies in RespawnFigure.
	RespawnFigure(sim, sim->player1, x, y, PT_STKM);
	return 0;
}
