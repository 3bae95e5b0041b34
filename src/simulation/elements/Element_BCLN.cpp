/*
 * Clones through cloning::Duplicate and wears out once strong pressure has hit it. Life doubles as
 * the broken flag: zero means intact, and any other value means the particle is on its way out and
 * drifting. Duplicate runs on every update in both conditions, so a broken clone keeps working.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/CloneCommon.h"

Element_BCLN::Element_BCLN()
{
	Identifier = "DEFAULT_PT_BCLN";
	Name = "BCLN";
	Colour = 0xFFD040;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.97f;
	Loss = 0.5f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 12;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Breakable Clone.";

	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_BCLN::update;
	Graphics = &Element::defaultGraphics;
}

int Element_BCLN::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	// Pressure breaks it: from then on its life counts down and the wind carries it.
	if (!p.life && CellAt(sim->airPressure, x, y) > 4.0f)
		p.life = Rand() % 40 + 80;
	// Each update adds a tenth of the local air velocity, so wind of 5 raises the speed by 0.5 a
	// time. A life set by other means has the same effect as pressure damage.
	if (p.life)
	{
		p.vx += 0.1f * CellAt(sim->airVelocityX, x, y);
		p.vy += 0.1f * CellAt(sim->airVelocityY, x, y);
	}
	cloning::Duplicate(sim, i, x, y);
	return 0;
}
