#include "simulation/elements/Elements.h"
#include "simulation/Simulation.h"

Element_STKM::Element_STKM()
{
	Identifier = "DEFAULT_PT_STKM";
	Name = "STKM";
	Colour = 0xFFE0A0;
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
	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// Update and Graphics are set with this element's behaviour.
}

void Element_STKM::InitLegs(Simulation* sim, StickmanState* playerp, int i)
{
	int const x = int(sim->parts[i].x + 0.5f);
	int const y = int(sim->parts[i].y + 0.5f);

	playerp->command = 0;
	playerp->previousCommand = 0;
	playerp->frames = 0;

	// Knees six pixels below the body, feet twelve; each previous point equals its current one.
	float const knee1X = float(x - 1), knee2X = float(x + 1), kneeY = float(y + 6);
	float const foot1X = float(x - 3), foot2X = float(x + 3), footY = float(y + 12);
	float const pose[16] = {
		knee1X, kneeY, knee1X, kneeY, foot1X, footY, foot1X, footY,
		knee2X, kneeY, knee2X, kneeY, foot2X, footY, foot2X, footY,
	};
	for (int k = 0; k < 16; k++)
		playerp->legs[k] = pose[k];
	for (int k = 0; k < 8; k++)
		playerp->accelerations[k] = 0.0f;
}
