#include "simulation/Simulation.h"
#include "simulation/tools/SimTool.h"
#include "simulation/tools/ToolCell.h"

Tool_Air::Tool_Air()
{
	Identifier = "DEFAULT_TOOL_AIR";
	Name = "AIR";
	Colour = 0xFFFFFF;
	Description = "Creates air pressure";
}

int Tool_Air::Perform(Simulation* sim, Particle* part, int x, int y, float strength)
{
	int const cell = ToolCell(x, y);
	if (cell < 0)
		return 0;
	// Not clamped, unlike the vacuum: the air step's damping brings it back.
	sim->airPressure[cell] += 0.5f * strength;
	return 1;
}
