/*
 * Subtracts from the gravity mass of the cell under the pixel, mirroring Tool_Grav: strength 2
 * takes off 0.06, and a pixel outside the world changes nothing.
 */
#include "simulation/Simulation.h"
#include "simulation/tools/SimTool.h"
#include "simulation/tools/ToolCell.h"

Tool_NGrv::Tool_NGrv()
{
	Identifier = "DEFAULT_TOOL_NGRV";
	Name = "NGRV";
	Colour = 0xAACCFF;
	Description = "Creates a short-lasting negative gravity well";
}

int Tool_NGrv::Perform(Simulation* sim, Particle* part, int x, int y, float strength)
{
	int const cell = ToolCell(x, y);
	if (cell < 0)
		return 0;
	sim->gravityMass[cell] -= 0.03f * strength;
	return 1;
}
