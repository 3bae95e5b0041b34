/*
 * A solid that decays under pressure. While life is 0 it is left alone until the air cell over it
 * passes 1.0; then life becomes 300 to 379, and the life flags count that down to removal.
 * Meanwhile each update adds a tenth of the wind's speed. Once started, a drop in pressure does
 * not stop it.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_GOO::Element_GOO()
{
	Identifier = "DEFAULT_PT_GOO";
	Name = "GOO";
	Colour = 0x804000;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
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
	HeatConduct = 75;
	Description = "Solid. Deforms and disappears under pressure.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_GOO::update;
}

int Element_GOO::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	// The update that starts the decay falls through to the drift below; later ones skip the
	// pressure test.
	if (!self.life)
	{
		if (CellAt(sim->airPressure, x, y) <= 1.0f)
			return 0;
		// Under pressure it starts to die; the update loop removes it when life runs out.
		self.life = Rand() % 80 + 300;
	}
	// Dying goo drifts with the wind.
	self.vx += CellAt(sim->airVelocityX, x, y) * 0.1f;
	self.vy += CellAt(sim->airVelocityY, x, y) * 0.1f;
	return 0;
}
