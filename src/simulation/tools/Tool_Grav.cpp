#include "simulation/Simulation.h"
#include "simulation/tools/SimTool.h"
#include "simulation/tools/ToolCell.h"

Tool_Grav::Tool_Grav()
{
	Identifier = "DEFAULT_TOOL_GRAV";
	Name = "GRAV";
	Colour = 0xCCCCFF;
	Description = "Creates a short-lasting gravity well";
}

int Tool_Grav::Perform(Simulation* sim, Particle* part, int x, int y, float strength)
{
	int const cell = ToolCell(x, y);
	if (cell < 0)
		return 0;
	// The mass input is cleared after every exchange, so the well lasts only while drawn.
	sim->gravityMass[cell] += 0.03f * strength;
	return 1;
}
