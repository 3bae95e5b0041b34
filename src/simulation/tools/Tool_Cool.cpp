/*
 * Lowers a particle's temperature by the strength, kept within MIN_TEMP and MAX_TEMP; a pixel with
 * no particle is left alone and reports 0.
 */
#include "common/Maths.h"
#include "simulation/Particle.h"
#include "simulation/SimulationConfig.h"
#include "simulation/tools/SimTool.h"

Tool_Cool::Tool_Cool()
{
	Identifier = "DEFAULT_TOOL_COOL";
	Name = "COOL";
	Colour = 0x00DDFF;
	Description = "Cools particles";
}

int Tool_Cool::Perform(Simulation* sim, Particle* part, int x, int y, float strength)
{
	if (!part)
		return 0;
	part->temp = clamp_float(part->temp - strength, MIN_TEMP, MAX_TEMP);
	return 1;
}
